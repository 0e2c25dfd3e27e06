// The world gauges opened the way the debug flag opens them, in the booted game: the coin pop's
// pool of ten, its critical look and larger, higher burst; the water and spirit percentages and
// an empty gauge where the most or the storage limit is 0; one reserve bar per stage; the camera
// button's zoom event and icons.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tests/ui/BootedPanelFixture.h"
#include "ui/UICameraBtnLayer.h"
#include "ui/UIPopCoin.h"
#include "ui/UIReserveInfo.h"
#include "ui/UISpiritPercent.h"
#include "ui/UIWaterPercent.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx::testing {
namespace {

// Opens each gauge panel in the booted game, drives it through the player's data, through events
// or by direct calls, and reads back its texts, fill amounts and active objects. Player() and the
// event manager are shared singletons, so what a test writes there is what the panels read.
// Several checks come straight after the write with no Step() between, which pins that the gauge
// updates at once. Where a test does step, the frames let coins and bursts move on or run out.
class WorldGaugesTest : public BootedPanelFixture {
  protected:
    template <class T>
    T* Open(const char* iName, UIDataPtr iData = nullptr) {
        return OpenPanel<T>(iName, std::move(iData));
    }
    // Handing out a reference matters: the setters act on the live save data, and some of them
    // raise the events that the gauges listen to.
    PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
};

// Counts coins through a whole cycle: opening takes one of ten, nine more pops empty the pool, and
// the eleventh has to create a coin. Afterwards 1 + 9 + 1 = 11 coins lie in the pool, so the extra
// coin is kept for reuse.
TEST_F(WorldGaugesTest, ElevenPopsInASecondUseTheTenPooledCoinsAndOneNewAndAllComeBack) {
    auto data = std::make_shared<UIPopCoinData>();
    data->gold = "1500";
    data->position = glm::vec3(0.0f, 1.0f, 0.0f);
    UIPopCoin* panel = Open<UIPopCoin>(UIPopCoin::NAME, data);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->Pool().size(), 9u);  // the pop at opening took the first coin
    // Remembers the nine waiting coins by address for the identity check at the end. The coin
    // taken at opening is not among them.
    std::vector<engine::GameObject*> pooled;
    for (const auto& coin : panel->Pool()) {
        pooled.push_back(coin.Get());
    }
    for (int i = 0; i < 9; ++i) {
        panel->PopGoldCoin("20", glm::vec3(0.0f), false);
    }
    EXPECT_TRUE(panel->Pool().empty());
    panel->PopGoldCoin("5", glm::vec3(0.0f), true);  // the eleventh: a new coin
    // Three frames are too few for a coin to finish, so the pool must still be empty here; the
    // thirty frames after them are enough for every coin.
    Step(3);
    EXPECT_TRUE(panel->Pool().empty());
    Step(30);
    ASSERT_EQ(panel->Pool().size(), 11u);
    std::size_t old = 0;
    for (const auto& coin : panel->Pool()) {
        ASSERT_NE(coin.Get(), nullptr);
        EXPECT_FALSE(coin.Get()->ActiveSelf());
        // Adds 1 for a coin remembered above and 0 for another. Nine of the eleven match; the
        // other two are the opening's coin and the new one.
        old += std::count(pooled.begin(), pooled.end(), coin.Get());
    }
    EXPECT_EQ(old, 9u);
}

TEST_F(WorldGaugesTest, ACriticalCoinShowsOnlyItsCriticalLookAndItsBurstIsHigherAndLarger) {
    auto data = std::make_shared<UIPopCoinData>();
    data->gold = "1500";
    data->position = glm::vec3(2.0f, 0.0f, 0.0f);
    UIPopCoin* panel = Open<UIPopCoin>(UIPopCoin::NAME, data);
    ASSERT_NE(panel, nullptr);
    Step(3);
    // Uses the same world point as the opening pop, so that the places of the two coins can be
    // compared below.
    panel->PopGoldCoin("12345", glm::vec3(2.0f, 0.0f, 0.0f), true);
    engine::GameObject* critical = nullptr;
    for (std::size_t i = 0; i < panel->GetTransform()->ChildCount(); ++i) {
        engine::GameObject& coin = panel->GetTransform()->GetChild(i)->GetGameObject();
        // The active check passes over coins that are not in flight; among the rest, the critical
        // look tells this coin from the opening's.
        if (coin.ActiveSelf() && Shown(coin, "ANI_CRIT")) {
            critical = &coin;
        }
    }
    ASSERT_NE(critical, nullptr);
    EXPECT_FALSE(Shown(*critical, "ANI"));
    // The coin of the opening (popped before the panel was laid out) and the later one at the
    // same world point sit at the same place over it.
    Step(1);
    std::vector<glm::vec3> placed;
    for (std::size_t i = 0; i < panel->GetTransform()->ChildCount(); ++i) {
        engine::GameObject& coin = panel->GetTransform()->GetChild(i)->GetGameObject();
        if (coin.ActiveSelf()) {
            placed.push_back(coin.GetTransform().LocalPosition());
        }
    }
    ASSERT_EQ(placed.size(), 2u);
    EXPECT_NEAR(placed[0].x, placed[1].x, 0.5f);
    EXPECT_NEAR(placed[0].y, placed[1].y, 0.5f);
    // Without this check the two comparisons above would also hold if neither coin had been moved
    // at all.
    EXPECT_GT(std::abs(placed[0].x) + std::abs(placed[0].y), 1.0f)
        << "left at the template's place";
    EXPECT_EQ(critical->GetTransform()
                  .Find("ANI_CRIT/txt_coin")
                  ->GetGameObject()
                  .GetComponent<engine::ui::Text>()
                  ->GetText(),
              "+12.3k");
    Step(3);
    // The bursts come in the order of the pops: first the opening's at scale 3 and height 0, then
    // the critical one at scale 5 and height 1, though both pops were given a height of 0.
    const std::vector<engine::GameObject*> bursts = panel->Bursts();
    ASSERT_EQ(bursts.size(), 2u);
    EXPECT_FLOAT_EQ(bursts[0]->GetTransform().LocalScale().x, 3.0f);
    EXPECT_FLOAT_EQ(bursts[0]->GetTransform().Position().y, 0.0f);
    EXPECT_FLOAT_EQ(bursts[1]->GetTransform().LocalScale().x, 5.0f);
    EXPECT_FLOAT_EQ(bursts[1]->GetTransform().Position().y, 1.0f);
    // 65 frames, a little over two seconds at 30 frames a second, after which both bursts must be
    // gone.
    Step(2 * 30 + 5);
    EXPECT_TRUE(panel->Bursts().empty());
}

TEST_F(WorldGaugesTest, TheWaterAndSpiritGaugesShowTheirPercentAndAMostOfZeroShowsEmpty) {
    auto water = std::make_shared<UIWaterPercentData>();
    water->recordWaterPercent = 0.999f;
    UIWaterPercent* gauge = Open<UIWaterPercent>(UIWaterPercent::NAME, water);
    ASSERT_NE(gauge, nullptr);
    // The percentage is cut, not rounded: 0.999 gives 99%, so a gauge that is not quite full never
    // reads 100%.
    EXPECT_EQ(Part(*gauge, "pnl_water/lbl_percent")->GetText(), "99%");
    // A case where cutting can lose a whole percent: 0.29f is stored slightly below 0.29, and 100
    // times it is 28.9999992 in double precision, which would be cut to 28.
    gauge->OnUpdatePercent(0.29f);
    EXPECT_EQ(Part(*gauge, "pnl_water/lbl_percent")->GetText(), "29%");

    struct Case {
        int spirit;
        int most;
        bool rest;
        const char* text;
        float fill;
    };
    // 3 of 4 gives 75% and 1 of 4 gives 25%. 5 of 0 must give an empty gauge instead of a division
    // by zero. The second case also shows that the rest image follows the flag, not an empty
    // count.
    const Case cases[] = {
        {3, 4, false, "75%", 0.75f}, {1, 4, true, "25%", 0.25f}, {5, 0, false, "0%", 0.0f}};
    UISpiritPercent* spirit =
        Open<UISpiritPercent>(UISpiritPercent::NAME, std::make_shared<UISpiritPercentData>());
    ASSERT_NE(spirit, nullptr);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // The most and the rest flag go in before the count, because the count's setter raises the
        // refresh and the label is read right after it.
        Player().PlayerMaxSpiritCount(c.most);
        Player().IsAnimalRest(c.rest);
        Player().PlayerSpiritCount(c.spirit);  // raises "OnUpdateSpiritPercent"
        EXPECT_EQ(Part(*spirit, "pnl_spirit/lbl_percent")->GetText(), c.text);
        const char* shown =
            c.rest ? "pnl_spirit/img_percent_rest" : "pnl_spirit/img_percent_normal";
        const char* hidden =
            c.rest ? "pnl_spirit/img_percent_normal" : "pnl_spirit/img_percent_rest";
        EXPECT_TRUE(Shown(*spirit, shown));
        EXPECT_FALSE(Shown(*spirit, hidden));
        EXPECT_FLOAT_EQ(Part<engine::ui::Image>(*spirit, shown)->FillAmount(), c.fill);
    }
}

TEST_F(WorldGaugesTest, ReserveRecordsMakeOneBarPerStageAndAStorageLimitOfZeroShowsEmpty) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    ASSERT_NE(house, nullptr);
    auto data = std::make_shared<UIReserveInfoData>();
    // Three records but two stages: the second Build record must share the first one's bar, which
    // is why two bars are expected below.
    for (WorkStage stage : {WorkStage::Build, WorkStage::Build, WorkStage::Watering}) {
        UIReserveInfoBarData bar;
        bar.Master = house->GetTransform();
        bar.CurStage = stage;
        data->ReserveList.push_back(bar);
    }
    Player().CurrentBrickResources("50");
    Player().CurrentWaterResources("7");
    // The storage limit comes from the row of the player's highest item. It is set before the
    // panel opens, so the first fill is already 50 / 100 = 0.5.
    auto worker = EntityData_ManCfgMgr::Instance().GetDataByID(Player().MaxItemId());
    ASSERT_NE(worker, nullptr);
    worker->StorageLimit = "100";
    UIReserveInfo* panel = Open<UIReserveInfo>(UIReserveInfo::NAME, data);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->Bars().size(), 2u);
    UIReserveInfoBar* bricks = panel->Bars().at(WorkStage::Build).Get();
    UIReserveInfoBar* water = panel->Bars().at(WorkStage::Watering).Get();
    ASSERT_NE(bricks, nullptr);
    ASSERT_NE(water, nullptr);
    EXPECT_EQ(Part(*bricks, "txt_curNum")->GetText(), "50");
    EXPECT_FLOAT_EQ(Part<engine::ui::Image>(*bricks, "progress")->FillAmount(), 0.5f);
    EXPECT_EQ(Part(*water, "txt_curNum")->GetText(), "7");
    EXPECT_EQ(Part<engine::ui::Image>(*water, "img_icon")->SpriteName(),
              "Texture/WorkerWaiting/water");

    // Writing the field tells nobody, so the refresh event has to follow before the bar can show
    // the new limit. With a limit of 0 the fill is 0, not the infinity of 50 / 0.
    worker->StorageLimit = "0";
    EventListenerManager::Instance().Trigger(ListenerType::OnRefreshResourceNum);
    EXPECT_FLOAT_EQ(Part<engine::ui::Image>(*bricks, "progress")->FillAmount(), 0.0f);
    EXPECT_EQ(UIReserveInfoBar::Fill("5", "not a number"), 0.0f);
}

TEST_F(WorldGaugesTest, TheCameraButtonRaisesTheZoomAndTheIconFollowsTheCamera) {
    UICameraBtnLayer* panel = Open<UICameraBtnLayer>(UICameraBtnLayer::NAME);
    ASSERT_NE(panel, nullptr);
    ASSERT_EQ(panel->sprites.size(), 2u);
    EXPECT_EQ(panel->ShownIcon(), panel->sprites[0]);
    std::vector<bool> zooms;
    // The listener is registered under this test object, which is the key for removing it at the
    // end. It holds a reference to the local vector, so it must not outlive the test body.
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnCameraZoomTo, this,
        EventListenerManager::CallbackPrm([&zooms](const EventArgs& args) {
            // get_if gives null for an argument of another type, so an unexpected event cannot
            // throw inside the callback.
            const bool* on = args.empty() ? nullptr : std::get_if<bool>(&args[0]);
            zooms.push_back(on != nullptr && *on);
        }));
    // One press raises the event exactly once, with false, and leaves the panel's own flag at
    // false.
    Part<engine::ui::Button>(*panel, "btn_camera")->OnClick().Invoke();
    EXPECT_EQ(zooms, std::vector<bool>{false});
    EXPECT_FALSE(panel->bNormalCam);
    // The icon is switched by its own event: false selects the second sprite and true brings back
    // the first.
    EventListenerManager::Instance().Trigger(ListenerType::OnSwitchCameraIcon, {EventArg(false)});
    EXPECT_EQ(panel->ShownIcon(), panel->sprites[1]);
    EventListenerManager::Instance().Trigger(ListenerType::OnSwitchCameraIcon, {EventArg(true)});
    EXPECT_EQ(panel->ShownIcon(), panel->sprites[0]);
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace
}  // namespace hx::testing
