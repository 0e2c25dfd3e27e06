#include "engine/scene/Scene.h"

#include <gtest/gtest.h>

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
    SimulatedClock clock{1'000'000.0, 0};
    Time time{clock};
    Scene scene{time};

    // One frame in the app's order (engine/scene/README.md), without the app's hooks.
    void Frame() {
        time.BeginFrame(1.0 / 30.0);
        scene.RunStart();
        scene.RunUpdate();
        scene.ResumeRoutines();
        scene.RunLateUpdate();
        scene.ResumeEndOfFrameRoutines();
        scene.FlushDestroyed();
    }
};

TEST_F(SceneTest, HooksRunInOrderAcrossFrames) {
    GameObject* o = scene.CreateObject("A");
    o->AddComponent<Recorder>(&journal, "a");
    EXPECT_EQ(journal, (Journal{"0:a:awake", "0:a:enable"}));
    Frame();
    Frame();
    o->GetComponent<Recorder>()->SetEnabled(false);
    Frame();
    o->GetComponent<Recorder>()->SetEnabled(true);
    Frame();
    Destroy(o);
    EXPECT_EQ(journal.back(), "4:a:late");  // nothing until the destroy phase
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
    static inline int created = 0;
    bool destroyed = false;

  protected:
    void Awake() override {
        if (++created > 1) {
            DestroyImmediate(this);
        }
    }
};

TEST_F(SceneTest, DestroyImmediateInsideCreationHookYieldsNoComponent) {
    Single::created = 0;
    GameObject* a = scene.CreateObject("A");
    EXPECT_NE(a->AddComponent<Single>(), nullptr);
    GameObject* b = scene.CreateObject("B");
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
    hidden->SetActive(false);

    EXPECT_EQ(scene.Find("Shown"), shown);
    EXPECT_EQ(scene.Find("Leaf"), nullptr);  // inactive in the hierarchy
    EXPECT_EQ(scene.Find("Root/Shown"), shown);
    EXPECT_EQ(scene.Find("Root/Hidden/Leaf"), nullptr);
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

TEST_F(SceneTest, ReloadKeepsOnlyObjectsFlaggedToSurvive) {
    GameObject* keep = scene.CreateObject("Keep");
    keep->SetSurvivesReload(true);
    scene.CreateObject("KeepChild", &keep->GetTransform());
    GameObject* drop = scene.CreateObject("Drop");
    drop->AddComponent<Recorder>(&journal, "d");
    Handle<GameObject> dropHandle = drop;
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
    scene.CreateObject("T")->AddComponent<Thrower>();
    scene.CreateObject("A")->AddComponent<Recorder>(&journal, "a");
    Frame();
    EXPECT_EQ(log.Count(LogLevel::Error, "boom"), 1);
    EXPECT_EQ(journal.back(), "1:a:late");
}

TEST_F(SceneTest, SceneTearsDownItsObjectsWhenDestroyed) {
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
