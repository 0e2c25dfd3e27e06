// The scene owns every GameObject, runs the components' hooks in the frame phases and owns the
// routines. One scene lives per app; Scene::Current() reaches it. Frame order and hook order
// are written in engine/scene/README.md.
#pragma once

#include <cstddef>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/base/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

class Time;

class Scene {
  public:
    explicit Scene(Time& time);
    // Tears every object down (OnDisable, OnDestroy) and frees it.
    ~Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;

    // The most recently constructed live scene, or nullptr.
    static Scene* Current();

    Time& GetTime() const { return *time_; }
    RoutineScheduler& Routines() { return routines_; }

    // A new active object at the origin, under `parent` (nullptr: a new root object).
    GameObject* CreateObject(std::string name, Transform* parent = nullptr);

    // The first object active in the hierarchy with this name (roots in order, depth first).
    // A name with '/' is a path: its first part names a root object, the rest is searched as in
    // Transform::Find; the object found must be active in the hierarchy.
    GameObject* Find(std::string_view nameOrPath) const;
    // The first enabled T on an object active in the hierarchy (objects in hierarchy order).
    template <class T>
    T* FindFirst() const {
        T* found = nullptr;
        ForEachObject([&](GameObject& o) {
            if (!o.ActiveInHierarchy()) {
                return true;
            }
            o.template ForEachComponent<T>([&](T& t, Component& c) {
                if (found == nullptr && c.IsEnabled()) {
                    found = &t;
                }
            });
            return found == nullptr;
        });
        return found;
    }
    // Every T (enabled, on active objects unless includeInactive), in hierarchy order.
    template <class T>
    std::vector<T*> FindAll(bool includeInactive = false) const {
        std::vector<T*> out;
        ForEachObject([&](GameObject& o) {
            if (!includeInactive && !o.ActiveInHierarchy()) {
                return true;
            }
            o.template ForEachComponent<T>([&](T& t, Component& c) {
                if (includeInactive || c.IsEnabled()) {
                    out.push_back(&t);
                }
            });
            return true;
        });
        return out;
    }
    // Calls fn for every live object, roots in order, depth first; stops when fn returns false.
    void ForEachObject(const std::function<bool(GameObject&)>& fn) const;

    const std::vector<GameObject*>& RootObjects() const { return roots_; }
    std::size_t ObjectCount() const { return objects_.size(); }

    // Changes whenever the hierarchy or what is in it changes: an object created or destroyed, a
    // new parent or sibling order, activation, a component added, removed, enabled or disabled.
    // The values come from one counter shared by all scenes, so a stamp never repeats; caches
    // built from the hierarchy (the UI's draw order) keep the stamp they were built at.
    std::uint64_t HierarchyStamp() const { return hierarchyStamp_; }

    // Deferred: the object (with its children) or component stays usable for the rest of the
    // frame and goes in the destroy phase; its routines stop at once and never resume, and it
    // gets no further Start, Update or LateUpdate.
    void Destroy(GameObject* object);
    void Destroy(Component* component);
    // At once: OnDisable and OnDestroy run inside the call and handles read empty on return.
    // The memory is kept until the frame's destroy phase, so a caller up the stack stays safe.
    void DestroyImmediate(GameObject* object);
    void DestroyImmediate(Component* component);

    // Destroys at once every root object not flagged to survive a reload.
    void Reload();

    // Frame phases, called by the frame loop in this order (see README.md).
    void RunStart();
    void RunUpdate();
    void ResumeRoutines() { routines_.ResumeFrameAndTime(); }
    void RunLateUpdate();
    void ResumeEndOfFrameRoutines() { routines_.ResumeEndOfFrame(); }
    void FlushDestroyed();

    // Notices to enabled, active components.
    void NotifyPause(bool paused);
    void NotifyQuit();

    // While one lives, components added anywhere in the scene wait with their creation hooks;
    // when it ends, the hooks run over the subtree of the given root (templates use this so
    // that every field and reference is set before any hook runs).
    class HookBatch {
      public:
        explicit HookBatch(Scene& scene);
        ~HookBatch();
        // The subtree whose hooks run when the batch ends.
        void SetRoot(GameObject* root) { scene_.batchRoots_.emplace_back(root); }
        HookBatch(const HookBatch&) = delete;
        HookBatch& operator=(const HookBatch&) = delete;

      private:
        Scene& scene_;
    };

  private:
    friend class GameObject;
    friend class Component;
    friend class Transform;

    void Register(Component& c);
    void Unregister(Component& c);
    void NoteHierarchyChange();
    // An engine notice to one component, or to every component of a subtree.
    void Notice(Component& c, const char* name, void (Component::*notice)());
    void NotifyParentChanged(GameObject& top);
    void SyncTree(GameObject& top);
    void SyncComponent(Component& c);
    void RecomputeActive(GameObject& top);
    void CollectSubtree(GameObject& top, std::vector<Handle<GameObject>>& out) const;
    void MarkDestroyRequested(GameObject& top);
    void TearDown(Component& c);
    void DestroyObjectNow(GameObject& object);
    void DestroyComponentNow(Component& c);
    void CompactUpdateList();
    template <class F>
    void Guarded(Component& c, const char* hook, F&& f);
    void RunPerFrame(void (Component::*hook)(), bool Component::*runs, const char* hookName);

    Time* time_;
    std::uint64_t hierarchyStamp_ = 0;
    RoutineScheduler routines_;
    std::vector<std::unique_ptr<GameObject>> objects_;
    std::vector<GameObject*> roots_;
    std::vector<Component*> updateList_;  // every component, in creation order
    std::vector<Component*> frameList_;   // those whose type runs Update or LateUpdate
    bool updateListDirty_ = false;
    int iterating_ = 0;
    int batchDepth_ = 0;
    std::vector<Handle<GameObject>> batchRoots_;  // synced when the outermost batch ends
    // Components not started yet: the ones added since the last start phase, and the ones that
    // could not start then (disabled or inactive). The waiting ones are looked at again only
    // after one of them may have become startable, ahead of the new ones.
    std::vector<Handle<Component>> pendingStart_;
    std::vector<Handle<Component>> waitingStart_;
    bool waitingMayStart_ = false;
    std::vector<Handle<GameObject>> pendingDestroyObjects_;
    std::vector<Handle<Component>> pendingDestroyComponents_;
    std::vector<std::unique_ptr<GameObject>> deadObjects_;
    std::vector<std::unique_ptr<Component>> deadComponents_;
};

// Shorthands through the object's own scene.
void Destroy(GameObject* object);
void Destroy(Component* component);
void DestroyImmediate(GameObject* object);
void DestroyImmediate(Component* component);

}  // namespace engine
