// The campaign's first stretch on the shipped content (CTest label "long"): from an empty data
// folder the auto-player plays until house 1001 is finished, through the tutorial and every
// screen it brings, with no stretch of ten minutes without anything useful to do. The
// simulated clock runs as fast as the frames compute; the bound is simulated time.
#include <gtest/gtest.h>

#include "data/save/GameData.h"
#include "tests/core/BootFixture.h"
#include "ui/AutoPlay.h"

namespace hx::testing {
namespace {

// Four simulated hours: the first house takes well under one when nothing stalls.
constexpr double kBound = 4.0 * 3600.0;
// The finished house's tutorial, once the house is finished: a few taps.
constexpr double kTutorialBound = 600.0;

class AutoPlayLongTest : public BootFixture {
  protected:
    void TearDown() override {
        AutoPlay::Enabled = false;
        BootFixture::TearDown();
    }
};

TEST_F(AutoPlayLongTest, ANewSaveIsPlayedUntilTheFirstHouseIsFinished) {
    playTutorial = true;
    MakeApp();
    ASSERT_NE(GameBoot::Start(*app), nullptr);
    AutoPlay::Enabled = true;
    AutoPlay* player = AutoPlay::Install(*app, true);
    ASSERT_NE(player, nullptr);
    const auto finished = [] {
        GameData* data = GameDataManager::Instance().FindGameData();
        return data != nullptr && data->GetHouseBuildState(1001) == HouseBuildState::completed;
    };
    ASSERT_TRUE(StepUntil(finished, kBound))
        << "house 1001 not finished after " << kBound << " simulated seconds; the player sees "
        << player->SeenState();
    EXPECT_EQ(player->Stalls(), 0)
        << "longest stretch without anything to do: " << player->LongestIdle() << " s";
    EXPECT_TRUE(GuideManager::Instance().IsCompleteModule("gamestart"));
    // The finished house starts its tutorial and opens its photo in one frame; the photo can be
    // closed, and the house recorded finished, while that tutorial still plays its steps.
    EXPECT_TRUE(
        StepUntil([] { return GuideManager::Instance().IsCompleteModule("finishfirstbuild"); },
                  kTutorialBound))
        << "the finished house's tutorial did not end within " << kTutorialBound
        << " simulated seconds; the player sees " << player->SeenState();
}

}  // namespace
}  // namespace hx::testing
