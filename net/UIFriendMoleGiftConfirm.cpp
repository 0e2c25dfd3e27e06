/*
 * Asks the player a yes-or-no question and, on yes, starts a visit to the friend named in the
 * panel data. Close and cancel merely shut the panel, while confirm works once.
 */
#include "net/UIFriendMoleGiftConfirm.h"

#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "economy/MoleGiftController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"

namespace hx {

void UIFriendMoleGiftConfirm::InitUI(const UIDataPtr& iData) {
    engine::GameObject& root = *GetGameObject();
    _data = std::dynamic_pointer_cast<UIFriendMoleGiftConfirmData>(iData);
    // Keeps _data non-null for the confirm handler; the stand-by record holds a default gift.
    if (_data == nullptr) {
        _data = std::make_shared<UIFriendMoleGiftConfirmData>();
    }
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_bg/btn_close"),
                       [this] { CloseSelf(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_bg/btn_cancel"),
                       [this] { CloseSelf(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_bg/btn_confirm"),
                       [this] { OnClickConfirm(); });
}

void UIFriendMoleGiftConfirm::OnClickConfirm() {
    // One visit per panel: the visit closes panels on its own frames.
    if (_confirmed) {
        return;
    }
    _confirmed = true;
    // Holds its own reference, so the gift outlives the panel if starting the visit destroys it.
    const std::shared_ptr<UIFriendMoleGiftConfirmData> data = _data;
    // Passes the friend's platform_uid and the number of waiting chests, not the chests
    // themselves.
    MoleGiftController::Instance().CreateMoleWithFriendId(
        data->gift.platform_uid, static_cast<int>(data->gift.chestData.size()));
    CloseSelf();
}

}  // namespace hx
