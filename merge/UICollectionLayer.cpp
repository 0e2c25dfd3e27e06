/*
 * Shows one collection of a list in detail, with a rotating model drawn into a texture. InitUI
 * picks the current entry, binds the buttons and calls Fill, which redraws everything and loads
 * the model carousel when there is none. The previous and next buttons only ask CollectionsShowMgr
 * to switch; its callback, OnSwitched, stores the new index and refills the panel. Dragging turns
 * the model by hand while its own rotation is paused. The carousel is given back through
 * ReleaseShow, which both closing and destruction call.
 */
#include "merge/UICollectionLayer.h"

#include <algorithm>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "core/CollectionQuality.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/ModelTextureConverter.h"
#include "core/NumberUtil.h"
#include "core/UICollectionQualityBar.h"
#include "core/UICollectionQualityMark.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_CollectionCfg.h"
#include "data/const/ConstValue.h"
#include "economy/RewardController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "merge/CollectionData.h"
#include "merge/CollectionsShowMgr.h"
#include "merge/MuseumController.h"
#include "merge/UICollectionShowItem.h"

namespace hx {

namespace {

// An absent part gives an empty handle, not an error; the users of these handles check them first.
engine::Handle<engine::GameObject> PartObject(engine::GameObject& iRoot, const char* iName) {
    engine::Transform* t = FindDeep(iRoot.GetTransform(), iName);
    return engine::Handle<engine::GameObject>(t != nullptr ? &t->GetGameObject() : nullptr);
}

}  // namespace

engine::GameObject* UICollectionLayer::Child(const std::string& iName) const {
    engine::Transform* t = FindDeep(GetGameObject()->GetTransform(), iName);
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

engine::ui::Button* UICollectionLayer::ButtonNamed(const std::string& iName) const {
    engine::GameObject* o = Child(iName);
    return o != nullptr ? o->GetComponent<engine::ui::Button>() : nullptr;
}

// Returns -1 when the panel was opened without usable data.
int UICollectionLayer::CurIndex() const {
    return _layerData != nullptr ? _layerData->CurIndex : -1;
}

void UICollectionLayer::InitUI(const UIDataPtr& iData) {
    _layerData = std::dynamic_pointer_cast<UICollectionLayerData>(iData);
    engine::GameObject& root = *GetGameObject();
    btn_close = DeepPart<engine::ui::Button>(root, "btn_close");
    btn_prev = DeepPart<engine::ui::Button>(root, "btn_prev");
    btn_next = DeepPart<engine::ui::Button>(root, "btn_next");
    btn_activate = DeepPart<engine::ui::Button>(root, "btn_activate");
    btn_levelup = DeepPart<engine::ui::Button>(root, "btn_levelup");
    quality_mark = DeepPart<UICollectionQualityMark>(root, "quality_mark");
    txt_name = DeepPart<engine::ui::Text>(root, "txt_name");
    txt_level = DeepPart<engine::ui::Text>(root, "txt_level");
    txt_buff = DeepPart<engine::ui::Text>(root, "txt_buff");
    txt_detial = DeepPart<engine::ui::Text>(root, "txt_detial");
    progress = DeepPart<UICollectionQualityBar>(root, "progress");
    Collection = DeepPart<engine::ui::RawImage>(root, "Collection");
    spot_light = DeepPart<engine::ui::Image>(root, "spot_light");
    effect_activate = PartObject(root, "effect_activate");
    effect_levelup = PartObject(root, "effect_levelup");
    // The order matters: Fill reads _curData, which TakeCurrent sets. The buttons are bound even
    // without a collection, so the panel can still be closed.
    TakeCurrent();
    Bind();
    if (_curData != nullptr) {
        Fill();
    }
}

void UICollectionLayer::TakeCurrent() {
    // Cleared first, so a missing list or an index out of range leaves no collection selected
    // instead of the previous one.
    _curData = nullptr;
    if (_layerData == nullptr) {
        GameLog::Error(NAME, "GetCurCollectionData():收藏品数据不存在!!");
    } else {
        const int count = static_cast<int>(_layerData->Collections.size());
        if (_layerData->CurIndex >= 0 && _layerData->CurIndex < count) {
            _curData = _layerData->Collections[static_cast<std::size_t>(_layerData->CurIndex)];
        } else {
            GameLog::Error(NAME,
                           Format("GetCurCollectionData():当前收藏品索引无效!!(Index:{0}/{1})",
                                  _layerData->CurIndex, count));
        }
    }
    if (_curData == nullptr) {
        GameLog::Error(NAME, "GetCollectionPrefab():收藏品数据无效或为null!!");
    } else if (_curData->SData == nullptr) {
        // Only logged: the collection stays selected without its config row, so the code that
        // reads the row has to allow for null.
        GameLog::Error(NAME, "GetCollectionPrefab():收藏品静态数据无效或为null!!");
    }
}

void UICollectionLayer::Bind() {
    UIHelp::OnBtnClick(btn_close.Get(), [this] { CloseSelf(); });
    // Neither button touches the index here. It changes only when the manager reports the switch
    // through OnSwitched.
    UIHelp::OnBtnClick(btn_prev.Get(), [] { CollectionsShowMgr::Instance().SwitchPrev(); });
    UIHelp::OnBtnClick(btn_next.Get(), [] { CollectionsShowMgr::Instance().SwitchNext(); });
    UIHelp::OnBtnClick(btn_activate.Get(), [this] {
        Activate();
        // Refilled whether or not the step succeeded, so level, pieces and buttons always match
        // the data after a tap.
        Fill();
    });
    UIHelp::OnBtnClick(btn_levelup.Get(), [this] {
        LevelUp(true);
        Fill();
    });
}

// A collection without a config row is treated as quality 1.
int UICollectionLayer::GetQuality(const EntityData_CollectionCfg* iRow) {
    return iRow != nullptr ? iRow->Rarity : 1;
}

bool UICollectionLayer::IsActivated() const {
    return _curData != nullptr && _curData->Activated();
}

// Redraws the whole panel from _curData. SetProfile, SetSpotLight and SetButtons use _curData
// without checking it and rely on the test at the top here.
void UICollectionLayer::Fill() {
    if (_curData == nullptr) {
        return;
    }
    Localization& texts = Localization::Instance();
    const EntityData_CollectionCfg* row = _curData->SData.get();
    if (engine::ui::Text* name = txt_name.Get()) {
        name->SetText(_curData->Name());
    } else {
        GameLog::Error(NAME,
                       Format("SetCollectionName():品质Mark未指定！请检查预制体设定!(Name:{0})",
                              GetGameObject()->Name()));
    }
    if (UICollectionQualityMark* mark = quality_mark.Get()) {
        // The quality pictures are sprites of the collections' sheet.
        UIHelp::EnsureSprites(kSpriteFolder, "museum_quality_0");
        mark->InitByQuality(static_cast<CollectionQuality>(GetQuality(row)));
    }
    // The carousel is loaded on the first fill and kept for later ones. This must come before the
    // status is set below, because loading is what provides _curCollection.
    if (_mtConverter.Get() == nullptr) {
        LoadCollectionRT();
    }
    if (engine::ui::Text* level = txt_level.Get()) {
        level->SetText(Format("Lv.{0}", _curData->Level()));
    }
    if (UICollectionQualityBar* bar = progress.Get()) {
        const int pieces = _curData->PieceNum();
        const int need = _curData->PieceMaxNum();
        // At the top level the localized text replaces the count; otherwise 3 pieces of 10 read
        // "3/10". The bar's progress is computed from the counts in both cases.
        const std::string text =
            _curData->IsMaxLevel() ? texts.Get("UITexts_B_119") : Format("{0}/{1}", pieces, need);
        bar->UpdateDetail(
            NumberUtil::CalculateProgress(static_cast<float>(pieces), static_cast<float>(need)),
            text);
    }
    SetProfile();
    SetSpotLight();
    // Applied on every fill, so the model changes its look as soon as the collection is activated
    // or another one is switched in.
    if (UICollectionShowItem* look = _curCollection.Get()) {
        look->Status(IsActivated() ? CollectionShowStatus::Activated
                                   : CollectionShowStatus::UnActivated);
    }
    SetButtons();
}

void UICollectionLayer::LoadCollectionRT() {
    std::vector<std::string> names;
    if (_layerData != nullptr) {
        for (const auto& data : _layerData->Collections) {
            // A null entry still adds an empty name. The names then keep the same positions as the
            // collections, and CurIndex and the index in the callback mean the same entry in both
            // lists.
            names.push_back(data != nullptr ? data->ModelName() : std::string());
        }
    }
    // Also covers missing layer data, so _layerData can be used without a check further down.
    if (names.empty()) {
        GameLog::Error(NAME, "LoadCollectionRT():收藏品列表为空!请检查Excel配表数据!");
        return;
    }
    // Reset before loading, so ReleaseShow gives the carousel back even when the load yields no
    // texture.
    _released = false;
    UICollectionShowItem* target = nullptr;
    ModelTextureConverter* converter = nullptr;
    // The manager keeps the callback and is not owned by the panel, so the handle is checked
    // before the panel is used.
    engine::Handle<engine::Component> self(this);
    engine::RenderTexture* texture = CollectionsShowMgr::Instance().Load(
        names, _layerData->CurIndex,
        [self, this](int iIndex, UICollectionShowItem* iTarget) {
            if (self.Get() != nullptr) {
                OnSwitched(iIndex, iTarget);
            }
        },
        target, converter);
    // Kept as the sign that the carousel is loaded. If it comes back null, the next Fill tries to
    // load again.
    _mtConverter = converter;
    if (target != nullptr) {
        _curCollection = target;
    }
    if (texture == nullptr) {
        GameLog::Error(NAME, "LoadCollectionRT():收藏品RT生成失败!!");
        return;
    }
    if (engine::ui::RawImage* image = Collection.Get()) {
        image->SetRenderTexture(texture);
    }
}

void UICollectionLayer::SetProfile() {
    const EntityData_CollectionCfg* row = _curData->SData.get();
    float v = _curData->BuffValue() * 100.0f;
    // A collection without a positive buff shows the second value of its table instead, so the
    // player sees a bonus and not zero. For example, 0 now and 0.25 in second place shows 25.
    if (v <= 0.0f && row != nullptr && row->BuffValue.size() > 1) {
        v = row->BuffValue[1] * 100.0f;
    }
    const std::string desc = ConstValue::GetCollectionBuffDescTxt(_curData->BuffType());
    if (desc.empty()) {
        GameLog::Error(NAME, Format("SetProfile():本地化失败!!(Txt:{0})", _curData->BuffType()));
    } else if (engine::ui::Text* buff = txt_buff.Get()) {
        // The description is the format pattern and takes the percentage as its argument.
        buff->SetText(Format(desc, v));
    }
    if (engine::ui::Text* detail = txt_detial.Get()) {
        detail->SetText(_curData->Desc());
    }
}

void UICollectionLayer::SetSpotLight() {
    engine::ui::Image* light = spot_light.Get();
    if (light == nullptr) {
        return;
    }
    const int quality = _curData->Quality();
    // The sprite list is indexed by quality, so a value outside it is logged and the light keeps
    // its present sprite.
    if (quality >= 0 && static_cast<std::size_t>(quality) < QualitySpotlights.size()) {
        UIHelp::ShowSheetSprite(light, kSpriteFolder,
                                QualitySpotlights[static_cast<std::size_t>(quality)]);
    } else {
        GameLog::Error(NAME, Format("GetSpotLight():Failed!!(Quality:{0} - {1}/{2})",
                                    CollectionQualityName(static_cast<CollectionQuality>(quality)),
                                    quality, static_cast<int>(QualitySpotlights.size())));
    }
    // The light is lit only for an activated collection, whichever sprite it has.
    light->GetGameObject()->SetActive(IsActivated());
}

// Sets the click state and the grey picture together, so a button that looks disabled is also one
// that cannot be pressed.
void UICollectionLayer::StyleButton(engine::ui::Button* iButton, bool iClickable) {
    if (iButton == nullptr) {
        return;
    }
    iButton->SetInteractable(iClickable);
    if (auto* picture = iButton->GetGameObject()->GetComponent<engine::ui::Image>()) {
        picture->SetGrey(!iClickable);
    }
}

void UICollectionLayer::SetButtons() {
    const int count = _layerData != nullptr ? static_cast<int>(_layerData->Collections.size()) : 0;
    const int index = CurIndex();
    // The list does not wrap around. With three collections, index 0 shows only next, index 1
    // shows both and index 2 shows only previous.
    SetShown(btn_prev, count > 0 && index > 0);
    SetShown(btn_next, count > 0 && index < count - 1);
    const bool activated = IsActivated();
    // Activate and level-up exclude each other: one is shown before activation, the other after
    // it. The shown one is still greyed when the step is not possible yet.
    SetShown(btn_activate, !activated);
    StyleButton(btn_activate.Get(), _curData->Activatable());
    SetShown(btn_levelup, activated);
    StyleButton(btn_levelup.Get(), _curData->Upgradable());
}

void UICollectionLayer::Restart(engine::GameObject* iEffect) {
    if (iEffect != nullptr) {
        // The effect may still be active from an earlier run, and setting it active again would
        // then change nothing. Switching it off first makes it start anew.
        iEffect->SetActive(false);
        iEffect->SetActive(true);
    }
}

// Activation and level-up both go through MuseumController::LevelStep. When it refuses, nothing
// further happens; when it succeeds, activation also gives a chance of a gift package, which a
// level-up does not.
void UICollectionLayer::Activate() {
    if (_curData == nullptr || _curData->UData == nullptr) {
        return;
    }
    if (!MuseumController::LevelStep(*_curData)) {
        return;
    }
    RewardController::TriggerGiftPackageProbability(kGiftPackChance);
    Restart(effect_activate.Get());
}

void UICollectionLayer::LevelUp(bool iWithEffect) {
    if (_curData == nullptr || _curData->UData == nullptr) {
        return;
    }
    // The step stands first in the condition so that it is carried out even when no effect is
    // wanted.
    if (MuseumController::LevelStep(*_curData) && iWithEffect) {
        Restart(effect_levelup.Get());
    }
}

void UICollectionLayer::OnSwitched(int iCurIndex, UICollectionShowItem* iCurTarget) {
    if (_layerData == nullptr) {
        return;
    }
    // Written to the shared record, so anyone else holding it sees the collection the panel is now
    // on.
    _layerData->CurIndex = iCurIndex;
    // Set before Fill, which gives this model its activated or inactive look.
    _curCollection = iCurTarget;
    TakeCurrent();
    Fill();
}

void UICollectionLayer::OnBeginDrag(engine::ui::PointerEventData& data) {
    ModelTextureConverter* converter = CollectionsShowMgr::Instance().Current();
    // Pauses the model's own rotation so that it does not work against the finger. Without a
    // converter the target is null and OnDrag does nothing.
    engine::Transform* target = converter != nullptr ? converter->TargetGoPauseRotate() : nullptr;
    _curTarget = target;
    _touchPointStart = glm::vec3(data.position, 0.0f);
    _touchPointEnd = _touchPointStart;
}

void UICollectionLayer::OnDrag(engine::ui::PointerEventData& data) {
    engine::Transform* target = _curTarget.Get();
    if (target == nullptr) {
        return;
    }
    const glm::vec3 point(data.position, 0.0f);
    const float frame = GetGameObject()->GetScene().GetTime().DeltaTime();
    // Uses the movement since the previous drag event, not since the start: x positions 100, 110
    // and 125 give steps of 10 and 15. The minus sign turns the model against the sign of the
    // movement, and vertical movement is ignored.
    const float degrees = -(point.x - _touchPointEnd.x) / _rotateSpeed * frame;
    // Multiplied on the right, so the turn is about the model's own vertical axis, even if the
    // model is tilted.
    target->SetLocalRotation(target->LocalRotation() *
                             glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
    // Becomes the starting point of the next step; without it each event would add the whole
    // distance again.
    _touchPointEnd = point;
}

void UICollectionLayer::OnEndDrag(engine::ui::PointerEventData&) {
    // The converter is asked for again instead of being kept from the start of the drag, as it may
    // have been released in between.
    if (ModelTextureConverter* converter = CollectionsShowMgr::Instance().Current()) {
        converter->TargetGoResumeRotate();
    }
    _curTarget = nullptr;
}

// Gives back a single collection by its model name, unlike ReleaseShow, which gives back the whole
// carousel. Without a name there is nothing to look up, so it only logs.
void UICollectionLayer::ReleaseCollectRT(const CollectionData& iData) {
    const std::string name = iData.ModelName();
    if (name.empty()) {
        GameLog::Error(
            NAME,
            Format("OnClose():收藏品预制体名无效或为未指定!请检查Excel表格!(ID:{0})", iData.Id()));
        return;
    }
    CollectionsShowMgr::Instance().ReleaseCollection(name);
}

void UICollectionLayer::ReleaseShow() {
    // Closing and then destroying the panel calls this twice; the flag makes the second call do
    // nothing.
    if (_released) {
        return;
    }
    _released = true;
    CollectionsShowMgr::Instance().ReleaseAll();
    // The references are dropped with the carousel, so no later drag or fill uses a released
    // model, and a further Fill would load a new one.
    _mtConverter = nullptr;
    _curCollection = nullptr;
    _curTarget = nullptr;
    if (engine::ui::RawImage* image = Collection.Get()) {
        // Detaches the texture so that the image does not go on pointing at one that has been
        // given back.
        image->SetRenderTexture(nullptr);
    }
}

void UICollectionLayer::OnClose() {
    ReleaseShow();
    if (_layerData != nullptr && _layerData->OnClosed) {
        // Moved out and cleared before the call, so closing again cannot run it twice. The show is
        // released first, so the callback can open another panel that uses the same manager.
        OnCollectionLayerClosed closed = std::move(_layerData->OnClosed);
        _layerData->OnClosed = nullptr;
        closed(_layerData->Tag);
    }
}

void UICollectionLayer::OnDestroy() {
    Panel::OnDestroy();
    // A panel destroyed without closing still gives back its carousel and texture.
    ReleaseShow();
}

}  // namespace hx
