/*
 * Runs the event ranking panel. InitUI takes the event key, starts a server pull, copies both
 * rankings and the player's own row out of the event's save record, and then binds buttons, tabs
 * and views. Podium and own row are drawn from these copies, and the list keys are positions in
 * them, so a refresh has to come before a fill. Turning a tab on does both in that order, which is
 * how newly pulled data reaches the screen. The own row is shared by both sides and is redrawn for
 * the side being shown.
 */
#include "progression/UIEventRankLayer.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListViewCtrl.h"
#include "core/LoadingController.h"
#include "core/PanelLevel.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/const/ConstValue.h"
#include "data/save/AvatarIconData.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/PlayerDataInfo.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/FriendInviteItem.h"
#include "net/RankDataManager.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "net/UIRankSelfPanel.h"
#include "platform/QelSdk.h"
#include "progression/UIEventRankGlobalItem.h"
#include "progression/UIEventRankLayerData.h"
#include "progression/UIEventRankRewardsLayerData.h"

namespace hx {

namespace {

// The player record is looked up at each use and not kept; callers must handle nullptr, which
// means there is no game data.
PlayerDataInfo* Player() {
    GameData* data = GameDataManager::Instance().FindGameData();
    return data != nullptr ? &data->playerInfo : nullptr;
}

}  // namespace

// Returns a reference, so the case without panel data needs a string that outlives the call: the
// static empty one.
const std::string& UIEventRankLayer::EventKey() const {
    static const std::string kNone;
    return mData != nullptr ? mData->EventKey : kNone;
}

engine::GameObject* UIEventRankLayer::Child(const std::string& iName) const {
    engine::GameObject* self = const_cast<UIEventRankLayer*>(this)->GetGameObject();
    engine::Transform* found = self != nullptr ? FindDeep(self->GetTransform(), iName) : nullptr;
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

engine::ui::Button* UIEventRankLayer::ButtonNamed(const std::string& iName) const {
    engine::GameObject* go = Child(iName);
    return go != nullptr ? go->GetComponent<engine::ui::Button>() : nullptr;
}

// Places count from 1 and match the layout names GlobalRank1 to GlobalRank3; a missing slot gives
// nullptr.
UIEventRankGlobalItem* UIEventRankLayer::Podium(int iPlace) const {
    engine::GameObject* go = Child(Format("GlobalRank{0}", iPlace));
    return go != nullptr ? go->GetComponent<UIEventRankGlobalItem>() : nullptr;
}

// Gives nullptr both without game data and when GetEventDataByKey finds nothing for the key.
EventDataInfo* UIEventRankLayer::Record() const {
    PlayerDataInfo* player = Player();
    return player != nullptr ? player->GetEventDataByKey(EventKey()) : nullptr;
}

void UIEventRankLayer::InitUI(const UIDataPtr& iData) {
    mData = std::dynamic_pointer_cast<UIEventRankLayerData>(iData);
    // Input that is missing or of another type is replaced by fresh data with an empty key, so
    // mData is set from here on. The base's _data is pointed at the same object to keep the two in
    // step.
    if (mData == nullptr) {
        mData = std::make_shared<UIEventRankLayerData>();
        _data = mData;
    }
    UIHelp::EnsureSprites("Rank", RankItem::kHeadSprite);
    LoadingController::PullEventRankData(nullptr);
    // Both lists are loaded before BindUI, because BindUI fills the views from them. The global
    // one goes first: it loads the own row that the friends refresh then adjusts.
    RefreshGlobalRankList();
    RefreshFriendRankList();
    BindUI();
}

void UIEventRankLayer::RefreshGlobalRankList() {
    EventDataInfo* record = Record();
    // Without a record the method leaves early, and the kept list and own row stay as they were.
    if (record == nullptr) {
        GameLog::Error(
            NAME, Format("RefreshGlobalRankList():活动副本数据不存在!(EventKey:{0})", EventKey()));
        return;
    }
    _globalRankDatas.clear();
    // One call delivers both results: the rows as return value and the own row through the
    // argument.
    _globalRankDatas = record->GetGlobalRank(_selfRankData);
    if (_globalRankDatas.empty()) {
        GameLog::Error(NAME, Format("RefreshGlobalRankList():全球排行榜数据不存在!(EventKey:{0} "
                                    "RankData:{1})",
                                    EventKey(), Format("Count:{0}", 0)));
    }
    if (!_selfRankData) {
        GameLog::Error(NAME,
                       Format("RefreshGlobalRankList():自身数据不存在!(EventKey:{0})", EventKey()));
    }
}

void UIEventRankLayer::RefreshFriendRankList() {
    EventDataInfo* record = Record();
    if (record == nullptr) {
        GameLog::Error(
            NAME, Format("RefreshGlobalRankList():活动副本数据不存在!(EventID:{0})", EventKey()));
        return;
    }
    _friendRankDatas.clear();
    std::optional<EventRankItem> self;
    _friendRankDatas = record->GetFriendsRank(self);
    // The friends view may number the own row afresh: the kept own row takes its friends place.
    if (self && _selfRankData && self->UserId == _selfRankData->UserId) {
        // Only these two fields are taken over; the global place, gold and the rest stay as the
        // global refresh left them. Different user ids, or a missing own row on either side, skip
        // the step.
        _selfRankData->FriendRankNo = self->FriendRankNo;
        _selfRankData->IsFriend = self->IsFriend;
    }
    if (_friendRankDatas.empty()) {
        GameLog::Error(NAME,
                       Format("InitRankData():好友排行榜数据不存在!(EventID:{0} RankData:{1})",
                              EventKey(), Format("Count:{0}", 0)));
    }
}

// Keep this order: the friends refresh writes into the own row that the global refresh has just
// loaded.
void UIEventRankLayer::RefreshRankData() {
    RefreshGlobalRankList();
    RefreshFriendRankList();
}

void UIEventRankLayer::BindUI() {
    engine::GameObject* root = GetGameObject();
    anim = engine::Handle<engine::Animator>(root->GetComponent<engine::Animator>());
    if (engine::GameObject* self = Child("SelfPanel")) {
        _selfPanel = engine::Handle<UIRankSelfPanel>(self->GetComponent<UIRankSelfPanel>());
    }
    if (_selfPanel.Get() == nullptr) {
        GameLog::Error(NAME, "InitUI():the layout has no SelfPanel with UIRankSelfPanel");
    }
    for (const char* hidden : {"FriendRedMark", "rewardMark"}) {
        SetShown(Child(hidden), false);
    }
    PlayerDataInfo* player = Player();
    // The comparison is strict, so a player exactly at the unlock level is not locked: with a
    // level of 8, player level 7 is locked and 8 is not. Without a player record the lock stays
    // hidden.
    const bool friendsLocked =
        player != nullptr &&
        player->UserLevel() < ConstValue::GetUnlockLevel(FuncUnLockType::EventFriendRank);
    SetShown(Child("FriendLockBtn"), friendsLocked);
    UIHelp::OnBtnClick(ButtonNamed("FriendLockBtn"), [] {
        UIHelp::ShowTip(PopTipsType::FriendsUnlock,
                        Format("{0}", ConstValue::GetUnlockLevel(FuncUnLockType::EventFriendRank)),
                        -30.0f);
    });
    UIHelp::OnBtnClick(ButtonNamed("RewardBtn"), [this] {
        QelSdk::logEvent("event_rank_reward_click");
        auto rewards = std::make_shared<UIEventRankRewardsLayerData>();
        // The key is read at the click and handed on, so the rewards panel opens for the event
        // shown here.
        rewards->EventKey = EventKey();
        UIMgr::OpenPanel(UIEventRankRewardsLayerData::kPanelName, rewards, PanelLevel::PopUI);
    });
    UIHelp::OnBtnClick(ButtonNamed("btn_close"), [this] {
        SocialContactManager::Instance().RefreshFriendsRanking(nullptr, nullptr);
        CloseAnim();
    });
    // The login answer can come after the panel has gone. The callbacks therefore hold a handle
    // instead of this and ask it for the panel when they run; nullptr means there is nothing left
    // to update.
    engine::Handle<UIEventRankLayer> panel(this);
    UIHelp::OnBtnClick(ButtonNamed("btn_connect"), [panel] {
        QelSdk::logEvent("social_facebook_connect_click");
        QelSdk::login(
            [panel](const std::string& iMsg) {
                if (UIEventRankLayer* open = panel.Get()) {
                    open->OnFbLoginSuccess(iMsg);
                }
            },
            [panel](const std::string& iMsg) {
                if (UIEventRankLayer* open = panel.Get()) {
                    open->OnFbLoginFailed(iMsg);
                }
            });
    });
    ShowFbFirstLoginGemAnima();
    // The tabs come before the views, so both toggles already stand on the global side when
    // InitGlobalRankView draws the own row as global. InitFriendsView then ends by hiding its
    // view, which matches that state.
    InitTabs();
    InitGlobalRankView();
    InitFriendsView();
}

void UIEventRankLayer::InitTabs() {
    engine::GameObject* global = Child("GlobalTab");
    engine::GameObject* friends = Child("FriendTab");
    auto* globalTab = global != nullptr ? global->GetComponent<engine::ui::Toggle>() : nullptr;
    auto* friendTab = friends != nullptr ? friends->GetComponent<engine::ui::Toggle>() : nullptr;
    // Listeners of an earlier call are removed first; otherwise a second InitTabs on the same
    // toggles would make one switch run the handlers twice. An id of 0 stands for no listener
    // added yet.
    if (engine::ui::Toggle* old = _globalTab.Get(); old != nullptr && _globalTabListener != 0) {
        old->OnValueChanged().RemoveListener(_globalTabListener);
    }
    if (engine::ui::Toggle* old = _friendTab.Get(); old != nullptr && _friendTabListener != 0) {
        old->OnValueChanged().RemoveListener(_friendTabListener);
    }
    _globalTab = engine::Handle<engine::ui::Toggle>(globalTab);
    _friendTab = engine::Handle<engine::ui::Toggle>(friendTab);
    if (globalTab == nullptr || friendTab == nullptr) {
        GameLog::Error(NAME, "InitTabs():the layout has no GlobalTab or FriendTab toggle");
        return;
    }
    _globalTabListener =
        globalTab->OnValueChanged().AddListener([this](bool iOn) { OnGlobalTab(iOn); });
    _friendTabListener =
        friendTab->OnValueChanged().AddListener([this](bool iOn) { OnFriendTab(iOn); });
    // The listeners are already attached, so the starting state is set without notifying them; a
    // notification would reload and refill the lists that BindUI is about to fill. Since the
    // handlers don't run, the styles are set by hand below.
    globalTab->SetIsOnWithoutNotify(true);
    friendTab->SetIsOnWithoutNotify(false);
    StyleTab(globalTab, "GlobalTabTitle", true);
    StyleTab(friendTab, "FriendTabTitle", false);
}

void UIEventRankLayer::StyleTab(engine::ui::Toggle* iTab, const char* iTitle, bool iOn) {
    if (iTab == nullptr) {
        return;
    }
    if (engine::GameObject* title = Child(iTitle)) {
        if (auto* text = title->GetComponent<engine::ui::Text>()) {
            text->SetColour(iOn ? kTabTitleOn : kTabTitleOff);
        }
    }
    if (auto* rect = iTab->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
        // Only the height changes with the state; the width from the layout is kept.
        rect->SetSizeDelta({rect->SizeDelta().x, iOn ? kTabHeightOn : kTabHeightOff});
    }
}

// Runs for both directions of the toggle. Off just hides the view and restyles the tab; on also
// reads the record again and redraws. The own row needs no call here, because FillGlobalView ends
// by drawing it as global.
void UIEventRankLayer::OnGlobalTab(bool iOn) {
    SetShown(Child("GlobalView"), iOn);
    StyleTab(_globalTab.Get(), "GlobalTabTitle", iOn);
    if (!iOn) {
        return;
    }
    RefreshGlobalRankList();
    FillGlobalView();
}

void UIEventRankLayer::OnFriendTab(bool iOn) {
    SetShown(Child("FriendView"), iOn);
    StyleTab(_friendTab.Get(), "FriendTabTitle", iOn);
    if (!iOn) {
        return;
    }
    RefreshFriendRankList();
    FillFriendsList();
    // FillFriendsList leaves the own row alone, unlike FillGlobalView, because InitFriendsView
    // also calls it while the global side is showing. The switch to the friends side therefore has
    // to be made here.
    RefreshSelfPanel(false);
}

void UIEventRankLayer::InitGlobalRankView() {
    engine::GameObject* view = Child("GlobalView");
    if (view == nullptr) {
        GameLog::Error(
            NAME,
            Format("InitGlobalRankView():全球排行榜ScrollView未指定！请检测预制体设定!(name:{0})",
                   GetGameObject()->Name()));
        return;
    }
    view->SetActive(true);
    FillGlobalView();
}

void UIEventRankLayer::FillGlobalView() {
    for (int place = 1; place <= 3; ++place) {
        UIEventRankGlobalItem* slot = Podium(place);
        if (slot == nullptr) {
            continue;
        }
        const std::size_t row = static_cast<std::size_t>(place - 1);
        // Slots without a row are hidden: with two rows, places 1 and 2 show rows 0 and 1, and
        // place 3 goes dark. A slot missing from the layout is skipped and the others are still
        // drawn.
        slot->GetGameObject()->SetActive(row < _globalRankDatas.size());
        if (row < _globalRankDatas.size()) {
            slot->RefreshByData(_globalRankDatas[row]);
        }
    }
    engine::GameObject* scroll = Child("GlobalScrollView");
    ListViewCtrl* list = scroll != nullptr ? scroll->GetComponent<ListViewCtrl>() : nullptr;
    if (list == nullptr) {
        GameLog::Error(
            NAME,
            Format("InitGlobalRankView():未挂接脚本-ListViewCtrl！请检测预制体设定!(name:{0})",
                   GetGameObject()->Name()));
        return;
    }
    _globalRankView = engine::Handle<ListViewCtrl>(list);
    std::vector<int> keys;
    // The keys are positions in the full ranking, not in the list: with five rows they are 3 and
    // 4, the fourth and fifth places. With three rows or fewer the loop adds nothing and the list
    // is initialized empty.
    for (int i = 3; i < static_cast<int>(_globalRankDatas.size()); ++i) {
        keys.push_back(i);
    }
    list->Initialize(keys, nullptr, true, true, nullptr);
    RefreshSelfPanel(true);
}

void UIEventRankLayer::InitFriendsView() {
    engine::GameObject* view = Child("FriendView");
    if (view == nullptr) {
        GameLog::Error(
            NAME,
            Format("InitFriendsView():全球排行榜ScrollView未指定！请检测预制体设定!(name:{0})",
                   GetGameObject()->Name()));
        return;
    }
    // Fills the list directly instead of through OnFriendTab, which would also turn the own row to
    // its friends side.
    FillFriendsList();
    view->SetActive(false);
}

void UIEventRankLayer::FillFriendsList() {
    engine::GameObject* scroll = Child("friendScrollView");
    ListViewCtrl* list = scroll != nullptr ? scroll->GetComponent<ListViewCtrl>() : nullptr;
    if (list == nullptr) {
        GameLog::Error(
            NAME, Format("InitFriendsView():未挂接脚本-ListViewCtrl！请检测预制体设定!(name:{0})",
                         GetGameObject()->Name()));
        return;
    }
    _friendsRankView = engine::Handle<ListViewCtrl>(list);
    std::vector<int> keys;
    // Here the keys start at 0, as the friends side has no podium taking the first three rows.
    for (int i = 0; i < static_cast<int>(_friendRankDatas.size()); ++i) {
        keys.push_back(i);
    }
    list->Initialize(
        keys, [this](int iIndex) { return GetFriendRankOrderValue(iIndex); }, true, true, nullptr);
    // One invitation row, last; later fillings keep it.
    if (!_inviteRowAdded) {
        // The flag is set before the cast is checked, so AddExtraItem is called once per panel
        // even if the item it returns is of another type.
        _inviteRowAdded = true;
        if (auto* invite = dynamic_cast<FriendInviteItem*>(list->AddExtraItem(true))) {
            invite->InitExtraItem();
        }
    }
}

// Turns a list key into its sort value. The value is the row's FriendRankNo and not its position,
// so the order doesn't depend on how the kept rows are arranged. A key outside the list is logged
// and sorts as 0, the same value as the first place.
double UIEventRankLayer::GetFriendRankOrderValue(int iIndex) const {
    if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= _friendRankDatas.size()) {
        GameLog::Error(NAME, Format("GetFriendListOrderValue():数据不存在!!(index:{0}/{1})", iIndex,
                                    _friendRankDatas.size()));
        return 0.0;
    }
    return _friendRankDatas[static_cast<std::size_t>(iIndex)].FriendRankNo;
}

// Puts the player's current name and picture over those from the ranking. It changes just the kept
// copy, which a later global refresh can replace, so RefreshSelfPanel calls it before each
// drawing. Without a current avatar icon the ranking's picture stays.
void UIEventRankLayer::RefreshSelfFromPlayer() {
    PlayerDataInfo* player = Player();
    if (!_selfRankData || player == nullptr) {
        return;
    }
    _selfRankData->NickName = player->UserName();
    if (AvatarIconData* icon = player->AvatarIcons().GetCurAvatarIconData()) {
        _selfRankData->Avatar = icon->Path;
    }
}

void UIEventRankLayer::RefreshSelfPanel(bool iIsGlobalRank) {
    if (!_selfRankData) {
        GameLog::Error(NAME,
                       Format("UpdateSelfPanel():自身排名数据不存在!(EventKey:{0})", EventKey()));
        return;
    }
    RefreshSelfFromPlayer();
    if (UIRankSelfPanel* self = _selfPanel.Get()) {
        // The panel gets a pointer to the kept own row, the one both refreshes write to, and the
        // flag picks the side to draw.
        self->InitByData(&*_selfRankData, iIsGlobalRank);
    }
    PlayerDataInfo* player = Player();
    const bool linked = player != nullptr && player->IsLoginedWithFB();
    // A linked player doesn't get the button, whatever the setting says. Without a player record
    // linked is false, and showLoginButton alone decides.
    SetShown(Child("btn_connect"), !linked && RankDataManager::showLoginButton);
}

void UIEventRankLayer::ShowFbFirstLoginGemAnima() {
    engine::GameObject* connect = Child("btn_connect");
    PlayerDataInfo* player = Player();
    if (connect == nullptr || player == nullptr) {
        return;
    }
    // The two children are opposites driven by one flag, so exactly one of them is active when
    // both exist. The flag must therefore be up to date before this is called.
    const bool given = player->FbFirstLoginRewarded;
    if (engine::Transform* gem = connect->GetTransform().Find("pnl_gem")) {
        gem->GetGameObject().SetActive(!given);
    }
    if (engine::Transform* normal = connect->GetTransform().Find("pnl_normal")) {
        normal->GetGameObject().SetActive(given);
    }
}

void UIEventRankLayer::OnFbLoginSuccess(const std::string& iMsg) {
    GameLog::Info(NAME, Format("InitUI():FB登陆成功!(Msg:{0})", iMsg));
    const engine::ui::Toggle* global = _globalTab.Get();
    // The own row is redrawn for the tab that is on now, which may have changed during the login.
    // Without a global toggle the global side is assumed.
    RefreshSelfPanel(global == nullptr || global->IsOn());
    QelSdk::logEvent("social_facebook_connect_success");
    // Must follow RefreshSelfPanel, which sets the same button from the player record and could
    // show it again if the record doesn't count as linked yet.
    SetShown(Child("btn_connect"), false);
    PlayerDataInfo* player = Player();
    if (player != nullptr && !player->FbFirstLoginRewarded) {
        UIHelp::AddGem(kFbLoginReward, NAME);
        // The flag limits the gift to the first login: a later success finds it set and adds no
        // gems. It is set before the call below, which reads it to switch the button's picture.
        player->FbFirstLoginRewarded = true;
        ShowFbFirstLoginGemAnima();
    }
}

void UIEventRankLayer::OnFbLoginFailed(const std::string& iMsg) {
    ServerUtil::UploadErrorLogToServer(Format("fbLoginFailed: {0}", iMsg), 0);
    // Brings the button back for another try, whatever showLoginButton says; the next
    // RefreshSelfPanel applies the usual rule again.
    SetShown(Child("btn_connect"), true);
    UIHelp::ShowTip(PopTipsType::LoginFailed, std::nullopt, -30.0f);
}

void UIEventRankLayer::CloseAnim() {
    // The first call starts the closing and later ones return, so tapping the close button during
    // the clip doesn't start it again. Nothing in this class clears the flag.
    if (_closing) {
        return;
    }
    _closing = true;
    CloseAfterClip(anim.Get(), kCloseClip);
}

}  // namespace hx
