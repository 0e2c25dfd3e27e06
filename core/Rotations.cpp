/*
 * Two per-frame spins scaled by delta time: one rewrites the world rotation from a stored angle,
 * the other adds a step to the local rotation.
 */
#include <glm/gtc/quaternion.hpp>

#include "core/AutoRotation.h"
#include "core/Rotate.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"

namespace hx {

void Rotate::Start() {
    angle = glm::degrees(glm::eulerAngles(GetTransform()->Rotation()));
}

void Rotate::Update() {
    angle.y += kDegreesPerSecond * GetScene()->GetTime().DeltaTime();
    GetTransform()->SetRotation(glm::quat(glm::radians(angle)));
}

void AutoRotation::Update() {
    const glm::vec3 step = angularVelocity * GetScene()->GetTime().DeltaTime();
    engine::Transform& t = *GetTransform();
    // Multiplying on the right turns about the object's own axes.
    t.SetLocalRotation(t.LocalRotation() * glm::quat(glm::radians(step)));
}

}  // namespace hx
