/*
 * Feeds hand-made SDL events to SdlInputSource and reads the result through Input, without opening
 * a window. Feed queues what it recognises and reports whether it took the event; input appears
 * after the next BeginFrame, while a resize reaches Screen at once. SDL measures from the top left
 * and Input from the bottom left, so the expected positions depend on the 400 x 300 window set by
 * the fixture.
 */
#include "engine/input/SdlInputSource.h"

#include <SDL.h>
#include <gtest/gtest.h>

#include <cstring>

#include "engine/input/Input.h"
#include "engine/input/Screen.h"

namespace engine {
namespace {

class SdlInputSourceTest : public ::testing::Test {
  protected:
    void SetUp() override { source.SetWindowSize(400, 300); }
    // The source passes its window size on to the shared Screen, so the size must not leak into
    // other tests.
    void TearDown() override { Screen::Instance().Reset(); }

    SDL_Event Event(Uint32 type) {
        SDL_Event e;
        // SDL_Event is a union, so all of it is cleared: fields a test leaves alone, such as the
        // key repeat flag, then read as zero.
        std::memset(&e, 0, sizeof e);
        e.type = type;
        return e;
    }

    SdlInputSource source;
    Input input{&source};
};

TEST_F(SdlInputSourceTest, MouseCoordinatesAreFlippedToBottomLeft) {
    SDL_Event down = Event(SDL_MOUSEBUTTONDOWN);
    down.button.button = SDL_BUTTON_LEFT;
    down.button.x = 10;
    down.button.y = 50;
    EXPECT_TRUE(source.Feed(down));
    input.BeginFrame();
    EXPECT_TRUE(input.GetMouseButtonDown(MouseButton::Left));
    // y is counted from the bottom: 300 - 50 = 250.
    EXPECT_EQ(input.MousePosition(), glm::vec2(10, 250));
    EXPECT_EQ(Screen::Instance().Size(), glm::vec2(400, 300));
}

TEST_F(SdlInputSourceTest, KeysTextWheelAndFingersAreTranslated) {
    SDL_Event key = Event(SDL_KEYDOWN);
    key.key.keysym.sym = SDLK_LCTRL;
    SDL_Event repeat = key;
    repeat.key.repeat = 1;
    SDL_Event text = Event(SDL_TEXTINPUT);
    std::strcpy(text.text.text, "ok");
    SDL_Event wheel = Event(SDL_MOUSEWHEEL);
    wheel.wheel.y = -2;
    // A flipped wheel reports the opposite sign, so -2 arrives as +2.
    wheel.wheel.direction = SDL_MOUSEWHEEL_FLIPPED;
    SDL_Event finger = Event(SDL_FINGERDOWN);
    finger.tfinger.fingerId = 4;
    // SDL gives finger positions as fractions of the window: x is 0.5 * 400 = 200, and y is (1 -
    // 0.25) * 300 = 225 after the flip.
    finger.tfinger.x = 0.5f;
    finger.tfinger.y = 0.25f;
    for (const auto& e : {key, repeat, text, wheel, finger}) {
        EXPECT_TRUE(source.Feed(e));
    }
    EXPECT_FALSE(source.Feed(Event(SDL_QUIT)));
    input.BeginFrame();
    EXPECT_TRUE(input.GetKeyDown(KeyCode::LeftControl));
    EXPECT_EQ(input.InputString(), "ok");
    EXPECT_EQ(input.MouseScrollDelta(), glm::vec2(0, 2));
    ASSERT_EQ(input.TouchCount(), 1);
    EXPECT_EQ(input.GetTouch(0).fingerId, 4);
    EXPECT_EQ(input.GetTouch(0).position, glm::vec2(200, 225));
}

TEST_F(SdlInputSourceTest, KeyTable) {
    // Both ends of the letter and digit ranges are tried, and a key without a counterpart gives
    // None.
    const std::pair<int, KeyCode> cases[] = {
        {SDLK_a, KeyCode::A},           {SDLK_z, KeyCode::Z},
        {SDLK_0, KeyCode::Alpha0},      {SDLK_9, KeyCode::Alpha9},
        {SDLK_F12, KeyCode::F12},       {SDLK_BACKSPACE, KeyCode::Backspace},
        {SDLK_RETURN, KeyCode::Return}, {SDLK_CAPSLOCK, KeyCode::None},
    };
    for (const auto& [sdl, key] : cases) {
        EXPECT_EQ(SdlInputSource::TranslateKey(sdl), key) << sdl;
    }
}

TEST_F(SdlInputSourceTest, WindowResizeUpdatesTheScreen) {
    SDL_Event e = Event(SDL_WINDOWEVENT);
    e.window.event = SDL_WINDOWEVENT_SIZE_CHANGED;
    e.window.data1 = 640;
    e.window.data2 = 480;
    EXPECT_TRUE(source.Feed(e));
    EXPECT_EQ(Screen::Instance().Size(), glm::vec2(640, 480));
}

}  // namespace
}  // namespace engine
