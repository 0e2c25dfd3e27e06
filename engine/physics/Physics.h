// Ray casts against the box colliders of a scene. Only colliders that are enabled and on objects
// active in the hierarchy take part, and only those whose object's layer is in the mask. A ray
// that starts inside a box does not hit that box.
#pragma once

#include <limits>
#include <vector>

#include "engine/physics/LayerMask.h"
#include "engine/physics/Ray.h"
#include "engine/physics/RaycastHit.h"

namespace engine {

class BoxCollider;
class Scene;

class Physics {
  public:
    static constexpr float kInfinity = std::numeric_limits<float>::infinity();

    // The nearest hit within maxDistance, into `hit`; false (and `hit` untouched) when nothing
    // is hit. Equal distances go to the collider enabled first. Uses Scene::Current().
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::DefaultRaycastLayers());
    static bool Raycast(const Scene& scene, const Ray& ray, RaycastHit& hit,
                        float maxDistance = kInfinity,
                        LayerMask mask = LayerMask::DefaultRaycastLayers());
    // Every hit within maxDistance, nearest first (one per collider).
    static std::vector<RaycastHit> RaycastAll(const Ray& ray, float maxDistance = kInfinity,
                                              LayerMask mask = LayerMask::DefaultRaycastLayers());
    static std::vector<RaycastHit> RaycastAll(const Scene& scene, const Ray& ray,
                                              float maxDistance = kInfinity,
                                              LayerMask mask = LayerMask::DefaultRaycastLayers());

    // The colliders of a scene that ray casts see, in the order they were enabled.
    static std::vector<BoxCollider*> Colliders(const Scene& scene);

  private:
    friend class BoxCollider;
    static void Add(BoxCollider& collider);
    static void Remove(BoxCollider& collider);
};

}  // namespace engine
