/*
 * Keeps the global ranking and the player's own row in static state shared with the ranking views.
 * A push sends the player's values, then requests the ranking; the pull's callback builds the own
 * row from the player record and the pulled position and sets hasPulledSelf. That flag decides
 * whether GetMyRankData returns the stored row or composes one on the spot. The built-in rows are
 * parsed from text on request and never enter globalRankList.
 */
#include "net/RankDataManager.h"

#include "core/GameLog.h"
#include "core/UtilsJson.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"

namespace hx {

namespace {

// The substitute rows: ids, names, avatars and abbreviated gold are content.
constexpr const char* kFakeRankData = R"json([
{"user_id":"90000001","nickname":"Marisol","avatar":"avatar_icon_7","user_level":0,"user_exp":1,"gold":"8.4t","diamond":null,"point":null,"score":null,"extra_data":null,"pos":-1},
{"user_id":"90000002","nickname":"Tobiah","avatar":"avatar_icon_3","user_level":0,"user_exp":1,"gold":"6.9t","diamond":null,"point":null,"score":null,"extra_data":null,"pos":-1},
{"user_id":"90000003","nickname":"Ingrid","avatar":"avatar_icon_12","user_level":0,"user_exp":1,"gold":"5.2t","diamond":null,"point":null,"score":null,"extra_data":null,"pos":-1},
{"user_id":"90000004","nickname":"Kofi","avatar":"avatar_icon_5","user_level":0,"user_exp":1,"gold":"3.7t","diamond":null,"point":null,"score":null,"extra_data":null,"pos":-1},
{"user_id":"90000005","nickname":"Sunniva","avatar":"avatar_icon_9","user_level":0,"user_exp":1,"gold":"2.1t","diamond":null,"point":null,"score":null,"extra_data":null,"pos":-1},
{"user_id":"90000006","nickname":"Arvid","avatar":"avatar_icon_1","user_level":0,"user_exp":1,"gold":"1.4t","diamond":null,"point":null,"score":null,"extra_data":null,"pos":-1},
{"user_id":"90000007","nickname":"Leilani","avatar":"avatar_icon_11","user_level":0,"user_exp":1,"gold":"980.5b","diamond":null,"point":null,"score":null,"extra_data":null,"pos":-1},
{"user_id":"90000008","nickname":"Dmitri","avatar":"avatar_icon_4","user_level":0,"user_exp":1,"gold":"712.3b","diamond":null,"point":null,"score":null,"extra_data":null,"pos":-1},
{"user_id":"90000009","nickname":"Oona","avatar":"avatar_icon_8","user_level":0,"user_exp":1,"gold":"455.0b","diamond":null,"point":null,"score":null,"extra_data":null,"pos":-1},
{"user_id":"90000010","nickname":"Rafael","avatar":"avatar_icon_2","user_level":0,"user_exp":1,"gold":"301.8b","diamond":null,"point":null,"score":null,"extra_data":null,"pos":-1},
{"user_id":"90000011","nickname":"Yuki","avatar":"avatar_icon_10","user_level":0,"user_exp":1,"gold":"120.6b","diamond":null,"point":null,"score":null,"extra_data":null,"pos":-1},
{"user_id":"90000012","nickname":"Elsbeth","avatar":"avatar_icon_6","user_level":0,"user_exp":1,"gold":"64.2b","diamond":null,"point":null,"score":null,"extra_data":null,"pos":-1}
])json";

// Points into the current game data and is null when there is none, so callers check it and look
// it up again instead of keeping it.
PlayerDataInfo* Player() {
    GameData* data = GameDataManager::Instance().FindGameData();
    return data != nullptr ? &data->playerInfo : nullptr;
}

}  // namespace

void RankDataManager::PushSelfDataToGlobalRanking() {
    PlayerDataInfo* player = Player();
    // Stays empty without a player record or a current icon; the callback then stores an empty
    // avatar.
    std::optional<std::string> iconName;
    int level = 0;
    std::string gold;
    if (player != nullptr) {
        if (AvatarIconData* icon = player->AvatarIcons().GetCurAvatarIconData()) {
            iconName = icon->IconName;
        }
        level = player->UserLevel();
        gold = player->GetAccumulateGold();
    }
    ServerUtil::SetRankInfo(1, level, "0", gold, 48, "");
    // The icon name is captured by value, since the callback may run after this function has
    // returned. It is therefore the icon as of the push, while name, level and gold are read again
    // when the callback runs.
    ServerUtil::PullDataFromGlobalRanking([iconName] {
        GameLog::Info("RankDataManager", "RankDataManager::SetRankData():更新成功");
        GameLog::Info("RankDataManager", "RankDataManager::SetRankData():Count = " +
                                             std::to_string(globalRankList.size()));
        PlayerDataInfo* owner = Player();
        GlobalRankData row;
        row.user_id = ServerUtil::userId;
        row.avatar = iconName.value_or("");
        row.nickname = owner != nullptr ? owner->UserName() : "";
        row.score = "0";
        row.user_level = owner != nullptr ? owner->UserLevel() : 0;
        row.gold = owner != nullptr ? owner->GetAccumulateGold() : "";
        // Still 0-based: a myPos of 0 is the first place, which the row display turns into 1.
        // kUnranked passes through as -1.
        row.pos = myPos;
        myRankData = row;
        // Set after myRankData is complete; from here on GetMyRankData returns the stored row
        // until Reset, and its gold changes only with another pull.
        hasPulledSelf = true;
        SocialContactManager& social = SocialContactManager::Instance();
        // The friends list shows the player too, so its own entry gets the same gold, but only if
        // that entry already exists.
        if (social.SelfData() && owner != nullptr) {
            social.AddSelf().Gold = owner->GetAccumulateGold();
        }
    });
}

GlobalRankData RankDataManager::GetMyRankData() {
    if (hasPulledSelf) {
        return myRankData;
    }
    // No good pull yet: the player's own values rather than placeholders.
    GlobalRankData row = myRankData;
    if (PlayerDataInfo* player = Player()) {
        row.user_id = ServerUtil::userId;
        row.nickname = player->UserName();
        row.gold = player->GetAccumulateGold();
        row.user_level = player->UserLevel();
        if (AvatarIconData* icon = player->AvatarIcons().GetCurAvatarIconData()) {
            row.avatar = icon->IconName.value_or("");
        }
    }
    return row;
}

std::vector<GlobalRankData> RankDataManager::GetFakeRankData() {
    auto rows =
        UtilsJsonList<GlobalRankData>::ConvertListFromJsonString(kFakeRankData, "GetFakeRankData");
    // Text that fails to convert gives an empty list, so callers must check the size before
    // indexing. Each row carries pos -1, which makes the list display number it by its index.
    return rows.value_or(std::vector<GlobalRankData>{});
}

// Returns the static state to the starting values in the class declaration. The two sets are
// written out separately, so a changed default must be changed in both places.
void RankDataManager::Reset() {
    myRankData = GlobalRankData{};
    myRankData.nickname = "Player_me";
    myRankData.gold = "999999";
    myRankData.pos = -1;
    hasPulledSelf = false;
    globalRankList.clear();
    myPos = kUnranked;
    showLoginButton = true;
    inviteFriendList.clear();
}

}  // namespace hx
