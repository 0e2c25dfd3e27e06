/*
 * Turns an absolute elapsed time into a loop and a position, hands them to ApplyAt and runs the
 * callbacks. GotoElapsed does this stepping, and a parent may call it with earlier times as well.
 * A kill can arrive from inside a hook or callback, so killed_ is checked again before the step
 * goes on.
 */
#include "engine/tween/Tween.h"

#include <cmath>
#include <exception>
#include <string>

#include "engine/base/Log.h"

namespace engine {

Tween::~Tween() = default;

void Tween::SetTarget(Object* target) {
    target_ = target;
    hasTarget_ = target != nullptr;
}

void Tween::SetLoops(int loops, LoopType type) {
    loops_ = loops < 0 ? kEndless : (loops == 0 ? 1 : loops);
    loopType_ = type;
}

double Tween::FullDuration() const {
    if (loops_ < 0) {
        return std::numeric_limits<double>::infinity();
    }
    // The delay counts once, not per loop: 0.5 s and two loops of 1 s give 2.5 s.
    return delay_ + static_cast<double>(LoopDuration()) * loops_;
}

double Tween::DirectedFraction(int loop, double loopPos) const {
    const double duration = LoopDuration();
    double f = duration > 0.0 ? loopPos / duration : 1.0;
    if (f < 0.0) {
        f = 0.0;
    } else if (f > 1.0) {
        f = 1.0;
    }
    if (loopType_ == LoopType::Yoyo && loop % 2 == 1) {
        f = 1.0 - f;
    }
    return f;
}

void Tween::Kill(bool complete) {
    if (killed_) {
        return;
    }
    // An endless tween has no end to jump to. killed_ is set afterwards because GotoElapsed
    // returns at once on a killed tween.
    if (complete && loops_ >= 0 && !complete_) {
        GotoElapsed(FullDuration());
    }
    killed_ = true;
}

void Tween::GotoElapsed(double elapsed) {
    if (killed_ || TargetGone()) {
        return;  // never touch a destroyed target
    }
    elapsed_ = elapsed;
    touched_ = true;
    if (elapsed < delay_) {
        if (started_) {
            ApplyAt(0, 0.0);  // rewound into the delay by a parent: back to the start values
        }
        complete_ = false;
        return;
    }
    if (!started_) {
        started_ = true;
        OnStartup();
        if (killed_ || TargetGone()) {
            return;
        }
    }
    const double duration = LoopDuration();
    const double t = elapsed - delay_;
    int loop = 0;
    double pos = 0.0;
    bool finished = false;
    if (duration <= 0.0) {
        loop = loops_ < 0 ? 0 : loops_ - 1;
        pos = 0.0;
        finished = loops_ >= 0;
    } else {
        const double played = std::floor(t / duration);
        // With two loops of 2 s, t = 5 gives played = 2, so the tween rests at the end of loop 1
        // rather than entering loop 2.
        if (loops_ >= 0 && played >= loops_) {
            loop = loops_ - 1;
            pos = duration;
            finished = true;
        } else {
            // The wrap keeps the count within int on long endless runs; 2.0e9 is even, so odd and
            // even loops stay the same for Yoyo.
            loop = static_cast<int>(std::fmod(played, 2.0e9));
            pos = t - played * duration;
        }
    }
    ApplyAt(loop, pos);
    if (killed_) {
        return;
    }
    if (onUpdate_) {
        RunCallback(onUpdate_);
        if (killed_) {
            return;
        }
    }
    if (finished && !complete_) {
        // Set before the callback runs, so Kill(true) from inside it does not complete the tween a
        // second time.
        complete_ = true;
        if (onComplete_) {
            RunCallback(onComplete_);
        }
    } else if (!finished) {
        complete_ = false;
    }
}

// Exceptions end here, so a throwing callback does not cut the rest of the step short.
void Tween::RunCallback(Callback callback) {
    try {
        callback();
    } catch (const std::exception& e) {
        Log::Exception(std::string("[Tween] a tween callback threw: ") + e.what(),
                       Log::Condition(e), "a tween callback");
    } catch (...) {
        Log::Exception("[Tween] a tween callback threw an unknown exception", "unknown exception",
                       "a tween callback");
    }
}

}  // namespace engine
