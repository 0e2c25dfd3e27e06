// The merge board's rules: merges, swaps and refusals, the box queue, energy, experience and
// the record token, the tutorial's gate, and token purchase (who may buy what, prices, the
// quick-buy token, the video offer).
#include <gtest/gtest.h>

#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "data/save/GameData.h"
#include "economy/BuffController.h"
#include "engine/base/Log.h"
#include "tests/merge/MergeFixture.h"

namespace hx::test {
namespace {

using S = PlatformUnitState;

// Adds nothing of its own to MergeFixture; it gives these tests their suite name, while helpers
// such as Lay, Ids, Board, Listen and Remote are inherited.
class MergeControllerTest : public MergeFixture {};

// Each row lays a board, drops slot self on slot target and compares the whole board afterwards. A
// merge puts the next id on the target and leaves self empty with state None: 1001 on 1001 in
// slots 0 and 1 gives -1 and 1002. A swap leaves both tokens Idle.
TEST_F(MergeControllerTest, DropsMergeSwapOrChangeNothing) {
    struct Case {
        const char* name;
        std::vector<int> ids;
        // An empty list leaves the states to Lay's default; the untouched third slot in the first
        // row shows that this is Idle.
        std::vector<S> states;
        int self, target;
        std::vector<int> idsAfter;
        std::vector<S> statesAfter;
    };
    const std::vector<Case> cases = {
        {"equal tokens merge",
         {1001, 1001, -1},
         {},
         0,
         1,
         {-1, 1002, -1},
         {S::None, S::Idle, S::Idle}},
        {"top of the chain swaps",
         {1012, 1012, -1},
         {},
         0,
         1,
         {1012, 1012, -1},
         {S::Idle, S::Idle, S::Idle}},
        {"a used equal target is called back, then merged",
         {1003, 1003, -1},
         {S::Idle, S::Used, S::Idle},
         0,
         1,
         {-1, 1004, -1},
         {S::None, S::Idle, S::Idle}},
        {"a boxed target changes nothing",
         {1001, 1001, -1},
         {S::Idle, S::InBox, S::Idle},
         0,
         1,
         {1001, 1001, -1},
         {S::Idle, S::InBox, S::Idle}},
        {"a golden box changes nothing",
         {1001, -2, -1},
         {S::Idle, S::InBox, S::Idle},
         0,
         1,
         {1001, -2, -1},
         {S::Idle, S::InBox, S::Idle}},
        {"different tokens swap", {1001, 1002, -1}, {}, 0, 1, {1002, 1001, -1}, {}},
        {"a token moves onto an empty slot", {1001, -1, 1002}, {}, 0, 1, {-1, 1001, 1002}, {}},
        {"a drop on its own slot changes nothing",
         {1001, 1001, -1},
         {},
         0,
         0,
         {1001, 1001, -1},
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Lay(c.ids, c.states);
        MergeController::MergeItem(c.self, c.target);
        EXPECT_EQ(Ids(), c.idsAfter);
        // An empty statesAfter means the row makes no claim about states, not that the board
        // should have none.
        if (!c.statesAfter.empty()) {
            EXPECT_EQ(States(), c.statesAfter);
        }
    }
}

// Slot 2 holds a boxed 1005, so the board is full until the merge empties slot 0. That order is
// the point of the test: the queue can be served only after the merge has freed its slot.
TEST_F(MergeControllerTest, AMergeRaisesItsEventThenSendsQueuedBoxes) {
    auto& merged = Listen(ListenerType::OnMergeItem);
    auto& boxes = Listen(ListenerType::GiveBoxItem);
    Lay({1001, 1001, 1005}, {S::Idle, S::Idle, S::InBox});
    Board().tempItemList = {{1002, BOXType::Normal}};
    // A refused drop (boxed target) still sends the queue, but there is no room.
    MergeController::MergeItem(0, 2);
    EXPECT_TRUE(boxes.empty());
    EXPECT_TRUE(merged.empty());
    MergeController::MergeItem(0, 1);
    ASSERT_EQ(merged.size(), 1u);
    // The event carries the source slot, the target slot, the new id and the old id, in that
    // order.
    EXPECT_EQ(merged[0], (std::vector<int>{0, 1, 1002, 1001}));
    // The freed slot takes the queued box.
    EXPECT_EQ(Ids(), (std::vector<int>{1002, 1002, 1005}));
    // A queued token arrives still boxed, so it cannot take part in a merge until it is opened.
    EXPECT_EQ(Board().unitInfoList[0].State, S::InBox);
    EXPECT_EQ(boxes, (std::vector<std::vector<int>>{{0, 0}}));
    EXPECT_TRUE(Board().tempItemList.empty());
    EXPECT_EQ(Logged("merge_event"), 1);
}

// Dropping the house controller and setting the highest house id to 0 leaves no newest house to
// find. The merge must then stop before it touches the board, or the two tokens would be lost or
// half merged.
TEST_F(MergeControllerTest, WithoutANewestHouseNothingMerges) {
    WorldHouseController::ResetInstance();
    Data().playerInfo.MaxHouseId(0);
    Lay({1001, 1001});
    engine::LogCapture capture;
    MergeController::MergeItem(0, 1);
    EXPECT_EQ(Ids(), (std::vector<int>{1001, 1001}));
    EXPECT_TRUE(capture.Contains("GetNewestHouse Failed"));
}

// The gain depends on how far the merged id lies below the record. With the record at 1010,
// merging to 1005 is 5 below and gives 2 of the 10; at 20 below the gain is still 1, not 0.
TEST_F(MergeControllerTest, EnergyGainFallsWithTheDistanceBelowTheRecord) {
    struct Case {
        int record, merged, gain;
    };
    // Merge energy 10 in every row: a new record (one above), equal, 5 below, 20 below.
    for (const Case& c :
         {Case{1004, 1005, 10}, Case{1005, 1005, 7}, Case{1010, 1005, 2}, Case{1025, 1005, 1}}) {
        SCOPED_TRACE(c.record);
        Player().MaxItemId(c.record);
        Player().IsAddMaxEnergy = true;
        // Starting from 0 in each row makes the total read back equal to the gain of that one
        // call.
        Player().MergeEnergy(0);
        MergeController::AddMergeExpForSpecialWorker(c.merged);
        EXPECT_EQ(Player().MergeEnergy(), c.gain);
    }
}

// While IsAddMaxEnergy is false the total is held at 99: 95 plus a gain of 10 would pass 100.
// Add2MaxMergeEnergy fills the last point and sets the flag, and from then on merging itself can
// reach 100.
TEST_F(MergeControllerTest, MergingAloneStopsOneShortOfFullUntilTheEnergyTutorialFillsIt) {
    Player().MaxItemId(1004);
    Player().IsAddMaxEnergy = false;
    Player().MergeEnergy(95);
    MergeController::AddMergeExpForSpecialWorker(1005);
    EXPECT_EQ(Player().MergeEnergy(), 99);
    MergeController::AddMergeExpForSpecialWorker(1005);
    EXPECT_EQ(Player().MergeEnergy(), 99);
    MergeController::Add2MaxMergeEnergy();
    EXPECT_EQ(Player().MergeEnergy(), 100);
    EXPECT_TRUE(Player().IsAddMaxEnergy);
    // Lowered by hand so that a second fill would show: the flag is already set, so the total has
    // to stay at 50.
    Player().MergeEnergy(50);
    MergeController::Add2MaxMergeEnergy();  // acts once only
    EXPECT_EQ(Player().MergeEnergy(), 50);
    Player().MergeEnergy(95);
    MergeController::AddMergeExpForSpecialWorker(1005);
    EXPECT_EQ(Player().MergeEnergy(), 100);
}

// The queue is taken from its back while slots are searched from 0 upwards. Here 1003 goes to slot
// 0 and 1002 to slot 2; no slot is left for 1001, which stays queued.
TEST_F(MergeControllerTest, QueuedBoxesGoNewestFirstIntoTheLowestFreeSlots) {
    Lay({-1, 1003, -1, 1003});
    Board().tempItemList = {
        {1001, BOXType::Normal}, {1002, BOXType::Bonus}, {1003, BOXType::Normal}};
    MergeController::SendBoxItem();
    EXPECT_EQ(Ids(), (std::vector<int>{1003, 1003, 1002, 1003}));
    ASSERT_EQ(Board().tempItemList.size(), 1u);
    EXPECT_EQ(Board().tempItemList[0].first, 1001);
}

// With no free slot, GiveBoxItem and GiveItem both append to the queue. GiveBoxItem keeps the box
// type it was given, and GiveItem's token is stored as Normal.
TEST_F(MergeControllerTest, AFullBoardQueuesEverythingAndLosesNothing) {
    Lay({1001, 1002});
    MergeController::GiveBoxItem(1003, BOXType::Bonus);
    MergeController::GiveItem(1004);
    EXPECT_EQ(Board().tempItemList, (std::vector<std::pair<int, BOXType>>{
                                        {1003, BOXType::Bonus}, {1004, BOXType::Normal}}));
    // A placed-without-event token finds no slot: -1, never slot 0.
    EXPECT_EQ(MergeController::GiveItemByOnlyData(1005), -1);
    EXPECT_EQ(Ids(), (std::vector<int>{1001, 1002}));
    // Destroying a token also serves the queue. One slot opens, so the newest entry, 1004, takes
    // it and arrives boxed.
    MergeController::DestroyItem(1);
    EXPECT_EQ(Ids(), (std::vector<int>{1001, 1004}));
    EXPECT_EQ(Board().unitInfoList[1].State, S::InBox);
}

// GiveItemByOnlyData places its token as Locking in the lowest free slot and returns that slot.
// The caller has to keep the index, because UnlockItemData opens by slot and not by id.
TEST_F(MergeControllerTest, LockedTokensOpenByIndexOnTheBoardOnly) {
    Lay({-1, 1002, -1});
    const int slot = MergeController::GiveItemByOnlyData(1003);
    EXPECT_EQ(slot, 0);
    EXPECT_EQ(Board().unitInfoList[0].State, S::Locking);
    // The board has three slots, so 7 and -1 both lie outside it; they must be ignored and must
    // not open some other slot.
    MergeController::UnlockItemData(7);
    MergeController::UnlockItemData(-1);
    EXPECT_EQ(Board().unitInfoList[0].State, S::Locking);
    MergeController::UnlockItemData(slot);
    EXPECT_EQ(Board().unitInfoList[0].State, S::Idle);
}

// OpenAllBox waits for the "gamestart" module, while UnlockAllItem does not. Before the tutorial
// the boxes in slots 0 and 2 therefore stay shut and the locked token in slot 1 becomes Idle.
TEST_F(MergeControllerTest, BoxesOpenAtLoadOnlyAfterTheFirstTutorial) {
    Lay({1001, 1002, 1003}, {S::InBox, S::Locking, S::InBox});
    MergeController::OpenAllBox();
    MergeController::UnlockAllItem();
    EXPECT_EQ(States(), (std::vector<S>{S::InBox, S::Idle, S::InBox}));
    GuideManager::Instance().CompleteModule("gamestart");
    MergeController::OpenAllBox();
    EXPECT_EQ(States(), (std::vector<S>{S::Idle, S::Idle, S::Idle}));
}

TEST_F(MergeControllerTest, ABadSavedBoardIsPutRightWithoutLosingATokenAndOneErrorLine) {
    Lay({1001, 1001, -2, 1000, 1000});
    // The damage covers four things: a stored index that differs from the slot's position, a state
    // outside the enum on a token, another on a golden box (-2), and an unknown box type in the
    // queue.
    Board().unitInfoList[0].Index = 7;
    Board().unitInfoList[1].State = static_cast<S>(9);
    Board().unitInfoList[2].State = static_cast<S>(-3);
    Board().tempItemList = {{1002, static_cast<BOXType>(5)}, {1003, BOXType::Bonus}};
    engine::LogCapture capture;
    MergeController::RepairBoard();
    // All the repairs share one error line, however many slots were put right.
    EXPECT_EQ(capture.Count(engine::LogLevel::Error), 1);
    EXPECT_EQ(Ids(), (std::vector<int>{1001, 1001, -2, 1000, 1000}));
    EXPECT_EQ(Board().unitInfoList[0].Index, 0);
    // The replacement state depends on the id: the ordinary token with state 9 becomes Idle, but
    // the golden box goes back to InBox. The unknown box type becomes Normal, and the valid Bonus
    // entry is left alone.
    EXPECT_EQ(States(), (std::vector<S>{S::Idle, S::Idle, S::InBox, S::Idle, S::Idle}));
    EXPECT_EQ(Board().tempItemList, (std::vector<std::pair<int, BOXType>>{{1002, BOXType::Normal},
                                                                          {1003, BOXType::Bonus}}));
    // Tokens without a worker row never merge, even when the next id has a row.
    MergeController::MergeItem(3, 4);
    EXPECT_EQ(Ids(), (std::vector<int>{1001, 1001, -2, 1000, 1000}));
    // The repaired slots work as usual again: both 1001 tokens had a damaged field, and they still
    // merge to 1002.
    MergeController::MergeItem(0, 1);
    EXPECT_EQ(Ids()[1], 1002);
}

// The comparison is strict. Two free slots against one queued box let a drop through; one against
// one does not, which leaves room for what is already waiting.
TEST_F(MergeControllerTest, TimedDropsNeedMoreFreeSlotsThanQueuedBoxes) {
    Lay({-1, 1002, -1});
    Board().tempItemList = {{1001, BOXType::Normal}};
    MergeController::RandomBox();
    EXPECT_EQ(Ids(), (std::vector<int>{1001, 1002, -1}));
    // Set again so that the second call sees one queued box, whatever the first did with the
    // queue.
    Board().tempItemList = {{1001, BOXType::Normal}};
    MergeController::RandomBox();  // one free slot, one queued box
    EXPECT_EQ(Ids(), (std::vector<int>{1001, 1002, -1}));
}

// The dropped id is the record minus 8, but not below 1001: 1009 gives 1001, 1010 gives 1002 and
// 1012 gives 1004. The guest buff then adds its whole part, so 2.7 adds 2 and 1010 gives 1004. A
// buff of -1 means there is none.
TEST_F(MergeControllerTest, DroppedBoxIdsFollowTheRecordAndTheGuestBuff) {
    struct Case {
        int record;
        float buff;
        int id;
    };
    for (const Case& c :
         {Case{1001, -1.0f, 1001}, Case{1009, -1.0f, 1001}, Case{1010, -1.0f, 1002},
          Case{1012, -1.0f, 1004}, Case{1009, 2.7f, 1003}, Case{1010, 2.7f, 1004}}) {
        SCOPED_TRACE(c.record);
        Player().MaxItemId(c.record);
        MergeController::SetGuestBuff(
            [&c](GuestBuffType t) { return t == GuestBuffType::AutoDropLevel ? c.buff : -1.0f; });
        EXPECT_EQ(MergeController::GetRandomId(), c.id);
    }
}

// A new record adds its experience and returns without checking the level. 90 + 64 makes 154,
// which is past the 100 that level 1 needs, yet the level stays 1 until a later call.
TEST_F(MergeControllerTest, ANewRecordGivesExperienceButNoLevelUpInTheSameCall) {
    Player().MaxItemId(1005);
    Player().UserExp("90");
    auto& records = Listen(ListenerType::OnUpdateMaxItem);
    MergeController::UpdateMaxItemId(1006, 1005);  // level 6: 64 experience
    EXPECT_EQ(Player().UserExp(), "154");
    EXPECT_EQ(Player().UserLevel(), 1);
    EXPECT_EQ(Player().MaxItemId(), 1006);
    EXPECT_EQ(records.size(), 1u);
    EXPECT_EQ(Logged("worker_unlock"), 1);
    // A level-6 record unlocks the golden box's ad point.
    EXPECT_TRUE(AdPointsController::Instance().IsPointActivated(EAdPointType::GoldenBox));
    MergeController::UpdateMaxItemId(1002, 1001);  // not a record: the level-up comes now
    EXPECT_EQ(Player().UserLevel(), 2);
    // The second call also pays for its own token: 154 + 4 for level 2 - 100 for the level-up =
    // 58.
    EXPECT_EQ(Player().UserExp(), "58");
}

TEST_F(MergeControllerTest, TheTablesLastLevelIsTheHighestThePlayerReaches) {
    // Level 2 is the table's last row: a level without a row would have no board, energy or
    // worker limit of its own.
    Player().UserLevel(2);
    // Far more than a level costs, so it is the missing next row that stops the rise and not a
    // lack of experience. The experience is kept, not spent.
    Player().UserExp("5000");
    MergeController::CheckLevelUp();
    EXPECT_EQ(Player().UserLevel(), 2);
    EXPECT_EQ(Player().UserExp(), "5000");
    // Below it the level still rises.
    Player().UserLevel(1);
    // The 5000 is still there from the refused level-up. Level 1 costs 100 of it, and the
    // remaining 4900 does not carry the player past level 2.
    MergeController::CheckLevelUp();
    EXPECT_EQ(Player().UserLevel(), 2);
    EXPECT_EQ(Player().UserExp(), "4900");
}

TEST_F(MergeControllerTest, ALevelFourRecordUnlocksTheDriftingBox) {
    Player().MaxItemId(1003);
    MergeController::UpdateMaxItemId(1004, 1003);
    // The box is looked up after the record is raised, and the ASSERT ends the test before a null
    // pointer could be read.
    DriftingBox* box = DriftingBox::Find();
    ASSERT_NE(box, nullptr);
    EXPECT_TRUE(box->isStop);
    EXPECT_TRUE(box->BoxRequested());
}

// Using a token sets it to Used, and calling it back returns it to Idle. SpiritCount starts at 0
// so that the 1 seen afterwards must come from these two calls.
TEST_F(MergeControllerTest, UseAndCallBackRaiseTheirEvents) {
    auto& used = Listen(ListenerType::OnUseItem);
    auto& refresh = Listen(ListenerType::OnRefreshworkerNum);
    auto& awake = Listen(ListenerType::OnShowAwakeAnimalButton);
    Lay({1002, -1});
    Board().unitInfoList[0].SpiritCount = 0;
    MergeController::UseItem(0, true, glm::vec2(5.0f, 6.0f));
    EXPECT_EQ(Board().unitInfoList[0].State, S::Used);
    MergeController::UseItem(0, false);
    EXPECT_EQ(Board().unitInfoList[0].State, S::Idle);
    EXPECT_EQ(Board().unitInfoList[0].SpiritCount, 1);
    ASSERT_EQ(used.size(), 2u);
    // The first event is checked by its leading values alone, slot 0 and 1 for use. The call back
    // is compared whole, with 0 as its second value. The size check above has to come first, since
    // it guards the indexing.
    EXPECT_EQ(used[0][0], 0);
    EXPECT_EQ(used[0][1], 1);
    EXPECT_EQ(used[1], (std::vector<int>{0, 0}));
    EXPECT_EQ(awake.size(), 1u);
    // An empty slot stops before the refresh; a slot off the board logs.
    MergeController::UseItem(1, true);
    engine::LogCapture capture;
    MergeController::UseItem(9, true);
    EXPECT_TRUE(capture.Contains("没有对应位置"));
    // The total is still the two from slot 0: neither the empty slot 1 nor the missing slot 9
    // raised a refresh.
    EXPECT_EQ(refresh.size(), 2u);
}

// The gate is driven through events whose arguments are text: the operation's name, the slot and,
// for a merge, the target. Once a move is listed, both the direct check and the real MergeItem and
// UseItem calls refuse whatever is not on the list.
TEST_F(MergeControllerTest, TheTutorialGateAllowsOnlyTheMovesItWasGiven) {
    Lay({1001, 1001, 1002, -1});
    auto& bus = EventListenerManager::Instance();
    bus.Trigger(ListenerType::OnSetPlatformItemOperation,
                {EventArg("mergeDrag"), EventArg("0"), EventArg("1")});
    // Direction counts: 0 onto 1 was allowed, so 1 onto 0 is still refused.
    EXPECT_FALSE(MergeController::CheckCanOperate(PlatformItemOperation::mergeDrag, 1, 0));
    EXPECT_FALSE(MergeController::CheckCanOperate(PlatformItemOperation::useDrag, 0, -1));
    EXPECT_TRUE(MergeController::CheckCanOperate(PlatformItemOperation::mergeDrag, 0, 1));
    MergeController::MergeItem(2, 3);  // refused: the board stays
    EXPECT_EQ(Ids(), (std::vector<int>{1001, 1001, 1002, -1}));
    MergeController::UseItem(2, true);
    EXPECT_EQ(Board().unitInfoList[2].State, S::Idle);
    // A mistyped index is refused with a log; the gate stays closed.
    {
        engine::LogCapture capture;
        bus.Trigger(ListenerType::OnSetPlatformItemOperation,
                    {EventArg("useDrag"), EventArg("two")});
        EXPECT_TRUE(capture.Contains("not a number"));
        EXPECT_FALSE(MergeController::CheckCanOperate(PlatformItemOperation::useDrag, 2, -1));
    }
    // An empty call closes the gate without allowing anything.
    bus.Trigger(ListenerType::OnSetPlatformItemOperation, {EventArg("useDrag"), EventArg("2")});
    // A move sent without a target is matched by a target of -1.
    EXPECT_TRUE(MergeController::CheckCanOperate(PlatformItemOperation::useDrag, 2, -1));
    // The drag from 0 to 1 was listed before the use drag, and it still works: moves add up until
    // the list is cleaned.
    MergeController::MergeItem(0, 1);
    EXPECT_EQ(Ids(), (std::vector<int>{-1, 1002, 1002, -1}));
    // Cleaning empties the list and lifts the gate, so a recycle that was never listed is allowed
    // again.
    bus.Trigger(ListenerType::OnCleanPlatformItemOperation);
    EXPECT_TRUE(MergeController::CheckCanOperate(PlatformItemOperation::recycle, 3, -1));
    EXPECT_TRUE(MergeController::Instance().legalOperation.empty());
}

TEST_F(MergeControllerTest, RecyclingPaysATenthOfThePrice) {
    Data().shopInfo()->unitInfoList = {ShopUnitInfo{0, 1003, 0, "2500"}};
    Lay({1003, -1});
    // Gold is compared as a difference, because this test does not set the starting amount. The
    // amounts are decimal text, hence GalaxySub instead of the minus operator.
    const std::string before = Player().GetGold();
    MergeController::RecycleItem(0);
    EXPECT_EQ(Ids(), (std::vector<int>{-1, -1}));
    EXPECT_EQ(NumberUtil::GalaxySub(Player().GetGold(), before), "250");
}

// ---------------------------------------------------------------------------------------------
// Purchase

TEST_F(MergeControllerTest, WhoMayBuyWhatFollowsTheShopTypeAndTheRecord) {
    struct Case {
        const char* name;
        int shopT;  // 0: key missing
        int top;
        std::vector<int> gold, gems;  // ids 1001.. that may be bought
    };
    const std::vector<Case> cases = {
        {"gold shop, top low + 2", 0, 1003, {1001}, {1001}},
        {"gold shop, top low + 8",
         1,
         1009,
         {1001, 1002, 1003, 1004, 1005},
         {1001, 1002, 1003, 1004, 1005, 1006}},
        {"gems only, top low + 2", 2, 1003, {}, {1001}},
        {"gems only, top low + 5", 2, 1006, {}, {1001, 1002, 1003, 1004}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The shop type is the member "shopT" of the remote item named by the player's
        // platform; it is read once per run.
        GameDataManager::ResetInstance();
        MergeController::ResetInstance();
        Player().DLPlatform = "store";
        // An empty list has no item for "store". The first row shows that a shop without a type
        // still sells for gold.
        Remote(c.shopT == 0
                   ? "[]"
                   : R"([{"cfg_id":"store","config":{"shopT":)" + std::to_string(c.shopT) + "}}]");
        Player().MaxItemId(c.top);
        std::vector<int> gold, gems;
        // The loop runs past each row's record, so a token offered too high would show up in the
        // lists as well.
        for (int id = 1001; id <= 1012; ++id) {
            if (MergeController::CanGoldBuyItem(id)) {
                gold.push_back(id);
            }
            if (MergeController::CanGemBuyItem(id)) {
                gems.push_back(id);
            }
        }
        EXPECT_EQ(gold, c.gold);
        EXPECT_EQ(gems, c.gems);
    }
}

// ADKey is a distance below the record, not an id. With key 4, a record of 1005 points to 1001,
// the lowest token, which is not offered; 1006 points to 1002, which is. A key of -1 means no
// offer.
TEST_F(MergeControllerTest, TheVideoOfferNeedsATokenAboveTheLowest) {
    ShopInfo& shop = *Data().shopInfo();
    Player().MaxItemId(1005);
    shop.ADKey(4);
    EXPECT_FALSE(MergeController::CanADBuyItem(1001));
    Player().MaxItemId(1006);
    EXPECT_TRUE(MergeController::CanADBuyItem(1002));
    EXPECT_FALSE(MergeController::CanADBuyItem(1001));
    shop.ADKey(-1);
    EXPECT_FALSE(MergeController::CanADBuyItem(1002));
}

// With low 0 the draw decides: 0 and 9 give key 4, 90 and 95 give key 5, 50 and 89 give none. With
// low 4 the key is 4 whatever the draw. In both cases there is no offer if the key would point to
// 1001: 1006 with draw 95 would be 1006 - 5, so the key stays -1.
TEST_F(MergeControllerTest, SetShopADDrawsFourOrFiveBelowTheTop) {
    struct Case {
        int top, low, draw, key;
    };
    ShopInfo& shop = *Data().shopInfo();
    for (const Case& c :
         {Case{1005, 0, 0, -1}, Case{1006, 0, 0, 4}, Case{1006, 0, 95, -1}, Case{1007, 0, 95, 5},
          Case{1006, 0, 50, -1}, Case{1005, 4, 0, -1}, Case{1007, 4, 50, 4}, Case{1010, 0, 9, 4},
          Case{1010, 0, 90, 5}, Case{1010, 0, 89, -1}}) {
        SCOPED_TRACE(std::to_string(c.top) + " draw " + std::to_string(c.draw));
        // Cleared for each row, because a draw leaves a standing offer alone and the previous
        // row's key would remain.
        shop.ADKey(-1);
        Player().MaxItemId(c.top);
        MergeController::SetRandom([&c] { return c.draw; });
        MergeController::SetShopAD(c.low);
        EXPECT_EQ(shop.ADKey(), c.key);
    }
    // With an offer set, a draw does not replace it; a new record does.
    shop.ADKey(5);
    // Also replaces the function set in the loop, which refers to a table row that no longer
    // exists here.
    MergeController::SetRandom([] { return 0; });
    MergeController::SetShopAD(0);
    EXPECT_EQ(shop.ADKey(), 5);
    MergeController::SetShopAD(4);
    EXPECT_EQ(shop.ADKey(), 4);
}

// A purchase pays the current price and then raises the stored one by 20 percent: 1000, 1200,
// 1440. The two payments take 2200 from 100000, leaving 97800. The event carries the slot the
// token landed in.
TEST_F(MergeControllerTest, GoldPurchasesRaiseThePriceByTheRate) {
    Data().shopInfo()->unitInfoList = {ShopUnitInfo{0, 1001, 0, "1000"}};
    Player().SetGold("100000");
    Lay({-1, -1, -1});
    auto& bought = Listen(ListenerType::OnBuyItem);
    EXPECT_EQ(MergeController::GetGoldCost(1001), "1000");
    MergeController::GoldBuyItem(1001);
    EXPECT_EQ(MergeController::GetGoldCost(1001), "1200");
    MergeController::GoldBuyItem(1001);
    EXPECT_EQ(Data().shopInfo()->unitInfoList[0].Price, "1440");
    EXPECT_EQ(Data().shopInfo()->unitInfoList[0].Count, 2);
    EXPECT_EQ(Player().GetGold(), "97800");
    EXPECT_EQ(Ids(), (std::vector<int>{1001, 1001, -1}));
    EXPECT_EQ(bought, (std::vector<std::vector<int>>{{0}, {1}}));
}

TEST_F(MergeControllerTest, RefusedPurchasesPayNothing) {
    Data().shopInfo()->unitInfoList = {ShopUnitInfo{0, 1001, 0, "1000"}};
    Player().SetGold("999");
    Lay({-1, 1002});
    MergeController::GoldBuyItem(1001);  // too little gold
    EXPECT_EQ(Player().GetGold(), "999");
    EXPECT_EQ(Logged("coin_not_enough"), 1);
    Player().SetGold("5000");
    // There is enough gold now, so the full board is the reason for the refusal. Payment must not
    // come before the check for room, and Count has to stay 0.
    Lay({1003, 1002});
    MergeController::GoldBuyItem(1001);  // no room
    MergeController::GemBuyItem("shop", 1001);
    EXPECT_EQ(Player().GetGold(), "5000");
    EXPECT_EQ(Ids(), (std::vector<int>{1003, 1002}));
    EXPECT_EQ(Data().shopInfo()->unitInfoList[0].Count, 0);
    // A stored price that is not a number is no free token.
    Data().shopInfo()->unitInfoList[0].Price = "12x";
    // A free slot and 5000 gold leave the unreadable price as the one reason to refuse.
    Lay({-1, 1002});
    engine::LogCapture capture;
    MergeController::GoldBuyItem(1001);
    EXPECT_FALSE(MergeController::HasGoldPrice(1001));
    EXPECT_EQ(Player().GetGold(), "5000");
    EXPECT_EQ(Ids(), (std::vector<int>{-1, 1002}));
    EXPECT_GE(capture.Count(engine::LogLevel::Error, "has no gold price"), 1);
}

// The two reductions multiply: 2000 x 0.85 is 1700, and half of that is 850. Adding the rates
// first would give 700.
TEST_F(MergeControllerTest, DiscountAndCollectionBuffsLowerTheGoldCost) {
    Data().shopInfo()->unitInfoList = {ShopUnitInfo{0, 1001, 0, "2000"}};
    MergeController::SetGuestBuff(
        [](GuestBuffType t) { return t == GuestBuffType::DiscountRatio ? 0.15f : -1.0f; });
    EXPECT_EQ(MergeController::GetGoldCost(1001), "1700");
    EarningController::Instance().AddCollectionBuffByType(
        static_cast<int>(CollectionBuffType::manCostReduce), 0.5f);
    EXPECT_EQ(MergeController::GetGoldCost(1001), "850");
    // A token without a shop row yields "0" and not an empty text.
    EXPECT_EQ(MergeController::GetGoldCost(1099), "0");
}

// Gold is exact decimal text: a price of 40 digits costs, refunds and grows to the digit.
TEST_F(MergeControllerTest, FortyDigitPricesCostRefundAndGrowToTheDigit) {
    const std::string price = "1234567890123456789012345678901234567890";
    Data().shopInfo()->unitInfoList = {ShopUnitInfo{0, 1001, 0, price}};
    EXPECT_EQ(MergeController::GetGoldCost(1001), price);

    Lay({1001, -1});
    Player().SetGold("0");
    // A tenth of the price is the same number without its final 0, so a single lost digit would
    // show.
    MergeController::RecycleItem(0);
    EXPECT_EQ(Player().GetGold(), "123456789012345678901234567890123456789");

    Player().SetGold(price);
    // The gold equals the price exactly: that is enough to buy, and it leaves 0.
    MergeController::GoldBuyItem(1001);
    EXPECT_EQ(Player().GetGold(), "0");
    EXPECT_EQ(Data().shopInfo()->unitInfoList[0].Price,
              "1481481468148148146814814814681481481468");  // x 120 / 100

    // The purchase has just raised the stored price, so it is put back before the discounts are
    // measured.
    Data().shopInfo()->unitInfoList[0].Price = price;
    MergeController::SetGuestBuff(
        [](GuestBuffType t) { return t == GuestBuffType::DiscountRatio ? 0.15f : -1.0f; });
    // Exactly 85 percent with the half coin at the end dropped. The float 0.15f is not exactly
    // 0.15; multiplying by it directly would already alter the leading digits of a number this
    // long.
    EXPECT_EQ(MergeController::GetGoldCost(1001), "1049382706604938270660493827066049382706");
    // The guest discount is removed first, or it would multiply with the collection buff. The 75
    // percent also ends in a half coin, which is dropped.
    MergeController::SetGuestBuff([](GuestBuffType) { return -1.0f; });
    EarningController::Instance().AddCollectionBuffByType(
        static_cast<int>(CollectionBuffType::manCostReduce), 0.25f);
    EXPECT_EQ(MergeController::GetGoldCost(1001), "925925917592592591759259259175925925917");
}

// Small prices keep the rules of whole gold: a refund below one coin, a tenth of 9, is nothing;
// a growth that lands between 0.9 and 1 is one coin.
TEST_F(MergeControllerTest, SmallPricesFollowTheWholeGoldRules) {
    struct Case {
        const char* price;
        const char* refund;
        const char* grown;
    };
    for (const Case& c : {Case{"9", "0", "10"}, Case{"10", "1", "12"}, Case{"1", "0", "1"},
                          Case{"0", "0", "0"}, Case{"99", "9", "118"}}) {
        SCOPED_TRACE(c.price);
        Data().shopInfo()->unitInfoList = {ShopUnitInfo{0, 1001, 0, c.price}};
        Lay({1001, -1});
        Player().SetGold("0");
        MergeController::RecycleItem(0);
        EXPECT_EQ(Player().GetGold(), c.refund);
        // Raises the price without a purchase, so neither gold nor room on the board matters.
        MergeController::UpdateGoldBuyItemCount(1001);
        EXPECT_EQ(Data().shopInfo()->unitInfoList[0].Price, c.grown);
    }
}

// With quick_buy_type 2 the token follows the record at a growing distance: 5 below up to 1008, 6
// below at 1010 and 7 below from 1011 on.
TEST_F(MergeControllerTest, TheQuickBuyTokenFollowsTheLadderOrTheCheapestPrice) {
    struct Case {
        int top, ladder;
    };
    Remote(R"([{"cfg_id":"8","config":{"quick_buy_type":2}}])");
    for (const Case& c : {Case{1006, 1001}, Case{1007, 1002}, Case{1008, 1003}, Case{1010, 1004},
                          Case{1011, 1004}, Case{1012, 1005}, Case{1013, 1006}, Case{1020, 1013}}) {
        SCOPED_TRACE(c.top);
        Player().MaxItemId(c.top);
        EXPECT_EQ(MergeController::getNormalBuyItemID(), c.ladder);
    }
    // A mistyped setting (the text "2") or none: the cheapest token in range, a later id
    // winning a tie; ids 1004..1007 on top 1010 with MaxDiff 6.
    std::vector<ShopUnitInfo> prices;
    for (int id = 1001; id <= 1012; ++id) {
        prices.push_back(ShopUnitInfo{id - 1001, id, 0, "500"});
    }
    Data().shopInfo()->unitInfoList = prices;
    Player().MaxItemId(1010);
    for (const char* remote : {R"([{"cfg_id":"8","config":{"quick_buy_type":"2"}}])", "[]"}) {
        SCOPED_TRACE(remote);
        Remote(remote);
        // The ladder would give 1004 for this record, so 1005 shows that the price rule is in use.
        // The text "2" does not count as the number 2.
        EXPECT_EQ(MergeController::getNormalBuyItemID(), 1005);
        // The list starts at 1001, so index 3 is token 1004.
        Data().shopInfo()->unitInfoList[3].Price = "100";  // 1004 is cheaper
        EXPECT_EQ(MergeController::getNormalBuyItemID(), 1004);
        EXPECT_EQ(MergeController::GetShortcutGoldCost(), "100");
        // Restored so that the second setting starts from equal prices too.
        Data().shopInfo()->unitInfoList[3].Price = "500";
    }
}

TEST_F(MergeControllerTest, AVideoPurchaseQueuesItsTokenWhenTheBoardFilledMeanwhile) {
    Player().NoMoreAds = true;  // the video succeeds at once
    Player().MaxItemId(1008);
    Data().shopInfo()->ADKey(4);
    Lay({-1, 1001});
    MergeController::ADBuyItem("shop", 1004);
    EXPECT_EQ(Ids(), (std::vector<int>{1004, 1001}));
    // A completed purchase uses up the offer.
    EXPECT_EQ(Data().shopInfo()->ADKey(), -1);
    // A full board refuses before the ad.
    MergeController::ADBuyItem("shop", 1004);
    EXPECT_TRUE(Board().tempItemList.empty());
    // The ad answers after the board filled up: the token waits in the queue.
    Player().NoMoreAds = false;
    Lay({-1, 1001});
    MergeController::ADBuyItem("shop", 1004);
    // Fills the last free slot by hand while the ad is still open; the check for room made at the
    // start no longer holds when the reward arrives.
    Board().unitInfoList[0].ItemId = 1002;
    ASSERT_TRUE(static_cast<bool>(UIHelp::adlistener));
    // The reward and the close are separate answers, and together they must leave one token in the
    // queue, not two.
    ADListener::adCallback("reward");
    ADListener::adCallback("close");
    EXPECT_EQ(Board().tempItemList,
              (std::vector<std::pair<int, BOXType>>{{1004, BOXType::Normal}}));
}

}  // namespace
}  // namespace hx::test
