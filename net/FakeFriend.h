// The three bot friends every player has. They are made on the device from the player's own
// progress (house and level), never reach the game server, and are kept in the key-value store:
// their island data as JSON under the bot's user id, and the times of the last gold and level
// refresh, so that both change at most once a local day.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "net/SnsData.h"
#include "net/SocialServerData.h"

namespace hx {

enum class WorkerType : int;

enum class FakeFriendType : int { Low = 0, Mid = 1, High = 2 };

class FakeFriend : public ClassExtension {
  public:
    static constexpr int FAKE_FRIENDS_COUNT = 3;
    // Display name, id suffix, avatar icon, house offset below the island's top house and the
    // level range below the player's level, by type.
    static constexpr std::array<const char*, 3> FAKE_FRIEND_NAME_POOL = {"Rolf", "Maren", "Bjorn"};
    static constexpr std::array<const char*, 3> FAKE_FRIEND_UID_POOL = {"a", "b", "c"};
    static constexpr std::array<const char*, 3> FAKE_FRIEND_HEAD_POOL = {
        "avatar_icon_robot1", "avatar_icon_robot3", "avatar_icon_robot2"};
    static constexpr std::array<int, 3> FAKE_FRIEND_HOUSE_OFFSET = {3, 2, 1};
    static constexpr std::array<int, 3> FAKE_FRIEND_LEVEL_MIN = {-8, -4, -2};
    static constexpr std::array<int, 3> FAKE_FRIEND_LEVEL_MAX = {-5, -3, -1};
    // Base gold by the position of the bot's house on the current island.
    static constexpr std::array<const char*, 10> FAKE_GOLDE_POOL = {
        "524340",       "4515258",       "157754624",      "5169306020",      "51693060200",
        "516930602000", "5169306020000", "51693060200000", "516930602000000", "5169306020000000"};
    static constexpr const char* kFirstGold = "1000";
    static constexpr const char* kGoldTimeKey = "FakeFriend_";
    static constexpr const char* kLevelTimeKey = "FakeFriend_Level_";
    // A point's saved stolen count holds for a day after the point's start.
    static constexpr std::int64_t kStealCountKeepSeconds = 86401;

    // Stores the type and generates (and saves) the bot's island data.
    explicit FakeFriend(FakeFriendType iType);

    FakeFriendType fakeFriendType;
    ReqResSnsFriendData FakeFriendServerData;

    ReqResSnsFriendData GenFakeFriendData();
    int GetHouseId() const;
    // The saved gold, or once a local day 110 % of it or more (see _getFakeGold).
    std::string getFakeGold(const std::optional<ReqResSnsFriendData>& iSaved,
                            const std::string& iUserId);
    // The larger of last x 1.1 and the base gold of the bot's house x 50..119 %, whole.
    std::string _getFakeGold(const std::string& iLast) const;
    int GetFakeFriendLevel(const std::optional<ReqResSnsFriendData>& iSaved,
                           const std::string& iUserId);
    int _getFakeFriendLevel() const;
    int GetStealCount(int iHouseId, bool iIsFarm, std::int64_t iNow,
                      const std::optional<ReqResSnsFriendData>& iSaved, int iIndex) const;
    int GetWaterCount() const;
    std::string GetFakeName() const;
    std::string GetFakeHeadImgPath() const;
    std::string getFakeUserID() const;
    void SaveData() const;
    // What the friend list takes of the bot.
    FakeFriendEntry Entry() const;

    static std::string FakeName(FakeFriendType iType);
    static std::string FakeUserId(FakeFriendType iType);
    // The special-guest ids of that worker type, in table order.
    static std::vector<int> GetWorkersIds(WorkerType iType);
    static int GetFarmerId(int iIndex);
    static int GetFisherId(int iIndex);
    // The three bots, Low, Mid and High, as the friend list takes them (generated and saved).
    static std::vector<FakeFriendEntry> CreateFakeFriendEntries();

    // A uniform whole number of [iMin, iMax] from the bots' generator.
    static int Draw(int iMin, int iMax);
    // Makes the bots' draws repeatable.
    static void Seed(std::uint32_t iSeed);

  private:
    std::size_t Slot() const { return static_cast<std::size_t>(fakeFriendType); }
    static std::mt19937& Rng();
};

}  // namespace hx
