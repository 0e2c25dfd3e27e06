/*
 * Feeds two independent pairs of numbers to one widget: the star counts go to the inherited fill,
 * while the shard counts appear only as text.
 */
#include "core/UIStarPieceProgressBar.h"

#include "core/Localization.h"
#include "core/UIHelp.h"

namespace hx {

void UIStarPieceProgressBar::UpdateByDetail(int iLevel, int iCurCount, int iMaxCount,
                                            int iShardCount, int iMaxShardCount, bool iPlayEffect) {
    UpdateByCount(iCurCount, iMaxCount, iPlayEffect);
    // Either text may be unset; a null handle skips only its own label.
    if (engine::ui::Text* detail = PieceDetail.Get()) {
        detail->SetText(std::to_string(iShardCount) + "/" + std::to_string(iMaxShardCount));
    }
    if (engine::ui::Text* level = Level.Get()) {
        level->SetText(Localization::Instance().Get(UIHelp::GetUITextById(UITextsType::Lv),
                                                    {std::to_string(iLevel)}));
    }
}

}  // namespace hx
