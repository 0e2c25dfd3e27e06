// Every shipped own house built over its shipped build steps, once by the builder alone and once
// with the super builder on every step that allows it: whatever kinds of blocks a step mixes,
// every brick is shown, every soil lump is gone, every water surface is up, every block is paid
// once at its own price, and the house ends finished.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>

#include "core/NumberUtil.h"
#include "data/config/ConfigManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/save/WarPlatformInfo.h"
#include "progression/ArchivementMgr.h"
#include "tasks/SuperProduction.h"
#include "tests/world/build/BuildFixture.h"

namespace hx::test {
namespace {

class ShippedHousesTest : public BuildFixture, public ::testing::WithParamInterface<bool> {
  protected:
    void SetUp() override {
        BuildFixture::SetUp();
        LoadShippedConfig();
        ASSERT_FALSE(EntityData_HouseCfgMgr::Instance().Dict().Empty());
    }

    // The player's house under construction is the one loaded; the previous house goes first.
    DogHouseController* LoadHouse(int iHouseId) {
        // The previous house goes first, as it does when a panel's button loads the next one,
        // and before the record list grows: the loaded house keeps its record's address.
        if (DogHouseController* old = BuildingManager::Instance().houseController()) {
            engine::Destroy(old->GetGameObject());
            Step();
        }
        Data().playerInfo.MaxHouseId(iHouseId);
        Data().playerInfo.SetGold("0");
        if (Data().islandInfo.GetHouse(iHouseId) == nullptr) {
            AddHouseRecord(iHouseId, 0);
        }
        // One worker on the board, so later steps price their bricks by the island's income.
        if (WarPlatformInfo* board = Data().GetMergeItemsInfo()) {
            board->unitInfoList.resize(1);
            board->unitInfoList[0].ItemId = 1003;
        }
        return LoadHouseScene(iHouseId);
    }

    // Runs the super builder on the current step until it is done (bounded).
    bool SuperBuild() {
        EventListenerManager::Instance().Trigger("OnStartHurryProduction");
        engine::GameObject* man = HouseManager::Instance().superManGO.Get();
        // The super builder destroys itself when it is done.
        engine::Handle<SuperProduction> production(
            man != nullptr ? man->GetComponent<SuperProduction>() : nullptr);
        if (production.Get() == nullptr) {
            return false;
        }
        auto working = [&production] {
            return production.Get() != nullptr && production->IsWorking();
        };
        for (int i = 0; i < 30 * 120 && working(); ++i) {
            Step();
        }
        return !working();
    }
};

TEST_P(ShippedHousesTest, EveryStepOfEveryHouseIsLaidAndPaidInFull) {
    const bool useSuper = GetParam();
    int houses = 0;
    int mixedSuperSteps = 0;
    for (const auto& [id, row] : EntityData_HouseCfgMgr::Instance().Dict()) {
        if (row->Tag != 0) {
            continue;  // the event house is built in the event scene
        }
        SCOPED_TRACE("house " + std::to_string(id));
        DogHouseController* house = LoadHouse(id);
        ASSERT_NE(house, nullptr);
        ASSERT_GT(house->BuildBlockCount(), 0);
        ++houses;
        HouseInfo& info = *Data().islandInfo.GetHouse(id);
        const auto steps = HouseController::GetTotalStepsByHouseId(id);
        std::string expected = "0";
        StartBuilder();
        for (const auto& step : steps) {
            SCOPED_TRACE("step row " + std::to_string(step->ID));
            ASSERT_EQ(info.BuildIndex(), step->StepRange[0]);
            std::set<std::string> kinds;
            for (int i = step->StepRange[0]; i <= step->StepRange[1]; ++i) {
                kinds.insert(house->Blocks[static_cast<std::size_t>(i)]->Tag());
            }
            const bool super = useSuper && step->SuperProduction != 0;
            // The step's build card is the one to claim now: its Condition is the build index
            // at which the step starts, and every earlier card is claimed.
            const int card = ArchivementMgr::GetFirstCanArchiveID(id);
            const auto cardRow = EntityData_achievementCfgMgr::Instance().GetDataByID(card);
            ASSERT_NE(cardRow, nullptr);
            EXPECT_EQ(cardRow->Condition, step->StepRange[0]);
            EXPECT_TRUE(ArchivementMgr::CanGetArchivement(id));
            EXPECT_FALSE(ArchivementMgr::IsArchived(card));
            if (!super) {
                ArchivementMgr::AchieveById(card);
                // Claimed and not yet built: nothing else of the house can be claimed.
                EXPECT_FALSE(ArchivementMgr::CanGetArchivement(id));
            }
            // The super builder claims the house's newest achievement first (its gold buff
            // raises the prices): its blocks' prices are read once it has built.
            if (super) {
                mixedSuperSteps += kinds.size() > 1 ? 1 : 0;
                ASSERT_TRUE(SuperBuild());
            } else {
                // The claim reserves the step, which grants its ornament: the ornament's gold
                // buff prices the step's bricks, laid from the next frame on.
                Claim();
            }
            // The gold each block must pay: its bricks (a water block its water row's) at its
            // price. Ornament positions pay only when the super builder sets them.
            for (int i = step->StepRange[0]; i <= step->StepRange[1]; ++i) {
                engine::GameObject* block = house->Blocks[static_cast<std::size_t>(i)].Get();
                int bricks = static_cast<int>(block->GetTransform().ChildCount());
                if (block->CompareTag(ConstValue::TAG_WATERING)) {
                    ASSERT_EQ(house->waterList.size(), 1u);
                    bricks = house->waterList[0]->BrickNum;
                } else if (block->Name().rfind("ornament", 0) == 0 && !super) {
                    bricks = 0;
                }
                // Builder or super builder, each block is paid at its own price, whatever kind
                // of block opens the step.
                const std::string price = EarningController::Instance().GetGoldPerBrick(i);
                expected = NumberUtil::GalaxyAdd(
                    expected, NumberUtil::GalaxyMut(price, std::to_string(bricks)));
            }
            if (!super) {
                ASSERT_TRUE(WaitIdle());
            }
            ASSERT_EQ(info.BuildIndex(), step->StepRange[1] + 1);
            EXPECT_TRUE(info.ReservedBuildJobs().empty());
        }
        Step(60);  // the last tweens settle

        EXPECT_EQ(Gold(), NumberUtil::RemoveZero(expected));
        for (int i = 0; i < house->BuildBlockCount(); ++i) {
            engine::GameObject* block = house->Blocks[static_cast<std::size_t>(i)].Get();
            SCOPED_TRACE(block->Name());
            const int children = static_cast<int>(block->GetTransform().ChildCount());
            if (block->CompareTag(ConstValue::TAG_WATERING)) {
                const auto& full = house->waterList[0]->WaterInfo;
                EXPECT_FLOAT_EQ(block->GetTransform().LocalPosition().y, full[1]);
            } else if (block->CompareTag(ConstValue::TAG_POTHOLING) ||
                       block->Name().rfind("ornament", 0) == 0) {
                EXPECT_EQ(Shown(*house, i), 0);
            } else {
                EXPECT_EQ(Shown(*house, i), children);
            }
        }
        EXPECT_TRUE(house->IsFinished());
        EXPECT_TRUE(Data().isFinishedBuild);
        EXPECT_FALSE(house->bFirstFinish);
    }
    EXPECT_EQ(houses, 12);
    if (useSuper) {
        EXPECT_EQ(mixedSuperSteps, 15);
    }
}

INSTANTIATE_TEST_SUITE_P(BuilderAndSuperBuilder, ShippedHousesTest, ::testing::Bool(),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? "SuperBuilder" : "Builder";
                         });

}  // namespace
}  // namespace hx::test
