// A random interval timer record (the super builder button's): a new interval between
// minDelta and maxDelta, passed through the no-ads interval rule, and a fresh age.
#pragma once

#include <functional>

namespace hx {

class DeltaAndAge {
  public:
    float delta = 0.0f;
    float minDelta = 0.0f;
    float maxDelta = 0.0f;
    float age = 0.0f;
    float maxAge = 0.0f;
    bool pause = false;

    // delta = a random value in [minDelta, maxDelta], cut to a whole number and passed through
    // the interval rule; age = maxAge.
    void SetDelta();

    // The rule that turns a drawn super-builder interval into the one used: the platform's
    // no-ads strategy installs it (300 once ad removal was bought). Until then the drawn
    // interval is used as it is, which is the rule for a player without that purchase. An
    // empty function restores that default.
    using IntervalRule = std::function<int(int)>;
    static void SetIntervalRule(IntervalRule rule);
};

}  // namespace hx
