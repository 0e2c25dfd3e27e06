/*
 * Keeps a list of collider pointers per scene and answers ray casts by testing each listed
 * collider in turn. BoxCollider fills and empties the lists through Add and Remove, while the
 * Raycast and RaycastAll overloads all end in Collect, which filters, intersects and sorts. World
 * boxes are computed during the query, so a moved object needs no registry update.
 */
#include "engine/physics/Physics.h"

#include <algorithm>
#include <unordered_map>

#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {

// The enabled colliders of each scene, in the order they were enabled.
std::unordered_map<const Scene*, std::vector<BoxCollider*>>& Registry() {
    static std::unordered_map<const Scene*, std::vector<BoxCollider*>> registry;
    return registry;
}

bool Sees(const BoxCollider& c, LayerMask mask) {
    // Being registered is not enough: state and layer are read at query time, so a layer change
    // counts from the next cast without registering again.
    return c.IsAlive() && c.IsActiveAndEnabled() && mask.Contains(c.Layer());
}

std::vector<RaycastHit> Collect(const Scene& scene, const Ray& ray, float maxDistance,
                                LayerMask mask) {
    std::vector<RaycastHit> hits;
    // NaN fails every comparison, so a plain maxDistance < 0 test would let it through.
    if (!(maxDistance >= 0.0f)) {
        return hits;  // negative or NaN reach sees nothing
    }
    // Uses find because operator[] would add an empty list for each scene queried.
    auto it = Registry().find(&scene);
    if (it == Registry().end()) {
        return hits;
    }
    for (BoxCollider* c : it->second) {
        if (!Sees(*c, mask)) {
            continue;
        }
        if (auto hit = c->WorldBox().Intersect(ray, maxDistance)) {
            hits.push_back(RaycastHit{c, hit->distance, ray.GetPoint(hit->distance), hit->normal});
        }
    }
    // Stability matters: hits at equal distance stay in enable order, which decides the one
    // Raycast returns.
    std::stable_sort(hits.begin(), hits.end(), [](const RaycastHit& a, const RaycastHit& b) {
        return a.distance < b.distance;
    });
    return hits;
}

}  // namespace

bool Physics::Raycast(const Ray& ray, RaycastHit& hit, float maxDistance, LayerMask mask) {
    const Scene* scene = Scene::Current();
    return scene != nullptr && Raycast(*scene, ray, hit, maxDistance, mask);
}

bool Physics::Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit, float maxDistance,
                      LayerMask mask) {
    // Gathers and sorts all hits before taking the first, so a single cast does the same work as
    // RaycastAll.
    std::vector<RaycastHit> hits = Collect(scene, ray, maxDistance, mask);
    if (hits.empty()) {
        return false;
    }
    hit = hits.front();
    return true;
}

std::vector<RaycastHit> Physics::RaycastAll(const Ray& ray, float maxDistance, LayerMask mask) {
    const Scene* scene = Scene::Current();
    return scene != nullptr ? RaycastAll(*scene, ray, maxDistance, mask)
                            : std::vector<RaycastHit>{};
}

std::vector<RaycastHit> Physics::RaycastAll(const Scene& scene, const Ray& ray, float maxDistance,
                                            LayerMask mask) {
    return Collect(scene, ray, maxDistance, mask);
}

std::vector<BoxCollider*> Physics::Colliders(const Scene& scene) {
    auto it = Registry().find(&scene);
    if (it == Registry().end()) {
        return {};
    }
    std::vector<BoxCollider*> out;
    for (BoxCollider* c : it->second) {
        if (Sees(*c, LayerMask::Everything())) {
            out.push_back(c);
        }
    }
    return out;
}

void Physics::Add(BoxCollider& collider) {
    if (Scene* scene = collider.GetScene()) {
        // The first collider of a scene creates its list here; appending is what keeps the enable
        // order.
        Registry()[scene].push_back(&collider);
    }
}

void Physics::Remove(BoxCollider& collider) {
    // The collider may have been registered under its scene; look everywhere in case the scene
    // pointer is no longer reachable during teardown.
    auto& registry = Registry();
    for (auto it = registry.begin(); it != registry.end();) {
        auto& list = it->second;
        list.erase(std::remove(list.begin(), list.end(), &collider), list.end());
        // Dropping emptied lists keeps addresses of finished scenes from staying behind as keys.
        // Since erasing invalidates the iterator, the loop continues from the one erase returns
        // and has no increment in its header.
        it = list.empty() ? registry.erase(it) : std::next(it);
    }
}

}  // namespace engine
