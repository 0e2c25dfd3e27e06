// Plays an AnimatorController on its GameObject: per layer, the current state and its time;
// float parameters and triggers that drive the transitions; events at clip times sent to the
// object's components (AnimationEventReceiver). Clips with curves pose their objects (local
// position, local Euler angles, a camera's field of view) after each step while the animator is
// enabled; a disabled animator leaves its objects where they are.
//
// Each frame (Update, while enabled) every layer's time goes on by the scaled delta times the
// animator's speed times the state's speed, the events passed on the way are sent in time order
// (each once per pass, also when one step passes several), and then at most one transition is
// taken: any-state transitions first, then the state's own, in listed order. A transition
// consumes its trigger; triggers stay set until a transition consumes them. A new state starts
// at time 0; there is no blending.
#pragma once

#include <limits>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimatorController.h"
#include "engine/anim/AnimatorStateInfo.h"
#include "engine/scene/Component.h"

namespace engine {

class Transform;

// The bones of a humanoid body the game asks for by name.
enum class HumanBodyBones { LeftFoot, RightFoot, RightLowerArm, Head };

class Animator : public Component {
  public:
    // A step that would send more events than this sends only the first ones (a guard against a
    // huge step over a short looping clip).
    static constexpr int kMaxEventsPerStep = 1000;

    Animator() = default;
    explicit Animator(std::shared_ptr<const AnimatorController> controller);

    // Replaces the machine: every layer goes to its default state at time 0 and the parameters
    // to their defaults. Null clears it.
    void SetController(std::shared_ptr<const AnimatorController> controller);
    const std::shared_ptr<const AnimatorController>& Controller() const { return controller_; }

    // Playback speed of the whole animator (1 by default); negative values count as 0.
    float Speed() const { return speed_; }
    void SetSpeed(float speed);

    // Parameters. Unknown names (or a name of the other kind) are refused with a warning line (once
    // per model and name).
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetTrigger(std::string_view name);
    void ResetTrigger(std::string_view name);
    bool IsTriggerSet(std::string_view name) const;

    // Starts a state of a layer (-1: the first layer that has it) at a normalised time, at once.
    // With the default time, a state that is playing already goes on undisturbed and another
    // one starts at 0. Events from the start time on are sent by the next step. An unknown state
    // or layer is refused with a warning line.
    static constexpr float kKeepTime = -std::numeric_limits<float>::infinity();
    void Play(std::string_view state, int layer = -1, float normalizedTime = kKeepTime);

    AnimatorStateInfo GetCurrentAnimatorStateInfo(int layer) const;
    int LayerCount() const;
    bool HasState(int layer, std::string_view state) const;
    // Length in seconds of a clip of the controller; 0 with a warning line for an unknown one.
    float GetClipLength(std::string_view clip) const;
    bool HasClip(std::string_view clip) const;

    // Moves time on by dt seconds (before the speeds apply), as one frame's update does, then
    // poses the objects of the playing clips' curves.
    void Advance(float dt);
    // Samples the curves of every layer's playing clip at its time and applies them (looping
    // clips wrap, others hold their last pose). Missing objects or cameras are skipped.
    void ApplyCurves();
    // Starts over: every layer enters its default state at time 0 (a pooled effect shown
    // again plays from its start).
    void Rebind();

    // Humanoid bone map: bone name ("LeftFoot", "RightFoot", "RightLowerArm", "Head") to the path
    // of its object below the animator's object. None for a bone that is not mapped or not found.
    std::map<std::string, std::string> humanBones;
    Transform* GetBoneTransform(HumanBodyBones bone) const;
    static const char* BoneName(HumanBodyBones bone);

    // A missing controller, state, clip or parameter is reported once per model (the object's
    // name) and name, for the whole run; tests that look for the report again forget them.
    static void ForgetReports();

    // Whether the body's own motion moves the object (kept for the game's models; the clips
    // here carry no root motion).
    bool applyRootMotion = false;

    template <class V>
    void Reflect(V& v) {
        v.Property(
            "controller", [this] { return AnimatorControllerRef{controller_}; },
            [this](const AnimatorControllerRef& r) { SetController(r.controller); });
        v.Property(
            "speed", [this] { return speed_; }, [this](float f) { SetSpeed(f); });
        v.Field("humanBones", humanBones);
        v.Field("applyRootMotion", applyRootMotion);
    }

  protected:
    void Update() override;

  private:
    struct LayerState {
        int state = 0;
        double time = 0.0;        // seconds in the state
        bool fromStart = true;    // the next step also sends events at exactly `time`
        unsigned generation = 0;  // new on every state change
    };

    void Enter(int layer, int state, double time);
    double NormalizedTime(int layer) const;
    // Sends the events of the layer's clip between from and to; false when the animator is
    // gone or the layer changed state meanwhile.
    bool SendEvents(int layer, double from, double to, bool includeFrom);
    bool Dispatch(const AnimationEvent& event);
    bool TryTransitions(int layer);
    bool ConditionsHold(const AnimatorController::Transition& t, int layer) const;
    int ParameterOf(std::string_view name, AnimatorController::ParameterType type) const;
    // True the first time this model reports the missing piece.
    bool FirstReport(const std::string& what) const;

    std::shared_ptr<const AnimatorController> controller_;
    std::vector<LayerState> layers_;
    std::vector<float> floats_;
    std::vector<bool> triggers_;
    float speed_ = 1.0f;
    std::set<std::string, std::less<>> unhandledReported_;
    unsigned generations_ = 0;  // source of LayerState::generation
    static std::set<std::string> reported_;
};

}  // namespace engine
