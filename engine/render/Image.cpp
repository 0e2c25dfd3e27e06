/*
 * Holds a picture as one tightly packed block of bytes, four to a pixel, and moves it to and from
 * encoded form through stb. SavePng encodes with EncodePng and then writes the bytes itself, while
 * LoadPng and DecodePng have stb expand the source to four channels and copy the result into a new
 * Image. Pixel access and the constructor throw on bad arguments; the file and PNG methods report
 * failure through their result and the optional error text.
 */
#include "engine/render/Image.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <limits>
#include <stdexcept>
#include <system_error>

#include "stb_image.h"
#include "stb_image_write.h"

namespace engine {

Image::Image(int width, int height, glm::u8vec4 fill) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("Image size must not be negative");
    }
    width_ = width;
    height_ = height;
    // Both factors are widened before multiplying, since 40000 x 40000 x 4 is 6.4 billion and
    // would overflow an int. A zero side is allowed and gives an empty buffer.
    pixels_.resize(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4);
    for (std::size_t i = 0; i < pixels_.size(); i += 4) {
        pixels_[i] = fill.r;
        pixels_[i + 1] = fill.g;
        pixels_[i + 2] = fill.b;
        pixels_[i + 3] = fill.a;
    }
}

glm::u8vec4 Image::Pixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("Image::Pixel outside the picture");
    }
    // The byte offset is (y * width + x) * 4: in a picture 10 wide, pixel (3, 2) starts at byte
    // 92. The check above also guards the empty picture, where no index is valid.
    const std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    return glm::u8vec4(p[0], p[1], p[2], p[3]);
}

void Image::SetPixel(int x, int y, glm::u8vec4 colour) {
    if (x < 0 || y < 0 || x >= width_ || y >= height_) {
        throw std::out_of_range("Image::SetPixel outside the picture");
    }
    std::uint8_t* p = &pixels_[(static_cast<std::size_t>(y) * width_ + x) * 4];
    p[0] = colour.r;
    p[1] = colour.g;
    p[2] = colour.b;
    p[3] = colour.a;
}

void Image::FlipVertically() {
    const std::size_t row = static_cast<std::size_t>(width_) * 4;
    std::vector<std::uint8_t> tmp(row);
    // Swaps rows from the outside in. With 5 rows it swaps 0 with 4 and 1 with 3, and the middle
    // row stays; with none, bottom starts at -1 and the loop never runs.
    for (int top = 0, bottom = height_ - 1; top < bottom; ++top, --bottom) {
        std::uint8_t* a = &pixels_[top * row];
        std::uint8_t* b = &pixels_[bottom * row];
        std::memcpy(tmp.data(), a, row);
        std::memcpy(a, b, row);
        std::memcpy(b, tmp.data(), row);
    }
}

bool Image::SavePng(const std::string& path, std::string* error) const {
    if (Empty()) {
        if (error) {
            *error = "cannot write an empty picture to " + path;
        }
        return false;
    }
    // Encoded first, then written with every write checked: the library's own file writer
    // reports success for a file cut short by a full disk.
    const std::vector<std::uint8_t> png = EncodePng();
    auto fail = [&](const std::string& why) {
        if (error) {
            *error = "cannot write PNG file " + path + ": " + why;
        }
        std::error_code ignored;
        std::filesystem::remove(path, ignored);  // no picture rather than a cut one
        return false;
    };
    if (png.empty()) {
        return fail("the picture cannot be encoded");
    }
    std::FILE* file = std::fopen(path.c_str(), "wb");
    if (file == nullptr) {
        return fail(std::strerror(errno));
    }
    // Cleared so that a value found after the write comes from the write and not from some earlier
    // call.
    errno = 0;
    // The flush pushes buffered bytes out now, so that a full disk shows up here while errno still
    // tells why.
    const bool written =
        std::fwrite(png.data(), 1, png.size(), file) == png.size() && std::fflush(file) == 0;
    // Taken before fclose, which may change errno. The file is closed even after a failed write,
    // and the later errno is used only when the write left none.
    const int why = errno;
    const bool closed = std::fclose(file) == 0;
    if (!written || !closed) {
        return fail(std::strerror(why != 0 ? why : errno));
    }
    return true;
}

std::optional<Image> Image::LoadPng(const std::string& path, std::string* error) {
    int w = 0;
    int h = 0;
    int channels = 0;
    // The final 4 asks for RGBA whatever the file holds, so the copy below can count on w * h * 4
    // bytes; channels only receives the file's own count.
    stbi_uc* data = stbi_load(path.c_str(), &w, &h, &channels, 4);
    if (data == nullptr) {
        if (error) {
            *error = "cannot read picture " + path + ": " + stbi_failure_reason();
        }
        return std::nullopt;
    }
    Image image(w, h);
    std::memcpy(image.Data(), data, static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(data);
    return image;
}

std::vector<std::uint8_t> Image::EncodePng() const {
    std::vector<std::uint8_t> out;
    if (Empty()) {
        return out;
    }
    // stb hands over the output through this callback, possibly in pieces, so each piece is added
    // to the end of the vector passed as context.
    auto append = [](void* context, void* data, int size) {
        auto* bytes = static_cast<std::vector<std::uint8_t>*>(context);
        const auto* p = static_cast<const std::uint8_t*>(data);
        bytes->insert(bytes->end(), p, p + size);
    };
    if (stbi_write_png_to_func(append, &out, width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
        // Drops any partial output, so that an empty result means failure, which SavePng tests
        // for.
        out.clear();
    }
    return out;
}

std::optional<Image> Image::DecodePng(std::span<const std::uint8_t> bytes, int maxSize,
                                      std::string* error) {
    auto fail = [error](const std::string& why) -> std::optional<Image> {
        if (error) {
            *error = why;
        }
        return std::nullopt;
    };
    static constexpr std::uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
    // stb would also accept other picture formats; this check limits the input to PNG. The length
    // is tested first, so short or empty input is never compared.
    if (bytes.size() < sizeof(kSignature) ||
        std::memcmp(bytes.data(), kSignature, sizeof(kSignature)) != 0) {
        return fail("not a PNG picture");
    }
    // stb takes the length as an int, so a larger size must be refused before the cast below.
    if (bytes.size() > static_cast<std::size_t>(std::numeric_limits<int>::max())) {
        return fail("PNG data too large");
    }
    const auto* data = reinterpret_cast<const stbi_uc*>(bytes.data());
    const int length = static_cast<int>(bytes.size());
    int w = 0;
    int h = 0;
    int channels = 0;
    if (stbi_info_from_memory(data, length, &w, &h, &channels) == 0) {
        return fail(std::string("unreadable PNG: ") + stbi_failure_reason());
    }
    // Bounding the sides before decoding also bounds the memory: with maxSize 1024 the pixels take
    // at most 1024 x 1024 x 4 bytes, or 4 MiB.
    if (w <= 0 || h <= 0 || w > maxSize || h > maxSize) {
        return fail("PNG of " + std::to_string(w) + " x " + std::to_string(h) + " pixels is over " +
                    std::to_string(maxSize) + " x " + std::to_string(maxSize));
    }
    stbi_uc* pixels = stbi_load_from_memory(data, length, &w, &h, &channels, 4);
    if (pixels == nullptr) {
        return fail(std::string("unreadable PNG: ") + stbi_failure_reason());
    }
    Image image(w, h);
    std::memcpy(image.Data(), pixels, static_cast<std::size_t>(w) * h * 4);
    stbi_image_free(pixels);
    return image;
}

}  // namespace engine
