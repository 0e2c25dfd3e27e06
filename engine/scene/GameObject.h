// A named object in a scene: tag, layer, active flag, a Transform and a list of components.
// Objects are created and owned by their Scene (Scene::CreateObject, or a template's
// Instantiate); everyone else keeps Handle<GameObject>, which reads as empty once it is gone.
#pragma once

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/ComponentTypeId.h"
#include "engine/scene/Transform.h"

namespace engine {

class Scene;

class GameObject : public Object {
  public:
    ~GameObject() override;

    const std::string& Name() const { return name_; }
    void SetName(std::string name) { name_ = std::move(name); }
    const std::string& Tag() const { return tag_; }
    void SetTag(std::string tag) { tag_ = std::move(tag); }
    bool CompareTag(std::string_view tag) const { return tag_ == tag; }
    int Layer() const { return layer_; }
    void SetLayer(int layer) { layer_ = layer; }

    bool ActiveSelf() const { return activeSelf_; }
    // Active itself and every ancestor active.
    bool ActiveInHierarchy() const { return activeInHierarchy_; }
    // Activating runs pending creation hooks and OnEnable below it; deactivating OnDisable.
    void SetActive(bool active);

    // Survives Scene::Reload. Only the flag of root objects counts; children go with their root.
    bool SurvivesReload() const { return survivesReload_; }
    void SetSurvivesReload(bool survives) { survivesReload_ = survives; }
    // Destroy was called on it or an ancestor; it goes at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    Transform& GetTransform() { return *transform_; }
    const Transform& GetTransform() const { return *transform_; }
    Scene& GetScene() const { return *scene_; }

    // Adds a new T; its creation hook (and OnEnable) run inside the call when the object is
    // active. Returns nullptr when the component destroyed itself during those hooks.
    template <class T, class... Args>
    T* AddComponent(Args&&... args) {
        static_assert(std::is_base_of_v<Component, T>, "T must derive from engine::Component");
        auto owned = std::make_unique<T>(std::forward<Args>(args)...);
        owned->template NoteFrameHooksOf<T>();
        T* raw = owned.get();
        return AddComponent(std::move(owned)) != nullptr ? raw : nullptr;
    }
    Component* AddComponent(std::unique_ptr<Component> component);

    // Lookups by type are cached per object: the first lookup of a type finds its components
    // (dynamic_cast over the list, so base classes and interfaces work too), later ones read the
    // cache. Adding or removing a component clears it, so the answer is right at once.
    template <class T>
    T* GetComponent() const {
        const TypeEntry e = Lookup<T>();
        return e.count != 0 ? static_cast<T*>(typeMatches_[e.begin].as) : nullptr;
    }
    template <class T>
    std::vector<T*> GetComponents() const {
        const TypeEntry e = Lookup<T>();
        std::vector<T*> out;
        out.reserve(e.count);
        for (std::uint32_t i = 0; i < e.count; ++i) {
            out.push_back(static_cast<T*>(typeMatches_[e.begin + i].as));
        }
        return out;
    }
    // Calls fn(T&, Component&) for each T on the object, in component order, without copying
    // the list. When fn adds or removes a component the walk stops there.
    template <class T, class F>
    void ForEachComponent(F&& fn) const {
        const TypeEntry e = Lookup<T>();
        const std::uint64_t generation = lookupGeneration_;
        for (std::uint32_t i = 0; i < e.count && generation == lookupGeneration_; ++i) {
            const Match& m = typeMatches_[e.begin + i];
            fn(*static_cast<T*>(m.as), *m.component);
        }
    }
    // This object's first T, else the first in its descendants (depth first, in child order).
    // Objects inactive in the hierarchy are skipped unless includeInactive.
    template <class T>
    T* GetComponentInChildren(bool includeInactive = false) const {
        if (!includeInactive && !activeInHierarchy_) {
            return nullptr;
        }
        if (T* t = GetComponent<T>()) {
            return t;
        }
        for (std::size_t i = 0; i < transform_->ChildCount(); ++i) {
            if (T* t = transform_->GetChild(i)->GetGameObject().template GetComponentInChildren<T>(
                    includeInactive)) {
                return t;
            }
        }
        return nullptr;
    }
    template <class T>
    T* GetOrAddComponent() {
        if (T* t = GetComponent<T>()) {
            return t;
        }
        return AddComponent<T>();
    }

    std::size_t ComponentCount() const { return components_.size(); }
    Component* ComponentAt(std::size_t index) const {
        return index < components_.size() ? components_[index].get() : nullptr;
    }

  private:
    friend class Scene;
    friend class Transform;
    GameObject(Scene& scene, std::string name);

    struct TypeEntry {
        ComponentTypeId type = nullptr;
        std::uint32_t begin = 0;  // first match in typeMatches_
        std::uint32_t count = 0;
    };
    struct Match {
        Component* component;
        void* as;  // the component as the looked-up type
    };
    template <class T>
    TypeEntry Lookup() const {
        const ComponentTypeId type = TypeIdOf<T>();
        for (const TypeEntry& e : typeEntries_) {
            if (e.type == type) {
                return e;
            }
        }
        TypeEntry e{type, static_cast<std::uint32_t>(typeMatches_.size()), 0};
        for (const auto& c : components_) {
            if (!c->IsAlive()) {
                continue;
            }
            if (T* t = dynamic_cast<T*>(c.get())) {
                typeMatches_.push_back({c.get(), static_cast<void*>(t)});
                ++e.count;
            }
        }
        typeEntries_.push_back(e);
        return e;
    }
    // The component list changed: every cached lookup is dropped.
    void ForgetLookups() const {
        typeEntries_.clear();
        typeMatches_.clear();
        ++lookupGeneration_;
    }

    Scene* scene_;
    std::string name_;
    std::string tag_ = "Untagged";
    int layer_ = 0;
    bool activeSelf_ = true;
    bool activeInHierarchy_ = true;
    bool survivesReload_ = false;
    bool destroyRequested_ = false;
    std::size_t ownerSlot_ = 0;  // place in the scene's list of owned objects
    std::unique_ptr<Transform> transform_;
    std::vector<std::unique_ptr<Component>> components_;
    mutable std::vector<TypeEntry> typeEntries_;
    mutable std::vector<Match> typeMatches_;
    mutable std::uint64_t lookupGeneration_ = 0;
};

template <class T>
T* Component::GetComponent() const {
    return gameObject_ != nullptr ? gameObject_->GetComponent<T>() : nullptr;
}

}  // namespace engine
