// A camera component: the view from its GameObject's Transform (looking along the object's
// forward, +Z, with its up and right as the picture's up and right), perspective or
// orthographic, drawing into a rectangle of the screen or into a RenderTexture.
//
// Screen points are pixels of the target with the origin at the bottom-left corner and y going
// up; their z is the distance in world units in front of the camera, along its forward.
// Viewport points are the same in 0..1 over the camera's rectangle.
#pragma once

#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/camera/RenderTexture.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/scene/Component.h"

namespace engine {

class SceneCamera : public Component {
  public:
    // The tag that marks the main camera.
    static constexpr const char* kMainCameraTag = "MainCamera";

    // A rectangle: x, y of the bottom-left corner, then width and height.
    struct Rect {
        float x = 0.0f;
        float y = 0.0f;
        float width = 1.0f;
        float height = 1.0f;
        bool operator==(const Rect&) const = default;
    };

    SceneCamera() = default;
    ~SceneCamera() override;

    bool Orthographic() const { return orthographic_; }
    void SetOrthographic(bool orthographic) { orthographic_ = orthographic; }
    // Vertical field of view in degrees (perspective), kept within 0.00001..179.
    float FieldOfView() const { return fieldOfView_; }
    void SetFieldOfView(float degrees);
    // Half the view's height in world units (orthographic).
    float OrthographicSize() const { return orthographicSize_; }
    void SetOrthographicSize(float size) { orthographicSize_ = size; }
    // Clip planes; the near plane is kept at 0.01 or more, the far one beyond the near one.
    float NearClipPlane() const { return nearClip_; }
    void SetNearClipPlane(float distance);
    float FarClipPlane() const { return farClip_; }
    void SetFarClipPlane(float distance);

    // The layers it draws.
    LayerMask CullingMask() const { return cullingMask_; }
    void SetCullingMask(LayerMask mask) { cullingMask_ = mask; }
    bool DrawsLayer(int layer) const { return cullingMask_.Contains(layer); }

    // Its part of the target in 0..1 (the whole target by default), clipped to 0..1.
    const Rect& ViewportRect() const { return rect_; }
    void SetViewportRect(const Rect& rect);
    // The same in target pixels.
    Rect PixelRect() const;
    int PixelWidth() const;
    int PixelHeight() const;
    // Width over height of its pixel rectangle (1 when that is empty).
    float Aspect() const;

    // The colour its target is cleared to before it draws (transparent black by default). The
    // frame loop clears render textures with it; the screen keeps the view settings' sky.
    const glm::vec4& BackgroundColour() const { return backgroundColour_; }
    void SetBackgroundColour(const glm::vec4& colour) { backgroundColour_ = colour; }

    // Where it draws: a render texture, or the screen when none (or when the texture is gone).
    RenderTexture* TargetTexture() const { return target_.Get(); }
    void SetTargetTexture(RenderTexture* texture) { target_ = texture; }
    // Width and height of the target: the texture's, or the screen's.
    glm::ivec2 TargetSize() const;

    // World to camera space (OpenGL convention: the camera looks down -Z, y up, x right), and
    // camera space to clip space (z from -1 at the near plane to 1 at the far plane). The view
    // keeps the Transform's right as the picture's right, which makes it a mirror (determinant
    // -1): a renderer drawing with it must take clockwise triangles as front faces.
    glm::mat4 WorldToCameraMatrix() const;
    glm::mat4 ProjectionMatrix() const;

    glm::vec3 WorldToScreenPoint(const glm::vec3& world) const;
    glm::vec3 WorldToViewportPoint(const glm::vec3& world) const;
    // The point at screen x, y and z world units in front of the camera.
    glm::vec3 ScreenToWorldPoint(const glm::vec3& screen) const;
    // The ray from the near plane through the screen point (x, y; z is ignored).
    Ray ScreenPointToRay(const glm::vec2& screen) const;
    Ray ScreenPointToRay(const glm::vec3& screen) const {
        return ScreenPointToRay(glm::vec2(screen));
    }

    // The first enabled camera tagged "MainCamera" on an active object of the current scene,
    // in the order they were enabled; nullptr when there is none.
    static SceneCamera* Main();
    // Enabled cameras on active objects of the current scene, in the order they were enabled.
    static std::vector<SceneCamera*> AllCameras();

    // The screen size cameras without a target texture draw into. The frame loop sets it from
    // the window or screenshot size; 750 x 1334 until then.
    static void SetScreenSize(int width, int height);
    static glm::ivec2 ScreenSize();

    template <class V>
    void Reflect(V& v) {
        v.Field("orthographic", orthographic_);
        v.Property(
            "fieldOfView", [this] { return fieldOfView_; }, [this](float f) { SetFieldOfView(f); });
        v.Field("orthographicSize", orthographicSize_);
        v.Property(
            "nearClipPlane", [this] { return nearClip_; },
            [this](float f) { SetNearClipPlane(f); });
        v.Property(
            "farClipPlane", [this] { return farClip_; }, [this](float f) { SetFarClipPlane(f); });
        v.Property(
            "cullingMask", [this] { return cullingMask_.Value(); },
            [this](std::uint32_t m) { cullingMask_ = LayerMask(m); });
        v.Field("backgroundColour", backgroundColour_);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    // Normalised device x, y (-1..1 over the pixel rectangle) of a screen point.
    glm::vec2 ScreenToNdc(const glm::vec2& screen) const;
    // Camera-local point (x right, y up, z forward) at ndc and depth z.
    glm::vec3 NdcToLocal(const glm::vec2& ndc, float z) const;

    bool orthographic_ = false;
    float fieldOfView_ = 60.0f;
    float orthographicSize_ = 5.0f;
    float nearClip_ = 0.3f;
    float farClip_ = 1000.0f;
    LayerMask cullingMask_ = LayerMask::Everything();
    Rect rect_;
    glm::vec4 backgroundColour_{0.0f};
    Handle<RenderTexture> target_;
    bool registered_ = false;
};

}  // namespace engine
