#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/FontCache.h"
#include "engine/render/RenderList.h"
#include "engine/ui/RichText.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiRenderBuilder.h"

namespace engine::ui::test {
namespace {

TEST(RichTextTest, ColourTagsBecomeRunsAndStrayTagsStayText) {
    const glm::vec4 base{0, 0, 0, 0.5f};
    auto p = RichText::Parse("a<color=#FF0000>bc<color=#00FF0080>d</color></color>e", base);
    EXPECT_EQ(p.visible, "abcde");
    ASSERT_EQ(p.runs.size(), 4u);
    EXPECT_EQ(p.runs[0].colour, base);
    EXPECT_EQ(p.runs[1].colour, glm::vec4(1, 0, 0, 0.5f));  // the label's alpha applies
    EXPECT_EQ(p.visible.substr(p.runs[2].begin, p.runs[2].end - p.runs[2].begin), "d");
    EXPECT_NEAR(p.runs[2].colour.a, 0.5f * 128.0f / 255.0f, 1e-5f);
    EXPECT_EQ(p.runs[3].colour, base);

    const char* literal[] = {"<color=#FF0000>open", "close</color>", "<color=red>x</color>",
                             "<color=#12>y</color>"};
    for (const char* t : literal) {
        EXPECT_EQ(RichText::Parse(t, base).visible, t) << t;
    }
    EXPECT_EQ(RichText::Parse("<color=\"#FFFFFF\">q</color>", base).visible, "q");
}

class TextTest : public UiFixture {
  protected:
    void SetUp() override { root = MakeRootCanvas("UIRoot")->GetGameObject(); }
    Text* MakeText(glm::vec2 size, const std::string& value, int fontSize = 10) {
        GameObject* o = MakeRect("txt", root, {0, 0}, size);
        auto* t = o->AddComponent<Text>();
        t->SetMeasurer(&measurer);
        t->SetFontSize(fontSize);
        t->SetText(value);
        return t;
    }
    GameObject* root = nullptr;
    FixedMeasurer measurer;  // 10 px per character at size 10, lines 20 px
};

TEST_F(TextTest, VisibleCharacterCountFollowsTheRectangle) {
    struct Case {
        const char* text;
        glm::vec2 size;
        bool wrap;
        int expected;
    };
    const Case cases[] = {
        {"Hello World", {200, 20}, true, 11},  // fits
        {"Hello World", {60, 20}, true, 6},    // "Hello " on the only line
        {"Hello World", {80, 20}, true, 6},    // breaks after the space, not in "World"
        {"Hello World", {60, 40}, true, 11},   // two lines
        {"Hello World", {60, 10}, true, 6},    // lower than a line: still the first
        {"Hello World", {60, 20}, false, 11},  // no wrapping: runs over the edge
        {"<color=#FF0000>Hello</color> World", {60, 20}, true, 6},  // tags are not characters
        {"ab\ncd\nef", {100, 40}, true, 6},   // two of three lines: "ab\ncd\n"
        {"一二三四五六", {30, 20}, true, 3},  // Chinese breaks anywhere
        {"", {10, 10}, true, 0},
        {"x", {5, 20}, true, 0},  // not even one character fits
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        Text* t = MakeText(c.size, c.text);
        t->SetWrap(c.wrap);
        EXPECT_EQ(t->VisibleCharacterCount(), c.expected);
        EXPECT_EQ(t->VisibleCharacterCount() == t->CharacterCount(),
                  c.expected == utf8::CountCodePoints(RichText::Parse(c.text, {}).visible));
    }
}

TEST_F(TextTest, FitCountWithTheUiFontAgreesWithItsWidths) {
    auto fonts = FontCache::Create();
    if (!fonts) {
        GTEST_SKIP() << "the UI font is not installed";
    }
    FontTextMeasurer real(*fonts);
    const std::string texts[] = {"The quick brown fox jumps", "金币不足，请稍后再试"};
    for (const auto& value : texts) {
        Text* t = MakeText({120, 30}, value, 24);
        t->SetMeasurer(&real);
        const int n = t->VisibleCharacterCount();
        ASSERT_GT(n, 0);
        ASSERT_LT(n, t->CharacterCount()) << value;
        const std::string shown = value.substr(0, utf8::ByteOffset(value, n));
        EXPECT_LE(real.MeasureWidth(shown, 24), 120) << value;
        const std::string more = value.substr(0, utf8::ByteOffset(value, n + 1));
        // One more character would not fit, unless the line was broken at a space.
        if (value[shown.size() - 1] != ' ') {
            EXPECT_GT(real.MeasureWidth(more, 24), 120) << value;
        }
    }
}

TEST_F(TextTest, DrawsEachColourRunAtItsPlace) {
    Text* t = MakeText({200, 20}, "ab<color=#FF0000>cd</color>", 10);
    t->SetAlignment(Text::Anchor::MiddleRight);
    t->SetColour({0, 0, 1, 1});
    RenderList list;
    UiRenderOptions options;
    options.measurer = &measurer;
    UiRenderBuilder::Build(scene, list, options);
    ASSERT_EQ(list.Ui().size(), 2u);
    const auto& first = std::get<UiText>(list.Ui()[0].item);
    const auto& second = std::get<UiText>(list.Ui()[1].item);
    EXPECT_EQ(first.text, "ab");
    EXPECT_EQ(second.text, "cd");
    EXPECT_EQ(first.colour, glm::vec4(0, 0, 1, 1));
    EXPECT_EQ(second.colour, glm::vec4(1, 0, 0, 1));
    // Right-aligned in a rectangle from x 275 to 475: "abcd" is 40 wide.
    EXPECT_NEAR(first.rect.x, 435.0f, 1e-3f);
    EXPECT_NEAR(second.rect.x, 455.0f, 1e-3f);
    // Centred vertically: the rectangle spans 657..677 from the top.
    EXPECT_NEAR(first.rect.y, 1334.0f - 677.0f, 1e-3f);
    EXPECT_EQ(first.fontSize, 10);
}

}  // namespace
}  // namespace engine::ui::test
