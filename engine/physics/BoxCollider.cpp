/*
 * Keeps a collider's registry entry in step with its enabled state and works out its world box on
 * demand. The registered_ flag pairs each Physics::Add with one Remove, so a repeated OnEnable
 * adds no second entry.
 */
#include "engine/physics/BoxCollider.h"

#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

BoxCollider::~BoxCollider() {
    // The registry holds raw pointers, so no entry may outlive its collider.
    if (registered_) {
        Physics::Remove(*this);
    }
}

int BoxCollider::Layer() const {
    return GetGameObject() != nullptr ? GetGameObject()->Layer() : 0;
}

OrientedBox BoxCollider::WorldBox() const {
    const Transform* t = GetTransform();
    const glm::mat4 m = t != nullptr ? t->LocalToWorldMatrix() : glm::mat4(1.0f);
    return OrientedBox::FromMatrix(m, centre_, size_);
}

void BoxCollider::OnEnable() {
    if (!registered_) {
        Physics::Add(*this);
        registered_ = true;
    }
}

void BoxCollider::OnDisable() {
    if (registered_) {
        Physics::Remove(*this);
        registered_ = false;
    }
}

}  // namespace engine
