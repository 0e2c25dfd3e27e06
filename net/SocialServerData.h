// The records of the social exchanges with the game server: shared island data, friends'
// data, watering, stealing, thanks and revenge, the friends ranking, messages and share-box
// chests. Their meaning is that of the social records; this file fixes their wire shapes.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "net/ServerEnvelopes.h"

namespace hx {

// The "type" texts of "social/interact" are these names.
enum class SocialInteractType { farm = 0, fish = 1, watering = 2, thanks = 3, revenge = 4 };
// The kind of interaction a message reports; a record that no reply has filled stays at None.
enum class SnsCommentType { None = 0, stole = 1, watered = 2, thanked = 3 };
// Used as the thanks_status of a message, which starts at None.
enum class CommentStatus { None = 0, Done = 1 };
// An operation of the player on a friend's island.
enum class SnsOptType { None = 0, Steal = 1, Watering = 2, Thanks = 3 };
// The kind of point an operation touches; its name is sent in steal items.
enum class SnsOptTargetType { none = 0, farm = 1, fish = 2 };
// The answer of the permission checks of stealing and watering.
enum class SnsOptStatus { CanOperate = 0, NoTarget = 1, AlreadyOperated = 2, OverTime = 3 };
// What a steal or a watering of a friend's point paid.
enum class StealGainType { gold = 0, material = 1 };

// Work state of one point on an island. The record does not say whether the point is a farm or a
// fish one: that follows from which list of ResFriendResourceData holds it, so keep the two lists
// apart when copying.
struct SnsOperatedRecord {
    int specialWorkerId = 0;
    int index = 0;
    int entityId = 0;
    int startWorkingTime = 0;
    // A new record counts one steal; every producer sets the count itself.
    int haveStolenCount = 1;
    // Starts at zero, unlike the steal count above, so a default record reads as one steal and no
    // watering.
    int haveWateringCount = 0;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(specialWorkerId);
        HX_FIELD(index);
        HX_FIELD(entityId);
        HX_FIELD(startWorkingTime);
        HX_FIELD(haveStolenCount);
        HX_FIELD(haveWateringCount);
    }
};

// One chest entry of a friend's ranking row. The two lists are independent vectors and nothing
// here ties their lengths, so check both sizes before pairing entries by position.
struct FriendChestData {
    int id = 0;
    int time = 0;
    std::vector<int> indexes;
    std::vector<int> item_list;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(id);
        HX_FIELD(time);
        HX_FIELD(indexes);
        HX_FIELD(item_list);
    }
};

// Base part of a stolen item. The amount is text, like the gold and steal_num fields further down,
// so it has to be converted before any arithmetic.
struct SocialInteractStealData {
    std::string name;
    int index = 0;
    std::string material;
    std::string num;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(name);
        HX_FIELD(index);
        HX_FIELD(material);
        HX_FIELD(num);
    }
};

// Adds no fields and inherits Reflect unchanged, so its body is exactly that of ReqBodyData.
struct ReqPullResourceData : ReqBodyData {};

struct ReqPullFriendData : ReqBodyData {
    std::string target_uid;
    template <class V>
    void Reflect(V& v) {
        // This Reflect hides the inherited one, so the base must be visited by hand; without the
        // call its fields would drop out of the request. The other derived records that add fields
        // follow the same pattern, base first.
        ReqBodyData::Reflect(v);
        HX_FIELD(target_uid);
    }
};

struct ReqFarmWaterData : ReqBaseData {
    // Preset to the name of SocialInteractType::watering, so a caller needs to fill in just the
    // target and the base fields.
    std::string type = "watering";
    std::string target_uid;
    template <class V>
    void Reflect(V& v) {
        ReqBaseData::Reflect(v);
        HX_FIELD(type);
        HX_FIELD(target_uid);
    }
};

// Extends a plain record, not a request base, so the items of a steal list carry no envelope
// fields of their own.
struct ReqStealItemData : SocialInteractStealData {
    int houseId = 0;
    int work_id = 0;
    template <class V>
    void Reflect(V& v) {
        SocialInteractStealData::Reflect(v);
        HX_FIELD(houseId);
        HX_FIELD(work_id);
    }
};

struct ReqStealData : ReqBaseData {
    std::string type = "stolen";
    std::string target_uid;
    // One request can report several stolen items from the same target; the list is empty until
    // the caller fills it.
    std::vector<ReqStealItemData> steal_list;
    template <class V>
    void Reflect(V& v) {
        ReqBaseData::Reflect(v);
        HX_FIELD(type);
        HX_FIELD(target_uid);
        HX_FIELD(steal_list);
    }
};

// Interaction upload whose payload type is chosen by the caller. It has no request base and
// therefore lists app_id and user_id itself; both start empty and must be set along with type,
// which has no preset here.
template <class T>
struct UploadSocialInteractData {
    std::string app_id;
    std::string user_id;
    std::string target_uid;
    std::string type;
    // T must be default-constructible and something the visitor can handle. The braces
    // value-initialize it, so a payload of plain numbers starts at zero instead of holding
    // garbage.
    T extra_data{};
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(app_id);
        HX_FIELD(user_id);
        HX_FIELD(target_uid);
        HX_FIELD(type);
        HX_FIELD(extra_data);
    }
};

// A bare payload without envelope fields, holding just the id of a message.
struct ReqThankData {
    int msg_id = 0;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(msg_id);
    }
};

// Common core of the shared island data. It is the base of ReqResSnsFriendData and
// ResPullResourceDetailData and is also embedded in ResFriendRankData, so a field added or renamed
// here changes the upload, the own pull and the ranking rows together.
struct ResFriendResourceData {
    int houseId = 0;
    std::string user_id;
    std::string nickname;
    std::string gold;
    std::vector<SnsOperatedRecord> fishServerDataList;
    std::vector<SnsOperatedRecord> farmServerDataList;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(houseId);
        HX_FIELD(user_id);
        HX_FIELD(nickname);
        HX_FIELD(gold);
        HX_FIELD(fishServerDataList);
        HX_FIELD(farmServerDataList);
    }
};

struct ReqResSnsFriendData : ResFriendResourceData {
    // Starts at 1, whereas the level of a ranking row starts at 0.
    int user_level = 1;
    template <class V>
    void Reflect(V& v) {
        ResFriendResourceData::Reflect(v);
        HX_FIELD(user_level);
    }
};

struct ReqUserShareData : ReqBaseData {
    // Nested under its own key and not merged into the request, so the record's user_id and other
    // fields cannot collide with those of the base.
    ReqResSnsFriendData resource_data;
    template <class V>
    void Reflect(V& v) {
        ReqBaseData::Reflect(v);
        HX_FIELD(resource_data);
    }
};

struct ReqFriendList : ReqBodyData {
    // The ranking asked for unless the caller names another.
    std::string leaderboard_name = "gold";
    std::vector<std::string> friends;
    template <class V>
    void Reflect(V& v) {
        ReqBodyData::Reflect(v);
        HX_FIELD(leaderboard_name);
        HX_FIELD(friends);
    }
};

struct ReqPullSnsMessagesData : ReqBodyData {
    int msg_id = 0;
    int count = 0;
    template <class V>
    void Reflect(V& v) {
        ReqBodyData::Reflect(v);
        HX_FIELD(msg_id);
        HX_FIELD(count);
    }
};

// Describes one chest position and the items in it. It names no target user; ReqChestList below is
// the counterpart that carries a target_uid and no items.
struct ReqShareChestList : ReqBodyData {
    int chest_id = 0;
    int index = 0;
    std::vector<int> item_list;
    template <class V>
    void Reflect(V& v) {
        ReqBodyData::Reflect(v);
        HX_FIELD(chest_id);
        HX_FIELD(index);
        HX_FIELD(item_list);
    }
};

struct ReqChestList : ReqBodyData {
    int chest_id = 0;
    int index = 0;
    std::string target_uid;
    template <class V>
    void Reflect(V& v) {
        ReqBodyData::Reflect(v);
        HX_FIELD(chest_id);
        HX_FIELD(index);
        HX_FIELD(target_uid);
    }
};

// The own shared data as "social/pullResourceData" sends it: the friend record's fields, with
// no house (-1) until one is named.
struct ResPullResourceDetailData : ResFriendResourceData {
    // Assigned in the body because houseId belongs to the base and cannot be set in this
    // constructor's initializer list. The base default of 0 would otherwise look like a real house
    // number.
    ResPullResourceDetailData() { houseId = -1; }
};

// The reply of "social/pullResourceData": the envelope and a top-level "resource_data".
struct ResPullResourceData : ResBaseData {
    // Optional, so a reply without the data differs from one holding default values; test it
    // before use.
    std::optional<ResPullResourceDetailData> resource_data;
    template <class V>
    void Reflect(V& v) {
        ResBaseData::Reflect(v);
        HX_FIELD(resource_data);
    }
};

// Reads just the "resource_data" part, with no envelope, and in the fuller form that includes
// user_level.
struct ParseServerData {
    std::optional<ReqResSnsFriendData> resource_data;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(resource_data);
    }
};

// One friend in the ranking. The fields user_id, nickname and gold exist both here and inside
// resource_data; they are filled separately and nothing in this record keeps the two sets equal.
struct ResFriendRankData {
    std::string user_id;
    int user_level = 0;
    std::string platform_uid;
    std::string nickname;
    std::string avatar;
    std::string gold;
    int have_stolen_count = 0;
    ResFriendResourceData resource_data;
    std::vector<FriendChestData> chest_data;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(user_id);
        HX_FIELD(user_level);
        HX_FIELD(platform_uid);
        HX_FIELD(nickname);
        HX_FIELD(avatar);
        HX_FIELD(gold);
        HX_FIELD(have_stolen_count);
        HX_FIELD(resource_data);
        HX_FIELD(chest_data);
    }
};

// One message about what another player did. Both ResRankingData and ResSnsMessagesData hold lists
// of it, so a change of shape affects the ranking reply and the message reply alike.
struct ResCommentData {
    int msg_id = 0;
    SnsCommentType type = SnsCommentType::None;
    std::string interact_uid;
    std::string nickname;
    std::string steal_material;
    std::string steal_num;
    CommentStatus thanks_status = CommentStatus::None;
    int update_time = 0;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(msg_id);
        HX_FIELD(type);
        HX_FIELD(interact_uid);
        HX_FIELD(nickname);
        HX_FIELD(steal_material);
        HX_FIELD(steal_num);
        HX_FIELD(thanks_status);
        HX_FIELD(update_time);
    }
};

struct ResRankingData {
    // Stands beside the lists because it belongs to the whole reply and not to a single friend's
    // row.
    int have_watering_count = 0;
    std::vector<ResFriendRankData> rank_list;
    std::vector<ResCommentData> msg_list;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(have_watering_count);
        HX_FIELD(rank_list);
        HX_FIELD(msg_list);
    }
};

using ResSnsGetList = ResData<ResRankingData>;

// Has the same msg_list as the ranking reply, without the ranking, so both can be read by the same
// message code.
struct ResSnsMessagesData {
    std::vector<ResCommentData> msg_list;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(msg_list);
    }
};

using ResPullSnsMessagesData = ResData<ResSnsMessagesData>;

}  // namespace hx
