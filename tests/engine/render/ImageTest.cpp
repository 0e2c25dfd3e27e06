/*
 * Checks Image pixel access, row flipping and PNG saving and loading, including how failures come
 * back. Files that tests write go to a folder from TempDir.
 */
#include <unistd.h>
#include "engine/render/Image.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace engine {
namespace {

// Process id and test name keep parallel runs apart. Call it from a running test:
// current_test_info is null elsewhere.
std::filesystem::path TempDir() {
    auto dir = std::filesystem::temp_directory_path() /
               ("halvornix_image_" + std::to_string(::getpid()) + "_" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(dir);
    return dir;
}

TEST(ImageTest, PngRoundTripKeepsPixelsAndOrientation) {
    Image image(3, 2, glm::u8vec4(10, 20, 30, 255));
    image.SetPixel(0, 0, glm::u8vec4(255, 0, 0, 255));
    // The two marked corners differ, so a flipped or mirrored file would show. Alpha 128 checks
    // that partly transparent colours survive unchanged.
    image.SetPixel(2, 1, glm::u8vec4(0, 0, 255, 128));
    const auto path = (TempDir() / "round.png").string();
    std::string error;
    ASSERT_TRUE(image.SavePng(path, &error)) << error;
    const auto loaded = Image::LoadPng(path, &error);
    ASSERT_TRUE(loaded.has_value()) << error;
    EXPECT_EQ(loaded->Width(), 3);
    EXPECT_EQ(loaded->Height(), 2);
    EXPECT_EQ(loaded->Pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(loaded->Pixel(2, 1), glm::u8vec4(0, 0, 255, 128));
    EXPECT_EQ(loaded->Pixel(1, 0), glm::u8vec4(10, 20, 30, 255));
}

TEST(ImageTest, FlipVerticallySwapsRows) {
    // With three rows the outer two trade places and the middle one stays.
    Image image(1, 3);
    image.SetPixel(0, 0, glm::u8vec4(1));
    image.SetPixel(0, 2, glm::u8vec4(3));
    image.FlipVertically();
    EXPECT_EQ(image.Pixel(0, 0), glm::u8vec4(3));
    EXPECT_EQ(image.Pixel(0, 2), glm::u8vec4(1));
}

TEST(ImageTest, FailuresAreReported) {
    std::string error;
    EXPECT_FALSE(Image(2, 2).SavePng("/nonexistent-folder/x.png", &error));
    EXPECT_NE(error.find("/nonexistent-folder/x.png"), std::string::npos);
    // The folder exists here, so the empty image itself is the reason to fail.
    EXPECT_FALSE(Image().SavePng((TempDir() / "empty.png").string(), &error));
    EXPECT_FALSE(Image::LoadPng("/nonexistent-folder/x.png", &error).has_value());
    // Columns run from 0 to 1, so x = 2 is the first one outside.
    EXPECT_THROW(Image(2, 2).Pixel(2, 0), std::out_of_range);
}

}  // namespace
}  // namespace engine
