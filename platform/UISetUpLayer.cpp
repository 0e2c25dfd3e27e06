/*
 * Runs the settings panel, which has a page for profile and switches and a page for friends, with
 * two toggles choosing between them. InitUI binds the buttons, fills both pages and hooks up the
 * toggles and two game events. After that the handlers pass the player's choices to the audio,
 * login and sharing services, and the refresh methods redraw from the saved player record. Work
 * that ends later, such as a login or an edit in another panel, comes back through a handle,
 * because this panel may be closed by then.
 */
#include "platform/UISetUpLayer.h"

#include <cmath>
#include <memory>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/NativeSupport.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "core/UITextsType.h"
#include "core/UtilsJson.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/RankItem.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "net/UIAvatarIconsLayer.h"
#include "net/UIChangeNameLayer.h"
#include "net/UIInviteRewardLayer.h"
#include "platform/QelSdk.h"
#include "platform/UISetUpLayerData.h"
#include "platform/UISwitchBtn.h"
#include "ui/UIFaqLayer.h"

namespace hx {

namespace {

constexpr const char* kClass = "UISetUpLayer";
// RefreshFriendList places the rows by this height itself, so it must match the row prefab; a
// smaller value would make the rows overlap.
constexpr float kFriendRowHeight = 72.0f;

// Accepts null and objects without a text, so callers can pass the result of Child straight in.
void SetText(engine::GameObject* iGo, const std::string& iText) {
    if (auto* text = iGo != nullptr ? iGo->GetComponent<engine::ui::Text>() : nullptr) {
        text->SetText(iText);
    }
}

void Colour(engine::ui::Toggle* iToggle, const char* iLabel, bool iOn) {
    engine::Transform* label = iToggle != nullptr ? iToggle->GetTransform()->Find(iLabel) : nullptr;
    if (auto* text =
            label != nullptr ? label->GetGameObject().GetComponent<engine::ui::Text>() : nullptr) {
        text->SetColour(iOn ? UISetUpLayer::_tabTxtActived : UISetUpLayer::_tabTxtUnActived);
    }
}

// Null while no game data exists. Callers check for it and fall back to defaults such as level 1
// or an empty name.
PlayerDataInfo* Player() {
    GameData* data = GameDataManager::Instance().FindGameData();
    return data != nullptr ? &data->playerInfo : nullptr;
}

void PlaySound(const char* iClip) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(iClip);
    }
}

}  // namespace

// Logs a path the layout lacks and returns null, so each caller still has to check the result. The
// const_cast lets const queries such as FriendTabShown use the lookup.
engine::GameObject* UISetUpLayer::Child(const char* iPath) const {
    engine::GameObject* self = const_cast<UISetUpLayer*>(this)->GetGameObject();
    engine::Transform* t = self->GetTransform().Find(iPath);
    if (t == nullptr) {
        GameLog::Error(kClass, Format("layout has no {0}", iPath));
    }
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

// Unlike Child, this gives null without logging, both for a missing path and for an object without
// the switch component. Paths are matched as spelled, so a rename in the layout has to be made
// here too.
UISwitchBtn* UISetUpLayer::Switch(const char* iPath) const {
    engine::GameObject* self = const_cast<UISetUpLayer*>(this)->GetGameObject();
    engine::Transform* t = self->GetTransform().Find(iPath);
    return t != nullptr ? t->GetGameObject().GetComponent<UISwitchBtn>() : nullptr;
}

UISwitchBtn* UISetUpLayer::MusicSwitch() const {
    return Switch("img_box/pnl_share/MusicSwitchBtn");
}
UISwitchBtn* UISetUpLayer::SoundSwitch() const {
    return Switch("img_box/pnl_share/SoundSwitchBtn");
}
UISwitchBtn* UISetUpLayer::GoogleSwitch() const {
    return Switch("img_box/pnl_share/GoogleSignSwitchBtn");
}
UISwitchBtn* UISetUpLayer::FacebookSwitch() const {
    return Switch("img_box/pnl_share/FackbookSignSwitchBtn");
}

void UISetUpLayer::InitUI(const UIDataPtr& iData) {
    const auto* given = dynamic_cast<const UISetUpLayerData*>(iData.get());
    // Opening without data selects the normal tab; the friends tab needs data with isNormalToggle
    // false.
    const bool normal = given == nullptr || given->isNormalToggle;
    engine::GameObject& root = *GetGameObject();
    auto bind = [&root](const char* iPath, std::function<void()> iAction) {
        UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, iPath), std::move(iAction));
    };
    bind("img_box/btn_close", [this] { CloseSelf(); });
    // The user id is read at the tap, not when the panel opens, so the link carries the id that is
    // current then.
    bind("img_box/pnl_share/btn_copyboard",
         [] { NativeSupport::shareInviteLink(ServerUtil::userId); });
    bind("img_box/pnl_share/btn_feedback", [] {
        (void)NativeSupport::getDeviceId();  // the help page reads it again itself
        UIMgr::OpenPanel(UIFaqLayer::NAME, PanelLevel::Const);
    });
    bind("img_box/pnl_share/btn_changeName", [this] { OpenChangeName(); });
    bind("img_box/pnl_share/avatarEditorBtn", [this] { OpenAvatarEditor(); });
    bind("img_box/pnl_share/btn_view", [] {
        NativeSupport::showAchievements();
        QelSdk::logEvent("setting_gp_achievement_click");
    });
    bind("img_box/pnl_share/btn_gotoFb", [] {
        NativeSupport::gotoFBHomePage();
        QelSdk::logEvent("setting_fb_community_click");
    });
    bind("img_box/pnl_friend/btn_invite", [] {
        QelSdk::logEvent("setting_friend_boost_add_friend_click");
        NativeSupport::shareInviteLink(ServerUtil::userId);
    });
    bind("img_box/pnl_friend/btn_reward", [this] { OpenInviteReward(); });

    RefreshProfile();
    InitAvatarIcon();
    // Each switch gets its starting state together with its handler, so the panel opens showing
    // the present audio settings.
    if (UISwitchBtn* music = MusicSwitch()) {
        music->Init(AudioManager::IsMusicOn, [this](bool iOn) { OnMusicSwitch(iOn); });
    }
    if (UISwitchBtn* sound = SoundSwitch()) {
        sound->Init(AudioManager::IsSoundOn, [this](bool iOn) { OnSoundSwitch(iOn); });
    }
    InitFacebookSwitch();

    NormalToggle = BindChild<engine::ui::Toggle>(root, "img_box/tabs/NormalToggle");
    SpecialToggle = BindChild<engine::ui::Toggle>(root, "img_box/tabs/SpecialToggle");
    if (engine::ui::Toggle* t = NormalToggle.Get()) {
        // The page first takes the toggle's state from the layout. The listener added next handles
        // changes only, so without this the page could disagree with a toggle that never changes.
        if (engine::GameObject* share = Child("img_box/pnl_share")) {
            share->SetActive(t->IsOn());
        }
        _listeners.emplace_back(NormalToggle, t->OnValueChanged().AddListener(
                                                  [this](bool v) { OnTabClicked(false, v); }));
    } else {
        GameLog::Error(kClass, "SetNormalView():The NormalToggle is null or invalid!!");
    }
    if (engine::ui::Toggle* t = SpecialToggle.Get()) {
        if (engine::GameObject* friends = Child("img_box/pnl_friend")) {
            friends->SetActive(t->IsOn());
        }
        // Filled even when the panel opens on the other tab, because OnTabClicked only shows and
        // hides the pages and does not build the list.
        RefreshFriendList();
        _listeners.emplace_back(SpecialToggle, t->OnValueChanged().AddListener(
                                                   [this](bool v) { OnTabClicked(true, v); }));
        // The tab is chosen after both listeners are added, so a change the toggles report here
        // already reaches OnTabClicked. For the normal tab the friends toggle goes off first and
        // the normal one on after it.
        t->SetIsOn(!normal);
        if (normal) {
            if (engine::ui::Toggle* n = NormalToggle.Get()) {
                n->SetIsOn(true);
            }
        }
    } else {
        GameLog::Error(kClass, "SetSpecialView():The SpecialToggle is null or invalid!!");
    }
    // Coloured here from the final states, because OnTabClicked colours a label only when its
    // toggle reports a change.
    Colour(NormalToggle.Get(), "NormalToggleText", NormalToggle && NormalToggle->IsOn());
    Colour(SpecialToggle.Get(), "SpecialToggleText", SpecialToggle && SpecialToggle->IsOn());
    if (UISwitchBtn* google = GoogleSwitch()) {
        google->Init(NativeSupport::gpIsLogin(), [this](bool iOn) { OnGoogleSwitch(iOn); });
    }
    EventListenerManager& events = EventListenerManager::Instance();
    events.AddEventListener(ListenerType::OnPlayerLevelUp, this, [this] { RefreshLevel(); });
    // A login applies its name and picture after its answer: the profile follows them.
    events.AddEventListener(ListenerType::OnChangeHeadImage, this, [this] {
        RefreshProfile();
        InitAvatarIcon();
    });
}

// Separate from RefreshProfile, so that a level-up redraws this one text and leaves name and id
// alone.
void UISetUpLayer::RefreshLevel() {
    PlayerDataInfo* player = Player();
    const int level = player != nullptr ? player->UserLevel() : 1;
    SetText(Child("img_box/pnl_share/txt_level"),
            Localization::Instance().Get(UIHelp::GetUITextById(UITextsType::Lv),
                                         {std::to_string(level)}));
}

void UISetUpLayer::RefreshProfile() {
    RefreshLevel();
    PlayerDataInfo* player = Player();
    // Text components draw colour tags; a name is shown as typed.
    SetText(Child("img_box/pnl_share/txt_playerName"),
            player != nullptr ? UIHelp::LiteralText(player->UserName()) : std::string());
    SetText(Child("img_box/pnl_share/txt_userid"), ServerUtil::userId);
}

// Returns false and logs when the image, the avatar record or the picture is missing; the icon is
// not cleared in the first two cases.
bool UISetUpLayer::InitAvatarIcon() {
    engine::GameObject* icon = Child("img_box/pnl_share/avatarIcon");
    auto* image = icon != nullptr ? icon->GetComponent<engine::ui::Image>() : nullptr;
    if (image == nullptr) {
        GameLog::Error(kClass, "InitAvatarIcon():avatarIcon is null!!!");
        return false;
    }
    PlayerDataInfo* player = Player();
    AvatarIconData* avatar =
        player != nullptr ? player->AvatarIcons().GetCurAvatarIconData() : nullptr;
    if (avatar == nullptr) {
        GameLog::Error(kClass, "InitAvatarIcon():取得当前头像信息失败!!!");
        return false;
    }
    // The loader is made on first need and shared with the friend list. It is asked for only after
    // the checks above, so a failed lookup allocates nothing.
    if (_loader == nullptr) {
        _loader = engine::AssetLoader::Allocate();
    }
    if (!RankItem::LoadAvatarPicture(_loader.get(), image, avatar->Path.value_or(""))) {
        // The message is built from a copy, which keeps the JSON conversion away from the player's
        // own record.
        AvatarIconData copy = *avatar;
        GameLog::Error(kClass, Format("InitAvatarIcon():TextureUtil.LoadImage Failed!!(Data:{0})",
                                      UtilsJson<AvatarIconData>::ConvertToJsonString(copy)));
        return false;
    }
    return true;
}

// Rebuilds the list from nothing: old rows are destroyed, one row is made per friend, and then the
// counter, bar and marker follow the number of friends. Without the content object or the row
// prefab no rows appear, but the counter and bar are still updated.
void UISetUpLayer::RefreshFriendList() {
    engine::GameObject* content = Child("img_box/pnl_friend/scrollview/Content");
    for (auto& row : friendRows) {
        if (engine::GameObject* go = row.Get()) {
            // Destroyed at once rather than later, so old rows are not still under the content
            // when the new ones are added. Rows already gone give null and are skipped.
            go->GetScene().DestroyImmediate(go);
        }
    }
    friendRows.clear();
    const auto& friends = SocialContactManager::Instance().GetFbFriendList();
    if (engine::GameObject* tips = Child("img_box/pnl_friend/txt_tips")) {
        tips->SetActive(friends.empty());
    }
    PlayerDataInfo* player = Player();
    if (engine::GameObject* reward = Child("img_box/pnl_friend/btn_reward")) {
        // The button shows only while the invite reward is unclaimed; without a player record it
        // is hidden.
        reward->SetActive(player != nullptr && !player->BClaimInviteReward);
    }
    if (content != nullptr && friendItem) {
        if (_loader == nullptr) {
            _loader = engine::AssetLoader::Allocate();
        }
        float y = 0.0f;
        for (const FriendSnsData* friendRow : friends) {
            engine::GameObject* row = friendItem.Instantiate(content->GetTransform());
            if (row == nullptr) {
                // Skipped before y moves on, so a row that could not be made leaves no gap in the
                // list.
                continue;
            }
            row->SetActive(true);
            row->GetTransform().SetLocalScale(glm::vec3(1.0f));
            if (auto* rect = row->GetComponent<engine::ui::RectTransform>()) {
                // Positions are row centres measured down from the top: with a height of 72 the
                // first three rows sit at -36, -108 and -180.
                rect->SetAnchoredPosition(glm::vec2(0.0f, y - kFriendRowHeight * 0.5f));
            }
            y -= kFriendRowHeight;
            if (engine::Transform* name = row->GetTransform().Find("txt_name")) {
                SetText(&name->GetGameObject(), UIHelp::LiteralText(friendRow->NickName));
            }
            if (engine::Transform* head = row->GetTransform().Find("Image/headImg")) {
                RankItem::LoadAvatarPicture(_loader.get(),
                                            head->GetGameObject().GetComponent<engine::ui::Image>(),
                                            friendRow->Avatar);
            }
            friendRows.emplace_back(row);
        }
        if (auto* rect = content->GetComponent<engine::ui::RectTransform>()) {
            // After the loop y is minus the total height of the rows, so three rows give a content
            // height of 216. The width is kept.
            rect->SetSizeDelta(glm::vec2(rect->SizeDelta().x, -y));
        }
    }
    const int total = ConstValue::TOTAL_INVITE_FRIEND_COUNT;
    const int n = static_cast<int>(friends.size());
    // Both counts are converted before dividing, since whole-number division would give 0 until
    // the goal is reached. With 5 friends and a goal of 20, r would be 0.25 and the text "+25%".
    const float r = static_cast<float>(n) / static_cast<float>(total);
    SetText(Child("img_box/pnl_friend/txt_friend_num"), Format("({0}/{1})", n, total));
    SetText(Child("img_box/pnl_friend/pnl_percent/txt_current"),
            Format("+{0}%", static_cast<int>(std::floor(r * 100.0f))));
    engine::GameObject* bar = Child("img_box/pnl_friend/img_progress");
    auto* fill = bar != nullptr ? bar->GetComponent<engine::ui::Image>() : nullptr;
    if (fill != nullptr) {
        fill->SetFillAmount(r);
    }
    engine::GameObject* marker = Child("img_box/pnl_friend/pnl_percent");
    auto* barRect = bar != nullptr ? bar->GetComponent<engine::ui::RectTransform>() : nullptr;
    auto* markerRect =
        marker != nullptr ? marker->GetComponent<engine::ui::RectTransform>() : nullptr;
    if (markerRect != nullptr && barRect != nullptr) {
        // The marker rides the bar's end: its x from the bar's centre, which it shares.
        const glm::vec2 at = markerRect->AnchoredPosition();
        // Subtracting a half turns the share into an offset from the centre: on a bar 400 wide,
        // 0.25 gives -100, 0.5 gives 0 and 1 gives 200. The marker's height stays as laid out.
        markerRect->SetAnchoredPosition(glm::vec2((r - 0.5f) * barRect->SizeDelta().x, at.y));
    }
}

// Reads the page's own active flag, not the toggle, so it tells what OnTabClicked or InitUI last
// applied.
bool UISetUpLayer::FriendTabShown() const {
    engine::GameObject* friends = Child("img_box/pnl_friend");
    return friends != nullptr && friends->ActiveSelf();
}

// A tab switched to iOn shows its panel (the other tab's when off), takes its label colour and,
// when on, plays the tab sound.
void UISetUpLayer::OnTabClicked(bool iFriendTab, bool iOn) {
    const bool normalOn = NormalToggle && NormalToggle->IsOn();
    const bool specialOn = SpecialToggle && SpecialToggle->IsOn();
    GameLog::Info(kClass,
                  Format(iFriendTab ? "OnSpecialTabClicked():IsOn:{0} Normal:{1} Special:{2}"
                                    : "OnNormalTabClicked():IsOn:{0} Normal:{1} Special:{2}",
                         iOn, normalOn, specialOn));
    // The friends page shows when the friends tab goes on or the normal tab goes off. For example,
    // normal tab with iOn false compares false to false and gives true. The two reports of one tab
    // change therefore agree, in whichever order they arrive.
    const bool friendsShown = iFriendTab == iOn;
    if (engine::GameObject* friends = Child("img_box/pnl_friend")) {
        friends->SetActive(friendsShown);
    }
    if (engine::GameObject* share = Child("img_box/pnl_share")) {
        share->SetActive(!friendsShown);
    }
    Colour((iFriendTab ? SpecialToggle : NormalToggle).Get(),
           iFriendTab ? "SpecialToggleText" : "NormalToggleText", iOn);
    if (iOn) {
        PlaySound("Audio/click_btn");
    }
    if (iFriendTab) {
        QelSdk::logEvent("setting_friend_boost_click");
    }
}

// The event is logged even without an audio manager, so it records the player's choice and not a
// change in playback.
void UISetUpLayer::OnMusicSwitch(bool iOn) {
    AudioManager* audio = AudioManager::Instance();
    if (iOn) {
        if (audio != nullptr) {
            audio->SetMusicOn();
        }
        QelSdk::logEvent("music_on");
    } else {
        if (audio != nullptr) {
            audio->SetMusicOff();
        }
        QelSdk::logEvent("music_off");
    }
}

void UISetUpLayer::OnSoundSwitch(bool iOn) {
    AudioManager* audio = AudioManager::Instance();
    if (iOn) {
        if (audio != nullptr) {
            audio->SetSoundOn();
        }
        // Played after sound has been switched on, so that the player hears the new setting; in
        // the other order the clip would be requested while sound is still off. Switching off
        // plays nothing.
        PlaySound("Audio/touch");
        QelSdk::logEvent("sound_on");
    } else {
        if (audio != nullptr) {
            audio->SetSoundOff();
        }
        QelSdk::logEvent("sound_off");
    }
}

void UISetUpLayer::OnGoogleSwitch(bool iOn) {
    if (iOn) {
        NativeSupport::gpSignIn();
        QelSdk::logEvent("setting_gp_signin");
    } else {
        NativeSupport::gpSignOut();
        QelSdk::logEvent("setting_gp_signout");
    }
    // The sign-in is not offered on this platform: the switch shows the real state.
    if (UISwitchBtn* google = GoogleSwitch();
        google != nullptr && google->IsOn() != NativeSupport::gpIsLogin()) {
        // Init sets the state and hands over the handler again. If the player switches on and
        // gpIsLogin still says false, the switch goes back to off.
        google->Init(NativeSupport::gpIsLogin(), [this](bool iOn2) { OnGoogleSwitch(iOn2); });
    }
}

// Also used after a failed login, where it reads the player record again and so puts the switch
// back to the saved login state. No player record counts as logged out.
void UISetUpLayer::InitFacebookSwitch() {
    if (UISwitchBtn* facebook = FacebookSwitch()) {
        PlayerDataInfo* player = Player();
        facebook->Init(player != nullptr && player->IsLoginedWithFB(),
                       [this](bool iOn) { OnFacebookSwitch(iOn); });
    }
}

void UISetUpLayer::OnFacebookSwitch(bool iOn) {
    if (!iOn) {
        // Logging out passes no callbacks, so nothing in this panel waits for its result.
        QelSdk::logout(nullptr, nullptr);
        QelSdk::logEvent("setting_fb_signout");
        return;
    }
    // The login answers through callbacks that can outlive the panel. They hold a handle, which
    // turns null when the panel is gone, where a captured this would dangle.
    engine::Handle<UISetUpLayer> self(this);
    QelSdk::login(
        [self](const std::string&) {
            if (self == nullptr) {
                return;  // the panel was closed meanwhile
            }
            // Only the tip is shown here; name and picture are redrawn by the OnChangeHeadImage
            // listener set in InitUI.
            UIHelp::ShowTip(PopTipsType::LoginSuccess);
        },
        [self](const std::string& iMessage) {
            PlayerDataInfo* player = Player();
            // The failure is reported before the panel is checked, so it is recorded even if the
            // player has closed the settings. Without a player record there are no figures to send
            // and the report is left out.
            if (player != nullptr) {
                ServerUtil::LogErrorEvent("3003001", Format("fbLoginFailed: {0}", iMessage),
                                          player->UserLevel(), player->GetAccumulateGold(),
                                          player->Gem(), 0);
            }
            UISetUpLayer* panel = self.Get();
            if (panel == nullptr) {
                return;
            }
            // Back to the real state: the player is not logged in with the network.
            panel->InitFacebookSwitch();
            UIHelp::ShowTip(PopTipsType::LoginFailed);
        });
    // Logged as soon as the login has been requested, so it counts attempts and not successes.
    QelSdk::logEvent("setting_fb_signin");
}

void UISetUpLayer::OpenChangeName() {
    auto data = std::make_shared<UIChangeNameLayerData>();
    engine::Handle<UISetUpLayer> self(this);
    // Redraws the name when the name panel calls back, provided this panel still exists.
    data->endCallBack = [self] {
        if (UISetUpLayer* panel = self.Get()) {
            panel->RefreshProfile();
        }
    };
    UIMgr::OpenPanel(UIChangeNameLayer::NAME, data, PanelLevel::Const);
    QelSdk::logEvent("setting_change_name_click");
}

void UISetUpLayer::OpenAvatarEditor() {
    auto data = std::make_shared<UIAvatarIconsLayerData>();
    engine::Handle<UISetUpLayer> self(this);
    data->EndCallBack = [self] {
        if (UISetUpLayer* panel = self.Get()) {
            panel->InitAvatarIcon();
        }
        // Outside the panel check, so the event is logged even when the settings panel was closed
        // before the callback.
        QelSdk::logEvent("setting_change_avatar_success");
    };
    UIMgr::OpenPanel(UIAvatarIconsLayer::NAME, data, PanelLevel::Const);
    QelSdk::logEvent("setting_change_avatar_click");
}

void UISetUpLayer::OpenInviteReward() {
    QelSdk::logEvent("setting_friend_boost_refer_friend_click");
    // The reward button follows a claim made in the reward panel.
    auto data = std::make_shared<UIInviteRewardLayerData>();
    engine::Handle<UISetUpLayer> self(this);
    // Reads the claim flag when the reward panel closes, not when it opens, since the claim
    // happens in between.
    data->closeCallback = [self] {
        UISetUpLayer* panel = self.Get();
        PlayerDataInfo* player = Player();
        if (panel == nullptr || player == nullptr) {
            return;
        }
        if (engine::GameObject* reward = panel->Child("img_box/pnl_friend/btn_reward")) {
            reward->SetActive(!player->BClaimInviteReward);
        }
    };
    UIMgr::OpenPanel(UIInviteRewardLayer::NAME, data, PanelLevel::PopUI);
}

void UISetUpLayer::OnDestroy() {
    Panel::OnDestroy();
    // Each entry pairs a toggle's handle with its listener id. The listeners capture this, so they
    // are removed from toggles that still exist; a toggle already destroyed gives null and is
    // passed over.
    for (auto& [toggle, id] : _listeners) {
        if (engine::ui::Toggle* t = toggle.Get()) {
            t->OnValueChanged().RemoveListener(id);
        }
    }
    _listeners.clear();
    if (_loader != nullptr) {
        // Moving the loader out gives up this panel's ownership. A panel that never loaded a
        // picture has none to return.
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

}  // namespace hx
