// A row of the event's friends ranking: as a global row, with the friends place; places 1 to 3
// show their medal instead of the number.
#pragma once

#include "engine/base/Object.h"
#include "progression/UIEventRankGlobalItem.h"

namespace hx {

class UIEventRankFriendItem : public UIEventRankGlobalItem {
  public:
    static constexpr const char* NAME = "UIEventRankFriendItem";

    void UpdateByData(const EventRankItem* iRow) override;
    // Medal RankIcon1..3 for FriendRankNo 0..2 (only that one) without the number; otherwise
    // the number FriendRankNo + 1.
    void UpdateRankNo(const EventRankItem& iRow);

    engine::GameObject* Medal(int iPlace) const;

  protected:
    void Bind() override;
    std::vector<EventRankItem> Ranking(EventDataInfo& iRecord) override;

  private:
    engine::Handle<engine::GameObject> RankIcon1;
    engine::Handle<engine::GameObject> RankIcon2;
    engine::Handle<engine::GameObject> RankIcon3;
};

}  // namespace hx
