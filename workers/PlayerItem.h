// The builder's stats row: the level and the four stats of one builder level (gold per second,
// carry, load time, walking speed), used by the detail page and the worker shop's builder card.
// The stats of a level come from its builder row.
#pragma once

#include <array>
#include <string>

#include "data/config/EntityData_PlayerCfg.h"
#include "engine/scene/Component.h"
#include "world/LevelUpTip.h"

namespace hx {

class PlayerItem : public engine::Component {
  public:
    // A stat's value text and unit, in the order earning, load capability, loading speed,
    // walking speed.
    struct Stat {
        std::string value;
        std::string unit;
    };
    using Stats = std::array<Stat, 4>;
    static constexpr std::array<const char*, 4> kLines = {"earning", "loadCapability",
                                                          "loadingSpeed", "walkingSpeed"};

    template <class V>
    void Reflect(V&) {}

    // The stats of a builder row. The earning estimate is the carry over twice the loading time
    // plus 20 over the walking speed; a zero divisor gives 0.
    static Stats StatsOf(const EntityData_PlayerCfg& iRow);
    // "Lv.{0}" in the player's language.
    static std::string LevelText(int iLevel);
    // Fills the stat lines under iRoot from the previous and the new level's rows; a line whose
    // row is missing is left empty.
    static void FillLines(engine::Transform& iRoot, int iPrevious, int iNew);

    // Fills the row for that level (no rise: the level against itself).
    void UpdateUI(int iLevel);
    std::string LevelLabel() const;
};

}  // namespace hx
