/*
 * Holds a texture's pixels within 1 to kMaxSize per side and raises its version after each
 * replacement. The constructors turn bad input into something valid, while LoadImage and SetPixels
 * refuse it and keep the old picture.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>
#include <atomic>

namespace engine {

namespace {

// Ids start at 1, and the atomic counter keeps them distinct across threads.
std::uint64_t NextId() {
    static std::atomic<std::uint64_t> next{1};
    return next++;
}

bool Fits(const Image& image) {
    return !image.Empty() && image.Width() <= Texture2D::kMaxSize &&
           image.Height() <= Texture2D::kMaxSize;
}

}  // namespace

Texture2D::Texture2D(int width, int height)
    : pixels_(std::clamp(width, 1, kMaxSize), std::clamp(height, 1, kMaxSize)), id_(NextId()) {}

Texture2D::Texture2D(Image pixels)
    : pixels_(Fits(pixels) ? std::move(pixels) : Image(1, 1)), id_(NextId()) {}

bool Texture2D::LoadImage(std::span<const std::uint8_t> png, std::string* error) {
    std::optional<Image> decoded = Image::DecodePng(png, kMaxSize, error);
    if (!decoded) {
        return false;
    }
    pixels_ = std::move(*decoded);
    ++version_;
    return true;
}

bool Texture2D::SetPixels(Image pixels) {
    if (!Fits(pixels)) {
        return false;
    }
    pixels_ = std::move(pixels);
    ++version_;
    return true;
}

}  // namespace engine
