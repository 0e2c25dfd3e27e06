// An animator's state machine as data, read from JSON:
//
//   {
//     "clips": [{"name": "Walk", "length": 1.0, "loop": true,
//                "events": [{"time": 0.25, "function": "OnFootStep", "int": 0}]}],
//     "parameters": [{"name": "Speed", "type": "float", "default": 0.0},
//                    {"name": "Jump", "type": "trigger"}],
//     "layers": [{
//       "name": "Base Layer", "defaultState": "Idle",
//       "states": [{"name": "Idle", "clip": "Idle"}, {"name": "Walk", "clip": "Walk",
//       "speed": 1.5, "speedParameter": "Speed"}], "transitions": [{"from": "Idle", "to": "Walk",
//       "trigger": "Jump",
//                        "conditions": [{"parameter": "Speed", "mode": "greater", "threshold":
//                        0.1}]},
//                       {"from": "Walk", "to": "Idle", "exitTime": 1.0}]
//     }]
//   }
//
// Without "layers" the top level itself is the one layer ("Base Layer"). A state without a clip
// (or with a clip of length 0) is over as soon as it is entered. A transition from "*" leaves any
// state. A transition is taken when its trigger is set (if it names one), every float condition
// holds, and the state's normalised time has reached its exit time (if it has one); it needs at
// least one of the three. Event "int", "float" and "string" arguments are optional.
//
// A clip may carry curves that pose objects while it plays (an enabled Animator samples them at
// the state's time after each step):
//   "curves": [{"path": "", "property": "localPosition.z",
//               "keys": [{"time": 0, "value": -20}, {"time": 4, "value": -12}]}]
// "path" names the animated object below the animator's object by child names ("" for the
// object itself); "property" is one of localPosition.x/y/z, localEulerAngles.x/y/z (degrees)
// or fieldOfView (of a SceneCamera on that object).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/anim/AnimationCurve.h"
#include "engine/anim/AnimationEvent.h"
#include "engine/json/Document.h"

namespace engine {

class AnimatorController {
  public:
    enum class CurveProperty {
        LocalPositionX,
        LocalPositionY,
        LocalPositionZ,
        LocalEulerX,
        LocalEulerY,
        LocalEulerZ,
        FieldOfView,
    };
    struct Curve {
        std::string path;  // below the animator's object, "" for the object itself
        CurveProperty property = CurveProperty::LocalPositionX;
        AnimationCurve curve;
    };
    struct Clip {
        std::string name;
        float length = 0.0f;  // seconds
        bool loop = false;
        std::vector<AnimationEvent> events;  // in time order
        std::vector<Curve> curves;
    };
    enum class ParameterType { Float, Trigger };
    struct Parameter {
        std::string name;
        ParameterType type = ParameterType::Float;
        float defaultValue = 0.0f;
    };
    enum class ConditionMode { Greater, Less };
    struct Condition {
        int parameter = -1;  // index into Parameters()
        ConditionMode mode = ConditionMode::Greater;
        float threshold = 0.0f;
    };
    struct State {
        std::string name;
        int clip = -1;  // index into Clips(), -1 for none
        float speed = 1.0f;
        // A float parameter that multiplies the speed (index into Parameters(), -1 for none); a
        // negative value plays the state backwards, down to its start.
        int speedParameter = -1;
    };
    struct Transition {
        int from = -1;  // state index, -1 for any state
        int to = -1;
        int trigger = -1;  // parameter index, -1 for none
        std::vector<Condition> conditions;
        bool hasExitTime = false;
        float exitTime = 0.0f;  // normalised
    };
    struct Layer {
        std::string name;
        int defaultState = 0;
        std::vector<State> states;
        std::vector<Transition> transitions;  // any-state ones first, then in listed order
    };

    // Null (and the reason in error) when the text is not valid JSON or the machine is not
    // well formed: duplicate or unknown names, negative lengths or speeds, an event outside its
    // clip, a transition that could never wait for anything.
    static std::shared_ptr<const AnimatorController> Parse(std::string_view text,
                                                           std::string* error = nullptr);
    static std::shared_ptr<const AnimatorController> FromDocument(const json::Document& doc,
                                                                  std::string* error = nullptr);
    // Reads a file; null with the reason when it cannot be read or parsed.
    static std::shared_ptr<const AnimatorController> Load(const std::string& path,
                                                          std::string* error = nullptr);

    const std::vector<Clip>& Clips() const { return clips_; }
    const std::vector<Parameter>& Parameters() const { return parameters_; }
    const std::vector<Layer>& Layers() const { return layers_; }

    const Clip* FindClip(std::string_view name) const;
    int FindParameter(std::string_view name) const;
    int FindState(int layer, std::string_view name) const;
    // The length of a state's clip (0 for a state without one).
    float StateLength(int layer, int state) const;

  private:
    std::vector<Clip> clips_;
    std::vector<Parameter> parameters_;
    std::vector<Layer> layers_;
};

// A controller written inline in a template (the Animator's "controller" field).
struct AnimatorControllerRef {
    std::shared_ptr<const AnimatorController> controller;
};
// False (and an error line naming the reason) when the value is not a well-formed machine.
bool ReadTemplateValue(const json::Document& value, AnimatorControllerRef& out);

}  // namespace engine
