// The text typer: sentence ids, typing over frames, the hold and its announcement, skipping
// (also in a list of sentences), and labels cut with an ellipsis.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/TextTyper.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextMeasurer.h"
#include "engine/ui/Utf8.h"

namespace hx::testing {
namespace {

// Every character is as wide as the font size; lines are twice as high.
class FixedMeasurer : public engine::ui::TextMeasurer {
  public:
    // Counts code points and not bytes: three Chinese characters take 9 bytes in UTF-8 but measure
    // 30 at size 10.
    int MeasureWidth(std::string_view text, int size) override {
        return engine::ui::utf8::CountCodePoints(text) * size;
    }
    // Integer division keeps whole characters only, so a width of 100 at size 10 fits 10. A size
    // of zero or less fits none, which also avoids dividing by zero.
    int FitCount(std::string_view text, int size, int maxWidth) override {
        return std::min(engine::ui::utf8::CountCodePoints(text), size > 0 ? maxWidth / size : 0);
    }
    int LineHeight(int size) override { return 2 * size; }
};

// Starts each test with fresh singletons and sentence ids, and collects in finished the ids
// announced by any typer, in the order they arrive.
class TextTyperTest : public WidgetFixture {
  protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        // The reset has to come before the listener is added, or it would drop the listener and
        // finished would stay empty.
        EventListenerManager::ResetInstance();
        Localization::ResetInstance();
        TextTyper::ResetSentenceIds();
        EventListenerManager::Instance().AddEventListener(
            ListenerType::OnTextTyperFinishSentence, this,
            EventListenerManager::CallbackPrm(
                [this](const EventArgs& args) { finished.push_back(args.at(0).Get<int>()); }));
        typer = MakeTyper("Typer");
    }
    void TearDown() override {
        // Drops the listener while the fixture still exists, since its callback captures this.
        EventListenerManager::ResetInstance();
        Localization::ResetInstance();
        WidgetFixture::TearDown();
    }
    TextTyper* MakeTyper(const std::string& iName) {
        engine::GameObject* o = Make(R"({"name": ")" + iName + R"(", "components": [
            {"type": "RectTransform", "fields": {"sizeDelta": [600, 80]}},
            {"type": "Text"}, {"type": "TextTyper"}]})");
        return o->GetComponent<TextTyper>();
    }
    // Reads the label, which holds only the characters typed so far, unlike Content(), which gives
    // the sentence being typed.
    std::string Shown() const { return typer->GetComponent<engine::ui::Text>()->GetText(); }

    TextTyper* typer = nullptr;
    std::vector<int> finished;
};

TEST_F(TextTyperTest, SentenceIdsCountOnAcrossTypers) {
    const int first = typer->TypeText("abc");
    // Typing again before "abc" has finished still takes a new id.
    EXPECT_EQ(typer->TypeText("def"), first + 1);
    TextTyper* other = MakeTyper("Other");
    EXPECT_EQ(other->TypeText("ghi"), first + 2);
    // The other typer's call moved the shared counter on but left this typer's own id alone.
    EXPECT_EQ(typer->SentenceId(), first + 1);
}

TEST_F(TextTyperTest, ASentenceIsTypedHeldForTwoSecondsAndAnnounced) {
    Localization::Instance().Table().LoadFile(
        [] {
            // The process id keeps test processes running side by side from writing the same file.
            const auto path = std::filesystem::temp_directory_path() /
                              ("hx_typer_" + std::to_string(::getpid()) + "_English.json");
            // The temporary stream closes at the end of this statement, so the text is on disk
            // before LoadFile opens the path.
            std::ofstream(path) << R"({"Dialog_1": "Hello"})";
            return path;
        }(),
        "English");
    const int id = typer->TypeText("Dialog_1");  // looked up: "Hello"
    Frame();
    EXPECT_EQ(Shown(), "H");  // the first character shows in the first frame
    for (int i = 0; i < 30 && typer->CurrentPos() < 5 && !typer->Skipable(); ++i) {
        Frame();
    }
    EXPECT_EQ(Shown(), "Hello");
    EXPECT_TRUE(typer->Skipable());  // held
    EXPECT_TRUE(finished.empty());
    // At 30 frames a second 59 frames are about 1.97 s, just short of the two-second hold; the 3
    // frames after them carry it past the end.
    Frames(59);
    EXPECT_TRUE(finished.empty());
    Frames(3);
    EXPECT_EQ(finished, std::vector<int>{id});
    EXPECT_FALSE(typer->Skipable());
    // A key without a translation types itself.
    typer->TypeText("No_Such_Key");
    typer->Skip();
    EXPECT_EQ(Shown(), "No_Such_Key");
}

TEST_F(TextTyperTest, TwoSkipsCompleteThenAnnounceOnceAndASkipInTheHoldAnnouncesAtOnce) {
    const int id = typer->TypeText("a long sentence");
    Frame();
    typer->Skip();
    EXPECT_EQ(Shown(), "a long sentence");
    EXPECT_TRUE(finished.empty());
    typer->Skip();
    EXPECT_EQ(finished, std::vector<int>{id});
    // Three seconds, longer than a whole hold, so a hold still running would have announced a
    // second time by now.
    Frames(90);
    EXPECT_EQ(finished.size(), 1u);  // the stopped hold announces nothing more

    const int second = typer->TypeText("ab");
    // Five frames are enough to type two characters and enter the hold, but far too few for the
    // hold to run out.
    Frames(5);
    ASSERT_TRUE(typer->Skipable());  // in the hold
    typer->Skip();
    EXPECT_EQ(finished, (std::vector<int>{id, second}));
    Frames(90);
    EXPECT_EQ(finished.size(), 2u);
}

TEST_F(TextTyperTest, ASkipInAListEndsOnlyTheCurrentSentence) {
    typer->TypeTextList({"first", "second", "", "third"});
    Frame();
    const int firstId = typer->SentenceId();
    typer->Skip();  // completes "first"
    typer->Skip();  // announces it; the list goes on
    EXPECT_EQ(finished, std::vector<int>{firstId});
    Frames(2);
    EXPECT_EQ(typer->Content(), "second");
    EXPECT_EQ(typer->SentenceId(), firstId + 1);
    // The rest plays by itself: "second" announced, the empty one not, then "third".
    Frames(30 * 8);
    ASSERT_EQ(finished.size(), 3u);
    EXPECT_EQ(finished[1], firstId + 1);
    // The step is 3 and not 2 because the empty sentence uses up an id although it is never
    // announced.
    EXPECT_EQ(finished[2], firstId + 3);
    EXPECT_EQ(Shown(), "third");
}

TEST_F(TextTyperTest, ALabelThatShowsTenOfTwelveCharactersGetsNineAndAnEllipsis) {
    FixedMeasurer measurer;
    engine::GameObject* o = Make(R"({"name": "Label", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [100, 20]}},
        {"type": "Text", "fields": {"fontSize": 10}}]})");
    auto* label = o->GetComponent<engine::ui::Text>();
    // Passed by address, so the measurer must outlive the label's use of it. It makes the result
    // independent of real fonts.
    label->SetMeasurer(&measurer);
    // The label is 100 wide and each character 10, so ten fit. Twelve are cut to nine because the
    // ellipsis takes the tenth place. The Chinese row has twelve characters in 36 bytes and must
    // be cut at the same count, never inside a character.
    const struct {
        const char* text;
        const char* shown;
    } cases[] = {
        {"abcdefghijkl", "abcdefghi…"},
        {"abcdefghij", "abcdefghij"},  // fits
        {"", ""},
        {"你好世界你好世界你好世界", "你好世界你好世界你…"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        TextExtension::SetTextWithEllipsis(label, c.text);
        EXPECT_EQ(label->GetText(), c.shown);
    }
}

}  // namespace
}  // namespace hx::testing
