// A mole gift received from a friend, kept in the player record. The chest entries are kept as
// the JSON the server sent, so nothing of them is lost before the social records read them.
#pragma once

#include <string>
#include <vector>

#include "engine/json/Document.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct FriendMoleGift {
    std::string platform_uid;
    std::string uid;
    std::string name;
    std::vector<engine::json::Document> chestData;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(platform_uid);
        HX_FIELD(uid);
        HX_FIELD(name);
        HX_FIELD(chestData);
    }
};

}  // namespace hx
