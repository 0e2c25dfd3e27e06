// A camera as plain data for the renderer: projection kind, field of view or orthographic size,
// clip planes and the view matrix. Scene cameras fill one of these each frame.
#pragma once

#include <glm/glm.hpp>

namespace engine {

enum class Projection { Perspective, Orthographic };

struct Camera {
    Projection projection = Projection::Perspective;
    // Vertical field of view in degrees (perspective).
    float fieldOfView = 60.0f;
    // Half the view height in world units (orthographic).
    float orthographicSize = 5.0f;
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    // World to camera space (the camera looks down its -Z).
    glm::mat4 view{1.0f};

    glm::mat4 ProjectionMatrix(float aspect) const;
    glm::mat4 ViewProjection(float aspect) const { return ProjectionMatrix(aspect) * view; }
    // Pixel position (top-left origin, y down) of a world point on a width x height target;
    // z is the depth in [0, 1], outside that range when the point is clipped.
    glm::vec3 WorldToScreen(const glm::vec3& world, int width, int height) const;

    static glm::mat4 LookAt(const glm::vec3& eye, const glm::vec3& target,
                            const glm::vec3& up = glm::vec3(0.0f, 1.0f, 0.0f));
};

}  // namespace engine
