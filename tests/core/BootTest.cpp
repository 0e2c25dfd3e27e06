#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>

#include "BootFixture.h"
#include "core/GameBoot.h"
#include "core/OfflineSettlement.h"
#include "core/UILoading.h"
#include "core/UIMessageBox.h"
#include "core/UIMgr.h"
#include "core/UITopLayer.h"
#include "data/save/GameData.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/Frontend.h"
#include "engine/view/ViewComponents.h"
#include "world/DogHouseController.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;

class BootTest : public BootFixture {
  protected:
    // Runs the game for the given seconds of frame time; returns the exit code.
    int RunGame(double seconds) {
        MakeApp(seconds, HALVORNIX_ASSETS_DIR, true);
        return GameBoot::Run(*app, *runtime);
    }
    // After a run: the singletons go, the data folder stays.
    void EndRun() {
        runtime.reset();
        app.reset();
        ResetGameSingletons();
        engine::AssetManager::Instance().Reset();
    }
};

TEST_F(BootTest, FirstRunCreatesTheSaveAndLoadsHouse1001ThenASecondRunLoadsIt) {
    {
        engine::LogCapture capture;
        EXPECT_EQ(RunGame(130.0), 0);
        GameData* data = GameDataManager::Instance().FindGameData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->isLoadKeyChar);
        EXPECT_TRUE(data->isFirstLogin);
        EXPECT_EQ(HouseController::currentHouseId, 1001);
        EXPECT_NE(BuildingManager::Instance().houseController(), nullptr);
        EXPECT_FALSE(TimeController::Instance().Pause());
        EXPECT_GE(TimeController::Instance().SessionTime(), 120);
        EXPECT_EQ(capture.Count(engine::LogLevel::Info, "UploadEvent(): save-all"), 2);
        EXPECT_NE(UIMgr::GetPanel<UITopLayer>(), nullptr);
        EXPECT_NE(UIMgr::GetPanel("UIMenu"), nullptr);
        EXPECT_NE(UIMgr::GetPanel("UIMergeLayer"), nullptr);
        EXPECT_EQ(UIMgr::GetPanel<UILoading>(), nullptr);
        // No server is configured: the login failed like a failed login, the game went on.
        EXPECT_TRUE(ServerUtil::userId.empty());
        EXPECT_GE(capture.Count(engine::LogLevel::Warning, "Login failed"), 1);
        if (HasFailure()) {
            for (const auto& line : capture.Lines()) {
                std::fprintf(stderr, "log: %s\n", line.text.c_str());
            }
        }
        EndRun();
    }
    {
        engine::LogCapture capture;
        EXPECT_EQ(RunGame(5.0), 0);
        GameData* data = GameDataManager::Instance().FindGameData();
        ASSERT_NE(data, nullptr);
        EXPECT_TRUE(data->isLoadKeyChar);
        EXPECT_FALSE(data->isFirstLogin);  // the save of the first run was loaded
        EXPECT_GE(capture.Count(engine::LogLevel::Info, "CalculateOffline(): offline for"), 1);
        EXPECT_GE(data->playerInfo.TotalTimeLength, 2);
        EXPECT_EQ(UIMgr::GetPanel<UILoading>(), nullptr);
        EndRun();
    }
}

TEST_F(BootTest, AScreenshotAfterFiveSecondsShowsTheTopBarWithoutTheLoadingPanel) {
    const fs::path shot = dataDir / "boot.png";
    engine::CommandLine commandLine;
    engine::Frontend::AddFlags(commandLine);
    auto parsed = commandLine.Parse(
        std::vector<std::string>{"--screenshot", shot.string(), "--seconds", "5", "--assets",
                                 HALVORNIX_ASSETS_DIR, "--data-dir", (dataDir / "data").string()});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    engine::Frontend::PrepareOptions(parsed.options);
    app = std::make_unique<engine::App>(parsed.options);
    runtime = std::make_unique<engine::Runtime>(*app);
    engine::RegisterViewComponents();
    engine::ui::RegisterUiComponents();
    engine::Frontend frontend(*app);
    ASSERT_TRUE(frontend.Ok()) << frontend.Error();
    GameBoot::Start(*app);
    ASSERT_EQ(frontend.Run(), 0) << frontend.Error();
    EXPECT_GT(fs::file_size(shot), 0u);
    EXPECT_EQ(UIMgr::GetPanel<UILoading>(), nullptr);
    EXPECT_NE(UIMgr::GetPanel<UITopLayer>(), nullptr);
    EXPECT_EQ(HouseController::currentHouseId, 1001);
    EXPECT_NE(BuildingManager::Instance().houseController(), nullptr);
}

// A copy of the built assets' root template and a configuration file cut or missing.
class BadConfigTest : public BootFixture {
  protected:
    std::string MakeAssets(const std::string& name, std::optional<std::size_t> keep) {
        const fs::path assets = dataDir / name;
        fs::create_directories(assets / "resources");
        fs::create_directories(assets / "streaming/Config");
        fs::copy_file(fs::path(HALVORNIX_ASSETS_DIR) / "resources/UIRoot.json",
                      assets / "resources/UIRoot.json");
        if (keep) {
            std::ifstream in(fs::path(HALVORNIX_ASSETS_DIR) / "streaming/Config/Config.data",
                             std::ios::binary);
            std::string bytes((std::istreambuf_iterator<char>(in)),
                              std::istreambuf_iterator<char>());
            bytes.resize(std::min(bytes.size(), *keep));
            std::ofstream(assets / "streaming/Config/Config.data", std::ios::binary) << bytes;
        }
        return assets.string();
    }
};

TEST_F(BadConfigTest, AMissingShortOrCutFileStopsWithExitCode2AndOneLine) {
    struct Case {
        const char* name;
        std::optional<std::size_t> keep;
        const char* fragment;
    } cases[] = {
        {"missing", std::nullopt, "no table was read"},
        {"tiny", 3, "too short for its length header"},
        {"header-only", 4, "EntityData_"},
        {"cut", 2000, "EntityData_"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string assets = MakeAssets(c.name, c.keep);
        MakeApp(30.0, assets);
        ::testing::internal::CaptureStderr();
        const int code = GameBoot::Run(*app, *runtime);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 2);
        EXPECT_EQ(std::count(err.begin(), err.end(), '\n'), 1) << err;
        EXPECT_NE(err.find("halvornix: Config/Config.data: "), std::string::npos) << err;
        EXPECT_NE(err.find(c.fragment), std::string::npos) << err;
        EXPECT_FALSE(GameDataManager::Instance().GetGameData().isLoadKeyChar);
        runtime.reset();
        app.reset();
        ResetGameSingletons();
        engine::AssetManager::Instance().Reset();
    }
}

TEST_F(BadConfigTest, InAWindowAMessageBoxSaysItAndItsButtonQuitsWith2) {
    const std::string assets = MakeAssets("window", 100);
    fs::create_directories(fs::path(assets) / "bundles/uimessagebox_prefab");
    fs::copy_file(fs::path(HALVORNIX_ASSETS_DIR) / "bundles/uimessagebox_prefab/UIMessageBox.json",
                  fs::path(assets) / "bundles/uimessagebox_prefab/UIMessageBox.json");
    MakeApp(std::nullopt, assets, false, false);
    GameController* controller = GameBoot::CreateGameController(app->GetScene());
    for (int i = 0; i < 5; ++i) {
        app->Step(1.0 / 30.0);
    }
    EXPECT_NE(controller->ConfigError().find("Config/Config.data: "), std::string::npos);
    auto* box = UIMgr::GetPanel<UIMessageBox>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->ShownText(), controller->ConfigError());
    EXPECT_NE(box->ShownText().find("EntityData_"), std::string::npos);
    EXPECT_FALSE(app->QuitRequested());
    EXPECT_TRUE(TimeController::Instance().Pause());
    box->PressMiddle();
    EXPECT_TRUE(app->QuitRequested());
    EXPECT_EQ(app->Run(), 2);
}

TEST_F(BootTest, PauseAndResumeNotices) {
    MakeApp();
    GameController* controller = GameBoot::CreateGameController(app->GetScene());
    ASSERT_NE(controller, nullptr);
    // Before the save is loaded: the stamp and the pause, no save.
    app->SetPaused(true);
    EXPECT_NE(GameDataManager::Instance().GetGameData().playerInfo.OfflineTime(), 0);
    EXPECT_TRUE(TimeController::Instance().Pause());
    EXPECT_FALSE(GameDataManager::Instance().GetGameData().isLoadKeyChar);
    // The first resume notice does nothing; the clock stays paused.
    app->SetPaused(false);
    EXPECT_TRUE(TimeController::Instance().Pause());
    app->SetPaused(true);
    app->SetPaused(false);
    EXPECT_FALSE(TimeController::Instance().Pause());
}

TEST_F(BootTest, IdenticalExceptionsAreReportedOnce) {
    MakeApp();
    GameController* controller = GameBoot::CreateGameController(app->GetScene());
    int reports = 0;
    ServerUtil::SetErrorSink(
        [&](const std::string& id, const std::string&, int, const std::string&, int, int point) {
            EXPECT_EQ(id, "3003001");
            EXPECT_EQ(point, 0);
            ++reports;
        });
    controller->OnException("boom", "at A");
    controller->OnException("boom", "at A");
    controller->OnException("boom", "at B");
    EXPECT_EQ(reports, 2);
}

}  // namespace
}  // namespace hx::testing
