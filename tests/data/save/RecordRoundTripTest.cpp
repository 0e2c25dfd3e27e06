// Every saved record, filled with random values, reads back member for member; a new player
// record's text has its members in the saved order under the saved names.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <random>
#include <string>
#include <type_traits>
#include <utility>
#include <vector>

#include "SaveTestSupport.h"
#include "engine/json/Json.h"
#include "engine/json/JsonText.h"

namespace hx::test {
namespace {

// Fills records with random data, sends them through the store and compares the JSON text before
// and after; further tests pin the exact member names, order and defaults of new records. The
// small traits starting here let the filler recognise optionals, vectors, maps and pairs at
// compile time. For a record type the filler calls Reflect with itself as visitor, and Reflect
// calls back Field or Property for each listed member, which leads into Fill again until plain
// values are reached. One random generator is shared by reference through the rounds of a check.
template <class T>
struct IsOpt : std::false_type {};
template <class T>
struct IsOpt<std::optional<T>> : std::true_type {};
template <class T>
struct IsVec : std::false_type {};
template <class T>
struct IsVec<std::vector<T>> : std::true_type {};
template <class T>
struct IsMap : std::false_type {};
// Matches std::map with the default ordering only. Another kind of map would fall through to the
// Reflect branch of Fill and fail to compile.
template <class K, class V>
struct IsMap<std::map<K, V>> : std::true_type {};
template <class T>
struct IsPr : std::false_type {};
template <class A, class B>
struct IsPr<std::pair<A, B>> : std::true_type {};

// Fills any record with random values through its member listing.
class RandomFiller {
  public:
    // Keeps a reference, so the generator must outlive the filler, and a new filler continues the
    // sequence instead of repeating it.
    explicit RandomFiller(std::mt19937& rng) : rng_(rng) {}

    // Picks a branch by type at compile time. The order matters: bool is also an integral type, so
    // it has to be tested first, or it would be filled from the integer range. A type that matches
    // no branch must offer Reflect.
    template <class T>
    void Fill(T& value) {
        if constexpr (std::is_same_v<T, bool>) {
            value = (rng_() & 1) != 0;
        } else if constexpr (std::is_enum_v<T>) {
            // Takes a number from 0 to 5 without checking that the enum names it, so the JSON
            // layer has to carry enum values through as they are.
            value = static_cast<T>(Int(0, 5));
        } else if constexpr (std::is_integral_v<T>) {
            value = static_cast<T>(Int(-1000, 100000));
        } else if constexpr (std::is_floating_point_v<T>) {
            value = static_cast<T>(std::uniform_real_distribution<double>(-1000.0, 1000.0)(rng_));
        } else if constexpr (std::is_same_v<T, std::string>) {
            value = Text();
        } else if constexpr (std::is_same_v<T, engine::json::Document>) {
            // A free-form JSON member gets a small object such as {"n":42}, enough to show that
            // nested content is kept.
            value = engine::json::Document::object();
            value["n"] = Int(0, 99);
        } else if constexpr (IsOpt<T>::value) {
            // About one optional in four is left empty, so both the absent and the present form
            // get written and read.
            if (rng_() % 4 == 0) {
                value.reset();
            } else {
                typename T::value_type inner{};
                Fill(inner);
                value = std::move(inner);
            }
        } else if constexpr (IsVec<T>::value) {
            // Zero is a possible count, so empty lists are covered too. Items are appended to what
            // the default constructor put there; nothing is cleared first.
            const int n = Int(0, 3);
            for (int i = 0; i < n; ++i) {
                typename T::value_type item{};
                Fill(item);
                value.push_back(std::move(item));
            }
        } else if constexpr (IsMap<T>::value) {
            const int n = Int(0, 3);
            for (int i = 0; i < n; ++i) {
                typename T::key_type key{};
                if constexpr (std::is_same_v<typename T::key_type, std::string>) {
                    // The index at the end keeps keys distinct even when the random texts are
                    // equal or empty: two empty texts give "0" and "1".
                    key = Text() + std::to_string(i);
                } else {
                    // Integer keys may repeat. The later item then replaces the earlier one, and
                    // the map ends up with fewer than n new entries, which does the comparison no
                    // harm.
                    key = Int(0, 100000);
                }
                typename T::mapped_type item{};
                Fill(item);
                value[key] = std::move(item);
            }
        } else if constexpr (IsPr<T>::value) {
            Fill(value.first);
            Fill(value.second);
        } else {
            // Handing itself over as the visitor makes the recursion work for records within
            // records, to any depth the types have.
            value.Reflect(*this);
        }
    }

    // The member name plays no part in filling; the parameter is there because Reflect passes it
    // to each visitor.
    template <class T>
    void Field(std::string_view, T& value) {
        Fill(value);
    }
    // Handles members reached through a getter and a setter. V is the getter's result without
    // reference and const, so a fresh value can be built and filled on its own.
    template <class G, class S>
    void Property(std::string_view, G&& get, S&& set) {
        using V = std::remove_cvref_t<std::invoke_result_t<G&>>;
        // A real setter gets the value, so its own rules apply and may change what is stored; the
        // round trip still holds, because it compares texts written after that point. With nullptr
        // as setter, a getter that returns a reference is filled in place, and one that returns a
        // copy is skipped, since filling a copy would have no effect.
        if constexpr (!std::is_same_v<std::decay_t<S>, std::nullptr_t>) {
            V fresh{};
            Fill(fresh);
            set(std::move(fresh));
        } else if constexpr (std::is_lvalue_reference_v<std::invoke_result_t<G&>>) {
            Fill(get());
        }
    }

  private:
    // Both bounds are included, so Int(0, 3) can return 3.
    int Int(int lo, int hi) { return std::uniform_int_distribution<int>(lo, hi)(rng_); }
    std::string Text() {
        // Mixes plain characters with multi-byte ones and with the quote and backslash that JSON
        // must escape. Whole parts are joined, so a multi-byte character is never cut. The index
        // range 0 to 8 used below must match the nine entries.
        static const char* kParts[] = {"a", "Z", "9", "_", " ", "é", "岛", "\"", "\\"};
        std::string s;
        const int n = Int(0, 6);
        for (int i = 0; i < n; ++i) {
            s += kParts[Int(0, 8)];
        }
        return s;
    }
    std::mt19937& rng_;
};

// Adds the round-trip check to the save fixture. It compares texts, so the records need no
// equality operator; a member takes part once its record's Reflect lists it.
class RecordRoundTrip : public SaveFixture {
  protected:
    // Writes a random record through the store and reads it back; the second text equals the
    // first, so every member came back.
    template <class T>
    void Check(const std::string& key) {
        // The fixed seed makes a failure repeatable with the same standard library, whose
        // distributions decide the values drawn from the generator.
        std::mt19937 rng(1234);
        for (int round = 0; round < 20; ++round) {
            // Built anew each round; the filler appends to lists and maps, so a reused record
            // would keep growing.
            T record{};
            RandomFiller filler(rng);
            filler.Fill(record);
            ASSERT_TRUE(StorageUtil::SetObj(key, record, true));
            // Takes the text as the store holds it, which is also printed when reading back fails.
            const std::string first = store_->GetString(key);
            std::optional<T> read = StorageUtil::GetObj<T>(key);
            // Stops here on failure, because the next check dereferences the optional.
            ASSERT_TRUE(read.has_value()) << key << ": " << first;
            EXPECT_EQ(engine::json::ToJson(*read), first) << key;
        }
    }
};

// One line per record type, each under its own store key. A new saved record type is covered only
// after a line is added here.
TEST_F(RecordRoundTrip, EveryRecordReadsBackMemberForMember) {
    Check<PlayerDataInfo>("PlayerDataInfo");
    Check<OtherDataInfo>("OtherDataInfo");
    Check<IslandInfo>("IslandInfo");
    Check<WarPlatformInfo>("WarPlatformInfo");
    Check<ShopInfo>("ShopInfo");
    Check<SpecialGuestInfo>("SpecialGuestInfo");
    Check<ExploreDataInfo>("ExploreDataInfo");
    Check<ResourceStationDataInfo>("ResourceStationDataInfo");
    Check<GuideInfo>("GuideInfo");
}

TEST_F(RecordRoundTrip, NewPlayerRecordHasTheSavedMemberOrder) {
    PlayerDataInfo player;
    engine::json::Document doc;
    ASSERT_TRUE(engine::json::JsonText::Parse(engine::json::ToJson(player), doc));
    std::vector<std::string> names;
    // Works only because the parsed document iterates in the order of the text; a container sorted
    // by key would report other positions.
    for (auto it = doc.begin(); it != doc.end(); ++it) {
        names.push_back(it.key());
    }
    // The full list in order. Adding, renaming or moving a member of the player record makes the
    // comparison fail until this list is changed at the same place.
    const std::vector<std::string> expected = {"_storageKey",
                                               "_accumulateGoldV2",
                                               "_goldV2",
                                               "_goldBuffAchieveV2",
                                               "DLPlatform",
                                               "UserName",
                                               "NeedReloadData",
                                               "DeviceId",
                                               "PlatformUniformId",
                                               "PlatformName",
                                               "Photo",
                                               "BClaimInviteReward",
                                               "Gem",
                                               "IsAddMaxEnergy",
                                               "IsEnergyFullConditionOk",
                                               "SkipResaveGuideInfo",
                                               "IsNewPlayer",
                                               "UserLevel",
                                               "AvatarId",
                                               "IsFarmWatered",
                                               "OwnedAvatarList",
                                               "UserExp",
                                               "MaxItemId",
                                               "IsFirstAcquireGuest",
                                               "LastPlantTime",
                                               "MergeEnergy",
                                               "IsAnimalRest",
                                               "PlayerMaxSpiritCount",
                                               "PlayerSpiritCount",
                                               "CurrentBrickResources",
                                               "TaskStage",
                                               "CurrentSoilResources",
                                               "CurrentWaterResources",
                                               "SupervisorBuffTime",
                                               "OfflineTime",
                                               "SpeedUpTime",
                                               "SpeedUpCount",
                                               "MaxHouseId",
                                               "RateShown",
                                               "FirstLoginUtcTime",
                                               "FirstLoginUtcAdCount",
                                               "LastLoginTime",
                                               "KeepLoginDays",
                                               "NoMoreAds",
                                               "AvatarIcons",
                                               "AdPointArchive",
                                               "TypeGuranteeCnt",
                                               "TypeGuranteeList",
                                               "PurchaseRecord",
                                               "RewardAdRecord",
                                               "RewardNoAdTime",
                                               "IsLoginedWithApple",
                                               "GoldenBoxInterval",
                                               "DropBoxInterval",
                                               "tipsCnt",
                                               "MoleGiftItems",
                                               "IsMoleUnlock",
                                               "MoleGiftTimes",
                                               "FriendMoleGifts",
                                               "AchieveDic",
                                               "FbFirstLoginRewarded",
                                               "EventDatas",
                                               "EventPurchaseInfos",
                                               "TotalTimeLength",
                                               "AchieveRewards",
                                               "TotalAdCount",
                                               "TodayTimeLength",
                                               "Collections",
                                               "PendingOrders",
                                               "GrantedOrderIds",
                                               "LoginRewardGrants"};
    EXPECT_EQ(names, expected);
    // Gold and brick amounts are written as strings, not as JSON numbers, so the comparison is
    // with "10" and "100".
    EXPECT_EQ(doc["_goldV2"], "10");
    // -1 is the start value of the multiplier, the mark that makes the getter compute it on first
    // use.
    EXPECT_EQ(doc["_goldBuffAchieveV2"].get<double>(), -1.0);
    EXPECT_EQ(doc["CurrentBrickResources"], "100");
    EXPECT_EQ(doc["MaxItemId"], 1001);
    EXPECT_EQ(doc["MoleGiftTimes"], -1);
    const std::string name = doc["UserName"].get<std::string>();
    // The default name is "Player_" with 7 characters plus 6 more. Only the length and the prefix
    // are fixed; the length is asserted before the prefix is cut out.
    ASSERT_EQ(name.size(), 13u);
    EXPECT_EQ(name.substr(0, 7), "Player_");
    EXPECT_GT(doc["FirstLoginUtcTime"].get<long long>(), 0);
}

// Pins the text of small records character by character, so a changed default, name or order shows
// at once.
TEST_F(RecordRoundTrip, SmallRecordsHaveTheirDocumentedShapes) {
    PlatformUnitInfo slot;
    EXPECT_EQ(engine::json::ToJson(slot),
              R"({"Index":0,"ItemId":-1,"SpiritCount":20,"CoolDownTime":300,"State":0})");
    WarPlatformInfo board;
    // A pair is written as an object with Item1 and Item2, and the enum as its number:
    // BOXType::Normal becomes 0.
    board.tempItemList.emplace_back(1009, BOXType::Normal);
    EXPECT_EQ(
        engine::json::ToJson(board),
        R"({"_storageKey":"WarPlatformInfo","unitInfoList":[],"tempItemList":[{"Item1":1009,"Item2":0}]})");
    OtherDataInfo other;
    const std::string text = engine::json::ToJson(other);
    EXPECT_NE(text.find(R"("NormalChestCount":3)"), std::string::npos);
    // The closing brace in the pattern makes DropBoxCount the last member of the record, and 0.0
    // shows that a float zero keeps its decimal point.
    EXPECT_NE(text.find(R"("DropBoxCD":0.0,"DropBoxCount":1})"), std::string::npos);
}

// Two new records must differ in their ID, while one record must return the same ID on repeated
// calls. The platform ID of a new record reads as the device ID.
TEST_F(RecordRoundTrip, DeviceIdIsRandomPerInstallAndKept) {
    PlayerDataInfo a;
    PlayerDataInfo b;
    const std::string idA = a.DeviceId();
    EXPECT_EQ(idA.size(), 32u);
    EXPECT_NE(idA, b.DeviceId());
    EXPECT_EQ(a.DeviceId(), idA);
    EXPECT_EQ(a.PlatformUniformId(), idA);
    ASSERT_TRUE(StorageUtil::SetObj("PlayerDataInfo", a, true));
    auto read = StorageUtil::GetObj<PlayerDataInfo>("PlayerDataInfo");
    ASSERT_TRUE(read);
    // A freshly made record would have a different ID, so equality shows that the value came from
    // the stored text.
    EXPECT_EQ(read->DeviceId(), idA);
}

}  // namespace
}  // namespace hx::test
