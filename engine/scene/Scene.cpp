/*
 * Runs the component hooks and owns the objects from creation to release. Flags on each component
 * record what it was already sent; SyncTree and SyncComponent compare them with the wanted state
 * and send Awake, OnEnable or OnDisable, while RunStart and RunPerFrame use them to pick who runs.
 * Destroy only marks and queues; FlushDestroyed later tears the queued ones down and frees the
 * memory. Since a hook may change the hierarchy, the code that runs hooks works on snapshots of
 * handles, or on lists whose removed entries turn null until CompactUpdateList closes the gaps.
 */
#include "engine/scene/Scene.h"

#include <algorithm>
#include <cstdint>
#include <exception>
#include <iterator>
#include <string>

#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace engine {
namespace {
// A function-local static is built on first use, so a scene can register whatever the order of
// static initialisation. The newest scene is last, which is the one Current returns.
std::vector<Scene*>& LiveScenes() {
    static std::vector<Scene*> live;
    return live;
}
// Teardown hooks may destroy further objects; the destroy phase follows them this many rounds
// within one frame and leaves the rest for the next frame.
constexpr int kMaxDestroyRounds = 64;

// One counter serves all scenes, so two scenes do not share a stamp and a stamp kept from one
// cannot match another. The first value is 1.
std::uint64_t NextHierarchyStamp() {
    static std::uint64_t last = 0;
    return ++last;
}
}  // namespace

Scene::Scene(Time& time) : time_(&time), hierarchyStamp_(NextHierarchyStamp()), routines_(time) {
    LiveScenes().push_back(this);
}

void Scene::NoteHierarchyChange() {
    hierarchyStamp_ = NextHierarchyStamp();
}

Scene::~Scene() {
    // Tear down in hierarchy order; hooks may still create or destroy objects meanwhile.
    for (int round = 0; round < kMaxDestroyRounds && !roots_.empty(); ++round) {
        // A copy, because DestroyObjectNow erases from roots_ while this loop runs.
        std::vector<Handle<GameObject>> roots(roots_.begin(), roots_.end());
        for (auto& h : roots) {
            if (GameObject* o = h.Get()) {
                DestroyObjectNow(*o);
            }
        }
    }
    // The scene leaves the live list only after the teardown hooks ran, so they can still reach it
    // through Current when it is the newest.
    auto& live = LiveScenes();
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
    // The lists that refer to components are emptied before the graveyards and the objects are
    // freed.
    pendingStart_.clear();
    waitingStart_.clear();
    updateList_.clear();
    frameList_.clear();
    deadComponents_.clear();
    deadObjects_.clear();
    objects_.clear();
}

Scene* Scene::Current() {
    auto& live = LiveScenes();
    return live.empty() ? nullptr : live.back();
}

// An exception ends only the hook that threw; the walk around it goes on. Callers set their flags
// before the call, so a Start that throws is not tried again. The handlers still read c, which
// works even if the hook destroyed it at once, because torn-down components are kept until
// FlushDestroyed.
template <class F>
void Scene::Guarded(Component& c, const char* hook, F&& f) {
    try {
        f();
    } catch (const std::exception& e) {
        const std::string where = std::string(hook) + " of a component on '" + c.Name() + "'";
        Log::Exception("[Scene] " + where + " threw: " + e.what(), Log::Condition(e), where);
    } catch (...) {
        const std::string where = std::string(hook) + " of a component on '" + c.Name() + "'";
        Log::Exception("[Scene] " + where + " threw an unknown exception", "unknown exception",
                       where);
    }
}

void Scene::Notice(Component& c, const char* name, void (Component::*notice)()) {
    Guarded(c, name, [&] { (c.*notice)(); });
}

// All receivers are gathered before the first notice goes out, so a hook that moves objects does
// not change who is told. One destroyed meanwhile has an empty handle, and one in the middle of
// its own teardown is skipped.
void Scene::NotifyParentChanged(GameObject& top) {
    std::vector<Handle<GameObject>> objects;
    CollectSubtree(top, objects);
    std::vector<Handle<Component>> components;
    for (auto& h : objects) {
        if (GameObject* o = h.Get()) {
            for (auto& c : o->components_) {
                components.emplace_back(c.get());
            }
        }
    }
    for (auto& h : components) {
        if (Component* c = h.Get(); c != nullptr && !c->tornDown_) {
            Notice(*c, "OnTransformParentChanged", &Component::OnTransformParentChanged);
        }
    }
}

GameObject* Scene::CreateObject(std::string name, Transform* parent) {
    if (parent != nullptr &&
        (&parent->GetGameObject().GetScene() != this || !parent->GetGameObject().IsAlive())) {
        Log::Error("[Scene] CreateObject: the parent of '" + name +
                   "' is destroyed or in another scene; creating a root object");
        parent = nullptr;
    }
    std::unique_ptr<GameObject> owned(new GameObject(*this, std::move(name)));
    GameObject* o = owned.get();
    NoteHierarchyChange();
    // ownerSlot_ has to equal the object's index in objects_; DestroyObjectNow finds the owning
    // pointer through it.
    o->ownerSlot_ = objects_.size();
    objects_.push_back(std::move(owned));
    if (parent != nullptr) {
        o->transform_->parent_ = parent;
        parent->children_.push_back(o->transform_.get());
        // Both flags are copied directly, without SyncTree, since an object without components has
        // no hooks to run. A child of a doomed parent starts out doomed, so components added to it
        // get no Awake.
        o->activeInHierarchy_ = parent->GetGameObject().ActiveInHierarchy();
        o->destroyRequested_ = parent->GetGameObject().IsDestroyRequested();
    } else {
        roots_.push_back(o);
    }
    return o;
}

void Scene::ForEachObject(const std::function<bool(GameObject&)>& fn) const {
    // Depth first with an explicit stack; the hierarchy is not changed by this walk.
    std::vector<GameObject*> stack(roots_.rbegin(), roots_.rend());
    // Children are pushed in reverse so that the first one is popped first. With roots A and D,
    // and B and C under A, the visits go A, B, C, D.
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        // fn may have destroyed an object that was already on the stack; it sits in the graveyard,
        // so it can still be asked.
        if (!o->IsAlive()) {
            continue;
        }
        if (!fn(*o)) {
            return;
        }
        const auto& children = o->transform_->children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(&(*it)->GetGameObject());
        }
    }
}

// Without a slash, the first active object of that name at any depth wins, in depth-first order.
// With a slash, the first part must name a root: "/Canvas/Panel" looks for "Panel" below root
// "Canvas", while "/Canvas" and "Canvas/" leave the rest empty and give the root itself. Returns
// nullptr when nothing active matches.
GameObject* Scene::Find(std::string_view nameOrPath) const {
    if (nameOrPath.empty()) {
        return nullptr;
    }
    if (nameOrPath.find('/') != std::string_view::npos) {
        std::string_view path = nameOrPath;
        while (!path.empty() && path.front() == '/') {
            path.remove_prefix(1);
        }
        std::size_t slash = path.find('/');
        std::string_view rootName = path.substr(0, slash);
        std::string_view rest =
            slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        for (GameObject* root : roots_) {
            if (root->Name() != rootName) {
                continue;
            }
            GameObject* found = root;
            if (!rest.empty()) {
                Transform* t = root->GetTransform().Find(rest);
                found = t != nullptr ? &t->GetGameObject() : nullptr;
            }
            // An inactive match does not end the search: another root of the same name may hold an
            // active one.
            if (found != nullptr && found->ActiveInHierarchy()) {
                return found;
            }
        }
        return nullptr;
    }
    GameObject* found = nullptr;
    ForEachObject([&](GameObject& o) {
        if (o.ActiveInHierarchy() && o.Name() == nameOrPath) {
            found = &o;
            return false;
        }
        return true;
    });
    return found;
}

// Called before OnAttach and Awake, so the component already has its places when its first hook
// runs. Without per-frame hooks it stays out of frameList_ and its frameSlot_ stays 0.
void Scene::Register(Component& c) {
    c.slot_ = updateList_.size();
    updateList_.push_back(&c);
    if (c.runsUpdate_ || c.runsLateUpdate_) {
        c.frameSlot_ = frameList_.size();
        frameList_.push_back(&c);
    }
    pendingStart_.emplace_back(&c);
}

// Entries are set to null, not erased, because a per-frame walk may be going over the list by
// index. The pointer comparison matters: a component outside frameList_ has frameSlot_ 0, which
// can be the place of another one.
void Scene::Unregister(Component& c) {
    if (c.slot_ < updateList_.size() && updateList_[c.slot_] == &c) {
        updateList_[c.slot_] = nullptr;
        updateListDirty_ = true;
    }
    if (c.frameSlot_ < frameList_.size() && frameList_[c.frameSlot_] == &c) {
        frameList_[c.frameSlot_] = nullptr;
        updateListDirty_ = true;
    }
}

// Waits while a walk is running, as moving entries would make it skip some; the walk calls this
// again when it ends. Order is kept: A, null, C becomes A, C, and the slot of C goes from 2 to 1.
void Scene::CompactUpdateList() {
    if (!updateListDirty_ || iterating_ != 0) {
        return;
    }
    std::size_t out = 0;
    for (Component* c : updateList_) {
        if (c != nullptr) {
            c->slot_ = out;
            updateList_[out++] = c;
        }
    }
    updateList_.resize(out);
    out = 0;
    for (Component* c : frameList_) {
        if (c != nullptr) {
            c->frameSlot_ = out;
            frameList_[out++] = c;
        }
    }
    frameList_.resize(out);
    updateListDirty_ = false;
}

// A parent is handled before its children are pushed, so each child reads a flag that is already
// up to date. The flag of the parent above top must be right beforehand.
void Scene::RecomputeActive(GameObject& top) {
    std::vector<GameObject*> stack{&top};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        Transform* parent = o->transform_->parent_;
        bool parentActive = parent == nullptr || parent->GetGameObject().activeInHierarchy_;
        o->activeInHierarchy_ = parentActive && o->activeSelf_;
        for (Transform* child : o->transform_->children_) {
            stack.push_back(&child->GetGameObject());
        }
    }
}

// Lists parents before children, in child order. Handles are stored because callers run hooks
// while going through the result.
void Scene::CollectSubtree(GameObject& top, std::vector<Handle<GameObject>>& out) const {
    std::vector<GameObject*> stack{&top};
    while (!stack.empty()) {
        GameObject* o = stack.back();
        stack.pop_back();
        out.emplace_back(o);
        const auto& children = o->transform_->children_;
        for (auto it = children.rbegin(); it != children.rend(); ++it) {
            stack.push_back(&(*it)->GetGameObject());
        }
    }
}

void Scene::SyncComponent(Component& c) {
    if (batchDepth_ > 0 || !c.IsAlive() || c.tornDown_ || c.gameObject_ == nullptr) {
        return;
    }
    GameObject& o = *c.gameObject_;
    if (o.activeInHierarchy_ && !c.awakened_ && !c.destroyRequested_) {
        // Set before the call: if Awake toggles its own object, the nested sync finds the flag and
        // does not run Awake twice.
        c.awakened_ = true;
        Guarded(c, "Awake", [&] { c.Awake(); });
        if (!c.IsAlive() || c.tornDown_) {
            return;
        }
    }
    // Worked out after Awake, which may have changed the inputs. If Awake deactivates the object,
    // want is false and OnEnable is not sent.
    const bool want = o.activeInHierarchy_ && c.enabled_ && c.awakened_ && !c.destroyRequested_;
    if (want && !c.enableNotified_) {
        c.enableNotified_ = true;
        NoteHierarchyChange();
        // Tells RunStart that the waiting list may now hold something able to start.
        waitingMayStart_ = waitingMayStart_ || !c.started_;
        Guarded(c, "OnEnable", [&] { c.OnEnable(); });
    } else if (!want && c.enableNotified_) {
        c.enableNotified_ = false;
        NoteHierarchyChange();
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
}

// Inside a batch the active flags are still updated at once and only the hooks are held back. A
// nested call from a hook does no harm, since SyncComponent sends only what differs from the
// recorded state.
void Scene::SyncTree(GameObject& top) {
    RecomputeActive(top);
    if (batchDepth_ > 0) {
        return;
    }
    std::vector<Handle<GameObject>> objects;
    CollectSubtree(top, objects);
    std::vector<Handle<Component>> components;
    for (auto& h : objects) {
        GameObject* o = h.Get();
        if (o == nullptr) {
            continue;
        }
        components.clear();
        for (auto& c : o->components_) {
            components.emplace_back(c.get());
        }
        for (auto& hc : components) {
            if (Component* c = hc.Get()) {
                SyncComponent(*c);
            }
        }
    }
}

// Batches nest: hooks stay held back until the outermost one ends.
Scene::HookBatch::HookBatch(Scene& scene) : scene_(scene) {
    ++scene_.batchDepth_;
}

Scene::HookBatch::~HookBatch() {
    if (--scene_.batchDepth_ == 0) {
        std::vector<Handle<GameObject>> roots;
        // Taken out first, because the hooks run below may open a batch of their own and fill
        // batchRoots_ again.
        roots.swap(scene_.batchRoots_);
        for (auto& h : roots) {
            if (GameObject* root = h.Get()) {
                scene_.SyncTree(*root);
            }
        }
    }
}

// Takes effect at once for the frame phases, which skip marked components, and ends their
// routines. OnDisable and OnDestroy wait for the teardown.
void Scene::MarkDestroyRequested(GameObject& top) {
    std::vector<Handle<GameObject>> objects;
    CollectSubtree(top, objects);
    for (auto& h : objects) {
        GameObject* o = h.Get();
        if (o == nullptr) {
            continue;
        }
        o->destroyRequested_ = true;
        for (auto& c : o->components_) {
            c->destroyRequested_ = true;
            routines_.StopAll(c.get());
        }
    }
}

// A first call queues the object. A repeated call for a queued one marks its subtree again, which
// covers what was moved below it since.
void Scene::Destroy(GameObject* object) {
    if (object == nullptr || !object->IsAlive() || object->scene_ != this) {
        return;
    }
    if (!object->destroyRequested_) {
        pendingDestroyObjects_.emplace_back(object);
    } else if (std::none_of(pendingDestroyObjects_.begin(), pendingDestroyObjects_.end(),
                            [&](const Handle<GameObject>& h) { return h.Get() == object; })) {
        // Already doomed as part of a destroyed ancestor; it goes with it.
        return;
    }
    MarkDestroyRequested(*object);
}

void Scene::Destroy(Component* component) {
    if (component == nullptr || !component->IsAlive() || component->tornDown_ ||
        component->gameObject_ == nullptr || component->gameObject_->scene_ != this) {
        return;
    }
    // A component doomed with its object is already marked, so it is not queued and goes with the
    // object.
    if (!component->destroyRequested_) {
        component->destroyRequested_ = true;
        pendingDestroyComponents_.emplace_back(component);
    }
    // Runs on repeated calls too, ending routines started after the first one.
    routines_.StopAll(component);
}

void Scene::TearDown(Component& c) {
    if (c.tornDown_) {
        return;
    }
    // Set before the hooks, so a hook that destroys its own component again returns at the check
    // above.
    c.tornDown_ = true;
    c.destroyRequested_ = true;
    routines_.StopAll(&c);
    NoteHierarchyChange();
    // One that never started may be waiting: the next start phase drops it.
    waitingMayStart_ = waitingMayStart_ || !c.started_;
    if (c.enableNotified_) {
        c.enableNotified_ = false;
        Guarded(c, "OnDisable", [&] { c.OnDisable(); });
    }
    if (c.awakened_) {
        Guarded(c, "OnDestroy", [&] { c.OnDestroy(); });
    }
    Notice(c, "OnDetach", &Component::OnDetach);
    // The hooks may have started routines on it; those end too.
    routines_.StopAll(&c);
    // Only after the hooks, so handles to the component still resolve while they run.
    Unregister(c);
    c.Invalidate();
    if (c.gameObject_ != nullptr) {
        // A cached lookup may still point to this component; the next one skips it because it is
        // no longer alive.
        c.gameObject_->ForgetLookups();
    }
}

// The component moves to the graveyard instead of being freed, because the call may come from one
// of its own hooks. Its place is looked up after TearDown, as the hooks may have changed the list.
void Scene::DestroyComponentNow(Component& c) {
    if (c.tornDown_) {
        return;
    }
    TearDown(c);
    GameObject* o = c.gameObject_;
    auto& list = o->components_;
    auto it = std::find_if(list.begin(), list.end(), [&](const auto& p) { return p.get() == &c; });
    if (it != list.end()) {
        deadComponents_.push_back(std::move(*it));
        list.erase(it);
    }
}

void Scene::DestroyObjectNow(GameObject& top) {
    if (!top.IsAlive()) {
        return;
    }
    // Hooks first, parents before children, while the whole subtree is still readable.
    std::vector<Handle<GameObject>> objects;
    // The second round reaches components and children that hooks of the first one added; those
    // already torn down return at once.
    for (int round = 0; round < 2; ++round) {
        objects.clear();
        CollectSubtree(top, objects);
        for (auto& h : objects) {
            if (GameObject* o = h.Get()) {
                o->destroyRequested_ = true;
                std::vector<Handle<Component>> components;
                for (auto& c : o->components_) {
                    components.emplace_back(c.get());
                }
                for (auto& hc : components) {
                    if (Component* c = hc.Get()) {
                        TearDown(*c);
                    }
                }
            }
        }
        if (!top.IsAlive()) {
            return;  // a hook destroyed it at once already
        }
    }
    // Then unlink the subtree and move it to the graveyard, freed in the destroy phase.
    NoteHierarchyChange();
    Transform& t = *top.transform_;
    if (t.parent_ != nullptr) {
        auto& siblings = t.parent_->children_;
        siblings.erase(std::remove(siblings.begin(), siblings.end(), &t), siblings.end());
        t.parent_ = nullptr;
    } else {
        roots_.erase(std::remove(roots_.begin(), roots_.end(), &top), roots_.end());
    }
    // Links inside the subtree are still intact, so it can be collected again from top.
    objects.clear();
    CollectSubtree(top, objects);
    for (auto& h : objects) {
        GameObject* o = h.Get();
        if (o == nullptr) {
            continue;
        }
        for (auto& c : o->components_) {
            TearDown(*c);  // anything a late hook added
        }
        o->transform_->Invalidate();
        o->Invalidate();
        // The last object fills the gap, which avoids shifting the rest. Removing B from A, B, C,
        // D moves D to slot 1 and leaves A, D, C. The check spares the last object a move onto
        // itself.
        std::size_t slot = o->ownerSlot_;
        deadObjects_.push_back(std::move(objects_[slot]));
        if (slot + 1 != objects_.size()) {
            objects_[slot] = std::move(objects_.back());
            objects_[slot]->ownerSlot_ = slot;
        }
        objects_.pop_back();
    }
}

// Hooks run inside this call and handles read as empty afterwards, but the memory stays until
// FlushDestroyed.
void Scene::DestroyImmediate(GameObject* object) {
    if (object != nullptr && object->IsAlive() && object->scene_ == this) {
        DestroyObjectNow(*object);
    }
}

void Scene::DestroyImmediate(Component* component) {
    if (component != nullptr && component->IsAlive() && component->gameObject_ != nullptr &&
        component->gameObject_->scene_ == this) {
        DestroyComponentNow(*component);
    }
}

// Goes through the roots present at the start; roots that teardown hooks create meanwhile are left
// in place.
void Scene::Reload() {
    std::vector<Handle<GameObject>> roots(roots_.begin(), roots_.end());
    for (auto& h : roots) {
        GameObject* o = h.Get();
        if (o != nullptr && !o->survivesReload_) {
            DestroyObjectNow(*o);
        }
    }
}

void Scene::RunStart() {
    std::vector<Handle<Component>> batch;
    // waitingStart_ holds components that an earlier phase found disabled or inactive; they are
    // looked at only when the flag says one may have changed. The flag is cleared before the loop,
    // so a Start that enables a waiting component sets it again for the next phase.
    if (waitingMayStart_) {
        // The waiting ones keep their place ahead of the ones added since.
        waitingMayStart_ = false;
        batch.swap(waitingStart_);
        batch.insert(batch.end(), std::make_move_iterator(pendingStart_.begin()),
                     std::make_move_iterator(pendingStart_.end()));
        pendingStart_.clear();
    } else {
        batch.swap(pendingStart_);
    }
    ++iterating_;
    for (auto& h : batch) {
        Component* c = h.Get();
        // Leaving one out here also drops it from the start queues, as the batch is their only
        // copy.
        if (c == nullptr || c->started_ || c->destroyRequested_) {
            continue;
        }
        if (c->enableNotified_) {
            c->started_ = true;
            Guarded(*c, "Start", [&] { c->Start(); });
        } else {
            waitingStart_.push_back(std::move(h));  // disabled or inactive: starts once enabled
        }
    }
    --iterating_;
    CompactUpdateList();
}

// Both per-frame phases share frameList_; the member flag passed along skips a component that only
// has the other hook.
void Scene::RunUpdate() {
    RunPerFrame(&Component::Update, &Component::runsUpdate_, "Update");
}

void Scene::RunLateUpdate() {
    RunPerFrame(&Component::LateUpdate, &Component::runsLateUpdate_, "LateUpdate");
}

// One per-frame hook of every started, enabled, active component not marked for destroy, in
// creation order; components added meanwhile wait for the next frame. Components whose type
// keeps the base's empty hook are not in the list at all.
void Scene::RunPerFrame(void (Component::*hook)(), bool Component::*runs, const char* hookName) {
    ++iterating_;
    // The count is fixed up front and the list is read by index, because a hook that adds a
    // component may make the vector reallocate.
    const std::size_t n = frameList_.size();
    for (std::size_t i = 0; i < n; ++i) {
        Component* c = frameList_[i];
        if (c != nullptr && c->*runs && c->started_ && c->enableNotified_ &&
            !c->destroyRequested_) {
            Guarded(*c, hookName, [&] { (c->*hook)(); });
        }
    }
    --iterating_;
    CompactUpdateList();
}

// Each round takes the queues as they stand, components first, and what the hooks queue meanwhile
// goes to the next round. If a component's OnDestroy destroys another object, that object is torn
// down in this round or the next, depending on whether it was already queued.
void Scene::FlushDestroyed() {
    for (int round = 0; round < kMaxDestroyRounds; ++round) {
        if (pendingDestroyComponents_.empty() && pendingDestroyObjects_.empty()) {
            break;
        }
        std::vector<Handle<Component>> components;
        components.swap(pendingDestroyComponents_);
        std::vector<Handle<GameObject>> objects;
        objects.swap(pendingDestroyObjects_);
        for (auto& h : components) {
            if (Component* c = h.Get()) {
                DestroyComponentNow(*c);
            }
        }
        for (auto& h : objects) {
            if (GameObject* o = h.Get()) {
                DestroyObjectNow(*o);
            }
        }
    }
    // Freed only after the rounds, so hooks could still touch what was torn down before them. This
    // also releases what DestroyImmediate and Reload left here.
    deadComponents_.clear();
    deadObjects_.clear();
    CompactUpdateList();
}

// Uses updateList_, since components without per-frame hooks get the notice too. Receivers are
// picked beforehand: one disabled by an earlier receiver is still told, one destroyed at once is
// not.
void Scene::NotifyPause(bool paused) {
    std::vector<Handle<Component>> targets;
    for (Component* c : updateList_) {
        if (c != nullptr && c->enableNotified_ && !c->destroyRequested_) {
            targets.emplace_back(c);
        }
    }
    for (auto& h : targets) {
        if (Component* c = h.Get()) {
            Guarded(*c, "OnApplicationPause", [&] { c->OnApplicationPause(paused); });
        }
    }
}

// Picks its receivers as NotifyPause does; those added by a quit hook are not told.
void Scene::NotifyQuit() {
    std::vector<Handle<Component>> targets;
    for (Component* c : updateList_) {
        if (c != nullptr && c->enableNotified_ && !c->destroyRequested_) {
            targets.emplace_back(c);
        }
    }
    for (auto& h : targets) {
        if (Component* c = h.Get()) {
            Guarded(*c, "OnApplicationQuit", [&] { c->OnApplicationQuit(); });
        }
    }
}

// For callers without a scene at hand: the object knows its own. Null and already destroyed
// objects are ignored.
void Destroy(GameObject* object) {
    if (object != nullptr && object->IsAlive()) {
        object->GetScene().Destroy(object);
    }
}

// A component not yet added to an object has no scene, and the call then does nothing.
void Destroy(Component* component) {
    if (component != nullptr && component->IsAlive() && component->GetScene() != nullptr) {
        component->GetScene()->Destroy(component);
    }
}

void DestroyImmediate(GameObject* object) {
    if (object != nullptr && object->IsAlive()) {
        object->GetScene().DestroyImmediate(object);
    }
}

void DestroyImmediate(Component* component) {
    if (component != nullptr && component->IsAlive() && component->GetScene() != nullptr) {
        component->GetScene()->DestroyImmediate(component);
    }
}

}  // namespace engine
