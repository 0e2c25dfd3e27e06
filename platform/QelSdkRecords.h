// Records the publisher layer reads from host results: a login, a payment, the friend list.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/reflect/Reflect.h"

namespace hx {

struct QelPayResultInfo {
    std::string order_id;
    std::string sku;

    // The visitor reaches only the members listed here, so a new field needs its own HX_FIELD line
    // as well as its declaration.
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(order_id);
        HX_FIELD(sku);
    }
};

struct FBLoginData {
    std::string platform_name;
    std::string gid;
    std::string username;
    std::string headimgurl;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(platform_name);
        HX_FIELD(gid);
        HX_FIELD(username);
        HX_FIELD(headimgurl);
    }
};

struct ResFbAvatarIconDetail {
    // The numbers and the flag get initial values because a plain int or bool would otherwise
    // start indeterminate; the strings start empty by themselves.
    int width = 0;
    int height = 0;
    std::string url;
    bool is_silhouette = false;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(width);
        HX_FIELD(height);
        HX_FIELD(url);
        HX_FIELD(is_silhouette);
    }
};

// This extra level keeps the nesting of the record: a friend's picture address is read as
// picture.data.url.
struct ResFbAvatarIcon {
    ResFbAvatarIconDetail data;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(data);
    }
};

struct ResFbFriend {
    std::string id;
    std::string name;
    ResFbAvatarIcon picture;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(id);
        HX_FIELD(name);
        HX_FIELD(picture);
    }
};

struct ResFbFriends {
    std::vector<ResFbFriend> data;

    // The id of every friend in order, or none when the list is empty.
    std::optional<std::vector<std::string>> GetIds() const {
        // An empty list gives none, so a returned vector holds at least one id. Ids are copied
        // unchecked: "7", "9", "7" stays three entries.
        if (data.empty()) {
            return std::nullopt;
        }
        std::vector<std::string> ids;
        for (const ResFbFriend& item : data) {
            ids.push_back(item.id);
        }
        return ids;
    }

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(data);
    }
};

}  // namespace hx
