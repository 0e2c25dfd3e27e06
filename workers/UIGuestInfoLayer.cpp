/*
 * Shows one guest, chosen by the id in the opening data, and lets the player level it up, share it
 * or turn its portrait. OnOpen stores the id and calls UpdateUI, which looks up the config row and
 * the saved guest and redraws the whole panel from them; a successful level-up runs the same
 * method again. The portrait texture and its model come from CharacterShowMgr under the guest's id
 * and a fixed size. The drag handlers turn that model, and OnDestroy sets it straight and releases
 * the portrait.
 */
#include "workers/UIGuestInfoLayer.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/Localization.h"
#include "core/LoggingBehaviour.h"
#include "core/ShardDetail.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "core/UIStarPieceProgressBar.h"
#include "core/UIStarProgressBarStar.h"
#include "core/UITextsType.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/BuffController.h"
#include "engine/assets/AssetPath.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RectTransform.h"
#include "net/ServerUtil.h"
#include "platform/QelSdk.h"
#include "workers/GuestDetail.h"
#include "workers/GuestWidgets.h"
#include "workers/UIGuestLevelLayer.h"
#include "world/CharacterShowMgr.h"

namespace hx {

namespace {

// Goes with the guest's id into the calls that take the portrait, fetch its model and release it.
// These have to agree, so the size is kept in one place.
constexpr int kPortraitSize = 512;

// A path missing from the layout is logged with the root's name and gives an empty handle, so
// users of the result have to expect Get() to return null.
engine::Handle<engine::GameObject> ChildObject(engine::GameObject& iRoot, const char* iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    if (t == nullptr) {
        GameLog::Error(iRoot.Name(), std::string("layout has no ") + iPath);
        return {};
    }
    return engine::Handle<engine::GameObject>(&t->GetGameObject());
}

}  // namespace

using guest_widgets::QualityName;
using guest_widgets::SetSprite;
using guest_widgets::SetText;

void UIGuestInfoLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    btn_close = engine::Handle<engine::ui::Button>(
        BindChild<engine::ui::Button>(root, "img_box/btn_close"));
    img_quality = engine::Handle<engine::ui::Image>(
        BindChild<engine::ui::Image>(root, "img_box/img_quality"));
    txt_quality = engine::Handle<engine::ui::Text>(
        BindChild<engine::ui::Text>(root, "img_box/img_quality/txt_quality"));
    img_icon_bg = engine::Handle<engine::ui::Image>(
        BindChild<engine::ui::Image>(root, "img_box/img_icon_bg"));
    img_worktype_icon = engine::Handle<engine::ui::Image>(
        BindChild<engine::ui::Image>(root, "img_box/img_icon_bg/img_worktype_icon"));
    txt_name =
        engine::Handle<engine::ui::Text>(BindChild<engine::ui::Text>(root, "img_box/txt_name"));
    layout_working = ChildObject(root, "img_box/layout_working");
    txt_working = engine::Handle<engine::ui::Text>(
        BindChild<engine::ui::Text>(root, "img_box/layout_working/txt_working"));
    img_icon = engine::Handle<engine::ui::RawImage>(
        BindChild<engine::ui::RawImage>(root, "img_box/img_icon"));
    txt_level =
        engine::Handle<engine::ui::Text>(BindChild<engine::ui::Text>(root, "img_box/txt_level"));
    star_piece_progress = engine::Handle<UIStarPieceProgressBar>(
        BindChild<UIStarPieceProgressBar>(root, "img_box/star_piece_progress"));
    guest_detail =
        engine::Handle<GuestDetail>(BindChild<GuestDetail>(root, "img_box/guest_detail"));
    btn_share = engine::Handle<engine::ui::Button>(
        BindChild<engine::ui::Button>(root, "img_box/btn_share"));
    layer_reward = ChildObject(root, "img_box/btn_share/layer_reward");
    txt_reward = engine::Handle<engine::ui::Text>(
        BindChild<engine::ui::Text>(root, "img_box/btn_share/layer_reward/txt_reward"));
    btn_levelup = engine::Handle<engine::ui::Button>(
        BindChild<engine::ui::Button>(root, "img_box/btn_levelup"));
    shard_detail = engine::Handle<ShardDetail>(
        BindChild<ShardDetail>(root, "img_box/btn_levelup/shard_detail"));
    levelup_effect = ChildObject(root, "img_box/levelup_effect");
    btn_stars = guest_widgets::Child<engine::ui::Button>(root, "img_box/btn_stars");
    // Both start hidden. UpdateUI shows the shard detail once it knows that the guest can still
    // level up, and PressLevelUp shows the effect after shards were spent.
    SetShown(levelup_effect.Get(), false);
    if (ShardDetail* shards = shard_detail.Get()) {
        SetShown(shards->GetGameObject(), false);
    }
}

void UIGuestInfoLayer::OnOpen(const UIDataPtr& iData) {
    // Input of another kind reads as the defaults.
    mPrivateData = std::dynamic_pointer_cast<UIGuestInfoLayerData>(iData);
    if (mPrivateData == nullptr) {
        mPrivateData = std::make_shared<UIGuestInfoLayerData>();
    }
    // Has to be set before UpdateUI, which finds everything by this id; OnDestroy uses it again to
    // release the portrait.
    _id = mPrivateData->Id;
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_share.Get(), [this] { PressShare(); });
    UIHelp::OnBtnClick(btn_stars.Get(), [this] { PressStars(); });
    UIHelp::OnBtnClick(
        btn_levelup.Get(), [this] { PressLevelUp(); }, true, "Audio/player_level_up");
    UpdateUI();
}

// Looks up the config row, the saved guest and its star data before it touches a widget. If one is
// missing it logs or uploads an error and returns, leaving the panel as it was and taking no
// portrait.
void UIGuestInfoLayer::UpdateUI() {
    _row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(_id);
    if (_row == nullptr) {
        LoggingBehaviour::E(this, "UpdateUI():特殊工人数据不存在!!(ID:{0})", _id);
        return;
    }
    _guest = SpecialGuestInfo::GetDataById(_id);
    if (_guest == nullptr) {
        LoggingBehaviour::E(this, "UpdateUI():特殊工人存档数据不存在!!(ID:{0})", _id);
        ServerUtil::UploadErrorLogToServer(Format("error specialGuestInfo:{0}", _id), 0);
        return;
    }
    // Not drawn here: the result just has to exist for the guest's present star, or the update
    // stops.
    const auto star = BuffController::GetSpecialGuestStarUpData(_id, _guest->Star());
    if (star == nullptr) {
        ServerUtil::UploadErrorLogToServer(
            Format("UpdateUI GetSpecialGuestStarUpData:{0}-Star:{1} Level:{2}", _id, _guest->Star(),
                   _guest->ExpLevel()),
            0);
        return;
    }
    Localization& texts = Localization::Instance();
    SetText(txt_name, texts.Get(_row->Name));
    SetText(txt_level, texts.Get(UIHelp::GetUITextById(UITextsType::Lv),
                                 {std::to_string(_guest->ExpLevel())}));

    if (engine::ui::RawImage* portrait = img_icon.Get()) {
        portrait->SetRenderTexture(
            CharacterShowMgr::Instance().GetCharacterShow(_id, kPortraitSize, kPortraitSize));
        _portraitTaken = true;
        // The texture is rendered at 512 x 512 but shown at 384 x 384, whatever size the layout
        // gave the picture.
        if (auto* rect = portrait->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
            rect->SetSizeDelta(glm::vec2(384.0f, 384.0f));
        }
        // Kept as a handle so that OnDrag can turn the model and OnDestroy can put its rotation
        // back.
        _model = engine::Handle<engine::GameObject>(
            CharacterShowMgr::Instance().GetCharacterGOById(_id, kPortraitSize, kPortraitSize));
    }

    // Quality or type outside 1-3 read as the first entry (rare, fisher) of the lists.
    const int quality = guest_widgets::Quality(_row->Quality);
    const int role = _row->Type >= 1 && _row->Type <= 3 ? _row->Type : 1;
    SetSprite(img_quality, qualitySprites, quality, true);
    SetSprite(img_icon_bg, workTypeBGs, role, false);
    SetSprite(img_worktype_icon, workTypes, role, true);

    // House 0 means the guest has no work place, and the label is hidden. A house without a config
    // row is shown by its number, so id 12 would read as "12" in place of a name.
    const int house = _guest->WorkHouseId();
    SetShown(layout_working.Get(), house != 0);
    if (house != 0) {
        const auto houseRow = EntityData_HouseCfgMgr::Instance().GetDataByID(house);
        SetText(txt_working, texts.Get(UIHelp::GetUITextById(UITextsType::WorkIn),
                                       {houseRow != nullptr ? texts.Get(houseRow->Name)
                                                            : std::to_string(house)}));
    }
    if (engine::ui::Text* word = txt_quality.Get()) {
        word->SetText(texts.Get(QualityName(quality)));
        // The same quality name serves as the key for the word and for its colour.
        word->SetColour(ConstValue::GetProgressColor(QualityName(quality)));
    }

    const std::vector<int>& shared =
        GameDataManager::Instance().GetGameData().otherInfo.ShareGuestList;
    // The reward is on offer while the guest's id is not in the saved share list: with a list of 3
    // and 7, guest 5 still shows it and guest 7 does not.
    isShowReward = std::find(shared.begin(), shared.end(), _id) == shared.end();
    SetShown(layer_reward.Get(), isShowReward);
    SetText(txt_reward, Format("+{0}", guest_widgets::kShareGems));

    // The one cost used below for the bar, for the button's state and for the shard detail, so the
    // three agree.
    const int cost = BuffController::GetNextLevelUpCost(_id);
    if (UIStarPieceProgressBar* bar = star_piece_progress.Get()) {
        bar->UpdateByDetail(_guest->ExpLevel(), _guest->Star(),
                            BuffController::GetSpecialGuestMaxStar(_id), _guest->Shard(), cost,
                            false);
        // The stars stand side by side along the bar.
        float x = 25.0f;
        // Each star moves the next one by its own width plus a gap of 8: stars 40 wide stand at
        // 25, 73 and 121. A star that is gone or has no RectTransform is skipped and leaves no
        // hole.
        for (const auto& handle : bar->Stars()) {
            if (UIStarProgressBarStar* star = handle.Get()) {
                if (auto* rect = star->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
                    rect->SetAnchoredPosition(glm::vec2(x, 0.0f));
                    x += rect->SizeDelta().x + 8.0f;
                }
            }
        }
    }
    if (GuestDetail* detail = guest_detail.Get()) {
        detail->init(_id);
    }
    if (engine::ui::Button* button = btn_levelup.Get()) {
        // At the maximum level the button is hidden, and the shard detail, which lies under it in
        // the layout, is not refreshed.
        const bool max = BuffController::isMaxLevel(_id);
        SetShown(button->GetGameObject(), !max);
        // Having exactly the cost is enough: 10 shards for a cost of 10 enable the button. With 9
        // it stays visible, but grey and not clickable.
        const bool enough = _guest->Shard() >= cost;
        button->SetInteractable(enough);
        if (auto* image = button->GetGameObject()->GetComponent<engine::ui::Image>()) {
            image->SetGrey(!enough);
        }
        if (ShardDetail* shards = shard_detail.Get(); shards != nullptr && !max) {
            SetShown(shards->GetGameObject(), true);
            // Quality 0 stands for "not enough shards" here; the guest's own quality, 1 to 3, is
            // passed once the cost is covered.
            shards->Refresh(enough ? quality : 0, _guest->Shard(), cost);
        }
    }
}

// Asks the layer itself, not isShowReward, so it turns false as soon as PressShare hides the
// layer.
bool UIGuestInfoLayer::RewardShown() const {
    engine::GameObject* reward = layer_reward.Get();
    return reward != nullptr && reward->ActiveSelf();
}

void UIGuestInfoLayer::PressClose() {
    CloseSelf();
}

void UIGuestInfoLayer::PressStars() {
    auto data = std::make_shared<UIGuestLevelLayerData>();
    // The id is all the star table needs; it hides this panel by name when it opens.
    data->id = _id;
    UIMgr::OpenPanel(UIGuestLevelLayerData::NAME, data, PanelLevel::AnimationOnPage);
}

void UIGuestInfoLayer::PressLevelUp() {
    // The answer may come when the panel no longer exists, so the callback goes through a handle
    // and carries its own copy of the id.
    engine::Handle<UIGuestInfoLayer> self(this);
    const int id = _id;
    UIHelp::CostShard(id, [self, id](bool ok) {
        UIGuestInfoLayer* panel = self.Get();
        if (!ok || panel == nullptr) {
            return;
        }
        // Off and on again: after an earlier level-up the effect is still active, and activating
        // it once more would not restart it.
        SetShown(panel->levelup_effect.Get(), false);
        SetShown(panel->levelup_effect.Get(), true);
        // Level, shards and next cost have changed, and the maximum may have been reached, so all
        // of it is read again.
        panel->UpdateUI();
        QelSdkEvent event;
        event.type = std::to_string(id);
        QelSdk::logEvent("islander_levelup", event);
    });
}

void UIGuestInfoLayer::PressShare() {
    guest_widgets::ShareGuest(NAME, _id, isShowReward);
    SetShown(layer_reward.Get(), false);
}

float UIGuestInfoLayer::TurnFor(float iDeltaX, float iFrameTime) const {
    return guest_widgets::TurnFor(rotateSpeed, iDeltaX, iFrameTime);
}

void UIGuestInfoLayer::OnBeginDrag(engine::ui::PointerEventData& data) {
    // The starting point for the turn; without it the first OnDrag would measure from where an
    // earlier drag left off, or from (0, 0).
    _dragFrom = data.position;
}

void UIGuestInfoLayer::OnDrag(engine::ui::PointerEventData& data) {
    guest_widgets::DragTurn(_model.Get(), rotateSpeed, _dragFrom, data.position,
                            GetScene()->GetTime().DeltaTime());
}

// Nothing to finish: the model keeps its turn until OnDestroy.
void UIGuestInfoLayer::OnEndDrag(engine::ui::PointerEventData&) {}

void UIGuestInfoLayer::OnClose() {
    // The opener may have set no callback, and calling an empty std::function throws.
    if (mPrivateData != nullptr && mPrivateData->OnClosed) {
        mPrivateData->OnClosed();
    }
}

void UIGuestInfoLayer::OnDestroy() {
    // The model comes from CharacterShowMgr and was not made here, so the turn given by dragging
    // is undone before the portrait is released.
    if (engine::GameObject* model = _model.Get()) {
        model->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    // False when UpdateUI stopped early or the layout has no picture; there is then nothing to
    // give back.
    if (_portraitTaken) {
        CharacterShowMgr::Instance().ReleaseCharaterShow(_id, kPortraitSize, kPortraitSize);
    }
    EventListenerManager::Instance().RemoveEventListener(this);
    Panel::OnDestroy();
}

}  // namespace hx
