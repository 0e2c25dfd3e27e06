/*
 * Turns a scene into render lists and draws them. Collect fills the main list and one pass for
 * each camera with a target texture; DrawTextures draws those passes, and Draw or RenderToImage
 * then draws the main list. Scene space and render space differ by a mirrored z axis, so
 * positions, rotations, light directions and cameras are converted on the way in. Collect must run
 * before drawing, which uses whatever was collected last.
 */
#include "engine/view/SceneRenderer.h"

#include <algorithm>
#include <cstddef>

#include "engine/base/Log.h"
#include "engine/camera/RenderCameraBridge.h"
#include "engine/camera/SceneCamera.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"
#include "engine/view/Light.h"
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
    // Scale is copied as it is: the mirror is diagonal and commutes with it, so M R S M equals (M
    // R M) S.
    MeshInstance out = instance;
    out.position = ToRenderSpace(instance.position);
    out.rotation = ToRenderSpace(instance.rotation);
    return out;
}

Camera SceneRenderer::ToRenderSpace(const SceneCamera& camera) {
    Camera out = ToRenderCamera(camera);
    // Points reach the renderer already mirrored, and mirroring twice gives back the original, so
    // the view sees the same point as it would in scene space.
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

std::vector<const SceneCamera*> CamerasOf(const Scene& scene) {
    std::vector<const SceneCamera*> out;
    if (Scene::Current() == &scene) {
        for (const SceneCamera* c : SceneCamera::AllCameras()) {
            out.push_back(c);
        }
        return out;
    }
    for (const SceneCamera* c : scene.FindAll<SceneCamera>()) {
        if (c->IsActiveAndEnabled()) {
            out.push_back(c);
        }
    }
    return out;
}

// The drawn meshes of the scene; a camera draws only the layers of its culling mask.
std::vector<std::pair<int, SceneRenderer::MeshProvider>>& Providers() {
    // Shared by all SceneRenderers, so a provider is asked for its meshes whichever one collects;
    // it is given the scene.
    static std::vector<std::pair<int, SceneRenderer::MeshProvider>> providers;
    return providers;
}

// A null camera means no culling mask, so meshes on all layers are taken.
void CollectMeshes(const Scene& scene, const SceneCamera* camera, RenderList& list) {
    // In their sorting order (the order of renderers of one order is not fixed).
    std::vector<const MeshRenderer*> renderers(MeshRenderer::Enabled().begin(),
                                               MeshRenderer::Enabled().end());
    std::stable_sort(renderers.begin(), renderers.end(),
                     [](const MeshRenderer* a, const MeshRenderer* b) {
                         return a->SortingOrder() < b->SortingOrder();
                     });
    list.Meshes().reserve(renderers.size());
    for (const MeshRenderer* r : renderers) {
        // The enabled list spans all scenes, so renderers of other scenes are dropped here.
        if (!r->Visible() || r->GetScene() != &scene) {
            continue;
        }
        if (camera != nullptr && !camera->DrawsLayer(r->GetGameObject()->Layer())) {
            continue;
        }
        list.AddMesh(SceneRenderer::ToRenderSpace(r->WorldInstance()));
    }
    std::vector<ProvidedMesh> provided;
    // A provider must not add or remove providers while it runs, as that would change the vector
    // being walked. Provided meshes come after the sorted renderers and take no part in their
    // sorting order.
    for (const auto& [id, provider] : Providers()) {
        provided.clear();
        provider(scene, provided);
        for (const ProvidedMesh& m : provided) {
            if (camera == nullptr || camera->DrawsLayer(m.layer)) {
                list.AddMesh(SceneRenderer::ToRenderSpace(m.instance));
            }
        }
    }
}

}  // namespace

int SceneRenderer::AddMeshProvider(MeshProvider provider) {
    static int nextId = 1;
    Providers().emplace_back(nextId, std::move(provider));
    // Ids start at 1 and are not reused, so removing an id a second time finds nothing and cannot
    // hit a later provider.
    return nextId++;
}

void SceneRenderer::RemoveMeshProvider(int id) {
    auto& providers = Providers();
    std::erase_if(providers, [id](const auto& p) { return p.first == id; });
}

void SceneRenderer::Collect(const Scene& scene) {
    list_.Clear();
    list_.clearColour = settings_.clearColour;
    // The light is settled before the passes are built, because each pass copies it. The settings'
    // light is the starting point, and the first enabled light of this scene replaces its
    // direction, colour and intensity.
    list_.light = settings_.light;
    list_.light.direction = ToRenderSpace(settings_.light.direction);
    for (const Light* light : Light::Enabled()) {
        if (light->GetScene() == &scene) {
            list_.light.direction = ToRenderSpace(light->Direction());
            list_.light.colour = light->Colour();
            list_.light.intensity = light->Intensity();
            break;
        }
    }

    passes_.clear();
    for (const SceneCamera* c : CamerasOf(scene)) {
        RenderTexture* texture = c->TargetTexture();
        if (texture == nullptr) {
            continue;
        }
        TexturePass pass;
        pass.texture = texture;
        pass.list.clearColour = c->BackgroundColour();
        // Several cameras may draw into one texture, in the cameras' order: the first clears
        // it to its background, the others draw over it.
        pass.list.clearColourBuffer = std::none_of(
            passes_.begin(), passes_.end(),
            [texture](const TexturePass& earlier) { return earlier.texture.Get() == texture; });
        pass.list.light = list_.light;
        pass.camera = ToRenderSpace(*c);
        CollectMeshes(scene, c, pass.list);
        if (settings_.drawUi) {
            // The world-space canvases seen through this camera (name tags over its models).
            ui::UiRenderOptions options = settings_.ui;
            options.camera = c;
            ui::UiRenderBuilder::Build(scene, pass.list, options);
        }
        // Added only now, so the clearing test above sees just the earlier passes. With cameras A
        // and B on one texture and C on another, A and C clear while B draws over A.
        passes_.push_back(std::move(pass));
    }

    // With no main camera, or one that draws into a texture, usedCamera_ is null: the fallback
    // camera supplies the view and no layer is culled.
    usedCamera_ = MainCameraOf(scene);
    if (usedCamera_ != nullptr && usedCamera_->TargetTexture() != nullptr) {
        usedCamera_ = nullptr;  // it draws into its texture, not onto the screen
    }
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
    CollectMeshes(scene, usedCamera_, list_);

    if (settings_.drawUi) {
        ui::UiRenderBuilder::Build(scene, list_, settings_.ui);
    }
}

bool SceneRenderer::DrawTextures(Renderer& renderer, std::string* error) const {
    // Frees the targets of textures that are gone or released. drawn_ and drawnIds_ run in
    // parallel, and the stored id lets the renderer release a target even when the texture object
    // no longer exists. The index moves on only past kept entries, because erasing shifts the next
    // one into place.
    for (std::size_t i = 0; i < drawn_.size();) {
        RenderTexture* texture = drawn_[i].Get();
        if (texture != nullptr && !texture->IsReleased()) {
            ++i;
            continue;
        }
        renderer.ReleaseRenderTexture(drawnIds_[i]);
        if (texture != nullptr) {
            // A released texture that still exists must not keep the handle of a target just
            // freed.
            texture->SetNativeTexture(0);
        }
        drawn_.erase(drawn_.begin() + static_cast<std::ptrdiff_t>(i));
        drawnIds_.erase(drawnIds_.begin() + static_cast<std::ptrdiff_t>(i));
    }
    bool ok = true;
    for (const TexturePass& pass : passes_) {
        RenderTexture* texture = pass.texture.Get();
        // The texture may have been destroyed or released since Collect made the pass.
        if (texture == nullptr || texture->IsReleased()) {
            continue;
        }
        std::string reason;
        if (!renderer.DrawToRenderTexture(texture->Id(), texture->Width(), texture->Height(),
                                          texture->DepthBits(), pass.list, pass.camera, &reason)) {
            // Reported once per texture, not every frame.
            if (std::find(reported_.begin(), reported_.end(), texture->Id()) == reported_.end()) {
                reported_.push_back(texture->Id());
                Log::Error("[SceneRenderer] " + reason);
            }
            // The caller gets the first failure; the remaining passes are still drawn.
            if (ok && error) {
                *error = reason;
            }
            ok = false;
            continue;
        }
        texture->SetNativeTexture(renderer.RenderTextureColour(texture->Id()));
        // Several passes may share a texture, and it is drawn again each frame, so its id is
        // recorded once.
        if (std::find(drawnIds_.begin(), drawnIds_.end(), texture->Id()) == drawnIds_.end()) {
            drawn_.emplace_back(texture);
            drawnIds_.push_back(texture->Id());
        }
    }
    return ok;
}

void SceneRenderer::Draw(Renderer& renderer, int width, int height) const {
    // Textures come first so that the main list shows this frame's contents.
    DrawTextures(renderer);
    renderer.Draw(list_, camera_, width, height);
}

Image SceneRenderer::RenderToImage(Renderer& renderer, int width, int height,
                                   std::string* error) const {
    // A render texture that cannot be drawn is reported, and the picture is made all the same.
    DrawTextures(renderer);
    return renderer.RenderToImage(list_, camera_, width, height, error);
}

}  // namespace engine
