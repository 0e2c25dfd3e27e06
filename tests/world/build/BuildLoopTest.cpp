// The house build loop: reserving a step, the builder laying it brick by brick with the gold of
// each brick's own block, the saved progress shown at set-up, the places that blocks unlock, the
// house finishing, and the super builder's digging and watering.
#include <gtest/gtest.h>

#include "data/save/WarPlatformInfo.h"
#include "engine/base/Log.h"
#include "tasks/SuperProduction.h"
#include "tests/world/build/BuildFixture.h"
#include "world/BrickResourceManager.h"

namespace hx::test {
namespace {

class BuildLoopTest : public BuildFixture {};

// Blocks 0-2 in one row, blocks 3-5 in a later row whose brick price is capped per block by the
// board's income (2 x 10 gold/s over the block's bricks: 10, 5 and 4), blocks 6-7 in a third.
std::vector<BlockSpec> StepHouse() {
    return {BuildBlock("floor0", 2), BuildBlock("floor1", 2), BuildBlock("floor2", 2),
            BuildBlock("wall3", 2),  BuildBlock("wall4", 4),  BuildBlock("wall5", 5),
            BuildBlock("roof6", 3),  BuildBlock("roof7", 3)};
}

TEST_F(BuildLoopTest, ClaimReservesTheStepThenLaysAndPaysEveryBrickAtItsOwnBlocksPrice) {
    // A board worker earning 10 gold per second caps the bricks of row 1006.
    Tables()
        .Set<EntityData_HouseCfgMgr>({[] {
            EntityData_HouseCfg h = HouseRow(kHouse);
            h.Total = 23;
            return h;
        }()})
        .Set<EntityData_PlayerCfgMgr>({BuilderLevel(1)})
        .Set<EntityData_ManCfgMgr>({[] {
            EntityData_ManCfg w = Worker(1001, "100");
            w.Gold = "10";
            return w;
        }()})
        .Set<EntityData_BuildingResStepReqCfgMgr>({StepRow(1001, kHouse, 0, 2, "5"),
                                                   StepRow(1006, kHouse, 3, 5, "100"),
                                                   StepRow(1007, kHouse, 6, 7, "9")})
        .Load();
    WarPlatformInfo* board = Data().GetMergeItemsInfo();
    ASSERT_NE(board, nullptr);
    board->unitInfoList.resize(1);
    board->unitInfoList[0].ItemId = 1001;
    DogHouseController* house = MakeHouse(StepHouse(), 3);
    Data().playerInfo.SetGold("1000");
    StartBuilder();
    EXPECT_EQ(EarningController::Instance().GetGoldPerBrick(3), "10");
    EXPECT_EQ(EarningController::Instance().GetGoldPerBrick(4), "5");
    EXPECT_EQ(EarningController::Instance().GetGoldPerBrick(5), "4");

    EventLog log({"OnTopLayerBuildPercentChange", "OnStepIndexChanged", "OnWorldWorkStageChanged"});
    Claim();
    EXPECT_EQ(Info().BuildIndex(), 6);
    EXPECT_EQ(Info().StepIndex(), 0);
    EXPECT_EQ(log.Count("OnStepIndexChanged"), 1);
    EXPECT_EQ(log.Count("OnTopLayerBuildPercentChange"), 1);
    EXPECT_EQ(log.Count("OnWorldWorkStageChanged"), 0);  // blocks 3 and 6 are both build blocks
    EXPECT_EQ(house->Stage(), WorkStage::Build);
    for (int b = 3; b <= 5; ++b) {
        EXPECT_EQ(Shown(*house, b), 0) << b;
    }
    // The saved record already holds the job.
    ASSERT_EQ(Info().ReservedBuildJobs().size(), 1u);
    EXPECT_EQ(Info().ReservedBuildJobs()[0], (ReservedBuildJob{3, 0, 6}));

    // Every frame, the gold paid equals the price of the bricks shown so far.
    const int price[] = {0, 0, 0, 10, 5, 4};
    bool done = false;
    int lastShown = 0;
    for (int frame = 0; frame < 30 * 120 && !done; ++frame) {
        Step();
        int shown = 0;
        long long paid = 0;
        for (int b = 3; b <= 5; ++b) {
            shown += Shown(*house, b);
            paid += static_cast<long long>(Shown(*house, b)) * price[b];
        }
        ASSERT_EQ(GoldValue() - 1000, paid) << "frame " << frame;
        EXPECT_GE(shown, lastShown);
        lastShown = shown;
        done = shown == 11 && !WorkersFactory::Instance().GetPlayerBuilding();
    }
    ASSERT_TRUE(done);
    EXPECT_EQ(GoldValue(), 1000 + 2 * 10 + 4 * 5 + 5 * 4);
    EXPECT_TRUE(Info().ReservedBuildJobs().empty());
    EXPECT_EQ(Shown(*house, 6), 0);
    EXPECT_FALSE(WorkersFactory::Instance().Player->IsBuilding());
}

// Bricks come faster than their sound: "Audio/brick" plays at most once per 0.63 s, and the
// finished house plays "Audio/congrat" once.
TEST_F(BuildLoopTest, TheBrickSoundPlaysAtMostOncePerThrottleTime) {
    LoadTables({StepRow(1001, kHouse, 0, 1, "1")});
    DogHouseController* house = MakeHouse({BuildBlock("a", 12), BuildBlock("b", 12)}, 0);
    StartBuilder();
    AudioManager& audio = *AudioManager::Instance();
    auto count = [&audio](const std::string& iName) {
        const auto& played = audio.PlayedSounds();
        return static_cast<int>(std::count(played.begin(), played.end(), iName));
    };
    Claim();
    std::vector<double> at;
    int bricksShown = 0;
    for (int frame = 0; frame < 30 * 120 && WorkersFactory::Instance().GetPlayerBuilding();
         ++frame) {
        const int before = count("Audio/brick");
        Step();
        EXPECT_LE(count("Audio/brick") - before, 1);
        if (count("Audio/brick") > before) {
            at.push_back(app_->GetTime().UnscaledTimeSinceStart());
        }
    }
    for (int b = 0; b < 2; ++b) {
        bricksShown += Shown(*house, b);
    }
    ASSERT_FALSE(at.empty());
    for (std::size_t i = 1; i < at.size(); ++i) {
        EXPECT_GE(at[i] - at[i - 1], HouseManager::kBrickSoundSeconds - 1e-6) << i;
    }
    EXPECT_EQ(bricksShown, 24);
    EXPECT_LT(static_cast<int>(at.size()), bricksShown) << "the bricks came slower than the sound";
    EXPECT_EQ(count("Audio/congrat"), 1);
}

TEST_F(BuildLoopTest, InitCurrentHouseStateShowsTheSavedProgress) {
    LoadTables({StepRow(1001, kHouse, 0, 6, "5")},
               {WaterRowCfg(1, "TestHouse", 4), WaterRowCfg(2, "TestHouse", 6)});
    DogHouseController* house = MakeHouse(
        {BuildBlock("floor0", 3), DigBlock("dig1", 2), WaterBlock("pool0"), BuildBlock("wall3", 4),
         DigBlock("dig4", 3), WaterBlock("pool1"), BuildBlock("ornament06", 2)},
        3, 2);
    EXPECT_EQ(Shown(*house, 0), 3);  // passed build block: built
    EXPECT_EQ(Shown(*house, 1), 0);  // passed digging block: dug
    EXPECT_EQ(Shown(*house, 3), 2);  // current block: the first StepIndex bricks
    EXPECT_EQ(Shown(*house, 4), 3);  // digging block not yet passed keeps its lumps
    EXPECT_EQ(Shown(*house, 6), 0);  // ornament bricks stay hidden
    EXPECT_FLOAT_EQ(house->Blocks[2]->GetTransform().LocalPosition().y, 0.5f);   // full
    EXPECT_FLOAT_EQ(house->Blocks[5]->GetTransform().LocalPosition().y, -1.0f);  // empty
    EXPECT_EQ(HouseManager::Instance().GetCurrentBuildCountByIndex(7), 3 + 2 + 4 + 4 + 3 + 6 + 2);
    EXPECT_EQ(HouseManager::Instance().buildObjectList.size(), 2u);
}

TEST_F(BuildLoopTest, PassedBlocksUnlockTheWorkPlacesTheyName) {
    struct Case {
        const char* name;
        bool farm2;
        bool error;
    };
    const Case cases[] = {{"farmland2", true, false},
                          {"farmland", false, true},
                          {"farmlandX", false, true},
                          {"farmland12", true, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResetBuild();
        LoadTables({StepRow(1001, kHouse, 0, 1, "5")});
        engine::LogCapture capture;
        MakeHouse({BuildBlock(c.name, 1), BuildBlock("wall1", 1)}, 1);
        EXPECT_EQ(FarmLand::IsUnlocked(kHouse, 2), c.farm2);
        EXPECT_EQ(capture.Contains("has no place number"), c.error);
    }
}

TEST_F(BuildLoopTest, TourSpotOneNeedsTwoPassedCheckinBlocks) {
    LoadTables({StepRow(1001, kHouse, 0, 3, "5")});
    const std::vector<BlockSpec> blocks = {BuildBlock("checkin1", 1), BuildBlock("wall1", 1),
                                           BuildBlock("checkin0", 1), BuildBlock("wall3", 1)};
    MakeHouse(blocks, 1);
    EXPECT_FALSE(TourSpotController::Instance().IsUnlocked(kHouse, 1));
    EXPECT_EQ(HouseManager::Instance().GetUnlockStepsByType(WorkerType::Passenger, kHouse), 1);
    ResetBuild();
    MakeHouse(blocks, 3);
    EXPECT_TRUE(TourSpotController::Instance().IsUnlocked(kHouse, 1));
    EXPECT_TRUE(TourSpotController::Instance().IsUnlocked(kHouse, 0));
}

TEST_F(BuildLoopTest, TheLastStepFinishesTheHouse) {
    LoadTables({StepRow(1001, kHouse, 0, 1, "3"), StepRow(1002, kHouse, 2, 3, "4")});
    DogHouseController* house = MakeHouse(
        {BuildBlock("a", 2), BuildBlock("b", 1), BuildBlock("c", 2), BuildBlock("d", 1)}, 2);
    Data().playerInfo.SetGold("0");
    StartBuilder();
    EventLog log({"OnStepFinished", "OnFinishBuilding", "OnBuildingFinished"});
    engine::LogCapture capture;
    Claim();
    EXPECT_EQ(Info().BuildIndex(), 4);
    EXPECT_TRUE(log.events.empty());  // reserved, not yet laid
    ASSERT_TRUE(WaitIdle());
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.events, (std::vector<std::string>{"OnStepFinished", "OnFinishBuilding",
                                                    "OnBuildingFinished"}));
    EXPECT_FALSE(house->bFirstFinish);
    EXPECT_TRUE(Data().isFinishedBuild);
    EXPECT_EQ(Gold(), "12");
    EXPECT_TRUE(GuideManager::Instance().IsCompleteModule("energyfull"));
    EXPECT_TRUE(HouseManager::Instance().isBuildCompleted());
}

TEST_F(BuildLoopTest, SuperBuilderDigsOneLumpPerFrame) {
    LoadTables({StepRow(1001, kHouse, 0, 3, "5"), StepRow(1002, kHouse, 4, 5, "7"),
                StepRow(1003, kHouse, 6, 6, "1")});
    DogHouseController* house =
        MakeHouse({BuildBlock("a", 1), BuildBlock("b", 1), BuildBlock("c", 1), BuildBlock("d", 1),
                   DigBlock("dig4", 3), DigBlock("farmland1", 2), DigBlock("dig6", 2)},
                  4);
    Data().playerInfo.SetGold("0");
    EXPECT_EQ(Shown(*house, 4), 3);
    EventListenerManager::Instance().Trigger("OnStartHurryProduction");
    ASSERT_NE(HouseManager::Instance().superManGO.Get(), nullptr);
    EXPECT_EQ(Info().BuildIndex(), 6);
    EXPECT_TRUE(ConstValue::BHURRY_PRODUCTION);
    // The dig starts 2.2 s after the super builder came.
    Step(60);
    EXPECT_EQ(Shown(*house, 4) + Shown(*house, 5), 5);
    for (int frame = 0; frame < 30 && Shown(*house, 4) + Shown(*house, 5) == 5; ++frame) {
        Step();
    }
    std::vector<int> remaining = {Shown(*house, 4) + Shown(*house, 5)};
    for (int frame = 0; frame < 7; ++frame) {
        Step();
        remaining.push_back(Shown(*house, 4) + Shown(*house, 5));
    }
    EXPECT_EQ(remaining, (std::vector<int>{4, 3, 2, 1, 0, 0, 0, 0}));
    EXPECT_EQ(Gold(), "35");
    EXPECT_EQ(Shown(*house, 6), 2);
    EXPECT_TRUE(FarmLand::IsUnlocked(kHouse, 1));
    EXPECT_FALSE(ConstValue::BHURRY_PRODUCTION);
    EXPECT_TRUE(Info().ReservedBuildJobs().empty());
}

TEST_F(BuildLoopTest, SuperWateringPaysTheWaterBlocksOwnBricks) {
    struct Case {
        const char* price;
        bool hasRow;
        const char* gold;
    };
    // With no water row the block has no bricks of its own: nothing is reserved or paid (the
    // bricks of the block before it are not counted again).
    const Case cases[] = {
        {"10000000000000000", true, "30000000000000000"}, {"7", true, "21"}, {"7", false, "0"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.price);
        ResetBuild();
        std::vector<EntityData_SceneWaterInfoCfg> water;
        if (c.hasRow) {
            water.push_back(WaterRowCfg(1, "TestHouse", 3));
        }
        LoadTables({StepRow(1001, kHouse, 0, 0, "1"), StepRow(1002, kHouse, 1, 1, c.price)}, water);
        MakeHouse({BuildBlock("a", 5), WaterBlock("pool0")}, 1);
        Data().playerInfo.SetGold("0");
        EventListenerManager::Instance().Trigger("OnStartHurryProduction");
        Step(170);  // the water comes at 3.5 s and is paid 1.4 s later
        EXPECT_EQ(Gold(), c.gold);
        EXPECT_EQ(Info().BuildIndex(), c.hasRow ? 2 : 1);
    }
}

// Two blocks of 3 and 2 bricks: five bricks 0.1 s apart after the entrance clip, the finish
// checks after the third and the fifth, the stage's ornament raised after each block, the leave
// clip after the fifth brick and the flag down at the end.
TEST_F(BuildLoopTest, SuperBuilderLaysTwoBlocksBrickByBrickAndLeaves) {
    LoadTables({StepRow(1001, kHouse, 0, 1, "10", 20, 101101)});
    DogHouseController* house = MakeHouse({BuildBlock("a", 3), BuildBlock("b", 2)}, 0);
    Data().playerInfo.SetGold("0");
    EventLog log({"OnLoadOrnamentById"});
    EventListenerManager::Instance().Trigger("OnStartHurryProduction");
    engine::GameObject* man = HouseManager::Instance().superManGO.Get();
    ASSERT_NE(man, nullptr);
    auto* production = man->GetComponent<SuperProduction>();
    ASSERT_NE(production, nullptr);
    EXPECT_TRUE(ConstValue::BHURRY_PRODUCTION);
    for (int frame = 0; frame < 90 && production->ProductionCalls() == 0; ++frame) {
        Step();
    }
    ASSERT_EQ(production->ProductionCalls(), 1);
    std::vector<int> calls;
    for (int frame = 0; frame < 15; ++frame) {
        Step();
        calls.push_back(production->ProductionCalls());
    }
    // One brick every third frame (0.1 s at 30 frames a second), five in all.
    EXPECT_EQ(calls.back(), 5);
    EXPECT_EQ(calls[2], 2);
    EXPECT_EQ(Shown(*house, 0), 3);
    EXPECT_EQ(Shown(*house, 1), 2);
    EXPECT_EQ(log.Count("OnLoadOrnamentById"), 2);
    EXPECT_FALSE(ConstValue::BHURRY_PRODUCTION);
    EXPECT_FALSE(production->IsWorking());
    EXPECT_EQ(Gold(), "50");
    EXPECT_TRUE(house->IsFinished());
    // The leave clip plays, then the super builder is gone.
    Step(60);
    EXPECT_EQ(HouseManager::Instance().superManGO.Get(), nullptr);
}

// The house goes away while the super builder lays its bricks: the flag comes down and the
// super builder goes; the booked bricks stay a reserved job of the house record.
TEST_F(BuildLoopTest, SuperBuilderWithoutAHouseLeavesAndKeepsTheJob) {
    LoadTables({StepRow(1001, kHouse, 0, 1, "10")});
    DogHouseController* house = MakeHouse({BuildBlock("a", 3), BuildBlock("b", 2)}, 0);
    EventListenerManager::Instance().Trigger("OnStartHurryProduction");
    engine::GameObject* man = HouseManager::Instance().superManGO.Get();
    ASSERT_NE(man, nullptr);
    auto* production = man->GetComponent<SuperProduction>();
    for (int frame = 0; frame < 90 && production->ProductionCalls() == 0; ++frame) {
        Step();
    }
    // The super builder stays, moved out of the house that goes.
    man->GetTransform().SetParent(nullptr);
    engine::Destroy(house->GetGameObject());
    Step(10);
    EXPECT_FALSE(ConstValue::BHURRY_PRODUCTION);
    EXPECT_EQ(HouseManager::Instance().superManGO.Get(), nullptr);
    EXPECT_FALSE(Info().ReservedBuildJobs().empty());
    Step(60);  // the dropped bricks' tweens end before the next test
}

TEST_F(BuildLoopTest, SuperBuilderLaysABuildStepOneBrickPerTenthOfASecond) {
    LoadTables({StepRow(1001, kHouse, 0, 1, "6")});
    DogHouseController* house = MakeHouse({BuildBlock("a", 2), BuildBlock("ornament01", 2)}, 0);
    Data().playerInfo.SetGold("0");
    EventListenerManager::Instance().Trigger("OnStartHurryProduction");
    // The first brick drops when the entrance clip has played.
    EXPECT_EQ(Shown(*house, 0), 0);
    for (int frame = 0; frame < 90 && Shown(*house, 0) == 0; ++frame) {
        Step();
    }
    EXPECT_EQ(Shown(*house, 0), 1);
    Step(3);
    EXPECT_EQ(Shown(*house, 0), 2);
    Step(12);
    EXPECT_EQ(Shown(*house, 1), 0);  // ornament positions pay but show nothing
    EXPECT_EQ(Gold(), "24");
    EXPECT_TRUE(house->IsFinished());
}

// Every block of a step is laid and paid at its own kind's rule wherever it stands in the step,
// by the builder and by the super builder alike: bricks shown, lumps gone, water up, each block
// paid once, one step finished, and the step's house finished.
TEST_F(BuildLoopTest, EveryBlockOfAMixedStepIsLaidAndPaidOnce) {
    struct Case {
        const char* name;
        std::vector<BlockSpec> blocks;
    };
    const std::vector<Case> shapes = {
        {"build water build", {BuildBlock("a0", 2), WaterBlock("pool0"), BuildBlock("b2", 2)}},
        {"build dig water", {BuildBlock("a0", 2), DigBlock("dig1", 3), WaterBlock("pool0")}},
        {"dig build water build",
         {DigBlock("dig0", 2), BuildBlock("a1", 2), WaterBlock("pool0"), BuildBlock("b3", 1)}},
        {"water dig build", {WaterBlock("pool0"), DigBlock("dig1", 2), BuildBlock("a2", 3)}},
    };
    for (const bool super : {false, true}) {
        for (const Case& c : shapes) {
            SCOPED_TRACE(std::string(super ? "super builder, " : "builder, ") + c.name);
            ResetBuild();
            const int last = static_cast<int>(c.blocks.size()) - 1;
            // Water counts 5 bricks; every brick of the step costs 10.
            LoadTables({StepRow(1001, kHouse, 0, last, "10")}, {WaterRowCfg(1, "TestHouse", 5)});
            DogHouseController* house = MakeHouse(c.blocks, 0);
            Data().playerInfo.SetGold("0");
            EventLog log({"OnStepFinished", "OnFinishBuilding"});
            // The house is finished once every block of its last step is laid and paid.
            std::string goldAtFinish;
            EventListenerManager::Instance().AddEventListener("OnFinishBuilding", &goldAtFinish,
                                                              [&] { goldAtFinish = Gold(); });
            if (super) {
                EventListenerManager::Instance().Trigger("OnStartHurryProduction");
                engine::GameObject* man = HouseManager::Instance().superManGO.Get();
                ASSERT_NE(man, nullptr);
                // The super builder destroys itself when it is done.
                engine::Handle<SuperProduction> production(man->GetComponent<SuperProduction>());
                auto working = [&production] {
                    return production.Get() != nullptr && production->IsWorking();
                };
                for (int i = 0; i < 30 * 30 && working(); ++i) {
                    Step();
                }
                EXPECT_FALSE(working());
            } else {
                StartBuilder();
                Claim();
                ASSERT_TRUE(WaitIdle());
            }
            Step(60);  // the last tweens settle
            long long expected = 0;
            for (std::size_t i = 0; i < c.blocks.size(); ++i) {
                const BlockSpec& b = c.blocks[i];
                const int at = static_cast<int>(i);
                if (b.tag == ConstValue::TAG_WATERING) {
                    expected += 5 * 10;
                    EXPECT_FLOAT_EQ(house->Blocks[i]->GetTransform().LocalPosition().y, 0.5f) << at;
                } else {
                    expected += b.bricks * 10;
                    const bool dig = b.tag == ConstValue::TAG_POTHOLING;
                    EXPECT_EQ(Shown(*house, at), dig ? 0 : b.bricks) << at;
                }
            }
            EventListenerManager::Instance().RemoveEventListener(&goldAtFinish);
            EXPECT_EQ(GoldValue(), expected);
            EXPECT_EQ(goldAtFinish, std::to_string(expected));
            EXPECT_EQ(log.Count("OnStepFinished"), 1);
            EXPECT_EQ(log.Count("OnFinishBuilding"), 1);
            EXPECT_TRUE(Info().ReservedBuildJobs().empty());
            EXPECT_TRUE(house->IsFinished());
            EXPECT_TRUE(Data().isFinishedBuild);
        }
    }
}

// The build fraction counts a water block's bricks by the row its name names, as the loop pays
// them (here both water blocks name row 1, of 6 bricks).
TEST_F(BuildLoopTest, TheBuildFractionCountsWaterBricksAsTheLoopPaysThem) {
    LoadTables({StepRow(1001, kHouse, 0, 0, "5"), StepRow(1002, kHouse, 1, 1, "5"),
                StepRow(1003, kHouse, 2, 2, "5")},
               {WaterRowCfg(1, "TestHouse", 4), WaterRowCfg(2, "TestHouse", 6)});
    DogHouseController* house =
        MakeHouse({BuildBlock("a0", 3), WaterBlock("pool1"), WaterBlock("pool1")}, 2);
    EXPECT_EQ(HouseManager::Instance().GetCurrentBuildCountByIndex(3), 3 + 6 + 6);
    EXPECT_EQ(BrickResourceManager::GetCurrentBuildCountByIndex(*house, 3), 3 + 6 + 6);
    EXPECT_FLOAT_EQ(BrickResourceManager::GetCurrentBuildPercent(kHouse), 9.0f / 15.0f);
}

}  // namespace
}  // namespace hx::test
