// The desktop front end of an App: how its scene becomes pictures.
//
//   window      (no --headless, no --screenshot) a resizable window, 750 x 1334 scaled to fit
//               the screen. Input hook: SDL events go to the input module's SdlInputSource
//               (then Input::BeginFrame), closing the window quits the app. Render hook: the
//               SceneRenderer's frame is drawn and the buffers swapped.
//   screenshot  (--screenshot FILE) the app runs its frames headless (--frames N, one frame
//               when neither --frames nor --seconds is given); after the last one the scene is
//               drawn into an offscreen 750 x 1334 target (--width / --height change it) and
//               written as a PNG. Works without a display (SDL's offscreen driver).
//   headless    (--headless) no pictures, unless a frame capture is asked for.
//
// A frame capture (CaptureFrame) writes one frame as the main camera shows it to a PNG, with or
// without the UI: in the Render phase of the frame it is asked in, at the window's drawable size
// (drawn offscreen with the window's renderer), or headless and in a screenshot run at the
// picture's size, drawn by a hidden window of its own made on the first capture.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/input/Input.h"
#include "engine/input/SdlInputSource.h"
#include "engine/render/RenderWindow.h"
#include "engine/render/Renderer.h"
#include "engine/view/SceneRenderer.h"

union SDL_Event;

namespace engine {

struct FrontendSettings {
    std::string title = "Halvornix";
    // The design size: the screenshot's size and the window's before it is fitted to the screen.
    int width = 750;
    int height = 1334;
    SceneRendererSettings scene;
};

class Frontend {
  public:
    enum class Mode { Headless, Window, Screenshot };

    static constexpr int kMinSize = 16;
    static constexpr int kMaxSize = 8192;

    // Registers --screenshot FILE, --width N and --height N.
    static void AddFlags(CommandLine& commandLine);
    // What the mode needs before the App is made: a window runs on the wall clock (--realtime),
    // and a screenshot without --frames or --seconds runs one frame.
    static void PrepareOptions(AppOptions& options);
    static Mode ModeOf(const AppOptions& options);

    // Reads the mode and sizes from the app's options; check Ok() (a bad --width or --height).
    explicit Frontend(App& app, FrontendSettings settings = {});
    // Removes its hooks and closes the window.
    ~Frontend();
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }
    Mode GetMode() const { return mode_; }
    int Width() const { return width_; }
    int Height() const { return height_; }

    // Runs the app in its mode (opening the window first, or writing the screenshot after the
    // last frame). Returns the exit code: the app's, 1 when the window cannot be opened or the
    // screenshot cannot be written, 2 for bad sizes; the reason is in Error().
    int Run();

    // Opens the window (fitted to the screen) with its renderer and adds the Input and Render
    // hooks. False and the reason when no window or OpenGL 3.3 context can be made.
    bool OpenWindow(std::string* error = nullptr);
    void CloseWindow();
    // Collects the scene now and writes it as a PNG of Width() x Height(), drawn offscreen.
    bool WriteScreenshot(const std::string& path, std::string* error = nullptr);

    // What a frame capture reports once: whether the PNG was written, and why not.
    using CaptureDone = std::function<void(bool ok, const std::string& error)>;
    // Asks for a PNG of this frame as the main camera shows it (the UI only with withUi),
    // written in this frame's Render phase (the next one when asked during it); done runs
    // then, once. The folder must exist; a file of that name is replaced. A capture that
    // cannot be drawn or written reports false with the reason; so do the captures still
    // waiting when the front end goes.
    void CaptureFrame(std::string path, bool withUi, CaptureDone done);
    // Captures asked for and not yet written.
    std::size_t PendingCaptures() const { return captures_.size(); }
    // The live front end (the newest), or nullptr.
    static Frontend* Current();

    SceneRenderer& GetSceneRenderer() { return sceneRenderer_; }
    RenderWindow* Window() const { return window_.get(); }
    Renderer* GetRenderer() const { return renderer_.get(); }
    // The window's input (fed from SDL); nullptr without a window.
    Input* GetInput() const { return input_.get(); }
    // Frames drawn into the window.
    std::int64_t FramesDrawn() const { return framesDrawn_; }

    // The size the window opens at: width x height scaled down (aspect kept) to fit 90% of the
    // usable area of the screen; unchanged when it fits or when the area is unknown (0).
    static glm::ivec2 FitToArea(int width, int height, int areaWidth, int areaHeight);

  private:
    void PollEvents();
    void RenderFrame();
    void UpdateScreenSize();
    void ScaleToDrawable(SDL_Event& event) const;
    RendererSettings MakeRendererSettings() const;
    // Writes the waiting captures (the Render phase).
    void ServeCaptures();
    // The renderer a capture draws with: the window's, else a hidden window's of its own.
    Renderer* CaptureRenderer(std::string& error);
    // Collects the scene (with or without the UI) and writes it as a PNG of width x height.
    bool WriteFrame(Renderer& renderer, const std::string& path, int width, int height, bool withUi,
                    std::string* error);

    struct Capture {
        std::string path;
        bool withUi = false;
        CaptureDone done;
    };

    App& app_;
    FrontendSettings settings_;
    Mode mode_;
    int width_;
    int height_;
    std::string error_;
    SceneRenderer sceneRenderer_;

    std::unique_ptr<RenderWindow> window_;
    std::unique_ptr<Renderer> renderer_;
    SdlInputSource sdlInput_;
    std::unique_ptr<Input> input_;
    std::vector<App::HookId> hooks_;
    std::int64_t framesDrawn_ = 0;
    std::vector<Capture> captures_;
    App::HookId captureHook_ = 0;
    std::unique_ptr<RenderWindow> captureWindow_;
    std::unique_ptr<Renderer> captureRenderer_;
    Frontend* previous_ = nullptr;
};

}  // namespace engine
