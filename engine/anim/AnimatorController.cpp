/*
 * Turns JSON into an AnimatorController and answers lookups on it. Load reads a file for Parse,
 * and Parse hands the document to FromDocument, which ReadTemplateValue also uses. FromDocument
 * reads clips, then parameters, then layers, because later parts refer to earlier ones by name and
 * the names become indices on the way. The helpers throw BadData with the place in the document,
 * and FromDocument turns that into a null result and an error text, so a half-read machine is not
 * handed out. Animator uses the stored indices without checking them again and relies on the
 * checks made here.
 */
#include "engine/anim/AnimatorController.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <sstream>
#include <stdexcept>

#include "engine/base/Log.h"
#include "engine/json/JsonText.h"

namespace engine {

namespace {

using json::Document;

// A malformed machine; caught inside FromDocument and turned into its error text.
struct BadData : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// A null value counts as absent, so a key set to null reads the same as a key left out. The
// pointer refers into the document and lives no longer than it does.
const Document* Member(const Document& object, const char* key) {
    auto it = object.find(key);
    return it == object.end() || it->is_null() ? nullptr : &*it;
}

// Required means present, not filled: an empty string passes. A caller that needs text has to test
// for it, as the event's function name does. A value of another type is an error even when the key
// is optional.
std::string String(const Document& object, const char* key, const std::string& where, bool required,
                   const std::string& fallback = {}) {
    const Document* m = Member(object, key);
    if (m == nullptr) {
        if (required) {
            throw BadData(where + ": \"" + key + "\" is missing");
        }
        return fallback;
    }
    if (!m->is_string()) {
        throw BadData(where + ": \"" + key + "\" must be a string");
    }
    return m->get<std::string>();
}

// The fallback is used only for an absent key; a value that is present but wrong is an error and
// not replaced.
float Number(const Document& object, const char* key, const std::string& where, float fallback,
             bool required = false) {
    const Document* m = Member(object, key);
    if (m == nullptr) {
        if (required) {
            throw BadData(where + ": \"" + key + "\" is missing");
        }
        return fallback;
    }
    if (!m->is_number()) {
        throw BadData(where + ": \"" + key + "\" must be a number");
    }
    const double v = m->get<double>();
    // The check runs on the double, before narrowing. A value such as 1e39 is a finite double but
    // too large for a float; the limit lies a little below float's maximum of about 3.4e38, so the
    // cast cannot overflow.
    if (!std::isfinite(v) || std::abs(v) > 3.0e38) {
        throw BadData(where + ": \"" + key + "\" is out of range");
    }
    return static_cast<float>(v);
}

// An absent list comes back as an empty one, so callers can loop without a special case. The empty
// array is static because a reference is returned; otherwise the reference points into the
// document, which must outlive it.
const Document& Array(const Document& object, const char* key, const std::string& where) {
    static const Document kEmpty = Document::array();
    const Document* m = Member(object, key);
    if (m == nullptr) {
        return kEmpty;
    }
    if (!m->is_array()) {
        throw BadData(where + ": \"" + key + "\" must be an array");
    }
    return *m;
}

// Called before the keys of an element are read, so that an element of the wrong type is reported
// by its own place and not as a missing key.
void RequireObject(const Document& d, const std::string& where) {
    if (!d.is_object()) {
        throw BadData(where + " must be an object");
    }
}

std::string Quoted(const std::string& s) {
    return "\"" + s + "\"";
}

}  // namespace

// The error text comes either from the JSON parser, for text that is not valid, or from
// FromDocument, for content that makes no valid machine. `error` may be null and is written only
// on failure.
std::shared_ptr<const AnimatorController> AnimatorController::Parse(std::string_view text,
                                                                    std::string* error) {
    Document doc;
    const json::Result r = json::JsonText::Parse(text, doc);
    if (!r) {
        if (error != nullptr) {
            *error = r.error;
        }
        return nullptr;
    }
    return FromDocument(doc, error);
}

std::shared_ptr<const AnimatorController> AnimatorController::Load(const std::string& path,
                                                                   std::string* error) {
    // Binary mode hands the bytes to the parser as they are in the file, without newline
    // translation.
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        if (error != nullptr) {
            *error = "cannot read " + path;
        }
        return nullptr;
    }
    std::ostringstream text;
    text << in.rdbuf();
    // Collected in a local string, so the path can be put in front of the parser's message whether
    // or not the caller wants the text.
    std::string reason;
    auto controller = Parse(text.str(), &reason);
    if (controller == nullptr && error != nullptr) {
        *error = path + ": " + reason;
    }
    return controller;
}

// Builds the machine through a non-const pointer and returns it as a pointer to const, so several
// animators can share it without one changing it for the others. The first problem found ends the
// reading.
std::shared_ptr<const AnimatorController> AnimatorController::FromDocument(const Document& doc,
                                                                           std::string* error) {
    auto out = std::make_shared<AnimatorController>();
    try {
        RequireObject(doc, "the controller");

        const Document& clips = Array(doc, "clips", "the controller");
        for (std::size_t i = 0; i < clips.size(); ++i) {
            // The place of the element, carried along into each message. A bad time in the second
            // event of the first clip is reported at clips[0].events[1].
            const std::string where = "clips[" + std::to_string(i) + "]";
            RequireObject(clips[i], where);
            Clip clip;
            clip.name = String(clips[i], "name", where, true);
            // States find their clip by name, so a second clip of the same name could not be
            // reached. The test runs before the clip is added and therefore does not find the clip
            // itself.
            if (out->FindClip(clip.name) != nullptr) {
                throw BadData(where + ": clip " + Quoted(clip.name) + " is listed twice");
            }
            clip.length = Number(clips[i], "length", where, 0.0f, true);
            if (clip.length < 0.0f) {
                throw BadData(where + ": the length must not be negative");
            }
            if (const Document* loop = Member(clips[i], "loop")) {
                if (!loop->is_boolean()) {
                    throw BadData(where + ": \"loop\" must be true or false");
                }
                clip.loop = loop->get<bool>();
            }
            const Document& events = Array(clips[i], "events", where);
            for (std::size_t e = 0; e < events.size(); ++e) {
                const std::string at = where + ".events[" + std::to_string(e) + "]";
                RequireObject(events[e], at);
                AnimationEvent ev;
                ev.time = Number(events[e], "time", at, 0.0f, true);
                // Both ends are allowed. An event at the very end of a looping clip of 2 s is
                // passed at 2 s, 4 s, 6 s and so on.
                if (ev.time < 0.0f || ev.time > clip.length) {
                    throw BadData(at + ": the time lies outside the clip");
                }
                ev.functionName = String(events[e], "function", at, true);
                // String only checks that the key is there, so the empty name needs a test of its
                // own.
                if (ev.functionName.empty()) {
                    throw BadData(at + ": the function name is empty");
                }
                if (const Document* n = Member(events[e], "int")) {
                    if (!n->is_number_integer()) {
                        throw BadData(at + ": \"int\" must be an integer");
                    }
                    const auto v = n->get<long long>();
                    if (v < INT32_MIN || v > INT32_MAX) {
                        throw BadData(at + ": \"int\" is out of range");
                    }
                    ev.intParameter = static_cast<int>(v);
                }
                ev.floatParameter = Number(events[e], "float", at, 0.0f);
                ev.stringParameter = String(events[e], "string", at, false);
                // Stored with the event once, here, so that the animator has only the state's name
                // to add when it sends the event.
                ev.clipName = clip.name;
                clip.events.push_back(std::move(ev));
            }
            const Document& curves = Array(clips[i], "curves", where);
            for (std::size_t c = 0; c < curves.size(); ++c) {
                const std::string at = where + ".curves[" + std::to_string(c) + "]";
                RequireObject(curves[c], at);
                Curve curve;
                // The path may be left out; ApplyCurves takes an empty one as the animator's own
                // object.
                curve.path = String(curves[c], "path", at, false);
                const std::string property = String(curves[c], "property", at, true);
                static const std::pair<const char*, CurveProperty> kProperties[] = {
                    {"localPosition.x", CurveProperty::LocalPositionX},
                    {"localPosition.y", CurveProperty::LocalPositionY},
                    {"localPosition.z", CurveProperty::LocalPositionZ},
                    {"localEulerAngles.x", CurveProperty::LocalEulerX},
                    {"localEulerAngles.y", CurveProperty::LocalEulerY},
                    {"localEulerAngles.z", CurveProperty::LocalEulerZ},
                    {"fieldOfView", CurveProperty::FieldOfView},
                };
                // Without this flag a misspelt property would go unnoticed and the curve would
                // keep the property a new Curve starts with.
                bool known = false;
                for (const auto& [text, value] : kProperties) {
                    if (property == text) {
                        curve.property = value;
                        known = true;
                    }
                }
                if (!known) {
                    throw BadData(at + ": unknown property " + Quoted(property));
                }
                const Document* keys = Member(curves[c], "keys");
                // The null test comes first because the next one dereferences the pointer. A list
                // without keys is refused too, so each curve that gets through has a key to
                // evaluate.
                if (keys == nullptr || !ReadTemplateValue(*keys, curve.curve) ||
                    curve.curve.Length() == 0) {
                    throw BadData(at + ": \"keys\" must be a list of keys with a time and a value");
                }
                clip.curves.push_back(std::move(curve));
            }
            // The document may list events in any order. Stable, so events at the same time keep
            // their order from the document, and SendEvents in turn keeps it when it sends them.
            std::stable_sort(
                clip.events.begin(), clip.events.end(),
                [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
            out->clips_.push_back(std::move(clip));
        }

        const Document& params = Array(doc, "parameters", "the controller");
        for (std::size_t i = 0; i < params.size(); ++i) {
            const std::string where = "parameters[" + std::to_string(i) + "]";
            RequireObject(params[i], where);
            Parameter p;
            p.name = String(params[i], "name", where, true);
            // Floats and triggers share one set of names, so a float and a trigger cannot be
            // called the same.
            if (out->FindParameter(p.name) >= 0) {
                throw BadData(where + ": parameter " + Quoted(p.name) + " is listed twice");
            }
            // A parameter without a type is a float.
            const std::string type = String(params[i], "type", where, false, "float");
            if (type == "float") {
                p.type = ParameterType::Float;
                p.defaultValue = Number(params[i], "default", where, 0.0f);
            } else if (type == "trigger") {
                // No default is read for a trigger; SetController starts each one unset.
                p.type = ParameterType::Trigger;
            } else {
                throw BadData(where + ": unknown type " + Quoted(type) + " (float or trigger)");
            }
            out->parameters_.push_back(std::move(p));
        }

        // A document has two forms: a "layers" array, or the states and transitions of a single
        // layer directly at the top. In the second form the document itself is taken as the one
        // layer. Pointers are enough, since the document outlives this loop.
        std::vector<const Document*> layerDocs;
        if (const Document* layers = Member(doc, "layers")) {
            if (!layers->is_array() || layers->empty()) {
                throw BadData("\"layers\" must be an array of at least one layer");
            }
            for (const Document& l : *layers) {
                layerDocs.push_back(&l);
            }
        } else {
            layerDocs.push_back(&doc);
        }

        for (std::size_t li = 0; li < layerDocs.size(); ++li) {
            const Document& ld = *layerDocs[li];
            const std::string where = "layers[" + std::to_string(li) + "]";
            RequireObject(ld, where);
            Layer layer;
            // The first layer is called "Base Layer" unless named; a later one takes its place as
            // its name, such as "layers[1]".
            layer.name = String(ld, "name", where, false, li == 0 ? "Base Layer" : where);
            const Document& states = Array(ld, "states", where);
            // Animator indexes the current state of a layer without asking whether there is one,
            // so an empty layer must not get through.
            if (states.empty()) {
                throw BadData(where + ": a layer needs at least one state");
            }
            for (std::size_t s = 0; s < states.size(); ++s) {
                const std::string at = where + ".states[" + std::to_string(s) + "]";
                RequireObject(states[s], at);
                State state;
                state.name = String(states[s], "name", at, true);
                // Play and the transitions look states up by name within a layer, so names must be
                // unique there. Different layers may use the same state name.
                for (const State& other : layer.states) {
                    if (other.name == state.name) {
                        throw BadData(at + ": state " + Quoted(state.name) + " is listed twice");
                    }
                }
                const std::string clipName = String(states[s], "clip", at, false);
                // A state may do without a clip; Animator then treats its normalised time as 1 and
                // sends no events for it.
                if (!clipName.empty()) {
                    const Clip* clip = out->FindClip(clipName);
                    if (clip == nullptr) {
                        throw BadData(at + ": unknown clip " + Quoted(clipName));
                    }
                    // The distance from the start of the array is the clip's index: the third clip
                    // gives 2. All clips have been read by now, so the array no longer moves.
                    state.clip = static_cast<int>(clip - out->clips_.data());
                }
                state.speed = Number(states[s], "speed", at, 1.0f);
                // With speeds of 0 or more here and in Animator::SetSpeed, only a negative speed
                // parameter can make a loaded state run backwards.
                if (state.speed < 0.0f) {
                    throw BadData(at + ": the speed must not be negative");
                }
                const std::string multiplier = String(states[s], "speedParameter", at, false);
                if (!multiplier.empty()) {
                    state.speedParameter = out->FindParameter(multiplier);
                    // The kind is checked along with the name, because Animator multiplies by the
                    // float stored at this index, and the entry of a trigger there never follows
                    // the trigger.
                    if (state.speedParameter < 0 ||
                        out->parameters_[static_cast<std::size_t>(state.speedParameter)].type !=
                            ParameterType::Float) {
                        throw BadData(at + ": unknown float parameter " + Quoted(multiplier));
                    }
                }
                layer.states.push_back(std::move(state));
            }
            // Used only after the loop above has read all states, so a transition may name any
            // state of its layer, whatever the order in the document. It throws instead of
            // returning -1, because -1 as the source of a transition means any state.
            auto stateIndex = [&](const std::string& name, const std::string& at) {
                for (std::size_t s = 0; s < layer.states.size(); ++s) {
                    if (layer.states[s].name == name) {
                        return static_cast<int>(s);
                    }
                }
                throw BadData(at + ": unknown state " + Quoted(name));
            };
            const std::string defaultState = String(ld, "defaultState", where, false);
            // Without a named default the layer starts in the first state listed.
            layer.defaultState = defaultState.empty() ? 0 : stateIndex(defaultState, where);

            // Collected apart so that any-state transitions can be put in front of the others,
            // wherever the document lists them.
            std::vector<Transition> fromAny;
            std::vector<Transition> fromState;
            const Document& transitions = Array(ld, "transitions", where);
            for (std::size_t t = 0; t < transitions.size(); ++t) {
                const std::string at = where + ".transitions[" + std::to_string(t) + "]";
                RequireObject(transitions[t], at);
                Transition tr;
                const std::string from = String(transitions[t], "from", at, true);
                // "*" stands for any state and becomes -1, which TryTransitions accepts whatever
                // state is playing.
                tr.from = from == "*" ? -1 : stateIndex(from, at);
                tr.to = stateIndex(String(transitions[t], "to", at, true), at);
                const std::string trigger = String(transitions[t], "trigger", at, false);
                if (!trigger.empty()) {
                    tr.trigger = out->FindParameter(trigger);
                    // Must be a trigger and not a float: ConditionsHold reads the index in the
                    // trigger array, where the entry of a float is never set.
                    if (tr.trigger < 0 ||
                        out->parameters_[static_cast<std::size_t>(tr.trigger)].type !=
                            ParameterType::Trigger) {
                        throw BadData(at + ": " + Quoted(trigger) + " is not a trigger parameter");
                    }
                }
                const Document& conditions = Array(transitions[t], "conditions", at);
                for (std::size_t c = 0; c < conditions.size(); ++c) {
                    const std::string cat = at + ".conditions[" + std::to_string(c) + "]";
                    RequireObject(conditions[c], cat);
                    Condition cond;
                    const std::string name = String(conditions[c], "parameter", cat, true);
                    cond.parameter = out->FindParameter(name);
                    // The reverse of the trigger check: conditions compare the float stored at
                    // this index, so a trigger is refused here.
                    if (cond.parameter < 0 ||
                        out->parameters_[static_cast<std::size_t>(cond.parameter)].type !=
                            ParameterType::Float) {
                        throw BadData(cat + ": " + Quoted(name) + " is not a float parameter");
                    }
                    const std::string mode = String(conditions[c], "mode", cat, true);
                    if (mode == "greater") {
                        cond.mode = ConditionMode::Greater;
                    } else if (mode == "less") {
                        cond.mode = ConditionMode::Less;
                    } else {
                        throw BadData(cat + ": unknown mode " + Quoted(mode) +
                                      " (greater or less)");
                    }
                    // The threshold has no default, so a condition that leaves it out is an error
                    // and is not compared with 0.
                    cond.threshold = Number(conditions[c], "threshold", cat, 0.0f, true);
                    tr.conditions.push_back(cond);
                }
                // Presence of the key decides, not its value. An exit time of 0 therefore counts
                // as one and holds as soon as the state is tried, while null counts as absent.
                if (Member(transitions[t], "exitTime") != nullptr) {
                    tr.hasExitTime = true;
                    tr.exitTime = Number(transitions[t], "exitTime", at, 0.0f);
                    if (tr.exitTime < 0.0f) {
                        throw BadData(at + ": the exit time must not be negative");
                    }
                }
                // With nothing to wait for, ConditionsHold would return true at once, and the
                // state would be left in the first step that tries this transition.
                if (tr.trigger < 0 && tr.conditions.empty() && !tr.hasExitTime) {
                    throw BadData(at +
                                  ": a transition needs a trigger, a condition or an exit time");
                }
                // An exit time alone is not enough here, as it would pull every other state of the
                // layer over once that share of its clip had played.
                if (tr.from < 0 && tr.trigger < 0 && tr.conditions.empty()) {
                    throw BadData(at +
                                  ": a transition from any state needs a trigger or a condition");
                }
                (tr.from < 0 ? fromAny : fromState).push_back(std::move(tr));
            }
            // TryTransitions takes the first match, so this order is the priority. Listed as idle
            // to run, any to hit, run to idle, the result is any to hit, idle to run, run to idle;
            // within each group the document's order stays.
            layer.transitions = std::move(fromAny);
            layer.transitions.insert(layer.transitions.end(), fromState.begin(), fromState.end());
            // Default names take part as well: a second layer named "Base Layer" is refused beside
            // an unnamed first one.
            for (const Layer& other : out->layers_) {
                if (other.name == layer.name) {
                    throw BadData(where + ": layer " + Quoted(layer.name) + " is listed twice");
                }
            }
            out->layers_.push_back(std::move(layer));
        }
    } catch (const BadData& bad) {
        if (error != nullptr) {
            *error = bad.what();
        }
        return nullptr;
    } catch (const Document::exception& bad) {
        // An error raised by the JSON library while values are read ends in the same way as a
        // malformed machine: null and a text.
        if (error != nullptr) {
            *error = bad.what();
        }
        return nullptr;
    }
    return out;
}

// The pointer refers into the controller's own array and is good as long as the controller lives.
// While FromDocument is still adding clips, it is good only until the next one is added.
const AnimatorController::Clip* AnimatorController::FindClip(std::string_view name) const {
    for (const Clip& c : clips_) {
        if (c.name == name) {
            return &c;
        }
    }
    return nullptr;
}

// The index is also the position of the parameter's value in each Animator that plays this
// machine.
int AnimatorController::FindParameter(std::string_view name) const {
    for (std::size_t i = 0; i < parameters_.size(); ++i) {
        if (parameters_[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// Accepts any layer number and answers -1 for one out of range, which lets Play and HasState pass
// on their caller's value unchecked.
int AnimatorController::FindState(int layer, std::string_view name) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return -1;
    }
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    for (std::size_t i = 0; i < states.size(); ++i) {
        if (states[i].name == name) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// In seconds. A state without a clip and an index out of range both give 0, which
// Animator::NormalizedTime reads as a state that is already over.
float AnimatorController::StateLength(int layer, int state) const {
    if (layer < 0 || layer >= static_cast<int>(layers_.size())) {
        return 0.0f;
    }
    const auto& states = layers_[static_cast<std::size_t>(layer)].states;
    if (state < 0 || state >= static_cast<int>(states.size())) {
        return 0.0f;
    }
    const int clip = states[static_cast<std::size_t>(state)].clip;
    return clip < 0 ? 0.0f : clips_[static_cast<std::size_t>(clip)].length;
}

// Lets a controller be written directly inside a template. The result is only true or false, so
// the reason for a failure goes to the log here. `out` is assigned on success only and keeps its
// former controller otherwise.
bool ReadTemplateValue(const json::Document& value, AnimatorControllerRef& out) {
    std::string error;
    auto controller = AnimatorController::FromDocument(value, &error);
    if (controller == nullptr) {
        Log::Error("[AnimatorController] template controller: " + error);
        return false;
    }
    out.controller = std::move(controller);
    return true;
}

}  // namespace engine
