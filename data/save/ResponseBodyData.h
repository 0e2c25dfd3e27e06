// Base of the game server's reply bodies: the server's clock and its next daily reset.
#pragma once

#include <cstdint>

#include "engine/reflect/Reflect.h"

namespace hx {

struct ResponseBodyData {
    std::int64_t server_time = 0;
    std::int64_t reset_time = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(server_time);
        HX_FIELD(reset_time);
    }
};

}  // namespace hx
