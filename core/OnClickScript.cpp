/*
 * Replays one effect at the tapped point. Awake caches the rectangle and hides the effect; Update
 * polls the mouse each frame and does nothing unless both exist and button 0 went down inside the
 * rectangle.
 */
#include "core/OnClickScript.h"

#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hx {

void OnClickScript::Awake() {
    rectTransform = GetComponent<engine::ui::RectTransform>();
    if (engine::Transform* e = effect.Get()) {
        e->GetGameObject().SetActive(false);
    }
    // A canvas in the world is seen through its camera; screen-space UI needs none.
    if (engine::ui::Canvas* world = engine::ui::FindWorldSpaceCanvas(*GetGameObject())) {
        uiCamera = world->EventCamera();
    }
}

void OnClickScript::Update() {
    engine::Transform* e = effect.Get();
    engine::ui::RectTransform* rt = rectTransform.Get();
    if (e == nullptr || rt == nullptr) {
        return;
    }
    const engine::Input& input = engine::Input::Current();
    if (!input.GetMouseButtonDown(0)) {
        return;
    }
    glm::vec2 local;
    if (!rt->ScreenToLocal(input.MousePosition(), local) || !rt->GetRect().Contains(local)) {
        return;
    }
    // The hit lies in the rectangle's local plane, so z is 0 before the change to world space.
    effectPos = rt->GetTransform()->TransformPoint(glm::vec3(local, 0.0f));
    e->SetPosition(effectPos);
    // Switching off first lets a second tap restart an effect that is still active.
    e->GetGameObject().SetActive(false);
    e->GetGameObject().SetActive(true);
}

}  // namespace hx
