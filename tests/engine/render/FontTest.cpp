#include "engine/render/FontCache.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

class FontTest : public ::testing::Test {
  protected:
    void SetUp() override {
        std::string error;
        fonts = FontCache::Create(FontCache::kDefaultFontPath, &error);
        ASSERT_NE(fonts, nullptr) << "the UI font is missing (fonts-wqy-microhei): " << error;
    }
    std::unique_ptr<FontCache> fonts;
};

TEST_F(FontTest, LatinAndChineseTextsHavePositiveWidths) {
    const int latin = fonts->MeasureWidth("Hello, world", 32);
    const int chinese = fonts->MeasureWidth("你好，世界", 32);
    EXPECT_GT(latin, 0);
    EXPECT_GT(chinese, 0);
    // A Chinese character is about one em wide.
    EXPECT_GE(chinese, 5 * 32 * 8 / 10);
    EXPECT_EQ(fonts->MeasureWidth("", 32), 0);
    // Twice the size, about twice the width.
    EXPECT_NEAR(fonts->MeasureWidth("Hello, world", 64), 2 * latin, latin / 5);
    EXPECT_GT(fonts->LineHeight(32), 0);
}

TEST_F(FontTest, FitCountShrinksWithTheWidthAndCountsCharacters) {
    for (const char* text : {"The quick brown fox", "你好，世界，欢迎来到岛屿"}) {
        SCOPED_TRACE(text);
        const int full = fonts->MeasureWidth(text, 24);
        int previous = fonts->FitCount(text, 24, full + 10);
        int characters = 0;
        for (const char* p = text; *p; ++p) {
            characters += (static_cast<unsigned char>(*p) & 0xC0) != 0x80;
        }
        EXPECT_EQ(previous, characters);
        for (int width : {full * 3 / 4, full / 2, full / 4, 1}) {
            const int count = fonts->FitCount(text, 24, width);
            EXPECT_LT(count, previous) << "width " << width;
            previous = count;
        }
        EXPECT_EQ(fonts->FitCount(text, 24, 0), 0);
    }
}

TEST_F(FontTest, FittedPrefixIsNoWiderThanTheLimit) {
    const std::string text = "你好，世界";
    const int limit = fonts->MeasureWidth(text, 30) * 3 / 5;
    const int count = fonts->FitCount(text, 30, limit);
    ASSERT_GT(count, 0);
    // Each of these characters is three bytes in UTF-8.
    EXPECT_LE(fonts->MeasureWidth(text.substr(0, 3 * count), 30), limit);
    EXPECT_GT(fonts->MeasureWidth(text.substr(0, 3 * (count + 1)), 30), limit);
}

TEST(FontFileTest, MissingFontFailsWithItsPath) {
    std::string error;
    EXPECT_EQ(FontCache::Create("/nonexistent/font.ttc", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttc"), std::string::npos) << error;
    EXPECT_EQ(Font::Open(FontCache::kDefaultFontPath, 0, &error), nullptr);
}

}  // namespace
}  // namespace engine
