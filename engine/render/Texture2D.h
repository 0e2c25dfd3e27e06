// A picture made or changed while the game runs (downloaded, decoded from text, drawn by code)
// that images and raw images show. It lives on the CPU side as an engine::Image; the renderer
// uploads it when it is first drawn and again after each change (Version), and lets the GPU copy
// go once no frame has drawn it for a while. Shared between its users by TexturePtr.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Image.h"

namespace engine {

class Texture2D {
  public:
    // Pictures larger than this on either side are refused.
    static constexpr int kMaxSize = 4096;

    // A blank (transparent) texture of the size, within 1 .. kMaxSize.
    explicit Texture2D(int width = 100, int height = 100);
    // A texture showing the picture (an empty or oversized one gives a 1 x 1 blank).
    explicit Texture2D(Image pixels);

    int Width() const { return pixels_.Width(); }
    int Height() const { return pixels_.Height(); }
    const Image& Pixels() const { return pixels_; }
    // Unique for the run, never reused.
    std::uint64_t Id() const { return id_; }
    // Grows with every change of the pixels.
    std::uint64_t Version() const { return version_; }

    // Replaces the pixels (and the size) by the decoded PNG; false (and the reason), the
    // texture unchanged, for bytes that are not a PNG or a picture over kMaxSize.
    bool LoadImage(std::span<const std::uint8_t> png, std::string* error = nullptr);
    // Replaces the pixels; false for an empty picture or one over kMaxSize (unchanged then).
    bool SetPixels(Image pixels);
    std::vector<std::uint8_t> EncodeToPNG() const { return pixels_.EncodePng(); }

  private:
    Image pixels_;
    std::uint64_t id_;
    std::uint64_t version_ = 1;
};

using TexturePtr = std::shared_ptr<Texture2D>;

}  // namespace engine
