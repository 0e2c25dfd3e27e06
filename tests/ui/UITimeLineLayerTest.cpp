// The cut-scene player in the booted game, opened as the tutorial's "timeLine" step opens it:
// the opening over the world scene with the house hidden, the second cut scene after it, the
// skip button, the merge board's return, and entries that are empty or fail to load.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/LoadingController.h"
#include "core/TimeLine2UiControl.h"
#include "core/UIMgr.h"
#include "engine/anim/Director.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/PointerEventData.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "progression/GuideManager.h"
#include "tests/core/BootFixture.h"
#include "ui/UIDialogLayer.h"
#include "ui/UITimeLineLayer.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"

namespace hx::testing {
namespace {

constexpr const char* kMerge = "UIMergeLayer";

class UITimeLineLayerTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        BootAndHearGuideConditions();
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel(kMerge) != nullptr; }, 10.0));
        EventListenerManager::Instance().AddEventListener(
            ListenerType::HideBuildScene, this, [this](const EventArgs& a) {
                const bool* show = a.empty() ? nullptr : std::get_if<bool>(&a[0]);
                shows.push_back(show != nullptr && *show);
            });
    }
    void TearDown() override {
        EventListenerManager::Instance().RemoveEventListener(this);
        BootFixture::TearDown();
    }
    // Shows a tutorial unit of kind "timeLine" on the tutorial's runner, to the unit's end;
    // returns the checker it brought.
    IGuideChecker* ShowUnit(const std::string& iParam) {
        GuideManager& guide = GuideManager::Instance();
        EntityData_GuideCfg row;
        row.stepOpType = "timeLine";
        row.param = iParam;
        engine::RoutineId id = guide.Runner()->StartRoutine(guide.DisplayStepUnit(row));
        engine::RoutineScheduler& routines = guide.Runner()->GetScene()->Routines();
        EXPECT_TRUE(StepUntil([&] { return !routines.IsRunning(id); }, 5.0));
        return guide.OutChecker();
    }
    UITimeLineLayer* Start(const std::string& iParam) {
        checker = ShowUnit(iParam);
        return UIMgr::GetPanel<UITimeLineLayer>();
    }
    static bool Gone() { return GuideManager::IsCheckerDone(UITimeLineLayer::NAME); }
    // Steps until the player plays entry iIndex, reading the dialogs a cut scene opens.
    bool PlayingEntry(int iIndex, double iSeconds = 20.0) {
        return StepUntil(
            [iIndex] {
                const UITimeLineLayer* p = UIMgr::GetPanel<UITimeLineLayer>();
                return p != nullptr && p->IsPlaying && p->TimeLineIndex() == iIndex;
            },
            iSeconds);
    }
    bool RunToTheEnd(double iSeconds = 30.0) {
        return StepUntil(
            [] {
                if (UIDialogLayer* dialog = UIMgr::GetPanel<UIDialogLayer>()) {
                    dialog->ContinueButton()->Press();
                }
                return Gone();
            },
            iSeconds);
    }
    // Whether the house's first part is shown (the house scene hides and shows all of them).
    static bool HouseShown() {
        DogHouseController* house = BuildingManager::Instance().houseController();
        engine::Transform* t = house != nullptr ? house->GetTransform() : nullptr;
        return t != nullptr && t->ChildCount() > 0 && t->GetChild(0)->GetGameObject().ActiveSelf();
    }
    std::vector<bool> shows;
    IGuideChecker* checker = nullptr;
};

TEST_F(UITimeLineLayerTest, TheOpeningPlaysOverTheWorldSceneThenTheSecondAndThePanelCloses) {
    const std::string second = LoadingController::kOpeningCutScene;
    ASSERT_TRUE(HouseShown());
    UITimeLineLayer* player = Start(std::string("TimeLineGo;") + second);
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(checker, player);
    EXPECT_FALSE(player->CheckGuideStepEnd());
    EXPECT_EQ(UIMgr::GetPanel(kMerge), nullptr);  // closed while the cut scenes play
    // A second open of the step leaves the open player as it is.
    EXPECT_EQ(ShowUnit("TimeLineGo"), player);
    EXPECT_EQ(player->TimeLineIndex(), 0);

    ASSERT_TRUE(PlayingEntry(0));
    ASSERT_NE(player->WorldGO(), nullptr);
    ASSERT_NE(player->TimelineGO(), nullptr);
    EXPECT_EQ(player->TimelineGO()->Name(), "TimeLineGo");
    ASSERT_NE(player->Control(), nullptr);
    EXPECT_EQ(player->TimelineView()->GetRenderTexture(), player->Control()->Texture());
    EXPECT_NE(player->Control()->Texture(), nullptr);
    EXPECT_EQ(shows, std::vector<bool>{false});  // the house is hidden
    EXPECT_FALSE(HouseShown());
    engine::Director* opening = player->Control()->TimelineDirector.Get();
    ASSERT_NE(opening, nullptr);
    EXPECT_TRUE(opening->IsPlaying());
    EXPECT_EQ(opening->GetWrapMode(), engine::Director::WrapMode::Hold);

    // The opening ends: the house shows again and the second loads; the world scene goes once
    // the second is set up.
    engine::Handle<engine::GameObject> world = player->WorldGO();
    ASSERT_TRUE(StepUntil([player] { return player->TimeLineIndex() == 1; }, 10.0));
    EXPECT_EQ(shows, (std::vector<bool>{false, true}));
    EXPECT_TRUE(HouseShown());
    EXPECT_NE(world.Get(), nullptr);
    ASSERT_TRUE(PlayingEntry(1));
    Step(2);
    EXPECT_EQ(world.Get(), nullptr);
    EXPECT_EQ(player->TimelineGO()->Name(), second);
    EXPECT_EQ(shows, (std::vector<bool>{false, true}));  // the second keeps the house shown

    ASSERT_TRUE(RunToTheEnd());
    EXPECT_TRUE(shows.back());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel(kMerge) != nullptr; }, 5.0));
}

TEST_F(UITimeLineLayerTest, SkipClosesAtOnceAndTheMergeBoardComesBack) {
    UITimeLineLayer* player = Start("TimeLineGo;TimeLineGo_Game_CameraMove");
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(PlayingEntry(0));
    engine::Handle<engine::GameObject> world = player->WorldGO();
    engine::Handle<engine::GameObject> scene = player->TimelineGO();
    ASSERT_NE(world.Get(), nullptr);
    engine::Transform* next = player->GetGameObject()->GetTransform().Find("btn_next");
    ASSERT_NE(next, nullptr);
    ASSERT_TRUE(next->GetGameObject().GetComponent<engine::ui::Button>()->Press());
    Step(2);
    EXPECT_TRUE(Gone());
    EXPECT_EQ(world.Get(), nullptr);
    EXPECT_EQ(scene.Get(), nullptr);
    EXPECT_TRUE(shows.back());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel(kMerge) != nullptr; }, 5.0));
}

// In every shipped cut scene, the tutorial's camera move included (its own canvas once drew at
// 2900, above the player), a tap on the skip button reaches the skip button.
TEST_F(UITimeLineLayerTest, TheSkipButtonIsOnTopAndTakesTheTapInEveryCutScene) {
    for (const char* scene : {"TimeLineGo", "TimeLineGo_Game_CameraMove"}) {
        UITimeLineLayer* player = Start(scene);
        ASSERT_NE(player, nullptr) << scene;
        ASSERT_TRUE(PlayingEntry(0)) << scene;
        Step(2);
        engine::Transform* next = player->GetGameObject()->GetTransform().Find("btn_next");
        ASSERT_NE(next, nullptr);
        ASSERT_TRUE(next->GetGameObject().ActiveInHierarchy()) << scene;
        auto* rect = next->GetGameObject().GetComponent<engine::ui::RectTransform>();
        ASSERT_NE(rect, nullptr);
        const auto corners = rect->WorldCorners();
        const glm::vec2 centre((corners[0].x + corners[2].x) * 0.5f,
                               (corners[0].y + corners[2].y) * 0.5f);
        engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
        ASSERT_NE(events, nullptr);
        const auto hits = events->RaycastAll(centre);
        ASSERT_FALSE(hits.empty()) << scene;
        engine::GameObject* top = hits.front().gameObject.Get();
        bool onSkip = false;
        for (engine::Transform* t = top != nullptr ? &top->GetTransform() : nullptr; t != nullptr;
             t = t->Parent()) {
            onSkip = onSkip || t == next;
        }
        EXPECT_TRUE(onSkip) << scene << ": the tap lands on "
                            << (top != nullptr ? top->Name() : std::string("nothing"));
        ASSERT_TRUE(next->GetGameObject().GetComponent<engine::ui::Button>()->Press());
        ASSERT_TRUE(StepUntil([] { return Gone(); }, 5.0)) << scene;
        Step(5);
    }
}

TEST_F(UITimeLineLayerTest, EmptyAndUnloadableEntriesAreSkippedAndThePlayerStillEnds) {
    struct Case {
        const char* param;
        int errors;  // cut scenes that fail to load, each logged
    };
    const Case cases[] = {
        {"", 0},                            // a step without cut scenes: closes at once
        {";;", 0},                          // only empty names
        {"NoSuchCutScene", 1},              // fails to load: logged, counted as played
        {";NoSuchCutScene;TimeLineGo", 1},  // the rest still plays
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.param);
        engine::LogCapture log;
        shows.clear();
        Start(c.param);
        ASSERT_TRUE(RunToTheEnd()) << "the tutorial step would wait for ever";
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "LoadTimeline():cut scene NoSuchCutScene"),
                  c.errors);
        EXPECT_TRUE(shows.empty() || shows.back());
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel(kMerge) != nullptr; }, 5.0));
    }
}

TEST_F(UITimeLineLayerTest, ALoadedCutSceneWaitsStoppedWhileTheLoadingPanelIsOpen) {
    UIMgr::OpenPanel("UILoading", PanelLevel::Forward);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UILoading") != nullptr; }, 3.0));
    UITimeLineLayer* player = Start("TimeLineGo");
    ASSERT_NE(player, nullptr);
    ASSERT_TRUE(StepUntil([player] { return player->Control() != nullptr; }, 5.0));
    Step(30);
    EXPECT_FALSE(player->IsPlaying);
    EXPECT_FALSE(player->Control()->TimelineDirector->IsPlaying());
    EXPECT_TRUE(shows.empty());
    UIMgr::ClosePanel("UILoading");
    ASSERT_TRUE(PlayingEntry(0, 3.0));
    EXPECT_EQ(shows, std::vector<bool>{false});
}

}  // namespace
}  // namespace hx::testing
