// The rate-us popup in the booted game: opened by the loading service once at house 1002 (the
// saved flag set with it), either answer paying exactly 10 gems once however often it is tapped,
// "like" with its sound, no gem sparkle for this source; and, end to end, house 1001 finished
// with the debug tool, house 1002 loaded: the popup opens once and pays, a restart never shows
// it again.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "core/AudioManager.h"
#include "core/DebugUtil.h"
#include "core/LoadingController.h"
#include "engine/scene/GameObject.h"
#include "progression/GuideManager.h"
#include "tests/ui/OverlayBootFixture.h"
#include "ui/UICongratsLayer.h"
#include "ui/UIDialogLayer.h"
#include "ui/UIPhotographLayer.h"
#include "ui/UIWorldLayer.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"

namespace hx::testing {
namespace {

class UICongratsLayerTest : public OverlayBootFixture {
  protected:
    static int Played(const std::string& iSound) {
        const auto& played = AudioManager::Instance()->PlayedSounds();
        return static_cast<int>(std::count(played.begin(), played.end(), iSound));
    }
    static int LoadedHouse() {
        const DogHouseController* h = BuildingManager::Instance().houseController();
        return h != nullptr ? h->HouseId : -1;
    }
};

TEST_F(UICongratsLayerTest, ItOpensOnceAtHouse1002AndEitherAnswerPaysTenGemsOnce) {
    struct Case {
        const char* button;
        int likes;
    };
    for (const Case& c : {Case{"img_box/btn_no", 0}, Case{"img_box/btn_like", 1}}) {
        SCOPED_TRACE(c.button);
        Player().RateShown = false;
        Player().MaxHouseId(1001);
        LoadingController::Instance().ShowRate();
        Step(5);
        EXPECT_FALSE(IsOpen(UICongratsLayer::NAME));  // not before house 1002
        Player().MaxHouseId(1002);
        LoadingController::Instance().ShowRate();
        EXPECT_TRUE(Player().RateShown);
        UICongratsLayer* popup = Opened<UICongratsLayer>();
        ASSERT_NE(popup, nullptr);
        EXPECT_EQ(popup->GemCountText(), "X10");
        EXPECT_FALSE(popup->CheckGuideStepEnd());
        const int gems = Player().Gem();
        const int likes = Played("Audio/like");
        const int sparkles = Played("Audio/collect_gem");
        // Tapped on both buttons before it has gone: one answer, one payment.
        EXPECT_TRUE(Press(*popup, c.button));
        Press(*popup, "img_box/btn_no");
        Press(*popup, "img_box/btn_like");
        EXPECT_EQ(Player().Gem(), gems + UICongratsLayer::RWARD_GEM_NUM);
        EXPECT_EQ(Played("Audio/like"), likes + c.likes);
        Step(5);
        EXPECT_FALSE(IsOpen(UICongratsLayer::NAME));
        EXPECT_EQ(Played("Audio/collect_gem"), sparkles);  // not a listed gem source
        // Shown once per player.
        LoadingController::Instance().ShowRate();
        Step(5);
        EXPECT_FALSE(IsOpen(UICongratsLayer::NAME));
        EXPECT_EQ(Player().Gem(), gems + UICongratsLayer::RWARD_GEM_NUM);
    }
}

TEST_F(UICongratsLayerTest, FinishingTheFirstHouseAndLoadingTheSecondShowsItOnceForGood) {
    // The finished-house tutorial counts as played: the photo screen comes at once.
    GuideManager::Instance().GuideInfo.CompleteModule["finishfirstbuild"] = true;
    ASSERT_EQ(LoadedHouse(), 1001);
    ASSERT_FALSE(Player().RateShown);
    DebugUtil::Finished();
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIPhotographLayer>() != nullptr; }, 10));
    ASSERT_TRUE(Press(*UIMgr::GetPanel<UIPhotographLayer>(), "layer_bottom/btn_next"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIWorldLayer>() != nullptr; }, 5));
    UIWorldLayer* map = UIMgr::GetPanel<UIWorldLayer>();
    EXPECT_EQ(Player().MaxHouseId(), 1002);
    EXPECT_FALSE(IsOpen(UICongratsLayer::NAME));  // not before the house has loaded
    ASSERT_TRUE(StepUntil([] { return UIDialogLayer::Showing(); }, 5));
    ASSERT_TRUE(UIMgr::GetPanel<UIDialogLayer>()->ContinueButton()->Press());
    ASSERT_TRUE(StepUntil([map] { return map->arrow->ActiveSelf(); }, 30));
    ASSERT_TRUE(Press(*map, "layer_areaScroll/layer_world/island/1002"));
    ASSERT_TRUE(
        StepUntil([] { return LoadedHouse() == 1002 && IsOpen(UICongratsLayer::NAME); }, 60));
    EXPECT_TRUE(Player().RateShown);
    UICongratsLayer* popup = Opened<UICongratsLayer>();
    ASSERT_NE(popup, nullptr);
    const int gems = Player().Gem();
    ASSERT_TRUE(Press(*popup, "img_box/btn_like"));
    EXPECT_EQ(Player().Gem(), gems + 10);
    Step(5);
    EXPECT_FALSE(IsOpen(UICongratsLayer::NAME));

    // A restart from the save loads house 1002 again: no second popup.
    app->Quit();
    app->Run();
    EndRun();
    MakeApp();
    GameBoot::CreateGameController(app->GetScene());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60.0));
    EXPECT_EQ(LoadedHouse(), 1002);
    EXPECT_TRUE(Player().RateShown);
    EXPECT_EQ(Player().Gem(), gems + 10);
    for (int i = 0; i < 30 * 3; ++i) {
        Step();
        ASSERT_FALSE(IsOpen(UICongratsLayer::NAME)) << "shown again after " << i << " frames";
    }
}

}  // namespace
}  // namespace hx::testing
