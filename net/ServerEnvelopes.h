// The envelopes of every exchange with the game server: the reply codes, the request bases
// (application and user id, and the protocol version) and the reply bases (code, message and
// the reply's data). A request record takes the current application and user id when it is
// made.
#pragma once

#include <string>
#include <vector>

#include "data/save/UserData.h"
#include "engine/reflect/Reflect.h"

namespace hx {

enum class ServerStatus {
    // Not a server code: a reply that carries no "code" never counts as a success.
    Missing = -1,
    OK = 0,
    ParamsError = 101,
    UserNotExist = 103,
    SeverError = 503,
    WateringFull = 2201,
    StealFull = 2202,
    AlreadyStolen = 2203,
};

struct ReqBaseData {
    std::string app_id;
    std::string user_id;
    ReqBaseData();
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(app_id);
        HX_FIELD(user_id);
    }
};

struct ReqBodyData : ReqBaseData {
    int version;
    ReqBodyData();
    template <class V>
    void Reflect(V& v) {
        ReqBaseData::Reflect(v);
        HX_FIELD(version);
    }
};

struct ResBaseData {
    ServerStatus code = ServerStatus::Missing;
    std::string msg;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(code);
        HX_FIELD(msg);
    }
};

template <class T>
struct ResData : ResBaseData {
    T data{};
    template <class V>
    void Reflect(V& v) {
        ResBaseData::Reflect(v);
        HX_FIELD(data);
    }
};

template <class T>
struct ServerDataInfo {
    ServerStatus code = ServerStatus::Missing;
    std::string msg = "test";
    T data{};
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(code);
        HX_FIELD(msg);
        HX_FIELD(data);
    }
};

template <class T>
struct ResBaseListData {
    ServerStatus code = ServerStatus::Missing;
    std::string msg;
    std::vector<T> data;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(code);
        HX_FIELD(msg);
        HX_FIELD(data);
    }
};

using ResLoginData = ServerDataInfo<UserDataBody>;

struct RankInfoData {
    std::string app_id;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(app_id);
    }
};

}  // namespace hx
