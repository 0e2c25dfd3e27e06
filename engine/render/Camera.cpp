/*
 * Builds the projection matrix for either kind of camera and uses it, with the view matrix, to
 * turn world points into pixels.
 */
#include "engine/render/Camera.h"

#include <algorithm>

#include <glm/gtc/matrix_transform.hpp>

namespace engine {

glm::mat4 Camera::ProjectionMatrix(float aspect) const {
    if (projection == Projection::Orthographic) {
        const float h = orthographicSize;
        const float w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    // The tangent of half the angle is 0 at 0 degrees and unbounded at 180, so both ends are kept
    // out.
    const float fov = std::clamp(fieldOfView, 1.0f, 179.0f);
    return glm::perspective(glm::radians(fov), aspect, nearClip, farClip);
}

glm::vec3 Camera::WorldToScreen(const glm::vec3& world, int width, int height) const {
    const float aspect = height > 0 ? static_cast<float>(width) / static_cast<float>(height) : 1.0f;
    const glm::vec4 clip = ViewProjection(aspect) * glm::vec4(world, 1.0f);
    // In perspective, w is the distance in front of the camera; at 0 or below, the division would
    // fail or mirror the point.
    if (clip.w <= 0.0f) {
        return glm::vec3(-1.0f, -1.0f, -1.0f);
    }
    const glm::vec3 ndc = glm::vec3(clip) / clip.w;
    // On an 800 x 600 target, ndc (0, 0) gives pixel (400, 300), and ndc y = 1 gives the top row,
    // 0.
    return glm::vec3((ndc.x * 0.5f + 0.5f) * static_cast<float>(width),
                     (0.5f - ndc.y * 0.5f) * static_cast<float>(height), ndc.z * 0.5f + 0.5f);
}

glm::mat4 Camera::LookAt(const glm::vec3& eye, const glm::vec3& target, const glm::vec3& up) {
    return glm::lookAt(eye, target, up);
}

}  // namespace engine
