// Bit tests on integer flag sets.
#pragma once

namespace hx {

class UtilsBytes {
  public:
    // Every bit set in bits is also set in value.
    static bool CheckByte(int value, int bits) { return (value & bits) == bits; }
};

}  // namespace hx
