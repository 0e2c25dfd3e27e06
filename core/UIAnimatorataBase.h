// The base of the data records of UI animations.
#pragma once

#include "core/JsonDataBase.h"

namespace hx {

class UIAnimatorataBase : public JsonDataBase {};

}  // namespace hx
