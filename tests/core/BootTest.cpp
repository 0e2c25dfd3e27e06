#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>

#include "BootFixture.h"
#include "core/GameBoot.h"
#include "core/StorageImage.h"
#include "core/TimeUtil.h"
#include "core/UILoading.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "economy/EarningController.h"
#include "engine/json/JsonText.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/Frontend.h"
#include "engine/view/ViewComponents.h"
#include "tests/data/config/ConfigFileEdit.h"
#include "ui/UIMessageBox.h"
#include "ui/UITopLayer.h"
#include "world/CharacterShowMgr.h"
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
        EXPECT_GE(
            capture.Count(engine::LogLevel::Error,
                          "ServerUtil::ConvertResponseText():回复报文非Json字符串!(API:user/login"),
            1);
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
        EXPECT_GE(capture.Count(engine::LogLevel::Info, "剩余时间："), 1);
        EXPECT_GE(data->playerInfo.TotalTimeLength, 2);
        EXPECT_EQ(UIMgr::GetPanel<UILoading>(), nullptr);
        EndRun();
    }
}

// Quitting saves: gold earned after the load's save reaches the store only through the quit.
TEST_F(BootTest, QuittingSavesTheGame) {
    MakeApp(5.0, HALVORNIX_ASSETS_DIR, true);
    bool changed = false;
    app->AddHook(engine::FramePhase::Services, [&changed] {
        GameData* data = GameDataManager::Instance().FindGameData();
        if (!changed && data != nullptr && data->isLoadKeyChar &&
            !TimeController::Instance().Pause()) {
            data->playerInfo.SetGold("4242");
            changed = true;
        }
    });
    EXPECT_EQ(GameBoot::Run(*app, *runtime), 0);
    ASSERT_TRUE(changed);
    EXPECT_LT(TimeController::Instance().SessionTime(), 60);  // no minute save ran
    EndRun();
    EXPECT_EQ(RunGame(0.5), 0);
    EXPECT_EQ(GameDataManager::Instance().GetGameData().playerInfo.GetGold(), "4242");
}

// The save store belongs to the game: once the game is torn down, nothing still points at it, so
// a game started again in the same process never writes into the freed one.
TEST_F(BootTest, TheSaveStoreIsForgottenWhenTheGameEnds) {
    MakeApp(0.5, HALVORNIX_ASSETS_DIR, true);
    bool shared = false;
    app->AddHook(engine::FramePhase::Services, [&shared] {
        shared = shared ||
                 (StorageUtil::Store() != nullptr && StorageImage::Store() == StorageUtil::Store());
    });
    EXPECT_EQ(GameBoot::Run(*app, *runtime), 0);
    EXPECT_TRUE(shared);  // the picture cache marks its key in the player's store
    runtime.reset();
    app.reset();
    EXPECT_EQ(StorageUtil::Store(), nullptr);
    EXPECT_EQ(StorageImage::Store(), nullptr);
}

// The portraits' manager belongs to the game: the reset between games drops it, so the next
// game makes its own model container in its own scene instead of keeping the ended one's.
TEST_F(BootTest, ThePortraitsManagerIsMadeAgainForTheNextGame) {
    for (int run = 0; run < 2; ++run) {
        MakeApp();
        engine::GameObject* container = CharacterShowMgr::Instance().modelContainer();
        ASSERT_NE(container, nullptr) << "run " << run;
        EXPECT_EQ(&container->GetScene(), &app->GetScene()) << "run " << run;
        EXPECT_EQ(app->GetScene().Find("CharacterShowMgr"), container) << "run " << run;
        EndRun();
    }
}

// A save whose highest house is 1002 with house 1001 finished (27 of its 27 blocks) keeps house
// 1001 finished through a load, a run and the save on quit.
TEST_F(BootTest, AFinishedEarlierHouseStaysFinished) {
    EXPECT_EQ(RunGame(1.0), 0);  // the first run makes the save
    EndRun();
    const fs::path dir = dataDir / "data";
    auto edit = [&dir](const std::string& iKey,
                       const std::function<void(engine::json::Document&)>& iChange) {
        engine::KeyValueStore store(dir);
        engine::json::Document doc;
        ASSERT_TRUE(engine::json::JsonText::Parse(store.GetString(iKey), doc));
        iChange(doc);
        store.SetString(iKey, engine::json::JsonText::Write(doc));
        ASSERT_TRUE(store.Flush());
    };
    edit("PlayerDataInfo", [](engine::json::Document& doc) { doc["MaxHouseId"] = 1002; });
    edit("IslandInfo", [](engine::json::Document& doc) {
        for (auto& house : doc["houseInfoList"]) {
            if (house["HouseId"] == 1001) {
                house["BuildIndex"] = 27;
            }
        }
    });
    EXPECT_EQ(RunGame(3.0), 0);
    GameData& data = GameDataManager::Instance().GetGameData();
    ASSERT_NE(data.islandInfo.GetHouse(1001), nullptr);
    EXPECT_EQ(data.islandInfo.GetHouse(1001)->BuildIndex(), 27);
    EXPECT_EQ(HouseController::currentHouseId, 1002);
    EndRun();
    engine::KeyValueStore store(dir);
    engine::json::Document islands;
    ASSERT_TRUE(engine::json::JsonText::Parse(store.GetString("IslandInfo"), islands));
    int stored = -1;
    for (const auto& house : islands["houseInfoList"]) {
        if (house["HouseId"] == 1001) {
            stored = house["BuildIndex"].get<int>();
        }
    }
    EXPECT_EQ(stored, 27);
}

TEST_F(BootTest, AScreenshotAfterFiveSecondsShowsTheTopBarWithoutTheLoadingPanel) {
    const fs::path shot = dataDir / "boot.png";
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 5);
    ASSERT_EQ(frontend->Run(), 0) << frontend->Error();
    EXPECT_GT(fs::file_size(shot), 0u);
    EXPECT_EQ(UIMgr::GetPanel<UILoading>(), nullptr);
    EXPECT_NE(UIMgr::GetPanel<UITopLayer>(), nullptr);
    EXPECT_EQ(HouseController::currentHouseId, 1001);
    EXPECT_NE(BuildingManager::Instance().houseController(), nullptr);
}

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

std::string Shipped() {
    return ReadBytes(fs::path(HALVORNIX_ASSETS_DIR) / "streaming/Config/Config.data");
}

std::string Hostile(const char* name) {
    return ReadBytes(fs::path(HALVORNIX_SOURCE_DIR) / "tests/data/hostile" / name);
}

template <class Mgr>
std::string ShippedWithEmptyTable() {
    const std::string file = Shipped();
    const std::vector<uint8_t> edited = test::WithTableEmptied<Mgr>(
        std::span(reinterpret_cast<const uint8_t*>(file.data()), file.size()));
    return std::string(edited.begin(), edited.end());
}

std::string WithLength(std::string file, int32_t length) {
    for (int i = 0; i < 4; ++i) {
        file[static_cast<std::size_t>(i)] =
            static_cast<char>(static_cast<uint32_t>(length) >> (8 * i));
    }
    return file;
}

// A copy of the built assets' root template and a configuration file damaged or missing.
class BadConfigTest : public BootFixture {
  protected:
    std::string MakeAssets(const std::string& name, const std::optional<std::string>& config) {
        const fs::path assets = dataDir / name;
        fs::create_directories(assets / "resources");
        fs::create_directories(assets / "streaming/Config");
        fs::copy_file(fs::path(HALVORNIX_ASSETS_DIR) / "resources/UIRoot.json",
                      assets / "resources/UIRoot.json");
        // The shipped clips: only the configuration is damaged here.
        fs::copy(fs::path(HALVORNIX_ASSETS_DIR) / "resources/Audio", assets / "resources/Audio");
        if (config) {
            std::ofstream(assets / "streaming/Config/Config.data", std::ios::binary) << *config;
        }
        return assets.string();
    }
};

TEST_F(BadConfigTest, ADamagedFileStopsWithExitCode2AndOneLineAndTheSaveStaysAsItWas) {
    // A first run with the shipped file makes a save.
    MakeApp(5.0);
    {
        engine::LogCapture quiet;
        ASSERT_EQ(GameBoot::Run(*app, *runtime), 0);
    }
    runtime.reset();
    app.reset();
    ResetGameSingletons();
    engine::AssetManager::Instance().Reset();
    const fs::path store = dataDir / "data" / "prefs.sqlite3";
    const std::string saved = ReadBytes(store);
    ASSERT_FALSE(saved.empty());

    const std::string shipped = Shipped();
    const int32_t body = static_cast<int32_t>(shipped.size() - 4);
    const std::string zeros(64 * 1024, '\0');
    struct Case {
        const char* name;
        std::optional<std::string> config;
        const char* fragment;
    } cases[] = {
        {"missing", std::nullopt, "no table was read"},
        {"tiny", shipped.substr(0, 3), "too short for its length header"},
        {"header-only", shipped.substr(0, 4), "the length header says"},
        {"cut", shipped.substr(0, 2000), "the length header says"},
        {"zero-filled", Hostile("config-zero-filled.data"), "says 0 body bytes but 4092 follow"},
        {"truncated", Hostile("config-truncated.data"), "body bytes but 1020 follow it"},
        {"truncated, header matching", Hostile("config-truncated-relabelled.data"), "EntityData_"},
        {"length 0", WithLength(shipped, 0), "says 0 body bytes"},
        {"length -1", WithLength(shipped, -1), "a negative length"},
        {"length 2^31-1", WithLength(shipped, INT32_MAX), "says 2147483647 body bytes"},
        {"zeros appended", shipped + zeros, "the length header says"},
        {"zeros appended, header counting them",
         WithLength(shipped + zeros, body + static_cast<int32_t>(zeros.size())),
         "65536 bytes follow the last table"},
        {"no islands", ShippedWithEmptyTable<EntityData_IslandCfgMgr>(),
         "table EntityData_IslandCfg holds no row"},
        {"no houses", ShippedWithEmptyTable<EntityData_HouseCfgMgr>(),
         "table EntityData_HouseCfg holds no row"},
        {"no build steps", ShippedWithEmptyTable<EntityData_BuildingResStepReqCfgMgr>(),
         "table EntityData_BuildingResStepReqCfg holds no row"},
        {"no workers", ShippedWithEmptyTable<EntityData_ManCfgMgr>(),
         "table EntityData_ManCfg holds no row"},
        {"no player levels", ShippedWithEmptyTable<EntityData_PlayerCfgMgr>(),
         "table EntityData_PlayerCfg holds no row"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string assets = MakeAssets(c.name, c.config);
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
        EXPECT_EQ(ReadBytes(store), saved) << "the store changed";
    }
}

TEST_F(BadConfigTest, InAWindowAMessageBoxSaysItAndItsButtonQuitsWith2) {
    const std::string assets =
        MakeAssets("window", ShippedWithEmptyTable<EntityData_IslandCfgMgr>());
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
    EXPECT_NE(box->ShownText().find("table EntityData_IslandCfg holds no row"), std::string::npos)
        << box->ShownText();
    // The red "Error" box with its one "Confirm" button.
    EXPECT_EQ(box->TitleText(), "Error");
    auto* title = box->GetTransform()->Find("img_box/txt_title");
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->GetGameObject().GetComponent<engine::ui::Text>()->Colour(),
              glm::vec4(1.0f, 0.0f, 0.0f, 1.0f));
    EXPECT_TRUE(box->IsShown("btn_middle"));
    EXPECT_FALSE(box->IsShown("btn_left"));
    EXPECT_FALSE(box->IsShown("btn_right"));
    auto* label = box->GetTransform()->Find("img_box/btn_middle/txt_btn_middle");
    ASSERT_NE(label, nullptr);
    EXPECT_EQ(label->GetGameObject().GetComponent<engine::ui::Text>()->GetText(), "Confirm");
    EXPECT_FALSE(app->QuitRequested());
    EXPECT_TRUE(TimeController::Instance().Pause());
    EXPECT_FALSE(GameDataManager::Instance().GetGameData().isLoadKeyChar);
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

// A component that throws from its per-frame step, with a text and a place that tests choose.
class ThrowingComponent : public engine::Component {
  public:
    std::string text = "boom";

  protected:
    void Update() override { throw std::runtime_error(text); }
};

// Exceptions thrown where the frame loop catches them reach the exception hook: each distinct
// text (condition and where it was caught) is reported once, and the frame goes on.
TEST_F(BootTest, IdenticalExceptionsAreReportedOnce) {
    MakeApp();
    GameBoot::CreateGameController(app->GetScene());
    std::vector<std::string> reports;
    ServerUtil::SetErrorSink([&](const std::string& id, const std::string& text, int,
                                 const std::string&, int, int point) {
        EXPECT_EQ(id, "3003001");
        EXPECT_EQ(point, 0);
        reports.push_back(text);
    });
    auto* a = app->GetScene().CreateObject("ThrowerA")->AddComponent<ThrowingComponent>();
    app->Step(1.0 / 30.0);
    app->Step(1.0 / 30.0);  // the same exception again: not reported again
    ASSERT_EQ(reports.size(), 1u);
    EXPECT_NE(reports[0].find("boom"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("runtime_error"), std::string::npos) << reports[0];
    EXPECT_NE(reports[0].find("'ThrowerA'"), std::string::npos) << reports[0];
    // The same text thrown elsewhere is a second report; another text a third.
    app->GetScene().CreateObject("ThrowerB")->AddComponent<ThrowingComponent>();
    app->Step(1.0 / 30.0);
    EXPECT_EQ(reports.size(), 2u);
    a->text = "bang";
    app->Step(1.0 / 30.0);
    EXPECT_EQ(reports.size(), 3u);
    // A routine and a tween callback that throw are reported the same way.
    engine::GameObject* holder = app->GetScene().CreateObject("RoutineHolder");
    auto* routineOwner = holder->AddComponent<ThrowingComponent>();
    routineOwner->SetEnabled(false);
    routineOwner->StartRoutine([]() -> engine::Routine {
        co_await engine::NextFrame{};
        throw std::logic_error("in a routine");
    }());
    engine::TweenManager::Instance()
        .Move(&holder->GetTransform(), glm::vec3(1.0f), 0.05f)
        .OnComplete([] { throw std::logic_error("in a tween"); });
    for (int i = 0; i < 5; ++i) {
        app->Step(1.0 / 30.0);
    }
    int routine = 0;
    int tween = 0;
    for (const std::string& text : reports) {
        routine += text.find("in a routine") != std::string::npos ? 1 : 0;
        tween += text.find("in a tween") != std::string::npos ? 1 : 0;
    }
    EXPECT_EQ(routine, 1);
    EXPECT_EQ(tween, 1);
    // The frame went on: the tween system still steps after a callback threw.
    bool moved = false;
    engine::TweenManager::Instance()
        .Move(&holder->GetTransform(), glm::vec3(2.0f), 0.05f)
        .OnComplete([&moved] { moved = true; });
    for (int i = 0; i < 5; ++i) {
        app->Step(1.0 / 30.0);
    }
    EXPECT_TRUE(moved);
}

// A saved offline stamp far in the past, or ahead of the clock, is measured in 64 bits: no
// overflow, and a stamp in the future counts as no time passed.
TEST_F(BootTest, OfflineTimeIsMeasuredIn64Bits) {
    MakeApp();
    app->Step(1.0 / 30.0);
    const long long now = TimeUtil::GetTimeStamp(true);
    struct Case {
        long long stamp;
        long long seconds;
        int chestWait;
        int tickets;
    };
    const Case cases[] = {
        {now - 100, 100, 900, 2},
        {now - 3600, 3600, 0, 4},
        {std::numeric_limits<int>::min(), now - std::numeric_limits<int>::min(), 0, 10},
        {now + 1000, 0, 1000, 2},
        {std::numeric_limits<int>::max(), 0, 1000, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stamp);
        GameData& data = GameDataManager::Instance().GetGameData();
        data.playerInfo.OfflineTime(static_cast<int>(c.stamp));
        data.otherInfo.NormalChestWaitTime = 1000;
        data.exploreDataInfo.ExploreTicket(2);
        data.exploreDataInfo.RecoverTicketTime(0);
        data.playerInfo.LastLoginTime = static_cast<int>(now);  // the same day: the chests stay
        EarningController::Instance().CalculateOffline();
        EXPECT_EQ(EarningController::Instance().LastOfflineSeconds(), c.seconds);
        EXPECT_EQ(data.otherInfo.NormalChestWaitTime, c.chestWait);
        EXPECT_EQ(data.exploreDataInfo.ExploreTicket(), c.tickets);
        EXPECT_EQ(data.playerInfo.OfflineTime(), static_cast<int>(now));
        data.playerInfo.OfflineTime(static_cast<int>(c.stamp));
        EarningController::Instance().CalculateOfflineGoldReward();
        EXPECT_EQ(EarningController::Instance().LastOfflineSeconds(), c.seconds);
    }
}

// --panel NAME: the named panel opens once the game has booted, above the HUD; a name that
// names no panel gets an error line and the game runs on.
TEST_F(BootTest, APanelNamedOnTheCommandLineOpensOnceTheGameHasBooted) {
    engine::LogCapture log;
    MakeApp();
    GameBoot::CreateGameController(app->GetScene());
    GameBoot::OpenPanelWhenBooted(*app, "UIRankLayer");
    GameBoot::OpenPanelWhenBooted(*app, "NoSuchPanel");
    bool opened = false;
    for (int i = 0; i < 30 * 30 && !opened; ++i) {
        app->Step(1.0 / 30.0);
        opened = UIMgr::GetPanel("UIRankLayer") != nullptr;
    }
    ASSERT_TRUE(opened);
    EXPECT_NE(UIMgr::GetPanel("UIMenu"), nullptr);
    for (int i = 0; i < 30; ++i) {
        app->Step(1.0 / 30.0);
    }
    EXPECT_EQ(UIMgr::GetPanel("NoSuchPanel"), nullptr);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "NoSuchPanel"), 1);
}

}  // namespace
}  // namespace hx::testing
