/*
 * Opens an SDL window with an OpenGL context and paces the frames shown in it. Create goes through
 * SDL video, the GL library, the window and the context in that order, and each failure undoes the
 * steps before it. SDL counts the starts of its video subsystem: a window holds one reference,
 * which its destructor gives back, and the first Create takes one more that is kept. The SDL
 * functions are reached through SdlLibrary::Loaded(), used once Get has succeeded.
 */
#include "engine/render/RenderWindow.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include <SDL.h>
#include <epoxy/gl.h>

#include "engine/base/Log.h"
#include "engine/base/SdlLibrary.h"

namespace engine {

namespace {

// A variable that is set but empty counts as unset, so DISPLAY="" means no display.
bool Unset(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr || value[0] == '\0';
}

}  // namespace

// Must run before SDL video starts, because SDL reads the variable at that moment. The change is
// made to the environment of the whole process.
bool RenderWindow::UseOffscreenDriverIfHeadless() {
    if (Unset("SDL_VIDEODRIVER") && Unset("DISPLAY") && Unset("WAYLAND_DISPLAY")) {
        // The 1 asks setenv to overwrite: the variable may exist with an empty value, which would
        // otherwise stay.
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
    std::string why;
    if (SdlLibrary::Get(&why) == nullptr) {
        return fail(why);
    }
    // This reference belongs to the window being made; the failure paths below and the destructor
    // each give it back.
    if (SdlLibrary::Loaded().InitSubSystem(SDL_INIT_VIDEO) != 0) {
        return fail(std::string("cannot start SDL video: ") + SdlLibrary::LastError());
    }
    // The video subsystem and the GL library (EGL or GLX) are kept once started: windows can
    // come and go without unloading Mesa each time, and what the driver holds stays reachable
    // (unloading it makes leak checkers report the driver's memory as lost).
    static const std::string glLibraryError = []() -> std::string {
        // Runs once per process, and its result, good or bad, answers later calls to Create too.
        // The second start of the subsystem is the reference that is kept, so closing the last
        // window does not stop SDL video.
        if (SdlLibrary::Loaded().InitSubSystem(SDL_INIT_VIDEO) != 0 ||
            SdlLibrary::Loaded().GL_LoadLibrary(nullptr) != 0) {
            const char* driver = SdlLibrary::Loaded().GetCurrentVideoDriver();
            return std::string("cannot load the OpenGL library (video driver ") +
                   (driver ? driver : "none") + "): " + SdlLibrary::LastError();
        }
        return {};
    }();
    if (!glLibraryError.empty()) {
        SdlLibrary::Loaded().QuitSubSystem(SDL_INIT_VIDEO);
        return fail(glLibraryError);
    }
    // The attributes are global to SDL and are read when the window and context are made, so they
    // are reset and set before both.
    SdlLibrary::Loaded().GL_ResetAttributes();
    SdlLibrary::Loaded().GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
    SdlLibrary::Loaded().GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, 3);
    SdlLibrary::Loaded().GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, SDL_GL_CONTEXT_PROFILE_CORE);
    SdlLibrary::Loaded().GL_SetAttribute(SDL_GL_CONTEXT_FLAGS,
                                         SDL_GL_CONTEXT_FORWARD_COMPATIBLE_FLAG);
    SdlLibrary::Loaded().GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
    SdlLibrary::Loaded().GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
    SdlLibrary::Loaded().GL_SetAttribute(SDL_GL_STENCIL_SIZE, 8);

    Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= settings.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (settings.resizable) {
        flags |= SDL_WINDOW_RESIZABLE;
    }
    // Sizes below 1 are raised to 1: 0 x 480 asks for a window of 1 x 480.
    SDL_Window* window = SdlLibrary::Loaded().CreateWindow(
        settings.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
        std::max(settings.width, 1), std::max(settings.height, 1), flags);
    if (window == nullptr) {
        // The text is put together before the clean-up, which may change SDL's last error and ends
        // the use of the driver.
        std::string reason = std::string("cannot create a window (video driver ") +
                             (SdlLibrary::Loaded().GetCurrentVideoDriver()
                                  ? SdlLibrary::Loaded().GetCurrentVideoDriver()
                                  : "none") +
                             "): " + SdlLibrary::LastError();
        SdlLibrary::Loaded().QuitSubSystem(SDL_INIT_VIDEO);
        return fail(reason);
    }
    SDL_GLContext context = SdlLibrary::Loaded().GL_CreateContext(window);
    if (context == nullptr) {
        std::string reason =
            std::string("cannot create an OpenGL 3.3 core context (video driver ") +
            SdlLibrary::Loaded().GetCurrentVideoDriver() + "): " + SdlLibrary::LastError();
        SdlLibrary::Loaded().DestroyWindow(window);
        SdlLibrary::Loaded().QuitSubSystem(SDL_INIT_VIDEO);
        return fail(reason);
    }
    // From here the window and context belong to result, so a failure only has to return and the
    // destructor cleans up.
    std::unique_ptr<RenderWindow> result(new RenderWindow(window, context));
    // epoxy gives ten times the major version plus the minor: 33 is 3.3, and 46 prints as 4.6.
    const int version = epoxy_gl_version();
    if (version < 33) {
        return fail("the OpenGL context is version " + std::to_string(version / 10) + "." +
                    std::to_string(version % 10) + ", 3.3 core is needed");
    }
    // A refused swap interval is not an error: the window works without it, and it is logged only
    // when vsync was asked for.
    if (SdlLibrary::Loaded().GL_SetSwapInterval(settings.vsync ? 1 : 0) != 0 && settings.vsync) {
        Log::Info(std::string("[RenderWindow] no vsync: ") + SdlLibrary::LastError());
    }
    Log::Info("[RenderWindow] OpenGL " + std::to_string(version / 10) + "." +
              std::to_string(version % 10) + " on " + result->GlRenderer() + " (video driver " +
              result->VideoDriver() + ")");
    return result;
}

RenderWindow::~RenderWindow() {
    // The last frame's fence goes with the context.
    SdlLibrary::Loaded().GL_DeleteContext(static_cast<SDL_GLContext>(context_));
    // The window goes after the context that draws into it, and before the video subsystem it
    // depends on.
    SdlLibrary::Loaded().DestroyWindow(window_);
    SdlLibrary::Loaded().QuitSubSystem(SDL_INIT_VIDEO);
}

std::string RenderWindow::VideoDriver() const {
    const char* name = SdlLibrary::Loaded().GetCurrentVideoDriver();
    return name ? name : "";
}

std::string RenderWindow::GlRenderer() const {
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    return name ? name : "";
}

void RenderWindow::MakeCurrent() {
    SdlLibrary::Loaded().GL_MakeCurrent(window_, static_cast<SDL_GLContext>(context_));
}

void RenderWindow::SwapBuffers() {
    // The frame's drawing is handed to the driver before the swap: a swap of an offscreen
    // surface does nothing, and a software driver would otherwise keep every draw of every
    // frame queued (tens of megabytes) until something else made it flush.
    glFlush();
    // The fence was put in after the flush of the call before, and the flush above has now
    // submitted it, so the wait needs no flush flag. Frame 2 waits here for frame 1, then leaves
    // its own fence for frame 3.
    if (lastFrame_ != nullptr) {
        // A second at most: a driver that never signals does not stop the game.
        glClientWaitSync(static_cast<GLsync>(lastFrame_), 0, 1'000'000'000);
        glDeleteSync(static_cast<GLsync>(lastFrame_));
    }
    lastFrame_ = glFenceSync(GL_SYNC_GPU_COMMANDS_COMPLETE, 0);
    SdlLibrary::Loaded().GL_SwapWindow(window_);
}

// Pixels, not window units: on a high-DPI screen of scale 2 a window 375 wide gives 750.
int RenderWindow::DrawableWidth() const {
    int w = 0;
    int h = 0;
    SdlLibrary::Loaded().GL_GetDrawableSize(window_, &w, &h);
    return w;
}

int RenderWindow::DrawableHeight() const {
    int w = 0;
    int h = 0;
    SdlLibrary::Loaded().GL_GetDrawableSize(window_, &w, &h);
    return h;
}

}  // namespace engine
