/*
 * Plays short cut-scenes on a Director and compares the order of the clip callbacks with what is
 * expected. RecordBehaviour writes each callback to a journal and then runs a hook, through which
 * a test can pause, stop or destroy the director from inside a callback. The fixture registers the
 * track kinds by name before a test plays anything, and destroys the director before it takes the
 * journal and the kinds away. Frame steps the whole scene, while Advance moves one director by an
 * exact amount.
 */
#include "engine/anim/Director.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "AnimFixture.h"
#include "engine/anim/TrackKindRegistry.h"
#include "engine/base/Log.h"

using namespace engine;

namespace {

// The behaviours are made from a kind name and not by the test, so they find the test's journal
// through a global. It points at the running fixture's member and is null between tests.
std::vector<std::string>* gJournal = nullptr;
// Runs inside the named callback of clip `label`, when set.
std::function<void(const std::string& label, const std::string& callback, Director&)> gHook;

// A clip kind that writes "<callback> <label>" for each callback, with the clip time for frames.
class RecordBehaviour : public ClipBehaviour {
  public:
    std::string label;
    // No callback reads it; it is a number field for the bad-field test to fill with a string.
    int repeat = 1;

    // Lists the fields that a clip's "fields" object can set by name.
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(label);
        HX_FIELD(repeat);
    }

    void OnCreate(const ClipContext& c) override { Note("create", c); }
    void OnClipStart(const ClipContext& c) override { Note("start", c); }
    void ProcessFrame(const ClipContext& c) override {
        // Hundredths of a second. The 0.5 rounds to the nearest before the cast cuts off, so a
        // clip time of 1.9 that is stored a hair low still prints as 190 and not 189.
        Note("frame@" + std::to_string(static_cast<int>(c.clipTime * 100 + 0.5)), c);
    }
    void OnDestroy(const ClipContext& c) override { Note("destroy", c); }

  private:
    // The journal comes before the hook, so a callback that stops the director is listed ahead of
    // the "destroy" lines it causes.
    void Note(const std::string& what, const ClipContext& c) {
        if (gJournal != nullptr) {
            gJournal->push_back(what + " " + label);
        }
        if (gHook) {
            // The hook gets the bare name: "frame@25" becomes "frame", and a name without '@'
            // stays whole because substr then takes everything.
            gHook(label, what.substr(0, what.find('@')), *c.director);
        }
    }
};

// A kind that lists no fields.
class PlainBehaviour : public ClipBehaviour {};

// a runs from 0 to 1, c from 0.5 to 1.5 and b from 2 to 2.5, with a gap between c and b. b is
// listed ahead of a, so the order of callbacks shows that a track's clips go by start time. The
// text gives no duration of its own.
constexpr const char* kCutScene = R"({
  "tracks": [
    {"name": "Talk", "kind": "RecordTrack",
     "clips": [{"name": "b", "start": 2.0, "duration": 0.5, "fields": {"label": "b"}},
               {"name": "a", "start": 0.0, "duration": 1.0, "fields": {"label": "a"}}]},
    {"name": "Wait", "kind": "RecordTrack",
     "clips": [{"name": "c", "start": 0.5, "duration": 1.0, "fields": {"label": "c"}}]}
  ]
})";

class DirectorTest : public engine::testing::AnimFixture {
  protected:
    std::vector<std::string> journal;
    Director* director = nullptr;
    GameObject* object = nullptr;

    void SetUp() override {
        gJournal = &journal;
        gHook = nullptr;
        TrackKindRegistry::Instance().Register<RecordBehaviour>("RecordTrack");
        TrackKindRegistry::Instance().Register<PlainBehaviour>("PlainTrack");
        object = scene.CreateObject("CutScene");
        director = object->AddComponent<Director>();
        // Most tests call Play themselves; otherwise the first frame would start the cut-scene.
        director->SetPlayOnAwake(false);
        director->SetAsset(Load(kCutScene));
    }
    void TearDown() override {
        // The director goes first: behaviours still alive get their OnDestroy now, which writes to
        // the journal and may run the hook. Clearing the globals and the kinds has to wait until
        // that is over.
        scene.DestroyImmediate(object);
        gJournal = nullptr;
        gHook = nullptr;
        TrackKindRegistry::Instance().Unregister("RecordTrack");
        TrackKindRegistry::Instance().Unregister("PlainTrack");
    }

    static std::shared_ptr<const TimelineAsset> Load(const char* text) {
        std::string error;
        auto asset = TimelineAsset::Parse(text, &error);
        // ASSERT_NE returns without a value and so works only in void functions; a failed load is
        // recorded here and null is returned.
        EXPECT_NE(asset, nullptr) << error;
        return asset;
    }
};

TEST_F(DirectorTest, ClipCallbacksArriveInOrder) {
    // Taken from the end of the last clip, 2.0 + 0.5, as the text gives none.
    EXPECT_DOUBLE_EQ(director->Duration(), 2.5);
    director->Play();
    // Play makes the behaviours at once, before any time is evaluated, track by track and by start
    // time within a track.
    EXPECT_EQ(journal, (std::vector<std::string>{"create a", "create b", "create c"}));
    journal.clear();
    // Eleven frames and not ten, because the first one evaluates time 0 without moving on.
    Frames(11, 0.25);  // evaluates 0, 0.25, ..., 2.5
    EXPECT_EQ(journal,
              (std::vector<std::string>{"start a", "frame@0 a",                // 0
                                        "frame@25 a",                          // 0.25
                                        "frame@50 a", "start c", "frame@0 c",  // 0.5
                                        "frame@75 a", "frame@25 c",            // 0.75
                                        "frame@50 c",                          // 1.0 (a has ended)
                                        "frame@75 c",                          // 1.25
                                        "start b", "frame@0 b",  // 2.0 (c ended at 1.5)
                                        "frame@25 b",            // 2.25
                                        "destroy a", "destroy b", "destroy c"}));  // 2.5: the end
    EXPECT_EQ(director->State(), Director::PlayState::Stopped);
    // Reaching the end rewinds as Stop does, so the time reads 0 and not 2.5.
    EXPECT_EQ(director->Time(), 0.0);
}

TEST_F(DirectorTest, PauseHoldsTheTimeAndResumeGoesOn) {
    director->Play();
    Frames(3, 0.25);  // 0, 0.25, 0.5
    EXPECT_DOUBLE_EQ(director->Time(), 0.5);
    director->Pause();
    journal.clear();
    Frames(8, 0.25);
    EXPECT_DOUBLE_EQ(director->Time(), 0.5);
    EXPECT_TRUE(journal.empty());  // no frames while paused
    EXPECT_EQ(director->State(), Director::PlayState::Paused);

    director->Resume();
    // The 2 s spent paused are not caught up: the time goes from 0.5 to 0.75.
    Frame(0.25);
    EXPECT_DOUBLE_EQ(director->Time(), 0.75);
    EXPECT_EQ(journal, (std::vector<std::string>{"frame@75 a", "frame@25 c"}));

    // Play on a paused director resumes it too, from where it was.
    director->Pause();
    director->Play();
    Frame(0.25);
    EXPECT_DOUBLE_EQ(director->Time(), 1.0);
}

TEST_F(DirectorTest, AFrameThatStepsOverAClipStillStartsIt) {
    director->Play();
    Frame(0.25);  // time 0
    journal.clear();
    director->Advance(2.4);  // over all of c and into b; within a frame, tracks go in order
    // c ran from 0.5 to 1.5 and was stepped over whole, yet it gets its start and one frame. That
    // frame's clip time is 2.4 - 0.5 = 1.9, not cut to c's duration of 1. b comes first because
    // its track does, although c starts earlier.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"start b", "frame@40 b", "start c", "frame@190 c"}));
    journal.clear();
    director->Advance(10.0);  // past the end: stops at the duration
    // b was still running at 2.4 but gets no closing frame, just its destroy.
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy a", "destroy b", "destroy c"}));
}

TEST_F(DirectorTest, HoldKeepsTheLastFrameUntilStop) {
    director->SetWrapMode(Director::WrapMode::Hold);
    director->Play();
    Frame(0.25);
    director->Advance(10.0);  // past the end: held there, still playing, clips not destroyed
    EXPECT_EQ(director->State(), Director::PlayState::Playing);
    EXPECT_DOUBLE_EQ(director->Time(), director->Duration());
    journal.clear();
    Frames(5, 0.25);
    EXPECT_DOUBLE_EQ(director->Time(), director->Duration());
    // The held time is the duration, where b has already ended, so no clip is left to receive
    // frames.
    EXPECT_TRUE(journal.empty());
    director->Stop();
    EXPECT_EQ(journal, (std::vector<std::string>{"destroy a", "destroy b", "destroy c"}));
    EXPECT_EQ(director->Time(), 0.0);
}

TEST_F(DirectorTest, ACallbackMayStopOrPauseTheDirector) {
    // The hook acts from within a start callback: c pauses at 0.5 and b stops the director at 2.0.
    gHook = [](const std::string& label, const std::string& callback, Director& d) {
        if (label == "c" && callback == "start") {
            d.Pause();  // as a wait clip holds the cut-scene
        }
        if (label == "b" && callback == "start") {
            d.Stop();
        }
    };
    director->Play();
    Frames(3, 0.25);
    EXPECT_EQ(director->State(), Director::PlayState::Paused);
    EXPECT_DOUBLE_EQ(director->Time(), 0.5);
    // The callbacks of that frame still ran after the pause.
    EXPECT_EQ(journal.back(), "frame@0 c");
    director->Resume();
    journal.clear();
    // The sixth of these frames reaches 2.0, where b stops the director; the other four find it
    // stopped and add nothing to the journal.
    Frames(10, 0.25);
    // Stopped inside b's start: b gets no frame, every behaviour is destroyed once.
    EXPECT_EQ(journal,
              (std::vector<std::string>{"frame@75 a", "frame@25 c", "frame@50 c", "frame@75 c",
                                        "start b", "destroy a", "destroy b", "destroy c"}));
    EXPECT_EQ(director->State(), Director::PlayState::Stopped);
}

TEST_F(DirectorTest, StopDestroysTheBehavioursAndPlayMakesNewOnes) {
    director->Play();
    Frames(2, 0.25);
    director->Stop();
    EXPECT_EQ(director->Time(), 0.0);
    EXPECT_EQ(journal.back(), "destroy c");
    journal.clear();
    director->Play();
    // A second Play creates a full new set; behaviours destroyed by Stop are not used again.
    EXPECT_EQ(journal, (std::vector<std::string>{"create a", "create b", "create c"}));
}

TEST_F(DirectorTest, DestroyingTheObjectEndsThePlay) {
    gHook = [this](const std::string& label, const std::string& callback, Director&) {
        if (label == "a" && callback == "start") {
            // Destroys the director while it is calling its first clip. a gets no frame after
            // this, and b and c are destroyed although they never started.
            scene.DestroyImmediate(object);
        }
    };
    director->Play();
    Frame(0.25);
    EXPECT_EQ(journal, (std::vector<std::string>{"create a", "create b", "create c", "start a",
                                                 "destroy a", "destroy b", "destroy c"}));
    // TearDown destroys whatever this points at, so it must not keep the address of an object that
    // is gone.
    object = nullptr;
    Frame(0.25);
}

TEST_F(DirectorTest, PlayOnAwakeStartsInTheFirstFrame) {
    GameObject* other = scene.CreateObject("Intro");
    auto* intro = other->AddComponent<Director>();
    intro->SetAsset(Load(kCutScene));
    EXPECT_FALSE(intro->IsPlaying());
    Frame(0.25);
    EXPECT_TRUE(intro->IsPlaying());
    // The frame that starts the play evaluates time 0, so the clock has not moved yet.
    EXPECT_EQ(intro->Time(), 0.0);
    // TearDown destroys the fixture's own object only. This director's behaviours have to go while
    // the journal and the kinds still exist.
    scene.DestroyImmediate(other);
}

TEST_F(DirectorTest, UnknownKindsAndBadFieldsAreReportedAndTheRestPlays) {
    director->SetAsset(Load(R"({"duration": 3.0, "tracks": [
        {"name": "Mystery", "kind": "NoSuchTrack", "clips": [{"start": 0, "duration": 1}]},
        {"name": "Plain", "kind": "PlainTrack",
         "clips": [{"name": "p", "start": 0, "duration": 1, "fields": {"x": 1}}]},
        {"name": "Bad", "kind": "RecordTrack",
         "clips": [{"name": "q", "start": 0, "duration": 1,
                    "fields": {"label": "q", "repeat": "many"}}]},
        {"name": "Muted", "kind": "RecordTrack", "muted": true,
         "clips": [{"start": 0, "duration": 1, "fields": {"label": "m"}}]}]})"));
    // The capture starts after loading: the text itself is accepted, and unknown kinds and bad
    // fields are reported when Play makes the behaviours.
    LogCapture log;
    director->Play();
    EXPECT_EQ(log.Count(LogLevel::Error, "NoSuchTrack"), 1);
    // The clip gives a field to PlainBehaviour, which has no Reflect to name one.
    EXPECT_EQ(log.Count(LogLevel::Error, "lists no fields"), 1);
    EXPECT_EQ(log.Count(LogLevel::Error, "repeat"), 1);
    // The bad clip keeps its defaults (an empty label); the muted track makes nothing.
    EXPECT_EQ(journal, (std::vector<std::string>{"create "}));
    // A duration given in the text counts, even though the last clip ends at 1.
    EXPECT_DOUBLE_EQ(director->Duration(), 3.0);
}

TEST_F(DirectorTest, MalformedCutScenesAreRefused) {
    // Covers missing keys, a wrong type and times that are no usable number of seconds: negative,
    // text, or as large as 1e12, which is a valid number but still refused.
    const struct {
        const char* text;
        const char* fragment;
    } cases[] = {
        {R"({"tracks": [{"name": "t"}]})", "\"kind\" is missing"},
        {R"({"tracks": [{"kind": "K", "clips": [{"start": -1, "duration": 1}]}]})", "seconds"},
        {R"({"tracks": [{"kind": "K", "clips": [{"duration": 1}]}]})", "\"start\" is missing"},
        {R"({"tracks": {}})", "must be an array"},
        {R"({"duration": "long"})", "seconds"},
        {R"({"tracks": [{"kind": "K", "clips": [{"start": 0, "duration": 1e12}]}]})", "seconds"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        std::string error;
        EXPECT_EQ(TimelineAsset::Parse(c.text, &error), nullptr);
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error;
    }
}

}  // namespace
