// One weighted choice of UIHelp::RandomIndex.
#pragma once

#include <cstdint>

namespace hx {

struct RewardWeight {
    int32_t id = 0;
    int32_t weight = 0;
};

}  // namespace hx
