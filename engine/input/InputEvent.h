// One thing that happened at the keyboard, mouse or touch screen, as an input source reports it.
// Positions are screen pixels with the origin at the bottom-left corner and y growing upwards.
#pragma once

#include <cstdint>
#include <string>

#include <glm/glm.hpp>

#include "engine/input/KeyCode.h"

namespace engine {

struct InputEvent {
    enum class Type {
        MouseMove,  // position
        MouseDown,  // button, position
        MouseUp,    // button, position
        Wheel,      // wheel (x right, y away from the user)
        KeyDown,    // key
        KeyUp,      // key
        Text,       // text (UTF-8 typed by the user)
        TouchDown,  // finger, position
        TouchMove,  // finger, position
        TouchUp,    // finger, position
        FocusLost,  // the window lost the keyboard focus: everything held is released
    };

    Type type = Type::MouseMove;
    glm::vec2 position{0.0f};
    glm::vec2 wheel{0.0f};
    MouseButton button = MouseButton::Left;
    KeyCode key = KeyCode::None;
    std::int64_t finger = 0;
    std::string text;

    static InputEvent MouseMove(glm::vec2 p) { return Make(Type::MouseMove, p); }
    static InputEvent MouseDown(MouseButton b, glm::vec2 p) {
        InputEvent e = Make(Type::MouseDown, p);
        e.button = b;
        return e;
    }
    static InputEvent MouseUp(MouseButton b, glm::vec2 p) {
        InputEvent e = Make(Type::MouseUp, p);
        e.button = b;
        return e;
    }
    static InputEvent Wheel(glm::vec2 delta) {
        InputEvent e = Make(Type::Wheel, {});
        e.wheel = delta;
        return e;
    }
    static InputEvent KeyDown(KeyCode k) {
        InputEvent e = Make(Type::KeyDown, {});
        e.key = k;
        return e;
    }
    static InputEvent KeyUp(KeyCode k) {
        InputEvent e = Make(Type::KeyUp, {});
        e.key = k;
        return e;
    }
    static InputEvent TextInput(std::string utf8) {
        InputEvent e = Make(Type::Text, {});
        e.text = std::move(utf8);
        return e;
    }
    static InputEvent Touch(Type t, std::int64_t finger, glm::vec2 p) {
        InputEvent e = Make(t, p);
        e.finger = finger;
        return e;
    }
    static InputEvent FocusLost() { return Make(Type::FocusLost, {}); }

  private:
    static InputEvent Make(Type t, glm::vec2 p) {
        InputEvent e;
        e.type = t;
        e.position = p;
        return e;
    }
};

}  // namespace engine
