/*
 * Wires the panel's three buttons to one PaidOffer and adds the tickets when a payment succeeds.
 * Both ways to pay end in Grant, so the amount and the closing of the panel are settled in one
 * place.
 */
#include "ui/UIAddExploreTicketlayer.h"

#include <string>

#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hx {

void UIAddExploreTicketlayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    auto* btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    auto* btn_adGet = BindChild<engine::ui::Button>(root, "img_box/btn_adGet");
    auto* btn_gemGet = BindChild<engine::ui::Button>(root, "img_box/btn_gemGet");
    if (btn_adGet != nullptr) {
        // Decided once, as the panel is set up; a later change of NoMoreAds does not touch an open
        // panel.
        btn_adGet->GetGameObject()->SetActive(
            !GameDataManager::Instance().GetGameData().playerInfo.NoMoreAds);
    }
    if (auto* txt_gem = BindChild<engine::ui::Text>(root, "img_box/btn_gemGet/txt_gem")) {
        txt_gem->SetText(std::to_string(kGemPrice));
    }
    UIHelp::OnBtnClick(btn_close, [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_adGet, [this] { PressAdGet(); });
    UIHelp::OnBtnClick(btn_gemGet, [this] { PressGemGet(); });
}

void UIAddExploreTicketlayer::Grant() {
    ExploreDataInfo& explore = GameDataManager::Instance().GetGameData().exploreDataInfo;
    // Adds to what the player holds: 2 tickets become 7.
    explore.ExploreTicket(explore.ExploreTicket() + kTickets);
    CloseSelf();
}

void UIAddExploreTicketlayer::PressAdGet() {
    offer_.Video(kTag, [this] { Grant(); });
}

void UIAddExploreTicketlayer::PressGemGet() {
    offer_.Gems(kTag, kGemPrice, [this] { Grant(); });
}

void UIAddExploreTicketlayer::PressClose() {
    // The offer has the say: when Decline returns false, the press does nothing and the panel
    // stays open.
    if (offer_.Decline()) {
        CloseSelf();
    }
}

}  // namespace hx
