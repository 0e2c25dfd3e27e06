// The world map's harvest overview and a house's gem claim in the booted game, on the shipped
// guests (all of them make bricks): the map lists the bricks waiting, the collection pays what
// the houses hold (doubled after a video, gold and bricks) once and refuses with a tip when
// nothing is shown; the gem claim waits for the full period, pays once per claim, and
// a period that is not positive or a claim time in the future does not break the figures.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Format.h"
#include "core/NumberUtil.h"
#include "core/TimeUtil.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/GuestInfo.h"
#include "data/save/HarvestPointsInfo.h"
#include "data/save/HouseInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "data/save/WorkerType.h"
#include "economy/UIGemPercent.h"
#include "economy/UIHouseHarvest.h"
#include "engine/render/Image.h"
#include "engine/time/SimulatedClock.h"
#include "engine/ui/Image.h"
#include "platform/QelSdk.h"
#include "tests/economy/HudBootFixture.h"
#include "ui/UITip.h"
#include "ui/UIWorldLayer.h"
#include "world/HouseController.h"
#include "world/HouseHarvestItem.h"

namespace hx::testing {
namespace {

// Two farmers of the shipped guests with their crops. Every shipped guest makes bricks.
constexpr int kFarmer = 5001, kCrop = 201;
constexpr int kOtherFarmer = 5002, kOtherCrop = 202;

class HousePanelsBootTest : public HudBootFixture {
  protected:
    void SetUp() override {
        HudBootFixture::SetUp();
        clock = dynamic_cast<engine::SimulatedClock*>(&app->GetClock());
        ASSERT_NE(clock, nullptr);
    }
    HouseInfo& House(int iId) {
        HouseInfo* info = HouseController::GetHouseInfo(iId, false);
        EXPECT_NE(info, nullptr) << iId;
        return *info;
    }
    // A farm block of the house has been worked by the guest for a day.
    void RipeFarm(int iHouse, int iIndex, int iGuest, int iCrop) {
        GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuest);
        ASSERT_NE(guest, nullptr) << iGuest;
        guest->Lock(false);
        guest->Star(1);
        guest->WorkType(WorkerType::Farmer);
        guest->WorkHouseId(iHouse);
        guest->WorkIndex(iIndex);
        HarvestPointsInfo& points = House(iHouse).GetHarvestPointsInfo();
        ASSERT_TRUE(points.SaveFarmInfo(iGuest, iCrop, iIndex));
        points.GetFarmBlockInfo(iIndex)->BeginTime = static_cast<int>(now - 86400);
    }
    // What collecting the house now would pay, measured on a copy of its records.
    std::pair<std::string, int> Waiting(int iHouse) {
        HarvestPointsInfo copy = House(iHouse).GetHarvestPointsInfo();
        int material = 0;
        const std::string gold = copy.HarvestHouse(material);
        return {gold, material};
    }
    std::string TipShown() {
        UITip* tip = UIMgr::GetPanel<UITip>();
        return tip != nullptr ? tip->ShownText() : "";
    }
    UIHouseHarvest* OpenHarvest(std::map<int, std::string> iHarvest, std::map<int, int> iMaterial,
                                int* oCallbacks) {
        auto data = std::make_shared<UIHouseHarvestData>();
        data->houseHarvest = std::move(iHarvest);
        data->houseMaterial = std::move(iMaterial);
        data->UpdateCallback = [oCallbacks] { ++*oCallbacks; };
        UIMgr::OpenPanel(UIHouseHarvest::NAME, data, PanelLevel::Toast);
        return WaitFor<UIHouseHarvest>();
    }
    void SetNow(std::int64_t iUnix) { clock->SetUnixTime(static_cast<double>(iUnix)); }

    engine::SimulatedClock* clock = nullptr;
};

// The shipped guests make bricks: the world map lists them, the overview shows them, and the
// collection after a video pays twice what the houses hold, gold and bricks, once.
TEST_F(HousePanelsBootTest, TheMapListsTheBricksWaitingAndTheVideoCollectionPaysThemTwiceOnce) {
    Player().MaxHouseId(1002);
    RipeFarm(1001, 0, kFarmer, kCrop);
    RipeFarm(1002, 1, kOtherFarmer, kOtherCrop);
    const auto [gold1, bricks1] = Waiting(1001);
    const auto [gold2, bricks2] = Waiting(1002);
    ASSERT_GT(bricks1, 0);
    ASSERT_GT(bricks2, 0);
    const std::string gold = NumberUtil::GalaxyAdd(gold1, gold2);
    const int bricks = bricks1 + bricks2;

    // The map lists each house's bricks beside its gold, and hands them to the overview.
    UIMgr::OpenPanel(UIWorldLayer::NAME, nullptr, PanelLevel::PopUI);
    UIWorldLayer* map = WaitFor<UIWorldLayer>();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->HouseMaterial().at(1001), bricks1);
    EXPECT_EQ(map->HouseMaterial().at(1002), bricks2);
    const std::string shown = HouseHarvestItem::HarvestText(gold1, bricks1);
    EXPECT_NE(shown.find(std::to_string(bricks1)), std::string::npos) << shown;
    ASSERT_TRUE(map->btn_houseHarvest->Press());
    UIHouseHarvest* panel = WaitFor<UIHouseHarvest>();
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Items().size(), 2u);
    EXPECT_EQ(panel->ShownBricks(), bricks);
    EXPECT_EQ(TextOf(*panel, "img_box/txt_sumGold"), HouseHarvestItem::HarvestText(gold, bricks));
    EXPECT_TRUE(panel->Available());

    const std::string goldBefore = Player().GetGold();
    const std::string bricksBefore = Player().CurrentBrickResources();
    Press(*panel, "img_box/btn_adCollect");  // the first video fails
    StepUntil([] { return false; }, 1.0);
    ASSERT_NE(UIMgr::GetPanel<UIHouseHarvest>(), nullptr);
    EXPECT_EQ(Player().CurrentBrickResources(), bricksBefore);
    Press(*panel, "img_box/btn_adCollect");
    Press(*panel, "img_box/btn_adCollect");  // a second tap while the video plays does nothing
    Press(*panel, "img_box/btn_freeCollect");
    StepUntil([] { return UIMgr::GetPanel<UIHouseHarvest>() == nullptr; }, 3.0);
    EXPECT_EQ(UIMgr::GetPanel<UIHouseHarvest>(), nullptr);
    EXPECT_EQ(Player().GetGold(),
              NumberUtil::GalaxyAdd(goldBefore, NumberUtil::GalaxyMut(gold, "2")));
    EXPECT_EQ(Player().CurrentBrickResources(),
              NumberUtil::GalaxyAdd(bricksBefore, std::to_string(2 * bricks)));
    EXPECT_EQ(House(1001).GetHarvestPointsInfo().GetHouseMaterial(), 0);
    EXPECT_EQ(House(1002).GetHarvestPointsInfo().GetHouseMaterial(), 0);
    // The map's figures follow the collection.
    EXPECT_EQ(map->HouseMaterial().at(1001), 0);
    EXPECT_EQ(map->HouseMaterial().at(1002), 0);
}

TEST_F(HousePanelsBootTest, TheFreeCollectionPaysWhatTheHousesHoldOnceAndNothingRefusesWithATip) {
    Player().MaxHouseId(1001);
    int callbacks = 0;
    UIHouseHarvest* panel = OpenHarvest({{1001, "0"}}, {}, &callbacks);
    ASSERT_NE(panel, nullptr);
    Press(*panel, "img_box/btn_freeCollect");
    Press(*panel, "img_box/btn_adCollect");
    Step(2);
    EXPECT_EQ(TipShown(), "No coins to collect yet");
    EXPECT_NE(UIMgr::GetPanel<UIHouseHarvest>(), nullptr);
    EXPECT_EQ(callbacks, 0);
    Press(*panel, "img_box/btn_close");
    StepUntil([] { return UIMgr::GetPanel<UIHouseHarvest>() == nullptr; }, 3.0);
    ASSERT_EQ(UIMgr::GetPanel<UIHouseHarvest>(), nullptr);

    // Bricks alone are worth collecting; the payout is what the houses hold when collecting,
    // not the figure shown. The walk stops at the first house beyond the highest reached.
    RipeFarm(1001, 0, kFarmer, kCrop);
    const auto [gold, bricks] = Waiting(1001);
    ASSERT_GT(bricks, 0);
    const std::string goldBefore = Player().GetGold();
    const std::string bricksBefore = Player().CurrentBrickResources();
    Player().MaxHouseId(1001);
    panel = OpenHarvest({{1001, "0"}, {1002, "0"}}, {{1001, 1}, {1002, 7}}, &callbacks);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Items().size(), 1u);
    EXPECT_EQ(panel->ShownBricks(), 1);
    Press(*panel, "img_box/btn_freeCollect");
    Press(*panel, "img_box/btn_freeCollect");
    StepUntil([] { return UIMgr::GetPanel<UIHouseHarvest>() == nullptr; }, 3.0);
    EXPECT_EQ(Player().GetGold(), NumberUtil::GalaxyAdd(goldBefore, gold));
    EXPECT_EQ(Player().CurrentBrickResources(),
              NumberUtil::GalaxyAdd(bricksBefore, std::to_string(bricks)));
    EXPECT_EQ(callbacks, 1);
}

struct FigureCase {
    const char* what;
    std::int64_t sinceLast;  // now - LastEarnedTime
    float hours;
    bool ready;
    int percent;
    float fill;
    bool timeShown;
};

TEST(UIGemPercentFigures, FollowThePeriod) {
    constexpr std::int64_t kNow = 1767000000;
    const std::vector<FigureCase> cases = {
        {"one second early", 3599, 1.0f, false, 99, 3599.0f / 3600.0f, true},
        {"just full", 3600, 1.0f, true, 100, 1.0f, false},
        {"several periods", 5 * 3600, 1.0f, true, 100, 1.0f, false},
        {"never claimed", kNow, 4.0f, true, 100, 1.0f, false},
        {"claim stamped in the future", -500, 1.0f, false, 0, 0.0f, true},
        {"a fractional hour counts its seconds", 900, 0.5f, false, 50, 0.5f, true},
        {"a zero period is full at once", 10, 0.0f, true, 100, 1.0f, false},
        {"a negative period is full at once", 10, -2.0f, true, 100, 1.0f, false},
        {"a zero period waits a second after a claim", 0, 0.0f, false, 100, 1.0f, false},
    };
    for (const FigureCase& c : cases) {
        const UIGemPercent::Figures f = UIGemPercent::Compute(kNow, kNow - c.sinceLast, c.hours);
        EXPECT_EQ(f.ready, c.ready) << c.what;
        EXPECT_EQ(f.percent, c.percent) << c.what;
        EXPECT_FLOAT_EQ(f.fill, c.fill) << c.what;
        EXPECT_EQ(f.elapsed < f.period, c.timeShown) << c.what;
    }
}

TEST_F(HousePanelsBootTest, TheGemClaimWaitsForTheFullPeriodAndPaysOncePerClaim) {
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(1001);
    ASSERT_NE(row, nullptr);
    ASSERT_GT(row->Gems, 0);
    const std::int64_t period = static_cast<std::int64_t>(row->Period * 3600.0f);
    ASSERT_GT(period, 0);
    const std::int64_t t0 = TimeUtil::GetTimeStamp(true);
    SetNow(t0);
    House(1001).LastEarnedTime(static_cast<int>(t0 - period + 1));
    auto data = std::make_shared<UIGemPercentData>();
    data->houseId = 1001;
    UIMgr::OpenPanel(UIGemPercent::NAME, data, PanelLevel::Common);
    UIGemPercent* panel = WaitFor<UIGemPercent>();
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(Shown(*panel, "layer_info/img_timeBG"));
    EXPECT_EQ(TextOf(*panel, "layer_info/img_timeBG/txt_time"), TimeUtil::GetTimeFormatH(1));
    EXPECT_EQ(TextOf(*panel, "layer_info/txt_gem"), Format("+{0}", row->Gems));

    const int gems = Player().Gem();
    Press(*panel, "layer_info/img_bg");  // one second early
    Step(2);
    EXPECT_EQ(TipShown(), "The gems are not ready yet");
    EXPECT_EQ(Player().Gem(), gems);

    // Several periods later: the gems once, the period restarting from the claim.
    SetNow(t0 + 3 * period);
    Step();
    EXPECT_EQ(TextOf(*panel, "layer_info/img_bg/txt_percent"), "100%");
    EXPECT_FALSE(Shown(*panel, "layer_info/img_timeBG"));
    Press(*panel, "layer_info/img_bg");
    Press(*panel, "layer_info/img_bg");
    EXPECT_EQ(Player().Gem(), gems + row->Gems);
    EXPECT_EQ(House(1001).LastEarnedTime(), static_cast<int>(t0 + 3 * period));
    bool logged = false;
    for (const auto& [event, payload] : QelSdk::LoggedEvents()) {
        logged = logged || (event == "building_gems_collect" && payload.type == "1001");
    }
    EXPECT_TRUE(logged);
    Step();
    EXPECT_EQ(TextOf(*panel, "layer_info/img_bg/txt_percent"), "0%");
    EXPECT_TRUE(Shown(*panel, "layer_info/img_timeBG"));

    // Never claimed: claimable at once.
    House(1001).LastEarnedTime(0);
    Press(*panel, "layer_info/img_bg");
    EXPECT_EQ(Player().Gem(), gems + 2 * row->Gems);
}

// The overview as the player sees it, opened from the world map's harvest button over the saved
// farm house with its farmer long at work: the bricks waiting drawn in the total's line with
// the top bar's brick mark.
class HouseHarvestShotTest : public BootFixture {};

TEST_F(HouseHarvestShotTest, TheOverviewOpenedFromTheMapShowsTheBricksWaiting) {
    WriteSave(std::string(HALVORNIX_SOURCE_DIR) +
              "/tests/data/saves/farm-and-fishery-at-work.json");
    bool pressed = false;
    std::optional<engine::Image> picture = ShotWithPanel("harvest.png", 6, [this, &pressed] {
        UIMgr::OpenPanel(UIWorldLayer::NAME, nullptr, PanelLevel::PopUI);
        app->AddHook(engine::FramePhase::Services, [&pressed] {
            UIWorldLayer* map = UIMgr::GetPanel<UIWorldLayer>();
            if (!pressed && map != nullptr && map->btn_houseHarvest.Get() != nullptr) {
                pressed = map->btn_houseHarvest->Press();
            }
        });
    });
    ASSERT_TRUE(picture.has_value());
    ASSERT_TRUE(pressed);
    UIHouseHarvest* panel = UIMgr::GetPanel<UIHouseHarvest>();
    ASSERT_NE(panel, nullptr);
    EXPECT_GT(panel->ShownBricks(), 0);
    EXPECT_TRUE(panel->Available());
    // The brick mark's colour (204, 89, 64) in the total's line: 190 above the bottom of the
    // 780 high box, 60 below the screen's middle, right of the box's middle (rows from the top).
    int marks = 0;
    const int line = 1334 / 2 + 60 + 780 / 2 - 190;
    for (int y = line - 25; y < line + 25; ++y) {
        for (int x = 375 + 100 - 110; x < 375 + 100 + 110; ++x) {
            const glm::ivec4 c = picture->Pixel(x, y);
            marks += std::abs(c.r - 204) < 16 && std::abs(c.g - 89) < 16 && std::abs(c.b - 64) < 16
                         ? 1
                         : 0;
        }
    }
    EXPECT_GT(marks, 100) << "no brick mark in the total";
}

}  // namespace
}  // namespace hx::testing
