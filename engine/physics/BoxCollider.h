// A box-shaped collider on a GameObject: a centre and a size in the object's local space, placed
// in the world by its Transform. Ray casts see it while it is enabled and its object is active;
// the object's layer decides which layer masks include it.
#pragma once

#include <glm/glm.hpp>

#include "engine/physics/OrientedBox.h"
#include "engine/scene/Component.h"

namespace engine {

class BoxCollider : public Component {
  public:
    BoxCollider() = default;
    BoxCollider(const glm::vec3& centre, const glm::vec3& size) : centre_(centre), size_(size) {}
    ~BoxCollider() override;

    const glm::vec3& Centre() const { return centre_; }
    void SetCentre(const glm::vec3& centre) { centre_ = centre; }
    // Full edge lengths in local space (1, 1, 1 by default).
    const glm::vec3& Size() const { return size_; }
    void SetSize(const glm::vec3& size) { size_ = size; }

    // The layer of the object it sits on.
    int Layer() const;
    // The box in world space, from the object's current Transform.
    OrientedBox WorldBox() const;

    template <class V>
    void Reflect(V& v) {
        v.Field("center", centre_);
        v.Field("size", size_);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    glm::vec3 centre_{0.0f};
    glm::vec3 size_{1.0f};
    bool registered_ = false;
};

}  // namespace engine
