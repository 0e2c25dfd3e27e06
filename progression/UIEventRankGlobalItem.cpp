/*
 * Draws one ranking row from the save record of an event. UpdateUI finds the event key, fetches
 * the ranking through the virtual Ranking and passes the row at position id to the virtual
 * UpdateByData, so a subclass can change the source, the drawing or both. InitByData and
 * RefreshByData skip the lookup and draw a row they are given.
 */
#include "progression/UIEventRankGlobalItem.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "progression/UIEventRankLayer.h"
#include "world/BuildingManager.h"

namespace hx {

std::string UIEventRankGlobalItem::EventKey() const {
    for (engine::Transform* t = const_cast<UIEventRankGlobalItem*>(this)->GetTransform();
         t != nullptr; t = t->Parent()) {
        if (auto* panel = t->GetGameObject().GetComponent<UIEventRankLayer>()) {
            if (!panel->EventKey().empty()) {
                return panel->EventKey();
            }
            // The nearest panel ends the walk even when its key is empty; the running event's key
            // then applies.
            break;
        }
    }
    return BuildingManager::Instance().CurEventKey;
}

std::vector<EventRankItem> UIEventRankGlobalItem::Ranking(EventDataInfo& iRecord) {
    std::optional<EventRankItem> self;
    return iRecord.GetGlobalRank(self);
}

void UIEventRankGlobalItem::UpdateUI() {
    const std::string key = EventKey();
    GameData* data = GameDataManager::Instance().FindGameData();
    EventDataInfo* record = data != nullptr ? data->playerInfo.GetEventDataByKey(key) : nullptr;
    if (record == nullptr) {
        GameLog::Error(NAME, Format("UpdateUI():活动数据不存在!(EventKey:{0})", key));
        return;
    }
    const std::vector<EventRankItem> rows = Ranking(*record);
    // The row points into the local list, so it is valid only during this call. With 3 rows, ids 0
    // to 2 draw; id 3 passes nullptr and leaves the texts as they were.
    UpdateByData(id >= 0 && static_cast<std::size_t>(id) < rows.size()
                     ? &rows[static_cast<std::size_t>(id)]
                     : nullptr);
}

void UIEventRankGlobalItem::UpdateByData(const EventRankItem* iRow) {
    if (iRow == nullptr) {
        return;
    }
    Bind();
    if (engine::ui::Text* name = txt_name.Get()) {
        name->SetText(iRow->NickName.value_or(""));
    }
    if (engine::ui::Text* rank = txt_rank.Get()) {
        rank->SetText(Format("{0}", iRow->GlobalRankNo + 1));
    }
    if (engine::ui::Text* gold = txt_gold.Get()) {
        gold->SetText(GoldText(iRow->Gold.value_or("")));
    }
    ShowAvatar(Loader(), img_icon.Get(), headIcon.Get(), iRow->Avatar.value_or(""));
}

void UIEventRankGlobalItem::InitByData(const EventRankItem& iRow) {
    _data = iRow;
    // Draws from the kept copy, not from the caller's row.
    UpdateByData(&*_data);
}

}  // namespace hx
