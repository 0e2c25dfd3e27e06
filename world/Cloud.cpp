/*
 * Plays one clip on the handled animator, backwards or forwards, and hangs the follow-up on a
 * delay routine of one clip length: the caller's callback after closing, deactivation after
 * opening.
 */
#include "world/Cloud.h"

#include "core/WaitTimeManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"

namespace hx {

float Cloud::ClipLength() const {
    const engine::Animator* a = Effect_cloud.Get();
    return a != nullptr ? a->GetClipLength(kClip) : 0.0f;
}

void Cloud::ShowCloud(std::function<void()> callback) {
    if (engine::Animator* a = Effect_cloud.Get()) {
        a->GetGameObject()->SetActive(true);
        a->Play(kClip, 0, 1.0f);
        a->SetFloat("Speed", -2.0f);
    }
    // Started even without an animator: the length is then 0 and the callback is still scheduled.
    StartRoutine(WaitTimeManager::Delay(ClipLength(), [callback = std::move(callback)] {
        if (callback) {
            callback();
        }
    }));
}

void Cloud::HideCloud() {
    engine::Animator* a = Effect_cloud.Get();
    if (a == nullptr) {
        return;
    }
    a->Play(kClip, 0, 0.0f);
    a->SetFloat("Speed", 1.0f);
    if (a->GetGameObject()->ActiveInHierarchy()) {
        // A handle, because the object may be destroyed while the delay runs.
        const engine::Handle<engine::GameObject> clouds(a->GetGameObject());
        StartRoutine(WaitTimeManager::Delay(ClipLength(), [clouds] {
            if (engine::GameObject* go = clouds.Get()) {
                go->SetActive(false);
            }
        }));
    }
}

}  // namespace hx
