// The login exchange and the records around it: the login request, its reply (the account,
// the forced rewards, the server's clock and the login token), the invitation upload, the A/B
// configuration request and its ids, and the error report. (The global configuration keys are
// GlobalCfgKey in data/const/ConstValue.h.)
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "net/ServerEnvelopes.h"

namespace hx {

struct LoginJsonData : ReqBodyData {
    std::string nickname;
    std::string device_id;
    std::string avatar;
    std::string platform = "guest";
    std::string platform_uid = "dev_id_5";
    std::string fcm_token;
    // The grant ids of the login rewards saved since the last login: the server hands out the
    // others again.
    std::vector<std::string> granted_rewards;
    template <class V>
    void Reflect(V& v) {
        ReqBodyData::Reflect(v);
        HX_FIELD(nickname);
        HX_FIELD(device_id);
        HX_FIELD(avatar);
        HX_FIELD(platform);
        HX_FIELD(platform_uid);
        HX_FIELD(fcm_token);
        HX_FIELD(granted_rewards);
    }
};

struct ResUserData {
    std::string user_id;
    std::string platform;
    std::string platform_uid;
    std::string nickname;
    std::string avatar;
    int user_level = 0;
    std::string gold;
    std::string country;
    std::string area_id;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(user_id);
        HX_FIELD(platform);
        HX_FIELD(platform_uid);
        HX_FIELD(nickname);
        HX_FIELD(avatar);
        HX_FIELD(user_level);
        HX_FIELD(gold);
        HX_FIELD(country);
        HX_FIELD(area_id);
    }
};

struct ResRewardDetail {
    std::string id = "0";
    std::string value = "0";
    std::string type = "1";
    // The server's id of this grant: a reward of one id is granted once ("" from a server that
    // hands each reward out only once).
    std::string grant_id;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(id);
        HX_FIELD(value);
        HX_FIELD(type);
        HX_FIELD(grant_id);
    }
};

struct ResForceData {
    std::string user_id = "0";
    int app_id = 0;
    std::vector<ResRewardDetail> reward;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(user_id);
        HX_FIELD(app_id);
        HX_FIELD(reward);
    }
};

struct ResUserLoginDetail {
    ResUserData user;
    ResForceData force_data;
    std::int64_t server_time = 0;
    std::int64_t reset_time = 0;
    // The login token for every later request (kept in memory only, never logged).
    std::string token;
    // The server found the account by the install's device id (the install key was new).
    bool recovered = false;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(user);
        HX_FIELD(force_data);
        HX_FIELD(server_time);
        HX_FIELD(reset_time);
        HX_FIELD(token);
        HX_FIELD(recovered);
    }
};

struct ResUserLoginData : ResData<ResUserLoginDetail> {};

struct RequestInviteFriendData {
    std::string app_id;
    std::string user_id;
    std::string invite_id;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(app_id);
        HX_FIELD(user_id);
        HX_FIELD(invite_id);
    }
};

struct RemoteConfigData {
    std::string user_id;
    std::string app_id;
    std::vector<std::string> cfg_ids;
    std::string version;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(user_id);
        HX_FIELD(app_id);
        HX_FIELD(cfg_ids);
        HX_FIELD(version);
    }
};

// The report of the data host. Its own text "version" (the client version) takes the place of
// the envelope's number in the written body.
struct ReqErrorInfoData : ReqBodyData {
    std::string event_id;
    std::string value;
    std::int64_t time = 0;
    int user_level = 0;
    std::string gold;
    int diamond = 0;
    int point = 0;
    std::string version;
    template <class V>
    void Reflect(V& v) {
        ReqBodyData::Reflect(v);
        HX_FIELD(event_id);
        HX_FIELD(value);
        HX_FIELD(time);
        HX_FIELD(user_level);
        HX_FIELD(gold);
        HX_FIELD(diamond);
        HX_FIELD(point);
        HX_FIELD(version);
    }
};

// The A/B configuration ids (sent and compared as their decimal text).
enum class ERemoteCfg {
    None = 0,
    FacebookBtn = 1,
    GoldenBox = 2,
    AirDrop = 3,
    iOSPurchaseBtn = 4,
    Interstitial = 5,
    BuildNeed = 6,
    AdRewardRate = 7,
    QuickBuyItemType = 8,
    DropBoxCD = 9,
    MaxValue = 10,
};

}  // namespace hx
