// The window front end on SDL's offscreen driver (chosen automatically without a display):
// frames through App::Step, SDL events into the input and the UI, closing the window.
#include "engine/view/Frontend.h"

#include <gtest/gtest.h>

#include <SDL.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/input/Screen.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/DemoWorld.h"

namespace engine {
namespace {

// Runs an App with a Frontend attached, puts hand-made SDL events in the queue and checks what the
// next step makes of them: mouse state, a button click or a quit request. An event has no effect
// until App::Step or Run picks it up, so the tests push first and step after. Two further tests
// feed argument lists through the command line and check the resulting options, or the refusal of
// a bad size.
class FrontendTest : public ::testing::Test {
  protected:
    void SetUp() override {
        char pattern[] = "/tmp/halvornix-view-test-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dataDir = pattern;
    }
    void TearDown() override {
        // Screen is shared by the whole process; without the reset this test's window size would
        // carry over into the next one.
        Screen::Instance().Reset();
        std::filesystem::remove_all(dataDir);
    }
    AppOptions Options(bool headless = false) const {
        AppOptions o;
        o.headless = headless;
        o.dataDir = dataDir.string();
        return o;
    }
    // SDL_PushEvent copies the event into the queue and returns 1, 0 if it was filtered out, or a
    // negative number on error. A failed assertion here leaves this helper but does not stop the
    // calling test.
    static void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
    static SDL_Event MouseButton(Uint32 type, int x, int y) {
        SDL_Event e{};
        e.type = type;
        e.button.button = SDL_BUTTON_LEFT;
        e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
        e.button.clicks = 1;
        e.button.x = x;
        e.button.y = y;
        return e;
    }

    std::filesystem::path dataDir;
};

TEST_F(FrontendTest, AWindowDrawsFramesTakesInputAndClosesOnQuit) {
    App app(Options());
    ASSERT_TRUE(app.Ok()) << app.Error();
    Frontend frontend(app);
    ASSERT_EQ(frontend.GetMode(), Frontend::Mode::Window);
    std::string error;
    ASSERT_TRUE(frontend.OpenWindow(&error)) << error;
    ASSERT_NE(frontend.Window(), nullptr);
    ASSERT_NE(frontend.GetInput(), nullptr);
    const int w = frontend.Window()->DrawableWidth();
    const int h = frontend.Window()->DrawableHeight();
    // Portrait, at most the design size, the design's shape.
    EXPECT_LE(w, 750);
    EXPECT_LE(h, 1334);
    // Whole-pixel sizes cannot keep the ratio exactly: 546 / 972 is 0.5617 against 0.5622.
    EXPECT_NEAR(static_cast<double>(w) / h, 750.0 / 1334.0, 0.01);
    EXPECT_EQ(Screen::Instance().Width(), w);
    EXPECT_EQ(Screen::Instance().Height(), h);

    DemoWorldObjects demo = DemoWorld::Build(app.GetScene(), 100);
    int clicks = 0;
    demo.button->OnClick().AddListener([&clicks] { ++clicks; });
    // These 3 frames plus one each for the press, the release and the close give the 6 counted
    // below.
    for (int i = 0; i < 3; ++i) {
        app.Step(1.0 / 30.0);
    }
    EXPECT_EQ(frontend.FramesDrawn(), 3);
    EXPECT_FALSE(app.QuitRequested());

    // A press and release over the button, in window pixels (y from the top).
    const ui::Rect r =
        demo.button->GetGameObject()->GetComponent<ui::RectTransform>()->ScreenRect();
    const int x = static_cast<int>(r.x + r.width / 2);
    // ScreenRect counts y up from the bottom, mouse events down from the top. With h = 972 a
    // centre at 200 becomes 772, and the input turns it back into 200.
    const int y = h - static_cast<int>(r.y + r.height / 2);
    Push(MouseButton(SDL_MOUSEBUTTONDOWN, x, y));
    app.Step(1.0 / 30.0);
    EXPECT_TRUE(frontend.GetInput()->GetMouseButton(0));
    EXPECT_EQ(frontend.GetInput()->MousePosition(),
              glm::vec2(static_cast<float>(x), static_cast<float>(h - y)));
    EXPECT_EQ(clicks, 0);
    Push(MouseButton(SDL_MOUSEBUTTONUP, x, y));
    app.Step(1.0 / 30.0);
    EXPECT_FALSE(frontend.GetInput()->GetMouseButton(0));
    EXPECT_EQ(clicks, 1);

    // Closing the window quits the app.
    SDL_Event close{};
    close.type = SDL_WINDOWEVENT;
    close.window.event = SDL_WINDOWEVENT_CLOSE;
    // Ties the close request to this window by its SDL id; unlike SDL_QUIT, this event concerns a
    // single window.
    close.window.windowID = SDL_GetWindowID(frontend.Window()->Handle());
    Push(close);
    app.Step(1.0 / 30.0);
    EXPECT_TRUE(app.QuitRequested());
    EXPECT_EQ(frontend.FramesDrawn(), 6);

    frontend.CloseWindow();
    EXPECT_EQ(frontend.Window(), nullptr);
    EXPECT_EQ(frontend.GetInput(), nullptr);
    app.Step(1.0 / 30.0);  // the hooks are gone with the window
    EXPECT_EQ(frontend.FramesDrawn(), 6);
}

TEST_F(FrontendTest, QuitEventEndsTheRunOfAWindow) {
    AppOptions options = Options();
    // An upper bound: if the quit event were ignored, Run would still end, and FramesRun would be
    // 1000 instead of 1.
    options.frames = 1000;
    Frontend::PrepareOptions(options);
    App app(options);
    ASSERT_TRUE(app.Ok()) << app.Error();
    Frontend frontend(app);
    std::string error;
    ASSERT_TRUE(frontend.OpenWindow(&error)) << error;
    SDL_Event quit{};
    quit.type = SDL_QUIT;
    Push(quit);
    EXPECT_EQ(frontend.Run(), 0);
    EXPECT_EQ(app.FramesRun(), 1);
    EXPECT_EQ(frontend.Window(), nullptr);
}

TEST(FrontendOptionsTest, ModesSizesAndFitting) {
    CommandLine commandLine;
    Frontend::AddFlags(commandLine);
    struct Case {
        std::vector<std::string> args;
        Frontend::Mode mode;
        bool realtime;
        std::optional<std::int64_t> frames;
    };
    // Screenshot mode wins over --headless, and such a run gets 1 frame unless --frames gives a
    // count. Of these cases, only the plain window runs in real time.
    const Case cases[] = {
        {{}, Frontend::Mode::Window, true, std::nullopt},
        {{"--headless"}, Frontend::Mode::Headless, false, std::nullopt},
        {{"--screenshot", "a.png"}, Frontend::Mode::Screenshot, false, 1},
        {{"--headless", "--screenshot=a.png", "--frames", "3"},
         Frontend::Mode::Screenshot,
         false,
         3},
    };
    for (const auto& c : cases) {
        auto parsed = commandLine.Parse(c.args);
        ASSERT_TRUE(parsed.ok) << parsed.error;
        Frontend::PrepareOptions(parsed.options);
        // The argument counts 0, 1, 2 and 4 differ, so printing the count names the failing case.
        EXPECT_EQ(Frontend::ModeOf(parsed.options), c.mode) << c.args.size();
        EXPECT_EQ(parsed.options.realtime, c.realtime) << c.args.size();
        EXPECT_EQ(parsed.options.frames, c.frames) << c.args.size();
    }

    // Fitting keeps the shape and never grows the window.
    EXPECT_EQ(Frontend::FitToArea(750, 1334, 1920, 1080), glm::ivec2(546, 972));
    // In the case above, 972 is nine tenths of 1080, and 750 x 972 / 1334 is about 546.5, cut to
    // 546. Here nine tenths of 2160 is 1944, more than 1334, so the size stays.
    EXPECT_EQ(Frontend::FitToArea(750, 1334, 3840, 2160), glm::ivec2(750, 1334));
    EXPECT_EQ(Frontend::FitToArea(750, 1334, 0, 0), glm::ivec2(750, 1334));
}

TEST_F(FrontendTest, BadSizesAreRefused) {
    CommandLine commandLine;
    Frontend::AddFlags(commandLine);
    struct Case {
        std::vector<std::string> args;
        bool ok;
        int width;
        int height;
    };
    const Case cases[] = {
        {{"--headless"}, true, 750, 1334},
        {{"--headless", "--width", "320", "--height", "480"}, true, 320, 480},
        {{"--headless", "--width", "0"}, false, 0, 0},
        {{"--headless", "--height", "12x"}, false, 0, 0},
        {{"--headless", "--width", "-5"}, false, 0, 0},
        {{"--headless", "--width", "99999"}, false, 0, 0},
    };
    for (const auto& c : cases) {
        auto parsed = commandLine.Parse(c.args);
        // Parsing succeeds even for the bad sizes; the refusal comes from the Frontend, built
        // below.
        ASSERT_TRUE(parsed.ok) << parsed.error;
        parsed.options.dataDir = dataDir.string();
        App app(parsed.options);
        Frontend frontend(app);
        EXPECT_EQ(frontend.Ok(), c.ok) << c.args.back();
        if (c.ok) {
            EXPECT_EQ(frontend.Width(), c.width);
            EXPECT_EQ(frontend.Height(), c.height);
        } else {
            EXPECT_NE(frontend.Error().find("whole number of pixels"), std::string::npos);
            // A refused Frontend runs no frame and returns 2, where the run ended by a quit event
            // returns 0.
            EXPECT_EQ(frontend.Run(), 2);
            EXPECT_EQ(app.FramesRun(), 0);
        }
    }
}

}  // namespace
}  // namespace engine
