/*
 * Draws a friends ranking row as a second pass over the global one. The base fills name, global
 * place, gold and picture, then UpdateRankNo overwrites the place with the friends place or swaps
 * it for a medal. Ranking hands the friends list to the inherited UpdateUI, so the row's id counts
 * positions in that list.
 */
#include "progression/UIEventRankFriendItem.h"

#include "core/Format.h"
#include "core/UIPanelBinding.h"
#include "data/save/EventDataInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"

namespace hx {

void UIEventRankFriendItem::Bind() {
    // The flag is read before the base call, so the medals are looked up only in a call that began
    // unbound.
    const bool bound = _bound;
    RankItem::Bind();
    if (bound) {
        return;
    }
    engine::Transform& row = GetGameObject()->GetTransform();
    engine::Handle<engine::GameObject>* medals[] = {&RankIcon1, &RankIcon2, &RankIcon3};
    for (int i = 0; i < 3; ++i) {
        if (engine::Transform* t = FindDeep(row, Format("RankIcon{0}", i + 1))) {
            *medals[i] = &t->GetGameObject();
        }
    }
}

std::vector<EventRankItem> UIEventRankFriendItem::Ranking(EventDataInfo& iRecord) {
    std::optional<EventRankItem> self;
    return iRecord.GetFriendsRank(self);
}

engine::GameObject* UIEventRankFriendItem::Medal(int iPlace) const {
    switch (iPlace) {
        case 1:
            return RankIcon1.Get();
        case 2:
            return RankIcon2.Get();
        case 3:
            return RankIcon3.Get();
        default:
            return nullptr;
    }
}

void UIEventRankFriendItem::UpdateByData(const EventRankItem* iRow) {
    UIEventRankGlobalItem::UpdateByData(iRow);
    if (iRow != nullptr) {
        UpdateRankNo(*iRow);
    }
}

void UIEventRankFriendItem::UpdateRankNo(const EventRankItem& iRow) {
    Bind();
    const int number = iRow.FriendRankNo;
    for (int place = 1; place <= 3; ++place) {
        // FriendRankNo counts from 0: 1 shows RankIcon2 and hides the number, while 3 hides the
        // three medals and writes "4".
        SetShown(Medal(place), number == place - 1);
    }
    const bool medal = number >= 0 && number <= 2;
    if (engine::ui::Text* rank = txt_rank.Get()) {
        rank->GetGameObject()->SetActive(!medal);
        if (!medal) {
            rank->SetText(Format("{0}", number + 1));
        }
    }
}

}  // namespace hx
