/*
 * Converts between world, viewport and screen positions for a camera component and keeps the list
 * of enabled cameras. The conversions share one chain: the target's size and the viewport
 * rectangle give the pixel rectangle, which gives the aspect, and the lens settings then scale
 * between normalised and camera-local points. The Transform supplies position and rotation.
 * OnEnable and OnDisable maintain a list shared by all scenes, which Main and AllCameras filter by
 * the current one.
 */
#include "engine/camera/SceneCamera.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

constexpr float kMinNear = 0.01f;
constexpr float kMinFov = 0.00001f;
constexpr float kMaxFov = 179.0f;

std::vector<SceneCamera*>& Enabled() {
    static std::vector<SceneCamera*> cameras;
    return cameras;
}

// Shared by each camera without a target texture; SetScreenSize keeps both sides at 1 or more.
glm::ivec2& Screen() {
    static glm::ivec2 size{750, 1334};
    return size;
}

}  // namespace

SceneCamera::~SceneCamera() {
    // A camera destroyed while still listed would leave a dangling pointer for Main and AllCameras
    // to follow.
    if (registered_) {
        auto& list = Enabled();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
    }
}

void SceneCamera::SetFieldOfView(float degrees) {
    // std::clamp would let NaN through, and it would then spread into each projection. The upper
    // limit stays below 180 degrees, where the tangent of the half angle has no finite value.
    if (std::isnan(degrees)) {
        return;
    }
    fieldOfView_ = std::clamp(degrees, kMinFov, kMaxFov);
}

void SceneCamera::SetNearClipPlane(float distance) {
    if (!std::isnan(distance)) {
        nearClip_ = std::max(distance, kMinNear);
    }
}

void SceneCamera::SetFarClipPlane(float distance) {
    if (!std::isnan(distance)) {
        // Stored as given, even when nearer than the near plane; ProjectionMatrix applies the
        // lower limit when it builds the matrix.
        farClip_ = distance;
    }
}

void SceneCamera::SetViewportRect(const Rect& rect) {
    // Clip to the unit square, as a rectangle partly outside the target only draws its inside.
    const float x0 = std::clamp(rect.x, 0.0f, 1.0f);
    const float y0 = std::clamp(rect.y, 0.0f, 1.0f);
    // Clips the edges rather than the size: x -0.25 with width 0.5 ends at 0.25, so the result is
    // x 0 and width 0.25. A rectangle wholly outside ends with zero width or height.
    const float x1 = std::clamp(rect.x + std::max(rect.width, 0.0f), 0.0f, 1.0f);
    const float y1 = std::clamp(rect.y + std::max(rect.height, 0.0f), 0.0f, 1.0f);
    rect_ = Rect{x0, y0, x1 - x0, y1 - y0};
}

glm::ivec2 SceneCamera::TargetSize() const {
    if (const RenderTexture* t = target_.Get()) {
        return {t->Width(), t->Height()};
    }
    return Screen();
}

SceneCamera::Rect SceneCamera::PixelRect() const {
    const glm::vec2 size(TargetSize());
    return Rect{rect_.x * size.x, rect_.y * size.y, rect_.width * size.x, rect_.height * size.y};
}

int SceneCamera::PixelWidth() const {
    // Rounds to the nearest pixel, halves upwards: a quarter of 750 is 187.5 and gives 188. Aspect
    // uses the unrounded rectangle.
    return static_cast<int>(std::lround(PixelRect().width));
}

int SceneCamera::PixelHeight() const {
    return static_cast<int>(std::lround(PixelRect().height));
}

float SceneCamera::Aspect() const {
    const Rect r = PixelRect();
    return r.width > 0.0f && r.height > 0.0f ? r.width / r.height : 1.0f;
}

glm::mat4 SceneCamera::WorldToCameraMatrix() const {
    const Transform* t = GetTransform();
    if (t == nullptr) {
        // Without a Transform the camera sits at the origin, looking along +Z.
        return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1));
    }
    const glm::mat4 placed =
        glm::translate(glm::mat4(1.0f), t->Position()) * glm::mat4_cast(t->Rotation());
    // The inverse brings the world into the object's space, where forward is +Z; the scale then
    // flips z, so a point 10 units ahead lands at z -10. Only position and rotation enter, so the
    // object's scale has no effect.
    return glm::scale(glm::mat4(1.0f), glm::vec3(1, 1, -1)) * glm::inverse(placed);
}

glm::mat4 SceneCamera::ProjectionMatrix() const {
    const float aspect = Aspect();
    const float nearClip = std::max(nearClip_, kMinNear);
    // Keeps near and far apart, as equal planes would divide by zero in the matrix: with near 0.3,
    // far is at least 0.3003.
    const float farClip = std::max(farClip_, nearClip * 1.001f);
    if (orthographic_) {
        const float h = orthographicSize_;
        const float w = h * aspect;
        return glm::ortho(-w, w, -h, h, nearClip, farClip);
    }
    return glm::perspective(glm::radians(fieldOfView_), aspect, nearClip, farClip);
}

glm::vec2 SceneCamera::ScreenToNdc(const glm::vec2& screen) const {
    const Rect r = PixelRect();
    // An empty rectangle counts as one pixel to keep the division finite. On a full 750 x 1334
    // target, (375, 667) maps to (0, 0) and (0, 0) to (-1, -1).
    const float w = r.width > 0.0f ? r.width : 1.0f;
    const float h = r.height > 0.0f ? r.height : 1.0f;
    return {(screen.x - r.x) / w * 2.0f - 1.0f, (screen.y - r.y) / h * 2.0f - 1.0f};
}

glm::vec3 SceneCamera::NdcToLocal(const glm::vec2& ndc, float z) const {
    const float aspect = Aspect();
    if (orthographic_) {
        return {ndc.x * orthographicSize_ * aspect, ndc.y * orthographicSize_, z};
    }
    const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
    // The visible half height grows with depth: at 90 degrees the tangent is 1, so ndc y 1 at z 10
    // gives local y 10. The orthographic case above has the same extent at any depth.
    return {ndc.x * tanHalf * aspect * z, ndc.y * tanHalf * z, z};
}

glm::vec3 SceneCamera::WorldToViewportPoint(const glm::vec3& world) const {
    const Transform* t = GetTransform();
    const glm::vec3 local =
        t != nullptr ? glm::inverse(t->Rotation()) * (world - t->Position()) : world;
    const float aspect = Aspect();
    glm::vec2 ndc;
    if (orthographic_) {
        ndc = {local.x / (orthographicSize_ * aspect), local.y / orthographicSize_};
    } else {
        const float tanHalf = std::tan(glm::radians(fieldOfView_) * 0.5f);
        // A point in the camera's own plane has no picture position; keep the division finite.
        const float z = std::abs(local.z) > 1e-12f ? local.z : 1e-12f;
        ndc = {local.x / (z * tanHalf * aspect), local.y / (z * tanHalf)};
    }
    // The z returned is the signed depth. In perspective a point behind the camera has negative z
    // and comes out mirrored through the centre, so x and y mean something only together with a
    // check of z.
    return {ndc.x * 0.5f + 0.5f, ndc.y * 0.5f + 0.5f, local.z};
}

glm::vec3 SceneCamera::WorldToScreenPoint(const glm::vec3& world) const {
    const glm::vec3 v = WorldToViewportPoint(world);
    const Rect r = PixelRect();
    return {r.x + v.x * r.width, r.y + v.y * r.height, v.z};
}

glm::vec3 SceneCamera::ScreenToWorldPoint(const glm::vec3& screen) const {
    // Undoes WorldToScreenPoint, given the same depth in z. In perspective, z 0 gives the camera's
    // own position for any x and y.
    const glm::vec3 local = NdcToLocal(ScreenToNdc(glm::vec2(screen)), screen.z);
    const Transform* t = GetTransform();
    return t != nullptr ? t->Position() + t->Rotation() * local : local;
}

Ray SceneCamera::ScreenPointToRay(const glm::vec2& screen) const {
    const glm::vec2 ndc = ScreenToNdc(screen);
    const float nearClip = std::max(nearClip_, kMinNear);
    const glm::vec3 onNear = NdcToLocal(ndc, nearClip);
    // Orthographic rays all run parallel to forward. In perspective the eye is the local origin,
    // so the near-plane point is also the direction; it is not scaled to unit length here.
    const glm::vec3 direction = orthographic_ ? glm::vec3(0, 0, 1) : onNear;
    const Transform* t = GetTransform();
    if (t == nullptr) {
        return Ray(onNear, direction);
    }
    const glm::quat q = t->Rotation();
    return Ray(t->Position() + q * onNear, q * direction);
}

void SceneCamera::OnEnable() {
    if (!registered_) {
        // The flag prevents double entries. A camera disabled and enabled again goes to the end,
        // which can change which one Main returns.
        Enabled().push_back(this);
        registered_ = true;
    }
}

void SceneCamera::OnDisable() {
    if (registered_) {
        auto& list = Enabled();
        list.erase(std::remove(list.begin(), list.end(), this), list.end());
        registered_ = false;
    }
}

SceneCamera* SceneCamera::Main() {
    const Scene* scene = Scene::Current();
    for (SceneCamera* c : Enabled()) {
        if (c->IsAlive() && c->IsActiveAndEnabled() && c->GetScene() == scene &&
            c->GetGameObject()->CompareTag(kMainCameraTag)) {
            return c;
        }
    }
    return nullptr;
}

std::vector<SceneCamera*> SceneCamera::AllCameras() {
    const Scene* scene = Scene::Current();
    std::vector<SceneCamera*> out;
    for (SceneCamera* c : Enabled()) {
        if (c->IsAlive() && c->IsActiveAndEnabled() && c->GetScene() == scene) {
            out.push_back(c);
        }
    }
    return out;
}

void SceneCamera::SetScreenSize(int width, int height) {
    Screen() = {std::max(width, 1), std::max(height, 1)};
}

glm::ivec2 SceneCamera::ScreenSize() {
    return Screen();
}

}  // namespace engine
