/*
 * Creates markers from templates, then turns them to the camera and reports taps while they run.
 * Load makes the object, switches it off, places it and passes the type and callback to Init;
 * Update later works from those stored values alone.
 */
#include "world/Mark3D.h"

#include "core/LoggingBehaviour.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "world/BuildingManager.h"
#include "world/ReleaseTap.h"
#include "world/TemplateAsset.h"

namespace hx {

engine::GameObject* Mark3D::Load(engine::Transform* iParent, glm::vec3 iPos, glm::vec3 iLocalScale,
                                 MarkType iType, OnMark3dTouched iOnTouched,
                                 const std::string& iPrefabName) {
    engine::GameObject* go = TemplateAsset::Make("Mark3D", "", iPrefabName, iParent);
    if (go == nullptr) {
        return nullptr;
    }
    auto* mark = go->GetComponent<Mark3D>();
    if (mark == nullptr) {
        GameLog::Error("Mark3D", "Load():" + iPrefabName + " has no Mark3D component");
        // Removes the object just made, so a template without the component leaves nothing behind
        // under iParent.
        engine::DestroyImmediate(go);
        return nullptr;
    }
    go->SetActive(false);
    go->GetTransform().SetPosition(iPos);
    go->GetTransform().SetLocalScale(iLocalScale);
    mark->Init(iType, std::move(iOnTouched), iPrefabName);
    return go;
}

bool Mark3D::Init(MarkType iType, OnMark3dTouched iOnTouched, const std::string& iPrefabName) {
    Type = iType;
    _onTouched = std::move(iOnTouched);
    // Type and callback are already stored here, so they stay set even when false is returned.
    if (MarkObj.Get() == nullptr) {
        LoggingBehaviour::E(this, "Init():标示对象未指定！请检查预制体设定!(Prefab:{0})",
                            iPrefabName);
        return false;
    }
    return true;
}

void Mark3D::Update() {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera == nullptr) {
        return;
    }
    engine::Transform* self = GetTransform();
    const glm::vec3 eye = camera->GetTransform()->Position();
    if (BuildingManager::Instance().isEventScene) {
        // Aims at a height tied to the marker, not the camera: at y = 10 it looks towards y = 80
        // however high the camera is.
        self->LookAt(glm::vec3(eye.x, self->Position().y + 70.0f, eye.z));
    } else {
        self->LookAt(eye);
    }
    if (ReleaseTap::Test(_updateCallCount, MarkObj.Get(), {.needTapFlag = true})) {
        LoggingBehaviour::I(this, "Update():点击！！");
        // Calling an empty std::function throws, so without a callback the tap is only logged.
        if (_onTouched) {
            _onTouched(Type);
        }
    }
}

}  // namespace hx
