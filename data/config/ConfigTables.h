// The 36 configuration tables in file order. Both the game's loader and the sheet packer
// walk this list, so the two always agree on the order.
#pragma once

#include <cstddef>
#include <type_traits>

#include "data/config/EntityData_AvatarCfgMgr.h"
#include "data/config/EntityData_BuffCfgMgr.h"
#include "data/config/EntityData_BuildingResBundleCfgMgr.h"
#include "data/config/EntityData_BuildingResCfgMgr.h"
#include "data/config/EntityData_BuildingResStepReqCfgMgr.h"
#include "data/config/EntityData_CardCfgMgr.h"
#include "data/config/EntityData_ChestCfgMgr.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/config/EntityData_CropsCfgMgr.h"
#include "data/config/EntityData_EventRewardCfgMgr.h"
#include "data/config/EntityData_ExplorerEventsCfgMgr.h"
#include "data/config/EntityData_FarmLandCfgMgr.h"
#include "data/config/EntityData_FishingSpotCfgMgr.h"
#include "data/config/EntityData_GoogleBoardCfgMgr.h"
#include "data/config/EntityData_GuideCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_IslandCfgMgr.h"
#include "data/config/EntityData_ItemBundleCfgMgr.h"
#include "data/config/EntityData_ItemCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_MissionCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/config/EntityData_PopTipsCfgMgr.h"
#include "data/config/EntityData_RebuildCfgMgr.h"
#include "data/config/EntityData_SceneWaterInfoCfgMgr.h"
#include "data/config/EntityData_SettingsCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpbyCoinCfgMgr.h"
#include "data/config/EntityData_SystemCfgMgr.h"
#include "data/config/EntityData_TestCfgMgr.h"
#include "data/config/EntityData_TipsCfgMgr.h"
#include "data/config/EntityData_TouristSpotCfgMgr.h"
#include "data/config/EntityData_UITextsCfgMgr.h"
#include "data/config/EntityData_achievementCfgMgr.h"

namespace hx {

// Must equal the number of calls in ForEachConfigTable. Adding a table there without raising this
// would produce messages such as "table 37 of 36".
inline constexpr std::size_t kConfigTableCount = 36;

// Calls f.template operator()<Mgr>() for every table manager, in file order.
template <class F>
void ForEachConfigTable(F&& f) {
    // The order of these calls is the file layout. A table block starts with its row count and
    // carries no name or tag, so swapping two lines would make one table's bytes be read as
    // another's rows. The include list above is no guide: this table comes first here and last
    // there. The manager type cannot be deduced from an argument, hence the explicit operator()
    // call.
    f.template operator()<EntityData_achievementCfgMgr>();
    f.template operator()<EntityData_AvatarCfgMgr>();
    f.template operator()<EntityData_BuffCfgMgr>();
    // Precedes the bundle table, the reverse of the include order.
    f.template operator()<EntityData_BuildingResCfgMgr>();
    f.template operator()<EntityData_BuildingResBundleCfgMgr>();
    f.template operator()<EntityData_BuildingResStepReqCfgMgr>();
    f.template operator()<EntityData_CardCfgMgr>();
    f.template operator()<EntityData_ChestCfgMgr>();
    f.template operator()<EntityData_CollectionCfgMgr>();
    // Crops are kept as a plain list, so rows with equal values all stay and a second load without
    // a reset appends them again.
    f.template operator()<EntityData_CropsCfgMgr>();
    f.template operator()<EntityData_EventRewardCfgMgr>();
    f.template operator()<EntityData_ExplorerEventsCfgMgr>();
    f.template operator()<EntityData_FarmLandCfgMgr>();
    f.template operator()<EntityData_FishingSpotCfgMgr>();
    f.template operator()<EntityData_GoogleBoardCfgMgr>();
    f.template operator()<EntityData_GuideCfgMgr>();
    f.template operator()<EntityData_HouseCfgMgr>();
    f.template operator()<EntityData_IslandCfgMgr>();
    // Here too the order differs from the includes: items come before item bundles.
    f.template operator()<EntityData_ItemCfgMgr>();
    f.template operator()<EntityData_ItemBundleCfgMgr>();
    f.template operator()<EntityData_ManCfgMgr>();
    f.template operator()<EntityData_MissionCfgMgr>();
    f.template operator()<EntityData_OrnamentCfgMgr>();
    f.template operator()<EntityData_PlayerCfgMgr>();
    f.template operator()<EntityData_PopTipsCfgMgr>();
    f.template operator()<EntityData_RebuildCfgMgr>();
    f.template operator()<EntityData_SceneWaterInfoCfgMgr>();
    f.template operator()<EntityData_SettingsCfgMgr>();
    f.template operator()<EntityData_SpecialGuestInfoCfgMgr>();
    f.template operator()<EntityData_SpecialGuestLvlUpCfgMgr>();
    f.template operator()<EntityData_SpecialGuestLvlUpbyCoinCfgMgr>();
    f.template operator()<EntityData_SystemCfgMgr>();
    f.template operator()<EntityData_TestCfgMgr>();
    f.template operator()<EntityData_TipsCfgMgr>();
    f.template operator()<EntityData_TouristSpotCfgMgr>();
    // ConfigManager::Deserialize expects the packet to be used up after this call. A table
    // appended here therefore needs files that contain its block, if only a row count of 0.
    f.template operator()<EntityData_UITextsCfgMgr>();
}

// Calls f(row) for every row of the manager, in table order.
template <class Mgr, class F>
void ForEachConfigRow(F&& f) {
    // Mgr is a template parameter, so a missing List() makes the condition false instead of
    // stopping the build, and the branch not taken is never instantiated.
    if constexpr (requires { Mgr::Instance().List(); }) {
        for (const auto& row : Mgr::Instance().List()) {
            // The row is passed as a non-const reference, so changes made by f stay in the table.
            // f must not reload or reset this manager, since that would invalidate the loop.
            f(*row);
        }
    } else {
        // A repeated key is visited once, in its first position but with its last row: file keys
        // 5, 7, 5 give the third row, then the second.
        for (const auto& entry : Mgr::Instance().Dict()) {
            f(*entry.second);
        }
    }
}

}  // namespace hx
