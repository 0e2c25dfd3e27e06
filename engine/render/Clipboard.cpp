#include "engine/render/Clipboard.h"

#include <SDL.h>

namespace engine {

bool SetDesktopClipboardText(const std::string& iText) {
    if (SDL_WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    return SDL_SetClipboardText(iText.c_str()) == 0;
}

}  // namespace engine
