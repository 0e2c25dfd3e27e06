/*
 * Owns the started routines and resumes each when its wait is over. Start runs a routine to its
 * first wait, BeginWait notes what it waits for, and the two phase methods test the tasks with
 * Ready and continue them through Resume. Ending has two steps: Finish frees the coroutine frames
 * at once, and Compact drops the record later, when no loop or resume is using the list.
 */
#include "engine/routine/RoutineScheduler.h"

#include <algorithm>
#include <exception>
#include <string>

#include "engine/base/Log.h"
#include "engine/time/Time.h"

namespace engine {

RoutineScheduler::RoutineScheduler(Time& time) : time_(&time) {}

RoutineScheduler::~RoutineScheduler() {
    ++depth_;
    // Index loop: a frame's destructors may start routines, which are freed here too.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        tasks_[i]->running = false;
        Finish(*tasks_[i]);
    }
    tasks_.clear();
}

RoutineId RoutineScheduler::Start(Object* owner, Routine routine) {
    if (!routine.Valid() || routine.Done()) {
        return {};
    }
    if (owner != nullptr && !owner->IsAlive()) {
        Log::Warning("[RoutineScheduler] Start: the owner is destroyed; the routine does not run");
        return {};
    }
    auto task = std::make_unique<RoutineTask>();
    // The reference stays good while the routine runs: if it starts others and tasks_ grows, only
    // the pointers move, not the records.
    RoutineTask& t = *task;
    t.scheduler = this;
    t.id = RoutineId{nextId_++};
    t.owner = owner;
    t.ownerLife = Handle<Object>(owner);
    t.root = std::move(routine);
    t.root.GetHandle().promise().task = &t;
    t.leaf = t.root.GetHandle();
    tasks_.push_back(std::move(task));
    Resume(t);
    // Read before Compact, which deletes the record of a routine that has already finished.
    RoutineId id = t.finished ? RoutineId{} : t.id;
    Compact();
    return id;
}

void RoutineScheduler::Stop(RoutineId id) {
    if (!id) {
        return;
    }
    for (auto& t : tasks_) {
        if (t->id == id && !t->finished) {
            t->cancelled = true;
            Finish(*t);
            // Leave the loop at once: destructors run by Finish may start routines, and a grown
            // tasks_ invalidates its iterators.
            break;
        }
    }
    Compact();
}

void RoutineScheduler::StopAll(const Object* owner) {
    if (owner == nullptr) {
        return;
    }
    // The size is read again each round, so a routine that a frame's destructor starts on the same
    // owner is stopped too.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.owner == owner && !t.finished) {
            t.cancelled = true;
            Finish(t);
        }
    }
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineId id) const {
    return id && std::any_of(tasks_.begin(), tasks_.end(), [&](const auto& t) {
               // A routine that stopped itself counts as ended right away, though its frame lives
               // until it suspends.
               return t->id == id && !t->finished && !t->cancelled;
           });
}

int RoutineScheduler::Count() const {
    return static_cast<int>(std::count_if(
        tasks_.begin(), tasks_.end(), [](const auto& t) { return !t->finished && !t->cancelled; }));
}

int RoutineScheduler::CountFor(const Object* owner) const {
    return static_cast<int>(std::count_if(tasks_.begin(), tasks_.end(), [&](const auto& t) {
        return t->owner == owner && !t->finished && !t->cancelled;
    }));
}

void RoutineScheduler::BeginWait(RoutineTask& task, std::coroutine_handle<> leaf, RoutineWait kind,
                                 double seconds, std::function<bool()> until) {
    task.leaf = leaf;
    task.wait = kind;
    task.waitFrame = time_->FrameCount();
    task.waitPhase = phase_;
    task.until = std::move(until);
    if (kind == RoutineWait::Seconds) {
        task.target = time_->TimeSinceStart() + seconds;
    } else if (kind == RoutineWait::RealSeconds) {
        task.target = time_->UnscaledTimeSinceStart() + seconds;
    }
}

bool RoutineScheduler::Ready(const RoutineTask& t, std::uint64_t phase) const {
    // A wait begun in frame 7 ends in frame 8 at the earliest, so even Seconds{0} gives up the
    // rest of the frame.
    const bool laterFrame = time_->FrameCount() > t.waitFrame;
    switch (t.wait) {
        case RoutineWait::NextFrame:
            return laterFrame;
        case RoutineWait::EndOfFrame:
            // Both phase methods raise phase_. A wait begun in phase 5 ends in end-of-frame phase
            // 6; one begun inside phase 6 is not below 6 and is left for phase 8.
            return t.waitPhase < phase;
        case RoutineWait::Seconds:
            // Scaled waits never end on a frame in which scaled time stood still.
            return laterFrame && time_->DeltaTimeAsDouble() > 0 &&
                   time_->TimeSinceStart() + kTimeTolerance >= t.target;
        case RoutineWait::RealSeconds:
            // With a target of 10.5, a clock at 10.4999995 already counts as there, since adding
            // the tolerance gives 10.5000005.
            return laterFrame && time_->UnscaledTimeSinceStart() + kTimeTolerance >= t.target;
        case RoutineWait::Until:
            return laterFrame && (!t.until || t.until());
        case RoutineWait::None:
            return false;
    }
    return false;
}

void RoutineScheduler::ResumeFrameAndTime() {
    const std::uint64_t phase = ++phase_;
    ++depth_;
    // Routines started during the loop are visited as well, but their wait began in this frame, so
    // Ready holds them back.
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.running) {
            continue;
        }
        // A null owner means none was given; an owner with an empty handle has died. The owner
        // pointer itself is only compared here, never followed.
        if (t.owner != nullptr && !t.ownerLife) {
            Finish(t);
            continue;
        }
        if (t.wait == RoutineWait::EndOfFrame) {
            continue;
        }
        bool ready = false;
        // The predicate runs outside the coroutine, so unhandled_exception cannot catch what it
        // throws. A std::exception ends this routine alone and the loop goes on.
        try {
            ready = Ready(t, phase);
        } catch (const std::exception& e) {
            Log::Exception(std::string("[RoutineScheduler] an Until predicate threw: ") + e.what(),
                           Log::Condition(e), "a routine's Until predicate");
            t.failed = true;
            Finish(t);
            continue;
        }
        if (ready) {
            Resume(t);
        }
    }
    --depth_;
    Compact();
}

void RoutineScheduler::ResumeEndOfFrame() {
    const std::uint64_t phase = ++phase_;
    ++depth_;
    for (std::size_t i = 0; i < tasks_.size(); ++i) {
        RoutineTask& t = *tasks_[i];
        if (t.finished || t.running || t.wait != RoutineWait::EndOfFrame) {
            continue;
        }
        if (t.owner != nullptr && !t.ownerLife) {
            Finish(t);
            continue;
        }
        if (Ready(t, phase)) {
            Resume(t);
        }
    }
    --depth_;
    Compact();
}

void RoutineScheduler::Resume(RoutineTask& t) {
    // Cleared before resuming, because the routine may call BeginWait before resume() returns and
    // that new wait must survive.
    t.wait = RoutineWait::None;
    t.until = {};
    t.running = true;
    ++depth_;
    t.leaf.resume();
    --depth_;
    t.running = false;
    // The root is tested, not the leaf: when a nested routine ends, its parent continues within
    // the same resume() and may suspend again.
    if (t.cancelled || t.failed || t.root.Done()) {
        Finish(t);
    }
}

void RoutineScheduler::Finish(RoutineTask& t) {
    if (t.finished) {
        return;
    }
    if (t.running) {
        // Stopped from inside itself: it is freed as soon as it suspends.
        t.cancelled = true;
        return;
    }
    // Set before the frame is destroyed, so that a destructor calling Stop on this routine finds
    // it finished. The raised depth_ keeps the record in place meanwhile.
    t.finished = true;
    t.wait = RoutineWait::None;
    t.until = {};
    ++depth_;
    t.root.Reset();
    --depth_;
}

void RoutineScheduler::Compact() {
    // Erasing at a greater depth would shift the tasks under a phase's index loop or delete a
    // record that a caller still uses. The erase keeps the order, so routines are resumed in the
    // order they were started.
    if (depth_ != 0) {
        return;
    }
    tasks_.erase(
        std::remove_if(tasks_.begin(), tasks_.end(), [](const auto& t) { return t->finished; }),
        tasks_.end());
}

}  // namespace engine
