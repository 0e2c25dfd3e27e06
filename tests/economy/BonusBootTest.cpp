// The bonus balloon and the bonus boxes in the booted game: the balloon waits for the AirDrop
// hint, shows the frame after it and pauses for a tutorial; its tap opens the float box (the
// no-ads variant for a high-value player who sees ads); the float box pays what it shows once;
// the golden box gives four boxes of the right level, also onto a full board; the bonus panel
// pays material once. A rendered run shows the balloon flying.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>

#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/WarPlatformInfo.h"
#include "economy/UIBonusLayer.h"
#include "economy/UIBonusPercent.h"
#include "economy/UIFloatBoxLayer.h"
#include "economy/UIGoldenBoxLayer.h"
#include "merge/MergeController.h"
#include "platform/AdManager.h"
#include "platform/AdPointsController.h"
#include "tests/economy/HudBootFixture.h"

namespace hx::testing {
namespace {

class BonusBootTest : public HudBootFixture {
  protected:
    void SetUp() override {
        HudBootFixture::SetUp();
        balloon = WaitFor<UIBonusPercent>();
        ASSERT_NE(balloon, nullptr);
    }
    GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    template <class T, class D>
    T* Open(std::shared_ptr<D> iData) {
        UIMgr::OpenPanel(T::NAME, iData, PanelLevel::Common);
        return WaitFor<T>();
    }
    UIBonusPercent* balloon = nullptr;
};

TEST_F(BonusBootTest, TheBalloonWaitsForTheAirDropHintThenForItsInterval) {
    ASSERT_FALSE(AdPointsController::Instance().IsPointActivated(EAdPointType::AirDrop));
    Step(31 * 30);
    EXPECT_FALSE(balloon->BalloonShown()) << "shown before the hint";
    AdPointsController::Instance().TriggerAdPoint(EAdPointType::AirDrop);
    Step();
    EXPECT_TRUE(balloon->BalloonShown()) << "the hint shows it on the next frame";
    // The flight lasts the clip; then the wait of DropBoxInterval begins.
    Step(static_cast<int>(balloon->maxAge * 30) + 3);
    EXPECT_FALSE(balloon->BalloonShown());
    EXPECT_GT(balloon->delta, 25.0f);
    Step(31 * 30);
    EXPECT_TRUE(balloon->BalloonShown());
    // A tutorial hides it at once; it comes back only a full interval after its steps end.
    balloon->Pause();
    EXPECT_FALSE(balloon->BalloonShown());
    Step(60 * 30);
    EXPECT_FALSE(balloon->BalloonShown());
    balloon->Resume();
    Step(29 * 30);
    EXPECT_FALSE(balloon->BalloonShown());
    Step(2 * 30);
    EXPECT_TRUE(balloon->BalloonShown());
}

TEST_F(BonusBootTest, ATapOpensTheFloatBoxOrForAHighValuePlayerTheNoAdsOffer) {
    AdPointsController::Instance().TriggerAdPoint(EAdPointType::AirDrop);
    Step();
    ASSERT_TRUE(balloon->BalloonShown());
    Press(*balloon, "layer_fly/btn_bonus/img_balloon");
    UIFloatBoxLayer* box = WaitFor<UIFloatBoxLayer>();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(UIMgr::GetPanel<UIPurchaseAirDropLayer>(), nullptr);
    Press(*box, "img_box/btn_close");
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIFloatBoxLayer>(), nullptr);
    EXPECT_FALSE(balloon->BalloonShown()) << "its close began the next wait";

    Player().TotalAdCount = 1000000;
    ASSERT_TRUE(AdManager::Instance().isUserHighValue());
    balloon->delta = 0.0f;
    Step(2);
    ASSERT_TRUE(balloon->BalloonShown());
    Press(*balloon, "layer_fly/btn_bonus/img_balloon");
    UIPurchaseAirDropLayer* offer = WaitFor<UIPurchaseAirDropLayer>();
    ASSERT_NE(offer, nullptr);
    EXPECT_TRUE(Shown(*offer, "img_box/btn_purchase"));
}

TEST_F(BonusBootTest, TheFloatBoxPaysWhatItShowsOnceAndAFailedVideoPaysNothing) {
    auto* box = Open<UIFloatBoxLayer>(std::make_shared<UIFloatBoxLayerData>());
    ASSERT_NE(box, nullptr);
    const engine::Handle<UIFloatBoxLayer> boxHeld(box);
    ASSERT_FALSE(box->gold.empty());
    EXPECT_EQ(TextOf(*box, "img_box/txt_gold"),
              std::string("+").append(NumberUtil::UnitFormat(box->gold)));
    const std::string before = Player().GetGold();
    Press(*box, "img_box/btn_adGet");  // the sandbox's first video fails
    Press(*box, "img_box/btn_close");  // inert while it is answered
    ASSERT_TRUE(StepUntil([box] { return !box->Waiting(); }, 3.0));
    EXPECT_EQ(Player().GetGold(), before);
    EXPECT_TRUE(box->isWatched);
    ASSERT_EQ(UIMgr::GetPanel<UIFloatBoxLayer>(), boxHeld.Get());
    const std::string shown = box->gold;
    Press(*box, "img_box/btn_adGet");
    Press(*box, "img_box/btn_adGet");
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIFloatBoxLayer>() == nullptr; }, 3.0));
    EXPECT_EQ(Player().GetGold(), NumberUtil::GalaxyAdd(before, shown));
    EXPECT_EQ(Player().DropBoxInterval, 30);
}

TEST_F(BonusBootTest, TheGoldenBoxGivesFourBoxesOfTheRightLevelAlsoOntoAFullBoard) {
    Player().NoMoreAds = true;  // the video succeeds at once
    Player().MaxItemId(1012);
    const int level = std::max(2, EntityData_ManCfgMgr::Instance().GetDataByID(1012)->Level - 7);
    const int id = UIGoldenBoxLayer::BonusWorkerId();
    ASSERT_NE(id, 0);
    EXPECT_EQ(EntityData_ManCfgMgr::Instance().GetDataByID(id)->Level, level);
    EXPECT_LT(id, 10001);
    // A full board: every slot taken.
    WarPlatformInfo* board = Data().GetMergeItemsInfo();
    ASSERT_NE(board, nullptr);
    for (PlatformUnitInfo& slot : board->unitInfoList) {
        slot.ItemId = 1001;
    }
    ASSERT_TRUE(MergeController::GetEmptySpace().empty());
    const std::size_t queued = board->tempItemList.size();
    int closes = 0;
    auto data = std::make_shared<UIGoldenBoxLayerData>();
    data->onCloseCall = [&closes] { ++closes; };
    auto* box = Open<UIGoldenBoxLayer>(data);
    ASSERT_NE(box, nullptr);
    EXPECT_NE(TextOf(*box, "img_box/txt_gold").find('4'), std::string::npos);
    Press(*box, "img_box/btn_adGet");
    Press(*box, "img_box/btn_adGet");
    Step(3);
    EXPECT_EQ(board->tempItemList.size(), queued + 4);
    EXPECT_EQ(UIMgr::GetPanel<UIGoldenBoxLayer>(), nullptr);
    EXPECT_EQ(closes, 1);
}

TEST_F(BonusBootTest, TheBonusPanelPaysItsMaterialOnceForFiveGems) {
    int closes = 0;
    auto data = std::make_shared<UIBonusLayerData>();
    data->closeCallback = [&closes] { ++closes; };
    auto* panel = Open<UIBonusLayer>(data);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(TextOf(*panel, "img_box/btn_gemGet/txt_gem"), "5");
    const std::string bricks = Player().CurrentBrickResources();
    const int offered = static_cast<int>(panel->brick);
    EXPECT_GE(offered, 1);
    Player().Gem(12);
    Press(*panel, "img_box/btn_gemGet");
    Press(*panel, "img_box/btn_gemGet");
    Step(2);
    EXPECT_EQ(Player().Gem(), 7);
    EXPECT_EQ(Player().CurrentBrickResources(),
              NumberUtil::GalaxyAdd(bricks, std::to_string(offered)));
    EXPECT_EQ(closes, 1);
    EXPECT_EQ(Player().DropBoxInterval, 30) << "the built-in bounds pin the wait";
}

// The balloon in the rendered game: once the AirDrop hint is reached it flies across the island
// screen, a red balloon with its "Bonus" label above the merge board.
class BonusScreenshotTest : public BootFixture {};

TEST_F(BonusScreenshotTest, TheBalloonFliesAcrossTheIslandScreenAfterTheHint) {
    const std::filesystem::path shot = dataDir / "balloon.png";
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 9.0);
    bool unlocked = false;
    app->AddHook(engine::FramePhase::Input, [&] {
        if (unlocked || app->GetTime().UnscaledTimeSinceStart() < 4.0 ||
            UIMgr::GetPanel<UIBonusPercent>() == nullptr) {
            return;
        }
        AdPointsController::Instance().TriggerAdPoint(EAdPointType::AirDrop);
        unlocked = true;
    });
    ASSERT_EQ(frontend->Run(), 0) << frontend->Error();
    ASSERT_TRUE(unlocked);
    UIBonusPercent* balloon = UIMgr::GetPanel<UIBonusPercent>();
    ASSERT_NE(balloon, nullptr);
    EXPECT_TRUE(balloon->BalloonShown());
    std::optional<engine::Image> image = engine::Image::LoadPng(shot.string());
    ASSERT_TRUE(image.has_value());
    // The balloon's red (0.95, 0.3, 0.35) somewhere in its flight band.
    EXPECT_GT(CountNear(*image, 0, 300, 750, 520, {242, 77, 89}, 12), 2000);
}

}  // namespace
}  // namespace hx::testing
