/*
 * Draws one band of the event's rank rewards. InitByData works in stages, from places to gems to
 * guest, and stops at the first stage whose data is missing, leaving the later parts as they were.
 * The guest isn't named in the band: its second reward is turned into a drop, whose entity id
 * leads to the guest and from there to the avatar picture. The asset loader is taken in the
 * constructor, used for that picture and given back in OnDestroy.
 */
#include "progression/UIEventRankRewardItem.h"

#include <string>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/Localization.h"
#include "core/TextureUtil.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_AvatarCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventRankRewardItem.h"
#include "data/save/RewardDropInfo.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "platform/UIInvestLayer.h"

namespace hx {

namespace {

glm::vec4 Grey(float iShade) {
    return {iShade, iShade, iShade, 1.0f};
}

}  // namespace

UIEventRankRewardItem::UIEventRankRewardItem() : mResLoader(engine::AssetLoader::Allocate()) {}

UIEventRankRewardItem::~UIEventRankRewardItem() = default;

void UIEventRankRewardItem::Awake() {
    Bind();
}

void UIEventRankRewardItem::OnDestroy() {
    // The loader goes back through Recycle, matching Allocate in the constructor; the check skips
    // a row that no longer holds one.
    if (mResLoader != nullptr) {
        engine::AssetLoader::Recycle(std::move(mResLoader));
    }
}

void UIEventRankRewardItem::Bind() {
    // Awake and InitByData both call this, in whichever order they come; the flag makes the later
    // call do nothing.
    if (_bound) {
        return;
    }
    _bound = true;
    // Loaded up front because InitByData may fall back to this sprite.
    UIHelp::EnsureSprites("Rank", kGuestSprite);
    engine::GameObject& row = *GetGameObject();
    img_icon = BindDeep<engine::ui::Image>(row, "img_icon", NAME);
    icon_name = BindDeep<engine::ui::Text>(row, "icon_name", NAME);
    icon_num = BindDeep<engine::ui::Text>(row, "icon_num", NAME);
    gem_num = BindDeep<engine::ui::Text>(row, "gem_num", NAME);
    rank_num = BindDeep<engine::ui::Text>(row, "rank_num", NAME);
    RankTxt = BindDeep<engine::ui::Text>(row, "RankTxt", NAME);
}

void UIEventRankRewardItem::InitByData(const EventRankRewardItem& iBand) {
    Bind();
    if (engine::ui::Text* places = rank_num.Get()) {
        // The last place alone picks the form: a band 2 to 2 reads "2", a band 11 to 20 reads
        // "11-20".
        if (iBand.MaxRankNo < 10) {
            places->SetText(Format("{0}", iBand.MaxRankNo));
            places->SetColour(Grey(kGreyNarrow));
        } else {
            places->SetText(Format("{0}-{1}", iBand.MinRankNo, iBand.MaxRankNo));
            places->SetColour(Grey(kGreyWide));
        }
    }
    if (iBand.Rewards.empty()) {
        GameLog::Error(NAME, Format("InitByData():the band {0}-{1} has no rewards", iBand.MinRankNo,
                                    iBand.MaxRankNo));
        return;
    }
    if (engine::ui::Text* gems = gem_num.Get()) {
        gems->SetText(Format("x{0}", iBand.Rewards[0].Num));
    }
    // A band with a single reward ends here with its gems drawn; the guest parts aren't touched.
    if (iBand.Rewards.size() < 2) {
        return;
    }
    const EventRewardItem& guestItem = iBand.Rewards[1];
    if (engine::ui::Text* count = icon_num.Get()) {
        count->SetText(Format("x{0}", guestItem.Num));
    }
    RewardDropInfo drop;
    // Fills drop from the item; the guest lookup below depends on the entity_id it leaves there.
    UIInvestLayer::GenReward(drop, guestItem.ID, 0, guestItem.Num, std::nullopt, false);
    const auto guest = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(drop.entity_id);
    if (guest == nullptr) {
        GameLog::Error(NAME, Format("InitByData():the item {0} yields no special guest ({1})",
                                    guestItem.ID, drop.entity_id));
        return;
    }
    if (engine::ui::Text* name = icon_name.Get()) {
        name->SetText(Localization::Instance().Get(guest->Name));
        name->SetColour(ConstValue::GetQualityColor(guest->Quality));
    }
    const auto avatar = EntityData_AvatarCfgMgr::Instance().GetDataByID(guest->AvatarIcon);
    // Without an avatar entry the picture stays as it is, while name and colour have already been
    // set.
    if (engine::ui::Image* icon = img_icon.Get(); icon != nullptr && avatar != nullptr) {
        if (!TextureUtil::LoadImage(mResLoader.get(), icon, avatar->avatarIcon, false)) {
            // A sprite of that name, else the ranking's own guest picture.
            const bool named =
                engine::ui::SpriteRegistry::Instance().Find(avatar->avatarIcon) != nullptr;
            icon->SetSprite(named ? avatar->avatarIcon : std::string(kGuestSprite));
        }
    }
}

}  // namespace hx
