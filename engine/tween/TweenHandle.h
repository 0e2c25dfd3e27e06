// A weak reference to a tween. Every call does nothing once the tween has finished or was
// killed, so holders never need to test before calling; IsActive tells whether it still runs.
#pragma once

#include "engine/tween/Tween.h"

#include <memory>
#include <string>

namespace engine {

class TweenHandle {
  public:
    TweenHandle() = default;
    explicit TweenHandle(const std::shared_ptr<Tween>& tween) : tween_(tween) {}

    TweenHandle& SetId(std::string id);
    TweenHandle& SetTarget(Object* target);
    TweenHandle& SetEase(Ease ease);
    TweenHandle& SetDelay(float seconds);
    TweenHandle& SetLoops(int loops, LoopType type = LoopType::Restart);
    TweenHandle& OnUpdate(Tween::Callback callback);
    TweenHandle& OnComplete(Tween::Callback callback);
    TweenHandle& Pause();
    TweenHandle& Play();
    void Kill(bool complete = false);

    bool IsActive() const;
    bool IsPlaying() const;
    explicit operator bool() const { return IsActive(); }
    // Delay plus all loops (infinity when endless); 0 for a finished tween.
    double FullDuration() const;
    double Elapsed() const;

    // The tween while it is held by its manager or sequence, else null.
    Tween* Get() const { return tween_.lock().get(); }
    std::shared_ptr<Tween> Lock() const { return tween_.lock(); }
    void Reset() { tween_.reset(); }

  private:
    std::weak_ptr<Tween> tween_;
};

}  // namespace engine
