// The size of the screen (the window's drawable area) in pixels. The window owner sets it; UI
// layout and touch emulation read it. Before anything sets it, it is the game's design size.
#pragma once

#include <glm/glm.hpp>

namespace engine {

class Screen {
  public:
    static constexpr int kDefaultWidth = 750;
    static constexpr int kDefaultHeight = 1334;

    static Screen& Instance();

    int Width() const { return width_; }
    int Height() const { return height_; }
    glm::vec2 Size() const { return {static_cast<float>(width_), static_cast<float>(height_)}; }
    // Sizes below 1 are refused (kept as they were).
    void SetSize(int width, int height);
    // Back to the default size (tests).
    void Reset() { width_ = kDefaultWidth, height_ = kDefaultHeight; }

  private:
    int width_ = kDefaultWidth;
    int height_ = kDefaultHeight;
};

}  // namespace engine
