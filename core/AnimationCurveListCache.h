// Animation curves by name, set on an object template ("curveList": {"name": [keys...]}).
#pragma once

#include <map>
#include <string>

#include "engine/anim/AnimationCurve.h"
#include "engine/scene/Component.h"

namespace hx {

class AnimationCurveListCache : public engine::Component {
  public:
    std::map<std::string, engine::AnimationCurve> curveList;

    template <class V>
    void Reflect(V& v) {
        v.Field("curveList", curveList);
    }
};

}  // namespace hx
