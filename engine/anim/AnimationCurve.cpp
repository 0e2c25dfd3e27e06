/*
 * Holds a curve's keys in time order, evaluates the curve between them and reads it from JSON.
 * Evaluate searches by halving and relies on the order that the constructor and AddKey keep.
 * ReadTemplateValue builds its result through the constructor, so keys may be written in any
 * order.
 */
#include "engine/anim/AnimationCurve.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

namespace engine {

AnimationCurve::AnimationCurve(std::vector<Keyframe> keys) : keys_(std::move(keys)) {
    // Keys at the same time keep their given order and all stay, unlike in AddKey, which refuses
    // the second one.
    std::stable_sort(keys_.begin(), keys_.end(),
                     [](const Keyframe& a, const Keyframe& b) { return a.time < b.time; });
}

AnimationCurve AnimationCurve::Linear(float t0, float v0, float t1, float v1) {
    // Equal times would make the slope a division by zero, so the curve becomes a single key that
    // holds v1.
    if (t0 == t1) {
        return AnimationCurve({Keyframe{t0, v1, 0.0f, 0.0f}});
    }
    const float slope = (v1 - v0) / (t1 - t0);
    return AnimationCurve({Keyframe{t0, v0, 0.0f, slope}, Keyframe{t1, v1, slope, 0.0f}});
}

int AnimationCurve::AddKey(const Keyframe& key) {
    // Finds the first key not earlier than the new one: it is both the place to insert and the one
    // to test for an equal time.
    auto it = std::lower_bound(keys_.begin(), keys_.end(), key.time,
                               [](const Keyframe& k, float t) { return k.time < t; });
    if (it != keys_.end() && it->time == key.time) {
        return -1;
    }
    it = keys_.insert(it, key);
    return static_cast<int>(it - keys_.begin());
}

void AnimationCurve::RemoveKey(int index) {
    // An index out of range is ignored, including the -1 of a refused AddKey.
    if (index >= 0 && index < Length()) {
        keys_.erase(keys_.begin() + index);
    }
}

float AnimationCurve::Evaluate(float time) const {
    if (keys_.empty()) {
        return 0.0f;
    }
    // Written as a negation so that a NaN time ends here too, with the first value. Past both
    // tests the time lies strictly between the first and last key, so the search below has a key
    // on either side.
    if (!(time > keys_.front().time)) {
        return keys_.front().value;
    }
    if (!(time < keys_.back().time)) {
        return keys_.back().value;
    }
    // Takes the first key strictly later than the time, so dt is above 0 even where keys share a
    // time; at such a time the last of them counts.
    auto next = std::upper_bound(keys_.begin(), keys_.end(), time,
                                 [](float t, const Keyframe& k) { return t < k.time; });
    const Keyframe& a = *(next - 1);
    const Keyframe& b = *next;
    if (std::isinf(a.outTangent) || std::isinf(b.inTangent)) {
        return a.value;
    }
    // Tangents are slopes per unit of time, so they are scaled by dt. For a line from (0, 0) to
    // (2, 4) with slope 2, time 1 gives s = 0.5 and 0.125 * 2 * 2 + 0.5 * 4 - 0.125 * 2 * 2 = 2.
    const float dt = b.time - a.time;
    const float s = (time - a.time) / dt;
    const float s2 = s * s;
    const float s3 = s2 * s;
    const float h00 = 2.0f * s3 - 3.0f * s2 + 1.0f;
    const float h10 = s3 - 2.0f * s2 + s;
    const float h01 = -2.0f * s3 + 3.0f * s2;
    const float h11 = s3 - s2;
    return h00 * a.value + h10 * dt * a.outTangent + h01 * b.value + h11 * dt * b.inTangent;
}

bool ReadTemplateValue(const json::Document& value, AnimationCurve& out) {
    const json::Document* keys = &value;
    if (value.is_object()) {
        auto it = value.find("keys");
        // An object may hold nothing but "keys"; one more member makes the read fail.
        if (it == value.end() || value.size() != 1) {
            return false;
        }
        keys = &*it;
    }
    if (!keys->is_array()) {
        return false;
    }
    auto number = [](const json::Document& key, const char* name, bool required, float& into) {
        auto it = key.find(name);
        if (it == key.end()) {
            return !required;
        }
        if (!it->is_number()) {
            return false;
        }
        into = it->get<float>();
        // Time and value must be finite, while a tangent may be infinite, which Evaluate takes as
        // a step.
        return std::isfinite(into) || !required;
    };
    std::vector<Keyframe> read;
    for (const auto& key : *keys) {
        Keyframe k;
        if (!key.is_object() || !number(key, "time", true, k.time) ||
            !number(key, "value", true, k.value) || !number(key, "inTangent", false, k.inTangent) ||
            !number(key, "outTangent", false, k.outTangent)) {
            return false;
        }
        read.push_back(k);
    }
    // Assigned only after every key has been read, so a failure halfway leaves the caller's curve
    // as it was.
    out = AnimationCurve(std::move(read));
    return true;
}

}  // namespace engine
