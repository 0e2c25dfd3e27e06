#include "engine/render/Image.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "stb_image.h"
#include "stb_image_write.h"

namespace engine {

Image::Image(int width, int height, glm::u8vec4 fill) {
    if (width < 0 || height < 0) {
        throw std::invalid_argument("Image size must not be negative");
    }
    width_ = width;
    height_ = height;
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
    if (stbi_write_png(path.c_str(), width_, height_, 4, pixels_.data(), width_ * 4) == 0) {
        if (error) {
            *error = "cannot write PNG file " + path;
        }
        return false;
    }
    return true;
}

std::optional<Image> Image::LoadPng(const std::string& path, std::string* error) {
    int w = 0;
    int h = 0;
    int channels = 0;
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

}  // namespace engine
