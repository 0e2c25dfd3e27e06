/*
 * Fills one ranking row from an entry handed in by the caller. Both Awake and InitByData go
 * through Bind, which looks the widgets up by name once, so the two may run in either order. The
 * asset loader taken in the constructor serves the picture and is given back in OnDestroy.
 */
#include "net/UIRankSelfPanel.h"

#include <string>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/UIPanelBinding.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "net/RankItem.h"

namespace hx {

UIRankSelfPanel::UIRankSelfPanel() : _loader(engine::AssetLoader::Allocate()) {}

UIRankSelfPanel::~UIRankSelfPanel() = default;

void UIRankSelfPanel::Awake() {
    Bind();
}

void UIRankSelfPanel::OnDestroy() {
    if (_loader != nullptr) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void UIRankSelfPanel::Bind() {
    if (_bound) {
        return;
    }
    _bound = true;
    engine::GameObject& panel = *GetGameObject();
    AvatarIcon = BindDeep<engine::ui::Image>(panel, "AvatarIcon", NAME);
    NickName = BindDeep<engine::ui::Text>(panel, "NickName", NAME);
    Gold = BindDeep<engine::ui::Text>(panel, "Gold", NAME);
    RankNo = BindDeep<engine::ui::Text>(panel, "RankNo", NAME);
    if (engine::Transform* head = FindDeep(panel.GetTransform(), "DefaultHeadIcon")) {
        DefaultHeadIcon = &head->GetGameObject();
    }
}

void UIRankSelfPanel::InitByData(const EventRankItem* iEntry, bool iIsGlobalRank) {
    Bind();
    _isGlobalRank = iIsGlobalRank;
    // The entry is copied, so Data() stays valid after the caller's row is gone; a null entry
    // clears it.
    _data = iEntry != nullptr ? std::optional<EventRankItem>(*iEntry) : std::nullopt;
    // Read before the flag is set, since only this call may start the picture load further down.
    const bool first = !_initialized;
    _initialized = true;
    if (iEntry == nullptr) {
        return;
    }
    if (engine::ui::Text* name = NickName.Get()) {
        name->SetText(iEntry->NickName.value_or(""));
    }
    if (engine::ui::Text* rank = RankNo.Get()) {
        const int number = iIsGlobalRank ? iEntry->GlobalRankNo : iEntry->FriendRankNo;
        // Numbers count from 0: 0 shows "1" and 11 shows "12", while -1 shows "-".
        rank->SetText(number == -1 ? std::string("-") : Format("{0}", number + 1));
    }
    if (engine::ui::Text* gold = Gold.Get()) {
        gold->SetText(RankItem::GoldText(iEntry->Gold.value_or("")));
    }
    if (first) {
        RankItem::ShowAvatar(_loader.get(), AvatarIcon.Get(), DefaultHeadIcon.Get(),
                             iEntry->Avatar.value_or(""));
    }
}

}  // namespace hx
