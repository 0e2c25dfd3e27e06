/*
 * Shows a message by restarting two independent animations: a fade sequence on the panel's canvas
 * group and an upward drift of the tip image. OnOpen and direct callers both go through
 * ShowMessage, which first stops whatever is left of the previous tip.
 */
#include "ui/UITip.h"

#include "core/UIPanelBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"

namespace hx {

void UITip::InitUI(const UIDataPtr&) {
    txt_tip = BindChild<engine::ui::Text>(*GetGameObject(), "img_tip/txt_tip");
    if (engine::Transform* tip = GetTransform()->Find("img_tip")) {
        _tip = tip;
    }
    _group = GetGameObject()->GetOrAddComponent<engine::ui::CanvasGroup>();
}

// Without a UITipData record the tip runs with empty text at height 0.
void UITip::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UITipData>(iData);
    ShowMessage(data ? data->message : "", data ? data->posY : 0.0f);
}

void UITip::ShowMessage(const std::string& iMessage, float iPosY) {
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    engine::Transform* tip = _tip.Get();
    engine::ui::CanvasGroup* group = _group.Get();
    if (tip != nullptr) {
        tweens.KillTarget(tip);
    }
    // The fade is found by its id and the drift by its target, so both need their own kill; a
    // survivor would fight the new animation over the same value.
    tweens.Kill(kSequenceId);
    if (group != nullptr) {
        group->SetAlpha(0.0f);
        // The sequence can outlive the panel, so the callbacks hold a handle and do nothing once
        // the group is gone.
        engine::Handle<engine::ui::CanvasGroup> g(group);
        auto alpha = [g] { return g ? g->Alpha() : 0.0f; };
        auto setAlpha = [g](float a) {
            if (engine::ui::CanvasGroup* live = g.Get()) {
                live->SetAlpha(a);
            }
        };
        engine::SequenceHandle seq = tweens.CreateSequence();
        seq.Append(tweens.Float(alpha, setAlpha, 1.0f, 0.5f, group));
        seq.AppendInterval(1.0f);
        seq.Append(tweens.Float(alpha, setAlpha, 0.0f, 0.5f, group));
        seq.SetId(kSequenceId);
    }
    if (tip != nullptr) {
        const glm::vec3 p = tip->LocalPosition();
        // Starts again from iPosY, not from where the last drift stopped: 100 always rises to 130.
        // Depth is kept.
        tip->SetLocalPosition({0.0f, iPosY, p.z});
        tweens.LocalMoveAxis(tip, engine::TweenManager::Axis::Y, iPosY + 30.0f, 0.5f)
            .SetEase(engine::Ease::Linear);
    }
    if (engine::ui::Text* text = txt_tip.Get()) {
        text->SetText(iMessage);
    }
}

std::string UITip::ShownText() const {
    const engine::ui::Text* text = txt_tip.Get();
    return text != nullptr ? text->GetText() : "";
}

}  // namespace hx
