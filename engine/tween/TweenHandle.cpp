/*
 * Forwards each call to the tween it weakly refers to, if that tween still exists. Locking turns
 * the weak reference into a shared one for the length of the call, so the tween stays allocated
 * even if its owner lets go of it meanwhile. Setters return the handle itself, so chains also work
 * on an empty handle.
 */
#include "engine/tween/TweenHandle.h"

#include <utility>

namespace engine {

TweenHandle& TweenHandle::SetId(std::string id) {
    if (auto t = tween_.lock()) {
        t->SetId(std::move(id));
    }
    return *this;
}

TweenHandle& TweenHandle::SetTarget(Object* target) {
    if (auto t = tween_.lock()) {
        t->SetTarget(target);
    }
    return *this;
}

TweenHandle& TweenHandle::SetEase(Ease ease) {
    if (auto t = tween_.lock()) {
        t->SetEase(ease);
    }
    return *this;
}

TweenHandle& TweenHandle::SetDelay(float seconds) {
    if (auto t = tween_.lock()) {
        t->SetDelay(seconds);
    }
    return *this;
}

TweenHandle& TweenHandle::SetLoops(int loops, LoopType type) {
    if (auto t = tween_.lock()) {
        t->SetLoops(loops, type);
    }
    return *this;
}

TweenHandle& TweenHandle::OnUpdate(Tween::Callback callback) {
    if (auto t = tween_.lock()) {
        t->OnUpdate(std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::OnComplete(Tween::Callback callback) {
    if (auto t = tween_.lock()) {
        t->OnComplete(std::move(callback));
    }
    return *this;
}

TweenHandle& TweenHandle::Pause() {
    if (auto t = tween_.lock()) {
        t->Pause();
    }
    return *this;
}

TweenHandle& TweenHandle::Play() {
    if (auto t = tween_.lock()) {
        t->Play();
    }
    return *this;
}

void TweenHandle::Kill(bool complete) {
    if (auto t = tween_.lock()) {
        t->Kill(complete);
    }
}

// Completion and a lost target are tested apart from the killed flag, because TweenManager::Step
// sets that flag only after the tween has finished or when it next reaches it.
bool TweenHandle::IsActive() const {
    auto t = tween_.lock();
    return t && t->IsActive() && !t->IsComplete() && !t->TargetGone();
}

bool TweenHandle::IsPlaying() const {
    auto t = tween_.lock();
    return t && IsActive() && t->IsPlaying();
}

// Zero means the tween is freed; one that is killed but still owned reports its real length.
double TweenHandle::FullDuration() const {
    auto t = tween_.lock();
    return t ? t->FullDuration() : 0.0;
}

double TweenHandle::Elapsed() const {
    auto t = tween_.lock();
    return t ? t->Elapsed() : 0.0;
}

}  // namespace engine
