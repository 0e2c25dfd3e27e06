#include "engine/render/FontCache.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>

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

// Pictures a player must know at a glance (a padlock, a worker, a coin) are colour emoji from
// Noto Color Emoji, drawn a little above the letters' size in the middle of the UI font's line.
TEST_F(FontTest, EmojiAreDrawnInColourInTheLine) {
    ASSERT_TRUE(fonts->HasEmoji()) << "the emoji font is missing (fonts-noto-color-emoji)";
    const int size = 40;
    const int letters = fonts->MeasureWidth("Lv 5", size);
    const int withLock = fonts->MeasureWidth("\xF0\x9F\x94\x92Lv 5", size);  // U+1F512 padlock
    // About the size wide (it fits a box made for a letter of that size), never the main font's
    // empty box.
    EXPECT_GT(withLock - letters, size * 3 / 4);
    EXPECT_LE(withLock - letters, size * 5 / 4);
    const Font* font = fonts->Get(size);
    ASSERT_NE(font, nullptr);
    const Image lock = font->Render("\xF0\x9F\x94\x92");
    ASSERT_FALSE(lock.Empty());
    EXPECT_EQ(lock.Height(), fonts->LineHeight(size));
    EXPECT_EQ(lock.Width(), withLock - letters);
    // Colour, not the white coverage of a letter: the padlock is yellow.
    int coloured = 0;
    for (int y = 0; y < lock.Height(); ++y) {
        for (int x = 0; x < lock.Width(); ++x) {
            const glm::u8vec4 p = lock.Pixel(x, y);
            coloured += p.a > 128 && p.r > 150 && p.b < 100 ? 1 : 0;
        }
    }
    EXPECT_GT(coloured, lock.Width() * lock.Height() / 10);
    // Letters beside it stay white; the variation selector after an emoji takes no room.
    const Image mixed = font->Render("\xF0\x9F\x94\x92\xEF\xB8\x8F Lv 5");
    EXPECT_EQ(mixed.Width(), fonts->MeasureWidth("\xF0\x9F\x94\x92 Lv 5", size));
    EXPECT_EQ(fonts->MeasureWidth("\xF0\x9F\x94\x92\xEF\xB8\x8F Lv 5", size), mixed.Width());
    // A dark text draws its letters dark and keeps the emoji's colours (the gem stays blue).
    const Image dark = font->Render("\xF0\x9F\x92\x8E 30", glm::u8vec3(50, 50, 50));  // U+1F48E
    int blue = 0;
    int darkLetters = 0;
    int light = 0;
    const int gemWidth = withLock - letters;
    for (int y = 0; y < dark.Height(); ++y) {
        for (int x = 0; x < dark.Width(); ++x) {
            const glm::u8vec4 p = dark.Pixel(x, y);
            if (p.a < 200) {
                continue;
            }
            if (x < gemWidth) {
                blue += p.b > 150 && p.b > p.r + 40 ? 1 : 0;
            } else {
                darkLetters += p.r <= 50 && p.g <= 50 && p.b <= 50 ? 1 : 0;
                light += p.r > 100 || p.g > 100 || p.b > 100 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(blue, gemWidth * dark.Height() / 10);
    EXPECT_GT(darkLetters, 20);
    EXPECT_EQ(light, 0);
    // Fitting counts the emoji as one character.
    EXPECT_EQ(fonts->FitCount("\xF0\x9F\x94\x92Lv 5", size, withLock + 5), 5);
    EXPECT_EQ(fonts->FitCount("\xF0\x9F\x94\x92Lv 5", size, withLock - letters + 2), 1);
}

// The sizes of the cache share one face of the file, set to each size when it is used. Taken in
// turn (as labels of several sizes are laid out and drawn in one frame), each size measures,
// fits and draws exactly as a face opened at that size alone does.
TEST_F(FontTest, SizesSharingOneFaceMeasureAndDrawAsFacesOfTheirOwn) {
    const std::string text = "Gold 1.86m 你好，世界";
    for (int round = 0; round < 2; ++round) {
        for (int size : {12, 40, 12, 24, 64, 24, 16}) {
            SCOPED_TRACE("size " + std::to_string(size) + ", round " + std::to_string(round));
            std::string error;
            const auto own = Font::Open(FontCache::kDefaultFontPath, size, &error);
            ASSERT_NE(own, nullptr) << error;
            const Font* shared = fonts->Get(size);
            ASSERT_NE(shared, nullptr);
            EXPECT_EQ(fonts->LineHeight(size), own->LineHeight());
            EXPECT_EQ(fonts->MeasureWidth(text, size), own->MeasureWidth(text));
            const int half = own->MeasureWidth(text) / 2;
            EXPECT_EQ(fonts->FitCount(text, size, half), own->FitCount(text, half));
            const Image mine = own->Render(text);
            const Image theirs = shared->Render(text);
            ASSERT_EQ(theirs.Width(), mine.Width());
            ASSERT_EQ(theirs.Height(), mine.Height());
            EXPECT_TRUE(std::equal(mine.Data(), mine.Data() + 4 * mine.Width() * mine.Height(),
                                   theirs.Data()));
        }
    }
}

TEST(FontFileTest, MissingFontFailsWithItsPath) {
    std::string error;
    EXPECT_EQ(FontCache::Create("/nonexistent/font.ttc", &error), nullptr);
    EXPECT_NE(error.find("/nonexistent/font.ttc"), std::string::npos) << error;
    EXPECT_EQ(Font::Open(FontCache::kDefaultFontPath, 0, &error), nullptr);
}

}  // namespace
}  // namespace engine
