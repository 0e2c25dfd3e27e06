// The first-run tutorial played on the booted game from an empty data folder, headless, the way
// a new player meets it: dialogs confirmed with their continue button, the gated moves dropped
// through the board's widgets, the buy button and the build card pressed by name. It completes,
// lets the board's timed drops run again, and is remembered across a restart; a quit while a
// group waits resumes at that group.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "merge/MergeController.h"
#include "merge/UIBuyBtnLayer.h"
#include "merge/UIMergeLayer.h"
#include "merge/UIUnlockWorkManLayer.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "progression/UIGuideLayer.h"
#include "tasks/ResourceStationManager.h"
#include "tests/core/BootFixture.h"
#include "tests/progression/TokenDrag.h"
#include "ui/UIDialogLayer.h"
#include "ui/UIQuickBuildLayer.h"
#include "ui/UITimeLineLayer.h"
#include "workers/WorkersFactory.h"
#include "world/UIBuildItem.h"

namespace hx::testing {
namespace {

constexpr const char* kModule = "gamestart";
constexpr int kFirstToken = 1001;
constexpr int kMergeUnit = 6;  // the gated merge's unit index in the shipped table

class GuidePlayBootTest : public BootFixture {
  protected:
    // These tests play the opening tutorial themselves.
    void SetUp() override {
        BootFixture::SetUp();
        playTutorial = true;
    }
    // Boots over the fixture's data folder and waits for the board and its buy button.
    void Boot() {
        MakeApp();
        ASSERT_NE(GameBoot::Start(*app), nullptr);
        ASSERT_TRUE(StepUntil([] { return Buy() != nullptr && Board() != nullptr; }, 60.0))
            << "the board and its buy button did not open";
    }
    // Quits (the game saves) and ends the run; the data folder stays.
    void QuitAndEnd() {
        app->Quit();
        app->Run();
        EndRun();
    }
    static UIMergeLayer* Board() { return UIMgr::GetPanel<UIMergeLayer>(); }
    static UIBuyBtnLayer* Buy() { return UIMgr::GetPanel<UIBuyBtnLayer>(); }
    static GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    static PlatformUnitInfo& Slot(int i) {
        return Data().GetMergeItemsInfo()->unitInfoList.at(static_cast<std::size_t>(i));
    }
    static bool Press(Panel* iPanel, const std::string& iPath) {
        engine::Transform* t =
            iPanel != nullptr ? iPanel->GetGameObject()->GetTransform().Find(iPath) : nullptr;
        auto* button =
            t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
        return button != nullptr && button->Press();
    }
    // The instance id of the open dialog panel, or -1: a new dialog is a new panel object, and
    // an optimised build may place it at the address of the one closed before.
    static std::int64_t OpenDialogId() {
        UIDialogLayer* d = UIMgr::GetPanel<UIDialogLayer>();
        return d != nullptr ? d->InstanceId() : -1;
    }
    // Waits for a tutorial dialog (not one already confirmed) and presses its continue button.
    void Confirm(const std::string& iWhat) {
        ASSERT_TRUE(StepUntil(
            [this] {
                UIDialogLayer* d = UIMgr::GetPanel<UIDialogLayer>();
                return d != nullptr && d->InstanceId() != lastDialogId_ && !d->CheckGuideStepEnd();
            },
            30.0))
            << "no dialog: " << iWhat;
        UIDialogLayer* dialog = UIMgr::GetPanel<UIDialogLayer>();
        lastDialogId_ = dialog->InstanceId();
        ASSERT_NE(dialog->ContinueButton(), nullptr);
        // The box shows after its opening clip; the button answers once it is up, and each
        // press moves on by one sentence until the box closes.
        ASSERT_TRUE(StepUntil([dialog] { return dialog->ContinueButton()->Press(); }, 5.0))
            << iWhat;
        const std::int64_t id = lastDialogId_;
        ASSERT_TRUE(StepUntil(
            [id] {
                if (OpenDialogId() != id) {
                    return true;
                }
                UIMgr::GetPanel<UIDialogLayer>()->ContinueButton()->Press();
                return false;
            },
            10.0))
            << "the dialog stayed: " << iWhat;
    }
    bool OverlayShown() {
        return StepUntil([] { return UIMgr::GetPanel<UIGuideLayer>() != nullptr; }, 20.0);
    }
    // A token dragged from its slot to the screen point and let go there, through the widget.
    void DropToken(int iFrom, glm::vec2 iAt) {
        ASSERT_TRUE(DragTokenWidget(*Board(), iFrom, iAt)) << "no token widget on slot " << iFrom;
        Step(5);
    }
    static glm::vec2 Island() { return {375.0f, 800.0f}; }
    static int Logged(const std::string& iName) {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            n += name == iName ? 1 : 0;
        }
        return n;
    }
    // From boot to the gated merge: the welcome, the cut-scene, the merge's introduction.
    void PlayToTheMerge() {
        ASSERT_TRUE(StepUntil([] { return Slot(0).ItemId == kFirstToken; }, 20.0))
            << "no first token";
        EXPECT_TRUE(Board()->BoxPaused());
        ASSERT_NO_FATAL_FAILURE(Confirm("welcome"));
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UITimeLineLayer") != nullptr; }, 20.0))
            << "no opening cut-scene";
        ASSERT_NO_FATAL_FAILURE(Confirm("the cut-scene's own dialog"));
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UITimeLineLayer") == nullptr; }, 30.0))
            << "the cut-scene did not end";
        ASSERT_TRUE(StepUntil([] { return Slot(1).ItemId == kFirstToken; }, 20.0))
            << "no second token";
        ASSERT_NO_FATAL_FAILURE(Confirm("merge introduction"));
        ASSERT_TRUE(OverlayShown()) << "no arrow for the merge";
    }

    // A player past the first run: the opening module is recorded complete and stopped.
    static void PassFirstRun() {
        GuideManager& guide = GuideManager::Instance();
        if (guide.ISAnyGuidePlaying()) {
            guide.StopGuideRoutines();
        }
        guide.CompleteModule(kModule);
        EventListenerManager::Instance().Trigger(ListenerType::OnCleanPlatformItemOperation);
        UIMgr::ClosePanel(UIDialogLayer::NAME);
        UIMgr::ClosePanel(UIGuideLayer::NAME);
    }
    // The overlay's pointer lies on the control: the cut-out around it lets the tap through.
    static void ExpectPointerOn(const std::string& iParam, Panel* iPanel,
                                const std::string& iPath) {
        UIGuideLayer* overlay = UIMgr::GetPanel<UIGuideLayer>();
        ASSERT_NE(overlay, nullptr);
        engine::Transform* control =
            iPanel != nullptr ? iPanel->GetGameObject()->GetTransform().Find(iPath) : nullptr;
        ASSERT_NE(control, nullptr) << iPath;
        ASSERT_TRUE(control->GetGameObject().ActiveInHierarchy()) << iPath << " is not shown";
        const glm::vec3 at = overlay->PointerWorldPos(iParam);
        const glm::vec3 centre = control->Position();
        const glm::vec2 cut = overlay->GetCutOutSize(iParam);
        EXPECT_LT(std::abs(at.x - centre.x), cut.x / 2.0f) << iPath;
        EXPECT_LT(std::abs(at.y - centre.y), cut.y / 2.0f) << iPath;
    }

    std::int64_t lastDialogId_ = -1;
};

TEST_F(GuidePlayBootTest, ANewPlayerPlaysTheFirstRunToItsEndAndARestartRemembersIt) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_FALSE(GuideManager::Instance().IsCompleteModule(kModule));
    ASSERT_NO_FATAL_FAILURE(PlayToTheMerge());

    // The gate allows exactly the merge of slot 0 onto slot 1: the other way round is refused.
    ASSERT_NO_FATAL_FAILURE(DropToken(1, Board()->GetGridPosById(0)));
    EXPECT_EQ(Slot(0).ItemId, kFirstToken);
    EXPECT_EQ(Slot(1).ItemId, kFirstToken);
    ASSERT_NO_FATAL_FAILURE(DropToken(0, Board()->GetGridPosById(1)));
    EXPECT_EQ(Slot(0).ItemId, -1);
    ASSERT_EQ(Slot(1).ItemId, kFirstToken + 1);

    // The new worker's panel is waited on, then the worker goes to the island.
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIUnlockWorkManLayer>() != nullptr; }, 10.0));
    // Its close button answers once the panel is up.
    ASSERT_TRUE(StepUntil(
        [] { return Press(UIMgr::GetPanel<UIUnlockWorkManLayer>(), "img_bg/btn_close"); }, 5.0));
    // The merged worker goes to the island.
    ASSERT_NO_FATAL_FAILURE(Confirm("send introduction"));
    ASSERT_TRUE(OverlayShown()) << "no arrow for the island";
    ASSERT_NO_FATAL_FAILURE(DropToken(1, Island()));
    EXPECT_EQ(Slot(1).State, PlatformUnitState::Used);

    // The buy button, then the build card on the quick-build board; a new player's coins pay
    // for neither, so the pointers end with their dialogs.
    ASSERT_TRUE(OverlayShown()) << "no pointer at the buy button";
    Press(Buy(), "ani/btn_buy");
    ASSERT_NO_FATAL_FAILURE(Confirm("buy button"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIQuickBuildLayer>() != nullptr; }, 10.0))
        << "the build board did not open";
    // The build card's claim button is live once the board has had its first frame (short of
    // gold it only says so).
    ASSERT_TRUE(StepUntil(
        [] {
            UIQuickBuildLayer* board = UIMgr::GetPanel<UIQuickBuildLayer>();
            return board != nullptr && board->CloseAccepted() && board->Item() != nullptr &&
                   board->Item()->curState == AchivementState::canAchive;
        },
        5.0));
    ASSERT_TRUE(StepUntil(
        [] { return Press(UIMgr::GetPanel<UIQuickBuildLayer>(), "img_box/item/btn_claim"); }, 5.0));
    ASSERT_NO_FATAL_FAILURE(Confirm("build card"));
    ASSERT_NO_FATAL_FAILURE(Confirm("farewell"));

    ASSERT_TRUE(StepUntil([] { return GuideManager::Instance().IsCompleteModule(kModule); }, 10.0));
    EXPECT_FALSE(GuideManager::Instance().ISAnyGuidePlaying());
    EXPECT_EQ(UIMgr::GetPanel<UIQuickBuildLayer>(), nullptr);
    EXPECT_FALSE(Board()->BoxPaused());  // timed drops run again
    EXPECT_TRUE(MergeController::CheckCanOperate(PlatformItemOperation::recycle, 3, -1));
    EXPECT_EQ(Logged("tutorial_step"), 11);  // once per group

    // A box waiting on the board opens at the next load, now that the tutorial is done.
    MergeController::GiveBoxItem(kFirstToken, BOXType::Normal);
    int box = -1;
    for (int i = 0; i < Board()->SlotCount() && box < 0; ++i) {
        box = Slot(i).State == PlatformUnitState::InBox ? i : -1;
    }
    ASSERT_GE(box, 0);
    ASSERT_NO_FATAL_FAILURE(QuitAndEnd());
    ASSERT_NO_FATAL_FAILURE(Boot());
    EXPECT_TRUE(GuideManager::Instance().IsCompleteModule(kModule));
    EXPECT_TRUE(GuideManager::Instance().GuideInfo.CompleteModule.at(kModule));
    EXPECT_EQ(Slot(box).State, PlatformUnitState::Idle);
    EXPECT_EQ(Slot(box).ItemId, kFirstToken);
    Step(60);
    EXPECT_FALSE(GuideManager::Instance().ISAnyGuidePlaying());
    EXPECT_EQ(UIMgr::GetPanel<UIGuideLayer>(), nullptr);
    EXPECT_EQ(UIMgr::GetPanel<UIDialogLayer>(), nullptr);
}

// A new player's island stays empty while the opening tutorial leads up to its cut scene and
// the cut scene plays: the builder and the stations come once it has ended.
TEST_F(GuidePlayBootTest, TheWorkersComeOnceTheOpeningCutSceneHasEnded) {
    Boot();
    auto builder = [] { return WorkersFactory::Instance().Player.Get(); };
    ASSERT_TRUE(StepUntil([] { return Slot(0).ItemId == kFirstToken; }, 20.0));
    EXPECT_EQ(builder(), nullptr);
    Confirm("welcome");
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UITimeLineLayer") != nullptr; }, 20.0));
    Step(30);
    EXPECT_EQ(builder(), nullptr) << "the builder came while the cut scene plays";
    EXPECT_TRUE(ResourceStationManager::Instance().Records().empty());
    Confirm("the cut-scene's own dialog");
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UITimeLineLayer") == nullptr; }, 30.0));
    ASSERT_TRUE(StepUntil([&builder] { return builder() != nullptr; }, 2.0))
        << "no builder after the cut scene";
    EXPECT_TRUE(
        StepUntil([] { return !ResourceStationManager::Instance().Records().empty(); }, 2.0));
}

TEST_F(GuidePlayBootTest, AQuitWhileTheMergeWaitsResumesAtTheMergeWithBothTokens) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    ASSERT_NO_FATAL_FAILURE(PlayToTheMerge());
    EXPECT_EQ(GuideManager::Instance().GetNextStep(kModule), kMergeUnit);
    ASSERT_NO_FATAL_FAILURE(QuitAndEnd());

    ASSERT_NO_FATAL_FAILURE(Boot());
    EXPECT_EQ(GuideManager::Instance().GetNextStep(kModule), kMergeUnit);
    ASSERT_TRUE(OverlayShown()) << "the merge's arrow did not come back";
    // Nothing was dropped again: the two tokens of the first run wait for the merge.
    EXPECT_EQ(Slot(0).ItemId, kFirstToken);
    EXPECT_EQ(Slot(1).ItemId, kFirstToken);
    EXPECT_EQ(Slot(2).ItemId, -1);
    ASSERT_NO_FATAL_FAILURE(DropToken(0, Board()->GetGridPosById(1)));
    EXPECT_EQ(Slot(1).ItemId, kFirstToken + 1);
}

// The energy module's pointer ends with its dialog; the super builder's lies on the button its
// dialog names, and the tap on it ends the module. Both give the board back.
TEST_F(GuidePlayBootTest, TheEnergyAndSuperBuilderModulesEndAndGiveTheBoardBack) {
    ASSERT_NO_FATAL_FAILURE(Boot());
    PassFirstRun();
    Step(5);

    // A full energy bar: the module's start closes the board, which it opens again, and keeps
    // the buy button (a base panel); its pointer ends with its dialog.
    Data().playerInfo.MergeEnergy(MergeController::GetMaxEnergy());
    Buy()->RefreshEnergy();
    EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent, {"energyfull"});
    ASSERT_TRUE(OverlayShown());
    ASSERT_NO_FATAL_FAILURE(Confirm("energy text"));
    EXPECT_TRUE(
        StepUntil([] { return GuideManager::Instance().IsCompleteModule("energyfull"); }, 10.0));
    EXPECT_NE(Board(), nullptr);
    EXPECT_NE(Buy(), nullptr);
    EXPECT_EQ(UIMgr::GetPanel<UIGuideLayer>(), nullptr);
    Step(10);

    EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent, {"superbuilder"});
    ASSERT_NO_FATAL_FAILURE(Confirm("super builder text"));
    ASSERT_TRUE(OverlayShown());
    Panel* button = UIMgr::GetPanel("UISuperBuilderBtnLayer");
    ExpectPointerOn("90:494", button, "btn_superBuilder");
    ASSERT_TRUE(Press(button, "btn_superBuilder"));
    EXPECT_TRUE(
        StepUntil([] { return GuideManager::Instance().IsCompleteModule("superbuilder"); }, 10.0));
    EXPECT_NE(UIMgr::GetPanel("UISuperBuilderLayer"), nullptr);  // the free offer
    EXPECT_NE(Board(), nullptr);
    EXPECT_NE(Buy(), nullptr);
}

}  // namespace
}  // namespace hx::testing
