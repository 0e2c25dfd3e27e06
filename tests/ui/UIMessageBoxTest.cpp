// The message box in the booted game, opened through UIHelp by its name: the title and its
// colour by type, the buttons by style (a type or style outside the enums keeps the template's
// buttons and shows a white title), one action per box however often it is tapped, an action
// that opens the next box, the box opened without a record, and missing children skipped.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <string>

#include "core/AudioManager.h"
#include "core/UIHelp.h"
#include "engine/scene/Scene.h"
#include "tests/ui/OverlayBootFixture.h"
#include "ui/UIMessageBox.h"

namespace hx::testing {
namespace {

// Shares the helpers the cases below use to reach the box, read its button labels, close it
// between rounds and count tap sounds. Each case opens a box, then checks what it shows or which
// actions ran after stepping frames.
class UIMessageBoxTest : public OverlayBootFixture {
  protected:
    UIMessageBox* Box() { return Opened<UIMessageBox>(); }
    // Reads the text on the button's first child. A missing button, one without children, or a
    // first child without a Text all give an empty string, so a broken layout fails the label
    // comparison instead of crashing.
    static std::string Label(UIMessageBox& iBox, const std::string& iButton) {
        engine::Transform* b = iBox.GetTransform()->Find("img_box/" + iButton);
        if (b == nullptr || b->ChildCount() == 0) {
            return "";
        }
        auto* text = b->GetChild(0)->GetGameObject().GetComponent<engine::ui::Text>();
        return text != nullptr ? text->GetText() : "";
    }
    // The two frames let the close finish before the next round opens a box under the same name.
    void CloseBox() {
        UIMgr::ClosePanel<UIMessageBox>();
        Step(2);
    }
    // A running total over all sounds played so far, so callers compare it with a count taken
    // beforehand.
    int Touches() const {
        const auto& played = AudioManager::Instance()->PlayedSounds();
        return static_cast<int>(std::count(played.begin(), played.end(), "Audio/touch"));
    }
};

// Each row opens a fresh box. Labels are compared on hidden buttons too: style 0 shows only the
// middle button, reading "Yes", while the hidden left and right ones must still read "No" and
// "Yes". For type 7 with style 9 the title is the number itself, "7", in white, and all three
// buttons stay visible.
TEST_F(UIMessageBoxTest, TheTitleNamesTheTypeAndTheStyleLaysOutTheButtons) {
    const glm::vec4 black(0, 0, 0, 1), yellow(1.0f, 0.92f, 0.016f, 1), red(1, 0, 0, 1), white(1.0f);
    struct Case {
        int type;
        int style;
        const char* title;
        glm::vec4 colour;
        bool left, middle, right;
        const char* leftLabel;
        const char* middleLabel;
        const char* rightLabel;
    };
    // An unknown style keeps the template's buttons and labels ("No", "Ok", "Yes").
    const Case cases[] = {
        {0, 0, "Info", black, false, true, false, "No", "Yes", "Yes"},
        {1, 1, "Warning", yellow, false, true, false, "No", "Ok", "Yes"},
        {2, 2, "Error", red, false, true, false, "No", "Close", "Yes"},
        {1, 3, "Warning", yellow, false, true, false, "No", "Confirm", "Yes"},
        {0, 4, "Info", black, true, false, true, "No", "Ok", "Yes"},
        {7, 9, "7", white, true, true, true, "No", "Ok", "Yes"},
        {-1, -1, "-1", white, true, true, true, "No", "Ok", "Yes"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.type) + "/" + std::to_string(c.style));
        UIHelp::ShowMsgBox(static_cast<MsgBoxType>(c.type), static_cast<MsgBoxStyle>(c.style),
                           "Body & text", nullptr, nullptr, nullptr);
        UIMessageBox* box = Box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->TitleText(), c.title);
        EXPECT_EQ(TextAt(*box, "img_box/txt_title")->Colour(), c.colour);
        EXPECT_EQ(box->ShownText(), "Body & text");
        EXPECT_EQ(box->IsShown("btn_left"), c.left);
        EXPECT_EQ(box->IsShown("btn_middle"), c.middle);
        EXPECT_EQ(box->IsShown("btn_right"), c.right);
        EXPECT_EQ(Label(*box, "btn_left"), c.leftLabel);
        EXPECT_EQ(Label(*box, "btn_middle"), c.middleLabel);
        EXPECT_EQ(Label(*box, "btn_right"), c.rightLabel);
        CloseBox();
    }
}

TEST_F(UIMessageBoxTest, EachButtonRunsItsOwnActionOnceAndTheCloseButtonNone) {
    int ran = 0;
    UIHelp::ShowMsgBoxConfirm(MsgBoxType::Warning, "Sure?", [&] { ++ran; });
    UIMessageBox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->TitleText(), "Warning");
    EXPECT_EQ(Label(*box, "btn_middle"), "Confirm");
    const int touches = Touches();
    // Tapped three times before the box has gone: one action.
    EXPECT_TRUE(Press(*box, "img_box/btn_middle"));
    // The results of the extra taps are not checked; what matters is that the count stays at 1.
    Press(*box, "img_box/btn_middle");
    Press(*box, "img_box/btn_middle");
    EXPECT_EQ(ran, 1);
    // A lower bound, because the extra taps may or may not play the sound as well.
    EXPECT_GE(Touches(), touches + 1);
    Step(2);
    EXPECT_FALSE(IsOpen(UIMessageBox::NAME));

    struct Case {
        const char* button;
        int left, right;
    };
    // The expected counts belong to the first tap alone. After btn_right, the later taps on left
    // and right must leave 0 and 1; after btn_close, both must stay 0.
    for (const Case& c : {Case{"img_box/btn_left", 1, 0}, Case{"img_box/btn_right", 0, 1},
                          Case{"img_box/btn_close", 0, 0}}) {
        SCOPED_TRACE(c.button);
        // Declared inside the loop so that each box starts counting from zero.
        int left = 0;
        int right = 0;
        UIHelp::ShowMsgBoxNoAndYes(
            MsgBoxType::Error, "Leave?", [&] { ++left; }, [&] { ++right; });
        box = Box();
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(Label(*box, "btn_left"), "No");
        EXPECT_EQ(Label(*box, "btn_right"), "Yes");
        EXPECT_FALSE(box->IsShown("btn_middle"));
        EXPECT_TRUE(Press(*box, c.button));
        Press(*box, "img_box/btn_left");  // a second tap runs nothing more
        Press(*box, "img_box/btn_right");
        Step(2);
        EXPECT_EQ(left, c.left);
        EXPECT_EQ(right, c.right);
        EXPECT_FALSE(IsOpen(UIMessageBox::NAME));
    }
}

TEST_F(UIMessageBoxTest, AnActionThatOpensTheNextBoxShowsIt) {
    int second = 0;
    UIHelp::ShowMsgBoxConfirm(MsgBoxType::Info, "First", [&] {
        UIHelp::ShowMsgBoxConfirm(MsgBoxType::Error, "Second", [&] { ++second; });
    });
    UIMessageBox* first = Box();
    ASSERT_NE(first, nullptr);
    // The id is copied before the press, since the first box may be gone once its action has run.
    const std::int64_t firstId = first->InstanceId();
    // The action opens the second box while the first is still handling its press, so closing the
    // first must not take down the new one under the same name.
    first->PressMiddle();
    UIMessageBox* next = Box();
    ASSERT_NE(next, nullptr);
    EXPECT_NE(next->InstanceId(), firstId);  // a box of its own
    EXPECT_EQ(next->ShownText(), "Second");
    EXPECT_EQ(next->TitleText(), "Error");
    // Extra frames give any pending close of the first box time to run; the second must still be
    // open afterwards.
    Step(3);
    ASSERT_TRUE(IsOpen(UIMessageBox::NAME));
    EXPECT_TRUE(Press(*UIMgr::GetPanel<UIMessageBox>(), "img_box/btn_middle"));
    EXPECT_EQ(second, 1);
}

TEST_F(UIMessageBoxTest, WithoutARecordItIsAnEmptyInfoBoxWhoseButtonsOnlyClose) {
    // Opened by name alone, with no record passed. The box then shows the left and right buttons,
    // which have no actions to run.
    UIMgr::OpenPanel(UIMessageBox::NAME, PanelLevel::Forward);
    UIMessageBox* box = Box();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->TitleText(), "Info");
    EXPECT_EQ(TextAt(*box, "img_box/txt_title")->Colour(), glm::vec4(0, 0, 0, 1));
    EXPECT_EQ(box->ShownText(), "");
    EXPECT_TRUE(box->IsShown("btn_left"));
    EXPECT_TRUE(box->IsShown("btn_right"));
    EXPECT_FALSE(box->IsShown("btn_middle"));
    EXPECT_TRUE(Press(*box, "img_box/btn_right"));
    Step(2);
    EXPECT_FALSE(IsOpen(UIMessageBox::NAME));

    // A box whose title and middle button have gone still lays out and runs the rest.
    int ran = 0;
    UIHelp::ShowMsgBoxNoAndYes(MsgBoxType::Warning, "Partial", nullptr, [&] { ++ran; });
    box = Box();
    ASSERT_NE(box, nullptr);
    // Destroyed at once rather than at the end of the frame, so the Open below already finds the
    // title and middle button missing.
    engine::DestroyImmediate(&box->GetTransform()->Find("img_box/txt_title")->GetGameObject());
    engine::DestroyImmediate(&box->GetTransform()->Find("img_box/btn_middle")->GetGameObject());
    auto data = std::make_shared<UIMessageBoxData>();
    data->Type = MsgBoxType::Error;
    data->Style = MsgBoxStyle::Ok;
    data->Text = "Again";
    data->MiddleBtnClick = [&] { ++ran; };
    // Reopens the same box with a new record. The left button, visible under the earlier style,
    // must now be hidden, which shows that the layout carries on past the missing children.
    box->Open(data);
    EXPECT_EQ(box->TitleText(), "");
    EXPECT_EQ(box->ShownText(), "Again");
    EXPECT_FALSE(box->IsShown("btn_left"));
    // Called directly because the middle button no longer exists to be tapped. The count goes from
    // 0 to 1 through the new record's action.
    box->PressMiddle();
    EXPECT_EQ(ran, 1);
}

}  // namespace
}  // namespace hx::testing
