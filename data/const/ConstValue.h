// The game's built-in tuning values: id ranges, timers, limits, rates, quality colours, the
// player levels that unlock features, and a few flags that change while the game runs.
#pragma once

#include <array>
#include <map>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <glm/vec3.hpp>
#include <glm/vec4.hpp>

#include "core/ClassExtension.h"

namespace hx {

// Features unlocked by player level. None and SnsFriendRank share the value 0.
enum class FuncUnLockType : int {
    None = 0,
    SnsFriendRank = 0,
    Event = 1,
    EventFriendRank = 2,
    Explore = 3,
    Museum = 4,
};

class ConstValue {
  public:
    // The player level that unlocks a feature and whether the unlock is announced.
    class FuncUnlock : public ClassExtension {
      public:
        FuncUnlock(int level, bool playAnima) : Level(level), PlayAnima(playAnima) {}
        int Level = 0;
        bool PlayAnima = false;
    };

    // Ids and id ranges.
    static constexpr int MIN_ITEM_ID = 1001;
    static constexpr int EventWorkManId = 10001;
    static constexpr int NORMAL_BUG_ID = 1001;
    static constexpr int MIN_UNLOCK_WORKER_AD = 1007;
    static constexpr int MIN_UNLOCK_EVENT_WORKER_AD = 10007;
    static constexpr int MIN_HOUSE_ID = 1001;
    static constexpr int MAX_HOUSE_ID = 3010;
    static constexpr int INITIAL_ISLAND_ID = 1001;
    static constexpr int STEP_START_ID = 1005;
    static constexpr int NORMAL_GUEST = 6002;
    static constexpr int FIRST_FREE_ORNAMENT_ID = 101102;
    static constexpr int SHOWN_RATE_HOUSE = 1002;
    static constexpr int MIN_UNLOCK_NOVICE_PKG = 1001;
    static constexpr int FB_AVATAR_ICON_MIN_ID = 9000000;

    // House block tags.
    static constexpr std::string_view TAG_POTHOLING = "Potholing";
    static constexpr std::string_view TAG_BUILDHOUSE = "BuildHouse";
    static constexpr std::string_view TAG_WATERING = "Watering";

    // Houses, workers and the merge board.
    static constexpr int NORMAL_HOUSE_TAG = 0;
    static constexpr int NORMAL_GROUND_NUM = 10;
    static constexpr int GOLD_BOX_MIN_LEVEL = 5;
    static constexpr int GOLD_BOX_ADD_VALUE = 600;
    static constexpr int UNLOCK_DRIFTING_LEVEL = 4;
    static constexpr int MAX_DROP_BOX_COUNT = 3;
    static constexpr std::array<int, 8> TYPE_GUARENTEE_LIST = {2, 3, 1, 2, 3, 2, 3, 1};
    static constexpr int SPECILAL_MAX_LEVEL = 100;
    static constexpr int PLAYER_BUILD_SPEED_RATE = 3;
    static constexpr float SPECIAL_WORKER_BASE_MOVE_SPEED = 2.0f;
    static constexpr float WORK_SPEEDUP_RATE = 1.5f;
    static constexpr float WORK_CRITICAL_RATE = 2.0f;
    static inline const glm::vec3 manNormalScale{1.0f, 1.0f, 1.0f};
    static constexpr int BuildStepCount = 10;
    static constexpr int EventFloorCount = 36;
    static constexpr int MaxEventBorderY = 18;
    static constexpr int FirstFloorY = -9;
    static constexpr float DESIGN_SCREEN_WIDTH = 750.0f;
    static constexpr float DESIGN_SCREEN_HEIGHT = 1334.0f;

    // Player energy, boosts and offline earnings.
    static constexpr int INITAL_PLAYER_TIMES = 300;
    static constexpr int INITIAL_SPIRIT_TIMES = 20;
    static constexpr int SPIRIT_COOLDOWN_TIME = 300;
    static constexpr int RECOVER_SPIRIT_PERSECOND = 4;
    static constexpr int RECOVER_SPIRIT_MERGE_TIME = 20;
    static constexpr int INITIAL_SUPERVISOR_TIMES = 300;
    static constexpr int MAX_OFFLINE_TIME = 7200;
    static constexpr int OFFLINE_COST_GEM = 10;
    static constexpr int SPEEDUP_BAG_ADD_TIME = 60;
    static constexpr int GEM_BAG_ADD_VALUE = 1;
    static constexpr float FRIEND_BUFF_RATE = 0.05f;
    static constexpr int TOTAL_INVITE_FRIEND_COUNT = 20;
    static constexpr float KEEP_UNBUILD_TIME = 15.0f;

    // Exploration, farms and friends.
    static constexpr int RECOVER_EXPLORE_TICKET_TIME = 1800;
    static constexpr int EXPLORE_TICKET_MAX = 10;
    static constexpr int FRIEND_WATER_BUFFTIME = 600;
    static constexpr float STOLEN_DEBUFF_VALUE = 0.1f;
    static constexpr int DAILY_STOLEN_MAX_COUNT = 10;
    static constexpr float SNS_STOLEN_ONECE = 0.1f;
    static constexpr float SNS_STOLEN_MAX_LIMIT = 0.5f;
    static constexpr int FARM_DAILY_WATERED_MAX_COUNT = 3;
    static constexpr int FRIENDS_DATA_PULL_INTERVAL_TIME = 5;
    static constexpr int PULL_NEWEST_MSG_MAX_COUNT = 50;
    static constexpr int REFRESH_RANK_TIME = 3;
    static constexpr std::string_view DEFAULT_GOLD = "0";
    static constexpr int DEFAULT_MATERIAL = -1;

    // Shop, chests and rewards.
    static constexpr int FRAGMENT_REFRESH_COUNT = 3;
    static constexpr std::array<int, 3> SHOP_FRAGMENT_GEM = {2, 3, 5};
    static constexpr int NORMAL_CHEST_WAIT_TIME = 0;
    static constexpr int NORMAL_CHEST_COUNT = 3;
    static constexpr int MIN_UNLOCK_NO_AD = 6;
    static constexpr int FB_LOGIN_REWARD = 10;

    // Timers of ads and bonus boxes.
    static constexpr int AD_DEFAULT_WATCH_TIME = 50;
    static constexpr int AD_DEFAULT_REDUCE_TIME = 10;
    static constexpr int AD_DEFAULT_MIN_TIME = 50;
    static constexpr int AD_DEFAULT_MAX_TIME = 120;
    static constexpr int AIR_DEFAULT_ORG_TIME = 30;
    static constexpr int AIR_DEFAULT_REDUCE_TIME = 0;
    static constexpr int AIR_DEFAULT_MIN_TIME = 30;
    static constexpr int AIR_DEFAULT_MAX_TIME = 30;
    static constexpr float DRIFTING_BOX_APPEAR_TIME = 30.0f;
    static constexpr float MOLE_GIFT_RATE = 0.004f;
    static constexpr int MOLE_MAX_TIMES = 3;
    static constexpr int MOLE_MAX_ITEMS = 10;
    static constexpr float BRICK_FLY_DELAY_TIME = 0.7f;
    static constexpr float BRICK_APPEAR_DELAY_TIME = 2.7f;
    static constexpr float CHECK_DELAY_TIME = 0.15f;

    // Further values.
    static constexpr int MAX_MERGE_ENERGY = 30;
    static constexpr int NORMAL_EVENT_ID = 10001;
    static constexpr int MIN_GEMBUG_ID = 1002;
    static constexpr int MIN_ADBUG_ID = 1002;
    static constexpr std::string_view ICON_PATH = "resources://WorkMan/";
    static constexpr int FIRST_OPEN_NORMAL_CHEST = 1080;
    static constexpr int MAN_SPEED_RATE = 20;
    static constexpr int MIN_SLOT_NUM = 4;
    static constexpr float TIME_CAMERAZOOM = 2.0f;
    static constexpr float COIN_RATE = 1.4f;
    static constexpr float TIME_FOR_EACH_BLOCK = 0.3f;
    static constexpr float WORK_INIT_SPEEDUP_TIME = 3.0f;
    static constexpr int RECOVER_SPIRIT_TIME = 3;
    static constexpr std::string_view TIP_COINS = "Not enough coins";
    static constexpr std::string_view TIP_GEMS = "Not enough gems";
    static constexpr std::string_view TIP_SPACES = "Not enough spaces, merge more workers";
    static constexpr std::string_view TIP_ENERGY = "Merge to get more energy";
    static constexpr std::string_view TIP_TRASH = "Drag workers here to sell";
    static constexpr int BONUS_PERCENT_MIN_TIME = 25;
    static constexpr int BONUS_PERCENT_MAX_TIME = 40;
    static constexpr int EVENT_HOUSE_TAG = 1;
    static constexpr int MAX_ASSIGNED_COUNT = 3;
    static constexpr int MAX_FISH_SLOTS = 3;
    static constexpr int MAX_FARM_SLOTS = 3;
    static constexpr int REBUILD_MAX_LEVEL = 100;
    static constexpr int GOLD_BAG_ADD_TIME = 300;
    static constexpr int FLOAT_REWARD_TIME = 30;
    static constexpr int MinEventBorderY = -132;
    static constexpr int NEED_HURRY_PRODUCTION_COUNT = 30;

    // Flags that change while the game runs (start values).
    static inline bool BHURRY_PRODUCTION = false;
    static inline bool TOUCHED_ANIMALS = false;
    static inline bool ISCAMERA_FOCUS = false;
    static inline bool BCAMERA_ISINTIAL = true;
    static inline bool CAN_UPLOAD_CLOUD_DATA = false;
    static inline std::string CLOUND_SERVER_DATA;
    // Puts the run-time flags back to their start values (tests).
    static void ResetRuntimeFlags();

    // Quality colours (quality 1 rare, 2 epic, 3 legendary), RGBA in 0..1.
    static const glm::vec4 QUALITY_CLOLOR_RARE;
    static const glm::vec4 QUALITY_CLOLOR_EPIC;
    static const glm::vec4 QUALITY_CLOLOR_LEGENDARY;

    // Lists indexed by quality 0..3; entry i maps the name of quality i ("Lock", "Rare",
    // "Epic", "Legendary") to its colour.
    using ColorList = std::vector<std::map<std::string, glm::vec4>>;
    static const ColorList LevelOutLineColor;
    static const ColorList ProgressColor;
    static const ColorList CollectionShardColor;
    static const ColorList ProgressBGColor;

    // Unlock levels by feature, in table order.
    static const std::vector<std::pair<FuncUnLockType, FuncUnlock>> _unlockInfo;

    // EventWorkManId in the event scene, else MIN_ITEM_ID.
    static int GetMinItem();
    // 2 epic, 3 legendary, every other value rare.
    static glm::vec4 GetQualityColor(int iQuality);
    // White for an empty key; the colour of the first map of ProgressColor holding the key;
    // (0, 0, 0, 0) when none holds it.
    static glm::vec4 GetProgressColor(std::string_view iKey);
    // The unlock level of the feature, 0 when it is not listed.
    static int GetUnlockLevel(FuncUnLockType iType);
    // The announced features that unlock at exactly this level, in table order.
    static std::vector<FuncUnLockType> GetUnlockFuncTypes(int iLevel);
    // The localized description of a collection buff type 1..16 (its key when the text is
    // empty, with an error line); empty for any other type.
    static std::string GetCollectionBuffDescTxt(int iBuffType);
};

// Keys of the remote global configuration.
class GlobalCfgKey {
  public:
    static constexpr std::string_view shareConfig = "shareConfig";
    static constexpr std::string_view userValueCount = "userValueCount";
};

}  // namespace hx
