#include "engine/view/SceneRenderer.h"

#include "engine/camera/RenderCameraBridge.h"
#include "engine/camera/SceneCamera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/view/MeshRenderer.h"

namespace engine {

glm::mat4 SceneRenderer::SceneToRenderSpace() {
    glm::mat4 m(1.0f);
    m[2][2] = -1.0f;
    return m;
}

glm::vec3 SceneRenderer::ToRenderSpace(const glm::vec3& p) {
    return {p.x, p.y, -p.z};
}

glm::quat SceneRenderer::ToRenderSpace(const glm::quat& q) {
    // M R M for the mirror M: the rotation axis is mirrored as a pseudo-vector.
    return {q.w, -q.x, -q.y, q.z};
}

MeshInstance SceneRenderer::ToRenderSpace(const MeshInstance& instance) {
    MeshInstance out = instance;
    out.position = ToRenderSpace(instance.position);
    out.rotation = ToRenderSpace(instance.rotation);
    return out;
}

Camera SceneRenderer::ToRenderSpace(const SceneCamera& camera) {
    Camera out = ToRenderCamera(camera);
    out.view = out.view * SceneToRenderSpace();
    return out;
}

namespace {

// The camera module keeps the main camera of the current scene; another scene is searched.
const SceneCamera* MainCameraOf(const Scene& scene) {
    if (Scene::Current() == &scene) {
        return SceneCamera::Main();
    }
    for (const SceneCamera* c : scene.FindAll<SceneCamera>()) {
        if (c->GetGameObject()->CompareTag(SceneCamera::kMainCameraTag)) {
            return c;
        }
    }
    return nullptr;
}

}  // namespace

void SceneRenderer::Collect(const Scene& scene) {
    list_.Clear();
    list_.clearColour = settings_.clearColour;
    list_.light = settings_.light;
    list_.light.direction = ToRenderSpace(settings_.light.direction);

    usedCamera_ = MainCameraOf(scene);
    if (usedCamera_ != nullptr) {
        camera_ = ToRenderSpace(*usedCamera_);
    } else {
        const FallbackCamera& f = settings_.fallbackCamera;
        camera_ = Camera{};
        camera_.projection = Projection::Perspective;
        camera_.fieldOfView = f.fieldOfView;
        camera_.nearClip = f.nearClip;
        camera_.farClip = f.farClip;
        camera_.view = Camera::LookAt(ToRenderSpace(f.position), ToRenderSpace(f.target));
    }

    const auto& renderers = MeshRenderer::Enabled();
    list_.Meshes().reserve(renderers.size());
    for (const MeshRenderer* r : renderers) {
        if (!r->Visible() || r->GetScene() != &scene) {
            continue;
        }
        if (usedCamera_ != nullptr && !usedCamera_->DrawsLayer(r->GetGameObject()->Layer())) {
            continue;
        }
        list_.AddMesh(ToRenderSpace(r->WorldInstance()));
    }

    if (settings_.drawUi) {
        ui::UiRenderBuilder::Build(scene, list_, settings_.ui);
    }
}

void SceneRenderer::Draw(Renderer& renderer, int width, int height) const {
    renderer.Draw(list_, camera_, width, height);
}

Image SceneRenderer::RenderToImage(Renderer& renderer, int width, int height,
                                   std::string* error) const {
    return renderer.RenderToImage(list_, camera_, width, height, error);
}

}  // namespace engine
