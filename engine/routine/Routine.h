// A routine is a C++20 coroutine that runs on the frame loop. It is started on an owner
// (a component) through RoutineScheduler::Start, runs at once up to its first wait and is
// resumed by the scheduler when its wait is over:
//
//     engine::Routine Blink(Lamp& lamp) {
//         for (;;) {
//             lamp.Toggle();
//             co_await engine::Seconds{0.5};
//         }
//     }
//
// Waits: NextFrame, EndOfFrame, Seconds (scaled time), RealSeconds (unscaled time), Until
// (a predicate), and `co_await` of another Routine, which runs the nested one at once and
// continues when it has finished. The exact resumption rules are in engine/routine/README.md.
#pragma once

#include <coroutine>
#include <functional>
#include <utility>

namespace engine {

struct RoutineTask;

class [[nodiscard]] Routine {
  public:
    struct FinalAwaiter;
    struct promise_type {
        RoutineTask* task = nullptr;           // the scheduler's record, set before it runs
        std::coroutine_handle<> continuation;  // the routine awaiting this one, if any

        Routine get_return_object() {
            return Routine(std::coroutine_handle<promise_type>::from_promise(*this));
        }
        std::suspend_always initial_suspend() noexcept { return {}; }
        FinalAwaiter final_suspend() noexcept;
        void return_void() noexcept {}
        void unhandled_exception() noexcept;
    };
    using CoHandle = std::coroutine_handle<promise_type>;

    struct FinalAwaiter {
        bool await_ready() const noexcept { return false; }
        std::coroutine_handle<> await_suspend(CoHandle h) noexcept;
        void await_resume() const noexcept {}
    };

    Routine() = default;
    Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
    Routine& operator=(Routine&& other) noexcept;
    Routine(const Routine&) = delete;
    Routine& operator=(const Routine&) = delete;
    ~Routine() { Reset(); }

    bool Valid() const { return static_cast<bool>(handle_); }
    bool Done() const { return !handle_ || handle_.done(); }
    CoHandle GetHandle() const { return handle_; }
    // Destroys the frame (and with it every nested routine it is waiting on).
    void Reset();

    // Awaiting a nested routine: it starts at once and the awaiting one continues when it ends.
    bool await_ready() const noexcept { return Done(); }
    std::coroutine_handle<> await_suspend(CoHandle parent) noexcept;
    void await_resume() const noexcept {}

  private:
    explicit Routine(CoHandle h) : handle_(h) {}
    CoHandle handle_;
};

// Resumes in the routine phase of the next frame.
struct NextFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept;
    void await_resume() const noexcept {}
};

// Resumes at the end of the current frame (after late update and tweens), or of the next frame
// when already inside the end-of-frame phase.
struct EndOfFrame {
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits this many seconds of scaled time (frozen while the time scale is 0).
struct Seconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits this many seconds of unscaled time (the time scale does not matter).
struct RealSeconds {
    double seconds = 0;
    bool await_ready() const noexcept { return false; }
    void await_suspend(Routine::CoHandle h) const noexcept;
    void await_resume() const noexcept {}
};

// Waits until the predicate returns true; checked once per frame in the routine phase. When it
// is already true at the co_await, the routine goes on without waiting.
struct Until {
    std::function<bool()> predicate;
    bool await_ready() const { return !predicate || predicate(); }
    void await_suspend(Routine::CoHandle h);
    void await_resume() const noexcept {}
};

}  // namespace engine
