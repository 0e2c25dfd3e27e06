// Creates, runs and kills tweens. The app steps the shared instance once a frame in its tween
// phase (after LateUpdate) with the scaled delta time; tests may make their own managers.
// Ids are global strings: killing an id stops every top-level tween of that id, whoever made it.
#pragma once

#include "engine/tween/PathTween.h"
#include "engine/tween/SequenceHandle.h"
#include "engine/tween/TweenHandle.h"
#include "engine/tween/ValueTween.h"

#include <memory>
#include <string_view>
#include <vector>

namespace engine {

class Transform;

class TweenManager {
  public:
    TweenManager() = default;
    ~TweenManager();
    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;

    static TweenManager& Instance();

    // Value tweens over a getter and a setter. A target (optional) ties the tween to an object:
    // kill-by-target finds it, and it dies when the object is destroyed.
    TweenHandle Float(FloatTween::Getter getter, FloatTween::Setter setter, float end,
                      float duration, Object* target = nullptr);
    TweenHandle Vector3(Vector3Tween::Getter getter, Vector3Tween::Setter setter, glm::vec3 end,
                        float duration, Object* target = nullptr);
    TweenHandle Vector4(Vector4Tween::Getter getter, Vector4Tween::Setter setter, glm::vec4 end,
                        float duration, Object* target = nullptr);
    // Turns the shortest way to the end rotation.
    TweenHandle Rotation(RotationTween::Getter getter, RotationTween::Setter setter, glm::quat end,
                         float duration, Object* target = nullptr);
    // Catmull-Rom path through the way points (see PathTween).
    TweenHandle Path(PathTween::Getter getter, PathTween::Setter setter,
                     std::vector<glm::vec3> wayPoints, float duration, PathOptions options = {},
                     PathTween::Orienter orient = {}, Object* target = nullptr);
    SequenceHandle CreateSequence();

    // Tweens of a transform; each targets the transform, so it dies with its object.
    enum class Axis { X, Y, Z };
    enum class Space { World, Local };
    TweenHandle Move(Transform* transform, glm::vec3 end, float duration);
    TweenHandle LocalMove(Transform* transform, glm::vec3 end, float duration);
    // One coordinate of the position; the other two stay free for other movers.
    TweenHandle MoveAxis(Transform* transform, Axis axis, float end, float duration);
    TweenHandle LocalMoveAxis(Transform* transform, Axis axis, float end, float duration);
    // World rotation, the shortest way; Euler angles in degrees (see EulerRotation).
    TweenHandle Rotate(Transform* transform, glm::quat end, float duration);
    TweenHandle Rotate(Transform* transform, glm::vec3 eulerDegrees, float duration);
    // Turns forward (+Z) toward a world point (as seen when the tween starts).
    TweenHandle LookAt(Transform* transform, glm::vec3 worldPoint, float duration,
                       glm::vec3 worldUp = glm::vec3(0.0f, 1.0f, 0.0f));
    // A Catmull-Rom path of the world or local position; with options.lookAhead the transform
    // faces along the path (its world or local rotation, matching the space).
    TweenHandle Path(Transform* transform, std::vector<glm::vec3> wayPoints, float duration,
                     PathOptions options = {}, Space space = Space::World);

    // Rotation of Euler angles in degrees, applied about Z, then X, then Y.
    static glm::quat EulerRotation(glm::vec3 degrees);
    // Rotation whose forward (+Z) points along the direction, up as close to `up` as possible.
    static glm::quat LookRotation(glm::vec3 direction, glm::vec3 up = glm::vec3(0.0f, 1.0f, 0.0f));

    // Adds a tween made elsewhere (a custom Tween subclass) to this manager.
    TweenHandle Add(std::shared_ptr<Tween> tween);

    // Advances every playing top-level tween by dt seconds. Tweens made during the step first
    // run on the next step; finished and killed tweens are dropped.
    void Step(float dt);

    // Kill every top-level tween with this id / on this target; returns how many were killed.
    int Kill(std::string_view id, bool complete = false);
    int KillTarget(const Object* target, bool complete = false);
    void KillAll();
    // Top-level tweens still running with this id.
    int Count(std::string_view id) const;
    // Top-level tweens held (running or paused).
    std::size_t ActiveCount() const;
    // Drops every tween (tests).
    void Reset() { KillAll(); }

  private:
    friend class Sequence;

    template <class T, class... Args>
    std::shared_ptr<T> Make(Object* target, Args&&... args);
    // Removes a tween that moved into a sequence.
    void Detach(Tween* tween);
    void Purge();

    std::vector<std::shared_ptr<Tween>> tweens_;
    bool stepping_ = false;
};

}  // namespace engine
