// Turns a scene into one frame for the renderer: the main camera (SceneCamera::Main(), or a
// fallback camera when the scene has none), every visible MeshRenderer at its world transform
// (drawn when enabled, visible, active in the hierarchy and on a layer of the camera's culling
// mask), and the UI of the scene's canvases (ui::UiRenderBuilder). Before that, every enabled
// camera with a target RenderTexture is drawn into that texture: its meshes and the world-space
// canvases seen through it (the screen's UI then leaves those canvases out).
//
// The scene's space is left-handed (forward +Z, up +Y, right +X) while the renderer's is
// OpenGL's right-handed one. The frame is handed over mirrored in z: mesh positions, rotations
// and the light are mirrored, and the camera's view is multiplied by the same mirror. The
// picture is the one the scene camera sees, and the view keeps a positive determinant, so the
// renderer's counter-clockwise front faces stay front faces.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/camera/RenderTexture.h"
#include "engine/render/Camera.h"
#include "engine/render/Image.h"
#include "engine/render/RenderList.h"
#include "engine/ui/UiRenderBuilder.h"

namespace engine {

class Renderer;
class Scene;
class SceneCamera;

// The view used when the scene has no main camera, in scene space.
struct FallbackCamera {
    glm::vec3 position{0.0f, 16.0f, 30.0f};
    glm::vec3 target{0.0f, 0.0f, 2.0f};
    float fieldOfView = 50.0f;
    float nearClip = 0.5f;
    float farClip = 200.0f;
};

struct SceneRendererSettings {
    glm::vec4 clearColour{0.53f, 0.78f, 0.92f, 1.0f};
    // In scene space.
    DirectionalLight light;
    FallbackCamera fallbackCamera;
    bool drawUi = true;
    ui::UiRenderOptions ui;
};

// One camera's frame for its render texture: the meshes in its culling mask and the world-space
// canvases seen through it, cleared to its background colour (by the first of the cameras
// drawing into that texture), with the settings' light.
struct TexturePass {
    Handle<RenderTexture> texture;
    RenderList list;
    Camera camera;
};

// A mesh that game code draws for a component of its own, in scene space, with the layer of
// its object (the camera's culling mask applies to it like to a MeshRenderer).
struct ProvidedMesh {
    int layer = 0;
    MeshInstance instance;
};

class SceneRenderer {
  public:
    // Game code whose components have shapes of their own adds a provider; each Collect calls
    // every provider once per camera and draws what it appends.
    using MeshProvider = std::function<void(const Scene&, std::vector<ProvidedMesh>&)>;
    static int AddMeshProvider(MeshProvider provider);
    static void RemoveMeshProvider(int id);

    explicit SceneRenderer(SceneRendererSettings settings = {}) : settings_(std::move(settings)) {}

    SceneRendererSettings& Settings() { return settings_; }
    const SceneRendererSettings& Settings() const { return settings_; }

    // Rebuilds the frame from the scene. The UI is laid out for the screen size (engine::Screen),
    // which the caller sets to the target's size first.
    void Collect(const Scene& scene);

    // What the last Collect gathered, in the renderer's space.
    const RenderList& List() const { return list_; }
    const Camera& RenderCamera() const { return camera_; }
    // The scene camera the last Collect looked through (valid until the scene changes);
    // nullptr when the fallback was used. A main camera with a target texture draws into that
    // texture only, and the screen then uses the fallback.
    const SceneCamera* UsedCamera() const { return usedCamera_; }
    // The cameras with a target texture, in the order they were enabled.
    const std::vector<TexturePass>& TexturePasses() const { return passes_; }

    // Draws the last collected frame into the bound framebuffer, or offscreen into a picture;
    // both draw the render textures first (DrawTextures).
    void Draw(Renderer& renderer, int width, int height) const;
    Image RenderToImage(Renderer& renderer, int width, int height,
                        std::string* error = nullptr) const;
    // Frees the GPU textures of render textures deleted or given back to the pool since they
    // were last drawn (their NativeTexture reads 0 again), then draws every texture pass into
    // its render texture (made on the GPU on first use) and sets the texture's NativeTexture.
    // False when a pass could not be drawn (the reason in error and, once per texture, in the
    // log; the others are still drawn).
    bool DrawTextures(Renderer& renderer, std::string* error = nullptr) const;

    // The mirror between the scene's space and the renderer's (z negated; its own inverse).
    static glm::mat4 SceneToRenderSpace();
    static glm::vec3 ToRenderSpace(const glm::vec3& point);
    static glm::quat ToRenderSpace(const glm::quat& rotation);
    static MeshInstance ToRenderSpace(const MeshInstance& instance);
    // A scene camera's view for the renderer.
    static Camera ToRenderSpace(const SceneCamera& camera);

  private:
    SceneRendererSettings settings_;
    RenderList list_;
    Camera camera_;
    const SceneCamera* usedCamera_ = nullptr;
    std::vector<TexturePass> passes_;
    // Render textures this renderer drew, to free on the GPU once they are deleted or released.
    mutable std::vector<Handle<RenderTexture>> drawn_;
    mutable std::vector<RenderTextureId> drawnIds_;
    mutable std::vector<RenderTextureId> reported_;
};

}  // namespace engine
