// A row of the event's global ranking: the list view hands it a position in the ranking, and it
// draws that row of the record of the event the ranking panel shows (the running event's key
// when it stands outside such a panel). The podium slots draw given rows (RefreshByData).
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "data/save/EventRankItem.h"
#include "net/RankItem.h"

namespace hx {

class EventDataInfo;

class UIEventRankGlobalItem : public RankItem {
  public:
    static constexpr const char* NAME = "UIEventRankGlobalItem";

    // Row id of the ranking, drawn by UpdateByData; without a record an error line.
    void UpdateUI() override;
    // Name, place (GlobalRankNo + 1), gold (unit format when a number) and picture; nothing for
    // no row.
    virtual void UpdateByData(const EventRankItem* iRow);
    // Keeps the row and draws it.
    void InitByData(const EventRankItem& iRow);
    // Draws the row without keeping it.
    void RefreshByData(const EventRankItem& iRow) { UpdateByData(&iRow); }
    const std::optional<EventRankItem>& Data() const { return _data; }

    // The key of the event whose ranking the row shows.
    std::string EventKey() const;

  protected:
    // The ranking the row reads: the global one here.
    virtual std::vector<EventRankItem> Ranking(EventDataInfo& iRecord);

    std::optional<EventRankItem> _data;
};

}  // namespace hx
