/*
 * Plays one cloud clip in two directions and uses waits of the clip's length to tell when each run
 * is over. Opening starts ShowCloud, which ends in the opener's callback; HideCloud is left to a
 * caller, and its wait ends in the close.
 */
#include "ui/UICloudLayer.h"

#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "core/WaitTimeManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace hx {

void UICloudLayer::InitUI(const UIDataPtr&) {
    UIHelp::EnsureSprites("Tips", "Texture/Tips/cloud");
    engine::GameObject& root = *GetGameObject();
    Effect_cloud = BindChild<engine::Animator>(root, kClip);
    if (engine::Transform* mask = root.GetTransform().Find("img_mask")) {
        img_mask = &mask->GetGameObject();
    } else {
        GameLog::Error(NAME, "layout has no img_mask");
    }
}

void UICloudLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UICloudLayerData>(iData);
    _info = data != nullptr ? data : std::make_shared<UICloudLayerData>();
    ShowCloud();
}

float UICloudLayer::ClipLength() const {
    const engine::Animator* cloud = Effect_cloud.Get();
    return cloud != nullptr ? cloud->GetClipLength(kClip) : 0.0f;
}

void UICloudLayer::ShowCloud() {
    // Starting over stops the wait under way, so the callback of that earlier cover does not run.
    StopRoutine(_showWait);
    if (engine::Animator* cloud = Effect_cloud.Get()) {
        cloud->SetFloat("Speed", -2.0f);
        // Played backwards, the clip has to start at its end. At double speed a clip of 1 second
        // has covered the screen after 0.5 seconds, while the callback follows after the full
        // second.
        cloud->Play(kClip, -1, 1.0f);
    }
    std::function<void()> callback = _info != nullptr ? _info->callback : nullptr;
    _showWait = StartRoutine(WaitTimeManager::Delay(ClipLength(), [callback] {
        if (callback) {
            callback();
        }
    }));
}

void UICloudLayer::HideCloud() {
    StopRoutine(_hideWait);  // a cover still under way still runs its callback
    if (engine::Animator* cloud = Effect_cloud.Get()) {
        cloud->SetFloat("Speed", 1.0f);
        cloud->Play(kClip, -1, 0.0f);
    }
    _hideWait = StartRoutine(WaitTimeManager::Delay(ClipLength(), [this] { CloseSelf(); }));
}

}  // namespace hx
