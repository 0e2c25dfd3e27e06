/*
 * Turns activation changes and newly added components into scene work: it updates the object's own
 * state, then has the scene send the hooks that follow from it.
 */
#include "engine/scene/GameObject.h"

#include "engine/scene/Scene.h"

namespace engine {

GameObject::GameObject(Scene& scene, std::string name)
    : scene_(&scene), name_(std::move(name)), transform_(new Transform(*this)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
    if (activeSelf_ == active) {
        return;
    }
    activeSelf_ = active;
    if (IsAlive()) {
        scene_->NoteHierarchyChange();
        scene_->SyncTree(*this);
    }
}

Component* GameObject::AddComponent(std::unique_ptr<Component> component) {
    if (component == nullptr || !IsAlive() || component->gameObject_ != nullptr) {
        return nullptr;
    }
    Component* c = component.get();
    c->gameObject_ = this;
    // Added to a doomed object, a component is doomed too: it gets OnAttach but no Awake.
    c->destroyRequested_ = destroyRequested_;
    components_.push_back(std::move(component));
    ForgetLookups();
    scene_->NoteHierarchyChange();
    scene_->Register(*c);
    scene_->Notice(*c, "OnAttach", &Component::OnAttach);
    // OnAttach may have destroyed the component at once.
    if (!c->IsAlive()) {
        return nullptr;
    }
    if (!destroyRequested_) {
        scene_->SyncComponent(*c);
    }
    return c->IsAlive() ? c : nullptr;
}

}  // namespace engine
