// A star bar with a shard count ("shards/maximum") and a level text (the UI text "Lv"
// formatted with the level).
#pragma once

#include "core/UIStarProgressBar.h"
#include "engine/ui/Text.h"

namespace hx {

class UIStarPieceProgressBar : public UIStarProgressBar {
  public:
    engine::Handle<engine::ui::Text> PieceDetail;
    engine::Handle<engine::ui::Text> Level;

    void UpdateByDetail(int iLevel, int iCurCount, int iMaxCount, int iShardCount,
                        int iMaxShardCount, bool iPlayEffect);

    template <class V>
    void Reflect(V& v) {
        UIStarProgressBar::Reflect(v);
        v.Field("PieceDetail", PieceDetail);
        v.Field("Level", Level);
    }
};

}  // namespace hx
