/*
 * Fills the reward views from a RewardDropInfo. A view's InitContent looks up the config row for
 * the reward's entity_id where its kind has one, then uses the shared helpers of ExploreReward to
 * set picture, name and amount. The helpers find template children by name and skip those that are
 * absent, so one set of code serves templates with different parts. RegisterExploreRewardViews
 * makes the classes known to the component registry by name.
 */
#include "ui/ExploreReward.h"

#include <cmath>

#include "core/Format.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_AvatarCfgMgr.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"

namespace hx {

// The name may be a path, as in "img_icon/txt_glyph". The result is null when the child or its
// text component is missing, so callers must test it.
engine::ui::Text* ExploreReward::Text(const char* iName) const {
    engine::Transform* child = GetGameObject()->GetTransform().Find(iName);
    return child != nullptr ? child->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
}

engine::ui::Image* ExploreReward::Picture(const char* iName) const {
    engine::Transform* child = GetGameObject()->GetTransform().Find(iName);
    return child != nullptr ? child->GetGameObject().GetComponent<engine::ui::Image>() : nullptr;
}

void ExploreReward::InitText(const RewardDropInfo& iReward) {
    engine::ui::Text* count = Text("txt_count");
    if (count == nullptr) {
        return;
    }
    // Visibility is set both ways, so a view filled again with another reward gets its amount back
    // after an icon-only one.
    count->GetGameObject()->SetActive(!iReward.isOnlyShowIcon);
    if (!iReward.isOnlyShowIcon) {
        count->SetText(Format("x{0}", NumberUtil::UnitFormat(iReward.num)));
    }
}

// Sets only whether the amount is visible and leaves its text alone, which lets the skin view put
// a percentage there.
void ExploreReward::ShowCount(const RewardDropInfo& iReward) {
    if (engine::ui::Text* count = Text("txt_count")) {
        count->GetGameObject()->SetActive(!iReward.isOnlyShowIcon);
    }
}

void ExploreReward::ShowSprite(const std::string& iSprite) {
    engine::ui::Image* icon = Picture("img_icon");
    // All three tests come before any change, so a missing sprite leaves both the picture and the
    // glyph as the template has them.
    if (icon == nullptr || iSprite.empty() ||
        engine::ui::SpriteRegistry::Instance().Find(iSprite) == nullptr) {
        return;  // the template's glyph stays
    }
    icon->SetSprite(iSprite);
    icon->SetNativeSize();
    if (engine::ui::Text* glyph = Text("img_icon/txt_glyph")) {
        glyph->GetGameObject()->SetActive(false);
    }
}

// One colour goes to the title, the background and the description. The description carries the
// amount even for an icon-only reward, since that flag affects txt_count alone.
void ExploreReward::ShowNamed(const std::string& iName, const glm::vec4& iColour,
                              const RewardDropInfo& iReward) {
    const std::string name = Localization::Instance().Get(iName);
    if (engine::ui::Text* title = Text("txt_name")) {
        title->SetText(name);
        title->SetColour(iColour);
    }
    if (engine::ui::Image* bg = Picture("img_bg")) {
        bg->SetColour(iColour);
    }
    InitText(iReward);
    if (engine::ui::Text* describe = Text("txt_des")) {
        describe->SetText(Format("{0} x{1}", name, NumberUtil::UnitFormat(iReward.num)));
        describe->SetColour(iColour);
    }
}

// No sprite is set here, so the picture is the template's own. ExploreRewardGem inherits this
// behaviour.
void ExploreRewardGold::InitContent(const RewardDropInfo& iReward) {
    ShowCount(iReward);
    InitText(iReward);
}

void ExploreRewardOrnament::InitContent(const RewardDropInfo& iReward) {
    ShowCount(iReward);
    if (const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(iReward.entity_id)) {
        ShowSprite(row->IconName);
    }
    InitText(iReward);
}

void ExploreRewardWorker::InitContent(const RewardDropInfo& iReward) {
    if (const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(iReward.entity_id)) {
        ShowSprite(row->Icon);
    }
    // Blanks the amount instead of hiding it, whatever number the reward carries.
    if (engine::ui::Text* count = Text("txt_count")) {
        count->SetText("");
    }
}

void ExploreRewardSpecialGuest::InitContent(const RewardDropInfo& iReward) {
    const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iReward.entity_id);
    // An unknown guest still shows its amount; name, colour and picture keep the template's look.
    if (row == nullptr) {
        InitText(iReward);
        return;
    }
    // The picture takes two lookups: the guest row names an avatar row, and that row names the
    // sprite. If the avatar is missing, the name and colour are still shown.
    if (const auto avatar = EntityData_AvatarCfgMgr::Instance().GetDataByID(row->AvatarIcon)) {
        ShowSprite(avatar->avatarIcon);
    }
    ShowNamed(row->Name, ConstValue::GetQualityColor(row->Quality), iReward);
}

void ExploreRewardSkin::InitContent(const RewardDropInfo& iReward) {
    ShowCount(iReward);
    const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(iReward.entity_id);
    if (row == nullptr) {
        return;
    }
    ShowSprite(row->IconName);
    if (engine::ui::Text* count = Text("txt_count")) {
        // The skin shows its gold bonus in place of an amount. The fraction is turned into a
        // percentage and rounded down: a GoldBuff of 0.125 gives 12.5 and then 12, shown as
        // "+12%".
        count->SetText(
            Format("+{0}%", NumberUtil::UnitFormat(UIHelp::CvtDouble(
                                std::floor(static_cast<double>(row->GoldBuff) * 100.0), true))));
    }
}

void ExploreRewardAvatar::InitContent(const RewardDropInfo& iReward) {
    const auto row = EntityData_AvatarCfgMgr::Instance().GetDataByID(iReward.entity_id);
    if (row != nullptr) {
        ShowSprite(row->avatarIcon);
    }
    InitText(iReward);
    // The title needs the child and the row; without a row the amount is still shown and the title
    // stays as it was.
    if (engine::ui::Text* title = Text("txt_name"); title != nullptr && row != nullptr) {
        title->SetText(Localization::Instance().Get(row->avatarName));
    }
}

void ExploreRewardCollection::InitContent(const RewardDropInfo& iReward) {
    const auto row = EntityData_CollectionCfgMgr::Instance().GetDataByID(iReward.entity_id);
    if (row == nullptr) {
        InitText(iReward);
        return;
    }
    // The collection icons live in their own sheet, loaded on first use.
    UIHelp::EnsureSprites("Collection", row->IconName);
    // Must follow EnsureSprites: ShowSprite gives up when the registry lacks the sprite, and the
    // glyph would stay.
    ShowSprite(row->IconName);
    ShowNamed(row->Name, ConstValue::GetQualityColor(row->Rarity), iReward);
}

void RegisterExploreRewardViews() {
    auto& registry = engine::ComponentRegistry::Instance();
    // The pointer argument only tells the lambda which class T is; it is null and never read.
    // Names already registered are skipped, so the function can be called more than once.
    auto once = [&registry]<class T>(const char* iName, T*) {
        if (registry.Find(iName) == nullptr) {
            registry.Register<T>(iName);
        }
    };
    once("ExploreRewardGold", static_cast<ExploreRewardGold*>(nullptr));
    once("ExploreRewardGem", static_cast<ExploreRewardGem*>(nullptr));
    once("ExploreRewardTicket", static_cast<ExploreRewardTicket*>(nullptr));
    once("ExploreRewardOrnament", static_cast<ExploreRewardOrnament*>(nullptr));
    once("ExploreRewardWorker", static_cast<ExploreRewardWorker*>(nullptr));
    once("ExploreRewardSpecialGuest", static_cast<ExploreRewardSpecialGuest*>(nullptr));
    once("ExploreRewardSkin", static_cast<ExploreRewardSkin*>(nullptr));
    once("ExploreRewardPiece", static_cast<ExploreRewardPiece*>(nullptr));
    once("ExploreRewardAvatar", static_cast<ExploreRewardAvatar*>(nullptr));
    once("ExploreRewardCollection", static_cast<ExploreRewardCollection*>(nullptr));
}

}  // namespace hx
