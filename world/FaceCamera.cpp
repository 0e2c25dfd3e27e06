/*
 * Each late update looks up the main camera again, turns Self towards Dest and, with isUI,
 * rewrites the yaw of the component's own transform. Self may be assigned beforehand to another
 * transform; that one then turns, while the yaw step still lands on this object.
 */
#include "world/FaceCamera.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"

namespace hx {

void FaceCamera::Awake() {
    if (Self.Get() == nullptr) {
        Self = GetTransform();
    }
    InitDestTarget();
}

void FaceCamera::InitDestTarget() {
    auto* canvas = GetComponent<engine::ui::Canvas>();
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (canvas == nullptr || camera == nullptr) {
        return;
    }
    Dest = camera->GetTransform();
    canvas->SetWorldCamera(camera);
}

void FaceCamera::FaceAll(engine::SceneCamera* iCamera,
                         std::initializer_list<engine::GameObject*> iHolders) {
    if (iCamera == nullptr) {
        return;
    }
    for (engine::GameObject* holder : iHolders) {
        if (holder == nullptr) {
            continue;
        }
        if (auto* face = holder->GetComponent<FaceCamera>()) {
            face->Dest = iCamera->GetTransform();
        }
        if (auto* c = holder->GetComponent<engine::ui::Canvas>()) {
            c->SetWorldCamera(iCamera);
        }
    }
}

void FaceCamera::LateUpdate() {
    // With a canvas and a main camera present, this replaces a Dest given by FaceAll; without a
    // canvas the assigned Dest stays.
    InitDestTarget();
    engine::Transform* dest = Dest.Get();
    engine::Transform* self = Self.Get();
    if (dest == nullptr || self == nullptr || !dest->GetGameObject().ActiveInHierarchy()) {
        return;
    }
    self->LookAt(*dest);
    if (isUI) {
        engine::Transform* own = GetTransform();
        // Read after LookAt, so x and z are those of the new facing when Self is this transform. A
        // target yaw of 45 gives 45 - 105 = -60.
        const glm::vec3 euler = glm::degrees(glm::eulerAngles(own->LocalRotation()));
        const glm::vec3 destEuler = glm::degrees(glm::eulerAngles(dest->LocalRotation()));
        own->SetLocalRotation(
            glm::quat(glm::radians(glm::vec3(euler.x, destEuler.y - 105.0f, euler.z))));
    }
}

}  // namespace hx
