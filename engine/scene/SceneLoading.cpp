/*
 * Tracks additive loads from the request to the unload. LoadAdditive makes an operation and hands
 * it to the one installed source, which adds roots to it and then ends it; the first end wins, and
 * the operation takes no more roots after that. An operation holds handles to its own roots, while
 * the by-name functions scan the scene's root objects for marks and so cover several loads of one
 * name.
 */
#include "engine/scene/SceneLoading.h"

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

SceneLoading::Source& TheSource() {
    static SceneLoading::Source source;
    return source;
}

const SubSceneRoot* MarkOf(const GameObject& object) {
    return object.GetComponent<SubSceneRoot>();
}

}  // namespace

std::vector<GameObject*> SceneLoadOperation::Roots() const {
    std::vector<GameObject*> out;
    for (const Handle<GameObject>& h : roots_) {
        // Destruction is deferred, so a root may still resolve through its handle after it was
        // asked to go; the second test leaves it out.
        if (GameObject* o = h.Get(); o != nullptr && !o->IsDestroyRequested()) {
            out.push_back(o);
        }
    }
    return out;
}

GameObject* SceneLoadOperation::FindRoot(std::string_view name) const {
    for (GameObject* o : Roots()) {
        if (o->Name() == name) {
            return o;
        }
    }
    return nullptr;
}

void SceneLoadOperation::AddRoot(GameObject* root) {
    if (done_ || root == nullptr) {
        return;
    }
    // The by-name lookup walks only the scene's root objects, so a marked object left under a
    // parent would not be found or unloaded.
    if (root->GetTransform().Parent() != nullptr) {
        root->GetTransform().SetParent(nullptr);
    }
    SubSceneRoot* mark = root->GetComponent<SubSceneRoot>();
    if (mark == nullptr) {
        mark = root->AddComponent<SubSceneRoot>();
    }
    if (mark != nullptr) {
        mark->sceneName = name_;
    }
    roots_.emplace_back(root);
}

void SceneLoadOperation::Finish() {
    if (done_) {
        return;
    }
    done_ = true;
}

void SceneLoadOperation::Fail(std::string reason) {
    if (done_) {
        return;
    }
    for (GameObject* o : Roots()) {
        scene_->Destroy(o);
    }
    roots_.clear();
    // The text must not be empty: Succeeded reads an empty error_ as success.
    error_ = reason.empty() ? std::string("the scene could not be loaded") : std::move(reason);
    done_ = true;
    Log::Error("[SceneLoading] " + name_ + ": " + error_);
}

void SceneLoading::SetSource(Source source) {
    TheSource() = std::move(source);
}

bool SceneLoading::HasSource() {
    return static_cast<bool>(TheSource());
}

std::shared_ptr<SceneLoadOperation> SceneLoading::LoadAdditive(Scene& scene,
                                                               const std::string& name) {
    auto op = std::make_shared<SceneLoadOperation>(scene, name);
    if (name.empty()) {
        op->Fail("no scene name");
    } else if (!HasSource()) {
        op->Fail("no scene source is installed");
    } else {
        TheSource()(op);
    }
    return op;
}

std::vector<GameObject*> SceneLoading::Roots(const Scene& scene, std::string_view name) {
    std::vector<GameObject*> out;
    for (GameObject* root : scene.RootObjects()) {
        if (root->IsDestroyRequested()) {
            continue;
        }
        if (const SubSceneRoot* mark = MarkOf(*root); mark != nullptr && mark->sceneName == name) {
            out.push_back(root);
        }
    }
    return out;
}

int SceneLoading::Unload(Scene& scene, std::string_view name) {
    // Roots already marked for destruction are skipped, so a second unload in the same frame does
    // not count them again.
    const std::vector<GameObject*> roots = Roots(scene, name);
    for (GameObject* root : roots) {
        scene.Destroy(root);
    }
    return static_cast<int>(roots.size());
}

}  // namespace engine
