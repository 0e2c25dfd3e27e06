// Shared set-up of the benchmarks that run the whole game: every singleton of the game reset,
// and the game booted headless as `halvornix --headless` boots it, over the built assets and a
// fresh data folder of its own (empty, or holding one of the saved games of tests/data/saves)
// that is removed again afterwards.
#pragma once

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <variant>

#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/ListenerType.h"
#include "core/LoadingController.h"
#include "core/TimeController.h"
#include "core/UIManager.h"
#include "data/config/ConfigManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/StorageUtil.h"
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/ViewComponents.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "tasks/NormalTaskManger.h"
#include "tasks/PlayerTaskManger.h"
#include "tasks/ResourceStationManager.h"
#include "tests/core/ResetGameSingletons.h"
#include "tests/core/SavedGameFile.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/CharacterShowMgr.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"
#include "world/IslandController.h"
#include "world/WorldHouseController.h"

namespace hx::bench {

// A /proc/self/status value in kB ("VmHWM" the peak resident size, "VmRSS" the current one);
// 0 when unreadable.
inline double StatusKb(const std::string& iKey) {
    std::ifstream in("/proc/self/status");
    std::string line;
    while (std::getline(in, line)) {
        if (line.rfind(iKey + ":", 0) == 0) {
            return std::stod(line.substr(iKey.size() + 1));
        }
    }
    return 0.0;
}

// Makes the peak resident size ("VmHWM") start again from the current size.
inline void ResetPeakMemory() {
    std::ofstream("/proc/self/clear_refs") << "5";
}

// Every singleton of the game back to its start (the tests' reset, and the workers, tasks and
// stations the booted benchmarks bring up), and the asset cache emptied.
inline void ResetGame() {
    hx::testing::ResetGameSingletons();
    CharacterShowMgr::ResetInstance();
    WorkersFactory::ResetInstance();
    NormalTaskManger::ResetInstance();
    PlayerTaskManger::ResetInstance();
    ResourceStationManager::ResetInstance();
    HouseManager::ResetInstance();
    engine::AssetManager::Instance().Reset();
}

// Writes the saved game iSave of tests/data/saves into the store of iFolder, as scripts/load-save
// does; false when it cannot be read or stored.
inline bool WriteSaveTo(const std::filesystem::path& iFolder, const std::string& iSave) {
    engine::KeyValueStore store(iFolder);
    return hx::testing::WriteSavedGame(
               std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/" + iSave, store) &&
           store.IsOpen() && store.Flush();
}

// A headless app over the built assets and the data folder iFolder (in the temporary folder),
// with its runtime and the view and UI components; Start boots the game on it. The app goes,
// the folder is removed and the game reset when the object goes.
class BootedGame {
  public:
    explicit BootedGame(const std::string& iFolder)
        : _folder(std::filesystem::temp_directory_path() / iFolder) {
        engine::Log::SetThreshold(engine::LogLevel::Error);
        std::filesystem::remove_all(_folder);
        ResetGame();
        engine::AppOptions options;
        options.headless = true;
        options.assetsDir = HALVORNIX_ASSETS_DIR;
        options.dataDir = _folder.string();
        _app = std::make_unique<engine::App>(options);
        _runtime = std::make_unique<engine::Runtime>(*_app);
        engine::RegisterViewComponents();
        engine::ui::RegisterUiComponents();
    }
    ~BootedGame() {
        EventListenerManager::Instance().RemoveEventListener(this);
        _runtime.reset();
        _app.reset();
        std::filesystem::remove_all(_folder);
        ResetGame();
    }
    BootedGame(const BootedGame&) = delete;
    BootedGame& operator=(const BootedGame&) = delete;

    // Writes the saved game iSave of tests/data/saves into the data folder, before Start
    // (WriteSaveTo); false when it cannot be read or stored.
    bool WriteSave(const std::string& iSave) { return WriteSaveTo(_folder, iSave); }
    // Before Start: every tutorial module the game raises is recorded complete, as a save past
    // the opening tutorial holds, so the island works instead of waiting for its cut scene.
    void PassOpeningTutorial() {
        EventListenerManager::Instance().AddEventListener(
            ListenerType::OnGuidConditionEvent, this, [](const EventArgs& a) {
                const std::string* name = a.empty() ? nullptr : std::get_if<std::string>(&a[0]);
                if (name != nullptr && !name->empty()) {
                    GuideManager::Instance().GuideInfo.CompleteModule[*name] = true;
                }
            });
    }
    // Boots the game and runs iFrames frames of 1/30 s.
    void Start(int iFrames) {
        GameBoot::Start(*_app);
        Step(iFrames);
    }
    void Step(int iFrames = 1) {
        for (int i = 0; i < iFrames; ++i) {
            _app->Step(1.0 / 30.0);
        }
    }
    engine::App& App() { return *_app; }

    // The full island: the ten board slots filled with the workers of levels 1 to 10, each sent
    // onto the island, and every resource station grown.
    static void FillIsland() {
        if (WarPlatformInfo* board =
                GameDataManager::Instance().GetGameData().GetMergeItemsInfo()) {
            board->unitInfoList.resize(std::max<std::size_t>(board->unitInfoList.size(), 10));
            for (int i = 0; i < 10; ++i) {
                PlatformUnitInfo& slot = board->unitInfoList[static_cast<std::size_t>(i)];
                slot.Index = i;
                slot.ItemId = 1001 + i;
                slot.State = PlatformUnitState::Used;
                WorkersFactory::Instance().CreateWorkManById(i, slot.ItemId, true, glm::vec2(0.0f),
                                                             true);
            }
        }
        ResourceStationManager& stations = ResourceStationManager::Instance();
        for (int i = 0; i < stations.MaxStationCount(); ++i) {
            stations.AddStationCount();
        }
    }

  private:
    std::filesystem::path _folder;
    std::unique_ptr<engine::App> _app;
    std::unique_ptr<engine::Runtime> _runtime;
};

}  // namespace hx::bench
