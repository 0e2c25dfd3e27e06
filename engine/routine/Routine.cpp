/*
 * Links the coroutines to the scheduler. A co_await on a timed or predicate wait ends up in Wait,
 * which records it in the task shared by the whole chain of nested routines; a co_await on another
 * routine passes control straight to it, and FinalAwaiter passes control back.
 */
#include "engine/routine/Routine.h"

#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/routine/RoutineScheduler.h"

namespace engine {

Routine::FinalAwaiter Routine::promise_type::final_suspend() noexcept {
    return {};
}

// The exception stops here: it is logged and marks the whole task failed. A try block around the
// co_await of a nested routine therefore does not see what the nested one threw.
void Routine::promise_type::unhandled_exception() noexcept {
    std::string what = "unknown exception";
    std::string condition = what;
    try {
        throw;
    } catch (const std::exception& e) {
        what = e.what();
        condition = Log::Condition(e);
    } catch (...) {
    }
    Log::Exception("[Routine] a routine ended with an exception: " + what, condition, "a routine");
    if (task != nullptr) {
        task->failed = true;
    }
}

std::coroutine_handle<> Routine::FinalAwaiter::await_suspend(CoHandle h) noexcept {
    auto& p = h.promise();
    // A nested routine hands control back to the one awaiting it, unless the whole routine was
    // stopped or failed meanwhile: then the scheduler frees it without running anything more.
    if (p.continuation && p.task != nullptr && !p.task->failed && !p.task->cancelled) {
        return p.continuation;
    }
    // Nothing more to run, so control returns to the resume() call in the scheduler.
    return std::noop_coroutine();
}

Routine& Routine::operator=(Routine&& other) noexcept {
    if (this != &other) {
        Reset();
        handle_ = std::exchange(other.handle_, {});
    }
    return *this;
}

void Routine::Reset() {
    if (handle_) {
        handle_.destroy();
        handle_ = {};
    }
}

std::coroutine_handle<> Routine::await_suspend(CoHandle parent) noexcept {
    auto& child = handle_.promise();
    // Sharing the record lets a wait at any depth register itself as the leaf of the one task.
    child.task = parent.promise().task;
    child.continuation = parent;
    return handle_;
}

namespace {
void Wait(Routine::CoHandle h, RoutineWait kind, double seconds = 0,
          std::function<bool()> until = {}) {
    RoutineTask* task = h.promise().task;
    if (task == nullptr || task->scheduler == nullptr) {
        Log::Error("[Routine] a routine waited without being started on a scheduler");
        // The coroutine stays suspended at its co_await, with no wait recorded to end it.
        return;
    }
    task->scheduler->BeginWait(*task, h, kind, seconds, std::move(until));
}
}  // namespace

void NextFrame::await_suspend(Routine::CoHandle h) const noexcept {
    Wait(h, RoutineWait::NextFrame);
}

void EndOfFrame::await_suspend(Routine::CoHandle h) const noexcept {
    Wait(h, RoutineWait::EndOfFrame);
}

void Seconds::await_suspend(Routine::CoHandle h) const noexcept {
    Wait(h, RoutineWait::Seconds, seconds);
}

void RealSeconds::await_suspend(Routine::CoHandle h) const noexcept {
    Wait(h, RoutineWait::RealSeconds, seconds);
}

void Until::await_suspend(Routine::CoHandle h) {
    Wait(h, RoutineWait::Until, 0, predicate);
}

}  // namespace engine
