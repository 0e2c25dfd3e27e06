// The dialog panel in the booted game: its sentence queue shown in order and confirmed by the
// continue button, appended sentences, one advance per confirmation, the close notice, and the
// opening shown at once shortly after another dialog closed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/TextTyper.h"
#include "engine/anim/Animator.h"
#include "engine/ui/Button.h"
#include "tests/ui/BootedPanelFixture.h"
#include "ui/UIDialogLayer.h"

namespace hx::testing {
namespace {

class UIDialogLayerTest : public BootedPanelFixture {
  protected:
    void SetUp() override {
        BootedPanelFixture::SetUp();
        UIDialogLayer::LastClose = -1000.0f;  // the clock of an earlier test's game
        EventListenerManager::Instance().AddEventListener(
            ListenerType::OnDialogClose, this,
            EventListenerManager::Callback([this] { ++closes; }));
        Step(40);  // well past any dialog of the start
    }
    void TearDown() override {
        EventListenerManager::Instance().RemoveEventListener(this);
        BootedPanelFixture::TearDown();
    }
    UIDialogLayer* Open(std::vector<std::string> iList, std::string iSentence = "") {
        auto data = std::make_shared<UIDialogLayerData>();
        data->sentenceList = std::move(iList);
        data->sentence = std::move(iSentence);
        UIMgr::OpenPanel(UIDialogLayer::NAME, data, PanelLevel::Toast);
        StepUntil([] { return UIMgr::GetPanel<UIDialogLayer>() != nullptr; }, 1.0);
        return UIMgr::GetPanel<UIDialogLayer>();
    }
    static std::string Shown(UIDialogLayer& iDialog) {
        return Part(iDialog, "dialogRoot/normalDialog/txt_dialog")->GetText();
    }
    static bool Visible(UIDialogLayer& iDialog) { return iDialog.GetGameObject()->ActiveSelf(); }
    // Presses continue until the dialog has gone, recording the text shown before each press.
    std::vector<std::string> ReadAll() {
        std::vector<std::string> read;
        for (int i = 0; i < 20; ++i) {
            UIDialogLayer* dialog = UIMgr::GetPanel<UIDialogLayer>();
            if (dialog == nullptr) {
                break;
            }
            if (Visible(*dialog)) {
                read.push_back(Shown(*dialog));
                EXPECT_TRUE(dialog->ContinueButton()->Press());
            }
            Step();
        }
        return read;
    }
    int closes = 0;
};

TEST_F(UIDialogLayerTest, QueuedSentencesShowInOrderThenTheDialogClosesWithItsNotice) {
    UIDialogLayer* dialog = Open({"First words.", "Second words."});
    ASSERT_NE(dialog, nullptr);
    dialog->AddSentence("Added later.");
    dialog->AddSentence("");
    EXPECT_FALSE(dialog->CheckGuideStepEnd());
    // Shown whole at once: no typing delay.
    EXPECT_EQ(Shown(*dialog), "First words.");
    EXPECT_EQ(ReadAll(),
              (std::vector<std::string>{"First words.", "Second words.", "Added later."}));
    EXPECT_EQ(UIMgr::GetPanel<UIDialogLayer>(), nullptr);
    EXPECT_EQ(closes, 1);
}

TEST_F(UIDialogLayerTest, TheSentenceIsShownOnlyWithoutAList) {
    ASSERT_NE(Open({"From the list."}, "Lone sentence."), nullptr);
    EXPECT_EQ(ReadAll(), std::vector<std::string>{"From the list."});
    Step(40);
    ASSERT_NE(Open({}, "Lone sentence."), nullptr);
    EXPECT_EQ(ReadAll(), std::vector<std::string>{"Lone sentence."});
    EXPECT_EQ(closes, 2);
}

TEST_F(UIDialogLayerTest, EachConfirmationAdvancesOneSentence) {
    UIDialogLayer* dialog = Open({"One.", "Two.", "Three."});
    ASSERT_NE(dialog, nullptr);
    ASSERT_TRUE(StepUntil([dialog] { return Visible(*dialog); }, 1.0));
    // Three taps before the next frame confirm the shown sentence once.
    for (int i = 0; i < 3; ++i) {
        EXPECT_TRUE(dialog->ContinueButton()->Press());
    }
    Step();
    EXPECT_EQ(dialog->SentenceIndex(), 1);
    EXPECT_EQ(Shown(*dialog), "Two.");
    dialog->nextSentence();
    Step();
    EXPECT_EQ(Shown(*dialog), "Three.");
    EXPECT_EQ(closes, 0);
}

TEST_F(UIDialogLayerTest, ADialogWithinASecondOfTheLastShowsAtOnceElseAfterItsClip) {
    UIDialogLayer* dialog = Open({"Hello."});
    ASSERT_NE(dialog, nullptr);
    auto* animator = dialog->GetGameObject()->GetComponent<engine::Animator>();
    ASSERT_NE(animator, nullptr);
    const float clip = animator->GetClipLength(UIDialogLayer::kClip);
    ASSERT_GT(clip, 0.0f);
    // Long after any other dialog: hidden for the clip's length.
    EXPECT_FALSE(Visible(*dialog));
    EXPECT_FALSE(dialog->CheckGuideStepEnd());
    Step(static_cast<int>(clip * 30.0f) - 2);
    EXPECT_FALSE(Visible(*dialog));
    Step(4);
    EXPECT_TRUE(Visible(*dialog));
    ReadAll();
    ASSERT_EQ(closes, 1);
    // Half a second later: at once.
    Step(15);
    dialog = Open({"Again."});
    ASSERT_NE(dialog, nullptr);
    EXPECT_TRUE(Visible(*dialog));
    ReadAll();
    // Past a second: the wait again.
    Step(35);
    dialog = Open({"Later."});
    ASSERT_NE(dialog, nullptr);
    EXPECT_FALSE(Visible(*dialog));
}

TEST_F(UIDialogLayerTest, DataOfAnotherTypeGivesAnEmptyQueueThatClosesAtOnce) {
    UIMgr::OpenPanel(UIDialogLayer::NAME, std::make_shared<PanelData>(), PanelLevel::Toast);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIDialogLayer>() != nullptr; }, 1.0));
    EXPECT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIDialogLayer>() == nullptr; }, 0.5));
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace hx::testing
