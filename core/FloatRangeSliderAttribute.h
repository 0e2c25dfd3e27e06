// The range of a float setting shown as a two-handled slider in tools: Min and Max, Max never
// below Min.
#pragma once

namespace hx {

class FloatRangeSliderAttribute {
  public:
    FloatRangeSliderAttribute(float iMin, float iMax) : Min(iMin), Max(iMax < iMin ? iMin : iMax) {}
    float Min;
    float Max;
};

}  // namespace hx
