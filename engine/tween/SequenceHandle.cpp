/*
 * Forwards each builder call to the sequence if it still lives and returns the handle for
 * chaining. On an expired or empty handle the calls do nothing. The sequence's refusals are not
 * passed on, so a chain continues after a failed add.
 */
#include "engine/tween/SequenceHandle.h"

#include <utility>

namespace engine {

SequenceHandle& SequenceHandle::Append(const TweenHandle& tween) {
    // The lock keeps the sequence alive for the length of the call.
    if (auto s = sequence_.lock()) {
        s->Append(tween.Lock());
    }
    return *this;
}

SequenceHandle& SequenceHandle::Join(const TweenHandle& tween) {
    if (auto s = sequence_.lock()) {
        s->Join(tween.Lock());
    }
    return *this;
}

SequenceHandle& SequenceHandle::Insert(float time, const TweenHandle& tween) {
    if (auto s = sequence_.lock()) {
        // Sequence::Insert raises a negative time to 0.
        s->Insert(time, tween.Lock());
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendInterval(float seconds) {
    if (auto s = sequence_.lock()) {
        s->AppendInterval(seconds);
    }
    return *this;
}

SequenceHandle& SequenceHandle::AppendCallback(Tween::Callback callback) {
    if (auto s = sequence_.lock()) {
        s->AppendCallback(std::move(callback));
    }
    return *this;
}

SequenceHandle& SequenceHandle::InsertCallback(float time, Tween::Callback callback) {
    if (auto s = sequence_.lock()) {
        s->InsertCallback(time, std::move(callback));
    }
    return *this;
}

}  // namespace engine
