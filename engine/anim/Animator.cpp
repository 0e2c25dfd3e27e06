/*
 * Runs the state machine of an AnimatorController. Update hands the frame's delta to Advance,
 * which takes the layers in index order: it moves the layer's time, has SendEvents and Dispatch
 * call handlers for the events passed, and lets TryTransitions change the state; ApplyCurves then
 * writes the poses. States are entered through Enter, whose new generation number tells a running
 * SendEvents that its layer has moved on. Handlers may call back into the animator, replace its
 * controller or destroy it, so the code that runs them checks for that before it touches members
 * again.
 */
#include "engine/anim/Animator.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <string>
#include <utility>

#include "engine/anim/AnimationEventReceiver.h"
#include "engine/base/Log.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"

namespace engine {

using Controller = AnimatorController;

// Shared by the animators of the whole program, so objects of the same name report a missing piece
// once between them.
std::set<std::string> Animator::reported_;

bool Animator::FirstReport(const std::string& what) const {
    // One line per model (the object's name) and missing piece: every worker of a kind shares
    // its model's gaps, and a warning per play would repeat many times a second.
    return reported_.insert(Name() + '\n' + what).second;
}

void Animator::ForgetReports() {
    // Events without a receiver are remembered apart from this, per animator in
    // unhandledReported_, and stay reported until SetController clears them.
    reported_.clear();
}

Animator::Animator(std::shared_ptr<const AnimatorController> controller) {
    SetController(std::move(controller));
}

// Everything indexed by the old machine is dropped and rebuilt, since states and parameters are
// held as indices into it. The speed carries over. So does generations_: even when the same
// controller is set again, the layers get new generation numbers and a SendEvents that is running
// notices.
void Animator::SetController(std::shared_ptr<const AnimatorController> controller) {
    controller_ = std::move(controller);
    layers_.clear();
    floats_.clear();
    triggers_.clear();
    unhandledReported_.clear();
    if (!controller_) {
        return;
    }
    // Both arrays get an entry for each parameter of either kind, so one index from FindParameter
    // fits both.
    for (const Controller::Parameter& p : controller_->Parameters()) {
        floats_.push_back(p.defaultValue);
        triggers_.push_back(false);
    }
    layers_.resize(controller_->Layers().size());
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Enter(static_cast<int>(i), controller_->Layers()[i].defaultState, 0.0);
    }
}

void Animator::SetSpeed(float speed) {
    // std::max would hand a NaN in its first argument back, so NaN is filtered out first and the
    // previous speed stays.
    if (!std::isnan(speed)) {
        speed_ = std::max(speed, 0.0f);
    }
}

// Turns a name into an index, or -1 when there is no controller, no such parameter, or one of the
// other kind. On -1 the setters do nothing and the getters return 0 or false.
int Animator::ParameterOf(std::string_view name, Controller::ParameterType type) const {
    const int index = controller_ ? controller_->FindParameter(name) : -1;
    if (index < 0 || controller_->Parameters()[static_cast<std::size_t>(index)].type != type) {
        // The key leaves out the kind: an unknown name asked for as a float and later as a trigger
        // logs one line.
        if (!FirstReport("parameter " + std::string(name))) {
            return -1;
        }
        Log::Warning("[Animator] \"" + Name() + "\" has no " +
                     (type == Controller::ParameterType::Float ? "float" : "trigger") +
                     " parameter \"" + std::string(name) + "\"");
        return -1;
    }
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    const int i = ParameterOf(name, Controller::ParameterType::Float);
    if (i >= 0) {
        floats_[static_cast<std::size_t>(i)] = value;
    }
}

float Animator::GetFloat(std::string_view name) const {
    const int i = ParameterOf(name, Controller::ParameterType::Float);
    return i >= 0 ? floats_[static_cast<std::size_t>(i)] : 0.0f;
}

void Animator::SetTrigger(std::string_view name) {
    const int i = ParameterOf(name, Controller::ParameterType::Trigger);
    if (i >= 0) {
        triggers_[static_cast<std::size_t>(i)] = true;
    }
}

void Animator::ResetTrigger(std::string_view name) {
    const int i = ParameterOf(name, Controller::ParameterType::Trigger);
    if (i >= 0) {
        triggers_[static_cast<std::size_t>(i)] = false;
    }
}

bool Animator::IsTriggerSet(std::string_view name) const {
    const int i = ParameterOf(name, Controller::ParameterType::Trigger);
    return i >= 0 && triggers_[static_cast<std::size_t>(i)];
}

// Resolves the state to an index and enters it, unless it already plays and no time was given. A
// handler may call this during a step: when it changes the layer whose events are being sent,
// SendEvents drops the rest of them and Advance skips that layer's transitions.
void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (!controller_) {
        if (FirstReport("controller " + std::string(state))) {
            Log::Warning("[Animator] \"" + Name() + "\" has no controller to play \"" +
                         std::string(state) + "\" with");
        }
        return;
    }
    int stateIndex = -1;
    // The search stops at the first layer that has the state and leaves that layer's index in
    // `layer` for the code below.
    if (layer < 0) {
        for (int l = 0; l < LayerCount() && stateIndex < 0; ++l) {
            stateIndex = controller_->FindState(l, state);
            layer = l;
        }
    } else {
        stateIndex = controller_->FindState(layer, state);
    }
    // NaN has to be caught here, because it is neither infinite nor below 0 and would slip through
    // the time calculation below. It gets a report key of its own, apart from that of an unknown
    // state.
    if (stateIndex < 0 || std::isnan(normalizedTime)) {
        if (!FirstReport("state " + std::string(state) + " " + std::to_string(layer) +
                         (stateIndex < 0 ? "" : " nan"))) {
            return;
        }
        Log::Warning("[Animator] \"" + Name() + "\" cannot play state \"" + std::string(state) +
                     "\" on layer " + std::to_string(layer) +
                     (stateIndex < 0 ? ": no such state" : ": the time is not a number"));
        return;
    }
    LayerState& l = layers_[static_cast<std::size_t>(layer)];
    // This test must come before the isinf check below, as kKeepTime is itself an infinity. It
    // lets a caller ask for the same state every frame without restarting it.
    if (normalizedTime == kKeepTime) {
        if (l.state != stateIndex) {
            Enter(layer, stateIndex, 0.0);
        }
        return;
    }
    const double length = controller_->StateLength(layer, stateIndex);
    // Times above 1 are kept: 1.5 on a clip of 2 s gives 3 s, which is the middle of the second
    // pass if the clip loops.
    const double time = std::isinf(normalizedTime) || normalizedTime < 0.0f
                            ? 0.0
                            : static_cast<double>(normalizedTime) * length;
    Enter(layer, stateIndex, time);
}

// Without a controller or with a layer out of range the default info comes back, and a state
// without a clip leaves the clip fields at their defaults. The normalised time is not wrapped: 5 s
// into a looping clip of 2 s reads 2.5.
AnimatorStateInfo Animator::GetCurrentAnimatorStateInfo(int layer) const {
    AnimatorStateInfo info;
    if (!controller_ || layer < 0 || layer >= LayerCount()) {
        return info;
    }
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const Controller::State& s = controller_->Layers()[static_cast<std::size_t>(layer)]
                                     .states[static_cast<std::size_t>(l.state)];
    info.name = s.name;
    info.speed = s.speed;
    if (s.clip >= 0) {
        const Controller::Clip& clip = controller_->Clips()[static_cast<std::size_t>(s.clip)];
        info.clipName = clip.name;
        info.length = clip.length;
        info.loop = clip.loop;
    }
    info.normalizedTime = static_cast<float>(NormalizedTime(layer));
    return info;
}

int Animator::LayerCount() const {
    return static_cast<int>(layers_.size());
}

bool Animator::HasState(int layer, std::string_view state) const {
    return controller_ && controller_->FindState(layer, state) >= 0;
}

float Animator::GetClipLength(std::string_view clip) const {
    const Controller::Clip* c = controller_ ? controller_->FindClip(clip) : nullptr;
    if (c == nullptr) {
        if (FirstReport("clip " + std::string(clip))) {
            Log::Warning("[Animator] \"" + Name() + "\" has no clip \"" + std::string(clip) + "\"");
        }
        return 0.0f;
    }
    return c->length;
}

// Asks without logging, where GetClipLength would warn about an unknown clip.
bool Animator::HasClip(std::string_view clip) const {
    return controller_ && controller_->FindClip(clip) != nullptr;
}

void Animator::Update() {
    if (Scene* scene = GetScene()) {
        Advance(scene->GetTime().DeltaTime());
    }
}

void Animator::Advance(float dt) {
    // Written as a negated comparison so that NaN is refused along with negative values. A dt of 0
    // goes through: it still sends the events at the exact start of a newly entered state and may
    // take a transition.
    if (!controller_ || !(dt >= 0.0f) || std::isinf(dt)) {
        return;
    }
    Handle<Animator> self(this);
    // Held for the step: a handler may replace the machine while its clips are being read.
    const std::shared_ptr<const AnimatorController> keep = controller_;
    const AnimatorController* machine = keep.get();
    for (int i = 0; i < LayerCount(); ++i) {
        LayerState& l = layers_[static_cast<std::size_t>(i)];
        const Controller::State& s = machine->Layers()[static_cast<std::size_t>(i)]
                                         .states[static_cast<std::size_t>(l.state)];
        const double from = l.time;
        // For example, an animator speed of 2, a state speed of 1.5 and a parameter of 0.5 give a
        // rate of 1.5, so a dt of 0.1 moves the time from 1.0 to 1.15. A negative parameter makes
        // the rate negative.
        double rate = static_cast<double>(speed_) * s.speed;
        if (s.speedParameter >= 0) {
            rate *= floats_[static_cast<std::size_t>(s.speedParameter)];
        }
        // Played backwards the state goes down to its start and stops there; events are sent
        // only on the way forwards.
        const double to = std::max(0.0, from + static_cast<double>(dt) * rate);
        // Copied before the flag is cleared below: events at exactly `from` belong to the first
        // step after Enter only.
        const bool includeFrom = l.fromStart;
        // The new time is stored before handlers run. A handler that reads the state info sees the
        // end of the step, and a time set by its Play is not overwritten afterwards.
        l.time = to;
        l.fromStart = false;
        const bool sameState = to >= from ? SendEvents(i, from, to, includeFrom) : true;
        // The handle is tested first, because controller_ may be read only while the animator
        // exists. Since `keep` holds the old machine, a new one cannot have the same address and
        // the pointer comparison is reliable.
        if (!self || controller_.get() != machine) {
            return;  // gone, or given another machine by a handler
        }
        // When a handler changed the state, the new one has not been stepped yet, so its
        // transitions wait for the next step.
        if (sameState) {
            TryTransitions(i);
        }
    }
    ApplyCurves();
}

// Layers are written in index order, so when two of them drive the same property of an object the
// later layer wins.
void Animator::ApplyCurves() {
    if (!controller_) {
        return;
    }
    GameObject* object = GetGameObject();
    if (object == nullptr) {
        return;
    }
    Transform& root = object->GetTransform();
    for (int i = 0; i < LayerCount(); ++i) {
        const LayerState& l = layers_[static_cast<std::size_t>(i)];
        const Controller::State& s = controller_->Layers()[static_cast<std::size_t>(i)]
                                         .states[static_cast<std::size_t>(l.state)];
        if (s.clip < 0) {
            continue;
        }
        const Controller::Clip& clip = controller_->Clips()[static_cast<std::size_t>(s.clip)];
        if (clip.curves.empty()) {
            continue;
        }
        // The layer's time runs on past the clip's end. At 5 s, a clip of 2 s is sampled at 1 s if
        // it loops and at 2 s if it does not.
        double t = l.time;
        if (clip.length > 0.0f) {
            t = clip.loop ? std::fmod(t, static_cast<double>(clip.length))
                          : std::min(t, static_cast<double>(clip.length));
        } else {
            t = 0.0;
        }
        for (const Controller::Curve& c : clip.curves) {
            Transform* target = c.path.empty() ? &root : root.Find(c.path);
            if (target == nullptr) {
                continue;
            }
            const float value = c.curve.Evaluate(static_cast<float>(t));
            using P = Controller::CurveProperty;
            switch (c.property) {
                case P::LocalPositionX:
                case P::LocalPositionY:
                case P::LocalPositionZ: {
                    // The whole vector is read first so that a curve for one axis leaves the other
                    // two as they were. The distance of the property from its X enumerator picks
                    // the component, so the X, Y and Z enumerators must stay consecutive and in
                    // this order.
                    glm::vec3 p = target->LocalPosition();
                    p[static_cast<int>(c.property) - static_cast<int>(P::LocalPositionX)] = value;
                    target->SetLocalPosition(p);
                    break;
                }
                case P::LocalEulerX:
                case P::LocalEulerY:
                case P::LocalEulerZ: {
                    glm::vec3 e = target->LocalEulerAngles();
                    e[static_cast<int>(c.property) - static_cast<int>(P::LocalEulerX)] = value;
                    target->SetLocalEulerAngles(e);
                    break;
                }
                case P::FieldOfView:
                    if (auto* camera = target->GetGameObject().GetComponent<SceneCamera>()) {
                        camera->SetFieldOfView(value);
                    }
                    break;
            }
        }
    }
}

// Parameter values and set triggers are left as they are. The curves are applied right away, so
// the start pose shows without waiting for a step, while events at time 0 go out with the next
// one.
void Animator::Rebind() {
    if (!controller_) {
        return;
    }
    for (std::size_t i = 0; i < layers_.size(); ++i) {
        Enter(static_cast<int>(i), controller_->Layers()[i].defaultState, 0.0);
    }
    ApplyCurves();
}

// GetBoneTransform looks these strings up in humanBones, so they must match the keys used in that
// map.
const char* Animator::BoneName(HumanBodyBones bone) {
    switch (bone) {
        case HumanBodyBones::LeftFoot:
            return "LeftFoot";
        case HumanBodyBones::RightFoot:
            return "RightFoot";
        case HumanBodyBones::RightLowerArm:
            return "RightLowerArm";
        case HumanBodyBones::Head:
            return "Head";
    }
    return "";
}

Transform* Animator::GetBoneTransform(HumanBodyBones bone) const {
    auto it = humanBones.find(BoneName(bone));
    GameObject* object = GetGameObject();
    if (it == humanBones.end() || object == nullptr) {
        return nullptr;
    }
    // An empty path stands for the animator's own object.
    return it->second.empty() ? &object->GetTransform() : object->GetTransform().Find(it->second);
}

// Entering counts as a change even when the state stays the same: the generation goes up, so a
// restart from inside a handler is noticed too.
void Animator::Enter(int layer, int state, double time) {
    LayerState& l = layers_[static_cast<std::size_t>(layer)];
    l.state = state;
    l.time = time;
    l.fromStart = true;
    l.generation = ++generations_;
}

// Needs a controller and a valid layer; the callers see to both.
double Animator::NormalizedTime(int layer) const {
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const double length = controller_->StateLength(layer, l.state);
    return length > 0.0 ? l.time / length : 1.0;  // a state without a clip is over at once
}

// Gathers the due events first and sends them afterwards, so what handlers do to the layer cannot
// disturb the search. The time window is that of the state's running time, which does not wrap for
// looping clips.
bool Animator::SendEvents(int layer, double from, double to, bool includeFrom) {
    const LayerState& l = layers_[static_cast<std::size_t>(layer)];
    const Controller::State& s = controller_->Layers()[static_cast<std::size_t>(layer)]
                                     .states[static_cast<std::size_t>(l.state)];
    if (s.clip < 0) {
        return true;
    }
    const Controller::Clip& clip = controller_->Clips()[static_cast<std::size_t>(s.clip)];
    if (clip.events.empty() || clip.length <= 0.0f) {
        return true;
    }
    // The window is open at `from` and closed at `to`, so steps 0 to 0.1 and 0.1 to 0.2 send an
    // event at 0.1 once, in the first of them. includeFrom closes the lower end for a state just
    // entered.
    auto inWindow = [&](double t) { return (includeFrom ? t >= from : t > from) && t <= to; };
    // Every pass of the event's time that lies in the window, in time order.
    std::vector<std::pair<double, std::size_t>> due;
    const double length = clip.length;
    for (std::size_t e = 0; e < clip.events.size(); ++e) {
        const double at = clip.events[e].time;
        if (!clip.loop) {
            if (inWindow(at)) {
                due.emplace_back(at, e);
            }
            continue;
        }
        // Starts at the last pass at or before `from`. With a length of 2, an event at 0.5 and a
        // step from 3.9 to 4.6, floor(3.4 / 2) is 1: that pass gives 2.5, before the window, and
        // the next gives 4.5, which is due.
        double pass = std::max(0.0, std::floor((from - at) / length));
        // Bounds the work for a huge step. At most the first pass lies before the window, so the
        // remaining ones are still enough to go over kMaxEventsPerStep and trigger the cut below.
        for (int n = 0; n < kMaxEventsPerStep + 2; ++n, pass += 1.0) {
            const double t = pass * length + at;
            if (t > to) {
                break;
            }
            if (inWindow(t)) {
                due.emplace_back(t, e);
            }
        }
    }
    // The times were gathered event by event: with a length of 2, events at 0.5 and 1.0 and a step
    // from 0 to 3 they stand as 0.5, 2.5, 1.0, 3.0. Equal times keep the clip's order.
    std::stable_sort(due.begin(), due.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    if (due.size() > static_cast<std::size_t>(kMaxEventsPerStep)) {
        Log::Warning("[Animator] \"" + Name() + "\": a step passed " + std::to_string(due.size()) +
                     " events of clip \"" + clip.name + "\"; sending the first " +
                     std::to_string(kMaxEventsPerStep));
        due.resize(static_cast<std::size_t>(kMaxEventsPerStep));
    }

    Handle<Animator> self(this);
    const AnimatorController* machine = controller_.get();
    // Copied, because `l` no longer refers to a layer once a handler has made SetController
    // rebuild layers_.
    const unsigned generation = l.generation;
    for (const auto& [t, index] : due) {
        // A copy, as the clip is shared and const. Its clip name was filled in by FromDocument, so
        // just the state's name is added.
        AnimationEvent event = clip.events[index];
        event.stateName = s.name;
        Dispatch(event);
        // The order matters: members may be read only while the animator exists, and the layer
        // index is known to fit only while the machine is the same.
        if (!self || controller_.get() != machine ||
            layers_[static_cast<std::size_t>(layer)].generation != generation) {
            return false;
        }
    }
    return true;
}

// Offers the event to each living component in turn, so several may handle one event.
bool Animator::Dispatch(const AnimationEvent& event) {
    GameObject* object = GetGameObject();
    if (object == nullptr) {
        return false;
    }
    Handle<Animator> self(this);
    bool handled = false;
    // The count is asked again on every turn, since a handler may change the object's components.
    for (std::size_t i = 0; i < object->ComponentCount(); ++i) {
        Component* c = object->ComponentAt(i);
        auto* receiver = dynamic_cast<AnimationEventReceiver*>(c);
        if (c == nullptr || !c->IsAlive() || receiver == nullptr ||
            !receiver->HandlesEvent(event.functionName)) {
            continue;
        }
        handled = true;
        receiver->ReceiveAnimationEvent(event);
        // The object may have gone together with the animator, so neither is touched again.
        if (!self) {
            return true;
        }
    }
    if (!handled && unhandledReported_.insert(event.functionName).second) {
        Log::Warning("[Animator] animation event \"" + event.functionName + "\" of clip \"" +
                     event.clipName + "\" has no receiver on \"" + Name() + "\"");
    }
    return handled;
}

// The trigger, each condition and the exit time must all hold. Comparisons are strict: with a
// threshold of 0.5 a value of exactly 0.5 satisfies neither mode, and NaN satisfies none. The
// trigger is only read here; TryTransitions clears it once the transition is taken.
bool Animator::ConditionsHold(const AnimatorController::Transition& t, int layer) const {
    if (t.trigger >= 0 && !triggers_[static_cast<std::size_t>(t.trigger)]) {
        return false;
    }
    for (const Controller::Condition& c : t.conditions) {
        const float v = floats_[static_cast<std::size_t>(c.parameter)];
        const bool holds =
            c.mode == Controller::ConditionMode::Greater ? v > c.threshold : v < c.threshold;
        if (!holds) {
            return false;
        }
    }
    // As normalised time does not wrap, an exit time of 0.75 on a looping clip holds from three
    // quarters of the first pass onwards, not just at the end of each pass.
    return !t.hasExitTime || NormalizedTime(layer) >= t.exitTime;
}

// The first transition that holds is taken, so the order of the list is the priority. One call
// changes the state at most once, and a chain of states moves on by one state per step.
bool Animator::TryTransitions(int layer) {
    const int current = layers_[static_cast<std::size_t>(layer)].state;
    for (const Controller::Transition& t :
         controller_->Layers()[static_cast<std::size_t>(layer)].transitions) {
        if (t.from >= 0 && t.from != current) {
            continue;
        }
        // An any-state transition into the playing state restarts it only on a trigger;
        // otherwise a holding condition would restart it every frame.
        if (t.from < 0 && t.to == current && t.trigger < 0) {
            continue;
        }
        if (!ConditionsHold(t, layer)) {
            continue;
        }
        // Triggers are shared by the layers: one consumed here is no longer set for the layers
        // that come later in the same step.
        if (t.trigger >= 0) {
            triggers_[static_cast<std::size_t>(t.trigger)] = false;
        }
        // Time by which the step overshot the exit time is dropped, not carried into the new
        // state.
        Enter(layer, t.to, 0.0);
        return true;
    }
    return false;
}

}  // namespace engine
