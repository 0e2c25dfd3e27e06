// The input records that the --panel debug flag opens panels with, for the panels that show
// nothing without one (the cut-scene player, the unlock banner, the event welcome, the ornaments
// editor, the tutorial's overlays and dialog), and the levels the game opens them on.
#pragma once

#include <string>

#include "core/PanelData.h"
#include "core/PanelLevel.h"

namespace hx {

class DebugPanelSamples {
  public:
    // The record for the named panel, or null when it opens without one.
    static UIDataPtr For(const std::string& iPanel);
    // The level the game opens the named panel on (the cut-scene player and the tutorial's
    // overlays and dialog over everything as the tutorial opens them, the ornaments editor on
    // Common, the message box in front, the FAQ page on Const, the materials effect under the
    // pages); PopUI for the others.
    static PanelLevel LevelFor(const std::string& iPanel);
};

}  // namespace hx
