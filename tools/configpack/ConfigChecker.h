// Checks the loaded tables against each other: keys unique within a sheet, every id that a
// row names exists in its table, value shapes the game relies on (pairs, ranges, limits),
// each house's build-step rows covering its blocks from 0 without gaps or overlaps (a timed
// event's house: the 36 floors of ten blocks of its tower), and the tutorial's rows in the forms
// its engine applies.
#pragma once

#include <cstdint>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "tools/configpack/ConfigSheetPacker.h"

namespace hx {

class ConfigChecker {
  public:
    // One line per problem, each naming the sheet row; empty when all is well. blockCounts
    // (house id to block count) adds the end of each house's block range to the coverage
    // check for the houses it lists. layouts is the folder of the panel layouts
    // (<PanelName>.json) that the tutorial's panel steps must name and whose shop labels must
    // come from the product list; empty: not checked. english is the English language file
    // that must hold every text key the sheets name; empty: not checked. The products the
    // game sells are checked against the sheets always. pathClips is the folder of the
    // path clips (bundle "tourlist_path_anim") that each house's drifting box and each tour
    // spot of an island house play; empty: not checked.
    static std::vector<std::string> Check(const SheetIndex& index,
                                          const std::map<int32_t, int32_t>& blockCounts = {},
                                          const std::filesystem::path& layouts = {},
                                          const std::filesystem::path& english = {},
                                          const std::filesystem::path& pathClips = {});
};

}  // namespace hx
