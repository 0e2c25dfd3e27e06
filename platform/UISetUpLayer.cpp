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
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "platform/UISetUpLayerData.h"
#include "ui/UIFaqLayer.h"

namespace hx {

namespace {

constexpr const char* kClass = "UISetUpLayer";
constexpr float kFriendRowHeight = 72.0f;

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

}  // namespace

engine::GameObject* UISetUpLayer::Child(const char* iPath) const {
    engine::GameObject* self = const_cast<UISetUpLayer*>(this)->GetGameObject();
    engine::Transform* t = self->GetTransform().Find(iPath);
    if (t == nullptr) {
        GameLog::Error(kClass, std::string("layout has no ") + iPath);
    }
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

void UISetUpLayer::InitUI(const UIDataPtr& iData) {
    const auto* given = dynamic_cast<const UISetUpLayerData*>(iData.get());
    const bool normal = given == nullptr || given->isNormalToggle;
    engine::GameObject& root = *GetGameObject();
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/btn_close"),
                       [this] { CloseSelf(); });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/pnl_share/btn_copyboard"), [] {
        UIHelp::ShowTip(PopTipsType::CopySuccess);
        NativeSupport::copyTextToClipboard(ServerUtil::userId);
    });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/pnl_share/btn_feedback"), [] {
        (void)NativeSupport::getDeviceId();  // the help page reads it again itself
        UIMgr::OpenPanel(UIFaqLayer::NAME, PanelLevel::Const);
    });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(root, "img_box/pnl_friend/btn_invite"), [] {
        QelSdk::logEvent("setting_friend_boost_add_friend_click");
        NativeSupport::shareInviteLink(ServerUtil::userId);
    });
    RefreshProfile();
    NormalToggle = BindChild<engine::ui::Toggle>(root, "img_box/tabs/NormalToggle");
    SpecialToggle = BindChild<engine::ui::Toggle>(root, "img_box/tabs/SpecialToggle");
    if (engine::ui::Toggle* t = NormalToggle.Get()) {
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
        RefreshFriendList();
        _listeners.emplace_back(SpecialToggle, t->OnValueChanged().AddListener(
                                                   [this](bool v) { OnTabClicked(true, v); }));
        t->SetIsOn(!normal);
        if (normal) {
            if (engine::ui::Toggle* n = NormalToggle.Get()) {
                n->SetIsOn(true);
            }
        }
    } else {
        GameLog::Error(kClass, "SetSpecialView():The SpecialToggle is null or invalid!!");
    }
    Colour(NormalToggle.Get(), "NormalToggleText", NormalToggle && NormalToggle->IsOn());
    Colour(SpecialToggle.Get(), "SpecialToggleText", SpecialToggle && SpecialToggle->IsOn());
    EventListenerManager::Instance().AddEventListener(ListenerType::OnPlayerLevelUp, this,
                                                      [this] { RefreshLevel(); });
}

void UISetUpLayer::RefreshLevel() {
    GameData* data = GameDataManager::Instance().FindGameData();
    const int level = data != nullptr ? data->playerInfo.UserLevel() : 1;
    SetText(Child("img_box/pnl_share/txt_level"),
            Localization::Instance().Get(UIHelp::GetUITextById(UITextsType::Lv),
                                         {std::to_string(level)}));
}

void UISetUpLayer::RefreshProfile() {
    RefreshLevel();
    GameData* data = GameDataManager::Instance().FindGameData();
    SetText(Child("img_box/pnl_share/txt_playerName"),
            data != nullptr ? data->playerInfo.UserName() : std::string());
    SetText(Child("img_box/pnl_share/txt_userid"), ServerUtil::userId);
}

void UISetUpLayer::RefreshFriendList() {
    engine::GameObject* content = Child("img_box/pnl_friend/scrollview/Content");
    for (auto& row : friendRows) {
        if (engine::GameObject* go = row.Get()) {
            go->GetScene().DestroyImmediate(go);
        }
    }
    friendRows.clear();
    const auto& friends = SocialContactManager::Instance().GetFbFriendList();
    if (engine::GameObject* tips = Child("img_box/pnl_friend/txt_tips")) {
        tips->SetActive(friends.empty());
    }
    if (content != nullptr && friendItem) {
        float y = 0.0f;
        for (const FriendSnsData* friendRow : friends) {
            engine::GameObject* row = friendItem.Instantiate(content->GetTransform());
            if (row == nullptr) {
                continue;
            }
            row->SetActive(true);
            row->GetTransform().SetLocalScale(glm::vec3(1.0f));
            if (auto* rect = row->GetComponent<engine::ui::RectTransform>()) {
                rect->SetAnchoredPosition(glm::vec2(0.0f, y - kFriendRowHeight * 0.5f));
            }
            y -= kFriendRowHeight;
            if (engine::Transform* name = row->GetTransform().Find("txt_name")) {
                SetText(&name->GetGameObject(), friendRow->NickName);
            }
            friendRows.emplace_back(row);
        }
        if (auto* rect = content->GetComponent<engine::ui::RectTransform>()) {
            rect->SetSizeDelta(glm::vec2(rect->SizeDelta().x, -y));
        }
    }
    const int total = ConstValue::TOTAL_INVITE_FRIEND_COUNT;
    const int n = static_cast<int>(friends.size());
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
        markerRect->SetAnchoredPosition(glm::vec2((r - 0.5f) * barRect->SizeDelta().x, at.y));
    }
}

bool UISetUpLayer::FriendTabShown() const {
    engine::GameObject* friends = Child("img_box/pnl_friend");
    return friends != nullptr && friends->ActiveSelf();
}

// A tab switched to iOn shows its panel (the other tab's when off), takes its label colour and,
// when on, plays the tab sound.
void UISetUpLayer::OnTabClicked(bool iFriendTab, bool iOn) {
    GameLog::Info(kClass, Format(iFriendTab ? "OnSpecialTabClicked():IsOn:{0}"
                                            : "OnNormalTabClicked():IsOn:{0}",
                                 iOn));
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
        if (AudioManager* audio = AudioManager::Instance()) {
            audio->PlaySound("Audio/click_btn");
        }
    }
    if (iFriendTab) {
        QelSdk::logEvent("setting_friend_boost_click");
    }
}

void UISetUpLayer::OnDestroy() {
    Panel::OnDestroy();
    for (auto& [toggle, id] : _listeners) {
        if (engine::ui::Toggle* t = toggle.Get()) {
            t->OnValueChanged().RemoveListener(id);
        }
    }
    _listeners.clear();
}

}  // namespace hx
