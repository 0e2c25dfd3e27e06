// A particle effect as data and timing: it emits at a rate over time for its duration (again
// and again when looping) after a start delay, and each particle lives for its lifetime. It
// counts particles and knows whether it plays; drawing them is up to the renderer's side.
//
// Playing on awake (the default) starts it each time its object becomes active, from the start:
// deactivating and activating the object restarts the effect. Deactivating clears it.
#pragma once

#include <deque>

#include "engine/scene/Component.h"

namespace engine {

class ParticleSystem : public Component {
  public:
    ParticleSystem() = default;

    // Seconds of one emission cycle.
    float Duration() const { return duration_; }
    void SetDuration(float seconds);
    bool Loop() const { return loop_; }
    void SetLoop(bool loop) { loop_ = loop; }
    // Seconds from Play to the first emission.
    float StartDelay() const { return startDelay_; }
    void SetStartDelay(float seconds);
    // Seconds each particle lives.
    float StartLifetime() const { return startLifetime_; }
    void SetStartLifetime(float seconds);
    // Particles per second.
    float EmissionRate() const { return emissionRate_; }
    void SetEmissionRate(float perSecond);
    // The emission module: while off the system emits nothing (it still plays its cycle).
    bool EmissionEnabled() const { return emissionEnabled_; }
    void SetEmissionEnabled(bool on) { emissionEnabled_ = on; }
    // At most this many live particles; emission waits while it is reached.
    int MaxParticles() const { return maxParticles_; }
    void SetMaxParticles(int count);
    bool PlayOnAwake() const { return playOnAwake_; }
    void SetPlayOnAwake(bool play) { playOnAwake_ = play; }

    // Starts from the beginning (clearing live particles) unless it is playing already.
    void Play();
    // Stops emitting; live particles go on to the end of their lives unless clear.
    void Stop(bool clear = false);
    // Removes every live particle.
    void Clear();
    // Playing: started and not stopped, and (without loop) not yet done with its cycle and the
    // lives of its particles.
    bool IsPlaying() const { return playing_; }
    bool IsEmitting() const { return emitting_; }
    // Playing, or particles still alive.
    bool IsAlive() const { return playing_ || !births_.empty(); }
    int ParticleCount() const { return static_cast<int>(births_.size()); }
    // Seconds into the current cycle (after the start delay).
    float Time() const;
    // Particles emitted since the last start.
    long long EmittedCount() const { return emitted_; }

    // Moves the effect on by dt seconds, as one frame's update does.
    void Advance(float dt);

    template <class V>
    void Reflect(V& v) {
        v.Property(
            "duration", [this] { return duration_; }, [this](float f) { SetDuration(f); });
        v.Field("loop", loop_);
        v.Property(
            "startDelay", [this] { return startDelay_; }, [this](float f) { SetStartDelay(f); });
        v.Property(
            "startLifetime", [this] { return startLifetime_; },
            [this](float f) { SetStartLifetime(f); });
        v.Property(
            "emissionRate", [this] { return emissionRate_; },
            [this](float f) { SetEmissionRate(f); });
        v.Property(
            "maxParticles", [this] { return maxParticles_; },
            [this](int n) { SetMaxParticles(n); });
        v.Field("playOnAwake", playOnAwake_);
        v.Field("emissionEnabled", emissionEnabled_);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

  private:
    void Restart();

    float duration_ = 5.0f;
    bool loop_ = true;
    float startDelay_ = 0.0f;
    float startLifetime_ = 5.0f;
    float emissionRate_ = 10.0f;
    int maxParticles_ = 1000;
    bool playOnAwake_ = true;
    bool emissionEnabled_ = true;

    bool playing_ = false;
    bool emitting_ = false;
    double elapsed_ = 0.0;  // seconds since Play, start delay included
    double owed_ = 0.0;     // fraction of a particle carried to the next step
    long long emitted_ = 0;
    std::deque<double> births_;  // birth times (elapsed), oldest first
};

}  // namespace engine
