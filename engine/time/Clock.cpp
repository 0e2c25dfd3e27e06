#include "engine/time/Clock.h"

#include <cmath>
#include <ctime>

namespace engine {

std::int64_t Clock::UnixSeconds() const {
    // A microsecond of slack: summed frame deltas (90 x 1/30 s) land a hair below the second.
    return static_cast<std::int64_t>(std::floor(UnixTime() + 1e-6));
}

int LocalUtcOffsetSeconds(std::int64_t unixSeconds) {
    std::time_t t = static_cast<std::time_t>(unixSeconds);
    std::tm local{};
    if (localtime_r(&t, &local) == nullptr) {
        return 0;
    }
    return static_cast<int>(local.tm_gmtoff);
}

}  // namespace engine
