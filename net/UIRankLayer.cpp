/*
 * Runs a panel with two tabs, a global ranking and a friends ranking. InitUI copies the global
 * rows, registers listeners, binds the buttons, activates one tab and then requests fresh friend
 * data; the reply redraws the friends list and the player's own row. OnTabChanged builds the
 * global view on each activation, but sets up the friends list once and only refreshes it later.
 * Callbacks that may arrive late hold a handle and check that the panel is open, while the event
 * listeners hold a plain pointer and must be removed in OnClose.
 */
#include "net/UIRankLayer.h"

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListViewCtrl.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/PanelLevel.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/const/ConstValue.h"
#include "data/save/AvatarIconData.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/PlayerDataInfo.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/FakeFriend.h"
#include "net/FriendInviteItem.h"
#include "net/MySocialInteractItem.h"
#include "net/RankDataManager.h"
#include "net/RankItem.h"
#include "net/ServerUtil.h"
#include "net/SnsRankFriendItem.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "progression/RedPointController.h"

namespace hx {

namespace {

constexpr const char* kRankTab = "Rank";
constexpr const char* kFriendTab = "Friend";

// Points into the loaded save and is not owned here. It is null while no game data exists, so
// callers test it before use.
PlayerDataInfo* Player() {
    GameData* data = GameDataManager::Instance().FindGameData();
    return data != nullptr ? &data->playerInfo : nullptr;
}

void PlayClick() {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/click_btn");
    }
}

// iRank is the place as displayed, counted from 1. An empty nickname is printed as "?".
std::string RowLine(const GlobalRankData& iRow, int iRank) {
    return Format("{0}.  {1}   {2}", iRank, iRow.nickname.empty() ? "?" : iRow.nickname,
                  RankItem::GoldText(iRow.gold));
}

}  // namespace

// Searches the hierarchy anew on each call and caches nothing, so a layout without the named part
// gives nullptr here, in ButtonNamed and in Tab alike.
engine::GameObject* UIRankLayer::Child(const std::string& iName) const {
    engine::GameObject* self = const_cast<UIRankLayer*>(this)->GetGameObject();
    engine::Transform* found = self != nullptr ? FindDeep(self->GetTransform(), iName) : nullptr;
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

engine::ui::Button* UIRankLayer::ButtonNamed(const std::string& iName) const {
    engine::GameObject* go = Child(iName);
    return go != nullptr ? go->GetComponent<engine::ui::Button>() : nullptr;
}

engine::ui::Toggle* UIRankLayer::Tab(const std::string& iName) const {
    engine::GameObject* go = Child(iName);
    return go != nullptr ? go->GetComponent<engine::ui::Toggle>() : nullptr;
}

void UIRankLayer::InitUI(const UIDataPtr& iData) {
    _input = std::dynamic_pointer_cast<UIRankLayerData>(iData);
    if (_input == nullptr) {
        _input = std::make_shared<UIRankLayerData>();
    }
    _isNetWorkError = _input->isNetWorkError;
    // This is a copy: a global list that changes while the panel is open does not alter the rows
    // shown or the indices used as list keys.
    rankList =
        _isNetWorkError ? RankDataManager::GetFakeRankData() : RankDataManager::globalRankList;
    UIHelp::EnsureSprites("Rank", RankItem::kHeadSprite);
    _anim = engine::Handle<engine::Animator>(GetGameObject()->GetComponent<engine::Animator>());
    EventListenerManager& events = EventListenerManager::Instance();
    events.AddEventListener(
        ListenerType::OnRefreshConnectButtonState, this,
        EventListenerManager::Callback([this] { RefreshConnectButtonState(); }));
    events.AddEventListener(ListenerType::OnChangeHeadImage, this,
                            EventListenerManager::Callback([this] { UpdateUserHeadImage(); }));
    BindButtons();
    InitTabs(_input->tabIndex);
    // The refresh may answer after the panel is gone. The handle then yields null, and the IsOpen
    // test also drops replies for a panel that exists but is no longer open.
    engine::Handle<UIRankLayer> panel(this);
    auto done = [panel] {
        UIRankLayer* open = panel.Get();
        UIManager* ui = UIManager::Instance();
        if (open == nullptr || ui == nullptr || !ui->IsOpen(NAME)) {
            return;
        }
        open->RefreshFriendList();
        open->RefreshSelfPanel();
    };
    // The same callback is passed for both outcomes, so the list and the own row are redrawn from
    // whatever data the manager holds.
    SocialContactManager::Instance().RefreshFriendsRanking(done, done);
    SetShown(Child("mailflag"), false);
    events.Trigger("GuideOnOpenRank");
    SetShown(Child("btn_lock"), !RedPointController::UpdateLockFriendRank());
}

void UIRankLayer::OnOpen(const UIDataPtr&) {
    RefreshRedPoint();
    SocialContactManager::Instance().CheckDailyReset();
}

void UIRankLayer::OnClose() {
    // The listeners registered in InitUI capture a bare this, so an event fired after closing
    // would reach a dead panel if they stayed registered.
    EventListenerManager::Instance().RemoveEventListener(this);
    // The activities panel is opened from this one by the mail button and must not stay behind
    // when this one closes.
    if (UIManager* ui = UIManager::Instance(); ui != nullptr && ui->IsOpen(kActivitiesPanel)) {
        UIMgr::ClosePanel(kActivitiesPanel);
    }
}

void UIRankLayer::BindButtons() {
    UIHelp::OnBtnClick(ButtonNamed("btn_lock"), [] {
        UIHelp::ShowTip(PopTipsType::FriendsUnlock,
                        Format("{0}", ConstValue::GetUnlockLevel(FuncUnLockType::SnsFriendRank)),
                        -30.0f);
    });
    UIHelp::OnBtnClick(ButtonNamed("mail"), [] {
        QelSdk::logEvent("social_friend_activity_click");
        UIMgr::OpenPanel(kActivitiesPanel, PanelLevel::Common);
    });
    UIHelp::OnBtnClick(ButtonNamed("btn_close"), [this] {
        // Starts another refresh with no callbacks, since this panel is leaving and has nothing to
        // redraw.
        SocialContactManager::Instance().RefreshFriendsRanking(nullptr, nullptr);
        // Further presses while the closing clip plays must not start it again.
        if (!_closing) {
            _closing = true;
            CloseAfterClip(_anim.Get(), kCloseClip);
        }
    });
    UIHelp::OnBtnClick(ButtonNamed("friendbtn_connect"), [this] { Connect(); });
}

// Tabs the layout lacks are logged and left out, so iTabIndex counts only the tabs found. With
// both present, 1 selects "Friend"; an index such as -1 or 5 falls back to the first one. With no
// tab at all, nothing is activated.
void UIRankLayer::InitTabs(int iTabIndex) {
    const std::vector<std::string> names = {kRankTab, kFriendTab};
    std::vector<std::string> tabs;
    for (const std::string& name : names) {
        engine::ui::Toggle* tab = Tab(name);
        if (tab == nullptr) {
            GameLog::Error(NAME, Format("InitTabs():the layout has no tab {0}", name));
            continue;
        }
        // The name is captured by value because the local list it comes from is gone by the time
        // the toggle fires.
        _tabListeners[name] =
            tab->OnValueChanged().AddListener([this, name](bool iOn) { OnTabChanged(name, iOn); });
        if (engine::GameObject* view = Child(name + "View")) {
            viewDic[name] = engine::Handle<engine::GameObject>(view);
        }
        tabs.push_back(name);
    }
    if (tabs.empty()) {
        return;
    }
    const std::string& chosen = iTabIndex >= 0 && static_cast<std::size_t>(iTabIndex) < tabs.size()
                                    ? tabs[static_cast<std::size_t>(iTabIndex)]
                                    : tabs.front();
    // The group keeps one tab on: the chosen one is switched on quietly, the others off, and
    // the chosen one's activation runs once.
    Tab(chosen)->SetIsOnWithoutNotify(true);
    for (const std::string& name : tabs) {
        if (name != chosen) {
            Tab(name)->SetIsOnWithoutNotify(false);
            OnTabChanged(name, false);
        }
    }
    // The chosen tab comes last, after the others have hidden their views and taken the off style.
    // The quiet switches above fire no listener, so this direct call is what builds its content.
    OnTabChanged(chosen, true);
}

// Switching on does the tab's full work; switching off only hides its view and restyles its title.
// The toggle listeners and InitTabs both enter here.
void UIRankLayer::OnTabChanged(const std::string& iTab, bool iOn) {
    if (iOn && iTab == kRankTab) {
        QelSdk::logEvent("social_friend_click");
        PlayClick();
        SetShown(Child("RankView"), true);
        SetShown(Child("FriendView"), false);
        BuildGlobalView();
    } else if (iOn && iTab == kFriendTab) {
        PlayClick();
        SetShown(Child("RankView"), false);
        SetShown(Child("FriendView"), true);
        // Runs before the list is built or refreshed, so the player's own record exists and
        // carries the current gold when the friends are ranked.
        RefreshSelfPanel();
        // The flag stays false if the layout lacked a needed part, so the next activation tries
        // the full build again.
        if (!isFriendViewInitilized) {
            BuildFriendList();
        } else {
            RefreshFriendList();
        }
        EventListenerManager::Instance().Trigger("OnClickFriendTab");
    }
    if (auto view = viewDic.find(iTab); view != viewDic.end()) {
        SetShown(view->second.Get(), iOn);
    }
    if (iOn && iTab == kFriendTab) {
        if (GameData* data = GameDataManager::Instance().FindGameData()) {
            // Opening the friends tab counts as having seen the unlock. The counter must be zeroed
            // before RefreshRedPoint, which shows the dot for values above 0.
            data->otherInfo.UnlockFriendClick = 0;
        }
        RefreshRedPoint();
    }
    StyleTab(iTab, iOn);
}

void UIRankLayer::StyleTab(const std::string& iTab, bool iOn) {
    engine::ui::Toggle* tab = Tab(iTab);
    if (tab == nullptr) {
        return;
    }
    if (engine::Transform* title = FindDeep(tab->GetGameObject()->GetTransform(), "tabTitle")) {
        if (auto* text = title->GetGameObject().GetComponent<engine::ui::Text>()) {
            text->SetColour(iOn ? kTabTitleOn : kTabTitleOff);
        }
    }
    if (auto* rect = tab->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
        // Only the height changes, 89 for the active tab and 81 for the others; the width is kept
        // from the layout.
        rect->SetSizeDelta({rect->SizeDelta().x, iOn ? kTabHeightOn : kTabHeightOff});
    }
}

void UIRankLayer::RefreshRedPoint() {
    GameData* data = GameDataManager::Instance().FindGameData();
    // Without game data the dot is hidden.
    SetShown(Child("img_redPoin"), data != nullptr && data->otherInfo.UnlockFriendClick > 0);
}

// ---------------------------------------------------------------------------------------------
// The global ranking

void UIRankLayer::BuildGlobalView() {
    // Places 1 to 3 map to rows 0 to 2. With only two rows the third podium gets empty texts
    // instead of keeping what the layout holds.
    for (int place = 1; place <= 3; ++place) {
        engine::GameObject* podium = Child(Format("Podium{0}", place));
        if (podium == nullptr) {
            continue;
        }
        const auto row = static_cast<std::size_t>(place - 1);
        const GlobalRankData* entry = row < rankList.size() ? &rankList[row] : nullptr;
        auto text = [&](const char* iName, const std::string& iValue) {
            if (engine::Transform* t = FindDeep(podium->GetTransform(), iName)) {
                if (auto* label = t->GetGameObject().GetComponent<engine::ui::Text>()) {
                    label->SetText(iValue);
                }
            }
        };
        text("txt_name", entry != nullptr ? entry->nickname : std::string());
        // Three cases: no row gives an empty text, a row without gold gives the default amount,
        // and otherwise the gold string is shown as it was received.
        text("txt_gold", entry == nullptr      ? std::string()
                         : entry->gold.empty() ? std::string(ConstValue::DEFAULT_GOLD)
                                               : entry->gold);
        // Only a downloaded picture replaces the podium's default head.
        engine::Transform* icon = FindDeep(podium->GetTransform(), "img_icon");
        auto* image =
            icon != nullptr ? icon->GetGameObject().GetComponent<engine::ui::Image>() : nullptr;
        // Tests only that the text starts with "http", which "https" passes too. Any other value
        // leaves the image as it is.
        if (image != nullptr && entry != nullptr && entry->avatar.rfind("http", 0) == 0) {
            RankItem::ShowAvatar(nullptr, image, nullptr, entry->avatar);
        }
    }
    engine::GameObject* scroll = Child("scrollView");
    ListViewCtrl* list = scroll != nullptr ? scroll->GetComponent<ListViewCtrl>() : nullptr;
    if (list == nullptr) {
        GameLog::Error(NAME, "BuildGlobalView():the layout has no scrollView with ListViewCtrl");
    } else {
        _globalView = engine::Handle<ListViewCtrl>(list);
        std::vector<int> keys;
        // Keys are indices into rankList and start after the podium: five rows give the keys 3 and
        // 4, three or fewer give an empty list.
        for (int i = 3; i < static_cast<int>(rankList.size()); ++i) {
            keys.push_back(i);
        }
        list->Initialize(keys, nullptr, true, true, nullptr);
    }
    UpdateUserHeadImage();
    SetShown(Child("btn_connect"), false);
    RefreshGem();
}

void UIRankLayer::UpdateUserHeadImage() {
    PlayerDataInfo* player = Player();
    if (player != nullptr) {
        // Name and picture are written to the shared own entry first, because GetMyRankData is
        // read afterwards to fill the row. RefreshSelfPanel later copies the same entry into the
        // friend record.
        RankDataManager::myRankData.nickname = player->UserName();
        if (AvatarIconData* icon = player->AvatarIcons().GetCurAvatarIconData()) {
            RankDataManager::myRankData.avatar = icon->Path.value_or("");
        }
    }
    engine::GameObject* own = Child("myRankItem");
    RankItem* row = own != nullptr ? own->GetComponent<RankItem>() : nullptr;
    if (row == nullptr) {
        return;
    }
    const GlobalRankData self = RankDataManager::GetMyRankData();
    row->UpdateItemByData(&self, true);
    // Must follow UpdateItemByData: the own row shows the gold in the short unit format, which
    // replaces whatever text the update left in the label.
    if (engine::ui::Text* gold = row->GoldLabel()) {
        gold->SetText(NumberUtil::UnitFormat(self.gold));
    }
}

// iIndex counts from 0 and the printed place from 1, so index 0 reads "1.  name   gold".
std::string UIRankLayer::RowText(int iIndex) const {
    if (iIndex < 0 || static_cast<std::size_t>(iIndex) >= rankList.size()) {
        return "";
    }
    return RowLine(rankList[static_cast<std::size_t>(iIndex)], iIndex + 1);
}

std::string UIRankLayer::SelfText() const {
    const GlobalRankData self = RankDataManager::GetMyRankData();
    const int pos = RankDataManager::myPos;
    // myPos counts from 0, so 4 is printed as 5. Until the own place has been received, or while
    // it is negative, a dash stands in for the number.
    const std::string rank =
        !RankDataManager::hasPulledSelf || pos < 0 ? std::string("-") : Format("{0}", pos + 1);
    return Format("{0}.  {1}   {2}", rank, self.nickname, RankItem::GoldText(self.gold));
}

// ---------------------------------------------------------------------------------------------
// The friends ranking

void UIRankLayer::BuildFriendList() {
    engine::GameObject* own = Child("myFriendItem");
    MySocialInteractItem* self =
        own != nullptr ? own->GetComponent<MySocialInteractItem>() : nullptr;
    if (self == nullptr) {
        GameLog::Error(NAME,
                       "BuildFriendList():UIRankLayer has no myFriendItem with "
                       "MySocialInteractItem");
        return;
    }
    engine::GameObject* scroll = Child("friendScrollView");
    ListViewCtrl* list = scroll != nullptr ? scroll->GetComponent<ListViewCtrl>() : nullptr;
    if (list == nullptr) {
        GameLog::Error(NAME, Format("AddRealFriendList():{0} 上未挂接脚本:ListViewCtrl！！",
                                    scroll != nullptr ? scroll->Name() : "friendScrollView"));
        return;
    }
    // The flag and the handle have to be set before RefreshFriendList, which returns at once
    // without either of them.
    isFriendViewInitilized = true;
    _friendsView = engine::Handle<ListViewCtrl>(list);
    RefreshFriendList();
    // The invitation row is added only on this first build, and only if there are friend records
    // to show.
    if (!_friendList.empty()) {
        auto* invite = dynamic_cast<FriendInviteItem*>(list->AddExtraItem(false));
        if (invite == nullptr) {
            GameLog::Error(NAME, "AddInviteItem():Failed!!");
        }
    }
}

// Does nothing until BuildFriendList has run, so server replies that arrive while only the global
// tab was opened are harmless to call it from.
void UIRankLayer::RefreshFriendList() {
    ListViewCtrl* list = _friendsView.Get();
    if (!isFriendViewInitilized || list == nullptr) {
        return;
    }
    SnsData& data = SocialContactManager::Instance().Data();
    FriendSnsData* self = nullptr;
    // Fills the list and also hands back the player's own record through self, which feeds the
    // separate own row at the end. The pointers are not owned here, so they are fetched anew on
    // each refresh.
    _friendList = data.GetFriends(true, self, false);
    SnsData::AutoFriendRank(_friendList);
    std::vector<int> keys;
    for (const FriendSnsData* entry : _friendList) {
        if (entry != nullptr) {
            // The key is the record's own Index, not its position in the sorted list. The value
            // function below looks the record up by that key and returns 0 when it no longer
            // exists.
            keys.push_back(entry->Index);
        }
    }
    list->Initialize(
        keys,
        [](int iKey) {
            const FriendSnsData* entry =
                SocialContactManager::Instance().GetFriendDataByIndex(iKey);
            return entry != nullptr ? entry->GoldValue() : 0.0;
        },
        false, true, nullptr);
    if (engine::GameObject* own = Child("myFriendItem")) {
        if (auto* row = own->GetComponent<MySocialInteractItem>()) {
            row->UpdateItemByData(self);
        }
    }
}

// The own friend record is created on first use and then overwritten from the global entry, so
// both rankings show the same name, picture and gold.
void UIRankLayer::RefreshSelfPanel() {
    FriendSnsData* self = SocialContactManager::Instance().SelfData();
    if (self == nullptr) {
        self = &SocialContactManager::Instance().AddSelf();
    }
    const GlobalRankData global = RankDataManager::GetMyRankData();
    self->NickName = global.nickname;
    self->Avatar = global.avatar;
    self->Gold = global.gold;
    // Reset after the new gold is stored, so that no ordering value from the old amount is kept.
    self->ResetOrderValue();
    if (!RankDataManager::showLoginButton) {
        SetShown(Child("friendbtn_connect"), false);
        return;
    }
    PlayerDataInfo* player = Player();
    // Without player data the button is shown, as if no account were linked;
    // RefreshConnectButtonState uses the same rule.
    SetShown(Child("friendbtn_connect"), player == nullptr || !player->IsLoginedWithFB());
    // A RankNo of -1 means the record has no place yet, so the row is left alone.
    if (self->RankNo != -1) {
        if (engine::GameObject* own = Child("myFriendItem")) {
            if (auto* row = own->GetComponent<MySocialInteractItem>()) {
                row->UpdateItemByData(self);
            }
        }
    }
    RefreshGem();
}

void UIRankLayer::RefreshConnectButtonState() {
    SetShown(Child("btn_connect"), false);
    PlayerDataInfo* player = Player();
    SetShown(Child("friendbtn_connect"), player == nullptr || !player->IsLoginedWithFB());
}

// The two panels exclude each other on both buttons: the gem one shows until the reward flag is
// set, the normal one from then on. Without player data the gift counts as not given.
void UIRankLayer::RefreshGem() {
    PlayerDataInfo* player = Player();
    const bool given = player != nullptr && player->FbFirstLoginRewarded;
    for (const char* button : {"btn_connect", "friendbtn_connect"}) {
        engine::GameObject* connect = Child(button);
        if (connect == nullptr) {
            continue;
        }
        if (engine::Transform* gem = connect->GetTransform().Find("pnl_gem")) {
            gem->GetGameObject().SetActive(!given);
        }
        if (engine::Transform* normal = connect->GetTransform().Find("pnl_normal")) {
            normal->GetGameObject().SetActive(given);
        }
    }
}

void UIRankLayer::Connect() {
    QelSdk::logEvent("friend_facebook_connect_click");
    engine::Handle<UIRankLayer> panel(this);
    // Resolves the panel only when the login answers, which can be long after the press. Both
    // outcomes are dropped if it is closed by then.
    auto open = [panel]() -> UIRankLayer* {
        UIManager* ui = UIManager::Instance();
        return ui != nullptr && ui->IsOpen(NAME) ? panel.Get() : nullptr;
    };
    QelSdk::login(
        [open](const std::string& iMsg) {
            if (UIRankLayer* layer = open()) {
                layer->OnFbLoginSuccess(iMsg);
            }
        },
        [open](const std::string& iMsg) {
            if (UIRankLayer* layer = open()) {
                layer->OnFbLoginFailed(iMsg);
            }
        });
}

void UIRankLayer::OnFbLoginSuccess(const std::string&) {
    engine::Handle<UIRankLayer> panel(this);
    auto done = [panel] {
        UIRankLayer* layer = panel.Get();
        UIManager* ui = UIManager::Instance();
        if (layer != nullptr && ui != nullptr && ui->IsOpen(NAME)) {
            layer->RefreshFriendList();
            layer->RefreshSelfPanel();
        }
    };
    // Linking an account can change the friends, so the ranking is requested again; the reply
    // redraws the list and the own row if the panel is still open.
    SocialContactManager::Instance().RefreshFriendsRanking(done, done);
    QelSdk::logEvent("friend_facebook_connect_success");
    SetShown(Child("friendbtn_connect"), false);
    PlayerDataInfo* player = Player();
    // The flag in the player's data limits the gems to the first successful login; later logins
    // skip the block. RefreshGem runs after the flag is set, since it reads it to choose the
    // button's look.
    if (player != nullptr && !player->FbFirstLoginRewarded) {
        UIHelp::AddGem(ConstValue::FB_LOGIN_REWARD, NAME);
        player->FbFirstLoginRewarded = true;
        RefreshGem();
    }
}

void UIRankLayer::OnFbLoginFailed(const std::string& iMsg) {
    ServerUtil::UploadErrorLogToServer(Format("fbLoginFailed: {0}", iMsg), 0);
    // The button is shown again so that the player can retry.
    SetShown(Child("friendbtn_connect"), true);
    UIHelp::ShowTip(PopTipsType::LoginFailed, std::nullopt, -30.0f);
}

// ---------------------------------------------------------------------------------------------
// The tutorial's view

void UIRankLayer::LockFriendView() {
    // Before the friends list is built the call has no effect and is not remembered, so the lock
    // must be requested after the friends tab has been set up.
    if (ListViewCtrl* list = _friendsView.Get(); list != nullptr && isFriendViewInitilized) {
        list->Lock(true);
    }
}

void UIRankLayer::UnLockFriendView() {
    if (ListViewCtrl* list = _friendsView.Get(); list != nullptr && isFriendViewInitilized) {
        list->Lock(false);
    }
}

std::string UIRankLayer::HighFakeFriendName() const {
    return FakeFriend::FakeName(FakeFriendType::High);
}

SnsRankFriendItem* UIRankLayer::FriendRowByName(const std::string& iName) const {
    ListViewCtrl* list = _friendsView.Get();
    if (!isFriendViewInitilized || list == nullptr) {
        return nullptr;
    }
    // Goes through the rows the list currently holds, not the friend records. Dead handles and
    // rows of another type, such as the invitation, fail the cast and are skipped; a real friend
    // with the same name is rejected by the Fake test, and an inactive row by the last one.
    for (const engine::Handle<ListViewItem>& item : list->Items) {
        auto* row = dynamic_cast<SnsRankFriendItem*>(item.Get());
        const FriendSnsData* data = row != nullptr ? row->Data() : nullptr;
        if (data != nullptr && data->Fake() && data->NickName == iName &&
            row->GetGameObject()->ActiveSelf()) {
            return row;
        }
    }
    return nullptr;
}

// Returns nullptr if no matching row is shown, so the caller must be ready for a friend that has
// no active row at the moment.
engine::Transform* UIRankLayer::GetFakeFriendItemByName(const std::string& iName) {
    SnsRankFriendItem* row = FriendRowByName(iName);
    if (row == nullptr) {
        return nullptr;
    }
    engine::GameObject* steal = row->StealIcon();
    return steal != nullptr ? &steal->GetTransform() : &row->GetGameObject()->GetTransform();
}

}  // namespace hx
