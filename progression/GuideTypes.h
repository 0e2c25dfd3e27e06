// Names and kinds shared by the tutorial engine and its overlays.
#pragma once

#include <array>
#include <string_view>

namespace hx {

// The tutorial modules whose progress older saves kept under separate store keys, in value
// order. Code names a module by the text of a value.
enum class GuideStartEvent {
    gamestart = 0,
    finishfirstbuild = 1,
    superbuilder = 2,
    energyfull = 3,
    firsthousegem = 4,
    firendsocial = 5,
    sharebox = 6,
    portal = 7,
    ItemShop = 8,
};

inline constexpr std::array<std::string_view, 9> kGuideStartEventNames = {
    "gamestart",    "finishfirstbuild", "superbuilder", "energyfull", "firsthousegem",
    "firendsocial", "sharebox",         "portal",       "ItemShop"};

constexpr std::string_view GuideStartEventName(GuideStartEvent iEvent) {
    return kGuideStartEventNames[static_cast<size_t>(iEvent)];
}

// How a tutorial overlay points: an animated arrow, a hand over a cut-out, or a full mask.
enum class GuideType {
    drag = 0,
    click = 1,
    block = 2,
};

}  // namespace hx
