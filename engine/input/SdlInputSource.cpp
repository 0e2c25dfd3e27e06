/*
 * Turns SDL events into engine events and holds them until the next poll. Feed switches on the
 * event type, converts keys, buttons and coordinates, and appends the result to a pending list;
 * Poll empties that list into the caller's. Size changes take another path: they update the stored
 * size and the shared Screen at once and queue nothing. Since the stored height is what flips y, a
 * size has to be set before the first pointer event for its position to be right.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>

#include "engine/input/Screen.h"

namespace engine {

// A size with a zero or negative side is dropped here silently, before Screen could log a warning,
// and the previous size stays. Until a valid size arrives the height is 0, so a mouse y of 10
// becomes -10.
void SdlInputSource::SetWindowSize(int width, int height) {
    if (width > 0 && height > 0) {
        width_ = width;
        height_ = height;
        Screen::Instance().SetSize(width, height);
    }
}

KeyCode SdlInputSource::TranslateKey(int k) {
    // Letters map by offset, so KeyCode must keep A to Z consecutive: SDLK_c is 2 past SDLK_a and
    // gives A + 2. The digit and function key ranges below rely on the same rule.
    if (k >= SDLK_a && k <= SDLK_z) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::A) + (k - SDLK_a));
    }
    if (k >= SDLK_0 && k <= SDLK_9) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::Alpha0) + (k - SDLK_0));
    }
    if (k >= SDLK_F1 && k <= SDLK_F12) {
        return static_cast<KeyCode>(static_cast<int>(KeyCode::F1) + (k - SDLK_F1));
    }
    switch (k) {
        case SDLK_SPACE:
            return KeyCode::Space;
        case SDLK_RETURN:
            return KeyCode::Return;
        case SDLK_KP_ENTER:
            return KeyCode::KeypadEnter;
        case SDLK_ESCAPE:
            return KeyCode::Escape;
        case SDLK_BACKSPACE:
            return KeyCode::Backspace;
        case SDLK_TAB:
            return KeyCode::Tab;
        case SDLK_DELETE:
            return KeyCode::Delete;
        case SDLK_HOME:
            return KeyCode::Home;
        case SDLK_END:
            return KeyCode::End;
        case SDLK_LEFT:
            return KeyCode::LeftArrow;
        case SDLK_RIGHT:
            return KeyCode::RightArrow;
        case SDLK_UP:
            return KeyCode::UpArrow;
        case SDLK_DOWN:
            return KeyCode::DownArrow;
        case SDLK_LSHIFT:
            return KeyCode::LeftShift;
        case SDLK_RSHIFT:
            return KeyCode::RightShift;
        case SDLK_LCTRL:
            return KeyCode::LeftControl;
        case SDLK_RCTRL:
            return KeyCode::RightControl;
        case SDLK_LALT:
            return KeyCode::LeftAlt;
        case SDLK_RALT:
            return KeyCode::RightAlt;
        // None tells Feed that the key has no counterpart, and the event is then not queued.
        default:
            return KeyCode::None;
    }
}

namespace {
// On false, out keeps its old value, so the caller must test the result before using it.
bool TranslateButton(Uint8 sdl, MouseButton& out) {
    switch (sdl) {
        case SDL_BUTTON_LEFT:
            out = MouseButton::Left;
            return true;
        case SDL_BUTTON_RIGHT:
            out = MouseButton::Right;
            return true;
        case SDL_BUTTON_MIDDLE:
            out = MouseButton::Middle;
            return true;
        default:
            return false;
    }
}
}  // namespace

// True means the event was recognised, not that something was queued: key repeats and size changes
// also return true.
bool SdlInputSource::Feed(const SDL_Event& e) {
    using T = InputEvent::Type;
    MouseButton button = MouseButton::Left;
    switch (e.type) {
        case SDL_MOUSEMOTION:
            // The flip uses the height known now, so events already queued keep their positions
            // when the window is resized later.
            pending_.push_back(InputEvent::MouseMove(
                FromWindow(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y))));
            return true;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP: {
            if (!TranslateButton(e.button.button, button)) {
                return false;
            }
            const glm::vec2 p =
                FromWindow(static_cast<float>(e.button.x), static_cast<float>(e.button.y));
            pending_.push_back(e.type == SDL_MOUSEBUTTONDOWN ? InputEvent::MouseDown(button, p)
                                                             : InputEvent::MouseUp(button, p));
            return true;
        }
        case SDL_MOUSEWHEEL: {
            float dx = static_cast<float>(e.wheel.x);
            float dy = static_cast<float>(e.wheel.y);
            // A flipped wheel reports both axes with opposite signs; negating them keeps positive
            // y meaning away from the user.
            if (e.wheel.direction == SDL_MOUSEWHEEL_FLIPPED) {
                dx = -dx, dy = -dy;
            }
            pending_.push_back(InputEvent::Wheel({dx, dy}));
            return true;
        }
        case SDL_KEYDOWN:
        case SDL_KEYUP: {
            // This test comes before translation, so a repeat of an unmapped key returns true
            // although its first press returned false.
            if (e.key.repeat != 0) {
                return true;  // held keys are reported once
            }
            const KeyCode k = TranslateKey(e.key.keysym.sym);
            if (k == KeyCode::None) {
                return false;
            }
            pending_.push_back(e.type == SDL_KEYDOWN ? InputEvent::KeyDown(k)
                                                     : InputEvent::KeyUp(k));
            return true;
        }
        case SDL_TEXTINPUT:
            pending_.push_back(InputEvent::TextInput(e.text.text));
            return true;
        case SDL_FINGERDOWN:
        case SDL_FINGERMOTION:
        case SDL_FINGERUP: {
            // Finger positions are fractions of the window.
            const glm::vec2 p = FromWindow(e.tfinger.x * static_cast<float>(width_),
                                           e.tfinger.y * static_cast<float>(height_));
            // The position above is scaled to window units before the flip: in a 400 x 800 window,
            // (0.5, 0.25) becomes (200, 200) and then (200, 600).
            const T t = e.type == SDL_FINGERDOWN ? T::TouchDown
                        : e.type == SDL_FINGERUP ? T::TouchUp
                                                 : T::TouchMove;
            pending_.push_back(
                InputEvent::Touch(t, static_cast<std::int64_t>(e.tfinger.fingerId), p));
            return true;
        }
        case SDL_WINDOWEVENT:
            // SDL can send both kinds for one resize; the second just stores the same size again.
            if (e.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                e.window.event == SDL_WINDOWEVENT_RESIZED) {
                SetWindowSize(e.window.data1, e.window.data2);
                return true;
            }
            if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                pending_.push_back(InputEvent::FocusLost());
                return true;
            }
            return false;
        default:
            return false;
    }
}

// Appends after whatever out already holds, in the order fed. Clearing afterwards drops the
// moved-from events, which would otherwise be delivered again next frame.
void SdlInputSource::Poll(std::vector<InputEvent>& out) {
    for (auto& e : pending_) {
        out.push_back(std::move(e));
    }
    pending_.clear();
}

}  // namespace engine
