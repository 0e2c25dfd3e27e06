// A headless App and Runtime over a chosen assets folder and a fresh data folder, with every
// game singleton reset before and after, so each test starts the game from nothing.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/GameController.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/LoadingController.h"
#include "core/NativeSupport.h"
#include "core/SaveNotice.h"
#include "core/StorageImage.h"
#include "core/TimeController.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/WaitTimeManager.h"
#include "data/config/ConfigManager.h"
#include "data/save/GameDataManager.h"
#include "data/save/StorageUtil.h"
#include "economy/DriftingBox.h"
#include "economy/EarningController.h"
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/render/Image.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/Frontend.h"
#include "engine/view/ViewComponents.h"
#include "merge/MergeController.h"
#include "net/HttpManager.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "platform/ADListener.h"
#include "platform/AdManager.h"
#include "platform/AdPointsController.h"
#include "platform/PlatformBridge.h"
#include "platform/ProductManager.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "tests/core/ResetGameSingletons.h"
#include "tests/core/SavedGameFile.h"
#include "tests/core/StepUntilAnswered.h"
#include "world/BuildingManager.h"
#include "world/HouseController.h"
#include "world/IslandController.h"
#include "world/WorldHouseController.h"

namespace hx::testing {

class BootFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetGameSingletons();
        // The process id keeps test programs that run at the same time (other build trees on
        // this machine, parallel CTest) out of each other's data folders.
        dataDir = std::filesystem::temp_directory_path() /
                  ("hx-boot-" + std::to_string(::getpid()) + "-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
    }
    void TearDown() override {
        runtime.reset();
        app.reset();
        ResetGameSingletons();
        engine::AssetManager::Instance().Reset();
        std::filesystem::remove_all(dataDir);
    }
    // Stops the tutorial the start began and closes its panels, for tests that show those
    // panels themselves.
    void StopTutorial() {
        GuideManager::Instance().StopGuideRoutines();
        for (const char* panel : {"UIDialogLayer", "UIGuideLayer", "UIOnlyLook"}) {
            UIMgr::ClosePanel(panel);
        }
        Step(2);
    }
    // Steps the app frames at 30 frames a second.
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app->Step(1.0 / 30.0);
        }
    }
    // Steps until the condition holds, bounded by the seconds of game time.
    bool StepUntil(const std::function<bool()>& iDone, double iSeconds) {
        for (int i = 0; i < static_cast<int>(iSeconds * 30.0); ++i) {
            if (iDone()) {
                return true;
            }
            Step();
        }
        return iDone();
    }
    // Steps until the condition holds, bounded by the seconds of game time; frames stepped while
    // a request to a server is in flight take no game time (see StepUntilAnswered.h), so a wait
    // for a reply is as long as the reply takes, not as long as the machine is slow.
    bool StepUntilAnswered(const std::function<bool()>& iDone, double iSeconds) {
        return hx::testing::StepUntil(*app, iDone, static_cast<int>(iSeconds * 30.0));
    }
    // A saved game kept as JSON (one member per store key: a record as its object, stored as its
    // text, a setting as its number or text), written to the store the game opens.
    void WriteSave(const std::string& iFile) {
        engine::KeyValueStore store(dataDir / "data");
        ASSERT_TRUE(store.IsOpen());
        ASSERT_TRUE(WriteSavedGame(iFile, store)) << iFile;
        ASSERT_TRUE(store.Flush());
    }
    // Writes the saved game of tests/data/saves, boots the game over a new App and waits for
    // the island screen (the HUD menu).
    void BootFromSave(const std::string& iSave) {
        WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/" + iSave);
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 20.0))
            << "the game did not boot";
    }
    // After a run: the singletons go, the data folder stays.
    void EndRun() {
        runtime.reset();
        app.reset();
        ResetGameSingletons();
        engine::AssetManager::Instance().Reset();
    }
    // A new App over the assets folder (the built game's by default).
    void MakeApp(std::optional<double> seconds = std::nullopt,
                 const std::string& assets = HALVORNIX_ASSETS_DIR, bool verbose = false,
                 bool headless = true) {
        runtime.reset();
        app.reset();
        engine::AppOptions options;
        options.headless = headless;
        options.seconds = seconds;
        options.verbose = verbose;
        options.assetsDir = assets;
        options.dataDir = (dataDir / "data").string();
        app = std::make_unique<engine::App>(options);
        ASSERT_TRUE(app->Ok()) << app->Error();
        runtime = std::make_unique<engine::Runtime>(*app);
        PassOpeningTutorial();
    }
    // Booted tests play as a player past the tutorial: a module the game raises is recorded
    // complete (ahead of the tutorial's own listener), as a save past it would hold. A test of
    // the tutorial sets playTutorial before it boots.
    void PassOpeningTutorial() {
        if (playTutorial) {
            return;
        }
        EventListenerManager::Instance().AddEventListener(
            ListenerType::OnGuidConditionEvent, &tutorialPass, [](const EventArgs& a) {
                const std::string* name = a.empty() ? nullptr : std::get_if<std::string>(&a[0]);
                if (name != nullptr && !name->empty()) {
                    GuideManager::Instance().GuideInfo.CompleteModule[*name] = true;
                }
            });
    }
    bool playTutorial = false;
    int tutorialPass = 0;  // the owner of that listener

    // Boots the game over a new App and waits for the island screen (the HUD menu), then
    // records under the fixture the names of the tutorial's step conditions raised on the bus.
    void BootAndHearGuideConditions() {
        MakeApp();
        ASSERT_NE(GameBoot::Start(*app), nullptr);
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60.0));
        EventListenerManager::Instance().AddEventListener(
            ListenerType::OnGuidConditionEvent, this, [this](const EventArgs& a) {
                const std::string* name = a.empty() ? nullptr : std::get_if<std::string>(&a[0]);
                guideConditions.push_back(name != nullptr ? *name : "");
            });
    }
    bool HeardGuideCondition(const std::string& iName) const {
        return std::find(guideConditions.begin(), guideConditions.end(), iName) !=
               guideConditions.end();
    }

    // An App, Runtime and offscreen Frontend that run the booted game for the seconds and write
    // the last frame to the PNG (the executable's --screenshot run).
    std::unique_ptr<engine::Frontend> MakeScreenshotRun(const std::filesystem::path& iShot,
                                                        double iSeconds) {
        engine::CommandLine commandLine;
        engine::Frontend::AddFlags(commandLine);
        auto parsed = commandLine.Parse(std::vector<std::string>{
            "--screenshot", iShot.string(), "--seconds", std::to_string(iSeconds), "--assets",
            HALVORNIX_ASSETS_DIR, "--data-dir", (dataDir / "data").string()});
        EXPECT_TRUE(parsed.ok) << parsed.error;
        engine::Frontend::PrepareOptions(parsed.options);
        app = std::make_unique<engine::App>(parsed.options);
        runtime = std::make_unique<engine::Runtime>(*app);
        engine::RegisterViewComponents();
        engine::ui::RegisterUiComponents();
        auto frontend = std::make_unique<engine::Frontend>(*app);
        EXPECT_TRUE(frontend->Ok()) << frontend->Error();
        PassOpeningTutorial();
        if (beforeBoot) {
            beforeBoot();
        }
        GameBoot::Start(*app);
        return frontend;
    }

    // Called by a screenshot run between making its App and booting the game (a test's server,
    // its clock).
    std::function<void()> beforeBoot;

    // The --screenshot run of the booted game for the seconds, with iOpen called once when the
    // HUD is up: the last frame, or none (with a test failure).
    std::optional<engine::Image> ShotWithPanel(const std::string& iFile, double iSeconds,
                                               const std::function<void()>& iOpen) {
        return ShotWithHook(iFile, iSeconds, [&iOpen](int iFrame) {
            if (iFrame == 0) {
                iOpen();
            }
        });
    }
    // The --screenshot run of the booted game for the seconds, with iEachFrame called in every
    // frame from the one in which the HUD is up (with that frame's number from 0): the last
    // frame, or none (with a test failure). The game stays up after it for the test to read.
    std::optional<engine::Image> ShotWithHook(const std::string& iFile, double iSeconds,
                                              const std::function<void(int)>& iEachFrame) {
        const std::filesystem::path shot = dataDir / iFile;
        std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, iSeconds);
        int frame = -1;
        app->AddHook(engine::FramePhase::Services, [&frame, &iEachFrame] {
            if (frame >= 0 || UIMgr::GetPanel("UIMenu") != nullptr) {
                iEachFrame(++frame);
            }
        });
        const int rc = frontend->Run();
        EXPECT_EQ(rc, 0) << frontend->Error();
        std::string error;
        std::optional<engine::Image> picture = engine::Image::LoadPng(shot.string(), &error);
        EXPECT_TRUE(picture.has_value()) << error;
        return rc == 0 ? picture : std::nullopt;
    }

    // Copies a picture the run wrote into the folder named by HX_KEEP_SHOTS, when it is set, so
    // that a person can look at what a test saw.
    void KeepShot(const std::string& iFile) const {
        const char* keep = std::getenv("HX_KEEP_SHOTS");
        if (keep == nullptr || *keep == '\0') {
            return;
        }
        std::error_code ec;
        std::filesystem::create_directories(keep, ec);
        std::filesystem::copy_file(dataDir / iFile, std::filesystem::path(keep) / iFile,
                                   std::filesystem::copy_options::overwrite_existing, ec);
    }

    // How many pixels of the rectangle [x0, x1) x [y0, y1) (from the top-left) lie within the
    // tolerance of the colour in each channel.
    static int CountNear(const engine::Image& iImage, int x0, int y0, int x1, int y1,
                         glm::ivec3 iColour, int iTolerance) {
        int n = 0;
        for (int y = y0; y < y1; ++y) {
            for (int x = x0; x < x1; ++x) {
                const glm::ivec3 d = glm::abs(glm::ivec3(glm::ivec4(iImage.Pixel(x, y))) - iColour);
                n += d.x <= iTolerance && d.y <= iTolerance && d.z <= iTolerance ? 1 : 0;
            }
        }
        return n;
    }

    std::filesystem::path dataDir;
    std::vector<std::string> guideConditions;
    std::unique_ptr<engine::App> app;
    std::unique_ptr<engine::Runtime> runtime;
};

}  // namespace hx::testing
