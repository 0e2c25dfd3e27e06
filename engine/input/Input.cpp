/*
 * Turns a frame's raw events into held, pressed and released state and a list of touches.
 * BeginFrame clears the one-frame values, applies the polled events in order, then works out
 * touches last, once the final mouse and finger state is known. Real and emulated fingers sit in
 * separate contact sets that go through the same Report step, which compares them with last
 * frame's positions to choose each phase. Live objects also register in a list that Current reads.
 */
#include "engine/input/Input.h"

#include <algorithm>

#include "engine/input/Screen.h"

namespace engine {

namespace {
// Built on first use, so it is ready even for an Input constructed during static initialisation.
std::vector<Input*>& LiveInputs() {
    static std::vector<Input*> live;
    return live;
}
}  // namespace

Input::Input(InputSource* source) : source_(source) {
    LiveInputs().push_back(this);
}

Input::~Input() {
    auto& live = LiveInputs();
    // Removed by value, as Inputs may be destroyed in a different order from the one they were
    // made in.
    live.erase(std::remove(live.begin(), live.end(), this), live.end());
}

Input& Input::Current() {
    auto& live = LiveInputs();
    if (!live.empty()) {
        return *live.back();
    }
    // Constructing registers it; it is removed again at once so that it never shadows a real
    // one made later.
    static Input* idle = [] {
        // Never deleted, so references to it stay valid until the program ends.
        auto* input = new Input(nullptr);
        auto& l = LiveInputs();
        l.erase(std::remove(l.begin(), l.end(), input), l.end());
        return input;
    }();
    return *idle;
}

// Reuses an id that is still in the set, so each id appears once in the order list.
void Input::ContactSet::Down(std::int64_t id, glm::vec2 p) {
    auto [it, added] = contacts.try_emplace(id);
    if (added) {
        order.push_back(id);
    }
    it->second.position = p;
    it->second.lifted = false;
}

void Input::ContactSet::Move(std::int64_t id, glm::vec2 p) {
    auto it = contacts.find(id);
    if (it != contacts.end() && !it->second.lifted) {
        it->second.position = p;
    }
}

// The contact stays in the set, marked as lifted, until Report has sent its Ended phase.
void Input::ContactSet::Up(std::int64_t id, glm::vec2 p) {
    auto it = contacts.find(id);
    if (it != contacts.end()) {
        it->second.position = p;
        it->second.lifted = true;
    }
}

void Input::BeginFrame() {
    // Saved before the events are applied, so the delta covers the whole frame: from x 100 through
    // moves to 110 and 130 it is 30.
    previousMousePosition_ = mousePosition_;
    wheel_ = glm::vec2(0.0f);
    mouseDown_.fill(false);
    mouseUp_.fill(false);
    keysDown_.clear();
    keysUp_.clear();
    text_.clear();

    events_.clear();
    if (source_ != nullptr) {
        source_->Poll(events_);
    }
    for (const auto& e : events_) {
        Apply(e);
    }
    UpdateTouches();
}

void Input::Apply(const InputEvent& e) {
    using T = InputEvent::Type;
    switch (e.type) {
        case T::MouseMove:
            mousePosition_ = e.position;
            break;
        case T::MouseDown:
            mousePosition_ = e.position;
            // A repeated press while held is not a new one. Press and release in one frame set
            // both the down and up flags and leave the button not held.
            if (!mouseHeld_[Index(e.button)]) {
                mouseDown_[Index(e.button)] = true;
            }
            mouseHeld_[Index(e.button)] = true;
            break;
        case T::MouseUp:
            mousePosition_ = e.position;
            if (mouseHeld_[Index(e.button)]) {
                mouseUp_[Index(e.button)] = true;
            }
            mouseHeld_[Index(e.button)] = false;
            break;
        case T::Wheel:
            wheel_ += e.wheel;
            break;
        case T::KeyDown:
            // The insert fails for a key already held, so key repeat does not report another
            // press.
            if (keysHeld_.insert(e.key).second) {
                keysDown_.insert(e.key);
            }
            break;
        case T::KeyUp:
            if (keysHeld_.erase(e.key) != 0) {
                keysUp_.insert(e.key);
            }
            break;
        case T::Text:
            text_ += e.text;
            break;
        case T::TouchDown:
            touchSeen_ = true;
            fingers_.Down(e.finger, e.position);
            break;
        case T::TouchMove:
            fingers_.Move(e.finger, e.position);
            break;
        case T::TouchUp:
            fingers_.Up(e.finger, e.position);
            break;
        case T::FocusLost:
            // Releases arrive elsewhere; without this a key held while the window lost the
            // focus would stay held for ever.
            for (int b = 0; b < kMouseButtonCount; ++b) {
                if (mouseHeld_[b]) {
                    mouseUp_[b] = true;
                }
            }
            mouseHeld_.fill(false);
            for (KeyCode k : keysHeld_) {
                keysUp_.insert(k);
            }
            keysHeld_.clear();
            for (auto& [id, c] : fingers_.contacts) {
                c.lifted = true;
            }
            break;
    }
}

bool Input::CtrlHeld() const {
    return GetKey(KeyCode::LeftControl) || GetKey(KeyCode::RightControl);
}

// Drives the two emulated fingers from the mouse and Ctrl state, adding, moving or lifting each
// one as needed.
void Input::UpdateEmulation() {
    const auto left = Index(MouseButton::Left);
    // A press and release inside one frame still makes a touch that begins and then ends.
    const bool finger0 = mouseHeld_[left] || mouseDown_[left];
    const bool finger1 = finger0 && CtrlHeld();
    const glm::vec2 p0 = mousePosition_;
    // On an 800 by 600 screen, a mouse at (300, 200) puts the second finger at (500, 400), both
    // equally far from the centre (400, 300).
    const glm::vec2 p1 = Screen::Instance().Size() - p0;  // mirrored around the centre

    const bool releasedNow = !mouseHeld_[left];
    auto drive = [&](std::int64_t id, bool active, glm::vec2 p) {
        if (active) {
            if (emulated_.Has(id)) {
                emulated_.Move(id, p);
            } else {
                emulated_.Down(id, p);
            }
            // Reached when the button went down and up within this frame; the contact is added and
            // lifted in one call.
            if (releasedNow) {
                emulated_.Up(id, p);
            }
        } else if (emulated_.Has(id)) {
            emulated_.Up(id, p);
        }
    };
    drive(kEmulatedFinger0, finger0, p0);
    drive(kEmulatedFinger1, finger1, p1);
}

// Appends one touch per contact and records the positions that the next frame compares against. An
// id without a previous position is Began, even if already lifted. A quick tap is therefore Began
// in one frame and Ended in the next. Ended ids are not recorded, so the same id can begin again
// later.
void Input::Report(ContactSet& set, std::map<std::int64_t, glm::vec2>& reported) {
    std::vector<std::int64_t> ended;
    for (std::int64_t id : set.order) {
        const Contact& c = set.contacts[id];
        Touch t;
        t.fingerId = id;
        t.position = c.position;
        auto last = lastTouches_.find(id);
        if (last == lastTouches_.end()) {
            // A finger that came up in the frame it went down is Ended next frame.
            t.phase = TouchPhase::Began;
            reported[id] = c.position;
        } else {
            t.deltaPosition = c.position - last->second;
            if (c.lifted) {
                t.phase = TouchPhase::Ended;
                ended.push_back(id);
            } else {
                t.phase =
                    t.deltaPosition != glm::vec2(0.0f) ? TouchPhase::Moved : TouchPhase::Stationary;
                reported[id] = c.position;
            }
        }
        touches_.push_back(t);
    }
    // Erased after the loop, since the loop walks the order list.
    for (std::int64_t id : ended) {
        set.contacts.erase(id);
        set.order.erase(std::remove(set.order.begin(), set.order.end(), id), set.order.end());
    }
}

void Input::UpdateTouches() {
    // A lifted real finger still counts until its Ended has been reported, so emulation does not
    // start before that.
    if (touchEmulation_ && fingers_.contacts.empty()) {
        UpdateEmulation();
    } else {
        // Real touches (or emulation switched off) end the emulated ones.
        for (auto& [id, c] : emulated_.contacts) {
            c.lifted = true;
        }
    }
    touches_.clear();
    std::map<std::int64_t, glm::vec2> reported;
    Report(fingers_, reported);
    Report(emulated_, reported);
    // Replaced after both sets are reported, because Report still reads last frame's positions.
    lastTouches_ = std::move(reported);
}

Touch Input::GetTouch(int index) const {
    if (index < 0 || index >= TouchCount()) {
        return Touch{};
    }
    return touches_[static_cast<std::size_t>(index)];
}

}  // namespace engine
