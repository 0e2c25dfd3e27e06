// UI texts by id: rows of the UI-texts table, whose TipText is a localization key.
#pragma once

namespace hx {

enum class UITextsType : int {
    Free = 1001,
    Tomorrow = 1002,
    Lv = 1003,
    WorkIn = 1004,
    FinishBuild = 1005,
    Expolre = 1006,
    Offline = 1007,
    OrnamentUnlock = 1008,
    SpeedKeep = 1009,
    MoleMe = 1023,
    MoleFriend = 1024,
};

}  // namespace hx
