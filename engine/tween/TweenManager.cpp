/*
 * Owns the top-level tweens and moves them through time. Factories build a tween through Make,
 * which puts it in the shared list and returns a weak handle; Step advances the list and Purge
 * drops what is finished, killed or taken by a sequence. Callbacks can re-enter the manager at
 * nearly any point, so loops that may run them work on a copy of the list, and removal waits until
 * the step is over. A tween's manager_ pointer tells whether this manager still holds it.
 */
#include "engine/tween/TweenManager.h"

#include "engine/base/Log.h"
#include "engine/scene/Transform.h"

#include <glm/gtc/quaternion.hpp>

#include <algorithm>
#include <cmath>
#include <utility>

namespace engine {

// Shared pointers from TweenHandle::Lock can outlive the manager, so the back pointers are cleared
// and those tweens read as inactive.
TweenManager::~TweenManager() {
    for (auto& tween : tweens_) {
        tween->manager_ = nullptr;
        tween->killed_ = true;
    }
}

TweenManager& TweenManager::Instance() {
    static TweenManager instance;
    return instance;
}

// Setting manager_ marks the tween as held, which makes Add refuse it. A tween made during a step
// enters tweens_ but not that step's copy, so it first runs on the next one.
template <class T, class... Args>
std::shared_ptr<T> TweenManager::Make(Object* target, Args&&... args) {
    auto tween = std::make_shared<T>(std::forward<Args>(args)...);
    tween->SetTarget(target);
    tween->manager_ = this;
    tweens_.push_back(tween);
    return tween;
}

TweenHandle TweenManager::Float(FloatTween::Getter getter, FloatTween::Setter setter, float end,
                                float duration, Object* target) {
    return TweenHandle(
        Make<FloatTween>(target, std::move(getter), std::move(setter), end, duration));
}

TweenHandle TweenManager::Vector3(Vector3Tween::Getter getter, Vector3Tween::Setter setter,
                                  glm::vec3 end, float duration, Object* target) {
    return TweenHandle(
        Make<Vector3Tween>(target, std::move(getter), std::move(setter), end, duration));
}

TweenHandle TweenManager::Vector4(Vector4Tween::Getter getter, Vector4Tween::Setter setter,
                                  glm::vec4 end, float duration, Object* target) {
    return TweenHandle(
        Make<Vector4Tween>(target, std::move(getter), std::move(setter), end, duration));
}

TweenHandle TweenManager::Rotation(RotationTween::Getter getter, RotationTween::Setter setter,
                                   glm::quat end, float duration, Object* target) {
    return TweenHandle(
        Make<RotationTween>(target, std::move(getter), std::move(setter), end, duration));
}

TweenHandle TweenManager::Path(PathTween::Getter getter, PathTween::Setter setter,
                               std::vector<glm::vec3> wayPoints, float duration,
                               PathOptions options, PathTween::Orienter orient, Object* target) {
    return TweenHandle(Make<PathTween>(target, std::move(getter), std::move(setter),
                                       std::move(wayPoints), duration, options, std::move(orient)));
}

SequenceHandle TweenManager::CreateSequence() {
    return SequenceHandle(Make<Sequence>(nullptr));
}

// A quaternion product applies its rightmost factor first, hence Z, X, Y. With (90, 90, 0) forward
// +Z is first turned about X to -Y, and the turn about Y then leaves it there.
glm::quat TweenManager::EulerRotation(glm::vec3 degrees) {
    const glm::vec3 r = glm::radians(degrees);
    return glm::angleAxis(r.y, glm::vec3(0, 1, 0)) * glm::angleAxis(r.x, glm::vec3(1, 0, 0)) *
           glm::angleAxis(r.z, glm::vec3(0, 0, 1));
}

glm::quat TweenManager::LookRotation(glm::vec3 direction, glm::vec3 up) {
    const float length = glm::length(direction);
    // Written as a negation so that a NaN length also ends here, giving no rotation instead of a
    // division by zero or NaN.
    if (!(length > 1e-6f)) {
        return glm::quat(1.0f, 0.0f, 0.0f, 0.0f);
    }
    direction /= length;
    // The cross product gives the right axis, which has no length when both vectors are parallel.
    // Direction (0, 1, 0) with the default up switches to up (0, 0, 1); a direction along Z
    // switches to (1, 0, 0).
    if (glm::length(glm::cross(up, direction)) < 1e-6f) {
        // Looking straight along `up`: any other up will do.
        up = std::abs(direction.z) < 0.9f ? glm::vec3(0, 0, 1) : glm::vec3(1, 0, 0);
    }
    // The left-handed variant is the one that maps +Z onto the direction.
    return glm::normalize(glm::quatLookAtLH(direction, up));
}

namespace {

int AxisIndex(TweenManager::Axis axis) {
    switch (axis) {
        case TweenManager::Axis::X:
            return 0;
        case TweenManager::Axis::Y:
            return 1;
        case TweenManager::Axis::Z:
            return 2;
    }
    return 0;
}

}  // namespace

// The lambdas hold a bare pointer, so the transform is also passed as the target: Step kills a
// tween whose target is gone before it would call them. Setting another target on the handle
// removes that tie. A null transform gives an empty handle, on which further calls do nothing.
TweenHandle TweenManager::Move(Transform* transform, glm::vec3 end, float duration) {
    if (transform == nullptr) {
        return TweenHandle();
    }
    return Vector3([transform] { return transform->Position(); },
                   [transform](const glm::vec3& p) { transform->SetPosition(p); }, end, duration,
                   transform);
}

TweenHandle TweenManager::LocalMove(Transform* transform, glm::vec3 end, float duration) {
    if (transform == nullptr) {
        return TweenHandle();
    }
    return Vector3([transform] { return transform->LocalPosition(); },
                   [transform](const glm::vec3& p) { transform->SetLocalPosition(p); }, end,
                   duration, transform);
}

TweenHandle TweenManager::MoveAxis(Transform* transform, Axis axis, float end, float duration) {
    if (transform == nullptr) {
        return TweenHandle();
    }
    const int i = AxisIndex(axis);
    return Float([transform, i] { return transform->Position()[i]; },
                 [transform, i](float v) {
                     // The position is read again on every update and one coordinate replaced: at
                     // (1, 2, 3) a Y tween writing 5 stores (1, 5, 3). Tweens on different axes
                     // can therefore run together.
                     glm::vec3 p = transform->Position();
                     p[i] = v;
                     transform->SetPosition(p);
                 },
                 end, duration, transform);
}

TweenHandle TweenManager::LocalMoveAxis(Transform* transform, Axis axis, float end,
                                        float duration) {
    if (transform == nullptr) {
        return TweenHandle();
    }
    const int i = AxisIndex(axis);
    return Float([transform, i] { return transform->LocalPosition()[i]; },
                 [transform, i](float v) {
                     glm::vec3 p = transform->LocalPosition();
                     p[i] = v;
                     transform->SetLocalPosition(p);
                 },
                 end, duration, transform);
}

TweenHandle TweenManager::Rotate(Transform* transform, glm::quat end, float duration) {
    if (transform == nullptr) {
        return TweenHandle();
    }
    return Rotation([transform] { return transform->Rotation(); },
                    [transform](const glm::quat& q) { transform->SetRotation(q); }, end, duration,
                    transform);
}

// The angles become one orientation before the tween starts, so whole turns are lost: from no
// rotation, (0, 270, 0) turns 90 degrees the other way and (0, 360, 0) shows no turn.
TweenHandle TweenManager::Rotate(Transform* transform, glm::vec3 eulerDegrees, float duration) {
    return Rotate(transform, EulerRotation(eulerDegrees), duration);
}

TweenHandle TweenManager::LookAt(Transform* transform, glm::vec3 worldPoint, float duration,
                                 glm::vec3 worldUp) {
    if (transform == nullptr) {
        return TweenHandle();
    }
    // Uses Make directly because Rotation takes a fixed end. The resolver runs in OnStartup, after
    // any delay, so it sees where the transform is then; moving it later does not change the end
    // rotation.
    auto tween = Make<RotationTween>(
        transform, [transform] { return transform->Rotation(); },
        [transform](const glm::quat& q) { transform->SetRotation(q); },
        RotationTween::EndResolver([transform, worldPoint, worldUp](const glm::quat& start) {
            const glm::vec3 direction = worldPoint - transform->Position();
            if (!(glm::length(direction) > 1e-6f)) {
                // LookRotation would answer a zero direction with the identity and turn the object
                // away from its present rotation.
                return start;  // already there: nothing to turn to
            }
            return LookRotation(direction, worldUp);
        }),
        duration);
    return TweenHandle(tween);
}

TweenHandle TweenManager::Path(Transform* transform, std::vector<glm::vec3> wayPoints,
                               float duration, PathOptions options, Space space) {
    if (transform == nullptr) {
        return TweenHandle();
    }
    // The orienter has to match the space: directions along a local path are relative to the
    // parent, so they set the local rotation.
    if (space == Space::Local) {
        return Path(
            [transform] { return transform->LocalPosition(); },
            [transform](const glm::vec3& p) { transform->SetLocalPosition(p); },
            std::move(wayPoints), duration, options,
            [transform](const glm::vec3& d) { transform->SetLocalRotation(LookRotation(d)); },
            transform);
    }
    return Path([transform] { return transform->Position(); },
                [transform](const glm::vec3& p) { transform->SetPosition(p); },
                std::move(wayPoints), duration, options,
                [transform](const glm::vec3& d) { transform->SetRotation(LookRotation(d)); },
                transform);
}

TweenHandle TweenManager::Add(std::shared_ptr<Tween> tween) {
    // A tween may have one holder only; with two, each would advance it and it would run too fast.
    if (!tween || tween->manager_ != nullptr || tween->parent_ != nullptr) {
        Log::Error("[TweenManager] cannot add an empty tween or one that is already held");
        return TweenHandle();
    }
    tween->manager_ = this;
    tweens_.push_back(tween);
    return TweenHandle(tween);
}

void TweenManager::Step(float dt) {
    if (stepping_) {
        Log::Warning("[TweenManager] Step called from inside a step; ignored");
        return;
    }
    // NaN, infinite and negative steps count as zero, so elapsed time never goes back or becomes
    // NaN. Playing tweens are still applied.
    if (!std::isfinite(dt) || dt < 0.0f) {
        dt = 0.0f;
    }
    stepping_ = true;
    // A copy: callbacks may make, kill or move tweens while the step runs.
    const std::vector<std::shared_ptr<Tween>> running = tweens_;
    for (const auto& tween : running) {
        // Tested for each tween in turn, because the callback of an earlier one may have killed
        // this one or moved it into a sequence since the copy was made.
        if (tween->killed_ || tween->parent_ != nullptr || tween->manager_ != this) {
            continue;
        }
        // Comes before the pause test, so a paused tween is dropped too when its target is
        // destroyed.
        if (tween->TargetGone()) {
            tween->killed_ = true;
            continue;
        }
        if (!tween->playing_) {
            continue;
        }
        tween->GotoElapsed(tween->elapsed_ + static_cast<double>(dt));
        if (tween->complete_) {
            tween->killed_ = true;
        }
    }
    // Must be cleared before Purge, which does nothing while a step runs.
    stepping_ = false;
    Purge();
}

void TweenManager::Purge() {
    if (stepping_) {
        return;
    }
    std::erase_if(tweens_, [this](const std::shared_ptr<Tween>& t) {
        const bool drop = t->killed_ || t->parent_ != nullptr || t->manager_ != this;
        // A tween with a parent belongs to its sequence now, so only the list entry goes and its
        // manager_ is left alone.
        if (drop && t->parent_ == nullptr) {
            t->manager_ = nullptr;
        }
        return drop;
    });
}

// The caller must hold its own reference: outside a step the erase may release the list's, and the
// tween is written to afterwards.
void TweenManager::Detach(Tween* tween) {
    if (stepping_) {
        // The step's copy still holds it; it is skipped there and dropped after the step.
        tween->manager_ = nullptr;
        return;
    }
    std::erase_if(tweens_, [tween](const std::shared_ptr<Tween>& t) { return t.get() == tween; });
    tween->manager_ = nullptr;
}

int TweenManager::Kill(std::string_view id, bool complete) {
    int killed = 0;
    // Completing a tween can run callbacks that add to tweens_ and would invalidate its iterators.
    // Tweens they create are not in the copy and survive, even with the same id.
    const std::vector<std::shared_ptr<Tween>> all = tweens_;
    for (const auto& tween : all) {
        if (!tween->killed_ && tween->manager_ == this && tween->id_ == id) {
            tween->Kill(complete);
            ++killed;
        }
    }
    Purge();
    return killed;
}

int TweenManager::KillTarget(const Object* target, bool complete) {
    // Without this test null would match every tween that has no target.
    if (target == nullptr) {
        return 0;
    }
    int killed = 0;
    const std::vector<std::shared_ptr<Tween>> all = tweens_;
    for (const auto& tween : all) {
        if (!tween->killed_ && tween->manager_ == this && tween->target_.Get() == target) {
            tween->Kill(complete);
            ++killed;
        }
    }
    Purge();
    return killed;
}

// Sets the flag directly instead of calling Tween::Kill, so nothing jumps to its end and no
// callback runs. Called during a step, it leaves the entries in the list until the step ends.
void TweenManager::KillAll() {
    for (const auto& tween : tweens_) {
        tween->killed_ = true;
    }
    Purge();
}

// Dead entries can stay in the list until the next purge, so they are filtered out here. Paused
// tweens count.
int TweenManager::Count(std::string_view id) const {
    return static_cast<int>(std::count_if(tweens_.begin(), tweens_.end(), [&](const auto& t) {
        return !t->killed_ && t->manager_ == this && t->id_ == id && !t->TargetGone();
    }));
}

std::size_t TweenManager::ActiveCount() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(),
        [&](const auto& t) { return !t->killed_ && t->manager_ == this && !t->TargetGone(); }));
}

}  // namespace engine
