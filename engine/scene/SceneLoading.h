// Scenes loaded additively: the root objects of a named scene are made in the live Scene beside
// what is there, over later frames, and unloaded together.
//
//   auto op = SceneLoading::LoadAdditive(scene, "LightmapWorldMAP");
//   co_await Until{[op] { return op->IsDone(); }};
//   if (op->Succeeded()) { GameObject* root = op->FindRoot("worldviewPrefab"); ... }
//   ...
//   SceneLoading::Unload(scene, "LightmapWorldMAP");   // every root of the scene, whole
//
// The scene module does not read files: a source (SetSource; engine/runtime installs the one
// that reads "resources/Scenes/<name>.json") makes the roots and reports the end. Each root is
// marked with a SubSceneRoot naming its scene, so the scene's roots are found by name and
// everything under them goes with an unload, also what was added under them after the load.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine {

class GameObject;
class Scene;

// On each root object of an additively loaded scene: the scene it came with.
class SubSceneRoot : public Component {
  public:
    std::string sceneName;
};

// One additive load: done once the source finished or failed; a failed load leaves nothing.
class SceneLoadOperation {
  public:
    SceneLoadOperation(Scene& scene, std::string name) : scene_(&scene), name_(std::move(name)) {}

    const std::string& SceneName() const { return name_; }
    Scene& TargetScene() const { return *scene_; }
    bool IsDone() const { return done_; }
    bool Succeeded() const { return done_ && error_.empty(); }
    const std::string& Error() const { return error_; }
    // The roots made so far (empty after a failure or an unload).
    std::vector<GameObject*> Roots() const;
    // The root of that name, or nullptr.
    GameObject* FindRoot(std::string_view name) const;

    // For the source: a new root of this scene (it is marked as the scene's), the end, or a
    // failure (the roots made so far are destroyed). Later calls after the end are ignored.
    void AddRoot(GameObject* root);
    void Finish();
    void Fail(std::string reason);
    // What the source keeps alive while it works (its loaders), held as long as the operation
    // (a source may end the load from inside a loader's own callback).
    std::shared_ptr<void> sourceState;

  private:
    Scene* scene_;
    std::string name_;
    bool done_ = false;
    std::string error_;
    std::vector<Handle<GameObject>> roots_;
};

class SceneLoading {
  public:
    // Starts making the scene's roots, called inside LoadAdditive; it ends the load (Finish or
    // Fail) then or on a later frame (the file source after its asynchronous read).
    using Source = std::function<void(const std::shared_ptr<SceneLoadOperation>&)>;
    static void SetSource(Source source);
    static bool HasSource();

    // Starts an additive load. Without a source, or for an empty name, the operation is done and
    // failed at once, with the reason (also logged).
    static std::shared_ptr<SceneLoadOperation> LoadAdditive(Scene& scene, const std::string& name);
    // The live roots of every load of the scene's name (roots being destroyed are left out).
    static std::vector<GameObject*> Roots(const Scene& scene, std::string_view name);
    static bool IsLoaded(const Scene& scene, std::string_view name) {
        return !Roots(scene, name).empty();
    }
    // Destroys every root of that scene's name (deferred, with everything under it); the count.
    static int Unload(Scene& scene, std::string_view name);
};

}  // namespace engine
