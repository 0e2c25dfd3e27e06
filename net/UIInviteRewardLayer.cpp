/*
 * Shows how many friends were invited and gives a special guest once the count reaches the
 * condition. InitUI picks the buttons from that count and the saved claim flag. Close and claim
 * each end the panel and run the close callback, sharing one flag so that just the first of them
 * takes effect; inviting leaves the panel open.
 */
#include "net/UIInviteRewardLayer.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/NativeSupport.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/RewardDropInfo.h"
#include "economy/RewardController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "net/RankDataManager.h"
#include "net/ServerUtil.h"
#include "platform/QelSdk.h"
#include "workers/UIGuestInfoLayer.h"

namespace hx {

namespace {

constexpr const char* kGreen = "#64BD4C";
constexpr const char* kWhite = "#FFFFFF";
constexpr const char* kYellow = "#FABD02";

int InvitedCount() {
    return static_cast<int>(RankDataManager::inviteFriendList.size());
}

}  // namespace

// Colours the count and the total separately. With no invitations both are white, with some but
// too few the count is yellow and the total white, and from the condition on both are green. The
// "/10" is fixed text, so it has to be edited together with inviteConditionCount.
std::string UIInviteRewardLayer::CountText(int n) {
    const char* count = n >= inviteConditionCount ? kGreen : (n <= 0 ? kWhite : kYellow);
    const char* total = n < inviteConditionCount ? kWhite : kGreen;
    return Format("<color={0}>{1}</color><color={2}>/10</color>", count, n, total);
}

void UIInviteRewardLayer::InitUI(const UIDataPtr& iData) {
    engine::GameObject& root = *GetGameObject();
    _data = std::dynamic_pointer_cast<UIInviteRewardLayerData>(iData);
    if (_data == nullptr) {
        _data = std::make_shared<UIInviteRewardLayerData>();
    }
    // Read once when the panel is set up; the number and buttons do not follow invitations that
    // arrive while it is open.
    const int n = InvitedCount();
    const bool claimed = GameDataManager::Instance().GetGameData().playerInfo.BClaimInviteReward;
    if (auto* num = BindChild<engine::ui::Text>(root, "img_bg/txt_num")) {
        num->SetText(CountText(n));
    }
    if (auto* name = BindChild<engine::ui::Text>(root, "img_bg/layer_card/txt_name")) {
        name->SetText(Localization::Instance().Get("SpecialGuestInfo_G_24"));
    }
    auto* claim = BindChild<engine::ui::Button>(root, "img_bg/btn_claim");
    auto* invite = BindChild<engine::ui::Button>(root, "img_bg/btn_friend");
    if (claim != nullptr) {
        // The two conditions exclude each other, so at most one of the buttons shows. Once the
        // reward is claimed and the count still suffices, neither does.
        claim->GetGameObject()->SetActive(n >= inviteConditionCount && !claimed);
    }
    if (invite != nullptr) {
        invite->GetGameObject()->SetActive(n < inviteConditionCount);
    }
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_bg/btn_close"),
                       [this] { OnClickClose(); });
    UIHelp::OnBtnClick(invite, [this] { OnClickFriend(); });
    UIHelp::OnBtnClick(claim, [this] { OnClickClaim(); });
}

void UIInviteRewardLayer::OnClickClose() {
    if (_done) {
        return;
    }
    // Set before the callback, so a callback that leads back here does not run twice.
    _done = true;
    // Keeps the data, and the callback inside it, alive should the callback destroy the panel.
    const std::shared_ptr<UIInviteRewardLayerData> data = _data;
    if (data->closeCallback) {
        data->closeCallback();
    }
    CloseSelf();
}

void UIInviteRewardLayer::OnClickFriend() {
    QelSdk::logEvent("setting_friend_boost_refer_friend_add_friend_click");
    NativeSupport::shareInviteLink(ServerUtil::userId);
}

void UIInviteRewardLayer::OnClickClaim() {
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    // The count is checked again here because the button's visibility dates from InitUI and this
    // method can be called without the button.
    if (_done || InvitedCount() < inviteConditionCount) {
        return;
    }
    // The guest is given once for all: a claimed reward refuses every later claim.
    if (player.BClaimInviteReward) {
        GameLog::Error(NAME, "OnClickClaim(): the invite reward was claimed before");
        return;
    }
    _done = true;
    RewardDropInfo reward;
    reward.type = RewardType::SpecialGuest;
    // Amounts are text in a reward, so a single guest is "1".
    reward.num = "1";
    reward.entity_id = specialWorkerId;
    auto info = std::make_shared<UIGuestInfoLayerData>();
    info->Id = specialWorkerId;
    // Opened before the reward is sent, and given just the guest's id.
    UIMgr::OpenPanel<UIGuestInfoLayer>(PanelLevel::Common, info);
    // Marked ahead of sending, so a claim reached again during SendReward is already refused.
    player.BClaimInviteReward = true;
    RewardController::SendReward(reward, NAME);
    // Saves after both the flag and the reward are in place, so the two are written together.
    GameDataManager::Instance().GetGameData().SavePlayerDataInfo();
    const std::shared_ptr<UIInviteRewardLayerData> data = _data;
    if (data->closeCallback) {
        data->closeCallback();
    }
    CloseSelf();
}

}  // namespace hx
