// An RGBA8 picture in memory, rows from the top. Reads and writes PNG files (stb).
#pragma once

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

class Image {
  public:
    Image() = default;
    // A width x height picture filled with the colour.
    Image(int width, int height, glm::u8vec4 fill = glm::u8vec4(0, 0, 0, 0));

    int Width() const { return width_; }
    int Height() const { return height_; }
    bool Empty() const { return width_ == 0 || height_ == 0; }
    const std::uint8_t* Data() const { return pixels_.data(); }
    std::uint8_t* Data() { return pixels_.data(); }

    // x, y from the top-left corner; must be inside the picture.
    glm::u8vec4 Pixel(int x, int y) const;
    void SetPixel(int x, int y, glm::u8vec4 colour);
    void FlipVertically();

    // Writes a PNG; false (and the reason in error) when the file cannot be written.
    bool SavePng(const std::string& path, std::string* error = nullptr) const;
    // Reads a PNG (or any picture stb reads) as RGBA; empty (and the reason) on failure.
    static std::optional<Image> LoadPng(const std::string& path, std::string* error = nullptr);

    // The picture as PNG bytes in memory; empty for an empty picture.
    std::vector<std::uint8_t> EncodePng() const;
    // A PNG in memory as RGBA; nullopt (and the reason) for bytes that are not a PNG, a damaged
    // one, or one wider or higher than maxSize pixels (its header is read before any pixel).
    static std::optional<Image> DecodePng(std::span<const std::uint8_t> bytes, int maxSize,
                                          std::string* error = nullptr);

  private:
    int width_ = 0;
    int height_ = 0;
    std::vector<std::uint8_t> pixels_;
};

}  // namespace engine
