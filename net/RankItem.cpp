/*
 * Draws one row of a ranking list. The list view passes a key to updateItem, UpdateUI turns it
 * into an entry of the received or the substitute list, and UpdateItemByData writes that entry to
 * the parts Bind has found. The avatar helpers are static and take the loader, image and head as
 * arguments, so rows of other classes can use them too.
 */
#include "net/RankItem.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/NumberUtil.h"
#include "core/TextureUtil.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "net/FakeFriend.h"
#include "net/GlobalRankData.h"
#include "net/RankDataManager.h"

namespace hx {

RankItem::RankItem() : _loader(engine::AssetLoader::Allocate()) {}

RankItem::~RankItem() = default;

void RankItem::Awake() {
    Bind();
}

void RankItem::OnDestroy() {
    if (_loader != nullptr) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void RankItem::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    UIHelp::EnsureSprites("Rank", kHeadSprite);
    engine::GameObject& row = *GetGameObject();
    img_icon = BindDeep<engine::ui::Image>(row, "img_icon", row.Name());
    txt_name = BindDeep<engine::ui::Text>(row, "txt_name", row.Name());
    txt_gold = BindDeep<engine::ui::Text>(row, "txt_gold", row.Name());
    txt_rank = BindDeep<engine::ui::Text>(row, "txt_rank", row.Name());
    if (engine::Transform* head = FindDeep(row.GetTransform(), "headIcon")) {
        headIcon = &head->GetGameObject();
    }
}

void RankItem::updateItem(int, int iEntityKey) {
    id = iEntityKey;
    UpdateUI();
}

void RankItem::UpdateUI() {
    const std::vector<GlobalRankData>& received = RankDataManager::globalRankList;
    // One received row is enough to drop the substitutes; the two lists are never mixed. A key
    // outside the chosen list gives nullptr, and the row keeps what it showed before.
    if (!received.empty()) {
        UpdateItemByData(id >= 0 && static_cast<std::size_t>(id) < received.size()
                             ? &received[static_cast<std::size_t>(id)]
                             : nullptr);
        return;
    }
    // This local copy lives until the function ends, so the entry pointer must not be kept beyond
    // the call below.
    const std::vector<GlobalRankData> substitute = RankDataManager::GetFakeRankData();
    UpdateItemByData(id >= 0 && static_cast<std::size_t>(id) < substitute.size()
                         ? &substitute[static_cast<std::size_t>(id)]
                         : nullptr);
}

void RankItem::UpdateItemByData(const GlobalRankData* iEntry, bool iOwnRow) {
    if (iEntry == nullptr) {
        return;
    }
    // An update can come before Awake; without this the handles would still be empty and the texts
    // skipped.
    Bind();
    if (engine::ui::Text* name = txt_name.Get()) {
        name->SetText(iEntry->nickname);
    }
    if (engine::ui::Text* rank = txt_rank.Get()) {
        if (iOwnRow) {
            // The own row does not fall back to id: id starts at 0, so an unranked player would
            // appear as number 1.
            rank->SetText(iEntry->pos >= 0 ? Format("{0}", iEntry->pos + 1) : std::string("-"));
        } else {
            // A pos of -1 means the entry has no place of its own, so its index counts: id 3 shows
            // "4". With pos 7 the row shows "8" whatever its id.
            rank->SetText(Format("{0}", (iEntry->pos == -1 ? id : iEntry->pos) + 1));
        }
    }
    if (engine::ui::Text* gold = txt_gold.Get()) {
        gold->SetText(iEntry->gold);
    }
    ShowAvatar(Loader(), img_icon.Get(), headIcon.Get(), iEntry->avatar);
}

std::string RankItem::GoldText(const std::string& iGold) {
    return NumberUtil::IsNumeric(iGold) ? NumberUtil::UnitFormat(iGold) : iGold;
}

bool RankItem::LoadAvatarPicture(engine::AssetLoader* iLoader, engine::ui::Image* iIcon,
                                 const std::string& iAvatar) {
    if (iIcon == nullptr) {
        return false;
    }
    UIHelp::EnsureSprites("Rank", kHeadSprite);
    UIHelp::EnsureSprites("Avatar", FakeFriend::FAKE_FRIEND_HEAD_POOL[0]);
    // The icon set's pictures (the bots' among them) are sprites of that name.
    if (!iAvatar.empty() && engine::ui::SpriteRegistry::Instance().Find(iAvatar) != nullptr) {
        iIcon->SetSprite(iAvatar);
        return true;
    }
    // The default head goes on before the load starts; set afterwards, it could replace a picture
    // that was already there. An empty avatar stops here without a load.
    iIcon->SetSprite(std::string(kHeadSprite));
    return !iAvatar.empty() && TextureUtil::LoadImage(iLoader, iIcon, iAvatar, false);
}

void RankItem::ShowAvatar(engine::AssetLoader* iLoader, engine::ui::Image* iIcon,
                          engine::GameObject* iHead, const std::string& iAvatar) {
    // Image and head take opposite states from this one result, so they do not show together. A
    // missing image counts as not shown and brings up the head.
    const bool shown = LoadAvatarPicture(iLoader, iIcon, iAvatar);
    if (iIcon != nullptr) {
        iIcon->GetGameObject()->SetActive(shown);
    }
    SetShown(iHead, !shown);
}

}  // namespace hx
