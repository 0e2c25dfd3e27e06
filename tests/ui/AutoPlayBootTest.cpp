// The auto-player on the booted game, headless: from an empty data folder it plays the tutorial
// and the first build steps in a simulated hour; it acts only where the screen lets a finger
// through (a cover over the screen stops it, and ten minutes of that give one warning naming
// what it saw); and the run's status line tells what it reached.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>

#include "core/NumberUtil.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/HouseInfo.h"
#include "economy/UIOffLineLayer.h"
#include "engine/base/Log.h"
#include "engine/json/JsonText.h"
#include "engine/time/SimulatedClock.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "merge/MergeController.h"
#include "platform/DesktopSdkHost.h"
#include "progression/ArchivementMgr.h"
#include "tests/core/BootFixture.h"
#include "ui/AutoPlay.h"
#include "ui/RunStatus.h"
#include "workers/IWorker.h"
#include "workers/WorkersFactory.h"

namespace hx::testing {
namespace {

class AutoPlayBootTest : public BootFixture {
  protected:
    void TearDown() override {
        AutoPlay::Enabled = false;
        BootFixture::TearDown();
    }
    static GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    // A new app over the fixture's folder, the game started and the player installed with its
    // own input, as the executable does headless.
    AutoPlay* Start(std::optional<double> iSeconds) {
        MakeApp(iSeconds);
        EXPECT_NE(GameBoot::Start(*app), nullptr);
        AutoPlay::Enabled = true;
        return AutoPlay::Install(*app, true);
    }
    // Build steps of the house claimed (each paid for with the gold the step asks).
    static int ClaimedSteps(int iHouse) {
        int n = 0;
        for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
            n += row != nullptr && row->HouseID == iHouse && ArchivementMgr::IsArchived(id) ? 1 : 0;
        }
        return n;
    }
    // A root canvas above every panel with a full-screen image that takes every tap.
    engine::GameObject* CoverTheScreen() {
        engine::GameObject* cover = app->GetScene().CreateObject("Cover");
        auto* canvas = cover->AddComponent<engine::ui::Canvas>();
        canvas->SetSortingOrder(32000);
        cover->AddComponent<engine::ui::GraphicRaycaster>();
        engine::GameObject* image = app->GetScene().CreateObject("Blocker", &cover->GetTransform());
        image->AddComponent<engine::ui::RectTransform>()->Stretch();
        image->AddComponent<engine::ui::Image>();
        return cover;
    }
};

TEST_F(AutoPlayBootTest, ANewSaveIsPlayedThroughTheTutorialAndTheFirstBuildStepsInAnHour) {
    playTutorial = true;
    AutoPlay* player = Start(3600.0);
    ASSERT_NE(player, nullptr);
    // The most board workers at work on the island at once (a finished house sends them home).
    std::size_t workers = 0;
    app->AddHook(engine::FramePhase::Services, [&workers] {
        std::size_t n = 0;
        for (IWorker* w : WorkersFactory::Instance().Workers()) {
            n += w != nullptr && w->IsNormalWorker() ? 1 : 0;
        }
        workers = std::max(workers, n);
    });
    ASSERT_EQ(app->Run(), 0);
    EXPECT_GT(workers, 0u);
    EXPECT_TRUE(GuideManager::Instance().IsCompleteModule("gamestart"));
    // Steps of house 1001 claimed, or the house finished (the claims then count on the island
    // the player went on to).
    EXPECT_TRUE(ClaimedSteps(1001) > 0 ||
                Data().GetHouseBuildState(1001) == HouseBuildState::completed);
    HouseInfo* house = Data().islandInfo.GetHouse(1001);
    ASSERT_NE(house, nullptr);
    EXPECT_GT(house->BuildIndex(), 0);
    // The laid bricks and the workers' deliveries paid gold beyond the starting coins.
    EXPECT_GT(NumberUtil::CompareTwoStringNum(Data().playerInfo.GetAccumulateGold(), "1000"), 0);
    ASSERT_EQ(AutoPlay::Find(), player);
    EXPECT_GT(player->Actions(), 20);

    // The status line says so.
    engine::json::Document status;
    ASSERT_TRUE(engine::json::JsonText::Parse(RunStatus::Json(app->GetTime()), status).ok);
    EXPECT_EQ(status["loaded"], true);
    EXPECT_GE(status["seconds"].get<double>(), 3600.0);
    // The house under construction: 1001, or a later one when the first was finished in time.
    const int building = Data().playerInfo.MaxHouseId();
    EXPECT_EQ(status["house"], building);
    ASSERT_NE(Data().islandInfo.GetHouse(building), nullptr);
    EXPECT_EQ(status["buildIndex"], Data().islandInfo.GetHouse(building)->BuildIndex());
    EXPECT_EQ(status["accumulatedGold"], Data().playerInfo.GetAccumulateGold());
    EXPECT_NE(std::find(status["tutorial"].begin(), status["tutorial"].end(), "gamestart"),
              status["tutorial"].end());
    EXPECT_EQ(status["autoPlay"]["on"], true);
    EXPECT_EQ(status["autoPlay"]["actions"], player->Actions());
}

TEST_F(AutoPlayBootTest, ACoveredScreenStopsThePlayerAndTenMinutesOfItGiveOneWarning) {
    AutoPlay* player = Start(std::nullopt);
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIBuyBtnLayer") != nullptr; }, 60.0));
    Step(90);
    // Gold for every token and build step: the player would spend it at once.
    Data().playerInfo.SetGold("100000000");
    engine::GameObject* cover = CoverTheScreen();
    const int actions = player->Actions();
    engine::LogCapture capture;
    Step(30 * 11 * 60);
    EXPECT_EQ(player->Actions(), actions);
    EXPECT_GE(NumberUtil::CompareTwoStringNum(Data().playerInfo.GetGold(), "100000000"), 0);
    EXPECT_EQ(player->Stalls(), 1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "[AutoPlay] nothing useful to do for 600 s"),
              1);
    EXPECT_EQ(capture.Count(engine::LogLevel::Warning, "token costs"), 1);
    EXPECT_GE(player->LongestIdle(), 600.0);

    // Uncovered, the same screen gets its taps again, and the gold is spent.
    engine::Destroy(cover);
    ASSERT_TRUE(StepUntil([player, actions] { return player->Actions() > actions; }, 10.0));
    EXPECT_TRUE(StepUntil(
        [] {
            return NumberUtil::CompareTwoStringNum(Data().playerInfo.GetGold(), "100000000") < 0;
        },
        120.0));
}

// A board of different workers in every slot, no pair among them: the player sells the lowest
// token below the one the buy button offers, but only where the gold then buys that token beside
// the next build step (the sold worker would otherwise just stop earning).
TEST_F(AutoPlayBootTest, AFullBoardWithoutAPairSellsItsSpareLowTokenOnlyWhereTheGoldThenBuys) {
    struct Case {
        const char* name;
        bool sells;
    };
    for (const Case& c : {Case{"gold for the step and a token", true}, Case{"no gold", false}}) {
        SCOPED_TRACE(c.name);
        AutoPlay* player = Start(std::nullopt);
        ASSERT_NE(player, nullptr);
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIBuyBtnLayer") != nullptr; }, 60.0));
        Step(90);
        WarPlatformInfo* board = Data().GetMergeItemsInfo();
        ASSERT_NE(board, nullptr);
        const int slots = static_cast<int>(board->unitInfoList.size());
        ASSERT_GE(slots, 2);
        board->tempItemList.clear();
        for (int i = 0; i < slots; ++i) {
            MergeController::DestroyItem(i);
        }
        for (int i = 0; i < slots; ++i) {
            MergeController::GiveItem(1001 + i);
        }
        const int top = 1000 + slots;
        Data().playerInfo.MaxItemId(top);
        const std::optional<std::string> step = ArchivementMgr::GetCurNeedGold();
        ASSERT_TRUE(step.has_value());
        Data().playerInfo.SetGold(c.sells ? NumberUtil::GalaxyAdd(*step, "500") : "0");
        ASSERT_TRUE(MergeController::GetEmptySpace().empty());
        ASSERT_GT(MergeController::getNormalBuyItemID(), 1001);
        const auto holds = [board](int iId) {
            return std::any_of(board->unitInfoList.begin(), board->unitInfoList.end(),
                               [iId](const PlatformUnitInfo& s) { return s.ItemId == iId; });
        };
        if (c.sells) {
            // The bought token merges up the ladder into a worker above the old top.
            EXPECT_TRUE(StepUntil([top] { return MergeController::GetMaxItemId() > top; }, 300.0))
                << player->SeenState();
            EXPECT_FALSE(holds(1001));
        } else {
            Step(30 * 120);
            EXPECT_TRUE(MergeController::GetEmptySpace().empty());
            for (int id = 1001; id <= top; ++id) {
                EXPECT_TRUE(holds(id)) << id;
            }
        }
        AutoPlay::Enabled = false;
        EndRun();
        std::filesystem::remove_all(dataDir / "data");  // the next case starts a new save
    }
}

// A player who closes the game and comes back an hour later: the offline earnings panel waits
// at the restart, the player takes its video and the gold it showed, doubled, is recorded;
// also when the store's video is ready only some seconds after the panel opened (the player
// waits for it, and nothing else closes the panel meanwhile).
TEST_F(AutoPlayBootTest, ARestartAnHourLaterCollectsTheOfflineEarningsTheScreenShows) {
    for (const char* script :
         {"", R"({"answers": {"rewardReady": {"result": "success", "delay": 5}}})"}) {
        SCOPED_TRACE(*script == '\0' ? "the video ready at once" : "the video ready after 5 s");
        ASSERT_NE(Start(300.0), nullptr);
        // Offline earnings are paid from the second level on.
        app->AddHook(engine::FramePhase::Services, [] {
            GameData* data = GameDataManager::Instance().FindGameData();
            if (data != nullptr && data->isLoadKeyChar && data->playerInfo.UserLevel() < 2) {
                data->playerInfo.UserLevel(2);
            }
        });
        ASSERT_EQ(app->Run(), 0);
        const std::int64_t closed = app->GetTime().UnixSeconds();
        EndRun();
        if (*script != '\0') {
            std::ofstream(dataDir / "data" / DesktopSdkHost::kScriptFile) << script;
        }

        engine::AppOptions options;
        options.headless = true;
        options.seconds = 120.0;
        options.assetsDir = HALVORNIX_ASSETS_DIR;
        options.dataDir = (dataDir / "data").string();
        const double back = static_cast<double>(closed) + 3600.0;
        app = std::make_unique<engine::App>(options,
                                            std::make_unique<engine::SimulatedClock>(back, 0));
        ASSERT_TRUE(app->Ok()) << app->Error();
        runtime = std::make_unique<engine::Runtime>(*app);
        PassOpeningTutorial();
        ASSERT_NE(GameBoot::Start(*app), nullptr);
        AutoPlay::Enabled = true;
        AutoPlay* player = AutoPlay::Install(*app, true);
        ASSERT_NE(player, nullptr);
        std::string shown;
        app->AddHook(engine::FramePhase::Services, [&shown] {
            if (auto* panel = UIMgr::GetPanel<UIOffLineLayer>();
                panel != nullptr && shown.empty()) {
                if (auto data = std::dynamic_pointer_cast<UIOffLineLayerData>(panel->Data())) {
                    shown = data->gold;
                }
            }
        });
        ASSERT_EQ(app->Run(), 0);
        ASSERT_FALSE(shown.empty()) << "no offline earnings panel after an hour away";
        EXPECT_GT(NumberUtil::CompareTwoStringNum(shown, "0"), 0);
        EXPECT_EQ(player->OfflineCollected(), NumberUtil::GalaxyMut(shown, "2"));
        EXPECT_EQ(UIMgr::GetPanel<UIOffLineLayer>(), nullptr);
        AutoPlay::Enabled = false;
        EndRun();
        std::filesystem::remove_all(dataDir / "data");  // the next case starts a new save
    }
}

}  // namespace
}  // namespace hx::testing
