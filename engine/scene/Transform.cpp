/*
 * Keeps the parent and child links, the local values and a lazily filled cache of world values.
 * Setters write local values and mark the subtree stale; world reads refresh what they need
 * through UpdateWorld, ancestors first. World setters convert into the parent's space and end in
 * the local setters. An object without a parent is listed in the scene's roots_ instead of a
 * children_ list, so linking and ordering handle both lists.
 */
#include "engine/scene/Transform.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"

namespace engine {

Transform::~Transform() = default;

bool Transform::SetParent(Transform* parent, bool worldPositionStays) {
    // Giving the current parent again succeeds without moving the object to last place, and no
    // notice goes out.
    if (parent == parent_) {
        return true;
    }
    if (parent != nullptr && (parent == this || parent->IsChildOf(*this))) {
        Log::Error("[Transform] SetParent: '" + gameObject_->Name() +
                   "' cannot become a child of itself or of its own descendant");
        return false;
    }
    Scene& scene = gameObject_->GetScene();
    if (parent != nullptr && &parent->GetGameObject().GetScene() != &scene) {
        Log::Error("[Transform] SetParent: the new parent is in another scene");
        return false;
    }
    ++s_hierarchyVersion;
    // World values are read while the old chain is still linked; after the relink they would come
    // from the new parent.
    const glm::vec3 worldPos = Position();
    const glm::quat worldRot = Rotation();
    const glm::vec3 worldScale = LossyScale();

    if (parent_ != nullptr) {
        auto& oldList = parent_->children_;
        oldList.erase(std::remove(oldList.begin(), oldList.end(), this), oldList.end());
    } else {
        auto& roots = scene.roots_;
        roots.erase(std::remove(roots.begin(), roots.end(), gameObject_), roots.end());
    }
    parent_ = parent;
    if (parent_ != nullptr) {
        parent_->children_.push_back(this);
    } else {
        scene.roots_.push_back(gameObject_);
    }
    // The cached values came from the old chain and must be dropped here: the setters below may
    // find the local values unchanged and then mark nothing.
    MarkWorldStale();
    if (worldPositionStays) {
        SetPosition(worldPos);
        SetRotation(worldRot);
        glm::vec3 parentScale = parent_ != nullptr ? parent_->LossyScale() : glm::vec3(1.0f);
        glm::vec3 scale;
        for (int i = 0; i < 3; ++i) {
            // Divides out the new parent's scale: world 6 under a parent of 2 gives local 3. An
            // axis where the parent's scale is 0 cannot be divided and becomes 0.
            scale[i] = parentScale[i] != 0.0f ? worldScale[i] / parentScale[i] : 0.0f;
        }
        SetLocalScale(scale);
    }
    if (gameObject_->IsAlive()) {
        scene.NoteHierarchyChange();
        scene.NotifyParentChanged(*gameObject_);
        scene.SyncTree(*gameObject_);
    }
    return true;
}

Transform& Transform::Root() {
    Transform* t = this;
    while (t->parent_ != nullptr) {
        t = t->parent_;
    }
    return *t;
}

Transform* Transform::GetChild(std::size_t index) const {
    return index < children_.size() ? children_[index] : nullptr;
}

Transform* Transform::Find(std::string_view path) const {
    const Transform* current = this;
    while (!path.empty()) {
        std::size_t slash = path.find('/');
        std::string_view part = path.substr(0, slash);
        path = slash == std::string_view::npos ? std::string_view{} : path.substr(slash + 1);
        if (part.empty()) {
            continue;  // tolerate "a//b" and a trailing '/'
        }
        const Transform* next = nullptr;
        for (const Transform* child : current->children_) {
            if (child->gameObject_->Name() == part) {
                next = child;
                break;
            }
        }
        if (next == nullptr) {
            return nullptr;
        }
        current = next;
    }
    // An empty path, or one of slashes alone, never leaves this transform and counts as not found.
    return current == this ? nullptr : const_cast<Transform*>(current);
}

int Transform::SiblingIndex() const {
    if (parent_ != nullptr) {
        auto& list = parent_->children_;
        return static_cast<int>(std::find(list.begin(), list.end(), this) - list.begin());
    }
    auto& roots = gameObject_->GetScene().roots_;
    return static_cast<int>(std::find(roots.begin(), roots.end(), gameObject_) - roots.begin());
}

namespace {
template <class T>
void MoveTo(std::vector<T*>& list, T* item, int index) {
    auto it = std::find(list.begin(), list.end(), item);
    if (it == list.end()) {
        return;
    }
    list.erase(it);
    // The index counts places after the item has been taken out: moving A to 1 in A, B, C gives B,
    // A, C. A negative index means the front, one too large the end.
    std::size_t at =
        index < 0 ? 0 : std::min<std::size_t>(static_cast<std::size_t>(index), list.size());
    list.insert(list.begin() + static_cast<std::ptrdiff_t>(at), item);
}
}  // namespace

void Transform::SetSiblingIndex(int index) {
    if (parent_ != nullptr) {
        MoveTo(parent_->children_, this, index);
    } else {
        MoveTo(gameObject_->GetScene().roots_, gameObject_, index);
    }
    gameObject_->GetScene().NoteHierarchyChange();
}

void Transform::SetAsLastSibling() {
    std::size_t count =
        parent_ != nullptr ? parent_->children_.size() : gameObject_->GetScene().roots_.size();
    SetSiblingIndex(static_cast<int>(count));
}

bool Transform::IsChildOf(const Transform& ancestor) const {
    for (const Transform* t = parent_; t != nullptr; t = t->parent_) {
        if (t == &ancestor) {
            return true;
        }
    }
    return false;
}

void Transform::SetLocalRotation(const glm::quat& q) {
    float len = glm::length(q);
    // A quaternion of length zero cannot be normalized and becomes the identity. The comparison
    // uses the normalized value because that is what is stored.
    const glm::quat normalized = len > 0.0f ? q / len : glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    if (normalized != localRotation_) {
        localRotation_ = normalized;
        MarkWorldStale();
    }
}

void Transform::MarkWorldStale() {
    if (worldStale_) {
        return;  // everything below is stale already
    }
    worldStale_ = true;
    inverseStale_ = true;
    for (Transform* child : children_) {
        child->MarkWorldStale();
    }
}

void Transform::UpdateWorld() const {
    if (!worldStale_) {
        return;
    }
    // The parent is refreshed first because its three cached values are factors here; the
    // recursion ends at a fresh ancestor or at the root.
    if (parent_ != nullptr) {
        parent_->UpdateWorld();
        localToWorld_ = parent_->localToWorld_ * LocalMatrix();
        rotation_ = parent_->rotation_ * localRotation_;
        lossyScale_ = parent_->lossyScale_ * localScale_;
    } else {
        localToWorld_ = LocalMatrix();
        rotation_ = localRotation_;
        lossyScale_ = localScale_;
    }
    worldStale_ = false;
    inverseStale_ = true;
}

glm::mat4 Transform::LocalMatrix() const {
    // Builds translate * rotate * scale, so a point is scaled first, then turned, then moved:
    // without rotation, x = 1 with scale 2 and position 5 lands at 7.
    glm::mat4 m = glm::translate(glm::mat4(1.0f), localPosition_);
    m = m * glm::mat4_cast(localRotation_);
    return glm::scale(m, localScale_);
}

glm::mat4 Transform::LocalToWorldMatrix() const {
    UpdateWorld();
    return localToWorld_;
}

glm::mat4 Transform::WorldToLocalMatrix() const {
    UpdateWorld();
    if (inverseStale_) {
        worldToLocal_ = glm::inverse(localToWorld_);
        inverseStale_ = false;
    }
    return worldToLocal_;
}

glm::vec3 Transform::Position() const {
    // Only the parent's matrix is needed: this transform's own rotation and scale do not move its
    // origin.
    return parent_ != nullptr ? parent_->TransformPoint(localPosition_) : localPosition_;
}

void Transform::SetPosition(const glm::vec3& p) {
    SetLocalPosition(parent_ != nullptr ? parent_->InverseTransformPoint(p) : p);
}

glm::quat Transform::Rotation() const {
    UpdateWorld();
    return rotation_;
}

void Transform::SetRotation(const glm::quat& q) {
    // The world rotation is parent * local, so the parent's inverse has to stand on the left;
    // quaternion products do not commute.
    SetLocalRotation(parent_ != nullptr ? glm::inverse(parent_->Rotation()) * q : q);
}

glm::vec3 Transform::LossyScale() const {
    UpdateWorld();
    return lossyScale_;
}

glm::vec3 Transform::TransformPoint(const glm::vec3& local) const {
    UpdateWorld();
    return glm::vec3(localToWorld_ * glm::vec4(local, 1.0f));
}

glm::vec3 Transform::InverseTransformPoint(const glm::vec3& world) const {
    return glm::vec3(WorldToLocalMatrix() * glm::vec4(world, 1.0f));
}

glm::vec3 Transform::TransformDirection(const glm::vec3& local) const {
    return Rotation() * local;
}

glm::vec3 Transform::InverseTransformDirection(const glm::vec3& world) const {
    return glm::inverse(Rotation()) * world;
}

void Transform::LookAt(const glm::vec3& worldTarget, const glm::vec3& worldUp) {
    glm::vec3 dir = worldTarget - Position();
    float len = glm::length(dir);
    // Written as a negation so that a NaN length also returns before the division below.
    if (!(len > 1e-6f)) {
        return;
    }
    dir /= len;
    glm::vec3 up = worldUp;
    // Looking straight along `up` leaves the roll undefined: pick another up.
    if (glm::length(glm::cross(dir, up)) < 1e-6f) {
        // Picks an axis that dir is not close to: facing straight up, dir.z is 0, so +Z serves as
        // up.
        up = std::abs(dir.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    }
    SetRotation(glm::quatLookAtLH(dir, up));
}

void Transform::LookAt(const Transform& target, const glm::vec3& worldUp) {
    LookAt(target.Position(), worldUp);
}

glm::quat Transform::FromEulerAngles(const glm::vec3& degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::vec3 Transform::ToEulerAngles(const glm::quat& rotation) {
    // R = Ry * Rx * Rz; the matrix's third column and second row give the angles.
    const glm::mat3 m = glm::mat3_cast(glm::normalize(rotation));
    // m[2][1] is -sin(x). Rounding can push it slightly past 1 in size, where asin would return
    // NaN, hence the clamp.
    const float sx = std::clamp(-m[2][1], -1.0f, 1.0f);  // row 1, column 2
    float x = std::asin(sx);
    float y = 0.0f;
    float z = 0.0f;
    // From about 89.7 degrees of pitch cos(x) is almost zero, and both atan2 calls would work on
    // little more than rounding noise; past the limit z stays 0.
    if (std::abs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down: the yaw takes the whole turn about the vertical.
        y = std::atan2(-m[0][2], m[0][0]);
    }
    // Brings an angle into 0..360: -90 becomes 270. A tiny negative angle would come out just
    // under 360 and is returned as 0 instead.
    auto wrap = [](float radians) {
        float d = glm::degrees(radians);
        d = std::fmod(d, 360.0f);
        if (d < 0.0f) {
            d += 360.0f;
        }
        return std::abs(d - 360.0f) < 1e-4f ? 0.0f : d;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

}  // namespace engine
