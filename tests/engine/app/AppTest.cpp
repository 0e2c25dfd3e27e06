/*
 * Runs whole App instances on a simulated clock and checks the order of a frame's phases, the ways
 * Run ends, and where the data folder is placed. Probe components and phase hooks append words to
 * one shared journal, and comparing that journal with an expected list proves the order. Tests
 * that look at a single frame first run one step to get Start out of the way and then clear the
 * journal. The folder tests change environment variables through a scoped helper that puts the old
 * values back.
 */
#include "engine/app/App.h"

#include <gtest/gtest.h>

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TempDir.h"
#include "engine/app/DataFolder.h"
#include "engine/time/SimulatedClock.h"

using namespace engine;

namespace {

using Journal = std::vector<std::string>;

// Writes a word to the journal at each callback it receives. Both routines await before their
// first entry, so the frame that starts them cannot log them ahead of their own phase. The journal
// pointer must be set before the first step, because the callbacks use it unchecked.
class FrameProbe : public Component {
  public:
    Journal* journal = nullptr;
    bool destroyAtLateUpdate = false;

  protected:
    void Start() override {
        journal->push_back("start");
        StartRoutine(Frames());
        StartRoutine(Ends());
    }
    void Update() override { journal->push_back("update"); }
    void LateUpdate() override {
        journal->push_back("late");
        if (destroyAtLateUpdate) {
            // The destroy is deferred: OnDestroy logs later in the same frame, after the tween
            // phase and before render.
            Destroy(GetGameObject());
        }
    }
    void OnDestroy() override { journal->push_back("destroy"); }

  private:
    Routine Frames() {
        for (;;) {
            co_await NextFrame{};
            journal->push_back("routine");
        }
    }
    Routine Ends() {
        for (;;) {
            co_await EndOfFrame{};
            journal->push_back("end-of-frame");
        }
    }
};

class AppTest : public ::testing::Test {
  protected:
    TempDir dir;
    Journal journal;  // outlives the app, whose teardown still writes to it

    AppOptions Options() const {
        AppOptions o;
        o.headless = true;
        o.dataDir = (dir.Path() / "data").string();
        o.assetsDir = (dir.Path() / "assets").string();
        std::filesystem::create_directories(o.assetsDir);
        return o;
    }
};

TEST_F(AppTest, FramePhasesRunInTheDocumentedOrder) {
    App app(Options(), std::make_unique<SimulatedClock>(0, 0));
    // The hooks are registered out of phase order, so the journal can only come out right if the
    // app sorts by phase and not by registration.
    for (auto phase :
         {FramePhase::Render, FramePhase::Tween, FramePhase::Services, FramePhase::Input}) {
        // Indexed by the numeric value of the phase, so this list must keep the order of the
        // FramePhase enumerators.
        static const char* names[] = {"input", "services", "tween", "render"};
        std::string name = names[static_cast<int>(phase)];
        app.AddHook(phase, [this, name] { journal.push_back(name); });
    }
    auto* probe = app.GetScene().CreateObject("Probe")->AddComponent<FrameProbe>();
    probe->journal = &journal;
    app.Step(1.0 / 30.0);  // frame 1: start, routines started (they wait)
    journal.clear();
    probe->destroyAtLateUpdate = true;
    app.Step(1.0 / 30.0);
    EXPECT_EQ(journal, (Journal{"input", "services", "update", "routine", "late", "tween",
                                "destroy", "render"}));
    // Its end-of-frame routine stopped with the destroy call, before the end-of-frame phase.
    journal.clear();
    app.Step(1.0 / 30.0);
    EXPECT_EQ(journal, (Journal{"input", "services", "tween", "render"}));
}

TEST_F(AppTest, EndOfFrameRoutinesRunAfterTweensBeforeDestroys) {
    App app(Options(), std::make_unique<SimulatedClock>(0, 0));
    app.AddHook(FramePhase::Tween, [this] { journal.push_back("tween"); });
    app.AddHook(FramePhase::Render, [this] { journal.push_back("render"); });
    auto* probe = app.GetScene().CreateObject("Probe")->AddComponent<FrameProbe>();
    probe->journal = &journal;
    auto* other = app.GetScene().CreateObject("Other")->AddComponent<FrameProbe>();
    other->journal = &journal;
    app.Step(1.0 / 30.0);
    journal.clear();
    // Only one of the two probes is destroyed. Both still log update, routine and late, but the
    // single end-of-frame entry comes from the survivor, as the other's routines ended with the
    // destroy call.
    other->destroyAtLateUpdate = true;
    app.Step(1.0 / 30.0);
    EXPECT_EQ(journal, (Journal{"update", "update", "routine", "routine", "late", "late", "tween",
                                "end-of-frame", "destroy", "render"}));
}

TEST_F(AppTest, HooksCanBeRemovedAndAddedDuringAFrame) {
    App app(Options(), std::make_unique<SimulatedClock>(0, 0));
    int a = 0;
    int b = 0;
    // Declared ahead of AddHook and captured by reference, because the hook needs its own id,
    // which exists only once AddHook has returned.
    App::HookId idA = 0;
    idA = app.AddHook(FramePhase::Input, [&] {
        ++a;
        app.RemoveHook(idA);
        // The body still uses its captures after removing itself, so the app has to keep a running
        // callback alive until it returns.
        app.AddHook(FramePhase::Input, [&] { ++b; });
    });
    app.Step(0.1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 0);  // added during the phase: from the next frame on
    app.Step(0.1);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 1);
    EXPECT_FALSE(app.RemoveHook(idA));
}

class Notices : public Component {
  public:
    Journal* journal = nullptr;

  protected:
    void OnApplicationPause(bool p) override { journal->push_back(p ? "pause" : "resume"); }
    void OnApplicationQuit() override { journal->push_back("quit"); }
};

TEST_F(AppTest, RunStopsAtTheFrameLimitOrAtQuitAndSendsTheQuitNotice) {
    {
        AppOptions o = Options();
        o.frames = 90;
        App app(o, std::make_unique<SimulatedClock>(1000, 0));
        app.GetScene().CreateObject("N")->AddComponent<Notices>()->journal = &journal;
        app.SetPaused(true);
        // Repeating the same state sends no second notice: the journal holds one pause and one
        // resume.
        app.SetPaused(true);
        app.SetPaused(false);
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.FramesRun(), 90);
        // Run advances a simulated clock by 1/30 s per frame, so 90 frames make 3 s and the Unix
        // time goes from 1000 to 1003.
        EXPECT_NEAR(app.GetTime().UnscaledTimeSinceStart(), 3.0, 1e-9);
        EXPECT_EQ(app.GetTime().UnixSeconds(), 1003);  // Unix time moved with the frames
        EXPECT_EQ(journal, (Journal{"pause", "resume", "quit"}));
    }
    {
        AppOptions o = Options();
        o.seconds = 1.0;
        App app(o, std::make_unique<SimulatedClock>(0, 0));
        EXPECT_EQ(app.Run(), 0);
        EXPECT_EQ(app.FramesRun(), 30);
    }
    {
        App app(Options(), std::make_unique<SimulatedClock>(0, 0));
        app.AddHook(FramePhase::Render, [&] {
            // The fifth frame is already counted when its render hooks run, so quitting here
            // leaves the total at 5 and hands 3 back from Run.
            if (app.FramesRun() == 5) {
                app.Quit(3);
            }
        });
        EXPECT_EQ(app.Run(), 3);
        EXPECT_EQ(app.FramesRun(), 5);
    }
}

TEST_F(AppTest, CreatesTheDataFolderOrReportsWhyNot) {
    App app(Options(), std::make_unique<SimulatedClock>(0, 0));
    EXPECT_TRUE(app.Ok()) << app.Error();
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "data"));
    EXPECT_EQ(App::Current(), &app);

    dir.Write("file", "x");
    AppOptions bad = Options();
    // A regular file stands where a parent folder would be needed, so creating the path fails
    // whatever rights the user has.
    bad.dataDir = (dir.Path() / "file" / "sub").string();
    LogCapture log;
    App broken(bad, std::make_unique<SimulatedClock>(0, 0));
    EXPECT_FALSE(broken.Ok());
    EXPECT_NE(broken.Error().find("cannot create the data folder"), std::string::npos);
}

// Sets an environment variable for one scope.
class EnvVar {
  public:
    // Keeps a copy of the old value, since the pointer from getenv may stop being valid once the
    // variable is changed. The name is kept as a bare pointer and must outlive the object, as
    // string literals do. A null value unsets the variable for the scope.
    EnvVar(const char* name, const char* value) : name_(name) {
        const char* old = std::getenv(name);
        had_ = old != nullptr;
        old_ = had_ ? old : "";
        if (value != nullptr) {
            setenv(name, value, 1);
        } else {
            unsetenv(name);
        }
    }
    // A variable that did not exist before is removed again, not left behind with a value. Nested
    // objects for the same name unwind in reverse order, so each restores what it found.
    ~EnvVar() {
        if (had_) {
            setenv(name_, old_.c_str(), 1);
        } else {
            unsetenv(name_);
        }
    }

  private:
    const char* name_;
    bool had_;
    std::string old_;
};

TEST_F(AppTest, DataFolderFollowsXdgRules) {
    EnvVar home("HOME", "/home/someone");
    {
        EnvVar xdg("XDG_DATA_HOME", "/xdg/data");
        EXPECT_EQ(DataFolder::Resolve(""), "/xdg/data/halvornix");
        EXPECT_EQ(DataFolder::Resolve("/given"), "/given");
    }
    // The cast gives the braced list a single element type, which a bare nullptr beside string
    // literals would not allow. An unset or non-absolute XDG_DATA_HOME falls back to the folder
    // under HOME.
    for (const char* value : {static_cast<const char*>(nullptr), "", "relative/dir"}) {
        EnvVar xdg("XDG_DATA_HOME", value);
        EXPECT_EQ(DataFolder::Resolve(""), "/home/someone/.local/share/halvornix");
    }
    {
        // A relative or empty HOME is ignored too: the account's home folder is used.
        const passwd* account = getpwuid(getuid());
        ASSERT_NE(account, nullptr);
        // Copied out before Resolve runs, because getpwuid returns shared storage that a later
        // call may overwrite.
        const std::filesystem::path expected =
            std::filesystem::path(account->pw_dir) / ".local/share/halvornix";
        EnvVar unset("XDG_DATA_HOME", nullptr);
        for (const char* value : {"relative/home", "", "."}) {
            EnvVar relative("HOME", value);
            EXPECT_EQ(DataFolder::Resolve(""), expected) << value;
        }
    }
    EnvVar xdg("XDG_DATA_HOME", (dir.Path() / "xdg").c_str());
    // Neither the xdg folder nor the one inside it exists yet, so Prepare has to create both
    // levels.
    auto made = DataFolder::Prepare("");
    ASSERT_TRUE(made.has_value());
    EXPECT_TRUE(std::filesystem::is_directory(dir.Path() / "xdg" / "halvornix"));
}

}  // namespace
