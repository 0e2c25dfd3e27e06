// A callback without arguments and without result.
#pragma once

#include <functional>

namespace hx {

using Callback = std::function<void()>;

}  // namespace hx
