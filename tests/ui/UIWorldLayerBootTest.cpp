// The flat world map in the booted game: the build states of an island's houses, the hand-over
// to the next house after one was finished (cloud, marker walk, the saved next house), the
// island unlocks after an island's last house, the taps on the items and the harvest button.
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/LoadingController.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "economy/UIHouseHarvest.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "tests/core/BootFixture.h"
#include "ui/UIDialogLayer.h"
#include "ui/UIWorldLayer.h"
#include "ui/UIWorldViewLayer.h"
#include "world/BrickResourceManager.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/WorldItem.h"

namespace hx::testing {
namespace {

// Each test runs in a booted game: it writes the player's progress straight into the save data,
// opens the map and reads the panel's own objects. The lookup helpers return null for an object
// that is not there, so tests check the result before they use it.
class UIWorldLayerBootTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        // The listener is added after this call, so loads that finish inside it are not counted.
        BootAndHearGuideConditions();
        EventListenerManager::Instance().AddEventListener(ListenerType::OnLoadingFinish, this,
                                                          [this] { ++loads; });
    }
    void TearDown() override {
        // The listener captures this fixture, so it goes before the base class takes the game
        // down.
        EventListenerManager::Instance().RemoveEventListener(this);
        BootFixture::TearDown();
    }
    GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    // The player has reached the house on the island; the houses before it are finished.
    void Reach(int iIsland, int iHouse) {
        Data().otherInfo.IslandId = iIsland;
        // The highest island is only ever raised here: reaching a house on island 1001 after 1002
        // was opened leaves 1002 in place.
        Data().otherInfo.MaxIslandId = std::max(Data().otherInfo.MaxIslandId, iIsland);
        Data().playerInfo.MaxHouseId(iHouse);
        Data().ResetHouseBuildState();
    }
    // Loads the island's build house for play.
    void LoadBuildHouse(int iHouse) {
        // Taken before the load is requested, so the wait below accepts only a finish event that
        // comes after this call and not one from an earlier load.
        const int before = loads;
        LoadingController::Instance().LoadingHouse(true, nullptr);
        // The ASSERT macros need a void function, and on a timeout this one leaves only the
        // helper, not the test that called it.
        ASSERT_TRUE(StepUntil(
            [&] {
                const DogHouseController* h = BuildingManager::Instance().houseController();
                return loads > before && h != nullptr && h->HouseId == iHouse &&
                       UIMgr::GetPanel("UIMenu") != nullptr;
            },
            60.0));
    }
    UIWorldLayer* OpenMap(std::shared_ptr<UIWorldLayerData> iData = nullptr) {
        UIMgr::OpenPanel(UIWorldLayer::NAME, iData, PanelLevel::PopUI);
        // The result of the wait is dropped: if the panel has not come up after 3 seconds the
        // return below gives null, which the callers assert on.
        StepUntil([] { return UIMgr::GetPanel<UIWorldLayer>() != nullptr; }, 3.0);
        return UIMgr::GetPanel<UIWorldLayer>();
    }
    static engine::GameObject* Island(UIWorldLayer& iMap, const std::string& iPath) {
        engine::Transform* t = iMap.layer_world->GetTransform().Find("island/" + iPath);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    static WorldItem* Item(UIWorldLayer& iMap, int iHouse) {
        // An item is found by its house id as object name, so this gives null for a place that
        // still carries a name such as item_4.
        engine::GameObject* go = Island(iMap, std::to_string(iHouse));
        return go != nullptr ? go->GetComponent<WorldItem>() : nullptr;
    }
    static bool Clouded(UIWorldLayer& iMap, int iNumber) {
        engine::GameObject* cloud =
            Island(iMap, Format("layer_cloud/img_cloud_{0}", 1000 + iNumber));
        return cloud != nullptr && cloud->ActiveSelf();
    }
    static glm::vec2 Anchored(engine::GameObject* iGo) {
        return iGo->GetComponent<engine::ui::RectTransform>()->AnchoredPosition();
    }
    // Runs on through a whole test, so tests compare it with a value taken earlier instead of with
    // a fixed number.
    int loads = 0;
};

TEST_F(UIWorldLayerBootTest,
       AHouseUnderConstructionShowsItsFractionWithTheEarlierDoneAndTheLaterClouded) {
    Reach(1001, 1003);
    LoadBuildHouse(1003);
    HouseInfo* info = HouseController::GetHouseInfo(1003, false);
    ASSERT_NE(info, nullptr);
    const int blocks = BuildingManager::Instance().houseController()->BuildBlockCount();
    // With at least 3 blocks the integer half lies strictly between nothing and all (3 gives 1),
    // so the progress bar is tested on a real fraction and not on an empty or full one.
    ASSERT_GT(blocks, 2);
    info->BuildIndex(blocks / 2);
    const float fraction = BrickResourceManager::GetCurrentBuildPercent(1003);
    ASSERT_GT(fraction, 0.0f);
    ASSERT_LT(fraction, 1.0f);

    // The HUD's map button opens it with the loaded house.
    engine::Transform* worldBtn =
        UIMgr::GetPanel("UIMenu")->GetGameObject()->GetTransform().Find("btn_world");
    ASSERT_NE(worldBtn, nullptr);
    ASSERT_TRUE(worldBtn->GetGameObject().GetComponent<engine::ui::Button>()->Press());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIWorldLayer>() != nullptr; }, 3.0));
    UIWorldLayer& map = *UIMgr::GetPanel<UIWorldLayer>();
    EXPECT_EQ(map.CurIslandId(), 1001);
    EXPECT_EQ(map.CurBuild(), 1003);
    for (int house : {1001, 1002}) {
        ASSERT_NE(Item(map, house), nullptr) << house;
        EXPECT_EQ(Item(map, house)->CurState, HouseBuildState::completed) << house;
    }
    WorldItem* building = Item(map, 1003);
    ASSERT_NE(building, nullptr);
    EXPECT_EQ(building->CurState, HouseBuildState::building);
    EXPECT_FLOAT_EQ(building->img_buildPorgress->FillAmount(), fraction);
    // The clouds are gone up to and including the build house 1003 and stay from 1004 on.
    EXPECT_FALSE(Clouded(map, 1));
    EXPECT_FALSE(Clouded(map, 3));
    EXPECT_TRUE(Clouded(map, 4));
    EXPECT_TRUE(Clouded(map, 5));
    // Houses after the build house are not laid out: they keep their place names.
    EXPECT_NE(Island(map, "item_4"), nullptr);
    EXPECT_TRUE(map.btn_close->GetGameObject()->ActiveSelf());
    // Passes both when the map has no info text and when the text is empty; with the back button
    // shown there is no hint to give.
    EXPECT_TRUE(map.txt_info.Get() == nullptr || map.txt_info->GetText().empty());
    EXPECT_FALSE(map.layer_player->ActiveSelf());
    EXPECT_EQ(Data().playerInfo.MaxHouseId(), 1003);
    // Centred on the build house.
    EXPECT_EQ(Anchored(map.layer_world.Get()), -Anchored(building->GetGameObject()));
    // The harvest figures of the listed houses, and the bounds hold them and the origin.
    EXPECT_EQ(map.HouseHarvest().size(), 3u);
    const glm::vec4 area = map.Area();
    EXPECT_LE(area.x, 0.0f);
    EXPECT_GE(area.z, 0.0f);

    // Tapping the build house while it is the loaded one closes the map.
    building->Click();
    // The map and its items are gone after these frames, so the references taken above must not be
    // used any more.
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIWorldLayer>(), nullptr);
}

TEST_F(UIWorldLayerBootTest, AFinishedHouseHandsOverToTheNextWithTheCloudAndTheMarkerWalk) {
    Reach(1001, 1003);
    LoadBuildHouse(1003);
    HouseInfo* info = HouseController::GetHouseInfo(1003, false);
    // An index equal to the block count means that all blocks are placed; the completed state is
    // then saved separately.
    info->BuildIndex(BuildingManager::Instance().houseController()->BuildBlockCount());
    Data().SaveHouseState(1003, HouseBuildState::completed);  // as the photo step leaves it

    UIWorldLayer* map = OpenMap();
    ASSERT_NE(map, nullptr);
    // The next house is saved as the build house before any tap.
    EXPECT_EQ(Data().playerInfo.MaxHouseId(), 1004);
    EXPECT_EQ(Data().GetHouseBuildState(1004), HouseBuildState::building);
    ASSERT_NE(Item(*map, 1004), nullptr);
    // Save and display differ at this point: the save already holds 1004 as building, while its
    // item shows warnning.
    EXPECT_EQ(Item(*map, 1004)->CurState, HouseBuildState::warnning);
    EXPECT_EQ(Item(*map, 1003)->CurState, HouseBuildState::completed);
    EXPECT_FALSE(map->btn_close->GetGameObject()->ActiveSelf());
    // Without the back button the map says the way on.
    ASSERT_NE(map->txt_info.Get(), nullptr);
    EXPECT_TRUE(map->txt_info->GetGameObject()->ActiveInHierarchy());
    EXPECT_EQ(map->txt_info->GetText(), "Tap the new house to build it");
    EXPECT_TRUE(Clouded(*map, 4));
    EXPECT_TRUE(map->UnlockRunning());

    // The finish text comes first.
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIDialogLayer>() != nullptr; }, 3.0));
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(1003);
    EXPECT_EQ(UIMgr::GetPanel<UIDialogLayer>()->ShownSentence(),
              "The tree house is finished! What a view from up there.");
    // With the dialog left open for ten frames the marker must stay hidden: the sequence waits for
    // the sentence to be dismissed.
    Step(10);
    EXPECT_FALSE(map->layer_player->ActiveSelf());
    UIMgr::GetPanel<UIDialogLayer>()->nextSentence();
    Step(3);
    engine::GameObject* cloud = Island(*map, "layer_cloud/img_cloud_1004");
    auto* animator = cloud->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, UIWorldLayer::kCloudClip);
    const float clip = animator->GetClipLength(UIWorldLayer::kCloudClip);
    const glm::vec2 from = Anchored(Item(*map, 1003)->GetGameObject());
    const glm::vec2 to = Anchored(Item(*map, 1004)->GetGameObject());
    // Distance divided by speed gives the walk in seconds. The checks below fall about 0.3 seconds
    // before its end and 0.5 after it: a walk of 2 seconds is checked at 1.7 and 2.5 seconds after
    // the clip.
    const float walk = glm::length(to - from) / UIWorldLayer::PlayerMoveSpeed;
    // A short walk would leave no room for the check made half a second early.
    ASSERT_GT(walk, 1.0f);
    // A condition that is never true makes StepUntil simply run the game for the given time.
    StepUntil([] { return false; }, clip + 0.2);
    EXPECT_TRUE(map->layer_player->ActiveSelf());
    EXPECT_FALSE(map->arrow->ActiveSelf());
    StepUntil([] { return false; }, walk - 0.5);
    EXPECT_FALSE(map->arrow->ActiveSelf());  // still walking
    StepUntil([] { return false; }, 0.8);
    EXPECT_TRUE(map->arrow->ActiveSelf());
    const glm::vec2 at = Anchored(map->layer_player.Get());
    EXPECT_NEAR(at.x, to.x, 0.5f);
    EXPECT_NEAR(at.y, to.y, 0.5f);

    // Taps on the new house load it once.
    const int before = loads;
    WorldItem* next = Item(*map, 1004);
    // The three taps come with no frame between them, so the map has no chance to close before the
    // second and third.
    next->Click();
    next->Click();
    next->Click();
    ASSERT_TRUE(StepUntil(
        [] {
            const DogHouseController* h = BuildingManager::Instance().houseController();
            return h != nullptr && h->HouseId == 1004 && UIMgr::GetPanel("UIMenu") != nullptr;
        },
        60.0));
    // The extra frames give a second load time to show up in the counter before it is compared.
    Step(30);
    EXPECT_EQ(loads, before + 1);
    EXPECT_EQ(UIMgr::GetPanel<UIWorldLayer>(), nullptr);
}

// The two max fields and portalGuide are what is expected after the map was opened, not what is
// set up.
struct UnlockCase {
    int island;
    int house;  // the island's last house, just finished
    int maxIsland;
    int maxHouse;
    bool portalGuide;
};

TEST_F(UIWorldLayerBootTest, AnIslandsLastHouseUnlocksTheNextIsland) {
    const std::vector<UnlockCase> cases = {
        {1001, 1005, 1002, 1006, true},
        {1002, 1009, 1003, 1010, false},
        {1003, 1012, 1003, 1012, false},  // the last island: nothing further
    };
    // All rows share one booted game, and Reach never lowers the highest island, so the rows must
    // stay in rising order: with island 1003 first, the row expecting 1002 would still find 1003.
    for (const UnlockCase& c : cases) {
        SCOPED_TRACE(c.house);
        // Otherwise the portal condition heard in the first row would still count in the second.
        guideConditions.clear();
        Reach(c.island, c.house);
        // Written after Reach, which resets the build states.
        Data().SaveHouseState(c.house, HouseBuildState::completed);
        UIWorldLayer* map = OpenMap();
        ASSERT_NE(map, nullptr);
        EXPECT_EQ(Data().otherInfo.MaxIslandId, c.maxIsland);
        EXPECT_EQ(Data().playerInfo.MaxHouseId(), c.maxHouse);
        // On the last island the highest house is the finished one itself, which stays completed.
        if (c.maxHouse != c.house) {
            EXPECT_EQ(Data().GetHouseBuildState(c.maxHouse), HouseBuildState::building);
        }
        EXPECT_EQ(Item(*map, c.house)->CurState, HouseBuildState::completed);
        EXPECT_EQ(HeardGuideCondition("portal"), c.portalGuide);
        EXPECT_FALSE(map->UnlockRunning());
        engine::ui::ScrollRect* scroll = map->layer_areaScroll.Get();
        // Dragging still works right after opening, in the portal row too; it is switched off only
        // during the wait below.
        EXPECT_TRUE(scroll->IsEnabled());
        StepUntil([] { return false; }, 0.4);
        EXPECT_EQ(scroll->IsEnabled(), !c.portalGuide);  // dragging stops after the guide
        map->PressClose();
        Step(3);
        // OpenMap accepts a panel that is already open, so one left over here would be taken for
        // the next row's map.
        ASSERT_EQ(UIMgr::GetPanel<UIWorldLayer>(), nullptr);
    }
}

TEST_F(UIWorldLayerBootTest, TheCloseCallbackRunsOnceAndTheHarvestButtonOpensTheOverview) {
    Reach(1001, 1001);
    int closed = 0;
    auto data = std::make_shared<UIWorldLayerData>();
    data->closeCallBack = [&closed] { ++closed; };
    UIWorldLayer* map = OpenMap(data);
    ASSERT_NE(map, nullptr);
    ASSERT_TRUE(map->btn_houseHarvest->Press());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIHouseHarvest>() != nullptr; }, 3.0));
    // Only house 1001 has been reached, so the overview has one entry.
    EXPECT_EQ(UIMgr::GetPanel<UIHouseHarvest>()->Items().size(), 1u);
    UIMgr::GetPanel<UIHouseHarvest>()->CloseUIAnim();
    StepUntil([] { return UIMgr::GetPanel<UIHouseHarvest>() == nullptr; }, 3.0);
    // A landmark shows its tip and loads nothing.
    map->OnClickEvent("pCube45");
    map->PressClose();
    Step(3);
    EXPECT_EQ(UIMgr::GetPanel<UIWorldLayer>(), nullptr);
    EXPECT_EQ(closed, 1);
    // Opened without data this time: the callback of the first opening must not run again on this
    // close.
    map = OpenMap();
    ASSERT_NE(map, nullptr);
    map->PressClose();
    Step(3);
    EXPECT_EQ(closed, 1);
}

TEST_F(UIWorldLayerBootTest, TheViewButtonOpensTheThreeDimensionalView) {
    Reach(1001, 1001);
    UIWorldLayer* map = OpenMap();
    ASSERT_NE(map, nullptr);
    ASSERT_NE(map->btn_view3d.Get(), nullptr);
    EXPECT_TRUE(map->btn_view3d->GetGameObject()->ActiveSelf());
    ASSERT_TRUE(map->btn_view3d->Press());
    EXPECT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIWorldViewLayer>() != nullptr; }, 3.0));
}

TEST(UIWorldLayerRules, TheNextHouseAndThePlaceCountFollowTheRows) {
    // Builds one list entry, the id paired with its row; in this test a Tag of 1 marks the house
    // to be skipped.
    auto house = [](int id, int tag) {
        auto row = std::make_shared<EntityData_HouseCfg>();
        row->ID = id;
        row->Tag = tag;
        return std::make_pair(id, row);
    };
    const UIWorldLayer::HouseList houses = {house(1001, 0), house(1002, 1), house(1003, 0)};
    EXPECT_EQ(UIWorldLayer::GetNextHouseId(1001, houses), 1003);  // the event house is skipped
    EXPECT_EQ(UIWorldLayer::GetNextHouseId(1003, houses), 1003);  // the last gives itself
    // An id that is not in the list comes back unchanged, as the last one does, so a result equal
    // to the input means there is no next house.
    EXPECT_EQ(UIWorldLayer::GetNextHouseId(999, houses), 999);

    struct PlaceCase {
        const char* farm;
        const char* fish;
        const char* tour;
        int places;
    };
    // The second row adds 2 farms, 1 fishery and 2 tours to 5. A list that starts with 0 adds
    // nothing, even with more ids behind it: "0;5" gives 0. An entry that is no number is passed
    // over, so "1001;x;1003" gives 2.
    const std::vector<PlaceCase> cases = {
        {"1001", "", "", 1},   {"1001;1002", "2001", "3001;3002", 5},
        {"0", "0;5", "", 0},   {"1001;x;1003", "", "", 2},  // what parses counts
        {"", "", "0;3001", 0},
    };
    for (const PlaceCase& c : cases) {
        EntityData_HouseCfg row;
        row.FarmLandIDs = c.farm;
        row.FisheryIDs = c.fish;
        row.TourIDs = c.tour;
        EXPECT_EQ(UIWorldLayer::CountPlaces(row), c.places)
            << c.farm << "|" << c.fish << "|" << c.tour;
    }
}

}  // namespace
}  // namespace hx::testing
