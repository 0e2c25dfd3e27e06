// Conversions between screen points, world points and UI rectangles. Screen space UI needs no
// camera; a camera that draws the 3D world implements ScreenProjector so world points can be
// pinned to the UI (world -> screen -> canvas).
#pragma once

#include <glm/glm.hpp>

namespace engine::ui {

class RectTransform;

class ScreenProjector {
  public:
    virtual ~ScreenProjector() = default;
    // Screen pixels (origin bottom-left) in x, y; the distance in front of the camera in z
    // (negative behind it).
    virtual glm::vec3 WorldToScreenPoint(const glm::vec3& world) const = 0;
};

class RectTransformUtility {
  public:
    // The screen point in the rectangle's local space; false when the rectangle is collapsed.
    static bool ScreenPointToLocalPointInRectangle(RectTransform& rect, glm::vec2 screen,
                                                   glm::vec2& local);
    static bool RectangleContainsScreenPoint(RectTransform& rect, glm::vec2 screen);
    // With no projector the world point is taken as a screen point (screen space UI).
    static glm::vec3 WorldToScreenPoint(const ScreenProjector* camera, const glm::vec3& world);
    // A world point in a rectangle's local space through the camera; false when the point is
    // behind the camera or the rectangle is collapsed.
    static bool WorldToLocalPointInRectangle(const ScreenProjector* camera, const glm::vec3& world,
                                             RectTransform& rect, glm::vec2& local);
};

}  // namespace engine::ui
