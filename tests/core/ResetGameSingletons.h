// Every game singleton back to its start, for the test fixtures and the benchmarks that boot
// the whole game more than once in one process.
#pragma once

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/GameController.h"
#include "core/GameLog.h"
#include "core/LoadingController.h"
#include "core/NativeSupport.h"
#include "core/SaveNotice.h"
#include "core/StorageImage.h"
#include "core/TimeController.h"
#include "core/UIManager.h"
#include "core/WaitTimeManager.h"
#include "data/config/ConfigManager.h"
#include "data/save/GameDataManager.h"
#include "data/save/StorageUtil.h"
#include "economy/DriftingBox.h"
#include "economy/EarningController.h"
#include "economy/MoleGiftController.h"
#include "economy/ShareBoxes.h"
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/Frontend.h"
#include "engine/view/ViewComponents.h"
#include "merge/CollectionsShowMgr.h"
#include "merge/MergeController.h"
#include "net/HttpManager.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "platform/ADListener.h"
#include "platform/AdManager.h"
#include "platform/AdPointsController.h"
#include "platform/GPArchivementManager.h"
#include "platform/PlatformBridge.h"
#include "platform/ProductManager.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "progression/TaskManager.h"
#include "world/BuildingManager.h"
#include "world/CharacterShowMgr.h"
#include "world/HouseController.h"
#include "world/IslandController.h"
#include "world/OrnamentManager.h"
#include "world/WorldHouseController.h"

namespace hx::testing {

// Puts process-wide state back to its starting point, so that the next boot in the same process
// does not see what the last one left. The resets run straight through in one call, and static
// settings that a class keeps beside its instance are set here by hand. Values wanted from a
// finished run, such as GameDataManager::Instance().GetGameData(), have to be read before the
// call.
inline void ResetGameSingletons() {
    AudioManager::ResetInstance();
    // Tests compare SessionTime() with fixed seconds such as 30 and 90, so a count carried over
    // from an earlier boot would shift them.
    TimeController::ResetInstance();
    LoadingController::ResetInstance();
    UIManager::ResetInstance();
    BuildingManager::ResetInstance();
    // A static flag, assigned here so that the next boot starts with true whatever the last run
    // left in it.
    BuildingManager::IsSelf = true;
    WorldHouseController::ResetInstance();
    IslandController::ResetInstance();
    HouseController::ResetStatics();
    CharacterShowMgr::ResetInstance();
    CollectionsShowMgr::ResetInstance();
    OrnamentManager::ResetInstance();
    GameDataManager::ResetInstance();
    GuideManager::ResetInstance();
    SocialContactManager::ResetInstance();
    EventListenerManager::ResetInstance();
    StorageUtil::Reset();
    StorageImage::ResetInstance();
    ServerUtil::Reset();
    HttpManager::ResetForTests();
    // Tests check Told().size() against exact numbers, 1 or 2, so a notice left from an earlier
    // run would make them fail.
    SaveNotice::Reset();
    QelSdk::Reset();
    PlatformBridge::ResetForTests();
    ProductManager::ResetInstance();
    AdManager::ResetInstance();
    NativeSupport::Reset();
    MergeController::ResetInstance();
    // These two setters are static, so they are called with null to keep a value given by one test
    // out of the next.
    MergeController::SetRandom(nullptr);
    MergeController::SetGuestBuff(nullptr);
    AdPointsController::ResetInstance();
    ADListener::Reset();
    DriftingBox::Reset();
    MoleGiftController::ResetInstance();
    GPArchivementManager::ResetInstance();
    // Unlocked achievements have a clearing function of their own, called in addition to Reset()
    // above.
    NativeSupport::ClearUnlockedAchievements();
    ShareBoxes::ResetInstance();
    ConfigManager::ResetAll();
    GameLog::Reset();
    GameController::keepInfoLog = false;
    EarningController::ResetInstance();
    TaskManager::ResetInstance();
}

}  // namespace hx::testing
