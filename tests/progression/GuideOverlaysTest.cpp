// The tutorial's overlays in the booted game: the pointer placed by param (markers on the real
// controls, reference-screen points, unknown names), the cut-out, the hand and arrow
// animations, taps ending at the masks, the end event and the timed close.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "engine/anim/Animator.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "merge/UIBuyBtnLayer.h"
#include "merge/UIMergeLayer.h"
#include "progression/GuideControlFireScript.h"
#include "progression/GuideManager.h"
#include "progression/UIGuideLayer.h"
#include "progression/UIOnlyLook.h"
#include "tasks/Workbench.h"
#include "tests/progression/GuideTable.h"
#include "tests/ui/BootedPanelFixture.h"
#include "ui/UIDialogLayer.h"
#include "ui/UIQuickBuildLayer.h"

namespace hx::testing {
namespace {

// The tests put this name into a step's end condition and trigger it by hand.
constexpr const char* kEndEvent = "OnTestGuideStepEnd";

class GuideOverlaysTest : public BootedPanelFixture {
  protected:
    // The markers and slot positions are read from the real board, so the setup waits for it. Then
    // it stops the booted tutorial, whose own overlays would otherwise mix with those of the
    // tests, and lets a few frames pass.
    void SetUp() override {
        BootedPanelFixture::SetUp();
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIMergeLayer>() != nullptr; }, 10.0));
        StopTutorial();  // the overlays here are opened by the tests
        Step(5);
    }
    // Fills the record as a table row would: the param places the pointer and, for a drag, may
    // also name the arrow's state, while the end condition names the event that closes the
    // overlay. An empty one leaves it without such an event.
    UIGuideLayer* OpenGuide(GuideType iType, const std::string& iParam,
                            const std::string& iEnd = "") {
        auto data = std::make_shared<UIGuideLayerData>();
        data->guideType = iType;
        data->data.param = iParam;
        data->data.StepEndCondition = iEnd;
        return OpenPanel<UIGuideLayer>(UIGuideLayer::NAME, data, PanelLevel::Toast);
    }
    // Waits up to a second for the panel and returns null if it did not come, so callers check the
    // result. With a short or unusable time the panel closes again within a few frames, and the
    // pointer must not be used after that.
    UIOnlyLook* OpenLook(const std::string& iParam, const std::string& iEnd = "") {
        auto data = std::make_shared<UIOnlyLookData>();
        data->data.param = iParam;
        data->data.StepEndCondition = iEnd;
        UIMgr::OpenPanel(UIOnlyLook::NAME, data, PanelLevel::Toast);
        StepUntil([] { return UIMgr::GetPanel<UIOnlyLook>() != nullptr; }, 1.0);
        return UIMgr::GetPanel<UIOnlyLook>();
    }
    // Callers use the result without a null check, so a path has to match the panel's template
    // exactly.
    static engine::Transform* At(Panel& iPanel, const std::string& iPath) {
        return iPanel.GetTransform()->Find(iPath);
    }
    // The centre of a control on the screen.
    static glm::vec2 Centre(engine::Transform& iControl) {
        // Taken from the screen rectangle and not from the object's position, which depends on the
        // pivot. A rectangle at 100, 40 of size 200 by 60 has its centre at 200, 70.
        auto* rect = iControl.GetGameObject().GetComponent<engine::ui::RectTransform>();
        const engine::ui::Rect r = rect->ScreenRect();
        return {r.x + r.width * 0.5f, r.y + r.height * 0.5f};
    }
    // The object the pointer would hit at the screen point (the topmost ray-cast target).
    static engine::GameObject* HitAt(glm::vec2 iScreen) {
        const auto hits = engine::ui::EventSystem::Current()->RaycastAll(iScreen);
        // No hit gives null, which IsUnder answers with false.
        return hits.empty() ? nullptr : hits.front().gameObject.Get();
    }
    // A child counts as well as the object itself, because the graphic that takes the ray may lie
    // below the button or mask in question.
    static bool IsUnder(engine::GameObject* iHit, engine::Transform& iParent) {
        return iHit != nullptr &&
               (&iHit->GetTransform() == &iParent || iHit->GetTransform().IsChildOf(iParent));
    }
};

TEST_F(GuideOverlaysTest, ParamsWithoutAMarkerAreReferenceScreenPointsElseTheOrigin) {
    // The type does not matter here; the overlay is opened for its position lookup alone.
    UIGuideLayer* guide = OpenGuide(GuideType::block, "");
    ASSERT_NE(guide, nullptr);
    const glm::vec2 screen = engine::Screen::Instance().Size();
    // Points are given for a reference screen of 750 by 1334 and scaled on each axis: 187.5 of 750
    // is a quarter of the width, 1334 of 1334 the full height. A third part is ignored. A
    // coordinate that is not wholly a number, such as "12px", or a missing one gives the origin.
    struct Case {
        const char* param;
        glm::vec2 expected;
    } cases[] = {
        {"375:667", screen * 0.5f},
        {"0:0", {0.0f, 0.0f}},
        {"750:1334", screen},
        {"187.5:1334:extra", {screen.x * 0.25f, screen.y}},
        {"GuidePos_NoSuchMarker", {0.0f, 0.0f}},
        {"GuidePos_NoSuchMarker:3", {0.0f, 0.0f}},
        {"abc:12", {0.0f, 0.0f}},
        {"12", {0.0f, 0.0f}},
        {"12px:40", {0.0f, 0.0f}},
        {"", {0.0f, 0.0f}},
    };
    for (const Case& c : cases) {
        const UIGuideLayer::GuidePos at = guide->GetGuidePos(c.param);
        // Not local: these results are screen positions, while some markers answer in the
        // overlay's own space.
        EXPECT_FALSE(at.local) << c.param;
        EXPECT_NEAR(at.position.x, c.expected.x, 0.5f) << c.param;
        EXPECT_NEAR(at.position.y, c.expected.y, 0.5f) << c.param;
        EXPECT_EQ(at.position.z, 0.0f) << c.param;
    }
}

TEST_F(GuideOverlaysTest, TheMarkersTheTutorialNamesLieOnTheirControls) {
    UIGuideLayer* guide = OpenGuide(GuideType::block, "");
    ASSERT_NE(guide, nullptr);
    // The markers are looked up in the overlay's copy of the position set, so the checks below
    // mean nothing without it.
    ASSERT_NE(guide->PosCache(), nullptr) << "the position set was not copied";
    for (const char* name :
         {UIGuideLayer::kClickHouse, UIGuideLayer::kClickWorkbech, UIGuideLayer::kClickShareBox,
          UIGuideLayer::kClickFriend, "GuidePos_BuyBtn", "GuidePos_MergeDrag", "GuidePos_UseDrag",
          "GuidePos_BuildCard", "GuidePos_Board"}) {
        EXPECT_NE(guide->FindMarker(name), nullptr) << name;
    }
    // The buy button and the first two board slots, where the hand and the arrows point.
    auto* buy = UIMgr::GetPanel<UIBuyBtnLayer>();
    ASSERT_NE(buy, nullptr);
    // Compared with the real button, so moving the button in its layout without moving the marker
    // fails here. The tolerance is two pixels.
    const glm::vec2 buyAt = Centre(*At(*buy, "ani/btn_buy"));
    const glm::vec3 hand = guide->PointerWorldPos("GuidePos_BuyBtn");
    EXPECT_NEAR(hand.x, buyAt.x, 2.0f);
    EXPECT_NEAR(hand.y, buyAt.y, 2.0f);
    // The merge starts at slot 0; its worker lands on slot 1, from where it goes to the island.
    auto* board = UIMgr::GetPanel<UIMergeLayer>();
    // The slot numbers are the board's own and start at 0.
    for (auto [name, slot] : {std::pair{"GuidePos_MergeDrag", 0}, {"GuidePos_UseDrag", 1}}) {
        const glm::vec2 cell = board->GetGridPosById(slot);
        const glm::vec3 at = guide->PointerWorldPos(name);
        EXPECT_NEAR(at.x, cell.x, 2.0f) << name;
        EXPECT_NEAR(at.y, cell.y, 2.0f) << name;
    }
    // Cut-outs: the marker's own size, the two big world targets, the default elsewhere.
    EXPECT_EQ(guide->GetCutOutSize("GuidePos_BuyBtn"), glm::vec2(340.0f, 130.0f));  // the buy bar
    EXPECT_EQ(guide->GetCutOutSize("GuidePos_ClickHouse"), glm::vec2(180.0f, 180.0f));
    // The part after the colon is cut off before the marker is looked up, so the size is the same
    // as without it.
    EXPECT_EQ(guide->GetCutOutSize("GuidePos_ClickWorkbech:1"), glm::vec2(180.0f, 180.0f));
    EXPECT_EQ(guide->GetCutOutSize("375:667"), glm::vec2(120.0f, 120.0f));
    EXPECT_EQ(guide->GetCutOutSize("GuidePos_NoSuchMarker"), glm::vec2(120.0f, 120.0f));
    // The workbench and share-box markers answer their place in the overlay's own space.
    EXPECT_TRUE(guide->GetGuidePos(UIGuideLayer::kClickWorkbech).local);
    EXPECT_TRUE(guide->GetGuidePos(UIGuideLayer::kClickShareBox).local);
    EXPECT_FALSE(guide->GetGuidePos(UIGuideLayer::kClickFriend).local);
}

TEST_F(GuideOverlaysTest, TheBuildCardMarkerLiesOnTheQuickBuildClaimButton) {
    UIMgr::OpenPanel(UIQuickBuildLayer::NAME, PanelLevel::Common);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIQuickBuildLayer>() != nullptr; }, 3.0));
    // Thirty frames are one second. The button moves while the panel slides, so its centre and the
    // marker are compared only after it has come to rest.
    Step(30);  // slid in
    UIGuideLayer* guide = OpenGuide(GuideType::block, "");
    ASSERT_NE(guide, nullptr);
    const glm::vec2 claim =
        Centre(*At(*UIMgr::GetPanel<UIQuickBuildLayer>(), "img_box/item/btn_claim"));
    const glm::vec3 at = guide->PointerWorldPos("GuidePos_BuildCard");
    EXPECT_NEAR(at.x, claim.x, 2.0f);
    EXPECT_NEAR(at.y, claim.y, 2.0f);
}

TEST_F(GuideOverlaysTest, AClickShowsTheHandOverACutOutThatLetsOnlyItsControlBeTapped) {
    UIGuideLayer* guide = OpenGuide(GuideType::click, "GuidePos_BuyBtn");
    ASSERT_NE(guide, nullptr);
    // The type decides which group is active; the other groups must be off, or their masks would
    // take taps as well.
    EXPECT_TRUE(Shown(*guide, "step_click"));
    EXPECT_FALSE(Shown(*guide, "step_drag"));
    EXPECT_FALSE(Shown(*guide, "block"));
    engine::Transform* hand = At(*guide, "step_click/hand");
    auto* handImage = hand->GetGameObject().GetComponent<engine::ui::Image>();
    // Read before a frame has passed: the hand starts fully transparent and at the large end of
    // its pulse.
    EXPECT_EQ(handImage->Colour().a, 0.0f);
    EXPECT_EQ(hand->LocalScale(), glm::vec3(1.1f, 1.1f, 1.0f));
    auto* cut = At(*guide, "step_click/mask_click")
                    ->GetGameObject()
                    .GetComponent<engine::ui::RectTransform>();
    // The size equals what GetCutOutSize answers for this marker, so the hole fits the buy bar and
    // not the default square of 120.
    EXPECT_EQ(cut->SizeDelta(), glm::vec2(340.0f, 130.0f));
    // The whole group is moved to the marker, which brings the hand and the cut-out there
    // together.
    const glm::vec3 group = At(*guide, "step_click")->Position();
    const glm::vec3 marker = guide->PointerWorldPos("GuidePos_BuyBtn");
    EXPECT_NEAR(group.x, marker.x, 0.5f);
    EXPECT_NEAR(group.y, marker.y, 0.5f);

    Step(15);  // 0.5 s: the fade and the pulse begin
    EXPECT_LT(handImage->Colour().a, 0.2f);
    Step(35);  // 1.67 s in all: faded in, pulsing between 1.1 and 0.8
    EXPECT_FLOAT_EQ(handImage->Colour().a, 1.0f);
    // Both start outside the range of the pulse, so the first frame replaces them.
    float low = 2.0f;
    float high = 0.0f;
    // Thirty frames are one second, long enough to see the hand both near its smallest and near
    // its largest scale.
    for (int i = 0; i < 30; ++i) {
        Step();
        low = std::min(low, hand->LocalScale().x);
        high = std::max(high, hand->LocalScale().x);
    }
    EXPECT_NEAR(low, 0.8f, 0.05f);
    EXPECT_GT(high, 1.0f);

    // Through the cut-out the buy button takes the tap; anywhere else the mask does.
    auto* buy = UIMgr::GetPanel<UIBuyBtnLayer>();
    engine::Transform* button = At(*buy, "ani/btn_buy");
    EXPECT_TRUE(IsUnder(HitAt(Centre(*button)), *button));
    const glm::vec2 screen = engine::Screen::Instance().Size();
    // The middle of the screen and two opposite corners, all away from the buy button.
    for (glm::vec2 elsewhere :
         {screen * 0.5f, glm::vec2(20.0f, screen.y - 20.0f), glm::vec2(screen.x - 10.0f, 10.0f)}) {
        EXPECT_TRUE(IsUnder(HitAt(elsewhere), *At(*guide, "step_click/mask_click")))
            << elsewhere.x << "," << elsewhere.y;
    }
}

TEST_F(GuideOverlaysTest, ADragPlaysTheArrowStateOfTheParamAndFadesItIn) {
    // The part before the colon names the marker and the part after it the arrow's animation
    // state.
    UIGuideLayer* guide = OpenGuide(GuideType::drag, "GuidePos_MergeDrag:mergeDrag_0_1");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(Shown(*guide, "step_drag"));
    EXPECT_TRUE(Shown(*guide, "mask_drag"));
    EXPECT_FALSE(Shown(*guide, "step_click"));
    engine::Transform* arrow = At(*guide, "step_drag/arrow");
    auto* animator = arrow->GetGameObject().GetComponent<engine::Animator>();
    auto* image = arrow->GetGameObject().GetComponent<engine::ui::Image>();
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).name, "mergeDrag_0_1");
    EXPECT_TRUE(animator->IsEnabled());
    EXPECT_EQ(image->Colour().a, 0.0f);
    const glm::vec2 slot0 = UIMgr::GetPanel<UIMergeLayer>()->GetGridPosById(0);
    // The group sits on slot 0; the arrow moves relative to it, so a misplaced group would shift
    // the whole path.
    EXPECT_NEAR(At(*guide, "step_drag")->Position().x, slot0.x, 2.0f);
    EXPECT_NEAR(At(*guide, "step_drag")->Position().y, slot0.y, 2.0f);
    Step(20);  // 0.67 s: past 0.2 s + 0.3 s
    EXPECT_FLOAT_EQ(image->Colour().a, 1.0f);
    // The arrow runs from slot 0 towards slot 1.
    const glm::vec2 slot1 = UIMgr::GetPanel<UIMergeLayer>()->GetGridPosById(1);
    // Starts far above a possible distance, so the first frame sets it.
    float closest = 1e9f;
    // Thirty-six frames are 1.2 s. The arrow is seen once a frame and may pass the slot between
    // two frames, hence the limit of ten pixels and not an exact hit.
    for (int i = 0; i < 36; ++i) {
        Step();
        closest = std::min(closest, glm::distance(glm::vec2(arrow->Position()), slot1));
    }
    EXPECT_LT(closest, 10.0f);
    // The board is left free for the drag; the mask covers what lies above it.
    const glm::vec2 screen = engine::Screen::Instance().Size();
    // If the mask lay over the slot, the player could not start the drag the arrow shows and the
    // tutorial would stick.
    EXPECT_FALSE(IsUnder(HitAt(slot0), *At(*guide, "mask_drag")));
    EXPECT_TRUE(IsUnder(HitAt({screen.x * 0.5f, screen.y * 0.7f}), *At(*guide, "mask_drag")));

    // Another arrow state, and an unknown one (the arrow stays where it was told to be).
    UIMgr::ClosePanel(UIGuideLayer::NAME);
    Step(2);
    for (const char* state : {"useDrag_0", "useDrag_1"}) {
        guide = OpenGuide(GuideType::drag, std::string("GuidePos_UseDrag:") + state);
        ASSERT_NE(guide, nullptr);
        EXPECT_EQ(At(*guide, "step_drag/arrow")
                      ->GetGameObject()
                      .GetComponent<engine::Animator>()
                      ->GetCurrentAnimatorStateInfo(0)
                      .name,
                  state);
        UIMgr::ClosePanel(UIGuideLayer::NAME);
        Step(2);
    }
    // Two leading numbers are the point, and the third part is the state. The name is unknown, yet
    // the point still applies: 375 of 750 is half the width.
    guide = OpenGuide(GuideType::drag, "375:667:noSuchState");
    ASSERT_NE(guide, nullptr);
    EXPECT_NEAR(At(*guide, "step_drag")->Position().x, screen.x * 0.5f, 0.5f);
}

TEST_F(GuideOverlaysTest, ABlockCoversEverything) {
    // The marker plays no part in what is covered: slot 0, which a drag leaves free, must be hit
    // on the block here.
    UIGuideLayer* guide = OpenGuide(GuideType::block, "GuidePos_Board");
    ASSERT_NE(guide, nullptr);
    EXPECT_TRUE(Shown(*guide, "block"));
    EXPECT_FALSE(Shown(*guide, "step_click"));
    EXPECT_FALSE(Shown(*guide, "step_drag"));
    const glm::vec2 slot0 = UIMgr::GetPanel<UIMergeLayer>()->GetGridPosById(0);
    EXPECT_TRUE(IsUnder(HitAt(slot0), *At(*guide, "block")));
}

TEST_F(GuideOverlaysTest, DataOfAnotherTypeGivesTheDefaultRecord) {
    // Plain PanelData lacks the fields the overlay reads. The overlay puts a default record of its
    // own type in place, so later casts of its data succeed.
    UIGuideLayer* guide = OpenPanel<UIGuideLayer>(UIGuideLayer::NAME, std::make_shared<PanelData>(),
                                                  PanelLevel::Toast);
    ASSERT_NE(guide, nullptr);
    EXPECT_EQ(guide->ShownType(), GuideType::drag);
    EXPECT_NE(std::dynamic_pointer_cast<UIGuideLayerData>(guide->Data()), nullptr);
    EXPECT_TRUE(Shown(*guide, "step_drag"));
    // The default record has no param, which places the group at the origin.
    EXPECT_EQ(At(*guide, "step_drag")->Position(), glm::vec3(0.0f));
    // Without an end condition the overlay does not report its step as ended.
    EXPECT_FALSE(guide->CheckGuideStepEnd());

    UIMgr::OpenPanel(UIOnlyLook::NAME, std::make_shared<PanelData>(), PanelLevel::Toast);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIOnlyLook>() != nullptr; }, 1.0));
    EXPECT_NE(std::dynamic_pointer_cast<UIOnlyLookData>(UIMgr::GetPanel<UIOnlyLook>()->Data()),
              nullptr);
    // An empty param means zero seconds, so the default look closes by itself almost at once.
    EXPECT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIOnlyLook>() == nullptr; }, 0.2));
}

TEST_F(GuideOverlaysTest, TheEndEventClosesTheOverlaysAndTheirListenersGoWithThem) {
    UIGuideLayer* guide = OpenGuide(GuideType::click, "375:667", kEndEvent);
    ASSERT_NE(guide, nullptr);
    // A thousand seconds keep the timer out of the way, so a close within this test comes from the
    // event.
    UIOnlyLook* look = OpenLook("time_1000", kEndEvent);
    ASSERT_NE(look, nullptr);
    // Asked through the interface by which the tutorial engine knows its checkers.
    IGuideChecker* guideCheck = guide;
    IGuideChecker* lookCheck = look;
    EXPECT_FALSE(guideCheck->CheckGuideStepEnd());
    EXPECT_FALSE(lookCheck->CheckGuideStepEnd());
    Step(10);
    EXPECT_NE(UIMgr::GetPanel<UIGuideLayer>(), nullptr);
    // The tutorial's group has nothing else to wait for: the event closes both.
    EventListenerManager::Instance().Trigger(kEndEvent);
    // Read before the next frame. After the two steps below the panels are gone and these pointers
    // must not be used.
    EXPECT_TRUE(guideCheck->CheckGuideStepEnd());
    EXPECT_TRUE(lookCheck->CheckGuideStepEnd());
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIGuideLayer>(), nullptr);
    EXPECT_EQ(UIMgr::GetPanel<UIOnlyLook>(), nullptr);
    // Gone with their registrations: a later event reaches nothing of theirs.
    EventListenerManager::Instance().Trigger(kEndEvent);
    Step(2);
}

TEST_F(GuideOverlaysTest, TheTimedLookClosesAfterItsSecondsOrAtOnce) {
    UIOnlyLook* look = OpenLook("time_3");
    ASSERT_NE(look, nullptr);
    // 88 frames of 1/30 s fall just short of three seconds, and four more make 92, just past them.
    // The two checks close in on the moment from both sides.
    Step(88);  // 2.93 s
    EXPECT_NE(UIMgr::GetPanel<UIOnlyLook>(), nullptr);
    EXPECT_FALSE(look->CheckGuideStepEnd());
    Step(4);  // 3.07 s
    EXPECT_EQ(UIMgr::GetPanel<UIOnlyLook>(), nullptr);
    // The lookup above and the manager's own open state have to agree that the panel is gone.
    EXPECT_FALSE(UIManager::Instance()->IsOpen(UIOnlyLook::NAME));

    // None of these gives a positive whole number: letters, zero, nothing after the prefix, an
    // empty param, a negative number and a number with a trailing letter. Each closes the panel at
    // once and does not leave it open for good.
    for (const char* param : {"time_x", "time_0", "time_", "", "time_-4", "time_2s"}) {
        look = OpenLook(param);
        ASSERT_NE(look, nullptr) << param;
        EXPECT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIOnlyLook>() == nullptr; }, 0.1))
            << param;
    }
    EXPECT_EQ(UIOnlyLook::Seconds("time_12"), 12);
    // The prefix is optional; a bare number is read as seconds too.
    EXPECT_EQ(UIOnlyLook::Seconds("7"), 7);
    EXPECT_EQ(UIOnlyLook::Seconds("time_abc"), 0);
}

TEST_F(GuideOverlaysTest, AnEndEventWhileAnotherCheckerOfTheGroupIsOpenKeepsTheOverlay) {
    // One group: a dialog and a hand over the screen's middle that ends on an event.
    GuideRow dialog = {"1", "energyfull", "energyfull", "", "1", "0", "dialog", "Look here.", ""};
    GuideRow hand = {"2", "energyfull", "energyfull", kEndEvent, "1", "0", "click", "375:667", ""};
    // The message of the next group shows when the engine moves on: its count stays at zero as
    // long as the first group waits.
    GuideRow after = {"3", "energyfull", "energyfull", "", "2", "0", "sendMsg", "OnTestAfter", ""};
    LoadGuideTable({dialog, hand, after});
    GuideManager& guide = GuideManager::Instance();
    guide.GuideInfo = {};
    guide.Init();
    int afters = 0;
    EventListenerManager::Instance().AddEventListener(
        "OnTestAfter", this, EventListenerManager::Callback([&afters] { ++afters; }));
    // This test plays the module itself: the fixture no longer records it as played.
    EventListenerManager::Instance().RemoveEventListener(&tutorialPass);
    EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent, {"energyfull"});
    // Both parts have to be up. If the event came before the dialog showed, the case under test
    // would not arise.
    ASSERT_TRUE(StepUntil(
        [] { return UIMgr::GetPanel<UIGuideLayer>() != nullptr && UIDialogLayer::Showing(); },
        3.0));
    EXPECT_FALSE(guide.HasCurStepClear());

    // The overlay hears its event, but the dialog still holds the group, so it stays open and the
    // event is spent.
    EventListenerManager::Instance().Trigger(kEndEvent);
    Step(3);
    EXPECT_NE(UIMgr::GetPanel<UIGuideLayer>(), nullptr) << "the dialog is still open";
    EXPECT_EQ(afters, 0);

    EXPECT_TRUE(UIMgr::GetPanel<UIDialogLayer>()->ContinueButton()->Press());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIDialogLayer>() == nullptr; }, 1.0));
    EXPECT_NE(UIMgr::GetPanel<UIGuideLayer>(), nullptr) << "closes on a later end event only";
    EXPECT_EQ(afters, 0);
    // With the dialog gone the overlay is the last one of its group, so the same event now closes
    // it and the next group sends its message.
    EventListenerManager::Instance().Trigger(kEndEvent);
    EXPECT_TRUE(StepUntil([&afters] { return afters == 1; }, 2.0));
    EXPECT_EQ(UIMgr::GetPanel<UIGuideLayer>(), nullptr);
    // The callback holds a reference to a local counter, so it must be gone before the test
    // returns.
    EventListenerManager::Instance().RemoveEventListener(this);
}

TEST_F(GuideOverlaysTest, TheBrickFireStaysHiddenInTheFirstOpeningStepsUntilCalled) {
    GuideManager& guide = GuideManager::Instance();
    struct Case {
        const char* what;
        // With -1 the map gets no entry at all, which is how a new player's record looks; 0 means
        // that position 0 is done.
        int completedStep;  // -1: none recorded
        bool complete;
        bool hidden;
    } cases[] = {
        {"a new player", -1, false, true},   {"step 1 next", 0, false, true},
        {"step 2 next", 1, false, true},     {"step 3 next", 2, false, false},
        {"module complete", 0, true, false},
    };
    // The next step is the completed one plus one: 0 and 1 lead to steps 1 and 2, where the fire
    // stays hidden, and 2 leads to step 3, where it shows. A completed module shows it whatever
    // step is recorded.
    for (const Case& c : cases) {
        guide.GuideInfo = {};
        if (c.completedStep >= 0) {
            guide.GuideInfo.Guide_CompleteStep["gamestart"] = c.completedStep;
        }
        guide.GuideInfo.CompleteModule["gamestart"] = c.complete;
        engine::GameObject* fire = app->GetScene().CreateObject("BrickFireProbe");
        // The record has to be written before this line: the component decides about hiding when
        // it is added, and the check follows without a frame between.
        fire->AddComponent<GuideControlFireScript>();
        EXPECT_EQ(fire->ActiveSelf(), !c.hidden) << c.what;
        // Shows a hidden fire and leaves a visible one as it is, so the check after it is the same
        // for each case.
        EventListenerManager::Instance().Trigger(GuideControlFireScript::kShowEvent);
        EXPECT_TRUE(fire->ActiveSelf()) << c.what;
        engine::Destroy(fire);
        // Lets the destruction take effect before the next probe is made.
        Step();
    }
    // Gone with its registration: a later call reaches nothing of it.
    EventListenerManager::Instance().Trigger(GuideControlFireScript::kShowEvent);
}

// A new player: the opening tutorial plays from the start.
class GuideOverlaysNewPlayerTest : public BootedPanelFixture {
  protected:
    // The flag has to be set before the base setup, which boots the game and decides there whether
    // the tutorial plays.
    void SetUp() override {
        playTutorial = true;
        BootedPanelFixture::SetUp();
    }
};

TEST_F(GuideOverlaysNewPlayerTest, TheHouseSceneBrickFireShowsWhenTheOpeningCallsForIt) {
    // The fire belongs to the workbench of the booted scene, so this checks the real object and
    // not a probe made by the test.
    Workbench* bench = app->GetScene().FindFirst<Workbench>();
    ASSERT_NE(bench, nullptr);
    engine::Transform* found = bench->GetTransform()->Find("BrickFire");
    ASSERT_NE(found, nullptr);
    engine::GameObject* fire = &found->GetGameObject();
    EXPECT_NE(fire->GetComponent<GuideControlFireScript>(), nullptr);
    // The welcome dialog comes first, with the fire hidden; its confirmation calls the fire.
    ASSERT_TRUE(StepUntil([] { return UIDialogLayer::Showing(); }, 10.0));
    EXPECT_FALSE(fire->ActiveSelf());
    // Pressing the button confirms the dialog. The fire is called by a later step of the tutorial,
    // so it may take some frames to appear.
    EXPECT_TRUE(UIMgr::GetPanel<UIDialogLayer>()->ContinueButton()->Press());
    EXPECT_TRUE(StepUntil([fire] { return fire->ActiveSelf(); }, 3.0));
}

}  // namespace
}  // namespace hx::testing
