// An SDL2 window with an OpenGL 3.3 core context (libepoxy loads the functions). Without a
// display (neither DISPLAY nor WAYLAND_DISPLAY set) SDL's offscreen driver is chosen, which
// makes the context through EGL (Mesa's llvmpipe here), so screenshots work headless.
#pragma once

#include <memory>
#include <string>

struct SDL_Window;

namespace engine {

struct WindowSettings {
    std::string title = "Halvornix";
    int width = 375;
    int height = 667;
    // Hidden windows serve offscreen rendering (screenshots, tests, benchmarks).
    bool hidden = false;
    bool resizable = true;
    bool vsync = true;
};

class RenderWindow {
  public:
    // Null (and the reason in error) when no window or no OpenGL 3.3 core context can be made.
    static std::unique_ptr<RenderWindow> Create(const WindowSettings& settings,
                                                std::string* error = nullptr);
    ~RenderWindow();
    RenderWindow(const RenderWindow&) = delete;
    RenderWindow& operator=(const RenderWindow&) = delete;

    // Sets SDL_VIDEODRIVER=offscreen when there is no display and no driver was asked for.
    // True when the offscreen driver was chosen by this call or earlier.
    static bool UseOffscreenDriverIfHeadless();

    SDL_Window* Handle() const { return window_; }
    // The name of SDL's video driver in use ("x11", "wayland", "offscreen").
    std::string VideoDriver() const;
    // GL_RENDERER, e.g. "llvmpipe (LLVM 15.0.6, 256 bits)".
    std::string GlRenderer() const;
    void MakeCurrent();
    // Hands the frame to the driver and shows it. At most one earlier frame is still being
    // drawn: the swap first waits for the frame before it to be finished, so a driver that
    // draws slower than the game asks (a software renderer) does not queue frame after frame.
    void SwapBuffers();
    // Size of the default framebuffer in pixels.
    int DrawableWidth() const;
    int DrawableHeight() const;

  private:
    RenderWindow(SDL_Window* window, void* context) : window_(window), context_(context) {}

    SDL_Window* window_;
    void* context_;
    // The fence after the last frame handed over (a GLsync), or nullptr.
    void* lastFrame_ = nullptr;
};

}  // namespace engine
