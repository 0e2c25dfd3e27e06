/*
 * Fills the player's own ranking row from a friend record, drawing the avatar with the same code
 * as the other ranking rows. Bind looks up the row's parts once, from Awake or from the first
 * update, whichever comes first. An update writes the texts that were found and passes over the
 * others.
 */
#include "net/MySocialInteractItem.h"

#include "core/Format.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/FriendSnsData.h"
#include "net/RankItem.h"

namespace hx {

MySocialInteractItem::MySocialInteractItem() : _loader(engine::AssetLoader::Allocate()) {}

// Defined here, where AssetLoader is a complete type: the unique_ptr member could not delete what
// the header only forward-declares.
MySocialInteractItem::~MySocialInteractItem() = default;

void MySocialInteractItem::Awake() {
    Bind();
}

void MySocialInteractItem::OnDestroy() {
    if (_loader != nullptr) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void MySocialInteractItem::Bind() {
    if (_bound) {
        return;
    }
    // Set before the search, so a part missing from the layout is not looked for again.
    _bound = true;
    UIHelp::EnsureSprites("Rank", RankItem::kHeadSprite);
    engine::GameObject& row = *GetGameObject();
    img_icon = BindDeep<engine::ui::Image>(row, "img_icon", NAME);
    txt_name = BindDeep<engine::ui::Text>(row, "txt_name", NAME);
    txt_gold = BindDeep<engine::ui::Text>(row, "txt_gold", NAME);
    txt_rank = BindDeep<engine::ui::Text>(row, "txt_rank", NAME);
    if (engine::Transform* head = FindDeep(row.GetTransform(), "headIcon")) {
        headIcon = &head->GetGameObject();
    }
}

void MySocialInteractItem::UpdateItemByData(const FriendSnsData* iFriend) {
    if (iFriend == nullptr) {
        return;
    }
    Bind();
    if (engine::ui::Text* name = txt_name.Get()) {
        name->SetText(iFriend->NickName);
    }
    if (engine::ui::Text* rank = txt_rank.Get()) {
        // RankNo counts from 1 and is shown unchanged, unlike the 0-based pos of the global
        // ranking rows.
        rank->SetText(iFriend->RankNo > 0 ? Format("{0}", iFriend->RankNo) : std::string("-"));
    }
    if (engine::ui::Text* gold = txt_gold.Get()) {
        gold->SetText(NumberUtil::UnitFormat(iFriend->Gold));
    }
    RankItem::ShowAvatar(_loader.get(), img_icon.Get(), headIcon.Get(), iFriend->Avatar);
}

}  // namespace hx
