// The records of the timed-event exchanges: the build progress upload, the event ranking
// request and reply, and the event list request (the event items are in ResEventTimeItem.h).
#pragma once

#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"
#include "net/ServerEnvelopes.h"

namespace hx {

// Plain records that list their fields in Reflect for a visitor to read or write. The two requests
// with fields of their own call the base Reflect first, since the base fields would otherwise be
// left out. The reply nests: ResData wraps ResEventData, which holds two rankings of the same
// shape, each with its rows and a position.
struct ReqEventBuildData : ReqBodyData {
    int event_id = 0;
    int event_stage = 0;
    std::string event_gold;
    template <class V>
    void Reflect(V& v) {
        ReqBodyData::Reflect(v);
        HX_FIELD(event_id);
        HX_FIELD(event_stage);
        HX_FIELD(event_gold);
    }
};

struct ReqEventRankData : ReqBodyData {
    int event_id = 0;
    std::vector<std::string> friend_puids;
    template <class V>
    void Reflect(V& v) {
        ReqBodyData::Reflect(v);
        HX_FIELD(event_id);
        HX_FIELD(friend_puids);
    }
};

struct ReqEventsList : ReqBaseData {};

struct ResEventRankItem {
    std::string user_id;
    std::string nickname;
    std::string avatar;
    std::string user_exp;
    std::string event_gold;
    int event_stage = 0;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(user_id);
        HX_FIELD(nickname);
        HX_FIELD(avatar);
        HX_FIELD(user_exp);
        HX_FIELD(event_gold);
        HX_FIELD(event_stage);
    }
};

struct ResEventRankList {
    std::vector<ResEventRankItem> list;
    int mypos = 0;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(list);
        HX_FIELD(mypos);
    }
};

struct ResEventData {
    ResEventRankList total;
    ResEventRankList friend_;
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(total);
        // friend is a C++ keyword, so the member needs the underscore and its field name is given
        // by hand to keep the underscore out of the data.
        v.Field("friend", friend_);
    }
};

using ResEventRankInfo = ResData<ResEventData>;

}  // namespace hx
