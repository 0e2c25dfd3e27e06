#include "engine/ui/RectTransformUtility.h"

#include "engine/ui/RectTransform.h"

namespace engine::ui {

bool RectTransformUtility::ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screen,
                                                              glm::vec2& local) {
    return rect.ScreenToLocal(screen, local);
}

bool RectTransformUtility::RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screen) {
    return rect.ContainsScreenPoint(screen);
}

glm::vec3 RectTransformUtility::WorldToScreenPoint(const ScreenProjector* camera,
                                                   const glm::vec3& world) {
    return camera != nullptr ? camera->WorldToScreenPoint(world)
                             : glm::vec3(world.x, world.y, 0.0f);
}

bool RectTransformUtility::WorldToLocalPointInRectangle(const ScreenProjector* camera,
                                                        const glm::vec3& world, RectTransform& rect,
                                                        glm::vec2& local) {
    const glm::vec3 s = WorldToScreenPoint(camera, world);
    if (camera != nullptr && s.z < 0.0f) {
        return false;
    }
    return rect.ScreenToLocal(glm::vec2(s), local);
}

}  // namespace engine::ui
