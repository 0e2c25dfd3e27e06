/*
 * Runs coroutine routines on simulated time and checks the frame in which their waits end and the
 * moment their coroutine frames are freed. Starting a routine runs its body straight away up to
 * its first unfinished wait; after that it moves only when the resume phases are called, following
 * Time::BeginFrame. The fixture's Frame helper does these steps in order, while the component test
 * drives a Scene that has a scheduler of its own. Routines report through pointers to counters and
 * event lists held by the test.
 */
#include "engine/routine/RoutineScheduler.h"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// An owner whose death the test controls.
class Owner : public Object {
  public:
    // Only marks the object as gone. The C++ instance stays allocated, so its pointer can still be
    // handed to the scheduler afterwards.
    void Kill() { Invalidate(); }
};

// Counts destroyed coroutine frames: one lives as a local in each routine under test.
struct FrameGuard {
    int* freed;
    // Runs when a routine finishes, throws, or is destroyed while suspended, since each of these
    // destroys the locals of its coroutine frame.
    ~FrameGuard() { ++*freed; }
};

class RoutineTest : public ::testing::Test {
  protected:
    // Declaration order matters: time is built from clock and routines from time.
    SimulatedClock clock{0, 0};
    Time time{clock};
    RoutineScheduler routines{time};
    std::vector<std::string> events;
    int freed = 0;

    // The routine part of one frame: frame/time waits, then (after late update) end of frame.
    void Frame(double dt = 1.0 / 30.0) {
        // Must come first, so that resumed routines see the new frame's count and time.
        time.BeginFrame(dt);
        routines.ResumeFrameAndTime();
        routines.ResumeEndOfFrame();
    }
    std::int64_t FrameNow() const { return time.FrameCount(); }
};

Routine WaitSeconds(double s, std::int64_t* resumedAt, const Time* t) {
    co_await Seconds{s};
    *resumedAt = t->FrameCount();
}

Routine WaitRealSeconds(double s, std::int64_t* resumedAt, const Time* t) {
    co_await RealSeconds{s};
    *resumedAt = t->FrameCount();
}

TEST_F(RoutineTest, SecondsResumeAfterTheDocumentedNumberOfFrames) {
    struct Case {
        double dt;
        double seconds;
        std::int64_t frames;
    } cases[] = {
        {1.0 / 30.0, 1.0, 30},
        {static_cast<float>(1.0 / 30.0), 1.0, 30},  // a float delta summed in double
        {1.0 / 30.0, 10.0, 300},
        {1.0 / 60.0, 0.5, 30},
        {1.0 / 30.0, 0.0, 1},  // at least one frame
        {0.25, 0.3, 2},        // the first frame that reaches the target
    };
    for (const auto& c : cases) {
        // Starting after 0, 1 or 2 frames shows that a wait is measured from the moment it begins
        // and not from time zero.
        for (int startFrames = 0; startFrames < 3; ++startFrames) {
            SimulatedClock ck(0, 0);
            Time t(ck);
            RoutineScheduler r(t);
            for (int i = 0; i < startFrames; ++i) {
                t.BeginFrame(c.dt);
            }
            std::int64_t resumedAt = -1;
            r.Start(nullptr, WaitSeconds(c.seconds, &resumedAt, &t));
            // The cap turns a routine that never wakes into a failed comparison with -1 instead of
            // an endless loop.
            for (int i = 0; i < 1000 && resumedAt < 0; ++i) {
                t.BeginFrame(c.dt);
                r.ResumeFrameAndTime();
            }
            // For example, a 1 second wait at 1/30 started after 2 frames ends in frame 32, and 32
            // - 2 = 30.
            EXPECT_EQ(resumedAt - startFrames, c.frames)
                << "dt=" << c.dt << " s=" << c.seconds << " start=" << startFrames;
        }
    }
}

TEST_F(RoutineTest, SecondsNeverResumeWhileTimeScaleIsZero) {
    std::int64_t resumedAt = -1;
    routines.Start(nullptr, WaitSeconds(1.0, &resumedAt, &time));
    for (int i = 0; i < 10; ++i) {
        Frame();
    }
    time.SetTimeScale(0);
    for (int i = 0; i < 200; ++i) {
        Frame();
    }
    EXPECT_EQ(resumedAt, -1);
    time.SetTimeScale(1);
    for (int i = 0; i < 30 && resumedAt < 0; ++i) {
        Frame();
    }
    // The frame count keeps rising during the pause while scaled time stands still: 10 + 200 + 20
    // = 230.
    EXPECT_EQ(resumedAt, 230);  // 10 frames before the pause, 20 after it
}

// A zero wait has already reached its target, yet it still needs a frame in which scaled time
// moves.
TEST_F(RoutineTest, ZeroSecondsDoesNotResumeWhileTimeScaleIsZero) {
    time.SetTimeScale(0);
    std::int64_t resumedAt = -1;
    routines.Start(nullptr, WaitSeconds(0.0, &resumedAt, &time));
    for (int i = 0; i < 50; ++i) {
        Frame();
    }
    EXPECT_EQ(resumedAt, -1);
}

TEST_F(RoutineTest, RealSecondsIgnoreTheTimeScale) {
    time.SetTimeScale(0);
    std::int64_t resumedAt = -1;
    routines.Start(nullptr, WaitRealSeconds(1.0, &resumedAt, &time));
    for (int i = 0; i < 40 && resumedAt < 0; ++i) {
        Frame();
    }
    EXPECT_EQ(resumedAt, 30);
    time.SetTimeScale(4);
    resumedAt = -1;
    routines.Start(nullptr, WaitRealSeconds(1.0, &resumedAt, &time));
    for (int i = 0; i < 40 && resumedAt < 0; ++i) {
        Frame();
    }
    // The second wait begins in frame 30 and takes 30 more. If the scale of 4 counted, it would
    // end after 8.
    EXPECT_EQ(resumedAt, 60);
}

Routine Steps(std::vector<std::string>* ev, const Time* t) {
    ev->push_back("begin" + std::to_string(t->FrameCount()));
    co_await NextFrame{};
    ev->push_back("next" + std::to_string(t->FrameCount()));
    co_await EndOfFrame{};
    ev->push_back("eof" + std::to_string(t->FrameCount()));
    co_await EndOfFrame{};
    ev->push_back("eof" + std::to_string(t->FrameCount()));
}

TEST_F(RoutineTest, FrameWaitsResumeInTheirPhases) {
    Frame();
    routines.Start(nullptr, Steps(&events, &time));  // started between frames 1 and 2
    EXPECT_EQ(events, (std::vector<std::string>{"begin1"}));
    Frame();
    Frame();
    // The first EndOfFrame is awaited during frame 2's earlier phase, so the same frame completes
    // it. The second is awaited inside the end-of-frame phase and has to wait for frame 3.
    EXPECT_EQ(events, (std::vector<std::string>{"begin1", "next2", "eof2", "eof3"}));
    EXPECT_EQ(routines.Count(), 0);
}

Routine Child(std::vector<std::string>* ev, const Time* t, int* freed) {
    FrameGuard g{freed};
    ev->push_back("child-in" + std::to_string(t->FrameCount()));
    co_await NextFrame{};
    co_await NextFrame{};
    ev->push_back("child-out" + std::to_string(t->FrameCount()));
}

Routine Parent(std::vector<std::string>* ev, const Time* t, int* freed) {
    FrameGuard g{freed};
    ev->push_back("parent-in");
    // The child starts inside this await without waiting for a frame, and the parent goes on in
    // the same frame in which the child ends, hence child-out2 and then parent-after2.
    co_await Child(ev, t, freed);
    ev->push_back("parent-after" + std::to_string(t->FrameCount()));
    co_await NextFrame{};
    ev->push_back("parent-out" + std::to_string(t->FrameCount()));
}

TEST_F(RoutineTest, AwaitingANestedRoutineContinuesWhenItEnds) {
    routines.Start(nullptr, Parent(&events, &time, &freed));
    for (int i = 0; i < 5; ++i) {
        Frame();
    }
    EXPECT_EQ(events, (std::vector<std::string>{"parent-in", "child-in0", "child-out2",
                                                "parent-after2", "parent-out3"}));
    EXPECT_EQ(freed, 2);
}

// Never returns, so its guard can only fire when something destroys the suspended frame.
Routine Forever(int* freed, int* resumes) {
    FrameGuard g{freed};
    for (;;) {
        co_await NextFrame{};
        ++*resumes;
    }
}

Routine NestedForever(int* freed, int* resumes) {
    FrameGuard g{freed};
    co_await Forever(freed, resumes);
}

TEST_F(RoutineTest, StopEndsOneRoutineAndFreesItsFrames) {
    int resumesA = 0;
    int resumesB = 0;
    RoutineId a = routines.Start(nullptr, NestedForever(&freed, &resumesA));
    RoutineId b = routines.Start(nullptr, Forever(&freed, &resumesB));
    Frame();
    routines.Stop(a);
    EXPECT_EQ(freed, 2);  // the routine and the one it awaited
    EXPECT_FALSE(routines.IsRunning(a));
    EXPECT_TRUE(routines.IsRunning(b));
    Frame();
    EXPECT_EQ(resumesA, 1);
    EXPECT_EQ(resumesB, 2);
}

TEST_F(RoutineTest, OwnerGoneMeansNoResumeAndFreedFrames) {
    auto owner = std::make_unique<Owner>();
    auto other = std::make_unique<Owner>();
    int resumes = 0;
    int otherResumes = 0;
    routines.Start(owner.get(), NestedForever(&freed, &resumes));
    routines.Start(owner.get(), Forever(&freed, &resumes));
    routines.Start(other.get(), Forever(&freed, &otherResumes));
    // Counts started routines: the nested Forever is a third coroutine frame but not a third
    // routine.
    EXPECT_EQ(routines.CountFor(owner.get()), 2);
    Frame();
    owner->Kill();  // no StopAll: the scheduler notices the owner is gone by itself
    Frame();
    // One resume for each of the owner's two routines, both from the frame before Kill.
    EXPECT_EQ(resumes, 2);
    EXPECT_EQ(freed, 3);
    routines.StopAll(other.get());
    EXPECT_EQ(freed, 4);
    EXPECT_EQ(routines.Count(), 0);
    Frame();
    EXPECT_EQ(otherResumes, 2);
    // A start for an owner that is already gone is refused with an empty id.
    EXPECT_EQ(routines.Start(owner.get(), Forever(&freed, &resumes)), RoutineId{});
}

Routine UntilFlag(const bool* flag, std::int64_t* at, const Time* t) {
    // The lambda captures the pointer, so each check reads the test's current flag and not a copy
    // taken at the start.
    co_await Until{[flag] { return *flag; }};
    *at = t->FrameCount();
}

TEST_F(RoutineTest, UntilResumesOnTheFirstFrameThePredicateHolds) {
    bool flag = false;
    std::int64_t at = -1;
    routines.Start(nullptr, UntilFlag(&flag, &at, &time));
    Frame();
    Frame();
    flag = true;
    Frame();
    EXPECT_EQ(at, 3);
    at = -1;
    routines.Start(nullptr, UntilFlag(&flag, &at, &time));  // already true: no wait
    EXPECT_EQ(at, 3);
}

struct SelfStopper {
    RoutineScheduler* scheduler;
    RoutineId id;
    int after = 0;
};

Routine StopsItself(SelfStopper* s, int* freed) {
    FrameGuard g{freed};
    // This wait has to come before s->id is read: Start runs the body up to here before it returns
    // the id that the test stores.
    co_await NextFrame{};
    s->scheduler->Stop(s->id);
    ++s->after;  // runs on to the next wait, then is freed without resuming
    co_await NextFrame{};
    ++s->after;
}

TEST_F(RoutineTest, RoutineStoppedFromInsideItselfEndsAtItsNextWait) {
    SelfStopper s{&routines, {}};
    s.id = routines.Start(nullptr, StopsItself(&s, &freed));
    Frame();
    Frame();
    EXPECT_EQ(s.after, 1);
    EXPECT_EQ(freed, 1);
    EXPECT_EQ(routines.Count(), 0);
}

Routine Throws(int* freed) {
    FrameGuard g{freed};
    co_await NextFrame{};
    throw std::runtime_error("broken routine");
}

Routine AwaitsThrower(int* freed, int* after) {
    FrameGuard g{freed};
    co_await Throws(freed);
    ++*after;
}

TEST_F(RoutineTest, ExceptionEndsTheWholeRoutineWithAnErrorLine) {
    LogCapture log;
    int after = 0;
    routines.Start(nullptr, AwaitsThrower(&freed, &after));
    Frame();
    // Logged once, although the exception passes through two coroutines, and it does not escape
    // from Frame.
    EXPECT_EQ(log.Count(LogLevel::Error, "broken routine"), 1);
    EXPECT_EQ(after, 0);
    EXPECT_EQ(freed, 2);
    EXPECT_EQ(routines.Count(), 0);
}

// Routines on a component: a destroyed object's routines never resume, even in its last frame.
class Blinker : public Component {
  public:
    int* resumes = nullptr;
    int* freed = nullptr;

  protected:
    void Start() override { StartRoutine(Forever(freed, resumes)); }
};

TEST_F(RoutineTest, DestroyedComponentsRoutinesNeverResume) {
    Scene scene(time);
    int resumes = 0;
    GameObject* o = scene.CreateObject("B");
    auto* b = o->AddComponent<Blinker>();
    // Set before the first step, because Blinker::Start copies both pointers into the routine.
    b->resumes = &resumes;
    b->freed = &freed;
    auto step = [&] {
        time.BeginFrame(1.0 / 30.0);
        scene.RunStart();
        scene.RunUpdate();
        scene.ResumeRoutines();
        scene.RunLateUpdate();
        scene.ResumeEndOfFrameRoutines();
        scene.FlushDestroyed();
    };
    step();
    step();
    // One resume after two steps: the routine starts in the first step's RunStart, and the
    // ResumeRoutines call later in that same frame does not count as its next frame.
    EXPECT_EQ(resumes, 1);
    Destroy(o);  // deferred: the object lives on to the end of the frame, its routine does not
    // Checked before the next step, so the routine's frame is freed by Destroy itself and not by
    // FlushDestroyed.
    EXPECT_EQ(freed, 1);
    step();
    EXPECT_EQ(resumes, 1);
    EXPECT_EQ(scene.Routines().Count(), 0);
}

}  // namespace
