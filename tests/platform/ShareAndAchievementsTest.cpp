// Share texts from the remote "shareConfig" (the entry for the kind and id, else the built-in
// invitation with the share link) with their analytics type, and the platform achievements:
// each kind's event unlocks the first table row of its kind, object and exact count.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/NativeSupport.h"
#include "data/config/EntityData_GoogleBoardCfgMgr.h"
#include "platform/GPArchivementManager.h"
#include "platform/QelSdk.h"
#include "platform/ShareManager.h"
#include "tests/data/save/SaveTestSupport.h"

namespace hx::test {
namespace {

// Builds a table row from an id, a type, a target and a count. The count stays a text, so a row
// can leave it empty or hold a word that is no number.
EntityData_GoogleBoardCfg Row(const char* id, int type, int target, const char* num) {
    EntityData_GoogleBoardCfg r;
    r.ID = id;
    r.Type = type;
    r.TargetID = target;
    r.TargetNum = num;
    return r;
}

// Feeds ShareManager through the stored configuration and reads its analytics back from the events
// QelSdk has logged.
class ShareManagerTest : public SaveFixture {
  protected:
    // The global configuration as the server's reply is kept.
    void Config(const std::string& iConfig) {
        // The text is pasted in unescaped, so iConfig must itself be valid JSON. The name occurs
        // twice: as the key in the store, and as a member inside the configuration that the cases
        // supply.
        store_->SetString("shareConfig", R"({"code":0,"data":{"config":)" + iConfig + "}}");
    }
    static std::string LastShareType() {
        // The placeholder tells "no event logged" from an event with an empty type, which an
        // unknown kind produces. Later events overwrite earlier ones, so the last one counts.
        std::string type = "<none>";
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            if (name == "start_custom_share") {
                type = payload.type;
            }
        }
        return type;
    }
};

TEST_F(ShareManagerTest, TheEntryOfTheKindAndIdElseTheInvitation) {
    ShareManager::shareLink = "https://isles.example/join";
    const std::string invitation =
        "I couldn't stop playing this game. Come and join me!  https://isles.example/join";
    EXPECT_EQ(ShareManager::DefaultText(), invitation);
    const std::string full =
        R"({"shareConfig":{"worker":{"1003":"w3"},"builder":{"7":"b7"},"build":{"1001":"h1"}}})";
    // The kind picks the member: 0 worker, 1 builder, 2 build. The type is that name followed by
    // the id, whether or not an entry is found: kind 0 with id 1003 gives "w3" and worker1003,
    // while id 1004 gives the invitation but still worker1004. With no share configuration at all,
    // the invitation is returned and no event is logged.
    struct Case {
        const char* name;
        std::string config;
        int kind;
        int id;
        std::string text;
        std::string type;
    } cases[] = {
        {"a builder's entry", full, 1, 7, "b7", "builder7"},
        {"a worker's entry", full, 0, 1003, "w3", "worker1003"},
        {"a building's entry", full, 2, 1001, "h1", "build1001"},
        {"an id without entry", full, 0, 1004, invitation, "worker1004"},
        {"an empty builder member", R"({"shareConfig":{"builder":{}}})", 1, 7, invitation,
         "builder7"},
        {"an unknown kind", full, 5, 7, invitation, ""},
        {"a member that is no object", R"({"shareConfig":{"builder":"b7"}})", 1, 7, invitation,
         "builder7"},
        {"a configuration that is no object", R"({"shareConfig":[1,2]})", 1, 7, invitation,
         "builder7"},
        {"an entry that is no text", R"({"shareConfig":{"builder":{"7":7}}})", 1, 7, invitation,
         "builder7"},
        {"the configuration as JSON text", R"({"shareConfig":"{\"builder\":{\"7\":\"b7\"}}"})", 1,
         7, "b7", "builder7"},
        {"no configuration", R"({"userValueCount":20})", 1, 7, invitation, "<none>"},
    };
    for (const Case& c : cases) {
        // Without the reset, the last case would find builder7 from the case before it instead of
        // no event.
        QelSdk::Reset();
        Config(c.config);
        // Returns the whole text to share, not just the link, and the same call logs the event
        // checked next.
        EXPECT_EQ(ShareManager::getShareLink(c.kind, c.id), c.text) << c.name;
        EXPECT_EQ(LastShareType(), c.type) << c.name;
    }
}

// Gives the achievement manager a small table of its own, then raises game events and compares the
// ids that NativeSupport has recorded as unlocked.
class GPArchivementTest : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Tables t = StandardTables();
        // Types 0 to 2 are told apart by target, 3 and 4 by count, and 5 to 7 by type alone. Row
        // order matters: house_a and house_b share type and target, and the first one wins.
        t.Set<EntityData_GoogleBoardCfgMgr>({
            Row("max_1005", 0, 1005, ""),
            Row("guest_6001", 1, 6001, ""),
            Row("house_a", 2, 1002, ""),
            Row("house_b", 2, 1002, ""),
            Row("gold_1000", 3, 0, "1000"),
            Row("gold_word", 3, 0, "lots"),
            Row("bricks_50", 4, 0, "50"),
            Row("farm", 5, 0, ""),
            Row("fish", 6, 0, ""),
            Row("tour", 7, 0, ""),
        });
        t.Load();
        // The instance and the record are shared by the whole process, so both are emptied before
        // Init; the table is already loaded by then.
        GPArchivementManager::ResetInstance();
        NativeSupport::ClearUnlockedAchievements();
        GPArchivementManager::Init();
    }
    // Undoes the shared state before the save fixture goes down, so that no manager from this test
    // is left for the next.
    void TearDown() override {
        GPArchivementManager::ResetInstance();
        NativeSupport::ClearUnlockedAchievements();
        SaveFixture::TearDown();
    }
    static std::vector<std::string> Unlocked() { return NativeSupport::UnlockedAchievements(); }
    // Clearing first makes Unlocked show the effect of this one event, so an empty result means
    // that it unlocked nothing.
    static void Raise(std::string_view iEvent, const EventArgs& iArgs = {}) {
        NativeSupport::ClearUnlockedAchievements();
        EventListenerManager::Instance().Trigger(iEvent, iArgs);
    }
    PlayerDataInfo& Player() { return Data().playerInfo; }
};

TEST_F(GPArchivementTest, EachKindsEventUnlocksTheFirstMatchingRow) {
    using V = std::vector<std::string>;
    // This event carries no argument; the id comes from the player data, which must therefore be
    // set before the event is raised. 1005 has a row and 1006 has none.
    Player().MaxItemId(1005);
    Raise(ListenerType::OnUpdateMaxItem);
    EXPECT_EQ(Unlocked(), V{"max_1005"});
    Player().MaxItemId(1006);
    Raise(ListenerType::OnUpdateMaxItem);
    EXPECT_EQ(Unlocked(), V{});

    // The id must arrive as an integer argument. The text "6001" and the float 1002.0f name ids
    // that have rows, yet unlock nothing, and a missing argument is ignored too.
    struct Case {
        const char* name;
        std::string_view event;
        EventArgs args;
        V unlocked;
    } cases[] = {
        {"a new guest of a row",
         ListenerType::OnGetNewSpecialGuest,
         {EventArg(6001)},
         V{"guest_6001"}},
        {"a new guest of no row", ListenerType::OnGetNewSpecialGuest, {EventArg(6002)}, V{}},
        {"a guest id that is no integer",
         ListenerType::OnGetNewSpecialGuest,
         {EventArg(std::string("6001"))},
         V{}},
        {"a guest event without argument", ListenerType::OnGetNewSpecialGuest, {}, V{}},
        {"two rows of one building: the first",
         ListenerType::OnFinishBuilding,
         {EventArg(1002)},
         V{"house_a"}},
        {"a building id that is no integer",
         ListenerType::OnFinishBuilding,
         {EventArg(1002.0f)},
         V{}},
        {"a farm harvest", ListenerType::OnHarvestFarm, {}, V{"farm"}},
        {"a fish harvest", ListenerType::OnHarvestFish, {}, V{"fish"}},
        {"a tour harvest", ListenerType::OnHarvestTour, {}, V{"tour"}},
    };
    for (const Case& c : cases) {
        Raise(c.event, c.args);
        EXPECT_EQ(Unlocked(), c.unlocked) << c.name;
    }
    // A matching row is unlocked again each time its event comes.
    Raise(ListenerType::OnHarvestFarm);
    EXPECT_EQ(Unlocked(), V{"farm"});
    // The run records an unlocked id once, however often it comes.
    EventListenerManager::Instance().Trigger(ListenerType::OnHarvestFarm, {});
    // The second event goes straight to Trigger because Raise would clear the record and hide a
    // duplicate.
    EXPECT_EQ(Unlocked(), V{"farm"});
}

TEST_F(GPArchivementTest, CountsMatchExactlyAsTexts) {
    using V = std::vector<std::string>;
    struct Case {
        const char* name;
        std::string before;
        std::string after;
        V unlocked;
    } cases[] = {
        {"999 to 1000", "999", "1000", V{"gold_1000"}},
        {"999 to 1200 passes the target", "999", "1200", V{}},
        {"1001 is not 1000", "0", "1001", V{}},
    };
    for (const Case& c : cases) {
        // The first event sets the starting point; whatever it unlocks is cleared by the second
        // Raise, so only the step to the later amount is judged. Going from 999 to 1200 skips
        // 1000, and since the match is by equality and not by reaching the target, nothing is
        // unlocked.
        Player().SetAccumulateGold(c.before);
        Raise(ListenerType::OnGoldChange);
        Player().SetAccumulateGold(c.after);
        Raise(ListenerType::OnGoldChange);
        EXPECT_EQ(Unlocked(), c.unlocked) << c.name;
    }
    // A target that is no number never matches, not even the same text.
    EXPECT_FALSE(GPArchivementManager::getArchievementId(3, 0, std::string("lots")));
    // Without a count, the counts are not compared and the first row of type 3 with target 0 is
    // returned, gold_1000 ahead of gold_word.
    EXPECT_EQ(GPArchivementManager::getArchievementId(3, 0, std::nullopt), "gold_1000");

    // Type 4 follows the same rule, with the count taken from the player's current bricks.
    Player().CurrentBrickResources("50");
    Raise(ListenerType::OnRefreshResourceNum);
    EXPECT_EQ(Unlocked(), V{"bricks_50"});
    // Kinds outside the table's are ignored.
    NativeSupport::ClearUnlockedAchievements();
    // The table's types run from 0 to 7, so 9 and -1 try both sides of the range. These calls
    // bypass Raise, hence the explicit clearing of bricks_50 beforehand.
    GPArchivementManager::Instance().unlockAchievement(9, 0);
    GPArchivementManager::Instance().unlockAchievement(-1, 0);
    EXPECT_EQ(Unlocked(), V{});
}

}  // namespace
}  // namespace hx::test
