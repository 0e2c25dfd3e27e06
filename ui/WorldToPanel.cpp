#include "ui/WorldToPanel.h"

#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace hx {

bool WorldToPanel::Project(engine::Transform& ioWidget, const glm::vec3& iWorld,
                           const glm::vec2& iOffset) {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    engine::Transform* parent = ioWidget.Parent();
    auto* rect = parent != nullptr
                     ? parent->GetGameObject().GetComponent<engine::ui::RectTransform>()
                     : nullptr;
    if (camera == nullptr || rect == nullptr) {
        return false;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(iWorld);
    glm::vec2 local(0.0f);
    if (screen.z < 0.0f || !engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                               *rect, glm::vec2(screen), local)) {
        return false;
    }
    ioWidget.SetLocalPosition(glm::vec3(local + iOffset, 0.0f));
    return true;
}

}  // namespace hx
