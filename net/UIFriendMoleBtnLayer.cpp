/*
 * Shows a button with the number of waiting friends' gifts and opens a visit question for the
 * first of them. The gift list in the player record is read afresh on each redraw and each press,
 * so code that changes the list must call UpdateUI to bring the button and number in line.
 */
#include "net/UIFriendMoleBtnLayer.h"

#include <memory>
#include <string>

#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/UIFriendMoleGiftConfirm.h"
#include "platform/QelSdk.h"

namespace hx {

void UIFriendMoleBtnLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    _open = BindChild<engine::ui::Button>(root, "btn_open");
    _count = BindChild<engine::ui::Text>(root, "btn_open/img_count/txt_cnt");
    UIHelp::OnBtnClick(_open, [this] { OnClickOpen(); });
    UpdateUI();
}

void UIFriendMoleBtnLayer::UpdateUI() {
    const std::size_t n =
        GameDataManager::Instance().GetGameData().playerInfo.FriendMoleGifts.size();
    if (_open != nullptr) {
        _open->GetGameObject()->SetActive(n > 0);
    }
    // With nothing waiting the button is hidden, so neither the number nor the logged event
    // applies.
    if (n == 0) {
        return;
    }
    if (_count != nullptr) {
        _count->SetText(std::to_string(n));
    }
    QelSdk::logEvent("sharebox_friend_box_event");
}

void UIFriendMoleBtnLayer::OnClickOpen() {
    const auto& gifts = GameDataManager::Instance().GetGameData().playerInfo.FriendMoleGifts;
    // The list may have emptied since the last redraw, and front() on an empty vector is
    // undefined.
    if (gifts.empty()) {
        return;
    }
    auto data = std::make_shared<UIFriendMoleGiftConfirmData>();
    // Copies the gift, so the question stays valid if the list changes while it is open.
    data->gift = gifts.front();
    UIMgr::OpenPanel<UIFriendMoleGiftConfirm>(PanelLevel::Common, data);
}

}  // namespace hx
