// Position, rotation (quaternion) and scale of a GameObject relative to its parent, and the
// object hierarchy. Forward is +Z, up is +Y, right is +X; LookAt turns +Z toward the target.
//
// World values (matrix, rotation, lossy scale, and the inverse matrix) are cached: a change of the
// local values or of the parent marks the transform and everything below it stale (a stale
// transform's descendants are all stale, so marking stops at one already stale), and the next
// read computes them again from the parent's, parents first. Reading a fresh transform is a
// lookup.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/base/Object.h"

namespace engine {

class GameObject;
class Scene;

class Transform : public Object {
  private:
    static inline std::uint64_t s_hierarchyVersion = 0;

  public:
    ~Transform() override;

    GameObject& GetGameObject() const { return *gameObject_; }

    // Hierarchy.
    Transform* Parent() const { return parent_; }
    // Moves this object under `parent` (nullptr: to the scene's roots) as its last child. With
    // worldPositionStays the world position, rotation and scale are kept, otherwise the local
    // values. Refused (false, error line) when parent is this object or one of its descendants.
    bool SetParent(Transform* parent, bool worldPositionStays = true);
    // Grows whenever an object of any scene changes its parent (for caches over the hierarchy).
    static std::uint64_t HierarchyVersion() { return s_hierarchyVersion; }
    Transform& Root();
    std::size_t ChildCount() const { return children_.size(); }
    // nullptr when the index is out of range.
    Transform* GetChild(std::size_t index) const;
    // A descendant by names separated by '/', each level matching a direct child's name (the
    // first child of that name wins), e.g. "Body/Arm/Hand". Inactive objects are found too.
    Transform* Find(std::string_view path) const;
    // Place among its siblings (or among the scene's roots).
    int SiblingIndex() const;
    void SetSiblingIndex(int index);
    void SetAsFirstSibling() { SetSiblingIndex(0); }
    void SetAsLastSibling();
    bool IsChildOf(const Transform& ancestor) const;

    // Local values (relative to the parent).
    const glm::vec3& LocalPosition() const { return localPosition_; }
    void SetLocalPosition(const glm::vec3& p) {
        if (p != localPosition_) {
            localPosition_ = p;
            MarkWorldStale();
        }
    }
    const glm::quat& LocalRotation() const { return localRotation_; }
    void SetLocalRotation(const glm::quat& q);
    // Euler angles in degrees (0..360), applied about Z, then X, then Y (the tweens' order).
    glm::vec3 LocalEulerAngles() const { return ToEulerAngles(localRotation_); }
    void SetLocalEulerAngles(const glm::vec3& degrees) {
        SetLocalRotation(FromEulerAngles(degrees));
    }
    glm::vec3 EulerAngles() const { return ToEulerAngles(Rotation()); }
    void SetEulerAngles(const glm::vec3& degrees) { SetRotation(FromEulerAngles(degrees)); }
    static glm::quat FromEulerAngles(const glm::vec3& degrees);
    static glm::vec3 ToEulerAngles(const glm::quat& rotation);
    const glm::vec3& LocalScale() const { return localScale_; }
    void SetLocalScale(const glm::vec3& s) {
        if (s != localScale_) {
            localScale_ = s;
            MarkWorldStale();
        }
    }

    // World values.
    glm::vec3 Position() const;
    void SetPosition(const glm::vec3& p);
    glm::quat Rotation() const;
    void SetRotation(const glm::quat& q);
    // The world scale as the product of the scales up the chain (exact without skew).
    glm::vec3 LossyScale() const;

    glm::vec3 Forward() const { return Rotation() * glm::vec3(0, 0, 1); }
    glm::vec3 Up() const { return Rotation() * glm::vec3(0, 1, 0); }
    glm::vec3 Right() const { return Rotation() * glm::vec3(1, 0, 0); }

    glm::mat4 LocalMatrix() const;
    glm::mat4 LocalToWorldMatrix() const;
    glm::mat4 WorldToLocalMatrix() const;
    // Points (with position, rotation and scale) and directions (rotation only).
    glm::vec3 TransformPoint(const glm::vec3& local) const;
    glm::vec3 InverseTransformPoint(const glm::vec3& world) const;
    glm::vec3 TransformDirection(const glm::vec3& local) const;
    glm::vec3 InverseTransformDirection(const glm::vec3& world) const;

    // Turns forward (+Z) toward the world point, keeping up as close to worldUp as possible.
    // Nothing happens when the target is at the object's position.
    void LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp = glm::vec3(0, 1, 0));
    void LookAt(const Transform& target, const glm::vec3& worldUp = glm::vec3(0, 1, 0));

  private:
    friend class GameObject;
    friend class Scene;
    explicit Transform(GameObject& owner) : gameObject_(&owner) {}

    // Marks the world values of this transform and of everything below it stale.
    void MarkWorldStale();
    // Brings the cached world values up to date (the parents' first).
    void UpdateWorld() const;

    GameObject* gameObject_;
    Transform* parent_ = nullptr;
    std::vector<Transform*> children_;
    glm::vec3 localPosition_{0.0f};
    glm::quat localRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 localScale_{1.0f};

    // The world-value cache.
    mutable glm::mat4 localToWorld_{1.0f};
    mutable glm::mat4 worldToLocal_{1.0f};
    mutable glm::quat rotation_{1.0f, 0.0f, 0.0f, 0.0f};
    mutable glm::vec3 lossyScale_{1.0f};
    mutable bool worldStale_ = true;
    mutable bool inverseStale_ = true;
};

}  // namespace engine
