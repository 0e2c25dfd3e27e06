/*
 * Connects the row's button to a static click action that opens a panel and logs the click. Awake
 * runs InitExtraItem, which binds the button; Invite does the rest on each click.
 */
#include "net/FriendInviteItem.h"

#include <memory>

#include "core/PanelLevel.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "engine/ui/Button.h"
#include "platform/QelSdk.h"
#include "platform/UISetUpLayerData.h"

namespace hx {

void FriendInviteItem::InitExtraItem() {
    engine::Transform* button = FindDeep(GetGameObject()->GetTransform(), "btn_invite");
    // A missing object and an object without a Button component both end as null here, so one
    // check covers both.
    auto* invite =
        button != nullptr ? button->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
    if (invite == nullptr) {
        GameLog::Error(NAME, "InitExtraItem():the row has no btn_invite");
        return;
    }
    // The lambda captures nothing because Invite is static, so a click never reaches through a
    // pointer to this row.
    UIHelp::OnBtnClick(invite, [] { Invite(); });
}

void FriendInviteItem::Invite() {
    auto data = std::make_shared<UISetUpLayerData>();
    data->isNormalToggle = false;
    UIMgr::OpenPanel("UISetUpLayer", data, PanelLevel::PopUI);
    QelSdk::logEvent("rank_invite_click");
}

}  // namespace hx
