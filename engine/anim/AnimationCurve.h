// A curve of values over time through keys: each key has a time, a value and the slopes the
// curve leaves it with (out tangent) and arrives with (in tangent). Between two keys the curve is
// the cubic Hermite spline of their values and tangents; before the first key it holds the
// first value, after the last the last one. An infinite tangent makes a step (the value holds
// until the next key). Curves are template fields, written as a list of keys:
//   [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 1}, {"time": 1, "value": 1}]
// (tangents 0 when left out), or as an object {"keys": [...]}.
#pragma once

#include <vector>

#include "engine/json/Document.h"

namespace engine {

struct Keyframe {
    float time = 0.0f;
    float value = 0.0f;
    float inTangent = 0.0f;
    float outTangent = 0.0f;

    bool operator==(const Keyframe&) const = default;
};

class AnimationCurve {
  public:
    AnimationCurve() = default;
    // The keys are sorted by time.
    explicit AnimationCurve(std::vector<Keyframe> keys);

    // A straight line from (t0, v0) to (t1, v1).
    static AnimationCurve Linear(float t0, float v0, float t1, float v1);

    // Adds a key in time order; a key at the time of an existing one is refused (-1). Returns
    // its index.
    int AddKey(const Keyframe& key);
    int AddKey(float time, float value) { return AddKey(Keyframe{time, value, 0.0f, 0.0f}); }
    void RemoveKey(int index);
    const std::vector<Keyframe>& Keys() const { return keys_; }
    int Length() const { return static_cast<int>(keys_.size()); }

    // The curve's value at the time; 0 without keys.
    float Evaluate(float time) const;

    bool operator==(const AnimationCurve&) const = default;

  private:
    std::vector<Keyframe> keys_;
};

// Reads a curve from a template value (see above); false, the curve unchanged, when the value
// has another form or a key lacks a finite time or value.
bool ReadTemplateValue(const json::Document& value, AnimationCurve& out);

}  // namespace engine
