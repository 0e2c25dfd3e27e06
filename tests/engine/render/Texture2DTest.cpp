// PNG bytes in memory and run-time textures.
#include "engine/render/Texture2D.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace engine {
namespace {

// The two marked pixels sit in opposite corners of a picture that is not square, so a flip or a
// swap of width and height would move them. Alpha 128 on one of them shows whether transparency
// survives the round trip.
Image Checker() {
    Image image(3, 2, glm::u8vec4(10, 20, 30, 255));
    image.SetPixel(0, 0, glm::u8vec4(255, 0, 0, 255));
    image.SetPixel(2, 1, glm::u8vec4(0, 0, 255, 128));
    return image;
}

TEST(PngBytesTest, EncodeThenDecodeGivesThePicture) {
    const std::vector<std::uint8_t> png = Checker().EncodePng();
    // A PNG starts with an 8-byte signature, so more than 8 bytes means something was written
    // after it.
    ASSERT_GT(png.size(), 8u);
    std::string error;
    auto back = Image::DecodePng(png, 4096, &error);
    ASSERT_TRUE(back.has_value()) << error;
    EXPECT_EQ(back->Width(), 3);
    EXPECT_EQ(back->Height(), 2);
    EXPECT_EQ(back->Pixel(0, 0), glm::u8vec4(255, 0, 0, 255));
    EXPECT_EQ(back->Pixel(2, 1), glm::u8vec4(0, 0, 255, 128));
    EXPECT_TRUE(Image().EncodePng().empty());
}

TEST(PngBytesTest, RefusesWhatIsNotAReadablePngOfAllowedSize) {
    std::vector<std::uint8_t> png = Checker().EncodePng();
    // Half the file still holds the whole signature, so this input gets past the format check and
    // has to fail later, in the decoding itself.
    std::vector<std::uint8_t> cut(png.begin(), png.begin() + static_cast<long>(png.size() / 2));
    const std::string jpegLike = "\xFF\xD8\xFF\xE0 not a png";
    const std::vector<std::uint8_t> other(jpegLike.begin(), jpegLike.end());
    const std::vector<std::uint8_t> wide = Image(4097, 1).EncodePng();
    const std::vector<std::uint8_t> tall = Image(1, 4097).EncodePng();
    const struct {
        const char* name;
        std::vector<std::uint8_t> bytes;
        const char* reason;
    } cases[] = {
        {"empty", {}, "not a PNG"},
        {"other format", other, "not a PNG"},
        {"cut in half", cut, "unreadable PNG"},
        {"too wide", wide, "over 4096 x 4096"},
        {"too high", tall, "over 4096 x 4096"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        std::string error;
        EXPECT_FALSE(Image::DecodePng(c.bytes, 4096, &error).has_value());
        EXPECT_NE(error.find(c.reason), std::string::npos) << error;
    }
    // The limit is inclusive: 4096 passes where 4097 was refused. The error pointer may be left
    // out.
    EXPECT_TRUE(Image::DecodePng(Image(4096, 1).EncodePng(), 4096).has_value());
}

TEST(Texture2DTest, LoadsAPngAndKeepsItselfOnAFailure) {
    Texture2D texture;  // a blank 100 x 100
    EXPECT_EQ(texture.Width(), 100);
    EXPECT_EQ(texture.Pixels().Pixel(5, 5), glm::u8vec4(0));
    const auto version = texture.Version();
    const std::vector<std::uint8_t> png = Checker().EncodePng();
    ASSERT_TRUE(texture.LoadImage(png));
    EXPECT_EQ(texture.Width(), 3);  // it takes the picture's size
    EXPECT_EQ(texture.Height(), 2);
    EXPECT_GT(texture.Version(), version);

    const auto loaded = texture.Version();
    std::string error;
    const std::vector<std::uint8_t> junk = {1, 2, 3};
    EXPECT_FALSE(texture.LoadImage(junk, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_EQ(texture.Version(), loaded);
    EXPECT_EQ(texture.Width(), 3);
    EXPECT_FALSE(texture.SetPixels(Image(5000, 2)));
    // Comparing the whole encoded file shows that neither the junk bytes nor the refused 5000 x 2
    // picture changed a pixel.
    EXPECT_EQ(texture.EncodeToPNG(), Checker().EncodePng());

    Texture2D other(Checker());
    // Both textures hold the same picture here, so the id belongs to the texture and not to its
    // content.
    EXPECT_NE(other.Id(), texture.Id());
    EXPECT_EQ(Texture2D(Image(9000, 1)).Width(), 1);  // an oversized picture gives a blank
}

}  // namespace
}  // namespace engine
