// The keyboard, mouse and touch state of the current frame. The frame loop calls BeginFrame
// once at the start of every frame (the input phase); it takes the frame's events from the
// source and works out what is held, what went down and what came up in this frame.
//
// Touches: real touches come from the source. Without any, touch emulation (on by default)
// makes finger 0 from the held left mouse button, and while Ctrl is held as well a finger 1
// mirrored around the screen centre, so pinch and two-finger pan work with a mouse.
#pragma once

#include <array>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/input/InputSource.h"
#include "engine/input/KeyCode.h"
#include "engine/input/Touch.h"

namespace engine {

class Input {
  public:
    // Finger ids of the emulated touches.
    static constexpr std::int64_t kEmulatedFinger0 = -100;
    static constexpr std::int64_t kEmulatedFinger1 = -101;

    explicit Input(InputSource* source = nullptr);
    ~Input();
    Input(const Input&) = delete;
    Input& operator=(const Input&) = delete;

    // The most recently constructed live Input; an idle one (nothing held) when none lives.
    static Input& Current();

    void SetSource(InputSource* source) { source_ = source; }
    InputSource* Source() const { return source_; }
    void SetTouchEmulation(bool on) { touchEmulation_ = on; }
    bool TouchEmulation() const { return touchEmulation_; }

    // Starts the frame: polls the source and applies its events in order.
    void BeginFrame();
    // Applies events as if they came from the source in this frame (after BeginFrame).
    void Apply(const InputEvent& event);

    // Mouse.
    glm::vec2 MousePosition() const { return mousePosition_; }
    glm::vec2 MouseDelta() const { return mousePosition_ - previousMousePosition_; }
    glm::vec2 MouseScrollDelta() const { return wheel_; }
    bool GetMouseButton(MouseButton b) const { return mouseHeld_[Index(b)]; }
    bool GetMouseButtonDown(MouseButton b) const { return mouseDown_[Index(b)]; }
    bool GetMouseButtonUp(MouseButton b) const { return mouseUp_[Index(b)]; }
    // The same by number: 0 left, 1 right, 2 middle; false for other numbers.
    bool GetMouseButton(int b) const { return ValidButton(b) && mouseHeld_[b]; }
    bool GetMouseButtonDown(int b) const { return ValidButton(b) && mouseDown_[b]; }
    bool GetMouseButtonUp(int b) const { return ValidButton(b) && mouseUp_[b]; }

    // Keyboard.
    bool GetKey(KeyCode k) const { return keysHeld_.count(k) != 0; }
    bool GetKeyDown(KeyCode k) const { return keysDown_.count(k) != 0; }
    bool GetKeyUp(KeyCode k) const { return keysUp_.count(k) != 0; }
    bool AnyKey() const { return !keysHeld_.empty(); }
    bool AnyKeyDown() const { return !keysDown_.empty(); }
    // UTF-8 text typed in this frame.
    const std::string& InputString() const { return text_; }

    // Whether touches can be reported: true under touch emulation, and once the source has
    // sent a real touch.
    bool TouchSupported() const { return touchEmulation_ || touchSeen_; }

    // Touches of this frame, in the order their fingers went down.
    int TouchCount() const { return static_cast<int>(touches_.size()); }
    // The touch at the index; a default touch for an index out of range.
    Touch GetTouch(int index) const;
    const std::vector<Touch>& Touches() const { return touches_; }

  private:
    static int Index(MouseButton b) { return static_cast<int>(b); }
    static bool ValidButton(int b) { return b >= 0 && b < kMouseButtonCount; }
    bool CtrlHeld() const;
    void UpdateTouches();

    struct Contact {
        glm::vec2 position{0.0f};
        bool lifted = false;  // came up; reported as Ended once it was reported as Began
    };
    // Fingers by id and the order they went down in.
    struct ContactSet {
        std::map<std::int64_t, Contact> contacts;
        std::vector<std::int64_t> order;
        void Down(std::int64_t id, glm::vec2 p);
        void Move(std::int64_t id, glm::vec2 p);
        void Up(std::int64_t id, glm::vec2 p);
        bool Has(std::int64_t id) const { return contacts.count(id) != 0; }
        void Clear() { contacts.clear(), order.clear(); }
    };
    void Report(ContactSet& set, std::map<std::int64_t, glm::vec2>& reported);
    void UpdateEmulation();

    InputSource* source_;
    bool touchEmulation_ = true;
    bool touchSeen_ = false;
    std::vector<InputEvent> events_;

    glm::vec2 mousePosition_{0.0f};
    glm::vec2 previousMousePosition_{0.0f};
    glm::vec2 wheel_{0.0f};
    std::array<bool, kMouseButtonCount> mouseHeld_{};
    std::array<bool, kMouseButtonCount> mouseDown_{};
    std::array<bool, kMouseButtonCount> mouseUp_{};
    std::set<KeyCode> keysHeld_, keysDown_, keysUp_;
    std::string text_;

    ContactSet fingers_;   // real touches from the source
    ContactSet emulated_;  // touches made from the mouse
    // Positions of the touches reported last frame (Ended ones left out).
    std::map<std::int64_t, glm::vec2> lastTouches_;
    std::vector<Touch> touches_;
};

}  // namespace engine
