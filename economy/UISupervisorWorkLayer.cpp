/*
 * Gives the supervisor boost for a video or for gems; both ways meet in Grant, which opens the
 * effect panel, starts the boost and closes the offer. The effect panel fades itself in and closes
 * when its tween completes.
 */
#include "economy/UISupervisorWorkLayer.h"

#include <string>

#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "economy/BuffController.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Text.h"

namespace hx {

void UISupervisorWorkLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { PressClose(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_adGet"),
                       [this] { PressAdGet(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_gemGet"),
                       [this] { PressGemGet(); });
    if (auto* txt_gem = BindChild<engine::ui::Text>(root, "img_box/btn_gemGet/txt_gem")) {
        txt_gem->SetText(std::to_string(kGemPrice));
    }
}

void UISupervisorWorkLayer::Grant() {
    UIMgr::OpenPanel(UIVisorEffLayer::NAME, PanelLevel::Common);
    BuffController::SupervisorWorkers();
    CloseSelf();
}

void UISupervisorWorkLayer::PressAdGet() {
    offer_.Video(kTag, [this] { Grant(); });
}

void UISupervisorWorkLayer::PressGemGet() {
    offer_.Gems(kTag, kGemPrice, [this] { Grant(); });
}

void UISupervisorWorkLayer::PressClose() {
    // The panel stays open when the offer refuses the decline, as it does while an answer is
    // pending.
    if (offer_.Decline()) {
        CloseSelf();
    }
}

void UIVisorEffLayer::OnOpen(const UIDataPtr&) {
    // Adds the group when the panel has none, so the fade does not depend on how the panel was
    // built.
    auto* group = GetGameObject()->GetOrAddComponent<engine::ui::CanvasGroup>();
    // The tween reads its value through the getter and runs to 1, so the alpha has to be 0 first;
    // from a full alpha there would be no fade to see.
    group->SetAlpha(0.0f);
    engine::TweenManager::Instance()
        .Float([group] { return group->Alpha(); }, [group](float a) { group->SetAlpha(a); }, 1.0f,
               kFadeSeconds, GetGameObject())
        .OnComplete([this] { CloseSelf(); });
}

}  // namespace hx
