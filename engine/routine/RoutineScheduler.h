// Runs the routines of one scene. Each routine belongs to an owner (an engine::Object, normally
// a component) and dies with it: a stopped routine or one whose owner is gone is never resumed
// again, and its coroutine frames are freed.
#pragma once

#include <coroutine>
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/base/Object.h"
#include "engine/routine/Routine.h"

namespace engine {

class Time;
class RoutineScheduler;

// Names one started routine; 0 is "none".
struct RoutineId {
    std::uint64_t value = 0;
    explicit operator bool() const { return value != 0; }
    friend bool operator==(RoutineId, RoutineId) = default;
};

enum class RoutineWait { None, NextFrame, EndOfFrame, Seconds, RealSeconds, Until };

// The scheduler's record of one started routine (internal; awaiters fill in the wait).
struct RoutineTask {
    RoutineScheduler* scheduler = nullptr;
    RoutineId id;
    Object* owner = nullptr;
    Handle<Object> ownerLife;
    Routine root;
    std::coroutine_handle<> leaf;  // the innermost suspended routine, resumed when the wait ends
    RoutineWait wait = RoutineWait::None;
    double target = 0;  // Seconds / RealSeconds: the time the wait ends
    std::int64_t waitFrame = 0;
    std::uint64_t waitPhase = 0;
    std::function<bool()> until;
    bool running = false;
    bool cancelled = false;
    bool failed = false;
    bool finished = false;
};

class RoutineScheduler {
  public:
    // Time tolerance of Seconds and RealSeconds (guards against rounding in summed deltas).
    static constexpr double kTimeTolerance = 1e-6;

    explicit RoutineScheduler(Time& time);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    // Starts the routine on the owner (nullptr: no owner, it lives until stopped or the
    // scheduler goes). It runs at once up to its first wait. Returns an empty id when the
    // routine ended already or could not start (empty routine, or an owner already gone).
    RoutineId Start(Object* owner, Routine routine);
    void Stop(RoutineId id);
    void StopAll(const Object* owner);
    bool IsRunning(RoutineId id) const;
    // Routines alive (started and not ended), in total or of one owner.
    int Count() const;
    int CountFor(const Object* owner) const;

    // Frame phases, called by the frame loop: routines waiting for the next frame, for scaled
    // or real seconds or for a predicate; then, later in the frame, those waiting for its end.
    void ResumeFrameAndTime();
    void ResumeEndOfFrame();

    // Used by the awaiters: the routine of `task` waits for `kind` and is resumed at `leaf`.
    void BeginWait(RoutineTask& task, std::coroutine_handle<> leaf, RoutineWait kind,
                   double seconds = 0, std::function<bool()> until = {});

    Time& GetTime() const { return *time_; }

  private:
    bool Ready(const RoutineTask& task, std::uint64_t phase) const;
    void Resume(RoutineTask& task);
    void Finish(RoutineTask& task);
    void Compact();

    Time* time_;
    std::vector<std::unique_ptr<RoutineTask>> tasks_;
    std::uint64_t nextId_ = 1;
    std::uint64_t phase_ = 0;
    int depth_ = 0;  // > 0 while a phase or a start runs: tasks are only removed at depth 0
};

}  // namespace engine
