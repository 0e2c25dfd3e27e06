/*
 * Turns a builder row into four short display strings and writes them, with the level, into text
 * widgets below a root. StatsOf does the arithmetic for one row, FillLines sets two rows side by
 * side line by line, and UpdateUI reuses that with the same level on both sides. Rows are looked
 * up anew on each fill, and LevelLabel reads its text back from the widget.
 */
#include "workers/PlayerItem.h"

#include <cmath>
#include <cstdlib>

#include "core/Localization.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Text.h"
#include "workers/Player.h"

namespace hx {

namespace {

// A value written as a whole number, rounded half away from zero.
std::string Whole(double iValue) {
    // llround has no defined result for infinity or NaN, so those become "0" first. Otherwise 2.5
    // gives "3" and -2.5 gives "-3".
    if (!std::isfinite(iValue)) {
        return "0";
    }
    return std::to_string(std::llround(iValue));
}

}  // namespace

PlayerItem::Stats PlayerItem::StatsOf(const EntityData_PlayerCfg& iRow) {
    const std::string carry = Player::CarryValue(&iRow);
    const double bricks = std::strtod(carry.c_str(), nullptr);
    // The divisor is summed in single precision, as the rows hold it.
    const float walk = iRow.BaseMoveSpeed != 0.0f ? 20.0f / iRow.BaseMoveSpeed : 0.0f;
    // With carry "30", load 2 and walking speed 4, walk is 5, the divisor is 2 + 5 + 2 = 9, and 30
    // / 9 = 3.33 shows as "3/s".
    const float divisor = iRow.BaseLoadSpeed + walk + iRow.BaseLoadSpeed;
    const bool valid = iRow.BaseMoveSpeed != 0.0f && divisor != 0.0f && std::isfinite(divisor);
    // The order must match kLines, since FillLines pairs the two by index.
    return {{{Whole(valid ? bricks / static_cast<double>(divisor) : 0.0), "/s"},
             {carry, "kg"},
             {Whole(iRow.BaseLoadSpeed), "s"},
             {Whole(iRow.BaseMoveSpeed), ""}}};
}

std::string PlayerItem::LevelText(int iLevel) {
    return Localization::Instance().Get(UIHelp::GetUITextById(UITextsType::Lv),
                                        {std::to_string(iLevel)});
}

void PlayerItem::FillLines(engine::Transform& iRoot, int iPrevious, int iNew) {
    const auto previous = EntityData_PlayerCfgMgr::Instance().GetDataByID(iPrevious);
    const auto now = EntityData_PlayerCfgMgr::Instance().GetDataByID(iNew);
    Stats before;
    Stats after;
    if (previous != nullptr) {
        before = StatsOf(*previous);
    }
    if (now != nullptr) {
        after = StatsOf(*now);
    }
    for (std::size_t i = 0; i < kLines.size(); ++i) {
        engine::Transform* line = iRoot.Find(kLines[i]);
        auto* tip = line != nullptr ? line->GetGameObject().GetComponent<LevelUpTip>() : nullptr;
        if (tip == nullptr) {
            continue;
        }
        // One missing row clears every line found, even when the other row exists.
        if (previous == nullptr || now == nullptr) {
            tip->Clear();
        } else {
            tip->init(before[i].value, after[i].value, after[i].unit);
        }
    }
}

void PlayerItem::UpdateUI(int iLevel) {
    engine::Transform& root = GetGameObject()->GetTransform();
    if (engine::Transform* level = root.Find("txt_level")) {
        if (auto* text = level->GetGameObject().GetComponent<engine::ui::Text>()) {
            text->SetText(LevelText(iLevel));
        }
    }
    FillLines(root, iLevel, iLevel);
}

std::string PlayerItem::LevelLabel() const {
    engine::Transform* level = GetGameObject()->GetTransform().Find("txt_level");
    auto* text =
        level != nullptr ? level->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string();
}

}  // namespace hx
