/*
 * Builds the application's parts and drives them frame by frame. Run repeats StepFrame until a
 * limit, a Quit or a stop signal, and StepFrame passes the clock's delta to Step, which moves time
 * on and then takes the hooks, streaming and scene through one fixed order. Hooks may add or
 * remove hooks while they run, so RunHooks and RemoveHook share a depth counter that puts off
 * erasing. Live apps are also listed in a shared vector, which is how Current finds the newest.
 */
#include "engine/app/App.h"

#include <algorithm>
#include <chrono>
#include <csignal>
#include <exception>
#include <thread>

#include "engine/app/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/WallClock.h"

namespace engine {
namespace {

std::vector<App*>& LiveApps() {
    static std::vector<App*> live;
    return live;
}

std::unique_ptr<Clock> DefaultClock(const AppOptions& o) {
    if (o.realtime) {
        return std::make_unique<WallClock>();
    }
    return std::make_unique<SimulatedClock>();
}

// A signal handler may do very little, but it may write a flag of this type. Run looks at it
// between frames, so a signal lets the current frame finish.
volatile std::sig_atomic_t g_stopSignal = 0;
extern "C" void OnStopSignal(int) {
    g_stopSignal = 1;
}

std::filesystem::path AssetsFolder(const AppOptions& o) {
    if (!o.assetsDir.empty()) {
        return o.assetsDir;
    }
    return App::ExecutableDir() / "assets";
}

}  // namespace

App::LiveEntry::LiveEntry(App* a) : app(a) {
    LiveApps().push_back(a);
}

// Removes by value instead of popping the end, so apps can be destroyed in any order.
App::LiveEntry::~LiveEntry() {
    auto& live = LiveApps();
    live.erase(std::remove(live.begin(), live.end(), app), live.end());
}

// Members are built in the order the class declares them, and this list relies on it: options_
// before the default clock chosen from it, the clock before time_, time_ before scene_, assetsDir_
// before streaming_. A failed data folder does not throw; it is kept in error_ for Ok().
App::App(AppOptions options, std::unique_ptr<Clock> clock)
    : live_(this),
      options_(std::move(options)),
      clock_(clock != nullptr ? std::move(clock) : DefaultClock(options_)),
      time_(*clock_),
      scene_(time_),
      assetsDir_(AssetsFolder(options_)),
      streaming_(assetsDir_ / "streaming") {
    std::string error;
    if (auto dir = DataFolder::Prepare(options_.dataDir, &error)) {
        dataDir_ = *dir;
    } else {
        error_ = error;
        Log::Error("[App] " + error);
    }
    std::error_code ec;
    if (!std::filesystem::is_directory(assetsDir_, ec)) {
        Log::Warning("[App] the assets folder " + assetsDir_.string() + " does not exist");
    }
}

App::~App() = default;

App* App::Current() {
    auto& live = LiveApps();
    return live.empty() ? nullptr : live.back();
}

// On Linux this link names the running binary. If it cannot be read, the working directory stands
// in.
std::filesystem::path App::ExecutableDir() {
    std::error_code ec;
    std::filesystem::path exe = std::filesystem::read_symlink("/proc/self/exe", ec);
    if (ec || exe.empty()) {
        return std::filesystem::current_path(ec);
    }
    return exe.parent_path();
}

std::shared_ptr<FileRequest> App::ReadStreamingFile(std::string_view relativePath) {
    return streaming_.Read(relativePath, time_.FrameCount());
}

// Ids start at 1, so 0 can mean that an empty function was refused.
App::HookId App::AddHook(FramePhase phase, std::function<void()> fn) {
    if (!fn) {
        return 0;
    }
    hooks_.push_back(Hook{nextHook_, phase, std::move(fn)});
    return nextHook_++;
}

bool App::RemoveHook(HookId id) {
    for (auto& h : hooks_) {
        if (h.id == id && !h.removed) {
            h.removed = true;
            // Erasing during a pass would shift the entries RunHooks is indexing, so the hook is
            // then only marked, and the outermost RunHooks erases it when it ends.
            if (hookDepth_ == 0) {
                hooks_.erase(std::remove_if(hooks_.begin(), hooks_.end(),
                                            [](const Hook& x) { return x.removed; }),
                             hooks_.end());
            }
            return true;
        }
    }
    return false;
}

void App::RunHooks(FramePhase phase) {
    ++hookDepth_;
    // The count is taken up front, so hooks added during this pass are left out of it.
    const std::size_t n = hooks_.size();
    for (std::size_t i = 0; i < n; ++i) {
        if (hooks_[i].removed || hooks_[i].phase != phase) {
            continue;
        }
        std::function<void()> fn = hooks_[i].fn;  // the hook may add hooks (vector grows)
        // An exception ends only the hook that threw; the rest of the phase and the frame go on.
        try {
            fn();
        } catch (const std::exception& e) {
            Log::Exception(std::string("[App] a frame hook threw: ") + e.what(), Log::Condition(e),
                           "a frame hook");
        } catch (...) {
            Log::Exception("[App] a frame hook threw an unknown exception", "unknown exception",
                           "a frame hook");
        }
    }
    if (--hookDepth_ == 0) {
        hooks_.erase(
            std::remove_if(hooks_.begin(), hooks_.end(), [](const Hook& x) { return x.removed; }),
            hooks_.end());
    }
}

void App::Step(double dt) {
    clock_->Advance(dt);
    time_.BeginFrame(dt);
    // Counted before the phases run, so a hook that reads FramesRun() finds the current frame
    // included.
    ++framesRun_;
    RunHooks(FramePhase::Input);
    streaming_.Pump(time_.FrameCount());
    RunHooks(FramePhase::Services);
    scene_.RunStart();
    scene_.RunUpdate();
    scene_.ResumeRoutines();
    scene_.RunLateUpdate();
    RunHooks(FramePhase::Tween);
    scene_.ResumeEndOfFrameRoutines();
    scene_.FlushDestroyed();
    RunHooks(FramePhase::Render);
}

void App::StepFrame() {
    Step(clock_->FrameDelta());
}

// Whichever limit is met first ends the run. Run asks before each frame, so a limit of 0 frames
// runs none.
bool App::LimitReached() const {
    if (options_.frames && framesRun_ >= *options_.frames) {
        return true;
    }
    // The tolerance keeps 90 frames of 1/30 s from becoming 91 through rounding.
    return options_.seconds && time_.UnscaledTimeSinceStart() + 1e-9 >= *options_.seconds;
}

// Signal handlers belong to the whole process, so the earlier ones are kept and put back at the
// end. The quit notice goes out however the loop ended, even if Quit came before the first frame.
int App::Run() {
    g_stopSignal = 0;
    auto oldInt = std::signal(SIGINT, OnStopSignal);
    auto oldTerm = std::signal(SIGTERM, OnStopSignal);
    using Clock = std::chrono::steady_clock;
    const auto frameTime = std::chrono::duration_cast<Clock::duration>(
        std::chrono::duration<double>(1.0 / kTargetFrameRate));
    auto next = Clock::now();
    while (!quit_ && !LimitReached()) {
        if (g_stopSignal != 0) {
            Log::Info("[App] stop signal: quitting");
            break;
        }
        StepFrame();
        if (options_.realtime) {
            // The deadline moves by a fixed 33.3 ms instead of starting from now, so small
            // oversleeps do not add up. A frame that took 10 ms sleeps about 23 ms; one that took
            // 50 ms does not sleep.
            next += frameTime;
            auto now = Clock::now();
            if (next > now) {
                std::this_thread::sleep_until(next);
            } else {
                next = now;  // behind: do not try to catch up with a burst of frames
            }
        }
    }
    scene_.NotifyQuit();
    std::signal(SIGINT, oldInt);
    std::signal(SIGTERM, oldTerm);
    return exitCode_;
}

// Only raises the flag: the current frame runs to its end. A later call replaces the exit code.
void App::Quit(int exitCode) {
    quit_ = true;
    exitCode_ = exitCode;
}

void App::SetPaused(bool paused) {
    if (paused_ == paused) {
        return;
    }
    // Set before the notice, so a listener that reads Paused() sees the new state.
    paused_ = paused;
    scene_.NotifyPause(paused);
}

}  // namespace engine
