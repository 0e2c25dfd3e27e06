// Mole gifts on the shipped house 1001 (two share-box places): when a chop makes a gift (the
// first ever always, later by chance, never while one is pending, never in the event scene or
// before moles are unlocked), the 10 items from the mole chest table, the house set-up that
// shows the pending gift until 600 s of run time, saved gifts that are no mole chest, and
// friends' chests on a fixture island (one mole per chest, offered only as mole chest ids at
// free positions, each claim taking one chest away).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "data/config/EntityData_ChestCfgMgr.h"
#include "economy/MoleGiftController.h"
#include "economy/ShareBoxes.h"
#include "engine/base/Log.h"
#include "engine/json/JsonText.h"
#include "net/FriendHouseController.h"
#include "net/UIMoleGiftLayerData.h"
#include "platform/QelSdk.h"
#include "tests/world/WorldFixture.h"

namespace hx::test {
namespace {

// Runs the mole gift controller against house 1001 with its chance and its clock replaced by two
// fixture fields, so that each test decides both. Results are read in two places that have to
// agree: the saved player data (pending items and the gift count) and the boxes that ShareBoxes
// has out. Chest rows of type 2 form the table a gift is drawn from, while type 0 rows stand for
// ordinary chests that must not get in. The friend tests build on the same fixture and add an
// island and one friend's saved chests.
EntityData_ChestCfg Chest(int id, int weight, int type) {
    EntityData_ChestCfg r;
    r.ID = id;
    r.RwdID = 1;
    r.RwdType = 1;
    r.Num = 100;
    r.Weights = weight;
    r.ChestType = type;
    return r;
}

class MoleGiftControllerTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        house = LoadHouse1001();
        ASSERT_NE(house, nullptr);
        SetChests({Chest(1001, 10, 0), Chest(1023, 50, 2), Chest(1024, 30, 2), Chest(1025, 20, 2)});
        // With moles unlocked and a count of -1, which stands for no gift ever made, the next chop
        // gives a gift whatever the draw is.
        Player().IsMoleUnlock = true;
        Player().MoleGiftTimes = -1;
        // Both functions read the fixture's fields at the time of the call, so a test changes the
        // chance or the time by assigning to draw or now.
        Moles().RandomFloat = [this] { return draw; };
        Moles().RunTime = [this] { return now; };
        ShareBoxes::SetRandom([] { return 0; });
    }
    void TearDown() override {
        // The flag sits on a singleton and would reach the next test. Resetting it here also
        // covers a test that a failed ASSERT ended early.
        BuildingManager::Instance().isEventScene = false;
        AppFixture::TearDown();
    }
    // The house and island rows are given again with each chest table, so a test can swap the
    // chests and keep house 1001 as it is.
    void SetChests(const std::vector<EntityData_ChestCfg>& iRows) {
        Tables()
            .Set<EntityData_HouseCfgMgr>({HouseRow(1001, "CampsitePrefab")})
            .Set<EntityData_IslandCfgMgr>({Island(1001, 1)})
            .Set<EntityData_ChestCfgMgr>(iRows)
            .Load();
    }
    static MoleGiftController& Moles() { return MoleGiftController::Instance(); }
    PlayerDataInfo& Player() { return Data().playerInfo; }
    static std::size_t MolesOut() { return ShareBoxes::Instance().Boxes().size(); }
    // A valid saved gift: exactly ten ids, each a type 2 row of the table from SetUp. The tests
    // for dropped gifts start from it and break one rule at a time.
    static std::vector<int> AGift() {
        return {1023, 1024, 1025, 1023, 1024, 1025, 1023, 1024, 1025, 1023};
    }

    DogHouseController* house = nullptr;
    float draw = 0.5f;
    float now = 100.0f;
};

TEST_F(MoleGiftControllerTest, AChopMakesAGiftFirstAlwaysThenByChanceAndNeverWhilePending) {
    struct Case {
        const char* name;
        // The count before the chop. A gift adds one, so the first ever takes it from -1 to 0.
        int times;
        bool pending;
        float draw;
        bool unlocked;
        bool eventScene;
        bool gift;
    };
    // Each refusal is paired with a draw that would otherwise win, except the one that tests the
    // draw itself. After two gifts 0.0039 wins and 0.004 does not, so the limit itself is outside
    // the chance. After three even 0.0 gives nothing, and a pending gift outranks the rule for the
    // first chop.
    for (const Case& c : {
             Case{"the first chop ever", -1, false, 0.9f, true, false, true},
             Case{"a pending gift", 0, true, 0.0f, true, false, false},
             Case{"the first ever, but one pending", -1, true, 0.0f, true, false, false},
             Case{"a lucky draw", 2, false, 0.0039f, true, false, true},
             Case{"an unlucky draw", 2, false, 0.004f, true, false, false},
             Case{"three today", 3, false, 0.0f, true, false, false},
             Case{"moles locked", -1, false, 0.0f, false, false, false},
             Case{"the event scene", -1, false, 0.0f, true, true, false},
         }) {
        SCOPED_TRACE(c.name);
        // All cases share one fixture, so the mole of an earlier case would otherwise be counted
        // in this one.
        ShareBoxes::Instance().ReleaseAll(true);
        Player().MoleGiftTimes = c.times;
        Player().MoleGiftItems = c.pending ? AGift() : std::vector<int>{};
        Player().IsMoleUnlock = c.unlocked;
        BuildingManager::Instance().isEventScene = c.eventScene;
        draw = c.draw;
        // Cleared so that the later comparison with now proves that the chop itself set the time.
        Moles().moleGiftTime = 0.0f;
        Moles().TriggerMoleGift();
        BuildingManager::Instance().isEventScene = false;
        if (!c.gift) {
            // A refused chop leaves the save untouched. A pending gift keeps its ten items but
            // gets no mole here either, as showing it is the work of RefreshMoleGift.
            EXPECT_EQ(Player().MoleGiftTimes, c.times);
            EXPECT_EQ(Player().MoleGiftItems.size(), c.pending ? 10u : 0u);
            EXPECT_EQ(MolesOut(), 0u);
            continue;
        }
        EXPECT_EQ(Player().MoleGiftTimes, c.times + 1);
        ASSERT_EQ(Player().MoleGiftItems.size(), 10u);
        for (int id : Player().MoleGiftItems) {
            EXPECT_TRUE(MoleGiftController::IsMoleChestId(id)) << id;
        }
        EXPECT_EQ(Moles().moleGiftTime, now);
        ASSERT_EQ(MolesOut(), 1u);
        // At one of the house's share-box places.
        const glm::vec3 at = ShareBoxes::Instance().Boxes()[0]->GetComponent<ShareBox>()->PlacedAt;
        // The vectors are compared exactly, so PlacedAt has to hold the chosen place itself and
        // not a position moved by the mole's animation.
        EXPECT_NE(std::find(house->ShareBoxesPos.begin(), house->ShareBoxesPos.end(), at),
                  house->ShareBoxesPos.end());
    }
}

TEST_F(MoleGiftControllerTest, AnEmptyOrWeightlessMoleChestTableMakesNoGift) {
    // The first table has no type 2 row and the second has two whose weights add up to 0. The
    // ordinary chest of weight 10 in both shows that the draw does not fall back on other types.
    for (const auto& rows : {std::vector<EntityData_ChestCfg>{Chest(1001, 10, 0)},
                             std::vector<EntityData_ChestCfg>{Chest(1023, 0, 2), Chest(1024, 0, 2),
                                                              Chest(1001, 10, 0)}}) {
        SetChests(rows);
        engine::LogCapture log;
        Moles().TriggerMoleGift();
        EXPECT_TRUE(Player().MoleGiftItems.empty());
        // The count stays at -1, so a failed draw does not use up the certain first gift.
        EXPECT_EQ(Player().MoleGiftTimes, -1);
        EXPECT_EQ(MolesOut(), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "the mole chest table has no row to draw"), 1);
    }
}

TEST_F(MoleGiftControllerTest, TheSetUpShowsThePendingGiftUntil600SecondsOfRunTime) {
    Player().MoleGiftItems = AGift();
    Player().MoleGiftTimes = 1;
    struct Case {
        float now;
        bool shown;
    };
    // First seen at 100 s; 600 s later it still shows, past that it is dropped.
    for (const Case& c : {Case{100.0f, true}, Case{700.0f, true}, Case{700.5f, false}}) {
        SCOPED_TRACE(c.now);
        ShareBoxes::Instance().ReleaseAll(true);
        now = c.now;
        Moles().RefreshMoleGift();
        // A refresh must not restart the time, or a gift could be kept forever by setting up the
        // house again.
        EXPECT_EQ(Moles().moleGiftTime, 100.0f);
        EXPECT_EQ(MolesOut(), c.shown ? 1u : 0u);
        EXPECT_EQ(Player().MoleGiftItems.empty(), !c.shown);
    }
}

TEST_F(MoleGiftControllerTest, AnotherHouseThanTheHighestLetsTheMoleSinkAndKeepsTheGift) {
    Player().MoleGiftItems = AGift();
    Moles().RefreshMoleGift();
    ASSERT_EQ(MolesOut(), 1u);
    // Only the highest house changes, while the clock stands still, so the mole goes for that
    // reason and not because time ran out. The items stay saved, which lets the mole return below.
    Player().MaxHouseId(1002);
    Moles().RefreshMoleGift();
    EXPECT_EQ(MolesOut(), 0u);
    EXPECT_EQ(Player().MoleGiftItems.size(), 10u);
    Player().MaxHouseId(1001);
    Moles().RefreshMoleGift();
    EXPECT_EQ(MolesOut(), 1u);
}

TEST_F(MoleGiftControllerTest, ASavedGiftThatIsNoMoleChestOfTenIsDroppedWithAnErrorLine) {
    std::vector<int> nine = AGift();
    nine.pop_back();
    std::vector<int> eleven = AGift();
    eleven.push_back(1023);
    // 999 has no row in the chest table, whereas 1001 below has one of the wrong type. Both have
    // the right length, so only the check of the ids can reject them.
    std::vector<int> unknown = AGift();
    unknown[3] = 999;
    std::vector<int> normal = AGift();
    normal[0] = 1001;
    for (const auto& items : {nine, eleven, unknown, normal}) {
        Player().MoleGiftItems = items;
        engine::LogCapture log;
        Moles().RefreshMoleGift();
        EXPECT_TRUE(Player().MoleGiftItems.empty());
        EXPECT_EQ(MolesOut(), 0u);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "it is dropped"), 1);
    }
}

TEST_F(MoleGiftControllerTest, ATapOnTheOwnMoleOpensTheGiftAndSharingLetsItSink) {
    int opened = 0;
    EventListenerManager::Instance().AddEventListener("OnOpenShareBox", this,
                                                      [&opened] { ++opened; });
    draw = 0.0f;
    Moles().TriggerMoleGift();
    ASSERT_EQ(MolesOut(), 1u);
    ShareBox* box = ShareBoxes::Instance().Boxes()[0]->GetComponent<ShareBox>();
    Step(40);  // up and idle
    ASSERT_TRUE(box->Enable);
    box->OnClicked();
    EXPECT_EQ(opened, 1);
    // Clearing empties the saved items at once but only sends the mole down, which is why the box
    // can still be read afterwards.
    Moles().ClearMoleItem();
    EXPECT_TRUE(Player().MoleGiftItems.empty());
    EXPECT_EQ(box->State, ShareBoxState::Down);
    EventListenerManager::Instance().RemoveEventListener(this);
}

// Adds one friend with three saved chests to the house fixture. The friend is looked up by
// platform_uid, while uid is only handed on in the gift data, so the two differ here to expose a
// mix-up.
class FriendMolesTest : public MoleGiftControllerTest {
  protected:
    void SetUp() override {
        MoleGiftControllerTest::SetUp();
        island = Scene().CreateObject("FriendIsland")->AddComponent<FriendHouseController>();
        island->ShareBoxesPos = {{1, 0, -6}, {2, 0, -6}, {3, 0, -6}, {4, 0, -6}};
        FriendMoleGift gift;
        gift.platform_uid = "pid-ann";
        gift.uid = "uid-ann";
        gift.name = "Ann";
        // Only chest 11 has a full list of ten. Its indexes hold a duplicate and two values out of
        // range, and its list has the ordinary chest 1001 at position 4.
        for (const char* chest :
             {R"({"id": 11, "time": 5, "indexes": [1, 1, 12, -3],
                  "item_list": [1023, 1024, 1025, 1023, 1001, 1024, 1025, 1023, 1024, 1025]})",
              R"({"id": 12, "time": 6, "indexes": [], "item_list": [1023, 1023]})",
              R"({"id": 13, "time": 7, "indexes": [0], "item_list": [1024, 1025]})"}) {
            engine::json::Document doc;
            EXPECT_TRUE(engine::json::JsonText::Parse(chest, doc));
            gift.chestData.push_back(doc);
        }
        Player().FriendMoleGifts = {gift};
    }
    FriendHouseController* island = nullptr;
};

TEST_F(FriendMolesTest, ThreeChestsGiveThreeMolesAndEachClaimTakesOneAway) {
    Moles().CreateFriendMoles("pid-ann", 3);
    ASSERT_EQ(MolesOut(), 3u);
    for (engine::GameObject* go : ShareBoxes::Instance().Boxes()) {
        EXPECT_EQ(go->GetComponent<ShareBox>()->FriendUid, "pid-ann");
    }
    EXPECT_TRUE(Moles().IsFriendHasMole("pid-ann"));
    // Whichever mole is tapped, the first chest is offered: only mole chest ids at free
    // positions in range (1 is taken, 12 and -3 lie outside, 4 holds no mole chest).
    auto data = Moles().FriendGiftData("pid-ann", 2);
    ASSERT_NE(data, nullptr);
    EXPECT_TRUE(data->isFriend);
    EXPECT_EQ(data->chestId, 11);
    // These are the positions that can no longer be picked, in spite of the name. The doubled 1 is
    // listed once, and 4 is added because of the 1001 found there.
    EXPECT_EQ(data->selectIdxs, (std::vector<int>{1, 4}));
    // The list keeps all ten entries, the unusable one too, so that positions still match the
    // indexes.
    EXPECT_EQ(data->itemIds.size(), 10u);
    EXPECT_EQ(data->friendUid, "uid-ann");
    EXPECT_EQ(data->friendPid, "pid-ann");
    EXPECT_EQ(data->name, "Ann");
    EXPECT_EQ(data->idx, 2);
    EXPECT_EQ(Moles().FriendGiftData("pid-bob", 0), nullptr);

    // Each claim removes its chest and sinks the tapped mole; the last removes the friend.
    struct Claim {
        int chestId;
        int idx;
        std::size_t chestsLeft;
    };
    // The chests go in the order 12, 11, 13 with moles 1, 0 and 2, so a chest has to be found by
    // its id and not by its place in the list or the mole's index.
    for (const Claim& c : {Claim{12, 1, 2}, Claim{11, 0, 1}, Claim{13, 2, 0}}) {
        SCOPED_TRACE(c.chestId);
        // Index 2 still finds its mole after 1 and 0 have gone down, so an index belongs to the
        // mole and does not shift.
        ShareBox* tapped = ShareBoxes::Instance().GetShareBoxByIndex(c.idx);
        ASSERT_NE(tapped, nullptr);
        Moles().ClearMoleWithFriendId("pid-ann", c.chestId, c.idx);
        EXPECT_EQ(tapped->State, ShareBoxState::Down);
        // Looked up anew after each claim, because the last one erases the friend's entry and an
        // older pointer would dangle.
        FriendMoleGift* gift =
            MoleGiftController::GetFriendInfo(Player().FriendMoleGifts, "pid-ann");
        if (c.chestsLeft == 0) {
            EXPECT_EQ(gift, nullptr);
        } else {
            ASSERT_NE(gift, nullptr);
            EXPECT_EQ(gift->chestData.size(), c.chestsLeft);
        }
    }
    EXPECT_TRUE(Player().FriendMoleGifts.empty());
    EXPECT_FALSE(Moles().IsFriendHasMole("pid-ann"));
    // A friend no longer there: nothing.
    Moles().ClearMoleWithFriendId("pid-ann", 13, 0);
    EXPECT_EQ(Moles().FriendGiftData("pid-ann", 0), nullptr);
}

}  // namespace
}  // namespace hx::test
