#include "engine/app/App.h"
#include "engine/tween/TweenManager.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <filesystem>

namespace {

using engine::TweenManager;

// The shared manager driven from the app's tween phase with the scaled frame time, the way the
// game wires it at start-up.
class AppHookTest : public ::testing::Test {
  protected:
    AppHookTest()
        : dir_(std::filesystem::temp_directory_path() /
               ("halvornix-tween-app-" + std::to_string(::getpid()))) {
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = (dir_ / "data").string();
        options.assetsDir = dir_.string();
        app_ = std::make_unique<engine::App>(options);
        TweenManager::Instance().Reset();
        app_->AddHook(engine::FramePhase::Tween,
                      [this] { TweenManager::Instance().Step(app_->GetTime().DeltaTime()); });
    }
    ~AppHookTest() override {
        TweenManager::Instance().Reset();
        app_.reset();
        std::error_code ec;
        std::filesystem::remove_all(dir_, ec);
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::App> app_;
};

TEST_F(AppHookTest, TweensRunInTheTweenPhaseOnScaledTime) {
    engine::GameObject* rig = app_->GetScene().CreateObject("Rig");
    bool done = false;
    TweenManager::Instance()
        .MoveAxis(&rig->GetTransform(), TweenManager::Axis::Y, 6.0f, 1.0f)
        .SetEase(engine::Ease::Linear)
        .OnComplete([&] { done = true; });
    for (int i = 0; i < 15; ++i) {
        app_->Step(1.0 / 30.0);
    }
    EXPECT_NEAR(rig->GetTransform().Position().y, 3.0f, 1e-4f);

    app_->GetTime().SetTimeScale(0.0f);  // a paused game freezes its tweens
    app_->Step(1.0 / 30.0);
    EXPECT_NEAR(rig->GetTransform().Position().y, 3.0f, 1e-4f);
    app_->GetTime().SetTimeScale(1.0f);

    for (int i = 0; i < 15 && !done; ++i) {
        app_->Step(1.0 / 30.0);
    }
    EXPECT_TRUE(done);
    EXPECT_EQ(rig->GetTransform().Position().y, 6.0f);

    // Destroyed at the end of a frame: its tweens stop with it.
    TweenManager::Instance().LocalMove(&rig->GetTransform(), {1, 1, 1}, 1.0f);
    app_->GetScene().Destroy(rig);
    app_->Step(1.0 / 30.0);
    app_->Step(1.0 / 30.0);
    EXPECT_EQ(TweenManager::Instance().ActiveCount(), 0u);
}

}  // namespace
