/*
 * Keeps a shared list of enabled lights, joined in OnEnable and left in OnDisable or the
 * destructor, for the scene renderer to search.
 */
#include "engine/view/Light.h"

#include <algorithm>

#include "engine/scene/Transform.h"

namespace engine {

namespace {

std::vector<Light*>& EnabledList() {
    static std::vector<Light*> list;
    return list;
}

}  // namespace

Light::~Light() {
    OnDisable();
}

glm::vec3 Light::Direction() const {
    const Transform* t = GetTransform();
    const glm::vec3 d = t != nullptr ? t->Forward() : glm::vec3(0.0f, 0.0f, 1.0f);
    const float length = glm::length(d);
    // A zero-length axis falls back to +Z instead of dividing by zero.
    return length > 0.0f ? d / length : glm::vec3(0.0f, 0.0f, 1.0f);
}

const std::vector<Light*>& Light::Enabled() {
    return EnabledList();
}

void Light::OnEnable() {
    if (!registered_) {
        EnabledList().push_back(this);
        registered_ = true;
    }
}

void Light::OnDisable() {
    if (registered_) {
        // Erasing in place keeps the enabling order, which decides the light used.
        std::erase(EnabledList(), this);
        registered_ = false;
    }
}

}  // namespace engine
