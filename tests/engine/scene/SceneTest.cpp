/*
 * Drives a Scene by hand on a simulated clock and checks when component hooks run, how long
 * destroyed objects stay reachable and what lookups return. Recorder components append the hooks
 * they receive to a shared journal with the frame number, and tests compare that journal with an
 * exact list, so both order and timing count. Frame numbers come from the fixture's Time: entries
 * made before the first Frame() carry 0, and those made between two frames carry the number of the
 * frame just finished.
 */
#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/base/Log.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes "<frame>:<id>:<hook>" for every hook it receives.
class Recorder : public Component {
  public:
    Recorder(Journal* journal, std::string id) : journal_(journal), id_(std::move(id)) {}

    void Note(const std::string& what) {
        journal_->push_back(std::to_string(Time::Current().FrameCount()) + ":" + id_ + ":" + what);
    }

  protected:
    void Awake() override { Note("awake"); }
    void OnEnable() override { Note("enable"); }
    void Start() override { Note("start"); }
    void Update() override { Note("update"); }
    void LateUpdate() override { Note("late"); }
    void OnDisable() override { Note("disable"); }
    void OnDestroy() override { Note("destroy"); }
    void OnApplicationPause(bool paused) override { Note(paused ? "pause" : "resume"); }
    void OnApplicationQuit() override { Note("quit"); }

  private:
    Journal* journal_;
    std::string id_;
};

class SceneTest : public ::testing::Test {
  protected:
    Journal journal;  // outlives the scene, whose teardown still writes to it
    // Each member from here on is built from the one above it, and destruction runs in reverse, so
    // the scene is torn down while its time and clock still exist.
    SimulatedClock clock{1'000'000.0, 0};
    Time time{clock};
    Scene scene{time};

    // One frame in the app's order (engine/scene/README.md), without the app's hooks.
    void Frame() {
        // Advances the frame count first, so the hooks of the first call are logged as frame 1.
        time.BeginFrame(1.0 / 30.0);
        scene.RunStart();
        scene.RunUpdate();
        // Routines resume between the two update walks, which is why tick1 falls after 1:c:update
        // and before 1:v:late in the destroy test.
        scene.ResumeRoutines();
        scene.RunLateUpdate();
        scene.ResumeEndOfFrameRoutines();
        // Runs last, so an object given to Destroy() during a frame stays readable until that
        // frame ends.
        scene.FlushDestroyed();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
};

TEST_F(SceneTest, HooksRunInOrderAcrossFrames) {
    GameObject* o = scene.CreateObject("A");
    // Awake and OnEnable run inside AddComponent, while Start waits for the next start phase.
    o->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal, (Journal{"0:a:awake", "0:a:enable"}));
    Frame();
    Frame();
    // OnDisable runs inside this call, hence 2:a:disable; the frame that follows adds no entry,
    // and enabling again brings no second Start.
    o->GetComponent<Recorder>()->SetEnabled(false);
    Frame();
    o->GetComponent<Recorder>()->SetEnabled(true);
    Frame();
    Destroy(o);
    EXPECT_EQ(journal.back(), "4:a:late");  // nothing until the destroy phase
    // An object already marked gets no update in frame 5, just its teardown in the flush.
    Frame();
    EXPECT_EQ(journal, (Journal{"0:a:awake", "0:a:enable", "1:a:start", "1:a:update", "1:a:late",
                                "2:a:update", "2:a:late", "2:a:disable", "3:a:enable", "4:a:update",
                                "4:a:late", "5:a:disable", "5:a:destroy"}));
}

TEST_F(SceneTest, DisabledComponentGetsNoStartAndNoUpdateUntilEnabled) {
    GameObject* o = scene.CreateObject("A");
    o->SetActive(false);
    auto* r = o->AddComponent<Recorder>(&journal, "a");
    EXPECT_TRUE(journal.empty());  // creation waits for the object to become active
    r->SetEnabled(false);
    // Activation runs the overdue Awake even though the component is disabled; OnEnable, Start and
    // Update wait until it is enabled as well.
    o->SetActive(true);
    EXPECT_EQ(journal, (Journal{"0:a:awake"}));
    Frame();
    Frame();
    EXPECT_EQ(journal, (Journal{"0:a:awake"}));
    r->SetEnabled(true);
    Frame();
    EXPECT_EQ(journal, (Journal{"0:a:awake", "2:a:enable", "3:a:start", "3:a:update", "3:a:late"}));
}

TEST_F(SceneTest, ObjectDeactivatedBeforeItsFirstFrameStartsWhenActivatedAgain) {
    GameObject* parent = scene.CreateObject("P");
    GameObject* child = scene.CreateObject("C", &parent->GetTransform());
    child->AddComponent<Recorder>(&journal, "c");
    // Switching off the parent disables the child's component at once, while the child's own flag
    // stays true. Frame 1 therefore passes without a Start, which comes in frame 2 after the
    // parent is active again.
    parent->SetActive(false);
    EXPECT_FALSE(child->ActiveInHierarchy());
    EXPECT_TRUE(child->ActiveSelf());
    Frame();
    parent->SetActive(true);
    Frame();
    EXPECT_EQ(journal, (Journal{"0:c:awake", "0:c:enable", "0:c:disable", "1:c:enable", "2:c:start",
                                "2:c:update", "2:c:late"}));
}

// Adds a recorder to its own object during its first update.
class Spawner : public Component {
  public:
    explicit Spawner(Journal* j) : journal_(j) {}

  protected:
    void Update() override {
        if (!spawned_) {
            spawned_ = true;
            GetGameObject()->AddComponent<Recorder>(journal_, "b");
        }
    }

  private:
    Journal* journal_;
    bool spawned_ = false;
};

TEST_F(SceneTest, ComponentAddedDuringUpdateStartsOnTheNextFrame) {
    GameObject* o = scene.CreateObject("A");
    o->AddComponent<Spawner>(&journal);
    Frame();
    // The start phase of frame 1 was over when Update added the component, so Start, Update and
    // LateUpdate wait for frame 2, and nothing is updated unstarted in between.
    EXPECT_EQ(journal, (Journal{"1:b:awake", "1:b:enable"}));
    Frame();
    EXPECT_EQ(journal, (Journal{"1:b:awake", "1:b:enable", "2:b:start", "2:b:update", "2:b:late"}));
}

// Destroys the target in its update of the given frame; checks the target in late update.
class Killer : public Component {
  public:
    std::int64_t frame = 0;
    Handle<GameObject> target;
    std::vector<std::pair<std::int64_t, bool>> seen;  // (frame, target readable) per late update

  protected:
    void Update() override {
        if (Time::Current().FrameCount() == frame) {
            Destroy(target.Get());
        }
    }
    void LateUpdate() override {
        seen.emplace_back(Time::Current().FrameCount(), static_cast<bool>(target));
    }
};

// The loop has no end of its own and stops when the component that started it is destroyed. It
// waits before it writes, so starting it in frame 0 adds nothing and the first entry is tick1.
Routine Tick(Journal* j) {
    for (;;) {
        co_await NextFrame{};
        j->push_back("tick" + std::to_string(Time::Current().FrameCount()));
    }
}

TEST_F(SceneTest, DestroyedObjectLastsTheFrameThenReadsEmptyAndItsRoutinesStop) {
    GameObject* victim = scene.CreateObject("Victim");
    auto* child = scene.CreateObject("Child", &victim->GetTransform());
    auto* r = victim->AddComponent<Recorder>(&journal, "v");
    r->StartRoutine(Tick(&journal));
    Handle<Recorder> childRec = child->AddComponent<Recorder>(&journal, "c");
    // Added last, so in frame 2 the victim and its child have had their Update before the killer
    // destroys them.
    auto* killer = scene.CreateObject("Killer")->AddComponent<Killer>();
    killer->frame = 2;
    killer->target = victim;
    Frame();
    Frame();  // frame 2: destroyed in the killer's update, still readable in its late update
    EXPECT_FALSE(childRec);
    EXPECT_EQ(scene.Find("Victim"), nullptr);
    EXPECT_EQ(scene.ObjectCount(), 1u);
    Frame();
    EXPECT_EQ(killer->seen,
              (std::vector<std::pair<std::int64_t, bool>>{{1, true}, {2, true}, {3, false}}));
    // Marking takes effect at once for hooks and routines: frame 2 has no tick2 and no LateUpdate
    // for v or c, although the killer's handle still reads the target. Teardown goes from parent
    // to child, with OnDisable and OnDestroy of one component done before the next begins.
    Journal expected{"0:v:awake",   "0:v:enable", "0:c:awake",  "0:c:enable",  "1:v:start",
                     "1:c:start",   "1:v:update", "1:c:update", "tick1",       "1:v:late",
                     "1:c:late",    "2:v:update", "2:c:update", "2:v:disable", "2:v:destroy",
                     "2:c:disable", "2:c:destroy"};
    EXPECT_EQ(journal, expected);
    EXPECT_EQ(scene.Routines().Count(), 0);
}

// Stands for a scene singleton: a second instance destroys itself at once at creation.
class Single : public Component {
  public:
    // Shared by all instances and kept between tests, so the test has to reset it before it adds
    // the first one.
    static inline int created = 0;
    bool destroyed = false;

  protected:
    void Awake() override {
        if (++created > 1) {
            // The component is still inside AddComponent here, so its memory has to last until
            // that call has unwound; the flush at the end of a frame frees it.
            DestroyImmediate(this);
        }
    }
};

TEST_F(SceneTest, DestroyImmediateInsideCreationHookYieldsNoComponent) {
    Single::created = 0;
    GameObject* a = scene.CreateObject("A");
    EXPECT_NE(a->AddComponent<Single>(), nullptr);
    GameObject* b = scene.CreateObject("B");
    // AddComponent returns null when the component destroyed itself during creation, so a caller
    // has to be ready for null.
    EXPECT_EQ(b->AddComponent<Single>(), nullptr);
    EXPECT_EQ(b->GetComponent<Single>(), nullptr);
    EXPECT_EQ(scene.FindAll<Single>().size(), 1u);
    Frame();  // the graveyard is freed here; ASan checks nothing touches it afterwards
    EXPECT_EQ(b->ComponentCount(), 0u);
}

TEST_F(SceneTest, DestroyImmediateRunsTeardownInsideTheCall) {
    GameObject* o = scene.CreateObject("A");
    o->AddComponent<Recorder>(&journal, "a");
    Handle<GameObject> h = o;
    // Unlike Destroy(), which waits for the flush, this runs OnDisable and OnDestroy before it
    // returns, so the journal is complete with no frame run.
    DestroyImmediate(o);
    EXPECT_FALSE(h);
    EXPECT_EQ(journal, (Journal{"0:a:awake", "0:a:enable", "0:a:disable", "0:a:destroy"}));
    Frame();
    EXPECT_EQ(scene.ObjectCount(), 0u);
}

TEST_F(SceneTest, DestroyingAComponentKeepsItsObject) {
    GameObject* o = scene.CreateObject("A");
    auto* r = o->AddComponent<Recorder>(&journal, "a");
    Frame();
    Destroy(r);
    EXPECT_EQ(o->GetComponent<Recorder>(), r);  // still there for the rest of the frame
    Frame();
    EXPECT_EQ(o->GetComponent<Recorder>(), nullptr);
    EXPECT_EQ(journal.back(), "2:a:destroy");
    EXPECT_TRUE(o->IsAlive());
}

class Marker : public Component {};
class OtherMarker : public Component {};

TEST_F(SceneTest, FindsObjectsAndComponents) {
    GameObject* root = scene.CreateObject("Root");
    GameObject* hidden = scene.CreateObject("Hidden", &root->GetTransform());
    GameObject* leaf = scene.CreateObject("Leaf", &hidden->GetTransform());
    GameObject* shown = scene.CreateObject("Shown", &root->GetTransform());
    auto* hiddenMarker = leaf->AddComponent<Marker>();
    auto* shownMarker = shown->AddComponent<Marker>();
    // Turns off Leaf through its parent: Leaf stays active in itself but not in the hierarchy, and
    // the default lookups pass over its marker.
    hidden->SetActive(false);

    EXPECT_EQ(scene.Find("Shown"), shown);
    EXPECT_EQ(scene.Find("Leaf"), nullptr);  // inactive in the hierarchy
    EXPECT_EQ(scene.Find("Root/Shown"), shown);
    EXPECT_EQ(scene.Find("Root/Hidden/Leaf"), nullptr);
    // A search from a transform finds inactive children too, unlike scene.Find() with the matching
    // path.
    EXPECT_EQ(root->GetTransform().Find("Hidden/Leaf"), &leaf->GetTransform());

    EXPECT_EQ(scene.FindFirst<Marker>(), shownMarker);
    EXPECT_EQ(scene.FindAll<Marker>(true).size(), 2u);
    EXPECT_EQ(root->GetComponentInChildren<Marker>(), shownMarker);
    EXPECT_EQ(hidden->GetComponentInChildren<Marker>(true), hiddenMarker);
    shownMarker->SetEnabled(false);
    EXPECT_EQ(scene.FindFirst<Marker>(), nullptr);  // enabled components only
    EXPECT_EQ(scene.FindFirst<OtherMarker>(), nullptr);

    auto* other = root->GetOrAddComponent<OtherMarker>();
    EXPECT_EQ(root->GetOrAddComponent<OtherMarker>(), other);
    EXPECT_EQ(root->ComponentCount(), 1u);
    EXPECT_EQ(other->GetComponent<OtherMarker>(), other);
}

// Lookups by type: a base class or an interface finds the components that are one, and what is
// added or removed is found or not found at once, whatever was looked up before.
class Shape : public Component {};
class Square : public Shape {};
class Circle : public Shape {};
// Not a Component, so a lookup for it has to go by the object's dynamic type and return a pointer
// to its Tagged base. Calling Tag() and getting 7 shows that the pointer is right.
class Tagged {
  public:
    virtual ~Tagged() = default;
    virtual int Tag() const = 0;
};
class TaggedCircle : public Circle, public Tagged {
  public:
    int Tag() const override { return 7; }
};

TEST_F(SceneTest, LookupsByTypeSeeEveryAddAndRemoveAtOnce) {
    GameObject* o = scene.CreateObject("Shapes");
    // Looked up before anything is there: the empty answers must not stick.
    EXPECT_EQ(o->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(o->GetComponent<Tagged>(), nullptr);
    EXPECT_EQ(scene.FindFirst<Shape>(), nullptr);

    auto* square = o->AddComponent<Square>();
    EXPECT_EQ(o->GetComponent<Shape>(), square);
    EXPECT_EQ(o->GetComponent<Circle>(), nullptr);
    auto* tagged = o->AddComponent<TaggedCircle>();
    EXPECT_EQ(o->GetComponent<Circle>(), tagged);
    EXPECT_EQ(o->GetComponents<Shape>(), (std::vector<Shape*>{square, tagged}));
    ASSERT_NE(o->GetComponent<Tagged>(), nullptr);
    EXPECT_EQ(o->GetComponent<Tagged>()->Tag(), 7);
    EXPECT_EQ(scene.FindAll<Shape>(), (std::vector<Shape*>{square, tagged}));

    // At once: gone on return.
    scene.DestroyImmediate(square);
    EXPECT_EQ(o->GetComponent<Shape>(), tagged);
    EXPECT_EQ(o->GetComponent<Square>(), nullptr);
    EXPECT_EQ(scene.FindFirst<Shape>(), tagged);

    // Deferred: still found for the rest of the frame, gone after its destroy phase.
    scene.Destroy(tagged);
    EXPECT_EQ(o->GetComponent<Tagged>(), o->GetComponent<TaggedCircle>());
    EXPECT_NE(o->GetComponent<Tagged>(), nullptr);
    Frame();
    EXPECT_EQ(o->GetComponent<Shape>(), nullptr);
    EXPECT_EQ(o->GetComponent<Tagged>(), nullptr);
    EXPECT_TRUE(o->GetComponents<Shape>().empty());
    EXPECT_TRUE(scene.FindAll<Shape>(true).empty());

    // A lookup made inside a creation hook sees the component being created.
    struct SeesItself : public Component {
        bool found = false;
        void Awake() override { found = GetComponent<SeesItself>() == this; }
    };
    EXPECT_TRUE(o->AddComponent<SeesItself>()->found);
}

// Update and LateUpdate reach every component whose type has them, however it overrides them
// (the per-frame walks leave out only types that keep the base's empty hooks).
class ProtectedUpdate : public Component {
  public:
    int updates = 0;
    int lates = 0;

  protected:
    void Update() override { ++updates; }
};
class PublicLateUpdate : public Component {
  public:
    int updates = 0;
    int lates = 0;
    void LateUpdate() override { ++lates; }
};
// Declares no Update itself, so looking just at the class's own members would miss the hook it
// inherits.
class InheritsUpdate : public ProtectedUpdate {};
class NoFrameHooks : public Component {
  public:
    int updates = 0;
    int lates = 0;
};

TEST_F(SceneTest, PerFrameHooksReachEveryTypeThatHasThem) {
    GameObject* o = scene.CreateObject("Hooks");
    auto* a = o->AddComponent<ProtectedUpdate>();
    auto* b = o->AddComponent<PublicLateUpdate>();
    auto* c = o->AddComponent<InheritsUpdate>();
    // Handed over as a plain Component pointer, so the call's static type says nothing of the
    // hooks and the scene must still update it. The cast back holds because the object is an
    // InheritsUpdate.
    auto* d = static_cast<ProtectedUpdate*>(
        o->AddComponent(std::unique_ptr<Component>(new InheritsUpdate())));
    auto* none = o->AddComponent<NoFrameHooks>();
    Frames(3);
    struct Case {
        const char* what;
        int updates, lates;
        int expectedUpdates, expectedLates;
    };
    // The counters are copied here, so the table has to be built after the three frames have run.
    const Case cases[] = {
        {"protected override", a->updates, a->lates, 3, 0},
        {"public override", b->updates, b->lates, 0, 3},
        {"inherited override", c->updates, c->lates, 3, 0},
        {"added without its type", d->updates, d->lates, 3, 0},
        {"no hooks", none->updates, none->lates, 0, 0},
    };
    for (const auto& k : cases) {
        EXPECT_EQ(k.updates, k.expectedUpdates) << k.what;
        EXPECT_EQ(k.lates, k.expectedLates) << k.what;
    }
}

// Components that could not start wait, and start in their order ahead of newer ones once they
// can; a waiting one that is destroyed never starts.
TEST_F(SceneTest, WaitingComponentsStartInOrderAheadOfNewerOnes) {
    GameObject* hidden = scene.CreateObject("Hidden");
    hidden->SetActive(false);
    auto* first = scene.CreateObject("First")->AddComponent<Recorder>(&journal, "first");
    first->SetEnabled(false);
    // The Hidden object is older than First, but its recorder is added later, and it is activated
    // after newer is added. The expected order first, hidden, newer thus follows the adding of
    // components, neither object age nor activation.
    hidden->AddComponent<Recorder>(&journal, "hidden");
    auto* doomed = scene.CreateObject("Doomed")->AddComponent<Recorder>(&journal, "doomed");
    doomed->SetEnabled(false);
    Frames(3);  // all three wait
    scene.DestroyImmediate(doomed->GetGameObject());
    scene.CreateObject("Newer")->AddComponent<Recorder>(&journal, "newer");
    hidden->SetActive(true);
    first->SetEnabled(true);
    journal.clear();
    Frame();
    std::vector<std::string> starts;
    for (const auto& line : journal) {
        if (line.ends_with(":start")) {
            // Cuts the frame number: 4:first:start becomes first:start.
            starts.push_back(line.substr(line.find(':') + 1));
        }
    }
    EXPECT_EQ(starts, (std::vector<std::string>{"first:start", "hidden:start", "newer:start"}));
}

TEST_F(SceneTest, ReloadKeepsOnlyObjectsFlaggedToSurvive) {
    GameObject* keep = scene.CreateObject("Keep");
    keep->SetSurvivesReload(true);
    // Not flagged itself: it survives because its parent does.
    scene.CreateObject("KeepChild", &keep->GetTransform());
    GameObject* drop = scene.CreateObject("Drop");
    drop->AddComponent<Recorder>(&journal, "d");
    Handle<GameObject> dropHandle = drop;
    // Teardown happens inside the call, so the handle is empty and the destroy entry carries frame
    // 0 without a Frame() call.
    scene.Reload();
    EXPECT_FALSE(dropHandle);
    EXPECT_EQ(journal.back(), "0:d:destroy");
    ASSERT_EQ(scene.RootObjects().size(), 1u);
    EXPECT_EQ(scene.RootObjects()[0], keep);
    EXPECT_NE(scene.Find("Keep/KeepChild"), nullptr);
}

TEST_F(SceneTest, NoticesReachEnabledActiveComponents) {
    scene.CreateObject("A")->AddComponent<Recorder>(&journal, "a");
    auto* off = scene.CreateObject("B")->AddComponent<Recorder>(&journal, "b");
    off->SetEnabled(false);
    journal.clear();
    // No frame has run, so the recorder on A has not started yet and still gets the notices; being
    // enabled on an active object is enough.
    scene.NotifyPause(true);
    scene.NotifyPause(false);
    scene.NotifyQuit();
    EXPECT_EQ(journal, (Journal{"0:a:pause", "0:a:resume", "0:a:quit"}));
}

class Thrower : public Component {
  protected:
    void Update() override { throw std::runtime_error("boom"); }
};

TEST_F(SceneTest, HookExceptionIsLoggedAndOthersStillRun) {
    LogCapture log;
    // Added before the recorder, so the exception is thrown while the recorder's Update is still
    // to come.
    scene.CreateObject("T")->AddComponent<Thrower>();
    scene.CreateObject("A")->AddComponent<Recorder>(&journal, "a");
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1);
    EXPECT_EQ(journal.back(), "1:a:late");
}

TEST_F(SceneTest, SceneTearsDownItsObjectsWhenDestroyed) {
    // Declared outside the block because the scene writes to it while being destroyed at the
    // block's end.
    Journal j;
    {
        SimulatedClock c(0, 0);
        Time t(c);
        Scene s(t);
        s.CreateObject("A")->AddComponent<Recorder>(&j, "a");
    }
    EXPECT_EQ(j.back(), "0:a:destroy");
}
}  // namespace
