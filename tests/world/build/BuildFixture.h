// Test support for the house build loop: a headless app whose frames also step the builder's
// task chain, a house made in code from a list of blocks (or the shipped house 1001), the
// builder, and claiming a build step the way the build card does.
#pragma once

#include <filesystem>

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/UIHelp.h"
#include "data/config/ConfigManager.h"
#include "data/save/HouseInfo.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "spots/TourSpotController.h"
#include "tasks/PlayerTaskManger.h"
#include "tests/world/WorldFixture.h"
#include "workers/WorkersFactory.h"
#include "world/DogHouseBlocks.h"
#include "world/DogHouseController.h"
#include "world/HouseManager.h"
#include "world/HouseMesh.h"

namespace hx::test {

// Builds a small house in the app's scene and steps frames until the builder is done with it.
// LoadTables fills the config rows, MakeHouse turns a list of BlockSpec into objects, routes and a
// saved house record, StartBuilder creates the builder, Claim reserves a step and sends the
// builder out, and WaitIdle steps until it is free; a test with a builder calls them in that
// order. Much of the state they share sits in singletons, so ResetBuild runs before and after a
// test. A block's place in the list is the index that step ranges, BuildIndex and Shown use.
struct BlockSpec {
    std::string name;
    // A view, so the text must outlive the spec; MakeHouse copies it into a string when it tags
    // the block.
    std::string_view tag;
    // Number of child objects to create: bricks to lay for a build block, lumps to remove for a
    // digging block.
    int bricks;
};

inline BlockSpec BuildBlock(const std::string& name, int bricks) {
    return {name, ConstValue::TAG_BUILDHOUSE, bricks};
}
inline BlockSpec DigBlock(const std::string& name, int lumps) {
    return {name, ConstValue::TAG_POTHOLING, lumps};
}
// Has no child objects, hence 0. Its brick count comes from the water row that the number in its
// name picks, counted from 0: with rows of 4 and 6 bricks, pool0 counts 4 and pool1 counts 6.
inline BlockSpec WaterBlock(const std::string& name) {
    return {name, ConstValue::TAG_WATERING, 0};
}

// Both ends of the range belong to the step: after a claim of blocks 0 to 1 BuildIndex is 2.
inline EntityData_BuildingResStepReqCfg StepRow(int id, int house, int first, int last,
                                                const std::string& price, int res = 20,
                                                int ornament = 0) {
    // This is the free helper that makes a config row, not the fixture's Step that runs frames.
    EntityData_BuildingResStepReqCfg r = Step(id, house);
    r.StepRange = {first, last};
    r.BrickPrice = price;
    r.ResRequired = res;
    r.OrnamentID = ornament;
    return r;
}

// The speeds and the load are the same for whatever id is given, so builder timing in the tests
// does not depend on the level.
inline EntityData_PlayerCfg BuilderLevel(int id) {
    EntityData_PlayerCfg r = Level(id, id, 4);
    r.BaseMoveSpeed = 2.55f;
    r.BaseLoadSpeed = 1.18f;
    r.BaseUnloadSpeed = 0.98f;
    r.BaseBrickNum = "2";
    return r;
}

// The second argument is matched with the name of the house object, so it has to be TestHouse for
// a house from MakeHouse.
inline EntityData_SceneWaterInfoCfg WaterRowCfg(int id, const std::string& house, int bricks) {
    EntityData_SceneWaterInfoCfg r;
    r.ID = id;
    r.Name = house;
    // Local height of the water when empty and when full: a pool not yet passed stands at -1, a
    // finished one at 0.5.
    r.WaterInfo = {-1.0f, 0.5f};
    r.BrickNum = bricks;
    return r;
}

// Records bus events in order.
class EventLog {
  public:
    // Registers with this object as the owner, so a log must stay where it was made and not be
    // copied.
    explicit EventLog(const std::vector<std::string>& names) {
        for (const std::string& name : names) {
            // The name is captured by value because the listener outlives the loop and possibly
            // the caller's list.
            EventListenerManager::Instance().AddEventListener(
                name, this, [this, name] { events.push_back(name); });
        }
    }
    // Removes all listeners of this owner at once; without it the bus would call into a destroyed
    // log.
    ~EventLog() { EventListenerManager::Instance().RemoveEventListener(this); }
    int Count(const std::string& name) const {
        return static_cast<int>(std::count(events.begin(), events.end(), name));
    }
    std::vector<std::string> events;
};

class BuildFixture : public AppFixture {
  protected:
    static constexpr int kHouse = 1001;

    // The base comes first because it provides the app that the hooks are added to. The managers
    // are reset here too, in case an earlier test left state in them.
    void SetUp() override {
        AppFixture::SetUp();
        // The component types of the game, as a booted game has them (the gold labels).
        GameBoot::RegisterComponents();
        ResetBuild();
        // Without this hook the builder's tasks would not advance when a test steps frames, and
        // WaitIdle would run to its limit.
        hook_ = app_->AddHook(engine::FramePhase::Services,
                              [] { PlayerTaskManger::Instance().Update(); });
        // Tweens move by the app's frame time and not by the wall clock, so tests that count
        // frames give the same result on a slow machine.
        app_->AddHook(engine::FramePhase::Tween, [this] {
            engine::TweenManager::Instance().Step(app_->GetTime().DeltaTime());
        });
    }
    void TearDown() override {
        // The app goes first, and its hooks with it, so no frame can reach the managers while they
        // are being reset.
        app_.reset();
        ResetBuild();
        AppFixture::TearDown();
    }
    // Some tests also call this in the middle, once per table row. It leaves the app, the scene
    // and the saved data alone; MakeHouse is what replaces the old house and rewrites its
    // progress.
    static void ResetBuild() {
        AudioManager::ResetInstance();
        PlayerTaskManger::ResetInstance();
        HouseManager::ResetInstance();
        WorkersFactory::ResetInstance();
        TourSpotController::ResetInstance();
        FarmLand::Release();
        Fishery::Release();
        UIHelp::Reset();
    }

    // The shipped configuration, as the game reads it from the built assets.
    static void LoadShippedConfig() {
        // Clears the rows that a test put into the tables by hand before the shipped ones are
        // read.
        ConfigManager::ResetAll();
        ConfigManager::LoadConfig(
            (std::filesystem::path(HALVORNIX_ASSETS_DIR) / "streaming" / "Config" / "Config.data")
                .string());
    }

    // Loads the tables with a house row, the builder levels and the given step and water rows.
    void LoadTables(std::vector<EntityData_BuildingResStepReqCfg> steps,
                    std::vector<EntityData_SceneWaterInfoCfg> water = {}, int total = 100,
                    const std::string& source = "",
                    std::vector<EntityData_achievementCfg> achievements = {}) {
        // The row lists are taken by value and moved into the tables, so callers can pass braced
        // lists. The defaults give a house without water rows or cards.
        EntityData_HouseCfg house = HouseRow(kHouse, source);
        house.Total = total;
        // Two tour ids, matching the two spot markers that MakeHouse creates.
        house.TourIDs = "1;2";
        Tables()
            .Set<EntityData_HouseCfgMgr>({house})
            .Set<EntityData_IslandCfgMgr>({Island(1001, 1)})
            .Set<EntityData_PlayerCfgMgr>({BuilderLevel(1), BuilderLevel(2)})
            .Set<EntityData_ManCfgMgr>({Worker(1001, "100")})
            .Set<EntityData_BuildingResStepReqCfgMgr>(std::move(steps))
            .Set<EntityData_SceneWaterInfoCfgMgr>(std::move(water))
            .Set<EntityData_achievementCfgMgr>(std::move(achievements))
            .Load();
    }

    // A house made of the blocks in build order: block i stands at x = 2i, its bricks in a row
    // along z; two tour-spot markers; a workbench; one way to the blocks.
    DogHouseController* MakeHouse(const std::vector<BlockSpec>& blocks, int buildIndex,
                                  int stepIndex = 0, bool setUp = true) {
        Data().playerInfo.MaxHouseId(kHouse);
        Data().playerInfo.UserLevel(1);
        // A second call in the same test finds the record of the first, so the jobs and both
        // indexes below are always overwritten and never assumed to be fresh.
        if (Data().islandInfo.GetHouse(kHouse) == nullptr) {
            AddHouseRecord(kHouse, 0);
        }
        HouseInfo* info = Data().islandInfo.GetHouse(kHouse);
        info->ReservedBuildJobs().clear();
        // BuildIndex counts the blocks already passed and StepIndex the bricks laid in the current
        // one: 3 and 2 mean that blocks 0 to 2 are done and block 3 shows two bricks.
        info->BuildIndex(buildIndex);
        info->StepIndex(stepIndex);
        HouseController::currentHouseId = kHouse;
        engine::Scene& scene = Scene();
        // The handle yields null once its object is gone. Destroying at once, not at the end of
        // the frame, keeps two houses named TestHouse from standing in the scene together.
        if (engine::GameObject* old = lastHouse_.Get()) {
            engine::DestroyImmediate(old);
        }
        engine::GameObject* root = scene.CreateObject("TestHouse");
        lastHouse_ = engine::Handle<engine::GameObject>(root);
        engine::GameObject* blocksGo = scene.CreateObject("Blocks", &root->GetTransform());
        std::vector<engine::Handle<engine::GameObject>> handles;
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            engine::GameObject* block =
                scene.CreateObject(blocks[i].name, &blocksGo->GetTransform());
            block->SetTag(std::string(blocks[i].tag));
            block->GetTransform().SetLocalPosition(glm::vec3(2.0f * static_cast<float>(i), 0, 0));
            for (int k = 0; k < blocks[i].bricks; ++k) {
                engine::GameObject* brick =
                    scene.CreateObject("brick" + std::to_string(k), &block->GetTransform());
                // Bricks are 0.5 deep and 0.6 apart, which leaves a gap of 0.1 between neighbours.
                brick->GetTransform().SetLocalPosition(glm::vec3(0, 0.15f, 0.6f * k));
                auto* mesh = brick->AddComponent<HouseMesh>();
                mesh->Size = glm::vec3(0.5f, 0.3f, 0.5f);
            }
            handles.emplace_back(block);
        }
        engine::GameObject* spots = scene.CreateObject("wayPoints", &root->GetTransform());
        engine::GameObject* tour = scene.CreateObject("TourSpot", &spots->GetTransform());
        for (int k = 0; k < 2; ++k) {
            scene.CreateObject("spot" + std::to_string(k), &tour->GetTransform())
                ->GetTransform()
                .SetLocalPosition(glm::vec3(3.0f * k, 0, -5));
        }
        scene.CreateObject("superManPos", &spots->GetTransform())
            ->GetTransform()
            .SetLocalPosition(glm::vec3(1, 0, -4));
        engine::GameObject* bench = scene.CreateObject("Workbench", &root->GetTransform());
        bench->GetTransform().SetLocalPosition(glm::vec3(-3, 0, -4));
        // Added after the blocks, markers and workbench, so the whole tree is there when the
        // controller arrives.
        auto* house = root->AddComponent<DogHouseController>();
        house->WorkShop = engine::Handle<Workbench>(bench->AddComponent<Workbench>());
        // Same order as the specs, so element i is the block that index i means in the tables and
        // in the save.
        house->Blocks = handles;
        house->Routes.BornPos = glm::vec3(-3, 0, -5);
        // One route per block, and the builder's and the workers' queues by the workbench.
        house->Routes.Ways.clear();
        for (std::size_t i = 0; i < blocks.size(); ++i) {
            const float x = 2.0f * static_cast<float>(i);
            // Route i leads from beside the workbench to a point in front of block i: for block 3,
            // x is 6 and the route ends at (6, 0, -1).
            house->Routes.Ways.push_back(
                {static_cast<int>(i), {glm::vec3(-1, 0, -3), glm::vec3(x, 0, -1)}});
        }
        house->Routes.WorkShopBounds.Front.Points = {{0, 0, 0.0f, glm::vec3(-2, 0, -4)},
                                                     {1, 0, 0.0f, glm::vec3(-2, 0, -3.4f)}};
        house->Routes.WorkShopBounds.Left.Points = {{0, 0, 0.0f, glm::vec3(-4, 0, -4)},
                                                    {1, 0, 0.0f, glm::vec3(-4, 0, -3.4f)}};
        // These calls work on the blocks and the saved indexes, so they come after both have been
        // set and before the house is set up.
        house->InitWaterDicArr();
        house->InitBuildBlockIndexInfo();
        house->UpdateStageInfo(buildIndex);
        // Passing false leaves out InitManager, for a test that wants to call SetUpHouse itself
        // later.
        if (setUp) {
            SetUpHouse(house);
        }
        // The scene owns the house; the pointer is good until the next MakeHouse call or TearDown.
        return house;
    }

    // Loads a shipped house scene the way the loading sequence does, with every brick created.
    DogHouseController* LoadHouseScene(int iHouseId) {
        bool done = false;
        HouseController::currentHouseId = iHouseId;
        BuildingManager::Instance().CreateBuildingById(iHouseId, true, [&done] { done = true; });
        // Both waits are bounded, at 30 frames for the house and 300 for its bricks, so a load
        // that never ends cannot hang the run.
        for (int i = 0; i < 30 && !done; ++i) {
            Step();
        }
        DogHouseController* house = BuildingManager::Instance().houseController();
        if (house == nullptr) {
            return nullptr;
        }
        auto* blocks = house->GetGameObject()->GetComponent<DogHouseBlocks>();
        for (int i = 0; i < 300 && blocks != nullptr && !blocks->IsInited; ++i) {
            Step();
        }
        // Comes after the wait so that the block info is made when the bricks exist.
        house->InitBuildBlockIndexInfo();
        return house;
    }

    // An own-house load: the controller sets up the build loop itself.
    void SetUpHouse(DogHouseController* house) { house->InitManager(true); }

    // Creates the builder and steps until it stands by at the workbench.
    void StartBuilder() {
        WorkersFactory::Instance().InitWorkManState();
        // A failed ASSERT only leaves this helper; the calling test goes on with its next line.
        ASSERT_NE(WorkersFactory::Instance().Player.Get(), nullptr);
        WaitIdle();
    }
    // Steps until the builder stands by (bounded); false when it never does.
    bool WaitIdle(int maxFrames = 30 * 600) {
        // The limit of 18000 frames is 600 seconds of game time at 30 frames a second. The check
        // comes before the step, so a builder that is already free costs no frame.
        for (int i = 0; i < maxFrames; ++i) {
            if (!WorkersFactory::Instance().GetPlayerBuilding()) {
                return true;
            }
            Step();
        }
        // Asks once more, because the last step of the loop may have been the one that freed the
        // builder.
        return !WorkersFactory::Instance().GetPlayerBuilding();
    }
    // The build card's claim: the builder reserves the step, then sets out.
    void Claim() {
        // Reserving moves BuildIndex and stores the job; the event then makes the builder set out.
        // No gold is charged here, so a test sees only what the bricks pay.
        WorkersFactory::Instance().StartBuilding();
        EventListenerManager::Instance().Trigger("OnPlayerStartWork");
    }

    // Needs the record that MakeHouse adds, as the result is dereferenced at once.
    HouseInfo& Info() { return *Data().islandInfo.GetHouse(kHouse); }
    std::string Gold() { return Data().playerInfo.GetGold(); }
    // Gold is kept as decimal text, and stoll throws when it does not fit a long long; compare
    // Gold() as text for larger amounts.
    long long GoldValue() { return std::stoll(Gold()); }
    // Counts the active direct children of a block: bricks laid so far for a build block, lumps
    // still in the ground for a digging block.
    static int Shown(DogHouseController& house, int block) {
        engine::Transform& t = house.Blocks[static_cast<std::size_t>(block)]->GetTransform();
        int n = 0;
        for (std::size_t k = 0; k < t.ChildCount(); ++k) {
            n += t.GetChild(k)->GetGameObject().ActiveSelf() ? 1 : 0;
        }
        return n;
    }

    engine::App::HookId hook_{};
    // A handle and not a pointer, because a test may destroy the house itself before the next
    // MakeHouse looks for it.
    engine::Handle<engine::GameObject> lastHouse_;
};

}  // namespace hx::test
