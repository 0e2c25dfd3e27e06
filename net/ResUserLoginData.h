// The login reply as far as the game reads it: the server's user id (data.user.user_id) and the
// whole reply document for the readers of its other parts.
#pragma once

#include <optional>
#include <string>

#include "engine/json/Document.h"

namespace hx {

struct ResUserLoginData {
    std::string user_id;
    engine::json::Document body;

    // The reply read from its document; nothing when data.user.user_id is missing.
    static std::optional<ResUserLoginData> FromJson(const engine::json::Document& iBody);
};

}  // namespace hx
