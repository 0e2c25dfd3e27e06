/*
 * Celebrates a new player level: shows the level, what it changed and its gem reward, and pays the
 * gems out. OnOpen settles the level, lets Fill draw and grant, and holds the close buttons back
 * for a second. Either button then leads to Closed, which opens the unlock popup if the level
 * unlocks something and otherwise asks for an interstitial ad. When the panel is destroyed it
 * triggers OnCloseLevelUp for whoever waits for the popup to end.
 */
#include "workers/UILevelUpLayer.h"

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/template/Template.h"
#include "engine/ui/RectTransform.h"
#include "platform/AdManager.h"
#include "ui/UITopLayer.h"
#include "ui/UIUnlockLayer.h"
#include "workers/Player.h"
#include "workers/PlayerItem.h"
#include "world/CharacterShowMgr.h"

namespace hx {

UILevelUpLayer::UILevelUpLayer() = default;
UILevelUpLayer::~UILevelUpLayer() = default;

void UILevelUpLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    txt_level = BindChild<engine::ui::Text>(root, "img_box/txt_level");
    btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    btn_closeAll = BindChild<engine::ui::Button>(root, "btn_closeAll");
    rawImg_character = BindChild<engine::ui::RawImage>(root, "img_box/rawImg_character");
    img_MergePos = BindChild<engine::ui::Image>(root, "img_box/img_MergePos");
    img_Diamond = BindChild<engine::ui::Image>(root, "img_box/img_Diamond");
    txt_diamondCnt = BindChild<engine::ui::Text>(root, "img_box/img_Diamond/txt_diamondCnt");
}

void UILevelUpLayer::OnOpen(const UIDataPtr& iData) {
    mPrivateData = std::dynamic_pointer_cast<UILevelUpLayerData>(iData);
    if (mPrivateData == nullptr) {
        mPrivateData = std::make_shared<UILevelUpLayerData>();
    }
    _level = mPrivateData->level;
    if (_level <= 0) {
        // Opened without a level (the debug opener): the player's own.
        _level = GameDataManager::Instance().GetGameData().playerInfo.UserLevel();
    }
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_closeAll.Get(), [this] { PressCloseAll(); });
    Fill();
    // Hidden for the first second so that a stray tap does not close the popup at once. PressClose
    // and PressCloseAll check the same state, so calling them early does nothing either.
    HideCloseBtn();
    StartRoutine(WaitTimeManager::Delay(1.0f, [this] { ShowCloseBtn(); }));
    // Reaching level 8 also puts a red point on the top layer, provided that panel exists at the
    // moment.
    if (_level == 8) {
        if (auto* top = UIMgr::GetPanel<UITopLayer>()) {
            top->ShowRedpoint();
        }
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/player_level_up");
    }
}

// Compares the builder row of this level with the one before it. A missing row is logged but does
// not stop the method: the merge hint stays hidden, and without a row for the level itself the
// reward is 0.
void UILevelUpLayer::Fill() {
    const auto now = EntityData_PlayerCfgMgr::Instance().GetDataByID(_level);
    const auto before = EntityData_PlayerCfgMgr::Instance().GetDataByID(_level - 1);
    if (now == nullptr || before == nullptr) {
        GameLog::Error("UILevelUpLayer", "Fill():no builder row for level " +
                                             std::to_string(now == nullptr ? _level : _level - 1));
    }
    // Shown just when the level brings more grid cells: from 12 to 14 it appears, from 12 to 12 it
    // does not.
    if (engine::ui::Image* merge = img_MergePos.Get()) {
        merge->GetGameObject()->SetActive(now != nullptr && before != nullptr &&
                                          now->GridNum > before->GridNum);
    }
    const int gems = now != nullptr ? now->GemsNum : 0;
    if (engine::ui::Text* count = txt_diamondCnt.Get()) {
        count->SetText(Format("+{0}", gems));
    }
    // One grant per popup, however often it is shown.
    if (!_granted && gems > 0) {
        // Set before the gems are added, so a Fill that ran again during AddGem could not pay
        // twice.
        _granted = true;
        UIHelp::AddGem(gems, "");
    }
    if (engine::ui::Text* level = txt_level.Get()) {
        level->SetText(PlayerItem::LevelText(_level));
    }
    if (engine::Transform* box = GetGameObject()->GetTransform().Find("img_box")) {
        // Gets both levels, so for level 5 the lines cover the step from 4 to 5.
        PlayerItem::FillLines(*box, _level - 1, _level);
    }
    engine::ui::RawImage* picture = rawImg_character.Get();
    if (picture == nullptr) {
        // Without a picture just the portrait is left out; texts and gems are already done.
        return;
    }
    picture->GetGameObject()->SetActive(true);
    // The copy wears the player's skin, as every builder does when it is made.
    if (engine::GameObject* copy =
            _portrait.Show(*this, *picture, "workman_prefab", CharacterShowMgr::kPlayerModel,
                           kRenderKey, glm::vec3(0.0f))) {
        if (auto* player = copy->GetComponent<Player>()) {
            player->ShowLevelUp();
        }
    }
}

void UILevelUpLayer::ShowCloseBtn() {
    for (auto* b : {btn_close.Get(), btn_closeAll.Get()}) {
        if (b != nullptr) {
            b->GetGameObject()->SetActive(true);
        }
    }
}

void UILevelUpLayer::HideCloseBtn() {
    for (auto* b : {btn_close.Get(), btn_closeAll.Get()}) {
        if (b != nullptr) {
            b->GetGameObject()->SetActive(false);
        }
    }
}

// Opens the unlock popup for what this level unlocks and tells whether there was anything to show.
// Closed needs the answer to choose between popup and ad.
bool UILevelUpLayer::ShowUnlock() {
    const std::vector<FuncUnLockType> types = ConstValue::GetUnlockFuncTypes(_level);
    if (types.empty()) {
        return false;
    }
    auto data = std::make_shared<UIUnlockLayerData>();
    data->unlockTypes = types;
    UIMgr::OpenPanel<UIUnlockLayer>(PanelLevel::PopUI, data);
    return true;
}

void UILevelUpLayer::Closed() {
    const bool unlocked = ShowUnlock();
    CloseSelf();
    // The ad is asked for when no unlock popup was opened, so the two do not come up together.
    if (!unlocked) {
        AdManager::Instance().showInterstitial(InterstitialType::levelUp, nullptr);
    }
}

void UILevelUpLayer::PressClose() {
    if (CloseButtonsShown()) {
        Closed();
    }
}

void UILevelUpLayer::PressCloseAll() {
    if (CloseButtonsShown()) {
        Closed();
    }
}

// Looks at btn_close alone; it speaks for both buttons, because ShowCloseBtn and HideCloseBtn
// switch them together.
bool UILevelUpLayer::CloseButtonsShown() const {
    const engine::ui::Button* b = btn_close.Get();
    return b != nullptr && b->GetGameObject()->ActiveSelf();
}

bool UILevelUpLayer::MergePosShown() const {
    const engine::ui::Image* i = img_MergePos.Get();
    return i != nullptr && i->GetGameObject()->ActiveSelf();
}

// Gives the drawn text, such as "+5" for a reward of 5, or an empty string when the layout lacks
// the widget.
std::string UILevelUpLayer::DiamondText() const {
    const engine::ui::Text* t = txt_diamondCnt.Get();
    return t != nullptr ? t->GetText() : std::string();
}

std::string UILevelUpLayer::LevelText() const {
    const engine::ui::Text* t = txt_level.Get();
    return t != nullptr ? t->GetText() : std::string();
}

void UILevelUpLayer::OnDestroy() {
    Panel::OnDestroy();
    _portrait.Release();
    // Comes last, so listeners run when the portrait has already been released.
    EventListenerManager::Instance().Trigger("OnCloseLevelUp");
}

}  // namespace hx
