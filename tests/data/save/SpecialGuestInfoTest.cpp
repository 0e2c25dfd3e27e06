// The special-guest collection: what a record reads while locked, the work house per island and
// event, the saved form, the invariants a load establishes, the role queries, and saved guests
// that cannot be read whole.
#include <gtest/gtest.h>

#include <functional>

#include "SaveTestSupport.h"
#include "engine/base/Log.h"
#include "engine/json/Json.h"

namespace hx::test {
namespace {

// The game's link with a loaded house of the test's choosing.
class HouseHost : public GameDataLink {
  public:
    int house = 0;
    int NewestHouseId() const override { return house; }
};

EntityData_SpecialGuestInfoCfg Role(int id, WorkerType type) {
    EntityData_SpecialGuestInfoCfg r = Guest(id);
    r.Type = static_cast<int>(type);
    return r;
}

// Sets up four guests and five houses around a loaded house that each test can choose. Two of the
// guests are Farmers, so order and filtering within a role can be checked, and only houses 1003
// and 1004 carry limits.
class Guests : public SaveFixture {
  protected:
    void SetUp() override {
        // The base goes first: it resets the singletons, loads the standard tables and opens the
        // store, so run later it would undo what is set up below.
        SaveFixture::SetUp();
        Tables t = StandardTables();
        EntityData_HouseCfg limited = House(1003);
        // Entries stand by role in the order Fisher, Farmer, Passenger. Two entries leave
        // Passenger without one, which the limit test expects to read as 0.
        limited.SpecialManLimit = {2, 3};
        EntityData_HouseCfg full = House(1004);
        full.SpecialManLimit = {1, 2, 4};
        t.Set<EntityData_HouseCfgMgr>({House(1001), House(1002), limited, full, House(1110, 1)});
        t.Set<EntityData_SpecialGuestInfoCfgMgr>(
            {Role(5001, WorkerType::Farmer), Role(5002, WorkerType::Fisher),
             Role(5003, WorkerType::Farmer), Role(5004, WorkerType::Passenger)});
        t.Load();
        GameDataHost::Install(&host_);
        // Runs after the tables are loaded, because a load creates guest records from the guest
        // table's ids and G(id) relies on them.
        Data().UnserializeData();
    }
    void TearDown() override {
        // host_ is a member of this fixture, so the installed pointer is dropped before the
        // fixture is destroyed.
        GameDataHost::Install(nullptr);
        SaveFixture::TearDown();
    }
    // Throws std::out_of_range for an id with no record. Take the reference again after Load(),
    // which drops the singletons it points into.
    GuestInfo& G(int id) { return Data().specialGuestInfo.guestInfoDict.at(id); }
    void Unlock(int id) {
        G(id).Lock(false);
        G(id).Star(1);
        G(id).ExpLevel(1);
    }
    void EnterEvent(int id) {
        BuildingManager::Instance().isEventScene = id != 0;
        BuildingManager::Instance().CurEventID = id;
    }
    HouseHost host_;
};

TEST_F(Guests, ALockedGuestReadsZeroAndAStarChangeFlagsTheEffect) {
    GuestInfo g;
    // Writes to a locked guest are stored and only hidden from the getters: the experience level
    // of 6 set next reads 0 now and 6 once the lock is lifted.
    g.Level(4);
    g.ExpLevel(6);
    EXPECT_EQ(g.Star(), 0);
    EXPECT_EQ(g.Level(), 0);
    EXPECT_EQ(g.ExpLevel(), 0);
    g.Star(0);
    EXPECT_FALSE(g.NeedPlayStarUpEffect()) << "the value it already reads";
    g.Star(1);
    EXPECT_TRUE(g.NeedPlayStarUpEffect()) << "a locked guest reads 0, so 1 is a change";
    g.Lock(false);
    EXPECT_EQ(g.Star(), 1);
    EXPECT_EQ(g.ExpLevel(), 6);
}

TEST_F(Guests, WorkHousesArePerIslandAndEventWhileTheWorkIndexIsSharedByIslands) {
    GuestInfo g;
    EXPECT_EQ(g.WorkHouseId(), 0);
    EXPECT_EQ(g.WorkIndex(), -1);
    // The first read outside an event stores the default under its key: 0 under island 1001 for
    // the house, -1 under key 0 for the index.
    EXPECT_EQ(g.WorkHouses.at(1001), 0) << "reading leaves the entry";
    EXPECT_EQ(g.WorkIndexes.at(0), -1);

    struct Place {
        int island;
        int event;
        int house;
        int index;
    };
    // House entries are keyed by island, or by event id inside an event, giving keys 1001, 1002
    // and 7. Index entries share key 0 on the islands, so the second place's 1 overwrites the
    // first place's 2, while event 7 keeps its own 4.
    const std::vector<Place> places = {{1001, 0, 1003, 2}, {1002, 0, 1005, 1}, {1001, 7, 1110, 4}};
    for (const Place& p : places) {
        Data().otherInfo.IslandId = p.island;
        EnterEvent(p.event);
        g.WorkHouseId(p.house);
        g.WorkIndex(p.index);
    }
    for (const Place& p : places) {
        SCOPED_TRACE(p.island * 100 + p.event);
        Data().otherInfo.IslandId = p.island;
        EnterEvent(p.event);
        EXPECT_EQ(g.WorkHouseId(), p.house);
        EXPECT_EQ(g.WorkIndex(), p.event == 0 ? 1 : 4) << "one index outside events";
    }
    EXPECT_EQ(g.WorkHouses.size(), 3u);
    EXPECT_EQ(g.WorkIndexes.size(), 2u);
}

TEST_F(Guests, TheSavedFormKeepsItsKeyOrderAndReadsBack) {
    GuestInfo& g = G(5001);
    Unlock(5001);
    g.Shard(7);
    g.ExpLevel(3);
    // std::map sorts by key, so 7 precedes 1001 in the text whatever the order here. The text's
    // WorkHouseId and WorkIndex are derived from these maps for the current place: island 1001
    // outside an event gives 1003 and 2.
    g.WorkHouses = {{1001, 1003}, {7, 1110}};
    g.WorkIndexes = {{0, 2}};
    EXPECT_EQ(engine::json::ToJson(g),
              "{\"WorkHouses\":{\"7\":1110,\"1001\":1003},\"WorkIndexes\":{\"0\":2},\"Id\":5001,"
              "\"Shard\":7,\"Level\":1,\"Star\":1,\"NeedPlayStarUpEffect\":true,\"ExpLevel\":3,"
              "\"Lock\":false,\"WorkType\":9999,\"WorkHouseId\":1003,\"WorkIndex\":2}");
    const std::string text = engine::json::ToJson(Data().specialGuestInfo);
    // With position 0, rfind can match only at the start, so this is a prefix check that leaves
    // the rest of the text free.
    EXPECT_EQ(text.rfind("{\"_storageKey\":\"SpecialGuestInfo\",\"guestInfoDict\":{\"5001\":", 0),
              0u)
        << text;
    SpecialGuestInfo back;
    ASSERT_TRUE(engine::json::FromJson(text, back));
    EXPECT_EQ(back.ReadProblems(), 0);
    EXPECT_EQ(engine::json::ToJson(back), text);
}

TEST_F(Guests, ASavedWorkHouseIdThatDiffersFromTheMapsChangesNoMap) {
    GuestInfo g;
    // The two single values are derived from the maps when written, so reading must not pass them
    // to the setters: that would turn the entry for island 1001 from 1002 into 1006 and the index
    // from 1 into 5.
    ASSERT_TRUE(engine::json::FromJson(
        "{\"WorkHouses\":{\"1001\":1002},\"WorkIndexes\":{\"0\":1},\"WorkHouseId\":1006,"
        "\"WorkIndex\":5}",
        g));
    EXPECT_EQ(g.WorkHouses, (std::map<int, int>{{1001, 1002}}));
    EXPECT_EQ(g.WorkIndexes, (std::map<int, int>{{0, 1}}));
}

TEST_F(Guests, LoadingDropsUnknownIdsAddsMissingOnesAndRaisesOwnedGuests) {
    SpecialGuestInfo saved;
    GuestInfo owned;  // unlocked with star and level 0
    owned.Id(5001);
    owned.Lock(false);
    // Set so that the last loop can show a load clearing the flag, even for a guest it raises from
    // star 0 to 1.
    owned.NeedPlayStarUpEffect(true);
    GuestInfo locked;  // locked with a star that must not show
    locked.Id(5002);
    locked.Lock(false);
    locked.Star(3);
    locked.ExpLevel(4);
    locked.Lock(true);
    GuestInfo gone;
    gone.Id(6000);
    saved.guestInfoDict = {{5001, owned}, {5002, locked}, {6000, gone}};
    Store("SpecialGuestInfo", engine::json::ToJson(saved));
    Load();
    auto& dict = Data().specialGuestInfo.guestInfoDict;
    EXPECT_FALSE(dict.contains(6000));
    ASSERT_EQ(dict.size(), 4u);
    EXPECT_EQ(G(5001).Star(), 1);
    EXPECT_EQ(G(5001).ExpLevel(), 1);
    EXPECT_EQ(G(5002).Lock(), true);
    // A locked guest reads 0 whatever is stored, so the lock is lifted to see that the saved 3 and
    // 4 are gone.
    G(5002).Lock(false);
    EXPECT_EQ(G(5002).Star(), 0) << "a locked record's stored star is cleared";
    EXPECT_EQ(G(5002).ExpLevel(), 0);
    for (int id : {5003, 5004}) {
        EXPECT_TRUE(G(id).Lock());
        EXPECT_EQ(G(id).Shard(), 0);
    }
    for (const auto& [id, g] : dict) {
        EXPECT_FALSE(g.NeedPlayStarUpEffect()) << id;
    }
}

TEST_F(Guests, RoleQueriesSeeOnlyUnlockedGuestsInCollectionOrder) {
    SpecialGuestInfo& c = Data().specialGuestInfo;
    EXPECT_TRUE(c.GetGuestInfosByType(WorkerType::Farmer).empty());
    EXPECT_EQ(c.GetUnlockGuestCount(), 0);
    for (int id : {5001, 5003, 5004}) {
        Unlock(id);
    }
    const std::vector<GuestInfo*> farmers = c.GetGuestInfosByType(WorkerType::Farmer);
    ASSERT_EQ(farmers.size(), 2u);
    EXPECT_EQ(farmers[0]->Id(), 5001);
    EXPECT_EQ(farmers[1]->Id(), 5003);
    EXPECT_EQ(G(5002).WorkType(), WorkerType::Fisher) << "every record's role is refreshed";
    EXPECT_EQ(c.GetUnlockGuestCount(), 3);

    // Only 5003 is given a house. With 1003 loaded it lands in workingList, 5001 goes to
    // normalList, and allWorkerList holds both.
    G(5003).WorkHouseId(1003);
    EXPECT_FALSE(c.GetWorkingList(WorkerType::Farmer).has_value()) << "no loaded house";
    host_.house = 1003;
    std::optional<SpecialWorkingList> here = c.GetWorkingList(WorkerType::Farmer);
    ASSERT_TRUE(here.has_value());
    ASSERT_EQ(here->workingList.size(), 1u);
    EXPECT_EQ(here->workingList[0]->Id(), 5003);
    ASSERT_EQ(here->normalList.size(), 1u);
    EXPECT_EQ(here->normalList[0]->Id(), 5001);
    EXPECT_EQ(here->allWorkerList.size(), 2u);
}

TEST_F(Guests, TheLimitIsTheLoadedHousesEntryForTheRole) {
    struct Case {
        int house;
        WorkerType role;
        int limit;
    };
    // A limit of 0 answers several kinds of miss: no loaded house, a list too short for the role
    // (1003 has no third entry), the Unkown role, a house without limits (1001) and an id with no
    // row (4242).
    const std::vector<Case> cases = {
        {0, WorkerType::Fisher, 0},       {1003, WorkerType::Fisher, 2},
        {1003, WorkerType::Farmer, 3},    {1003, WorkerType::Passenger, 0},
        {1004, WorkerType::Passenger, 4}, {1004, WorkerType::Unkown, 0},
        {1001, WorkerType::Fisher, 0},    {4242, WorkerType::Fisher, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.house * 10 + static_cast<int>(c.role));
        host_.house = c.house;
        EXPECT_EQ(Data().specialGuestInfo.GetLimitAssignedCountByType(c.role), c.limit);
    }
}

// A saved collection with values that cannot be read: each is skipped with an error line, the
// rest of the collection is kept, and the stored text is kept before the repair.
TEST_F(Guests, UnreadableSavedValuesAreSkippedAndTheRestIsKept) {
    // Goes into each case's text beside the damaged entry, to prove that a bad neighbour leaves
    // this guest's values intact.
    const std::string good =
        "\"5001\":{\"WorkHouses\":{\"1001\":1003},\"WorkIndexes\":{\"0\":2},\"Id\":5001,"
        "\"Shard\":9,\"Star\":2,\"ExpLevel\":3,\"Lock\":false}";
    struct Case {
        const char* name;
        std::string other;
        std::function<void(GuestInfo&)> check;  // of guest 5002
    };
    std::string huge = "\"5002\":{\"Id\":5002,\"WorkHouses\":{";
    // Keys 0 to 4999 are all valid, so only their number is at fault. The check expects exactly
    // kMaxMapEntries to survive, which needs that cap to be no higher than 5000.
    for (int i = 0; i < 5000; ++i) {
        huge += i > 0 ? ",\"" : "\"";
        huge += std::to_string(i);
        huge += "\":1";
    }
    huge += "}}";
    const std::vector<Case> cases = {
        {"a key that is no id", "\"abc\":{\"Id\":5002,\"Shard\":5}",
         [](GuestInfo& g) { EXPECT_EQ(g.Shard(), 0); }},
        {"a work house key that is no id",
         "\"5002\":{\"Id\":5002,\"WorkHouses\":{\"x\":1,\"1001\":1004}}",
         [](GuestInfo& g) {
             EXPECT_EQ(g.WorkHouses, (std::map<int, int>{{1001, 1004}}));
         }},
        {"a negative shard", "\"5002\":{\"Id\":5002,\"Shard\":-40}",
         [](GuestInfo& g) { EXPECT_EQ(g.Shard(), 0); }},
        {"an unknown role", "\"5002\":{\"Id\":5002,\"WorkType\":77,\"Shard\":4}",
         [](GuestInfo& g) {
             EXPECT_NE(g.WorkType(), static_cast<WorkerType>(77));
             EXPECT_EQ(g.Shard(), 4);
         }},
        {"a value of the wrong kind", "\"5002\":{\"Id\":5002,\"Shard\":\"lots\",\"Lock\":false}",
         [](GuestInfo& g) {
             EXPECT_EQ(g.Shard(), 0);
             EXPECT_FALSE(g.Lock());
             EXPECT_EQ(g.Star(), 1) << "an owned guest is raised to one star";
         }},
        {"a work index beyond int", "\"5002\":{\"Id\":5002,\"WorkIndexes\":{\"0\":9999999999}}",
         [](GuestInfo& g) { EXPECT_FALSE(g.WorkIndexes.contains(0)); }},
        {"a huge map", huge,
         [](GuestInfo& g) { EXPECT_EQ(g.WorkHouses.size(), SpecialGuestInfo::kMaxMapEntries); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Clears the previous case's save and its beforerepair copy, so the count of one at the
        // end of the loop belongs to this case alone.
        store_->DeleteAll();
        const std::string text = "{\"_storageKey\":\"SpecialGuestInfo\",\"guestInfoDict\":{" +
                                 good + "," + c.other + "}}";
        Store("SpecialGuestInfo", text);
        engine::LogCapture log;
        Load();
        EXPECT_GE(log.Count(engine::LogLevel::Error, "guestInfoDict"), 1);
        GuestInfo& kept = G(5001);
        EXPECT_EQ(kept.Shard(), 9);
        EXPECT_EQ(kept.Star(), 2);
        EXPECT_EQ(kept.ExpLevel(), 3);
        EXPECT_EQ(kept.WorkHouses.at(1001), 1003);
        EXPECT_EQ(kept.WorkIndexes.at(0), 2);
        // This record exists even when the text held no readable 5002, because the load creates
        // missing ids from the table.
        c.check(G(5002));
        EXPECT_EQ(store_->KeysWithPrefix("SpecialGuestInfo.beforerepair").size(), 1u);
    }
}

}  // namespace
}  // namespace hx::test
