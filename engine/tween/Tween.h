// Base of every tween: a value tween, a path tween or a sequence of tweens.
// A tween runs on the time it is given (TweenManager::Step, or its parent sequence): first its
// delay, then its loops. Time is kept in double so long chains do not drift.
#pragma once

#include "engine/base/Object.h"
#include "engine/tween/Ease.h"

#include <functional>
#include <limits>
#include <memory>
#include <string>

namespace engine {

class Sequence;
class TweenManager;

enum class LoopType {
    Restart,  // every loop plays from the start values to the end values
    Yoyo,     // odd loops play backwards
};

class Tween : public std::enable_shared_from_this<Tween> {
  public:
    using Callback = std::function<void()>;
    static constexpr int kEndless = -1;

    Tween() = default;
    virtual ~Tween();
    Tween(const Tween&) = delete;
    Tween& operator=(const Tween&) = delete;

    void SetId(std::string id) { id_ = std::move(id); }
    const std::string& Id() const { return id_; }
    // The object the tween works on: kill-by-target finds the tween by it, and once the object is
    // destroyed the tween dies without touching it again. Null clears the target.
    void SetTarget(Object* target);
    Object* Target() const { return target_.Get(); }
    bool TargetGone() const { return hasTarget_ && !target_; }

    void SetEase(Ease ease) { ease_ = ease; }
    Ease GetEase() const { return ease_; }
    void SetDelay(float seconds) { delay_ = seconds > 0.0f ? seconds : 0.0f; }
    float Delay() const { return static_cast<float>(delay_); }
    // loops: the number of plays (1 = once); kEndless (or any negative) plays for ever.
    void SetLoops(int loops, LoopType type = LoopType::Restart);
    int Loops() const { return loops_; }
    LoopType GetLoopType() const { return loopType_; }

    void OnUpdate(Callback callback) { onUpdate_ = std::move(callback); }
    void OnComplete(Callback callback) { onComplete_ = std::move(callback); }

    // A paused tween keeps its place and lets no time pass (top-level tweens only; a tween inside
    // a sequence follows the sequence).
    void Pause() { playing_ = false; }
    void Play() { playing_ = true; }
    bool IsPlaying() const { return playing_ && !killed_; }

    // Stops the tween where it is; with complete = true it first jumps to its end (calling
    // on-complete). An endless tween cannot be completed and is only stopped.
    void Kill(bool complete = false);
    bool IsActive() const { return !killed_; }
    bool IsComplete() const { return complete_; }
    bool IsInSequence() const { return parent_ != nullptr; }

    // Length of one loop.
    virtual float LoopDuration() const = 0;
    // Delay plus every loop; infinity for an endless tween.
    double FullDuration() const;
    // Time the tween has run, delay included.
    double Elapsed() const { return elapsed_; }

  protected:
    // Called once, when the tween first leaves its delay: value tweens read their start here.
    virtual void OnStartup() {}
    // Sets the tween's values for a place within a loop (loopPos in 0..LoopDuration()).
    virtual void ApplyAt(int loop, double loopPos) = 0;
    // The fraction 0..1 a loop has reached, counted in the direction that loop plays.
    double DirectedFraction(int loop, double loopPos) const;
    // True for the loops a yoyo tween plays backwards.
    bool PlaysBackward(int loop) const { return loopType_ == LoopType::Yoyo && loop % 2 == 1; }

    Ease ease_ = Ease::OutQuad;

  private:
    friend class Sequence;
    friend class TweenManager;

    // Moves the tween to a time since its creation (delay included) and applies it.
    void GotoElapsed(double elapsed);
    // Runs a callback (a copy: it may replace itself); an exception it throws is reported
    // (Log::Exception) and the step goes on.
    static void RunCallback(Callback callback);

    std::string id_;
    Handle<Object> target_;
    bool hasTarget_ = false;
    double delay_ = 0.0;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    Callback onUpdate_;
    Callback onComplete_;

    TweenManager* manager_ = nullptr;
    Sequence* parent_ = nullptr;
    double elapsed_ = 0.0;
    bool touched_ = false;  // GotoElapsed ran at least once
    bool started_ = false;  // OnStartup ran
    bool playing_ = true;
    bool complete_ = false;
    bool killed_ = false;
};

}  // namespace engine
