// A weak reference to a sequence: the tween calls of TweenHandle plus the timeline builders.
#pragma once

#include "engine/tween/Sequence.h"
#include "engine/tween/TweenHandle.h"

#include <memory>

namespace engine {

class SequenceHandle : public TweenHandle {
  public:
    SequenceHandle() = default;
    explicit SequenceHandle(const std::shared_ptr<Sequence>& sequence)
        : TweenHandle(sequence), sequence_(sequence) {}

    // The tween moves into the sequence; its handle keeps working for settings and queries.
    SequenceHandle& Append(const TweenHandle& tween);
    SequenceHandle& Join(const TweenHandle& tween);
    SequenceHandle& Insert(float time, const TweenHandle& tween);
    SequenceHandle& AppendInterval(float seconds);
    SequenceHandle& AppendCallback(Tween::Callback callback);
    SequenceHandle& InsertCallback(float time, Tween::Callback callback);

    Sequence* GetSequence() const { return sequence_.lock().get(); }

  private:
    std::weak_ptr<Sequence> sequence_;
};

}  // namespace engine
