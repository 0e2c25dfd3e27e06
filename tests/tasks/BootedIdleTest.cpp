// The booted game left idle on a save of level 24 whose board holds ten workers on the island
// and whose house 1001 is unfinished: the workers chop, collect, queue and unload, their coins
// raise the gold, and with the auto-build the builder lays the bricks of claimed steps. A
// second run on the same folder restores the stations; without the auto-build the gold still
// grows.
#include <gtest/gtest.h>

#include "core/NumberUtil.h"
#include "core/TimeController.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/HouseInfo.h"
#include "data/save/IslandData.h"
#include "economy/EarningController.h"
#include "engine/base/Log.h"
#include "tasks/NormalTaskManger.h"
#include "tasks/PlayerTaskManger.h"
#include "tasks/ResourceStationManager.h"
#include "tests/core/BootFixture.h"

#include <algorithm>
#include <cstdint>
#include <set>
#include <string>
#include <vector>
#include "ui/AutoBuild.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseManager.h"

namespace hx::testing {
namespace {

class BootedIdleTest : public BootFixture {
  protected:
    void TearDown() override {
        AutoBuild::Enabled = false;
        BootFixture::TearDown();
        ResetLoop();
    }
    static void ResetLoop() {
        WorkersFactory::ResetInstance();
        NormalTaskManger::ResetInstance();
        PlayerTaskManger::ResetInstance();
        ResourceStationManager::ResetInstance();
        HouseManager::ResetInstance();
    }
    static GameData* Loaded() {
        GameData* data = GameDataManager::Instance().FindGameData();
        return data != nullptr && data->isLoadKeyChar && !TimeController::Instance().Pause()
                   ? data
                   : nullptr;
    }
    // Runs the game for the seconds (quit saves); iEachFrame runs every frame once loaded.
    int RunGame(double iSeconds, const std::function<void(GameData&)>& iEachFrame = {}) {
        MakeApp(iSeconds);
        if (iEachFrame) {
            app->AddHook(engine::FramePhase::Services, [iEachFrame] {
                if (GameData* data = Loaded()) {
                    iEachFrame(*data);
                }
            });
        }
        AutoBuild::Install();
        const int code = GameBoot::Run(*app, *runtime);
        return code;
    }
    void End() {
        EndRun();
        ResetLoop();
    }
    // The fixture save: a first run makes the records and gives the board ten workers on the
    // island and the player level 24; the quit saves it.
    void MakeFixtureSave() {
        bool done = false;
        ASSERT_EQ(RunGame(60.0,
                          [&done](GameData& data) {
                              if (done) {
                                  return;
                              }
                              WarPlatformInfo* board = data.GetMergeItemsInfo();
                              if (board == nullptr) {
                                  return;
                              }
                              if (board->unitInfoList.size() < 10) {
                                  board->unitInfoList.resize(10);
                              }
                              for (int i = 0; i < 10; ++i) {
                                  PlatformUnitInfo& slot =
                                      board->unitInfoList[static_cast<std::size_t>(i)];
                                  slot.Index = i;
                                  slot.ItemId = 1001 + i;
                                  slot.State = PlatformUnitState::Used;
                              }
                              data.playerInfo.UserLevel(24);
                              done = true;
                          }),
                  0);
        ASSERT_TRUE(done);
        End();
    }
    static int Workers() {
        int n = 0;
        for (IWorker* w : WorkersFactory::Instance().Workers()) {
            n += w->IsNormalWorker() ? 1 : 0;
        }
        return n;
    }
    // The bricks the builder lays on the claimed blocks and the gold of the frames in which they
    // appear, followed frame by frame: a laid brick is paid at its own block's price at the
    // moment it shows, so the gold earned over those frames is at least their price (the
    // workers' deliveries may add to it).
    struct Laying {
        std::int64_t house = -1;
        std::vector<int> shown;
        std::string accumulated;
        int bricks = 0;
        std::string price = "0";
        std::string paid = "0";

        void Follow(GameData& iData) {
            DogHouseController* controller = BuildingManager::Instance().houseController();
            HouseInfo* info = controller != nullptr ? controller->HouseInfo : nullptr;
            if (info == nullptr || info->HouseId() != 1001) {
                return;
            }
            const std::string gold = iData.playerInfo.GetAccumulateGold();
            if (controller->InstanceId() != house) {
                house = controller->InstanceId();
                shown.assign(static_cast<std::size_t>(controller->BuildBlockCount()), -1);
            }
            int laid = 0;
            std::string due = "0";
            const int claimed = std::min(info->BuildIndex(), controller->BuildBlockCount());
            for (int i = 0; i < claimed; ++i) {
                engine::GameObject* block = controller->Blocks[static_cast<std::size_t>(i)].Get();
                if (block == nullptr || block->CompareTag(ConstValue::TAG_WATERING) ||
                    block->CompareTag(ConstValue::TAG_POTHOLING) ||
                    block->Name().rfind("ornament", 0) == 0) {
                    continue;
                }
                engine::Transform& t = block->GetTransform();
                int n = 0;
                for (std::size_t k = 0; k < t.ChildCount(); ++k) {
                    n += t.GetChild(k)->GetGameObject().ActiveSelf() ? 1 : 0;
                }
                int& before = shown[static_cast<std::size_t>(i)];
                if (before >= 0 && n > before) {
                    laid += n - before;
                    due = NumberUtil::GalaxyAdd(
                        due, NumberUtil::GalaxyMut(EarningController::Instance().GetGoldPerBrick(i),
                                                   std::to_string(n - before)));
                }
                before = n;
            }
            if (laid > 0 && !accumulated.empty()) {
                bricks += laid;
                price = NumberUtil::GalaxyAdd(price, due);
                paid = NumberUtil::GalaxyAdd(paid, NumberUtil::GalaxySub(gold, accumulated));
            }
            accumulated = gold;
        }
    };
    static int HitStations() {
        int n = 0;
        for (const auto& [id, data] : ResourceStationManager::Instance().Records()) {
            n += data->StationWorkState != ResourceWorkState::RECOVER || data->Blood == "0" ? 1 : 0;
        }
        return n;
    }
};

TEST_F(BootedIdleTest, BoardWorkersEarnTheGoldAndTheAutoBuildBuildsTheHouse) {
    MakeFixtureSave();
    AutoBuild::Enabled = true;
    int workers = 0;
    int hit = 0;
    std::string earnedAtStart;
    Laying laying;
    ASSERT_EQ(RunGame(600.0,
                      [&](GameData& data) {
                          if (earnedAtStart.empty()) {
                              earnedAtStart = data.playerInfo.GetAccumulateGold();
                          }
                          workers = std::max(workers, Workers());
                          hit = std::max(hit, HitStations());
                          laying.Follow(data);
                      }),
              0);
    GameData& data = GameDataManager::Instance().GetGameData();
    EXPECT_EQ(workers, 10);
    EXPECT_GT(hit, 0);
    // Coins of the deliveries raised the gold earned.
    EXPECT_GT(NumberUtil::CompareTwoStringNum(data.playerInfo.GetAccumulateGold(), earnedAtStart),
              0);
    // Claimed steps were built: the builder laid their bricks, each paid at its block's price.
    HouseInfo* house = data.islandInfo.GetHouse(1001);
    ASSERT_NE(house, nullptr);
    EXPECT_GT(house->BuildIndex(), 0);
    EXPECT_GT(laying.bricks, 0) << "no brick was laid on a claimed block";
    EXPECT_GT(NumberUtil::CompareTwoStringNum(laying.price, "0"), 0);
    EXPECT_GE(NumberUtil::CompareTwoStringNum(laying.paid, laying.price), 0)
        << laying.bricks << " bricks laid for " << laying.price << " gold, " << laying.paid
        << " earned in their frames";
}

TEST_F(BootedIdleTest, WithoutTheAutoBuildTheGoldGrowsAndASecondRunRestoresTheStations) {
    MakeFixtureSave();
    std::string goldAtStart;
    ASSERT_EQ(RunGame(120.0,
                      [&](GameData& d) {
                          if (goldAtStart.empty()) {
                              goldAtStart = d.playerInfo.GetGold();
                          }
                      }),
              0);
    GameData& data = GameDataManager::Instance().GetGameData();
    EXPECT_GT(NumberUtil::CompareTwoStringNum(data.playerInfo.GetGold(), goldAtStart), 0);
    HouseInfo* house = data.islandInfo.GetHouse(1001);
    ASSERT_NE(house, nullptr);
    EXPECT_EQ(house->BuildIndex(), 0);
    const std::vector<ResourceStationData> saved = house->ResourceStationDataList();
    ASSERT_FALSE(saved.empty());
    End();

    std::map<int, std::pair<std::string, ResourceWorkState>> restored;
    ASSERT_EQ(
        RunGame(130.0,
                [&](GameData&) {
                    if (!restored.empty()) {
                        return;
                    }
                    for (const auto& [id, rec] : ResourceStationManager::Instance().Records()) {
                        restored[id] = {rec->Blood, rec->StationWorkState};
                    }
                }),
        0);
    for (const ResourceStationData& d : saved) {
        auto found = restored.find(d.InstanceId);
        ASSERT_NE(found, restored.end()) << d.InstanceId;
        if (d.StationWorkState != ResourceWorkState::NONE) {
            EXPECT_EQ(found->second.first, d.Blood) << d.InstanceId;
            EXPECT_EQ(found->second.second, d.StationWorkState) << d.InstanceId;
        }
    }
}

// A full island (ten board workers, two farmers, two fishers and a tourist) left to itself for
// an hour of game time writes no more warning and error lines than an hour's share of the
// 1,000 a day may bring: ordinary states are said once, not per worker and frame.
TEST_F(BootedIdleTest, AFullIslandWritesHardlyAnyWarningOrErrorInAnHour) {
    WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/full-island.json");
    int workers = 0;
    int farmers = 0;
    int fishers = 0;
    engine::LogCapture log;
    ASSERT_EQ(RunGame(3600.0,
                      [&](GameData&) {
                          int w = 0;
                          int fa = 0;
                          int fi = 0;
                          for (IWorker* worker : WorkersFactory::Instance().Workers()) {
                              w += worker->IsNormalWorker() ? 1 : 0;
                              fa += worker->IsFarmer() ? 1 : 0;
                              fi += worker->IsFisher() ? 1 : 0;
                          }
                          workers = std::max(workers, w);
                          farmers = std::max(farmers, fa);
                          fishers = std::max(fishers, fi);
                      }),
              0);
    EXPECT_EQ(workers, 10);
    EXPECT_EQ(farmers, 2);
    EXPECT_EQ(fishers, 2);
    const int lines = log.Count(engine::LogLevel::Warning) + log.Count(engine::LogLevel::Error);
    EXPECT_LE(lines, 1000 / 24);
}

}  // namespace
}  // namespace hx::testing
