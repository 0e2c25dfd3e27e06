/*
 * Drives WaitTimeManager through a stepped test scene: a test starts waits, advances the frames,
 * then looks in runs for the actions that ran and when. The actions capture the test's own
 * variables by reference, so they must not run after the test has ended. The fixture gives each
 * test one scene, while the last test builds two in a row to let the first end before the second
 * starts.
 */
#include "core/WaitTimeManager.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFrames.h"

namespace hx {
namespace {

class WaitTimeManagerTest : public ::testing::Test {
  protected:
    testing::SceneFrames frames;
    std::vector<std::pair<std::string, double>> runs;  // action, scaled time it ran at
    void Record(const std::string& name) { runs.emplace_back(name, frames.time.TimeSinceStart()); }
};

TEST_F(WaitTimeManagerTest, WaitsRunInOrderAboutOneSecondApart) {
    frames.Step();
    // The longer wait is started first, so the order in runs has to come from the delays and not
    // from the calls.
    WaitTimeManager::WaitTime(2.0f, [&] { Record("two"); });
    WaitTimeManager::WaitTime(1.0f, [&] { Record("one"); });
    ASSERT_NE(WaitTimeManager::Runner(), nullptr);
    EXPECT_EQ(WaitTimeManager::Runner()->GetGameObject()->Name(), "#WaitTimeManager#");
    EXPECT_TRUE(WaitTimeManager::Runner()->GetGameObject()->SurvivesReload());
    frames.Steps(30);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].first, "one");
    EXPECT_EQ(runs[1].first, "two");
    // An action runs on a frame and not at the exact end of its delay, hence the tolerance.
    EXPECT_NEAR(runs[1].second - runs[0].second, 1.0, 0.11);
    EXPECT_NEAR(runs[0].second, 1.1, 0.11);
}

TEST_F(WaitTimeManagerTest, ZeroDelayRunsOnALaterFrameNotInTheCall) {
    WaitTimeManager::WaitTime(0.0f, [&] { Record("now"); });
    WaitTimeManager::WaitTime(-1.0f, [&] { Record("negative"); });
    EXPECT_TRUE(runs.empty());
    frames.Step();
    EXPECT_EQ(runs.size(), 2u);
}

TEST_F(WaitTimeManagerTest, CancelledWaitNeverRuns) {
    auto handle = WaitTimeManager::WaitTime(0.5f, [&] { Record("cancelled"); });
    WaitTimeManager::WaitTime(0.5f, [&] { Record("kept"); });
    EXPECT_TRUE(static_cast<bool>(handle));
    frames.Step();
    // One frame has passed and the wait is still pending. The second wait has the same delay and
    // must survive the cancelling.
    WaitTimeManager::CancelWait(handle);
    WaitTimeManager::CancelWait(handle);  // twice is harmless
    WaitTimeManager::CancelWait({});      // so is an empty handle
    frames.Steps(10);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].first, "kept");
}

TEST_F(WaitTimeManagerTest, EmptyActionEndsWithoutEffect) {
    auto handle = WaitTimeManager::WaitTime(0.1f, Callback{});
    frames.Steps(3);
    EXPECT_FALSE(frames.scene.Routines().IsRunning(handle));
    WaitTimeManager::CancelWait(handle);  // after it ran: no effect
}

TEST_F(WaitTimeManagerTest, PausedTimeScaleHoldsTheWait) {
    WaitTimeManager::WaitTime(0.5f, [&] { Record("late"); });
    frames.time.SetTimeScale(0.0f);
    // At scale 0 these frames add no scaled time, so the wait stays open until the scale is back
    // at 1.
    frames.Steps(20);
    EXPECT_TRUE(runs.empty());
    frames.time.SetTimeScale(1.0f);
    frames.Steps(6);
    EXPECT_EQ(runs.size(), 1u);
}

TEST_F(WaitTimeManagerTest, RunnerSurvivesASceneReload) {
    WaitTimeManager::WaitTime(0.3f, [&] { Record("after reload"); });
    frames.scene.Reload();
    frames.Steps(5);
    EXPECT_EQ(runs.size(), 1u);
}

TEST(WaitTimeManagerNoSceneTest, RunnerFromAnEndedSceneIsReplaced) {
    {
        testing::SceneFrames first;
        WaitTimeManager::WaitTime(1.0f, [] {});
        EXPECT_NE(WaitTimeManager::Runner(), nullptr);
    }
    // The inner block has destroyed the first scene while its one-second wait was still pending.
    EXPECT_EQ(WaitTimeManager::Runner(), nullptr);
    WaitTimeManager::CancelWait(engine::RoutineId{12345});  // runner gone: nothing happens
    testing::SceneFrames second;
    bool ran = false;
    WaitTimeManager::WaitTime(0.1f, [&] { ran = true; });
    second.Steps(3);
    EXPECT_TRUE(ran);
}

}  // namespace
}  // namespace hx
