/*
 * Drives an App in one of three modes and connects it to SDL input and to the scene renderer
 * through hooks on the app's frame phases. The constructor settles mode and sizes, then Run opens
 * the window and adds its hooks, runs the app headless, or runs it and draws one picture
 * afterwards. Window frames, captures and screenshots share one SceneRenderer, whose collected
 * list is replaced by each new Collect, so each path collects right before it draws. The App is
 * held by reference and must outlive the front end, because the destructor still removes hooks
 * from it.
 */
#include "engine/view/Frontend.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/base/Log.h"
#include "engine/base/SdlLibrary.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/InputPhase.h"
#include "engine/input/Screen.h"
#include "engine/render/Screenshot.h"

namespace engine {

namespace {

// The newest live front end. Each constructor saves the value it finds in previous_ and the
// destructor puts it back, so a nested front end hands over to the outer one.
Frontend* g_current = nullptr;

constexpr const char* kScreenshotFlag = "--screenshot";
constexpr const char* kWidthFlag = "--width";
constexpr const char* kHeightFlag = "--height";

// The value of a size flag, or the fallback when it is not given; false for a bad value.
bool ReadSize(const AppOptions& options, const char* flag, int fallback, int& out,
              std::string& error) {
    // A flag that was not given is no error: out takes the fallback, which is how the sizes in
    // FrontendSettings stay in force.
    const std::string* text = options.Extra(flag);
    if (text == nullptr) {
        out = fallback;
        return true;
    }
    int value = 0;
    const char* end = text->data() + text->size();
    auto [ptr, ec] = std::from_chars(text->data(), end, value);
    // Checking ptr against end rejects trailing text: "800px" parses as 800 but stops at the "p".
    // Empty text and numbers too large for int come back through ec, and a leading "+" is refused
    // by from_chars as well.
    if (ec != std::errc() || ptr != end || value < Frontend::kMinSize ||
        value > Frontend::kMaxSize) {
        error = std::string(flag) + " wants a whole number of pixels from " +
                std::to_string(Frontend::kMinSize) + " to " + std::to_string(Frontend::kMaxSize) +
                ", not \"" + *text + "\"";
        return false;
    }
    out = value;
    return true;
}

}  // namespace

void Frontend::AddFlags(CommandLine& commandLine) {
    commandLine.AddFlag(kScreenshotFlag, "FILE",
                        "render the scene after the last frame and write it as a PNG");
    // The defaults named in these help texts are typed by hand and match FrontendSettings; change
    // them together.
    commandLine.AddFlag(kWidthFlag, "N", "picture width in pixels (default 750)");
    commandLine.AddFlag(kHeightFlag, "N", "picture height in pixels (default 1334)");
}

// The screenshot flag is tested first, so it wins when --headless is given too; with neither flag
// the mode is Window.
Frontend::Mode Frontend::ModeOf(const AppOptions& options) {
    if (options.Has(kScreenshotFlag)) {
        return Mode::Screenshot;
    }
    return options.headless ? Mode::Headless : Mode::Window;
}

void Frontend::PrepareOptions(AppOptions& options) {
    switch (ModeOf(options)) {
        case Mode::Window:
            options.realtime = true;
            break;
        case Mode::Screenshot:
            // The picture is drawn only after App::Run returns, so a run given no length of its
            // own gets a single frame. An explicit --frames or --seconds is kept.
            if (!options.frames && !options.seconds) {
                options.frames = 1;
            }
            break;
        case Mode::Headless:
            break;
    }
}

// Members are initialised in their declared order, so settings_ is filled before width_, height_
// and sceneRenderer_ read it; the parameter itself has been moved from by then.
Frontend::Frontend(App& app, FrontendSettings settings)
    : app_(app),
      settings_(std::move(settings)),
      mode_(ModeOf(app.Options())),
      width_(settings_.width),
      height_(settings_.height),
      sceneRenderer_(settings_.scene),
      previous_(g_current) {
    // The height is read only when the width was good, so error_ keeps the message of the first
    // bad flag. The constructor carries on either way, and Run refuses to start while error_ is
    // set.
    if (ReadSize(app.Options(), kWidthFlag, settings_.width, width_, error_)) {
        ReadSize(app.Options(), kHeightFlag, settings_.height, height_, error_);
    }
    // Captures are served in the Render phase by a hook of their own (in every mode; it does
    // nothing while none is asked for).
    captureHook_ = app_.AddHook(FramePhase::Render, [this] { ServeCaptures(); });
    g_current = this;
}

// The capture hook goes first because it holds this. The waiting captures are then told they
// failed, and the GL objects are freed last, each renderer before the window whose context it was
// made in.
Frontend::~Frontend() {
    app_.RemoveHook(captureHook_);
    std::vector<Capture> left;
    // Swapped into a local list because a done callback may call CaptureFrame, which would
    // otherwise grow the vector being walked.
    left.swap(captures_);
    for (Capture& c : left) {
        if (c.done) {
            c.done(false, "the front end closed before the frame was drawn");
        }
    }
    CloseWindow();
    if (captureWindow_) {
        // The capture renderer has to free its GL objects in its own context, and CloseWindow may
        // have left another one current.
        captureWindow_->MakeCurrent();
    }
    captureRenderer_.reset();
    captureWindow_.reset();
    if (g_current == this) {
        g_current = previous_;
    }
}

Frontend* Frontend::Current() {
    return g_current;
}

void Frontend::CaptureFrame(std::string path, bool withUi, CaptureDone done) {
    captures_.push_back(Capture{std::move(path), withUi, std::move(done)});
}

// Returns a renderer with its context already made current, or nullptr with the reason in error.
// An open window's renderer is preferred; otherwise a hidden window and renderer are made on first
// use and kept for later calls until the destructor.
Renderer* Frontend::CaptureRenderer(std::string& error) {
    if (window_ && renderer_) {
        window_->MakeCurrent();
        return renderer_.get();
    }
    if (!captureRenderer_) {
        WindowSettings settings;
        settings.title = "Halvornix capture";
        // This size does not limit the picture, which is drawn offscreen at the width and height
        // passed to WriteFrame.
        settings.width = 64;
        settings.height = 64;
        settings.hidden = true;
        settings.resizable = false;
        settings.vsync = false;
        captureWindow_ = RenderWindow::Create(settings, &error);
        if (!captureWindow_) {
            return nullptr;
        }
        captureRenderer_ = Renderer::Create(MakeRendererSettings(), &error);
        if (!captureRenderer_) {
            // Dropping the window too leaves both pointers empty, so the next call starts again
            // from nothing.
            captureWindow_.reset();
            return nullptr;
        }
    }
    captureWindow_->MakeCurrent();
    return captureRenderer_.get();
}

// The caller must have made the renderer's context current, as CaptureRenderer does. This replaces
// what the shared SceneRenderer had collected.
bool Frontend::WriteFrame(Renderer& renderer, const std::string& path, int width, int height,
                          bool withUi, std::string* error) {
    SceneRendererSettings& settings = sceneRenderer_.Settings();
    const bool drawUi = settings.drawUi;
    // A capture can leave the UI out but cannot bring it back when the settings have it off.
    // Collect is where the flag is read, so the old value can be restored straight after it.
    settings.drawUi = drawUi && withUi;
    sceneRenderer_.Collect(app_.GetScene());
    settings.drawUi = drawUi;
    // The cameras' render textures are drawn before the picture, since meshes or UI in the list
    // may show them.
    sceneRenderer_.DrawTextures(renderer);
    return Screenshot::Write(renderer, sceneRenderer_.List(), sceneRenderer_.RenderCamera(), path,
                             width, height, error);
}

void Frontend::ServeCaptures() {
    if (captures_.empty()) {
        return;
    }
    // Captures asked for by a done callback wait for the next frame.
    std::vector<Capture> now;
    now.swap(captures_);
    std::string reason;
    Renderer* renderer = CaptureRenderer(reason);
    int width = width_;
    int height = height_;
    // Without a window, or with one whose drawable is empty, the configured size from the
    // constructor stands.
    if (window_ && window_->DrawableWidth() > 0 && window_->DrawableHeight() > 0) {
        width = window_->DrawableWidth();
        height = window_->DrawableHeight();
    }
    for (Capture& c : now) {
        // Starts from the reason CaptureRenderer gave, so when there is no renderer each waiting
        // capture reports that same cause.
        std::string error = reason;
        const bool ok =
            renderer != nullptr && WriteFrame(*renderer, c.path, width, height, c.withUi, &error);
        if (!ok) {
            Log::Error("[Frontend] frame capture " + c.path + " failed: " + error);
        }
        if (c.done) {
            c.done(ok, ok ? std::string() : error);
        }
    }
}

glm::ivec2 Frontend::FitToArea(int width, int height, int areaWidth, int areaHeight) {
    if (areaWidth <= 0 || areaHeight <= 0 || width <= 0 || height <= 0) {
        return {width, height};
    }
    // The 1.0 in the list means a window is never enlarged. For 750 x 1334 on a 1920 x 1080 area
    // the factors are 1.0, 2.304 and about 0.729; the last wins and gives 546 x 972.
    const double scale = std::min({1.0, 0.9 * areaWidth / width, 0.9 * areaHeight / height});
    return {std::max(1, static_cast<int>(std::lround(width * scale))),
            std::max(1, static_cast<int>(std::lround(height * scale)))};
}

RendererSettings Frontend::MakeRendererSettings() const {
    RendererSettings r;
    r.assetsRoot = app_.AssetsDir().string();
    return r;
}

int Frontend::Run() {
    if (!Ok()) {
        return 2;
    }
    switch (mode_) {
        case Mode::Headless:
            return app_.Run();
        case Mode::Window: {
            std::string reason;
            // The caller may have opened the window already; then it is used as it is, and closed
            // after the run all the same.
            if (!window_ && !OpenWindow(&reason)) {
                error_ = "cannot open the window: " + reason;
                return 1;
            }
            const int code = app_.Run();
            CloseWindow();
            return code;
        }
        case Mode::Screenshot: {
            // The UI and the cameras lay out for the picture's size from the first frame on.
            Screen::Instance().SetSize(width_, height_);
            SceneCamera::SetScreenSize(width_, height_);
            // The picture is written whatever the run's code (a run whose saves failed still
            // shows what it did), and a picture that cannot be written fails the run.
            const int code = app_.Run();
            // Dereferencing relies on the screenshot flag being present, which is what selected
            // this mode.
            const std::string path = *app_.Options().Extra(kScreenshotFlag);
            std::string reason;
            if (!WriteScreenshot(path, &reason)) {
                error_ = "cannot write the screenshot " + path + ": " + reason;
                // A failing run keeps its own code: a run that returned 3 still gives 3, while 0
                // becomes 1.
                return code != 0 ? code : 1;
            }
            return code;
        }
    }
    return 0;
}

bool Frontend::WriteScreenshot(const std::string& path, std::string* error) {
    // The renderer of the captures, so the cameras' render textures are drawn with the same
    // renderer before the picture.
    std::string reason;
    Renderer* renderer = CaptureRenderer(reason);
    if (renderer == nullptr) {
        Log::Error("[Screenshot] " + reason);
        if (error) {
            *error = reason;
        }
        return false;
    }
    return WriteFrame(*renderer, path, width_, height_, true, error);
}

bool Frontend::OpenWindow(std::string* error) {
    // Calling this again with the window open is harmless to the hooks: they are not added a
    // second time.
    if (window_) {
        return true;
    }
    // The screen's usable area, to fit the window in (the video subsystem is counted: the
    // window below starts it again).
    RenderWindow::UseOffscreenDriverIfHeadless();
    glm::ivec2 size{width_, height_};
    if (SdlLibrary::Get(nullptr) != nullptr &&
        SdlLibrary::Loaded().InitSubSystem(SDL_INIT_VIDEO) == 0) {
        SDL_Rect area{};
        if (SdlLibrary::Loaded().GetDisplayUsableBounds(0, &area) == 0) {
            // Only the size the window opens at is fitted; width_ and height_ keep the design size
            // for screenshots and headless captures.
            size = FitToArea(width_, height_, area.w, area.h);
        }
        SdlLibrary::Loaded().QuitSubSystem(SDL_INIT_VIDEO);
    }
    WindowSettings ws;
    ws.title = settings_.title;
    ws.width = size.x;
    ws.height = size.y;
    ws.resizable = true;
    std::string reason;
    window_ = RenderWindow::Create(ws, &reason);
    if (window_) {
        renderer_ = Renderer::Create(MakeRendererSettings(), &reason);
    }
    // One test covers both failures, because without a window no renderer was tried and renderer_
    // is still empty. A window left without a renderer is closed again.
    if (!renderer_) {
        window_.reset();
        if (error) {
            *error = reason;
        }
        Log::Error("[Frontend] cannot open the window: " + reason);
        return false;
    }
    input_ = std::make_unique<Input>(&sdlInput_);
    // Sets the screen size before the first frame, so layout need not wait for a resize event.
    UpdateScreenSize();
    // Events go into the SDL source before the input reads them, in the same phase.
    hooks_.push_back(app_.AddHook(FramePhase::Input, [this] { PollEvents(); }));
    hooks_.push_back(InputPhase::Attach(app_, *input_));
    hooks_.push_back(app_.AddHook(FramePhase::Render, [this] { RenderFrame(); }));
    Log::Info("[Frontend] window " + std::to_string(size.x) + " x " + std::to_string(size.y) +
              " (drawable " + std::to_string(window_->DrawableWidth()) + " x " +
              std::to_string(window_->DrawableHeight()) + ", video driver " +
              window_->VideoDriver() + ")");
    return true;
}

// Hooks are removed before anything else because they use input_, window_ and renderer_. The
// window's context is then made current so that the renderer can free its GL objects in it. With
// no window open this does nothing, so the destructor can call it after Run has.
void Frontend::CloseWindow() {
    for (App::HookId id : hooks_) {
        app_.RemoveHook(id);
    }
    hooks_.clear();
    input_.reset();
    if (window_) {
        window_->MakeCurrent();
    }
    renderer_.reset();
    window_.reset();
}

void Frontend::UpdateScreenSize() {
    const int w = window_->DrawableWidth();
    const int h = window_->DrawableHeight();
    // A minimised window may report an empty drawable; the last good size is kept then.
    if (w > 0 && h > 0) {
        sdlInput_.SetWindowSize(w, h);  // also sets Screen
        SceneCamera::SetScreenSize(w, h);
    }
}

void Frontend::ScaleToDrawable(SDL_Event& event) const {
    // Mouse positions come in window points; the screen counts drawable pixels (they differ on
    // high-density displays).
    int ww = 0;
    int wh = 0;
    SdlLibrary::Loaded().GetWindowSize(window_->Handle(), &ww, &wh);
    const int dw = window_->DrawableWidth();
    const int dh = window_->DrawableHeight();
    // Nothing to do when points and pixels agree, and a zero window size would divide by zero
    // below.
    if (ww <= 0 || wh <= 0 || (ww == dw && wh == dh)) {
        return;
    }
    // With a window of 546 x 972 points and a drawable of 1092 x 1944 pixels both factors are 2,
    // so a click at (100, 50) becomes (200, 100). Relative motion is scaled too, to stay in step
    // with the positions.
    const double sx = static_cast<double>(dw) / ww;
    const double sy = static_cast<double>(dh) / wh;
    auto scale = [](Sint32& v, double s) { v = static_cast<Sint32>(std::lround(v * s)); };
    switch (event.type) {
        case SDL_MOUSEMOTION:
            scale(event.motion.x, sx);
            scale(event.motion.y, sy);
            scale(event.motion.xrel, sx);
            scale(event.motion.yrel, sy);
            break;
        case SDL_MOUSEBUTTONDOWN:
        case SDL_MOUSEBUTTONUP:
            scale(event.button.x, sx);
            scale(event.button.y, sy);
            break;
        default:
            break;
    }
}

void Frontend::PollEvents() {
    const Uint32 windowId = SdlLibrary::Loaded().GetWindowID(window_->Handle());
    // A drag of the window's edge can queue many size events; they are gathered into one update
    // after the queue is empty.
    bool resized = false;
    SDL_Event event;
    while (SdlLibrary::Loaded().PollEvent(&event) != 0) {
        if (event.type == SDL_QUIT) {
            app_.Quit(0);
            continue;
        }
        if (event.type == SDL_WINDOWEVENT && event.window.windowID == windowId) {
            if (event.window.event == SDL_WINDOWEVENT_CLOSE) {
                app_.Quit(0);
                continue;
            }
            if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
                event.window.event == SDL_WINDOWEVENT_RESIZED) {
                resized = true;
                continue;
            }
        }
        ScaleToDrawable(event);
        sdlInput_.Feed(event);
    }
    if (resized) {
        UpdateScreenSize();
    }
}

void Frontend::RenderFrame() {
    // A capture drawn by another window may have left a different context current.
    window_->MakeCurrent();
    const int w = window_->DrawableWidth();
    const int h = window_->DrawableHeight();
    if (w <= 0 || h <= 0) {
        return;  // minimised
    }
    // Framebuffer 0 is the window's own; offscreen drawing may have left another one bound.
    glBindFramebuffer(GL_FRAMEBUFFER, 0);
    // Collected again even if a capture did so in this frame, since that capture may have left out
    // the UI.
    sceneRenderer_.Collect(app_.GetScene());
    sceneRenderer_.Draw(*renderer_, w, h);
    window_->SwapBuffers();
    ++framesDrawn_;
}

}  // namespace engine
