// Resource stations and their manager over the house 1001: the places and instance ids, hits
// and pick-ups, collectors, the counts and the spawn interval, saved records (round trip and
// hostile ones), the tutorial tree and the bonus pickups.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <utility>

#include "data/config/ConfigManager.h"
#include "data/save/HouseInfo.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"
#include "net/ServerUtil.h"
#include "progression/GuideManager.h"
#include "tests/tasks/StationFixture.h"

namespace hx::test {
namespace {

// Drives the station manager through its calls and checks the records it keeps, the saved list in
// the house record and the stations handed to workers. Fresh() prepares tables, house and an empty
// manager; a test then sets random hooks or saved records if it needs them and calls Init() with
// the places. From there UpdateResourceInfo() takes a station from standing to pile to empty, and
// GetResourceStation() sends workers out. The order matters, because Init() works from what was
// set before it. Two tests bypass the manager and feed a ResourceStation directly.
class ResourceStationTest : public StationFixture {
  protected:
    // Read by Fresh(), so a test that wants the tutorial still running must clear it before that
    // call.
    bool finishTutorial_ = true;
    // One wood and one stone list on floor 0, with n places each.
    static std::vector<ResourceStationPoint> Points(int n, int floor = 0) {
        ResourceStationPoint wood{floor, ResourceStationType::WOOD, {}};
        ResourceStationPoint stone{floor, ResourceStationType::STONE, {}};
        for (int i = 0; i < n; ++i) {
            // Wood lies at x = 3, 4, ... and stone at x = -3, -4, ..., so no two places coincide.
            // A place's position in its list is its index, the last part of the instance id.
            wood.Points.emplace_back(3.0f + static_cast<float>(i), 0.0f, -3.0f);
            stone.Points.emplace_back(-3.0f - static_cast<float>(i), 0.0f, 3.0f);
        }
        return {wood, stone};
    }
    // The range holds the minimum and maximum number of stations, the last argument the bounds of
    // the spawn interval in seconds. Init() is left to the test, which may have hooks or records
    // to set first.
    DogHouseController* Fresh(std::vector<EntityData_BuildingResBundleCfg> rows,
                              std::vector<int32_t> range = {2, 4},
                              std::vector<int32_t> fresh = {30, 60}) {
        SetTables(std::move(rows), std::move(range), std::move(fresh));
        DogHouseController* house = LoadHouse();
        EXPECT_NE(house, nullptr);
        // Loading the house already fills the station manager, so that instance is dropped and the
        // saved list emptied; otherwise Init() would restore earlier stations instead of making
        // the test's own. Random hooks have to be set after this point.
        ResourceStationManager::ResetInstance();
        house->HouseInfo->ResourceStationDataList().clear();
        if (finishTutorial_) {
            FinishTutorial();
        }
        return house;
    }
    // The record of the only station of the type.
    static std::shared_ptr<ResourceStationData> Only(ResourceStationType iType) {
        // Returns the first match, so the answer is definite only with one place per type, as with
        // Points(1). It is null if no station of the type exists.
        for (const auto& [id, data] : Stations().Records()) {
            if (data->StationType == iType) {
                return data;
            }
        }
        return nullptr;
    }
};

// The id is floor * 10000 + type * 1000 + place: type 1, floor 1, place 5 give 10000 + 1000 + 5 =
// 11005. The parts stay apart as long as a place index is below 1000.
TEST_F(ResourceStationTest, InstanceIdIsTypeFloorAndPlace) {
    EXPECT_EQ(ResourceStationManager::MakeInstanceId(1, 1, 5), 11005);
    EXPECT_EQ(ResourceStationManager::MakeInstanceId(1, 0, 3), 1003);
    EXPECT_EQ(ResourceStationManager::MakeInstanceId(2, 2, 3), 22003);
}

// On the shipped rows, which all drop pickups, the first fill leaves every row out: the house
// starts with its minimum of stations, and the timed spawns then grow one on every place of its
// design, up to its maximum.
TEST_F(ResourceStationTest, TheShippedHouseGrowsAStationOnEveryPlaceOfItsDesign) {
    ConfigManager::ResetAll();
    ConfigManager::LoadConfig(std::string(HALVORNIX_ASSETS_DIR) + "/streaming/Config/Config.data");
    FinishTutorial();
    DogHouseController* house = LoadHouse();
    ASSERT_NE(house, nullptr);
    const auto points = house->GetResourceStationPoints();
    ASSERT_FALSE(points.empty());
    std::size_t places = 0;
    for (const auto& p : points) {
        places += p.Points.size();
        EXPECT_TRUE(p.Type == ResourceStationType::WOOD || p.Type == ResourceStationType::STONE);
    }
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(1001);
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->ResRange.size(), 2u);
    // With a maximum below the number of places the loop further down could not fill them all,
    // however long it ran.
    ASSERT_EQ(static_cast<std::size_t>(row->ResRange[1]), places);
    EXPECT_EQ(Stations().Records().size(), static_cast<std::size_t>(row->ResRange[0]));
    // One spawn every 30 to 59 s (the row's refresh range) until every place holds one. A spawn
    // draws its row by weight and makes nothing when that kind's places are full, so the bound
    // is an hour: about 60 draws, which only a spawn that never fills a place runs out of.
    for (int i = 0; i < 30 * 3600 && Stations().Records().size() < places; ++i) {
        StepBy(1.0f / 30.0f);
    }
    ASSERT_EQ(Stations().Records().size(), places);
    std::set<std::pair<int, int>> taken;
    for (const auto& [id, data] : Stations().Records()) {
        const bool wood = data->StationType == ResourceStationType::WOOD;
        EXPECT_TRUE(wood || data->StationType == ResourceStationType::STONE) << id;
        EXPECT_TRUE(taken.insert({static_cast<int>(data->StationType), data->PosIndex}).second)
            << "two stations on one place: " << id;
    }
    // The records are in the house record too, for the next save.
    EXPECT_EQ(house->HouseInfo->ResourceStationDataList().size(), places);
}

TEST_F(ResourceStationTest, InitialFillPutsAStationOnEachPlaceUsingEachListsOwnFloor) {
    DogHouseController* house =
        Fresh({StationRow(1101, 1, "50", 5), StationRow(1201, 2, "50", 5)}, {3, 6});
    // Two floors: a drawn floor would lack the places of the other one.
    std::vector<ResourceStationPoint> lists = Points(2, 0);
    auto upper = Points(3, 1);
    lists.insert(lists.end(), upper.begin(), upper.end());
    Stations().Init(lists, house->HouseInfo);
    // Floor 0 gives 2 wood and 2 stone places, floor 1 gives 3 and 3: 4 + 6 = 10. That is above
    // the maximum of 6, so this first fill follows the places and is not held to the range.
    EXPECT_EQ(Stations().Records().size(), 10u);
    for (const auto& [id, data] : Stations().Records()) {
        EXPECT_EQ(id, ResourceStationManager::MakeInstanceId(static_cast<int>(data->StationType),
                                                             data->Floor, data->PosIndex));
        EXPECT_EQ(data->StationWorkState, ResourceWorkState::RECOVER);
    }
    EXPECT_EQ(Stations().MinStationCount(), 3);
    EXPECT_EQ(Stations().MaxStationCount(), 6);
}

TEST_F(ResourceStationTest, RefreshIntervalIsDrawnFromTheLowerBoundToTheUpperMinusOne) {
    DogHouseController* house = Fresh({StationRow(1101, 1, "50", 5)}, {2, 4}, {30, 60});
    std::vector<std::pair<int, int>> asked;
    // Set after Fresh(), which replaces the manager, and before Init(), which draws the interval.
    Stations().RandomInt = [&asked](int lo, int hi) {
        asked.emplace_back(lo, hi);
        return hi;
    };
    Stations().Init(Points(1), house->HouseInfo);
    ASSERT_FALSE(asked.empty());
    // Other draws may come first, so the last one is taken as the interval's. The 60 of the table
    // becomes 59 in the call, because the hook may return its upper bound itself.
    EXPECT_EQ(asked.back(), std::make_pair(30, 59));
    EXPECT_FLOAT_EQ(Stations().CurInterval(), 59.0f);
    EXPECT_TRUE(Stations().IsUpdating());
}

TEST_F(ResourceStationTest, HitsLowerHitPointsAndTheLastHitFellsIntoAPile) {
    // No minimum: the emptied place is not refilled at once.
    DogHouseController* house = Fresh({StationRow(1101, 1, "120", 5)}, {0, 0});
    Stations().Init(Points(1), house->HouseInfo);
    auto tree = Only(ResourceStationType::WOOD);
    ASSERT_NE(tree, nullptr);
    const int id = tree->InstanceId;
    // The call returns what is left of the hit points: 120 - 50 = 70 here, then 70 - 70 = 0, which
    // turns the tree into its pile of 5.
    EXPECT_EQ(Stations().UpdateResourceInfo(id, "50", ResourceWorkState::RECOVER, nullptr), "70");
    EXPECT_EQ(tree->Blood, "70");
    EXPECT_EQ(Stations().UpdateResourceInfo(id, "70", ResourceWorkState::RECOVER, nullptr), "0");
    auto felled = Stations().Records().Find(id);
    ASSERT_NE(felled, nullptr);
    EXPECT_EQ((*felled)->Blood, "0");
    EXPECT_EQ((*felled)->StationWorkState, ResourceWorkState::COLLECT);
    EXPECT_EQ(Stations().StationOf(id)->StationState(), ResourceWorkState::COLLECT);
    // The pick-up empties the pile whatever the worker carries.
    EXPECT_EQ(Stations().GetPreCostResource(id, "30"), "5");
    // The worker's 30 is more than the pile of 5, so GetPreCostResource() answers 5 beforehand,
    // and the pick-up leaves 0. With nothing left the station goes to NONE.
    EXPECT_EQ(Stations().UpdateResourceInfo(id, "30", ResourceWorkState::COLLECT, nullptr), "0");
    EXPECT_EQ((*Stations().Records().Find(id))->StationWorkState, ResourceWorkState::NONE);
    // An unknown station changes nothing.
    EXPECT_EQ(Stations().UpdateResourceInfo(99999, "1", ResourceWorkState::RECOVER, nullptr), "0");
}

TEST_F(ResourceStationTest, APickUpBelowTheMinimumGrowsANewStationAtOnce) {
    DogHouseController* house = Fresh({StationRow(1101, 1, "5", 5)}, {1, 2});
    Stations().Init(Points(1), house->HouseInfo);
    auto tree = Only(ResourceStationType::WOOD);
    ASSERT_NE(tree, nullptr);
    Stations().UpdateResourceInfo(tree->InstanceId, "5", ResourceWorkState::RECOVER, nullptr);
    // Picking up 1 empties the pile of 5 and takes the active count from 1 to 0, below the minimum
    // of 1. The new tree grows within this call, without waiting for the interval.
    Stations().UpdateResourceInfo(tree->InstanceId, "1", ResourceWorkState::COLLECT, nullptr);
    EXPECT_EQ(Stations().GetActiveStationCount(), 1);
    // Wood has one place here, so the new tree gets the id of the old one; the full 5 hit points
    // show that it is new.
    EXPECT_EQ((*Stations().Records().Find(tree->InstanceId))->Blood, "5");
}

TEST_F(ResourceStationTest, AStationWithoutAPileGoesStraightToNone) {
    // The row's last argument is the size of the pile: with 0 there is nothing to collect, so
    // felling skips COLLECT. The range {0, 0} keeps the emptied place from being refilled before
    // it is checked.
    DogHouseController* house = Fresh({StationRow(1101, 1, "10", 0)}, {0, 0});
    Stations().Init(Points(1), house->HouseInfo);
    auto tree = Only(ResourceStationType::WOOD);
    ASSERT_NE(tree, nullptr);
    Stations().UpdateResourceInfo(tree->InstanceId, "10", ResourceWorkState::RECOVER, nullptr);
    EXPECT_EQ((*Stations().Records().Find(tree->InstanceId))->StationWorkState,
              ResourceWorkState::NONE);
}

TEST_F(ResourceStationTest, APileTakesCollectorsOnlyWhileTheyLeaveSomethingOfIt) {
    SetTables({StationRow(1101, 1, "10", 60)});
    DogHouseController* house = LoadHouse();
    ASSERT_NE(house, nullptr);
    engine::GameObject* go = Scene().CreateObject("station");
    auto* station = go->AddComponent<ResourceStation>();
    struct Carrier : TestWorker {
        std::string CarryNum2() const override { return "30"; }
    };
    auto make = [this](const char* name) {
        engine::GameObject* w = Scene().CreateObject(name);
        Scene().CreateObject("model", &w->GetTransform());
        return w->AddComponent<Carrier>();
    };
    for (const char* pile : {"60", "61"}) {
        auto data = std::make_shared<ResourceStationData>();
        data->ID = 1101;
        data->Prefab = "Tree_01";
        data->StationWorkState = ResourceWorkState::COLLECT;
        data->ResourceNum = pile;
        station->RepatriateAllWorker();
        station->UpdateUI(data);
        station->Enter(make("a"));
        station->Enter(make("b"));
        // Two loads of 30 use up a pile of 60 exactly, so a third worker would find nothing; with
        // 61 one unit is left over, and that is enough.
        EXPECT_EQ(station->CanCollect(), std::string(pile) == "61") << pile;
        // The same station serves both piles, so the workers leave before the next one; their 60
        // would count against it.
        station->RepatriateAllWorker();
        station->UpdateUI(nullptr);
    }
}

TEST_F(ResourceStationTest, ZeroHitPointsInTheRowGiveAnEmptyBarNotADivisionByZero) {
    SetTables({StationRow(1101, 1, "0", 5)});
    ASSERT_NE(LoadHouse(), nullptr);
    engine::GameObject* go = Scene().CreateObject("station");
    engine::GameObject* canvas = Scene().CreateObject("canvas", &go->GetTransform());
    engine::GameObject* text = Scene().CreateObject("text", &canvas->GetTransform());
    auto* station = go->AddComponent<ResourceStation>();
    station->canvas = engine::Handle<engine::GameObject>(canvas);
    station->txt_progress =
        engine::Handle<engine::ui::Text>(text->AddComponent<engine::ui::Text>());
    auto data = std::make_shared<ResourceStationData>();
    data->ID = 1101;
    data->Prefab = "Tree_01";
    data->Blood = "0";
    data->StationWorkState = ResourceWorkState::RECOVER;
    station->UpdateUI(data);
    // Record and row both hold 0, so a plain ratio would be 0 / 0, which is NaN in floating point
    // and would fail this comparison.
    EXPECT_FLOAT_EQ(station->curProgress, 0.0f);
}

TEST_F(ResourceStationTest, SavedRecordsRoundTripThroughTheHouseRecordInTheirExactForm) {
    DogHouseController* house = Fresh({StationRow(1101, 1, "50", 5), StationRow(1201, 2, "50", 5)});
    Stations().Init(Points(1), house->HouseInfo);
    auto tree = Only(ResourceStationType::WOOD);
    ASSERT_NE(tree, nullptr);
    // Felling first gives the record a state that a fresh tree does not have, so the reload at the
    // end proves a restored pile and not a newly made station.
    Stations().UpdateResourceInfo(tree->InstanceId, "50", ResourceWorkState::RECOVER, nullptr);
    ResourceStationData first = house->HouseInfo->ResourceStationDataList()[0];
    const std::string text = engine::json::ToJson(first);
    // Position 1 is right behind the opening brace, so the id must be the first key, with no space
    // before it. 1000 is wood, floor 0, place 0.
    EXPECT_EQ(text.find("\"InstanceId\":1000"), 1u) << text;
    const std::vector<std::string> keys = {
        "InstanceId", "ID",          "Index",       "Prefab",           "Floor",         "PosIndex",
        "Blood",      "ResourceNum", "StationType", "StationWorkState", "ResourcePrefab"};
    std::size_t at = 0;
    for (const std::string& key : keys) {
        // Searching on from the previous key makes the order of the keys part of the test.
        const std::size_t found = text.find("\"" + key + "\":", at);
        ASSERT_NE(found, std::string::npos) << key << " in " << text;
        at = found;
    }
    EXPECT_NE(text.find("\"Blood\":\"0\""), std::string::npos) << text;
    EXPECT_NE(text.find("\"StationWorkState\":1"), std::string::npos) << text;
    // A second load restores the pile from the house record.
    Stations().Clear();
    Stations().Init(Points(1), house->HouseInfo);
    auto restored = Stations().Records().Find(tree->InstanceId);
    ASSERT_NE(restored, nullptr);
    EXPECT_EQ((*restored)->StationWorkState, ResourceWorkState::COLLECT);
}

TEST_F(ResourceStationTest, HostileSavedRecordsAreDroppedWithAnErrorAndTheHouseLoads) {
    struct Case {
        const char* what;
        void (*spoil)(ResourceStationData&);
    };
    const Case cases[] = {
        {"non-numeric blood", [](ResourceStationData& d) { d.Blood = "12a"; }},
        {"negative pile", [](ResourceStationData& d) { d.ResourceNum = "-5"; }},
        {"unknown type",
         [](ResourceStationData& d) { d.StationType = static_cast<ResourceStationType>(7); }},
        {"unknown state",
         [](ResourceStationData& d) { d.StationWorkState = static_cast<ResourceWorkState>(4); }},
        {"place index 1000",
         [](ResourceStationData& d) {
             // Index 1000 turns the id into 1000 + 1000 = 2000, which is also the id of stone
             // place 0. Id and index still agree by the formula, so the index itself has to be
             // refused.
             d.PosIndex = 1000;
             d.InstanceId = 2000 + 0;
         }},
        {"negative floor", [](ResourceStationData& d) { d.Floor = -1; }},
        {"prefab with a path", [](ResourceStationData& d) { d.Prefab = "../../etc/passwd"; }},
        {"pile prefab with a slash", [](ResourceStationData& d) { d.ResourcePrefab = "a/b"; }},
    };
    // With no minimum to reach, no new station takes the place of a dropped record, and the counts
    // below stay at 1.
    DogHouseController* house = Fresh({StationRow(1101, 1, "50", 5)}, {0, 0});
    for (const Case& c : cases) {
        ResourceStationManager::ResetInstance();
        ResourceStationData good;
        good.InstanceId = 1000;
        good.ID = 1101;
        good.Prefab = "Tree_01";
        good.PosIndex = 0;
        good.Blood = "40";
        good.ResourceNum = std::string("5");  // not = "5": GCC 12's overlap check misreads it
        good.StationType = ResourceStationType::WOOD;
        good.StationWorkState = ResourceWorkState::RECOVER;
        ResourceStationData bad = good;
        bad.InstanceId = 1001;
        bad.PosIndex = 1;
        c.spoil(bad);
        // The spoiled record comes first, so dropping it must not end the reading of the list.
        house->HouseInfo->ResourceStationDataList() = {bad, good};
        engine::LogCapture log;
        Stations().Init(Points(2), house->HouseInfo);
        EXPECT_EQ(Stations().Records().size(), 1u) << c.what;
        EXPECT_NE(Stations().Records().Find(1000), nullptr) << c.what;
        EXPECT_TRUE(log.Contains("saved station dropped")) << c.what;
        // The record has to leave the house's list as well, or the next save would write it out
        // again.
        EXPECT_EQ(house->HouseInfo->ResourceStationDataList().size(), 1u) << c.what;
    }
}

TEST_F(ResourceStationTest, TheTutorialTreeHasFourHitPointsAndEveryWorkerIsSentToIt) {
    finishTutorial_ = false;
    DogHouseController* house = Fresh({StationRow(1101, 1, "50", 5)});
    Stations().Init(Points(2), house->HouseInfo);
    const int guide = Stations().GuideWoodInstanceId();
    ASSERT_EQ(guide, 1000);
    // The tutorial's 4 hit points replace the 50 of the row, and the worker is told the same
    // remaining amount.
    EXPECT_EQ((*Stations().Records().Find(guide))->Blood, "4");
    TestWorker* a = MakeWorker(glm::vec3(0.0f), "a");
    auto info = Stations().GetResourceStation(a);
    ASSERT_NE(info, nullptr);
    EXPECT_EQ(info->instanceId, guide);
    EXPECT_EQ(info->workState, ResourceWorkState::RECOVER);
    EXPECT_EQ(info->residueResource, "4");
}

TEST_F(ResourceStationTest, AStandingStationTakesTwoChoppersAndTheThirdGoesElsewhere) {
    DogHouseController* house = Fresh({StationRow(1101, 1, "50", 5)});
    Stations().Init(Points(2), house->HouseInfo);
    std::map<int, int> sent;
    for (int i = 0; i < 4; ++i) {
        TestWorker* w = MakeWorker(glm::vec3(0.0f), "w" + std::to_string(i));
        // Asking is enough to take a spot: no worker enters a station here, yet later requests
        // find the spots taken.
        auto info = Stations().GetResourceStation(w);
        ASSERT_NE(info, nullptr);
        ++sent[info->instanceId];
    }
    // Two per standing station: two trees take four choppers.
    EXPECT_EQ(sent.size(), 2u);
    for (const auto& [id, n] : sent) {
        EXPECT_EQ(n, 2) << id;
    }
    TestWorker* fifth = MakeWorker(glm::vec3(0.0f), "fifth");
    engine::LogCapture log;
    EXPECT_EQ(Stations().GetResourceStation(fifth), nullptr);
    // Every station busy is an ordinary state: one warning, however often workers ask.
    for (int i = 0; i < 100; ++i) {
        EXPECT_EQ(Stations().GetResourceStation(fifth), nullptr);
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "every station is busy"), 1);
}

TEST_F(ResourceStationTest, NoFourthPickupWhileThreeLieOnTheGround) {
    DogHouseController* house = Fresh({StationRow(1101, 1, "1", 5)}, {0, 0});
    // A rate of 1 and a random draw fixed at 0 take chance out of the drops, so that the limit
    // decides the count.
    ServerUtil::abList = engine::json::Document::parse(R"([{"cfg_id":9,"config":{"rate":1}}])");
    Stations().RandomFloat = [] { return 0.0f; };
    Stations().Init(Points(5), house->HouseInfo);
    for (const auto& [id, data] : Stations().Records()) {
        // The minimum of 0 means that felling calls for no new station while the records are being
        // walked.
        Stations().UpdateResourceInfo(id, "1", ResourceWorkState::RECOVER, nullptr);
    }
    EXPECT_EQ(Stations().PropCount(), 3u);
}

}  // namespace
}  // namespace hx::test
