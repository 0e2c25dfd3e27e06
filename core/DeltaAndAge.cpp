/*
 * Draws an interval, cuts it to a whole number, runs it through one process-wide replaceable rule
 * and restarts the age; a newly installed rule shows only at a record's next SetDelta.
 */
#include "core/DeltaAndAge.h"

#include <algorithm>
#include <cmath>
#include <random>
#include <utility>

namespace hx {
namespace {

DeltaAndAge::IntervalRule& Rule() {
    static DeltaAndAge::IntervalRule rule;
    return rule;
}

std::mt19937& Generator() {
    static std::mt19937 rng(std::random_device{}());
    return rng;
}

}  // namespace

void DeltaAndAge::SetIntervalRule(IntervalRule rule) {
    Rule() = std::move(rule);
}

void DeltaAndAge::SetDelta() {
    const float lo = std::min(minDelta, maxDelta);
    const float hi = std::max(minDelta, maxDelta);
    // Both ends included: draw on [lo, nextafter(hi)).
    std::uniform_real_distribution<float> draw(lo, std::nextafter(hi, hi + 1.0f));
    float drawn = lo < hi ? std::min(draw(Generator()), hi) : lo;
    // The cast drops the fraction, so 12.9 reaches the rule as 12.
    const int whole = static_cast<int>(drawn);
    delta = static_cast<float>(Rule() ? Rule()(whole) : whole);
    age = maxAge;
}

}  // namespace hx
