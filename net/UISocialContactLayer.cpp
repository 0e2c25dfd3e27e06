/*
 * Runs the panel shown while the player visits a friend's island. InitUI binds the widgets and
 * draws both buttons once; OnShow then makes the friend the selected one, fills the friend list
 * and loads the island. _info carries the friend's uid, which decides how the steal button is
 * drawn, while the two click handlers act on the friend that SocialContactManager reports as
 * current. A refused operation becomes a tip through TipByStatus, and the two Refresh methods
 * redraw the buttons from the manager's answers after a switch or an operation.
 */
#include "net/UISocialContactLayer.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListViewCtrl.h"
#include "core/ListenerType.h"
#include "core/LoadingController.h"
#include "core/NumberUtil.h"
#include "core/PanelLevel.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/FriendIsland.h"
#include "net/RankItem.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "ui/UIExploreRewardLayer.h"

namespace hx {

namespace {

constexpr const char* kClass = "UISocialContactLayer";
const glm::vec4 kWhite(1.0f);
// The same four numbers as the public kGreyIcon, put in the vector form that SetColour is given.
const glm::vec4 kGrey(UISocialContactLayer::kGreyIcon[0], UISocialContactLayer::kGreyIcon[1],
                      UISocialContactLayer::kGreyIcon[2], UISocialContactLayer::kGreyIcon[3]);
const glm::vec4 kCountLeft(0.1372f, 0.4f, 0.06117f, 1.0f);
const glm::vec4 kCountNone(0.6f, 0.6f, 0.6f, 1.0f);

// Analytics about a friend carry "1" for a bot and "0" for a real friend.
QelSdkEvent FriendKind(const std::string& iPlatformUid) {
    return QelSdkEvent::OfFriend(SocialContactManager::Instance().IsFakeFriend(iPlatformUid));
}

}  // namespace

// Watering and stealing have their own tips for OverTime and AlreadyOperated, and any other
// operation falls to NothingSteal. For NoTarget the kind of point decides as well: farm with
// Watering gives NoCropWater, farm with Steal gives NoCropSteal.
int UISocialContactLayer::TipByStatus(SnsOptTargetType iTarget, SnsOptType iOptType,
                                      SnsOptStatus iStatus) {
    const bool water = iOptType == SnsOptType::Watering;
    const bool steal = iOptType == SnsOptType::Steal;
    switch (iStatus) {
        case SnsOptStatus::OverTime:
            return static_cast<int>(water   ? PopTipsType::HadWateredTimes
                                    : steal ? PopTipsType::HadStolenTimes
                                            : PopTipsType::NothingSteal);
        case SnsOptStatus::AlreadyOperated:
            return static_cast<int>(water   ? PopTipsType::AlreadyWatered
                                    : steal ? PopTipsType::StolenToday
                                            : PopTipsType::NothingSteal);
        case SnsOptStatus::NoTarget:
            // Fish is tested before the operation, so a fish point gives NoFishSteal whatever was
            // tried on it.
            if (iTarget == SnsOptTargetType::fish) {
                return static_cast<int>(PopTipsType::NoFishSteal);
            }
            if (iTarget == SnsOptTargetType::farm && (water || steal)) {
                return static_cast<int>(water ? PopTipsType::NoCropWater
                                              : PopTipsType::NoCropSteal);
            }
            return static_cast<int>(PopTipsType::NothingSteal);
        // CanOperate and any status without a case land here, so the caller gets a tip id for
        // every input.
        default:
            return static_cast<int>(PopTipsType::NothingSteal);
    }
}

void UISocialContactLayer::PopTipsByStatus(SnsOptTargetType iTarget, SnsOptType iOptType,
                                           SnsOptStatus iStatus) {
    UIHelp::ShowTip(TipByStatus(iTarget, iOptType, iStatus), std::string("30"), -30.0f);
}

// Null data, or data of another type, is replaced by an empty object, so _info is not null from
// here on and the later methods may dereference it. Data of the right type is shared with the
// caller, not copied, so a later switch of friend changes the caller's object too.
void UISocialContactLayer::InitUI(const UIDataPtr& iData) {
    auto given = std::dynamic_pointer_cast<UISocialContactLayerData>(iData);
    _info = given != nullptr ? given : std::make_shared<UISocialContactLayerData>();
    engine::GameObject& root = *GetGameObject();
    UIHelp::EnsureSprites("Rank", RankItem::kHeadSprite);  // the button icons and row pictures
    btn_close = BindDeep<engine::ui::Button>(root, "btn_close", NAME);
    UIHelp::OnBtnClick(btn_close.Get(), [this] { OnClickBack(); });
    // Touches on the panel's own layer are taken and do nothing.
    if (engine::Transform* touch = FindDeep(root.GetTransform(), "layer_touch")) {
        // A Button already on the layer is reused; one is added only when there is none.
        auto* button = touch->GetGameObject().GetComponent<engine::ui::Button>();
        layTouchClick =
            button != nullptr ? button : touch->GetGameObject().AddComponent<engine::ui::Button>();
    }
    btn_water = BindDeep<engine::ui::Button>(root, "btn_water", NAME);
    btn_steal = BindDeep<engine::ui::Button>(root, "btn_steal", NAME);
    // Label and icons are looked up under their own button, because both buttons have a child
    // called "img_icon" and a search from the root could not tell the two apart. If a button is
    // missing, its handles stay empty and the Refresh methods skip them.
    if (engine::ui::Button* water = btn_water.Get()) {
        waterText = BindDeep<engine::ui::Text>(*water->GetGameObject(), "img_txt", NAME);
        waterIcon = BindDeep<engine::ui::Image>(*water->GetGameObject(), "img_icon", NAME);
    }
    if (engine::ui::Button* steal = btn_steal.Get()) {
        stealIcon = BindDeep<engine::ui::Image>(*steal->GetGameObject(), "img_icon", NAME);
    }
    scroll_View = BindDeep<ListViewCtrl>(root, "scroll_View", NAME);
    // This panel carries the ISocialContactLayer marker and so stays open. The top bar is opened
    // after the closing, so that the closing cannot take it away again.
    UIMgr::CloseAllBut<ISocialContactLayer>();
    UIMgr::OpenPanel("UITopLayer", PanelLevel::Common);
    // A first drawing from the data as given; OnShow draws both again once the friend has been
    // selected.
    RefreshStealBtn();
    RefreshWaterCount();
    UIHelp::OnBtnClick(btn_water.Get(), [this] { OnClickWater(); });
    UIHelp::OnBtnClick(btn_steal.Get(), [this] { OnClickSteal(); });
}

// An unknown uid ends the method early: nobody is selected, the list stays unfilled, no island is
// loaded and OnHouseLoadCompleted is not run.
void UISocialContactLayer::OnShow() {
    SocialContactManager& social = SocialContactManager::Instance();
    const FriendSnsData* visited = social.GetFriendSnsDataByPlatformUid(_info->UserPlatformUid);
    if (visited == nullptr) {
        GameLog::Error(kClass,
                       Format("OnShow():好友数据不存在!!(user id:{0})", _info->UserPlatformUid));
        return;
    }
    // The visited friend is the selected one, which the water and steal buttons act on.
    const std::string uid = _info->UserPlatformUid;
    social.SetFriendSelected(&uid);
    RefreshStealBtn();
    RefreshWaterCount();
    InitFriendList();
    // The action is copied out and captured in place of the panel, so the end of the load does not
    // depend on the panel still being there. It may be empty, and calling an empty std::function
    // throws, hence the test inside.
    std::function<void()> loaded = _info->OnHouseLoadCompleted;
    FriendIsland::Load(uid, [loaded] {
        if (loaded) {
            loaded();
        }
    });
}

void UISocialContactLayer::InitFriendList() {
    SocialContactManager& social = SocialContactManager::Instance();
    if (social.GetFriendSnsDataByPlatformUid(_info->UserPlatformUid) == nullptr) {
        GameLog::Error(kClass, Format("InitFriendList():好友数据不存在!!(user id:{0})",
                                      _info->UserPlatformUid));
        return;
    }
    // The rows are integer indexes, not uids. The key that comes back with a row click is resolved
    // through GetFriendDataByIndex in OnFriendSwitched. isEmpty is taken from the same fetch, so
    // the two agree even when the list widget is missing.
    friendIndexList = social.Data().GetRankingFriendIndexes(false);
    isEmpty = friendIndexList.empty();
    if (ListViewCtrl* list = scroll_View.Get()) {
        list->Initialize(friendIndexList, nullptr, true, true,
                         [this](int iDisplay, int iKey) { OnFriendSwitched(iDisplay, iKey); });
    }
}

// A key without a friend leaves the uid and both buttons as they were. Otherwise the uid must be
// stored before the refreshes, because RefreshStealBtn reads it from _info.
void UISocialContactLayer::OnFriendSwitched(int iDisplayIndex, int iEntityKey) {
    const FriendSnsData* chosen = SocialContactManager::Instance().GetFriendDataByIndex(iEntityKey);
    if (chosen == nullptr) {
        GameLog::Error(kClass,
                       Format("OnFriendSwitched():好友不存在!(DisplayIndex:{0} EntityKey:{1})",
                              iDisplayIndex, iEntityKey));
        return;
    }
    _info->UserPlatformUid = chosen->PlatformUid;
    RefreshStealBtn();
    RefreshWaterCount();
}

// This is public and may be called before InitUI has set _info, hence the null test. The check
// also wants a target and a status; they are not used here, while OnClickSteal turns them into a
// tip.
void UISocialContactLayer::RefreshStealBtn() {
    if (!_info) {
        return;
    }
    SnsOptTargetType target = SnsOptTargetType::none;
    SnsOptStatus status = SnsOptStatus::CanOperate;
    const bool can =
        SocialContactManager::Instance().CanFriendRealSteal(_info->UserPlatformUid, target, status);
    if (engine::ui::Image* icon = stealIcon.Get()) {
        icon->SetColour(can ? kWhite : kGrey);
    }
    // Tint and enabled state change together, so a grey steal button takes no click.
    if (engine::ui::Button* steal = btn_steal.Get()) {
        steal->SetEnabled(can);
    }
}

void UISocialContactLayer::RefreshWaterCount() {
    const int limit = ConstValue::FARM_DAILY_WATERED_MAX_COUNT;
    // The result is held at zero in case the count passes the limit. With a limit of 3, one
    // watering shows "2/3" in the first colour, and three or four show "0/3" in the second.
    const int left = std::max(0, limit - SocialContactManager::Instance().SelfWaterCount());
    if (engine::ui::Text* text = waterText.Get()) {
        text->SetText(Format("{0}/{1}", left, limit));
        text->SetColour(left > 0 ? kCountLeft : kCountNone);
    }
    // Only the tint changes and the button stays enabled, so that a click without waterings left
    // still reaches OnClickWater and can show its tip.
    if (engine::ui::Image* icon = waterIcon.Get()) {
        icon->SetColour(left > 0 ? kWhite : kGrey);
    }
}

// The event is raised last, when the way home has been started and the panel has been told to
// close.
void UISocialContactLayer::OnClickBack() {
    FriendIsland::GoHome();
    CloseSelf();
    EventListenerManager::Instance().Trigger(ListenerType::OnClickBack);
}

// The event and the IsFarmWatered mark come before every check, so a click that is then refused
// counts for them too. The analytics event comes after the checks and records accepted clicks
// only.
void UISocialContactLayer::OnClickWater() {
    EventListenerManager::Instance().Trigger(ListenerType::OnClickWatering);
    if (GameData* data = GameDataManager::Instance().FindGameData()) {
        data->playerInfo.IsFarmWatered = true;
    }
    SocialContactManager& social = SocialContactManager::Instance();
    const FriendSnsData* current = social.GetCurrentFriendSnsData();
    if (current == nullptr) {
        GameLog::Error(kClass, "OnInit():当前好友数据取得失败!!");
        return;
    }
    // The uid is copied, so the later calls do not depend on the manager's record staying in
    // place.
    const std::string uid = current->PlatformUid;
    SnsOptStatus status = SnsOptStatus::CanOperate;
    if (!social.CanWaterFriendForAny(uid, status)) {
        // Watering concerns crops alone, so the target of the tip is fixed as farm.
        PopTipsByStatus(SnsOptTargetType::farm, SnsOptType::Watering, status);
        return;
    }
    QelSdk::logEvent("social_friend_water", FriendKind(uid));
    // No value means there is no result to show, and the panel stays as it is. With a value,
    // CanOperate stands for success and any other status becomes a tip; the count is redrawn in
    // both cases.
    if (std::optional<SnsOptStatus> watered = FriendIsland::Water()) {
        if (*watered != SnsOptStatus::CanOperate) {
            PopTipsByStatus(SnsOptTargetType::farm, SnsOptType::Watering, *watered);
        }
        RefreshWaterCount();
    }
}

void UISocialContactLayer::OnClickSteal() {
    SocialContactManager& social = SocialContactManager::Instance();
    const FriendSnsData* current = social.GetCurrentFriendSnsData();
    if (current == nullptr) {
        GameLog::Error(kClass, "OnInit():当前好友数据取得失败!!");
        return;
    }
    const std::string uid = current->PlatformUid;
    // Logged before the check, unlike watering, so refused steals are recorded as well.
    QelSdk::logEvent("social_friend_steal", FriendKind(uid));
    SnsOptTargetType target = SnsOptTargetType::none;
    SnsOptStatus status = SnsOptStatus::CanOperate;
    // The target and status left by the check choose the tip, for example NoFishSteal for fish
    // with NoTarget.
    if (!social.CanFriendRealSteal(uid, target, status)) {
        PopTipsByStatus(target, SnsOptType::Steal, status);
        return;
    }
    // The steals pay their gold each as the server takes them; the popup shows the sum once
    // every one has answered.
    const engine::Handle<UISocialContactLayer> self(this);
    // The answer may come after the panel has closed, so the callback holds a handle and not the
    // bare pointer. The popup is opened in either case; only the redraw needs the panel.
    FriendIsland::Steal([self](const std::string& iTotal) {
        // A sum of "0" opens no popup, and neither does a text that is not a number.
        if (iTotal != "0" && NumberUtil::IsNumeric(iTotal)) {
            RewardDropInfo gold;
            gold.type = RewardType::Gold;
            gold.num = iTotal;
            auto popup = std::make_shared<UIExploreRewardLayerData>();
            popup->Datas({gold});
            // The gold has already been paid by the steals themselves, so the popup must not send
            // it a second time.
            popup->autoSendReward = false;
            popup->ShowGoldEffect = false;
            popup->ShowGemEffect = false;
            UIMgr::OpenPanel<UIExploreRewardLayer>(PanelLevel::PopUI, popup);
        }
        if (UISocialContactLayer* panel = self.Get()) {
            panel->RefreshStealBtn();
        }
    });
    // Redraws at once without waiting for the sum; the callback redraws again when the sum
    // arrives.
    RefreshStealBtn();
}

}  // namespace hx
