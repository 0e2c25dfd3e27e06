/*
 * Fills the card templates from a RewardDropInfo. The ornament, worker and guest cards look up a
 * config row by entity_id; widgets are found by child name, and the small helpers accept a missing
 * one. The worker and guest cards also request a character render from CharacterShowMgr, which
 * OnDestroy releases under the same id and size. The guest card reads the saved guest as well, so
 * the save must be up to date before initContent runs.
 */
#include "economy/RewardCard.h"

#include <algorithm>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/NativeSupport.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIStarPieceProgressBar.h"
#include "core/UITextsType.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/BuffController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "platform/ShareManager.h"
#include "workers/GuestWidgets.h"
#include "world/CharacterShowMgr.h"

namespace hx {

namespace {

// Accepts null, so a Find result can be passed straight in and a widget the template lacks is
// skipped.
void SetText(engine::ui::Text* iText, const std::string& iValue) {
    if (iText != nullptr) {
        iText->SetText(iValue);
    }
}

// A sprite of the registry on the image, at its native size; unknown names leave it as it is.
void SetSprite(engine::ui::Image* iImage, const std::string& iName) {
    if (iImage == nullptr || iName.empty() ||
        engine::ui::SpriteRegistry::Instance().Find(iName) == nullptr) {
        return;
    }
    iImage->SetSprite(iName);
    iImage->SetNativeSize();
}

// Returns a reference, so an index out of range needs a static empty string that outlives the
// call; SetSprite then ignores the empty name. With four entries, 0 to 3 are valid, while -1 and 4
// give the empty one.
const std::string& At(const std::vector<std::string>& iList, int iIndex) {
    static const std::string none;
    return iIndex >= 0 && iIndex < static_cast<int>(iList.size())
               ? iList[static_cast<std::size_t>(iIndex)]
               : none;
}

// The quality is the index into the list and the key selects the colour within that entry. A miss
// on either gives opaque white.
glm::vec4 ColourAt(const ConstValue::ColorList& iList, int iQuality, const std::string& iKey) {
    if (iQuality < 0 || iQuality >= static_cast<int>(iList.size())) {
        return glm::vec4(1.0f);
    }
    const auto& entries = iList[static_cast<std::size_t>(iQuality)];
    const auto found = entries.find(iKey);
    return found != entries.end() ? found->second : glm::vec4(1.0f);
}

std::string LevelText(int iLevel) {
    return Localization::Instance().Get(UIHelp::GetUITextById(UITextsType::Lv),
                                        {std::to_string(iLevel)});
}

}  // namespace

// The template is defined in this source file, so a card class written in another one could not
// use it unless the definition moved to the header.
template <class T>
T* RewardCard::Find(const char* iName) const {
    engine::GameObject* object = FindObject(iName);
    return object != nullptr ? object->GetComponent<T>() : nullptr;
}

// The search starts at this card's own transform, and iName may be a path, such as
// "img_progressBG/img_progress".
engine::GameObject* RewardCard::FindObject(const char* iName) const {
    engine::Transform* found = GetGameObject()->GetTransform().Find(iName);
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

std::string RewardCard::GetIconSprite() const {
    const auto* icon = Find<engine::ui::Image>("img_icon");
    return icon != nullptr ? icon->SpriteName() : std::string();
}

void RewardCardGood::initContent(const RewardDropInfo& iReward) {
    SetText(Find<engine::ui::Text>("txt_count"),
            Format("x {0}", NumberUtil::UnitFormat(iReward.num)));
    if (auto* time = Find<engine::ui::Text>("txt_time")) {
        // Written even when there is no otherInfo, so that a card filled again does not keep the
        // previous text.
        time->SetText(iReward.otherInfo.value_or(""));
    }
}

void RewardCardOrnament::initContent(const RewardDropInfo& iReward) {
    const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(iReward.entity_id);
    if (row == nullptr) {
        GameLog::Error("RewardCardOrnament",
                       Format("initContent(): no ornament row {0}", iReward.entity_id));
        return;
    }
    Localization& texts = Localization::Instance();
    SetSprite(Find<engine::ui::Image>("img_icon"), row->IconName);
    SetText(Find<engine::ui::Text>("txt_name"), texts.Get(row->Name));
    if (auto* houseName = Find<engine::ui::Text>("txt_houseName")) {
        const auto house = EntityData_HouseCfgMgr::Instance().GetDataByID(row->HouseID);
        // House ids count from 1000, so HouseID 1003 shows as "3." followed by the house name, or
        // as "3." alone when the house has no row.
        houseName->SetText(Format("{0}.", row->HouseID - 1000) +
                           (house != nullptr ? texts.Get(house->Name) : std::string()));
    }
}

void RewardCardWorker::initContent(const RewardDropInfo& iReward) {
    // Kept because OnDestroy releases the render by this id.
    manId = iReward.entity_id;
    const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(manId);
    // The icon and the portrait are each filled only if the template has them active, so a card
    // with its portrait off requests no render.
    if (auto* icon = Find<engine::ui::Image>("img_icon");
        icon != nullptr && row != nullptr && icon->GetGameObject()->ActiveSelf()) {
        SetSprite(icon, row->Icon);
    }
    if (auto* portrait = Find<engine::ui::RawImage>("rawImage_work");
        portrait != nullptr && portrait->GetGameObject()->ActiveSelf()) {
        if (auto* rect = portrait->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
            // The size is cut to whole pixels, 300.5 to 300, and stored, because the release has
            // to name the same size as the request.
            cacheRtW = static_cast<int>(rect->SizeDelta().x);
            cacheRtH = static_cast<int>(rect->SizeDelta().y);
            portrait->SetRenderTexture(
                CharacterShowMgr::Instance().GetCharacterShow(manId, cacheRtW, cacheRtH));
        }
    }
    if (row != nullptr) {
        SetText(Find<engine::ui::Text>("txt_name"), Localization::Instance().Get(row->NickName));
    }
    SetText(Find<engine::ui::Text>("txt_count"), Format("x{0}", iReward.num));
}

void RewardCardWorker::OnDestroy() {
    // Both sizes stay 0 until a portrait is set up, so a card without one releases nothing.
    if (cacheRtW > 0 && cacheRtH > 0) {
        CharacterShowMgr::Instance().ReleaseCharaterShow(manId, cacheRtW, cacheRtH);
    }
}

// Needs both the config row and the saved guest; without either it logs and leaves the template's
// contents as they are. It is not a pure display step: it starts two timers and may clear the
// star-up flag in the saved guest.
void RewardCardGuest::initContent(const RewardDropInfo& iReward) {
    info = iReward;
    id = iReward.entity_id;
    const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(id);
    GuestInfo* data = SpecialGuestInfo::GetDataById(id);
    if (row == nullptr || data == nullptr) {
        GameLog::Error("RewardCardGuest", Format("initContent(): no guest {0}", id));
        return;
    }
    Localization& texts = Localization::Instance();
    SetText(Find<engine::ui::Text>("txt_name"), texts.Get(row->Name));
    const int q = row->Quality;
    // The key into the colour lists: 3 is "Legendary", 2 is "Epic" and all other qualities share
    // "Rare".
    const std::string key = q == 3 ? "Legendary" : (q == 2 ? "Epic" : "Rare");
    auto* quality = Find<engine::ui::Image>("img_quality");
    SetSprite(quality, At(qualitySprites, q));
    if (auto* bar = Find<engine::ui::Image>("img_progressBG/img_progress")) {
        bar->SetColour(ColourAt(ConstValue::ProgressColor, q, key));
    }
    if (auto* back = Find<engine::ui::Image>("img_progressBG")) {
        back->SetColour(ColourAt(ConstValue::ProgressBGColor, q, key));
    }
    SetSprite(Find<engine::ui::Image>("workTypeBG"), At(workTypeBGs, row->Type));
    SetSprite(Find<engine::ui::Image>("workType"), At(workTypes, row->Type));

    // No shards at star 1 counts as a new guest: the new badge shows and the shard text and icon
    // hide. With 5 shards at star 1 it is the other way round, and the text shows the row's
    // ToShards.
    const bool fresh = data->Shard() == 0 && data->Star() == 1;
    if (engine::GameObject* isNew = FindObject("img_new")) {
        isNew->SetActive(fresh);
    }
    if (auto* shard = Find<engine::ui::Text>("txt_shard")) {
        shard->GetGameObject()->SetActive(!fresh);
        shard->SetText(Format("x{0}", row->ToShards));
        if (auto* shardIcon = Find<engine::ui::Image>("img_shard")) {
            shardIcon->GetGameObject()->SetActive(!fresh);
            SetSprite(shardIcon, At(shardSprites, q));
        }
    }
    if (auto* portrait = Find<engine::ui::RawImage>("rawImage_guest");
        portrait != nullptr && portrait->GetGameObject()->ActiveSelf()) {
        // Rendered at 512 by 512 but laid out at 256 by 256. The request here, the lookup in the
        // timer and the release in OnDestroy must all keep the same 512.
        portrait->SetRenderTexture(CharacterShowMgr::Instance().GetCharacterShow(id, 512, 512));
        if (auto* rect = portrait->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
            rect->SetSizeDelta(glm::vec2(256.0f, 256.0f));
        }
        // The timers hold a handle, not this, so a card destroyed before they fire is passed over.
        engine::Handle<RewardCardGuest> self(this);
        WaitTimeManager::WaitTime(1.1f, [self] {
            if (RewardCardGuest* card = self.Get()) {
                card->characterGO = engine::Handle<engine::GameObject>(
                    CharacterShowMgr::Instance().GetCharacterGOById(card->id, 512, 512));
            }
        });
        // This fires before the 1.1 second timer above, so Playing() can be true while
        // GetCharacterGO() still returns null; callers have to check for that.
        WaitTimeManager::WaitTime(0.6f, [self] {
            if (RewardCardGuest* card = self.Get()) {
                card->bplay = true;
            }
        });
    }
    if (auto* icon = Find<engine::ui::Image>("img_icon");
        icon != nullptr && icon->GetGameObject()->ActiveSelf()) {
        SetSprite(icon, row->Avatar);
    }

    BuffController& buffs = BuffController::Instance();
    const auto star = buffs.GetSpecialGuestStarUpData(id, data->Star());
    const bool atMax = buffs.isMaxLevel(id);
    SetText(Find<engine::ui::Text>("txt_level"), LevelText(data->ExpLevel()));
    // A missing star row or a goal of 0 shows an empty bar.
    const int goal = star != nullptr ? star->Shard : 0;
    if (auto* bar = Find<engine::ui::Image>("img_progressBG/img_progress")) {
        // 7 shards of 20 fill 0.35 of the bar. Shards can exceed the goal, so 30 of 20, which is
        // 1.5, is held at 1.
        bar->SetFillAmount(
            goal > 0 ? std::clamp(static_cast<float>(data->Shard()) / static_cast<float>(goal),
                                  0.0f, 1.0f)
                     : 0.0f);
    }
    SetText(Find<engine::ui::Text>("txt_progress"),
            atMax ? texts.Get("Max") : Format("{0}/{1}", data->Shard(), goal));
    if (auto* bar = Find<UIStarPieceProgressBar>("starProgress")) {
        bar->UpdateByDetail(data->ExpLevel(), data->Star(), buffs.GetSpecialGuestMaxStar(id),
                            data->Shard(), buffs.GetNextLevelUpCost(id),
                            data->NeedPlayStarUpEffect());
        // Cleared only after its value went to the bar, so the star-up effect is asked for once. A
        // template without starProgress leaves the flag set for a later view.
        data->NeedPlayStarUpEffect(false);
    }
    // The presence of txt_quality decides the whole detail block: the income bonus and
    // txt_nextLevel are filled only in templates that have it.
    if (auto* qualityName = Find<engine::ui::Text>("txt_quality")) {
        if (q >= 0 && q < static_cast<int>(list.size())) {
            qualityName->SetText(texts.Get(list[static_cast<std::size_t>(q)].name));
        }
        SetText(Find<engine::ui::Text>("txt_buff_info"), texts.Get("Income"));
        // ProduceRate is a fraction, so 0.25 shows as +25%. The cast drops the rest instead of
        // rounding: 0.125 gives 12.5 and shows as +12%. A missing star row shows +0%.
        const int rate = star != nullptr ? static_cast<int>(star->ProduceRate * 100.0f) : 0;
        SetText(Find<engine::ui::Text>("txt_buff_rate"), Format("+{0}%", rate));
        if (quality != nullptr) {
            quality->SetNativeSize();
        }
        qualityName->SetColour(ColourAt(ConstValue::ProgressColor, q, key));
        SetText(Find<engine::ui::Text>("txt_nextLevel"),
                atMax ? texts.Get("Max") : LevelText(data->ExpLevel()));
    }
    if (engine::GameObject* levelUp = FindObject("objLvUp")) {
        levelUp->SetActive(false);
        if (engine::GameObject* effect = FindObject("objLvUpEff")) {
            effect->SetActive(false);
        }
    }
    if (engine::GameObject* share = FindObject("share_layer_reward")) {
        const std::vector<int>& shared =
            GameDataManager::Instance().GetGameData().otherInfo.ShareGuestList;
        // The share is offered only while this guest is not in the save's ShareGuestList; the
        // result is kept for OnClick.
        isShareReward = std::find(shared.begin(), shared.end(), id) == shared.end();
        share->SetActive(isShareReward);
        // The share's gems are the game's one amount, never the layout's.
        SetText(Find<engine::ui::Text>("share_layer_reward/btn_share/txt_share"),
                Format("Share: \U0001F48E {0}", guest_widgets::kShareGems));
        if (auto* button = Find<engine::ui::Button>("share_layer_reward/btn_share")) {
            UIHelp::OnBtnClick(button, [this] { OnClick(); });
        }
    }
}

// Passes on the answer worked out in initContent, then hides the share area so that this card
// offers it only once.
void RewardCardGuest::OnClick() {
    guest_widgets::ShareGuest("RewardCardGuest", id, isShareReward);
    if (engine::GameObject* share = FindObject("share_layer_reward")) {
        share->SetActive(false);
    }
}

engine::GameObject* RewardCardGuest::GetCharacterGO() const {
    return characterGO.Get();
}

void RewardCardGuest::OnDestroy() {
    if (engine::GameObject* model = characterGO.Get()) {
        // This is the identity rotation (w first). It undoes any turning of the portrait before
        // the character is given back.
        model->GetTransform().SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
    }
    if (id != 0) {
        CharacterShowMgr::Instance().ReleaseCharaterShow(id, 512, 512);
    }
}

void RegisterRewardCards() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The four cards are registered together, so finding the first name is enough to make a second
    // call do nothing.
    if (registry.Find("RewardCardGood") == nullptr) {
        registry.Register<RewardCardGood>("RewardCardGood");
        registry.Register<RewardCardOrnament>("RewardCardOrnament");
        registry.Register<RewardCardWorker>("RewardCardWorker");
        registry.Register<RewardCardGuest>("RewardCardGuest");
    }
}

}  // namespace hx
