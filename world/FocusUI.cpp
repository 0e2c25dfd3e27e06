/*
 * Keeps a UI element over a point in the world. The subclass supplies the point through
 * WorldPoint; focus projects it to the screen with the main camera, converts that to the parent
 * rectangle's local space and moves the element there. Awake must have cached the RectTransform
 * first, as focus returns early without it.
 */
#include "world/FocusUI.h"

#include "core/LoggingBehaviour.h"
#include "economy/ShareBoxes.h"
#include "engine/camera/SceneCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "tasks/Workbench.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

void FocusUI::Awake() {
    rectTransform = GetComponent<engine::ui::RectTransform>();
    focus();
}

void FocusUI::focus() {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    engine::ui::RectTransform* rect = rectTransform.Get();
    if (camera == nullptr || rect == nullptr) {
        return;
    }
    // An empty result leaves the element where it last stood; it is not hidden or reset.
    const std::optional<glm::vec3> world = WorldPoint();
    if (!world) {
        return;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(*world);
    engine::Transform* parent = GetTransform()->Parent();
    // A missing parent also ends as a null parentRect, so the return below guarantees that parent
    // can be used in the last line.
    auto* parentRect = parent != nullptr
                           ? parent->GetGameObject().GetComponent<engine::ui::RectTransform>()
                           : nullptr;
    glm::vec2 local(0.0f);
    if (parentRect == nullptr ||
        !engine::ui::RectTransformUtility::ScreenPointToLocalPointInRectangle(
            *parentRect, glm::vec2(screen), local)) {
        return;
    }
    // The local point has z 0, which puts the element on the parent's own plane whatever the depth
    // of the world point.
    GetTransform()->SetPosition(parent->TransformPoint(glm::vec3(local, 0.0f)));
}

std::optional<glm::vec3> FocusHouseUI::WorldPoint() const {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "focus():GetNewestHouse Failed!!");
        return std::nullopt;
    }
    return house->GetFirstFarmPosition();
}

std::optional<glm::vec3> FocusShareBoxUI::WorldPoint() const {
    const std::vector<engine::GameObject*> boxes = ShareBoxes::Instance().Boxes();
    return boxes.empty() ? glm::vec3(0.0f) : boxes.front()->GetTransform().Position();
}

std::optional<glm::vec3> FocusWorkbenchUI::WorldPoint() const {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "focus():GetNewestHouse Failed!!");
        return std::nullopt;
    }
    // A missing workbench or collider gives no point without logging, unlike a missing house.
    Workbench* bench = house->WorkShop.Get();
    auto* box =
        bench != nullptr ? bench->GetGameObject()->GetComponent<engine::BoxCollider>() : nullptr;
    if (box == nullptr) {
        return std::nullopt;
    }
    // The collider's centre is in the workbench's own space: the point is that centre in the
    // world, wherever the workbench stands.
    return bench->GetTransform()->TransformPoint(box->Centre());
}

}  // namespace hx
