// A fishing field's place holder; it has no state and Init does nothing.
#pragma once

namespace hx {

class FishField {
  public:
    void Init() {}
};

}  // namespace hx
