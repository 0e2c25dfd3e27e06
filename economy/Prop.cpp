#include "economy/Prop.h"

#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tasks/ResourceStationManager.h"

namespace hx {

void Prop::OnTapped() {
    ResourceStationManager::Instance().RemoveProp(GetGameObject()->InstanceId());
}

void Prop::Update() {
    const engine::Input& input = engine::Input::Current();
    if (!input.GetMouseButtonDown(0)) {
        return;
    }
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera == nullptr) {
        return;
    }
    engine::RaycastHit hit;
    if (engine::Physics::Raycast(*GetScene(), camera->ScreenPointToRay(input.MousePosition()),
                                 hit) &&
        hit.collider != nullptr && hit.collider->GetGameObject() == GetGameObject()) {
        OnTapped();
    }
}

}  // namespace hx
