// Test support for the island world: configuration tables from typed rows (the saved state's
// helpers), a headless app whose asset loads complete in its services phase, and every
// singleton the house scene touches reset between tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>

#include "economy/MoleGiftController.h"
#include "economy/ShareBoxes.h"
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/tween/TweenManager.h"
#include "tests/data/save/SaveTestSupport.h"
#include "world/BuildingManager.h"
#include "world/CharacterShowMgr.h"
#include "world/DogHouseController.h"
#include "world/EffectManager.h"
#include "world/FootStepManager.h"
#include "world/HouseController.h"
#include "world/IslandController.h"
#include "world/OrnamentManager.h"
#include "world/PanelParticleExtension.h"
#include "world/WorldComponents.h"
#include "world/WorldHouseController.h"

namespace hx::test {

// Gives world tests a fresh headless app and clean singletons, and moves time on by hand. Start
// resets the world, builds the app and hooks the asset pump into its Services phase, so a
// requested asset arrives during a later Step and not inside the call that asked for it. Tests
// fill the tables and the saved data, make their requests and then step frames. TearDown destroys
// the app before it resets the singletons and the configuration.
inline void ResetWorld() {
    ResetSingletons();
    ShareBoxes::ResetInstance();
    MoleGiftController::ResetInstance();
    EffectManager::ResetInstance();
    FootStepManager::ResetInstance();
    CommonPanelParticleMgr::ResetInstance();
    CharacterShowMgr::ResetInstance();
    OrnamentManager::ResetInstance();
    WorldHouseController::ResetInstance();
    HouseController::ResetStatics();
}

// A house row naming its template and its work places.
inline EntityData_HouseCfg HouseRow(int id, const std::string& source = "", int tag = 0) {
    EntityData_HouseCfg r = House(id, tag);
    // The camera may range over 40 by 40 units on the ground, centred on the origin, and from 0 to
    // 30 in height.
    r.CameraBorderMin = {-20.0f, 0.0f, -20.0f};
    r.CameraBorderMax = {20.0f, 30.0f, 20.0f};
    r.SourceName = source;
    r.Period = 4.0f;
    return r;
}

class AppFixture : public ::testing::Test {
  protected:
    void SetUp() override { Start(HALVORNIX_ASSETS_DIR); }
    void TearDown() override {
        app_.reset();
        engine::AssetManager::Instance().Reset();
        ResetWorld();
        ConfigManager::ResetAll();
    }
    // Can be called again within a test to restart on another assets folder, since it drops the
    // previous app and world state first.
    void Start(const std::filesystem::path& assets) {
        ResetWorld();
        app_.reset();
        engine::AppOptions options;
        options.headless = true;
        options.assetsDir = assets.string();
        // The process id keeps test processes that run side by side out of each other's data:
        // process 4321 uses hx_world_test_4321.
        options.dataDir = (std::filesystem::temp_directory_path() /
                           ("hx_world_test_" + std::to_string(::getpid())))
                              .string();
        app_ = std::make_unique<engine::App>(options);
        // On failure this returns from Start alone, before the asset root and the pump are set;
        // gtest then skips the test body if SetUp made the call.
        ASSERT_TRUE(app_->Ok()) << app_->Error();
        engine::AssetManager::Instance().Reset();
        engine::AssetManager::Instance().SetRoot(assets);
        app_->AddHook(engine::FramePhase::Services,
                      [] { engine::AssetManager::Instance().Pump(); });
        RegisterWorldComponents();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            // Time is fixed at 1/30 s a frame, so Step(30) is one second however fast the test
            // runs.
            app_->Step(1.0 / 30.0);
        }
    }
    engine::Scene& Scene() { return app_->GetScene(); }
    // Tweens step with the frames (the runtime's tween phase).
    void StepTweens() {
        // The hook captures the fixture, which outlives the app it owns. Tweens stand still in
        // tests that do not call this.
        app_->AddHook(engine::FramePhase::Tween, [this] {
            engine::TweenManager::Instance().Step(app_->GetTime().DeltaTime());
        });
    }
    // Loads the shipped house 1001 as the house being built, to its first frame.
    DogHouseController* LoadHouse1001() {
        Tables()
            .Set<EntityData_HouseCfgMgr>({HouseRow(1001, "CampsitePrefab")})
            .Set<EntityData_IslandCfgMgr>({Island(1001, 1)})
            .Load();
        Data().playerInfo.MaxHouseId(1001);
        AddHouseRecord(1001, 0);
        HouseController::currentHouseId = 1001;
        bool done = false;
        BuildingManager::Instance().CreateBuildingById(1001, true, [&done] { done = true; });
        // The building arrives through the callback, so frames are run until it fires, ten at the
        // most.
        for (int i = 0; i < 10 && !done; ++i) {
            Step();
        }
        // Null means the house did not finish in those ten frames, so callers should check the
        // result before using it.
        return done ? BuildingManager::Instance().houseController() : nullptr;
    }
    GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    HouseInfo& AddHouseRecord(int id, int buildIndex = 0) {
        HouseInfo info;
        info.HouseId(id);
        info.BuildIndex(buildIndex);
        Data().islandInfo.houseInfoList.push_back(info);
        // Refers to the stored element and not to the local copy, so a test can go on editing the
        // record through it.
        return Data().islandInfo.houseInfoList.back();
    }

    // Null until Start and again after TearDown; Step and Scene dereference it unchecked.
    std::unique_ptr<engine::App> app_;
};

}  // namespace hx::test
