// Headless runs over the shipped house 1001: claiming step after step builds it from nothing to
// finished, and a run that quits in the middle of a step and starts again from its last save
// ends with the same gold as a run that was never interrupted.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>

#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "data/save/StorageUtil.h"
#include "economy/PopCoinItem.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Text.h"
#include "tests/world/build/BuildFixture.h"

namespace hx::test {
namespace {

class HouseRunTest : public BuildFixture {
  protected:
    void SetUp() override {
        BuildFixture::SetUp();
        std::vector<EntityData_BuildingResStepReqCfg> steps;
        // Four blocks a step; the prices differ so a wrong block price shows in the sum.
        for (int first = 0, id = 1001; first < 27; first += 4, ++id) {
            steps.push_back(
                StepRow(id, kHouse, first, std::min(first + 3, 26), std::to_string(3 + id % 5)));
        }
        LoadTables(steps, {}, 1000, "CampsitePrefab");
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("hx_build_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
    }
    void TearDown() override {
        CloseStore();
        BuildFixture::TearDown();
        std::filesystem::remove_all(dir_);
    }
    void OpenStore(const std::filesystem::path& dir) {
        store_ = std::make_unique<engine::KeyValueStore>(dir);
        StorageUtil::SetStore(store_.get());
        Data().UnserializeData();
        Data().playerInfo.MaxHouseId(kHouse);
        if (Data().islandInfo.GetHouse(kHouse) == nullptr) {
            AddHouseRecord(kHouse, 0);
        }
    }
    void CloseStore() {
        StorageUtil::SetStore(nullptr);
        store_.reset();
    }
    // A new process: everything in memory is dropped, the store is opened again from disk.
    void Restart(const std::filesystem::path& dir) {
        CloseStore();
        app_.reset();
        ResetBuild();
        Start(HALVORNIX_ASSETS_DIR);
        app_->AddHook(engine::FramePhase::Services, [] { PlayerTaskManger::Instance().Update(); });
        app_->AddHook(engine::FramePhase::Tween, [this] {
            engine::TweenManager::Instance().Step(app_->GetTime().DeltaTime());
        });
        OpenStore(dir);
    }
    // Loads house 1001 the way the loading sequence does, with every brick created.
    DogHouseController* LoadHouse() {
        DogHouseController* house = LoadHouseScene(kHouse);
        EXPECT_NE(house, nullptr);
        return house;
    }
    // Claims step after step until the house is finished (bounded); calls iAfterClaim with the
    // number of the claim just made and stops early when it returns false.
    bool BuildToEnd(DogHouseController& house, const std::function<bool(int)>& iAfterClaim) {
        StartBuilder();
        for (int claim = 1; claim <= 20; ++claim) {
            if (!WaitIdle()) {
                return false;
            }
            if (house.IsFinished()) {
                return true;
            }
            Claim();
            if (iAfterClaim && !iAfterClaim(claim)) {
                return false;
            }
        }
        return house.IsFinished() && WaitIdle();
    }
    // Gold of every brick of the house at its own block's price.
    std::string ExpectedGold(DogHouseController& house) {
        long long sum = 0;
        for (int i = 0; i < house.BuildBlockCount(); ++i) {
            engine::GameObject* block = house.Blocks[static_cast<std::size_t>(i)].Get();
            if (block == nullptr || block->Name().rfind("ornament", 0) == 0) {
                continue;
            }
            sum += static_cast<long long>(block->GetTransform().ChildCount()) *
                   std::stoll(EarningController::Instance().GetGoldPerBrick(i));
        }
        return std::to_string(sum);
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::KeyValueStore> store_;
};

TEST_F(HouseRunTest, ClaimingStepAfterStepBuildsHouse1001FromNothingToFinished) {
    OpenStore(dir_);
    Data().playerInfo.SetGold("0");
    DogHouseController* house = LoadHouse();
    ASSERT_NE(house, nullptr);
    ASSERT_EQ(house->BuildBlockCount(), 27);
    EXPECT_EQ(house->CurBlockIndex(), 0);
    const std::string expected = ExpectedGold(*house);
    EXPECT_NE(expected, "0");
    ASSERT_TRUE(BuildToEnd(*house, nullptr));
    EXPECT_TRUE(house->IsFinished());
    EXPECT_FALSE(house->bFirstFinish);
    EXPECT_EQ(Gold(), expected);
    EXPECT_TRUE(Info().ReservedBuildJobs().empty());
    // Every block is built: bricks shown, digging lumps gone, ornaments left to the ornaments.
    for (int i = 0; i < house->BuildBlockCount(); ++i) {
        engine::GameObject* block = house->Blocks[static_cast<std::size_t>(i)].Get();
        const int children = static_cast<int>(block->GetTransform().ChildCount());
        const bool dig = block->CompareTag(ConstValue::TAG_POTHOLING);
        const bool ornament = block->Name().rfind("ornament", 0) == 0;
        EXPECT_EQ(Shown(*house, i), dig || ornament ? 0 : children) << block->Name();
    }
    EXPECT_TRUE(FarmLand::IsUnlocked(kHouse, 0));
}

TEST_F(HouseRunTest, AQuitInTheMiddleOfAStepEndsWithTheSameGold) {
    // The uninterrupted run.
    OpenStore(dir_);
    Data().playerInfo.SetGold("0");
    DogHouseController* house = LoadHouse();
    ASSERT_NE(house, nullptr);
    ASSERT_TRUE(BuildToEnd(*house, nullptr));
    const std::string uninterrupted = Gold();

    // The interrupted run: saved in the middle of the third step, then more bricks are paid
    // that never reach the store, then the process ends.
    const std::filesystem::path dir2 = dir_.string() + "_b";
    std::filesystem::remove_all(dir2);
    Restart(dir2);
    Data().playerInfo.SetGold("0");
    house = LoadHouse();
    ASSERT_NE(house, nullptr);
    std::string savedGold;
    const bool finished = BuildToEnd(*house, [&](int claim) {
        if (claim < 3) {
            return true;
        }
        const std::string before = Gold();
        for (int i = 0; i < 30 * 20 && Gold() == before; ++i) {
            Step();
        }
        Step(20);
        EXPECT_TRUE(Data().SavePlayerDataInfo());
        savedGold = Gold();
        EXPECT_FALSE(Info().ReservedBuildJobs().empty());
        Step(40);  // paid, but never saved
        EXPECT_NE(Gold(), savedGold);
        return false;
    });
    ASSERT_FALSE(finished);
    ASSERT_FALSE(savedGold.empty());

    Restart(dir2);
    EXPECT_EQ(Gold(), savedGold);
    ASSERT_EQ(Info().ReservedBuildJobs().size(), 1u);
    house = LoadHouse();
    ASSERT_NE(house, nullptr);
    EXPECT_TRUE(Info().ReservedBuildJobs().empty());  // the rest of the step was laid and paid
    ASSERT_TRUE(BuildToEnd(*house, nullptr));
    EXPECT_TRUE(house->IsFinished());
    EXPECT_EQ(Gold(), uninterrupted);
    std::filesystem::remove_all(dir2);
}

TEST_F(HouseRunTest, EachBrickOfAClaimedStepPopsItsGoldFromTheReusedEffects) {
    OpenStore(dir_);
    Data().playerInfo.SetGold("0");
    DogHouseController* house = LoadHouse();
    ASSERT_NE(house, nullptr);
    StartBuilder();
    ASSERT_TRUE(WaitIdle());
    auto labels = [this] {
        std::vector<std::string> shown;
        for (PopCoinItem* item : app_->GetScene().FindAll<PopCoinItem>(true)) {
            if (item->Showing()) {
                engine::Transform* t = item->GetTransform()->Find("Canvas/coinGo/ANI/txt_coin");
                shown.push_back(t->GetGameObject().GetComponent<engine::ui::Text>()->GetText());
            }
        }
        return shown;
    };
    Claim();
    int pays = 0;
    std::size_t mostShown = 0;
    std::string before = Gold();
    for (int i = 0; i < 30 * 600 && (pays == 0 || WorkersFactory::Instance().GetPlayerBuilding());
         ++i) {
        Step();
        const std::string now = Gold();
        if (now == before) {
            continue;
        }
        // The gold grew by one brick's price, and that amount floats up over the house.
        ++pays;
        const std::string paid = NumberUtil::GalaxySub(now, before);
        const auto shown = labels();
        EXPECT_NE(std::find(shown.begin(), shown.end(), NumberUtil::UnitFormat(paid)), shown.end())
            << "pay " << pays << " of " << paid;
        mostShown = std::max(mostShown, shown.size());
        before = now;
    }
    ASSERT_GT(pays, 4);
    Step(30 * 3);  // every label's two seconds are over
    const auto effects = app_->GetScene().FindAll<PopCoinItem>(true);
    // Labels were reused: no more objects than ever showed at once, all back in the pool.
    EXPECT_LE(effects.size(), mostShown + 1);
    EXPECT_LT(effects.size(), static_cast<std::size_t>(pays));
    EXPECT_TRUE(labels().empty());
    EXPECT_EQ(UIHelp::effPool.size(), effects.size());
}

}  // namespace
}  // namespace hx::test
