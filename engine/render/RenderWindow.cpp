#include "engine/render/RenderWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/base/Log.h"

namespace engine {

namespace {

bool Unset(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr || value[0] == '\0';
}

}  // namespace

bool RenderWindow::UseOffscreenDriverIfHeadless() {
    if (Unset("SDL_VIDEODRIVER") && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY")) {
        setenv("SDL_VIDEODRIVER", "offscreen", 1);
        Log::Info("[RenderWindow] no display: using SDL's offscreen video driver");
    }
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    return driver != nullptr && std::strcmp(driver, "offscreen") == 0;
}

std::unique_ptr<RenderWindow> RenderWindow::Create(const WindowSettings& settings,
                                                   std::string* error) {
    auto fail = [error](const std::string& what) -> std::unique_ptr<RenderWindow> {
        if (error) {
            *error = what;
        }
        return nullptr;
    };
    UseOffscreenDriverIfHeadless();
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("cannot start SDL video: ") + SDL_GetError());
    }
    // The video subsystem and the GL library (EGL or GLX) are kept once started: windows can
    // come and go without unloading Mesa each time, and what the driver holds stays reachable
    // (unloading it makes leak checkers report the driver's memory as lost).
    static const std::string glLibraryError = []() -> std::string {
        if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0 || SDL_GL_LoadLibrary(nullptr) != 0) {
            const char* driver = SDL_GetCurrentVideoDriver();
            return std::string("cannot load the OpenGL library (video driver ") +
                   (driver ? driver : "none") + "): " + SDL_GetError();
        }
        return {};
    }();
    if (!glLibraryError.empty()) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(glLibraryError);
    }
    SDL_GL_ResetAttributes();
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SDL_GL_SetAttribute(SDL_GL_CONTEXT_FLAGS, SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SDL_GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    SDL_Window* window =
        SDL_CreateWindow(settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                         std::max(settings.width, 1), std::max(settings.height, 1), flags);
    if (window == nullptr) {
        std::string reason = std::string("cannot create a window (video driver ") +
                             (SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "none") +
                             "): " + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(reason);
    }
    SDL_GLContext context = SDL_GL_CreateContext(window);
    if (context == nullptr) {
        std::string reason =
            std::string("cannot create an OpenGL 3.3 core context (video driver ") +
            SDL_GetCurrentVideoDriver() + "): " + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        return fail(reason);
    }
    std::unique_ptr<RenderWindow> result(new RenderWindow(window, context));
    const int version = epoxy_gl_version();
    if (version < 33) {
        return fail("the OpenGL context is version " + std::to_string(version / 10) + "." +
                    std::to_string(version % 10) + ", 3.3 core is needed");
    }
    if (SDL_GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync) {
        Log::Info(std::string("[RenderWindow] no vsync: ") + SDL_GetError());
    }
    Log::Info("[RenderWindow] OpenGL " + std::to_string(version / 10) + "." +
              std::to_string(version % 10) + " on " + result->GlRenderer() + " (video driver " +
              result->VideoDriver() + ")");
    return result;
}

RenderWindow::~RenderWindow() {
    SDL_GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    SDL_DestroyWindow(window_);
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
}

std::string RenderWindow::VideoDriver() const {
    const char* name = SDL_GetCurrentVideoDriver();
    return name ? name : "";
}

std::string RenderWindow::GlRenderer() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void RenderWindow::MakeCurrent() {
    SDL_GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void RenderWindow::SwapBuffers() {
    // The frame's drawing is handed to the driver before the swap: a swap of an offscreen
    // surface does nothing, and a software driver would otherwise keep every draw of every
    // frame queued (tens of megabytes) until something else made it flush.
    glFlush();
    SDL_GL_SwapWindow(window_);
}

int RenderWindow::DrawableWidth() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int RenderWindow::DrawableHeight() const {
    int w = 0;
    int h = 0;
    SDL_GL_GetDrawableSize(window_, &w, &h);
    return h;
}

}  // namespace engine
