// An offscreen framebuffer: an RGBA8 colour texture and a depth buffer of 16, 24 or 32 bits
// (or none) of a given size; the 24 and 32 bit ones carry an 8-bit stencil. Needs a current GL
// context.
#pragma once

#include <memory>
#include <string>

#include "engine/render/Image.h"

namespace engine {

class RenderTarget {
  public:
    // Null (and the reason in error) when the size is not positive or the GL cannot make it.
    static std::unique_ptr<RenderTarget> Create(int width, int height,
                                                std::string* error = nullptr) {
        return Create(width, height, 24, error);
    }
    // depthBits: 0 (no depth buffer), 16, 24 or 32 (floating point); others are refused.
    static std::unique_ptr<RenderTarget> Create(int width, int height, int depthBits,
                                                std::string* error = nullptr);
    ~RenderTarget();
    RenderTarget(const RenderTarget&) = delete;
    RenderTarget& operator=(const RenderTarget&) = delete;

    int Width() const { return width_; }
    int Height() const { return height_; }
    int DepthBits() const { return depthBits_; }
    unsigned ColourTexture() const { return colour_; }
    // Makes this the framebuffer drawn into, with a viewport over all of it.
    void Bind() const;
    // Reads the colour buffer back, rows from the top.
    Image ReadPixels() const;

  private:
    RenderTarget() = default;

    int width_ = 0;
    int height_ = 0;
    int depthBits_ = 0;
    unsigned framebuffer_ = 0;
    unsigned colour_ = 0;
    unsigned depth_ = 0;
};

}  // namespace engine
