// Base of everything that lives on a GameObject and takes part in the frame loop.
//
// Hooks, in the order a component meets them (frame order and details: engine/scene/README.md):
//   Awake      creation: inside AddComponent / Instantiate (deferred while the object is
//              inactive in the hierarchy, until it first becomes active)
//   OnEnable   each time it becomes enabled and active in the hierarchy
//   Start      once, in the start phase of a later frame, before its first Update
//   Update     every frame while enabled and active
//   LateUpdate every frame after the routine phase, while enabled and active
//   OnDisable  each time it stops being enabled and active (also before OnDestroy)
//   OnDestroy  teardown, when destroyed (only if Awake ran)
// Notices: OnApplicationPause(true/false) and OnApplicationQuit, sent to enabled and active
// components. A disabled component gets neither Start nor Update.
//
// Engine notices, for components that keep something about their place in the hierarchy (the
// UI layout cache); sent whether or not the component is enabled, active or awake:
//   OnAttach                 inside AddComponent, right after it joined its object
//   OnTransformParentChanged its object or an ancestor of it was moved to another parent
//   OnDetach                 at teardown, after OnDestroy, while it can still be reached
#pragma once

#include <cstddef>
#include <string>
#include <type_traits>

#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

class GameObject;
class Transform;
class Scene;
class ComponentRegistry;

class Component : public Object {
  public:
    Component();
    ~Component() override;

    GameObject* GetGameObject() const { return gameObject_; }
    Transform* GetTransform() const;
    Scene* GetScene() const;
    // The name of the object the component sits on.
    const std::string& Name() const;

    bool IsEnabled() const { return enabled_; }
    void SetEnabled(bool enabled);
    // Enabled, and its object active in the hierarchy, and its creation hook ran.
    bool IsActiveAndEnabled() const { return enableNotified_; }
    // Destroy was called on it or its object; it goes at the end of the frame.
    bool IsDestroyRequested() const { return destroyRequested_; }

    // The first component of type T on the same object (defined in GameObject.h).
    template <class T>
    T* GetComponent() const;

    // Routines owned by this component: they end when it is destroyed.
    RoutineId StartRoutine(Routine routine);
    void StopRoutine(RoutineId id);
    void StopAllRoutines();

  protected:
    virtual void Awake() {}
    virtual void OnEnable() {}
    virtual void Start() {}
    virtual void Update() {}
    virtual void LateUpdate() {}
    virtual void OnDisable() {}
    virtual void OnDestroy() {}
    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationQuit() {}
    virtual void OnAttach() {}
    virtual void OnTransformParentChanged() {}
    virtual void OnDetach() {}

  private:
    friend class Scene;
    friend class GameObject;
    friend class ComponentRegistry;

    // Whether T keeps the base's empty Update / LateUpdate (decided at compile time: naming an
    // override that T keeps protected fails here, and counts as an override).
    template <class T>
    static constexpr bool KeepsBaseUpdate() {
        return requires {
            requires std::is_same_v<decltype(&T::Update), void (Component::*)()>;
        };
    }
    template <class T>
    static constexpr bool KeepsBaseLateUpdate() {
        return requires {
            requires std::is_same_v<decltype(&T::LateUpdate), void (Component::*)()>;
        };
    }
    // Called with the component's own type before it is added: the scene's per-frame walks
    // leave out a component whose type has nothing to run there.
    template <class T>
    void NoteFrameHooksOf() {
        runsUpdate_ = !KeepsBaseUpdate<T>();
        runsLateUpdate_ = !KeepsBaseLateUpdate<T>();
    }

    GameObject* gameObject_ = nullptr;
    std::size_t slot_ = 0;       // place in the scene's list of components
    std::size_t frameSlot_ = 0;  // place in the scene's per-frame list, when runsUpdate_ or
                                 // runsLateUpdate_
    bool runsUpdate_ = true;
    bool runsLateUpdate_ = true;
    bool enabled_ = true;
    bool awakened_ = false;
    bool enableNotified_ = false;  // OnEnable sent and not yet matched by OnDisable
    bool started_ = false;
    bool destroyRequested_ = false;
    bool tornDown_ = false;
};

}  // namespace engine

#include "engine/scene/GameObject.h"  // NOLINT: the templates above need the full GameObject
