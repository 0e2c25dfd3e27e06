// The application: owns the clock, the frame time, the scene and the streaming assets, and runs
// the frame loop in its fixed order (engine/scene/README.md):
//
//   Input hooks; Services (streaming reads, then Services hooks: HTTP, asset loading, ...);
//   Start; Update; routines waiting for a frame or for time; LateUpdate; Tween hooks;
//   end-of-frame routines; deferred destroys; Render hooks.
//
// Headless runs step a simulated clock (1/30 s frames as fast as the CPU allows); --realtime
// uses the wall clock and paces the loop to 30 frames per second.
#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/CommandLine.h"
#include "engine/app/StreamingAssets.h"
#include "engine/scene/Scene.h"
#include "engine/time/Clock.h"
#include "engine/time/Time.h"

namespace engine {

// The frame phases other modules can hook into.
enum class FramePhase { Input, Services, Tween, Render };

class App {
  public:
    static constexpr double kTargetFrameRate = 30.0;

    // The clock defaults to a wall clock with --realtime, else a simulated one. Check Ok():
    // the data folder may fail to be created.
    explicit App(AppOptions options = {}, std::unique_ptr<Clock> clock = nullptr);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    // The most recently constructed live app, or nullptr.
    static App* Current();

    bool Ok() const { return error_.empty(); }
    const std::string& Error() const { return error_; }

    const AppOptions& Options() const { return options_; }
    bool Headless() const { return options_.headless; }
    Clock& GetClock() { return *clock_; }
    Time& GetTime() { return time_; }
    Scene& GetScene() { return scene_; }
    StreamingAssets& Streaming() { return streaming_; }
    // A shorthand for Streaming().Read in the current frame.
    std::shared_ptr<FileRequest> ReadStreamingFile(std::string_view relativePath);

    const std::filesystem::path& DataDir() const { return dataDir_; }
    const std::filesystem::path& AssetsDir() const { return assetsDir_; }

    using HookId = std::uint64_t;
    // Runs fn in every frame's phase, in the order hooks were added; a hook added during a
    // phase first runs in the next frame.
    HookId AddHook(FramePhase phase, std::function<void()> fn);
    bool RemoveHook(HookId id);

    // One frame covering dt unscaled seconds (tests step with a fixed dt).
    void Step(double dt);
    // One frame with the clock's delta.
    void StepFrame();
    std::int64_t FramesRun() const { return framesRun_; }

    // Runs frames until --frames or --seconds is reached, Quit is called or the process gets
    // SIGINT/SIGTERM; then sends the quit notice. Returns the exit code.
    int Run();
    void Quit(int exitCode = 0);
    bool QuitRequested() const { return quit_; }
    // The code Run returns: 0 unless Quit gave another.
    int ExitCode() const { return exitCode_; }

    // Sends the pause (true) or resume (false) notice when the state changes.
    void SetPaused(bool paused);
    bool Paused() const { return paused_; }

    // The folder of the running executable.
    static std::filesystem::path ExecutableDir();

  private:
    struct Hook {
        HookId id;
        FramePhase phase;
        std::function<void()> fn;
        bool removed = false;
    };
    void RunHooks(FramePhase phase);
    bool LimitReached() const;

    // Listed in App::Current() from before the scene exists until after it is torn down, so
    // teardown hooks still reach the app.
    struct LiveEntry {
        explicit LiveEntry(App* app);
        ~LiveEntry();
        App* app;
    };

    LiveEntry live_;
    AppOptions options_;
    std::string error_;
    std::unique_ptr<Clock> clock_;
    Time time_;
    Scene scene_;
    std::filesystem::path dataDir_;
    std::filesystem::path assetsDir_;
    StreamingAssets streaming_;
    std::vector<Hook> hooks_;
    HookId nextHook_ = 1;
    int hookDepth_ = 0;
    std::int64_t framesRun_ = 0;
    bool quit_ = false;
    int exitCode_ = 0;
    bool paused_ = false;
};

}  // namespace engine
