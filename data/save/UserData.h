// The game server's user entry, read from the server's JSON under these member names. Not saved.
#pragma once

#include <cstdint>
#include <string>

#include "core/JsonDataBase.h"
#include "data/save/ResponseBodyData.h"
#include "engine/json/Document.h"
#include "engine/reflect/Reflect.h"

namespace hx {

class UserData : public JsonDataBaseT<UserData> {
  public:
    std::int64_t user_id = 0;
    std::string device_id;
    std::string platform;
    std::string platform_uid;
    std::string nickname;
    std::string avatar;
    int user_level = 0;
    int user_exp = 0;
    std::string gold;
    int diamond = 0;
    int point = 0;
    int score = 0;
    std::string extra_data;
    std::string country;
    std::string area_id;
    // A list of values of any kind, kept as the server sent them.
    engine::json::Document user_type = engine::json::Document::array();

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(user_id);
        HX_FIELD(device_id);
        HX_FIELD(platform);
        HX_FIELD(platform_uid);
        HX_FIELD(nickname);
        HX_FIELD(avatar);
        HX_FIELD(user_level);
        HX_FIELD(user_exp);
        HX_FIELD(gold);
        HX_FIELD(diamond);
        HX_FIELD(point);
        HX_FIELD(score);
        HX_FIELD(extra_data);
        HX_FIELD(country);
        HX_FIELD(area_id);
        HX_FIELD(user_type);
    }
};

// A reply body carrying one user.
struct UserDataBody : ResponseBodyData {
    UserData user;

    template <class V>
    void Reflect(V& v) {
        ResponseBodyData::Reflect(v);
        HX_FIELD(user);
    }
};

}  // namespace hx
