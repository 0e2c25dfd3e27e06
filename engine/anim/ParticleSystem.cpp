/*
 * Simulates particles as nothing more than a queue of birth times on the system's own clock.
 * Advance moves that clock, turns the emission rate into births and drops those that have outlived
 * the lifetime. Two flags track progress: emitting_ ends with the cycle, while playing_ lasts
 * until the last particle is gone. Restart resets all of this state together.
 */
#include "engine/anim/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

namespace {

// Finite and not negative, else the old value.
float NonNegative(float value, float old) {
    return std::isfinite(value) && value >= 0.0f ? value : old;
}

}  // namespace

void ParticleSystem::SetDuration(float seconds) {
    // A zero-length cycle would loop without end in one step.
    duration_ = std::max(NonNegative(seconds, duration_), 0.05f);
}

void ParticleSystem::SetStartDelay(float seconds) {
    startDelay_ = NonNegative(seconds, startDelay_);
}

void ParticleSystem::SetStartLifetime(float seconds) {
    startLifetime_ = NonNegative(seconds, startLifetime_);
}

void ParticleSystem::SetEmissionRate(float perSecond) {
    emissionRate_ = NonNegative(perSecond, emissionRate_);
}

// Lowering the limit removes no living particle; it only holds back births until the queue has
// shrunk below it.
void ParticleSystem::SetMaxParticles(int count) {
    maxParticles_ = std::max(count, 0);
}

void ParticleSystem::Play() {
    if (!playing_) {
        Restart();
    }
}

void ParticleSystem::Restart() {
    births_.clear();
    elapsed_ = 0.0;
    owed_ = 0.0;
    emitted_ = 0;
    playing_ = true;
    emitting_ = true;
}

void ParticleSystem::Stop(bool clear) {
    playing_ = false;
    emitting_ = false;
    if (clear) {
        Clear();
    }
}

void ParticleSystem::Clear() {
    births_.clear();
}

// With a delay of 1 and a duration of 2, an elapsed time of 6 gives 1 when looping and 2
// otherwise.
float ParticleSystem::Time() const {
    const double t = std::max(0.0, elapsed_ - startDelay_);
    if (loop_) {
        return static_cast<float>(std::fmod(t, static_cast<double>(duration_)));
    }
    return static_cast<float>(std::min(t, static_cast<double>(duration_)));
}

void ParticleSystem::Advance(float dt) {
    // The negated test also rejects NaN, which would otherwise stick in elapsed_.
    if (!(dt > 0.0f) || std::isinf(dt) || !IsAlive()) {
        return;
    }
    const double from = elapsed_;
    const double to = from + dt;
    elapsed_ = to;

    if (emitting_) {
        // Emission runs from the start delay to the end of the cycle (for ever when looping).
        const double begin = startDelay_;
        const double end = loop_ ? to : startDelay_ + static_cast<double>(duration_);
        const double lo = std::max(from, begin);
        const double hi = std::min(to, end);
        if (hi > lo && emissionRate_ > 0.0f && emissionEnabled_) {
            // Fractions of a particle carry over, so the rate holds at any frame length. At 10 per
            // second, a first step of 0.25 owes 2.5: two are born, at 0.125 and 0.25, and 0.5
            // waits for the next step.
            owed_ += (hi - lo) * emissionRate_;
            const double whole = std::floor(owed_);
            owed_ -= whole;
            // Spread the births evenly over the emitting part of the step.
            const auto count =
                static_cast<long long>(std::min(whole, static_cast<double>(maxParticles_)));
            for (long long i = 0; i < count; ++i) {
                // Births beyond the limit are lost, not postponed, as owed_ has already been
                // reduced by the whole amount.
                if (static_cast<int>(births_.size()) >= maxParticles_) {
                    break;
                }
                births_.push_back(lo + (hi - lo) * static_cast<double>(i + 1) /
                                           static_cast<double>(count));
                ++emitted_;
            }
        }
        if (!loop_ && to >= end) {
            emitting_ = false;
        }
    }

    // Births are appended in time order, so the oldest is in front and the scan can stop at the
    // first survivor. Running after emission, it also removes particles that were born and expired
    // within this step.
    while (!births_.empty() && to - births_.front() >= startLifetime_) {
        births_.pop_front();
    }
    if (playing_ && !emitting_ && births_.empty()) {
        playing_ = false;  // the cycle is over and every particle has died
    }
}

void ParticleSystem::OnEnable() {
    if (playOnAwake_) {
        Restart();
    }
}

void ParticleSystem::OnDisable() {
    Stop(true);
}

void ParticleSystem::Update() {
    if (Scene* scene = GetScene()) {
        Advance(scene->GetTime().DeltaTime());
    }
}

}  // namespace engine
