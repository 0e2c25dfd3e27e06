// A hit filter given by code: the predicate says, for a screen point, whether the graphics at
// and below this object catch the pointer there (false lets it pass to what lies below, e.g.
// through a hole in a tutorial's dimming layer). Without a predicate everything is caught.
#pragma once

#include <functional>

#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine::ui {

class HitFilter : public Component, public IRaycastFilter {
  public:
    using Predicate = std::function<bool(glm::vec2 screenPoint)>;

    void SetPredicate(Predicate p) { predicate_ = std::move(p); }
    bool IsRaycastLocationValid(glm::vec2 screenPoint) override {
        return !predicate_ || predicate_(screenPoint);
    }

  private:
    Predicate predicate_;
};

}  // namespace engine::ui
