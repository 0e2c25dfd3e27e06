// Cut-scene tracks in a booted game: a dialog clip opens the dialog panel and holds the
// cut-scene until its sentences are read, wait clips hold until their event, trigger clips
// raise theirs and hide or show the builder, and the cut-scene shows in a raw image.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/GameLog.h"
#include "core/LoadingController.h"
#include "core/TimeLine2UiControl.h"
#include "core/TimeLineTracks.h"
#include "core/UIMgr.h"
#include "engine/anim/Director.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "ui/UIDialogLayer.h"
#include "workers/Player.h"
#include "workers/WorkersFactory.h"

namespace hx::testing {
namespace {

// Boots the game up to its menu and counts the dialog open and close events in members the tests
// read. Cut-scenes are started by Play and moved on frame by frame, so each check falls at a known
// point of the timeline.
class CutSceneTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        // A failed assertion here leaves SetUp at once; gtest then skips the test body but still
        // calls TearDown.
        ASSERT_TRUE(WaitFor([] { return UIMgr::GetPanel("UIMenu") != nullptr; }));
        StopTutorial();  // the cut scenes here open the dialog themselves
        EventListenerManager::Instance().AddEventListener(
            "OpenTimeLineDialog", this, EventListenerManager::Callback([this] { ++opens; }));
        EventListenerManager::Instance().AddEventListener(
            "CloseTimeLineDialog", this, EventListenerManager::Callback([this] { ++closes; }));
        GameLog::SetLevel(GameLogLevel::Max);
    }
    void TearDown() override {
        // The callbacks capture the fixture, and one test's callback captures a local counter. All
        // are registered under this owner and are dropped before the base class tears the game
        // down, so that no event raised then can reach them.
        EventListenerManager::Instance().RemoveEventListener(this);
        BootFixture::TearDown();
    }
    // Tests the condition before each step, so one that already holds costs no frame. The default
    // of 900 frames is 30 seconds of game time. The condition is evaluated once more for the
    // result, so that one met by the last step still counts; it should have no side effects.
    bool WaitFor(const std::function<bool()>& iDone, int iFrames = 30 * 30) {
        for (int i = 0; i < iFrames && !iDone(); ++i) {
            Frame();
        }
        return iDone();
    }
    void Frame() { app->Step(1.0 / 30.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // Plays the cut-scene on a new object with a TimeLine2UiControl and a raw image.
    engine::Director* Play(const std::string& iJson) {
        std::string error;
        auto asset = engine::TimelineAsset::Parse(iJson, &error);
        // The ASSERT macros need a function returning void, so a parse error is only recorded here
        // and the setup goes on.
        EXPECT_NE(asset, nullptr) << error;
        engine::GameObject* object = app->GetScene().CreateObject("CutScene");
        auto* image = object->AddComponent<engine::ui::RawImage>();
        auto* director = object->AddComponent<engine::Director>();
        // With play on awake off, the cut-scene starts at the Play() call below, once the asset,
        // the control and its image are all in place.
        director->SetPlayOnAwake(false);
        director->SetAsset(asset);
        control = object->AddComponent<TimeLine2UiControl>();
        control->TimeLineRawImg = image;
        control->NeedZoomCamera = false;
        director->Play();
        return director;
    }
    // Seconds of cut-scene time at 30 frames a second, bounded.
    void Run(engine::Director* iDirector, double iSeconds) {
        // Leaves early when the cut-scene pauses as well as when it stops, so callers check
        // State() afterwards to tell the two apart. For example, 4.0 seconds allow at most 120
        // frames.
        for (int i = 0; i < static_cast<int>(iSeconds * 30.0) && iDirector->IsPlaying(); ++i) {
            Frame();
        }
    }

    int opens = 0;
    int closes = 0;
    // The control of the cut-scene Play made last. It is not cleared when that object is
    // destroyed, so read it only while the object lives.
    TimeLine2UiControl* control = nullptr;
};

// The clip covers 0.2 to 2.2 seconds, which leaves the panel some frames to load before the clip
// is over.
constexpr const char* kDialog = R"({"duration": 3.0, "tracks": [
  {"name": "Talk", "kind": "DialogPlayTrack",
   "clips": [{"name": "hello", "start": 0.2, "duration": 2.0,
              "fields": {"textList": ["Welcome to the island!", "Let's build a house."]}}]}]})";

TEST_F(CutSceneTest, ADialogHoldsTheCutSceneUntilItsSentencesAreRead) {
    engine::Director* director = Play(kDialog);
    ASSERT_TRUE(WaitFor([] { return UIDialogLayer::Showing(); }));
    Frame();
    auto* dialog = dynamic_cast<UIDialogLayer*>(UIMgr::GetPanel(UIDialogLayer::NAME));
    ASSERT_NE(dialog, nullptr);
    EXPECT_EQ(director->State(), engine::Director::PlayState::Paused);
    EXPECT_EQ(opens, 1);
    EXPECT_EQ(dialog->ShownSentence(), "Welcome to the island!");
    const double heldAt = director->Time();
    Frames(30);
    // An exact comparison: 30 frames, a full second, must not move the time at all.
    EXPECT_DOUBLE_EQ(director->Time(), heldAt) << "the cut-scene holds while the dialog is open";

    ASSERT_NE(dialog->ContinueButton(), nullptr);
    // Each press finishes one sentence. The first brings up the second sentence with the cut-scene
    // still held; the second press closes the dialog and lets it go on.
    EXPECT_TRUE(dialog->ContinueButton()->Press());
    Frame();  // the next sentence follows on the next frame
    EXPECT_EQ(dialog->ShownSentence(), "Let's build a house.");
    EXPECT_EQ(director->State(), engine::Director::PlayState::Paused);
    EXPECT_TRUE(dialog->ContinueButton()->Press());
    Frame();
    EXPECT_EQ(closes, 1);
    EXPECT_TRUE(director->IsPlaying());
    Run(director, 4.0);
    EXPECT_EQ(opens, 1) << "a dialog clip holds once";
    EXPECT_EQ(director->State(), engine::Director::PlayState::Stopped);
}

TEST_F(CutSceneTest, ADialogThatCannotOpenInTimeLetsTheCutScenePlayOn) {
    // Made before the cut-scene starts so that it catches lines from the first frame on.
    engine::LogCapture log;
    // The panel loads on a later frame; this cut-scene is over by then.
    engine::Director* director = Play(R"({"tracks": [{"name": "Talk", "kind": "DialogPlayTrack",
        "clips": [{"name": "quick", "start": 0.0, "duration": 0.01,
                   "fields": {"textList": ["Hi"]}}]}]})");
    // A frame is about 0.033 seconds and the clip lasts 0.01, so a single step passes over all of
    // it.
    Run(director, 1.0);
    EXPECT_EQ(director->State(), engine::Director::PlayState::Stopped);
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the cut-scene plays on"), 1);
}

TEST_F(CutSceneTest, WaitClipsHoldUntilTheirEventOnce) {
    struct Case {
        const char* name;
        bool before;  // the event comes before the clip starts
    };
    for (const Case& c : {Case{"event during the hold", false}, Case{"event before", true}}) {
        SCOPED_TRACE(c.name);
        // Both cases share one fixture, so the counters start again for each.
        opens = closes = 0;
        engine::Director* director = Play(R"({"duration": 2.0, "tracks": [
          {"name": "Wait", "kind": "WaitEventTrack",
           "clips": [{"name": "w", "start": 0.5, "duration": 0.5,
                      "fields": {"Event": "OnBuildingFinished"}}]}]})");
        // One frame puts the early event at about 0.03 seconds, well ahead of the clip's start at
        // 0.5.
        Frame();
        if (c.before) {
            EventListenerManager::Instance().Trigger("OnBuildingFinished");
        }
        // With the frame above this makes 31 frames, about 1.03 seconds. That is past the clip's
        // start, so a cut-scene still waiting is held by now, and one that had its event is beyond
        // the clip.
        Frames(30);
        if (!c.before) {
            EXPECT_EQ(director->State(), engine::Director::PlayState::Paused);
            EXPECT_EQ(opens, 1);
            EventListenerManager::Instance().Trigger("OnBuildingFinished");
        }
        EventListenerManager::Instance().Trigger("OnBuildingFinished");  // a second one: nothing
        EXPECT_EQ(closes, 1);
        Run(director, 3.0);
        EXPECT_EQ(director->State(), engine::Director::PlayState::Stopped);
        // The counts are the same for both orders: an event that came early still gives one open
        // and one close.
        EXPECT_EQ(opens, 1);
        EXPECT_EQ(closes, 1);
        engine::DestroyImmediate(director->GetGameObject());
    }
}

TEST_F(CutSceneTest, TriggerClipsHideTheBuilderAndShowItAgain) {
    Player* player = WorkersFactory::Instance().Player.Get();
    ASSERT_NE(player, nullptr);
    int raised = 0;
    // Registered under the fixture as owner, so TearDown removes it together with the others.
    EventListenerManager::Instance().AddEventListener(
        "PlayerSetFalse", this, EventListenerManager::Callback([&raised] { ++raised; }));
    engine::Director* director = Play(R"({"duration": 1.5, "tracks": [
      {"name": "Hide", "kind": "TrigEventTrack",
       "clips": [{"name": "h", "start": 0.2, "duration": 0.3,
                  "fields": {"Event": "PlayerSetFalse", "isDestroyTrig": true}}]}]})");
    // Ten frames reach about 0.33 seconds, inside the clip from 0.2 to 0.5: its start has raised
    // the event and its end has not come yet.
    Frames(10);
    EXPECT_EQ(raised, 1);
    EXPECT_FALSE(player->Visible());
    // Hiding shows in two places, the visible flag and a scale of zero, and both must be restored
    // at the end.
    EXPECT_EQ(player->GetTransform()->LocalScale(), glm::vec3(0.0f));
    Run(director, 2.0);
    EXPECT_EQ(director->State(), engine::Director::PlayState::Stopped);
    EXPECT_TRUE(player->Visible());
    EXPECT_EQ(player->GetTransform()->LocalScale(), glm::vec3(1.0f));
    EXPECT_EQ(raised, 2) << "isDestroyTrig raises the event again at the end";
}

TEST_F(CutSceneTest, BadClipsAreSkippedWithALine) {
    engine::LogCapture log;
    engine::Director* director = Play(R"({"duration": 1.0, "tracks": [
      {"name": "w", "kind": "WaitEventTrack", "clips": [{"name": "a", "start": 0.0,
        "duration": 0.5, "fields": {"Event": ""}}]},
      {"name": "t", "kind": "TrigEventTrack", "clips": [{"name": "b", "start": 0.0,
        "duration": 0.5, "fields": {"Event": ""}}]},
      {"name": "x", "kind": "NoSuchTrack", "clips": [{"name": "c", "start": 0.0,
        "duration": 0.5}]}]})");
    Run(director, 2.0);
    // Had one of the clips held the cut-scene, Run would have returned on the pause and the state
    // would be Paused.
    EXPECT_EQ(director->State(), engine::Director::PlayState::Stopped);
    EXPECT_EQ(opens, 0);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "names no event"), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "unknown track kind \"NoSuchTrack\""), 1);
}

TEST_F(CutSceneTest, TheCutSceneShowsInARawImageUntilDestroyed) {
    engine::Director* director = Play(kDialog);
    // Three frames are 0.1 seconds, before the dialog clip starts, so the picture is checked while
    // the cut-scene plays freely.
    Frames(3);
    ASSERT_NE(control->Texture(), nullptr);
    EXPECT_EQ(control->TimeLineRawImg.Get()->GetRenderTexture(), control->Texture());
    engine::SceneCamera* main = engine::SceneCamera::Main();
    ASSERT_NE(main, nullptr);
    // Play sets up no camera for the cut-scene, so the main camera draws into its texture.
    EXPECT_EQ(main->TargetTexture(), control->Texture());
    engine::DestroyImmediate(director->GetGameObject());
    Frame();
    // Destroying the cut-scene must give the main camera back; otherwise it would go on drawing
    // into the cut-scene's texture.
    EXPECT_EQ(main->TargetTexture(), nullptr);
    // The events no longer reach a destroyed cut-scene.
    EventListenerManager::Instance().Trigger("CloseTimeLineDialog");
}

// The opening cut-scene a new player's first load keeps loaded: its own camera draws into the
// raw image, the builder hides, the dialog holds it for its two sentences, the builder shows.
TEST_F(CutSceneTest, TheOpeningCutScenePlaysWithItsDialog) {
    std::string error;
    engine::AssetPtr asset = engine::AssetManager::Instance().Fetch(
        engine::AssetRequest::FromBundle(LoadingController::kOpeningCutSceneBundle,
                                         LoadingController::kOpeningCutScene),
        &error);
    ASSERT_NE(asset, nullptr) << error;
    EXPECT_TRUE(LoadingController::Instance().Loader().Holds(asset))
        << "preloaded for a new player";
    std::optional<engine::Template> tpl = engine::Template::Parse(asset->Bytes(), &error);
    ASSERT_TRUE(tpl.has_value()) << error;
    // Built from the template and not by Play, so the fixture's control stays null and the
    // components are taken from the new object. The test makes no Play() call either: the
    // cut-scene starts by itself.
    engine::GameObject* cutScene = engine::Instantiate(*tpl, app->GetScene());
    ASSERT_NE(cutScene, nullptr);
    auto* director = cutScene->GetComponent<engine::Director>();
    auto* ui = cutScene->GetComponent<TimeLine2UiControl>();
    ASSERT_NE(director, nullptr);
    ASSERT_NE(ui, nullptr);
    Player* player = WorkersFactory::Instance().Player.Get();
    ASSERT_NE(player, nullptr);

    ASSERT_TRUE(WaitFor([] { return UIDialogLayer::Showing(); }));
    Frame();
    EXPECT_EQ(director->State(), engine::Director::PlayState::Paused);
    EXPECT_FALSE(player->Visible());
    ASSERT_EQ(ui->TimelineCamera.size(), 1u);
    ASSERT_NE(ui->TimelineCamera[0].Get(), nullptr);
    // Here the cut-scene's own camera gets the texture, unlike the test above, where the main
    // camera does.
    EXPECT_EQ(ui->TimelineCamera[0]->TargetTexture(), ui->Texture());
    ASSERT_NE(ui->TimeLineRawImg.Get(), nullptr);
    EXPECT_EQ(ui->TimeLineRawImg->GetRenderTexture(), ui->Texture());

    auto* dialog = dynamic_cast<UIDialogLayer*>(UIMgr::GetPanel(UIDialogLayer::NAME));
    ASSERT_NE(dialog, nullptr);
    for (int tap = 0; tap < 2; ++tap) {
        // Still held before each tap: the first only moves on to the second sentence, and the
        // release comes after the second tap.
        EXPECT_EQ(director->State(), engine::Director::PlayState::Paused) << tap;
        EXPECT_TRUE(dialog->ContinueButton()->Press());
        Frame();
    }
    EXPECT_TRUE(director->IsPlaying());
    // At most 180 frames; another hold on the way would end the run early and fail the check for
    // Stopped.
    Run(director, 6.0);
    EXPECT_EQ(director->State(), engine::Director::PlayState::Stopped);
    EXPECT_TRUE(player->Visible());
}

}  // namespace
}  // namespace hx::testing
