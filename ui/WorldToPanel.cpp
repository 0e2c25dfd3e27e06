/*
 * Turns a world position into a widget's local position by way of the main camera and the parent's
 * rectangle. Project does this at once and reports whether the widget moved. ProjectWhenPlaced
 * calls it now and again through a routine one frame later.
 */
#include "ui/WorldToPanel.h"

#include "engine/camera/SceneCamera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace hx {

namespace {

// The arguments are held by value because the routine resumes after the caller's references may
// have ended; the handle lets it skip a widget that is gone by then.
engine::Routine ProjectNextFrame(engine::Handle<engine::Transform> iWidget, glm::vec3 iWorld,
                                 glm::vec2 iOffset) {
    co_await engine::NextFrame{};
    if (engine::Transform* widget = iWidget.Get()) {
        WorldToPanel::Project(*widget, iWorld, iOffset);
    }
}

}  // namespace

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
    // A negative z means the point lies behind the camera, where its screen position would be
    // misleading.
    if (screen.z < 0.0f || !engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
                               *rect, glm::vec2(screen), local)) {
        return false;
    }
    // A local point (120, -40) with offset (0, 30) puts the widget at (120, -10, 0).
    ioWidget.SetLocalPosition(glm::vec3(local + iOffset, 0.0f));
    return true;
}

void WorldToPanel::ProjectWhenPlaced(engine::Component& iOwner, engine::Transform& ioWidget,
                                     const glm::vec3& iWorld, const glm::vec2& iOffset) {
    // A rectangle not laid out yet maps every point to its origin: the next frame corrects it.
    Project(ioWidget, iWorld, iOffset);
    iOwner.StartRoutine(
        ProjectNextFrame(engine::Handle<engine::Transform>(&ioWidget), iWorld, iOffset));
}

}  // namespace hx
