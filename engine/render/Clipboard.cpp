/*
 * Passes text to SDL's clipboard once SDL is loaded and its video subsystem runs; SDL reports
 * success as 0.
 */
#include "engine/render/Clipboard.h"

#include <SDL.h>

#include "engine/base/SdlLibrary.h"

namespace engine {

bool SetDesktopClipboardText(const std::string& iText) {
    const SdlLibrary* sdl = SdlLibrary::Get(nullptr);
    if (sdl == nullptr || sdl->WasInit(SDL_INIT_VIDEO) == 0) {
        return false;
    }
    return sdl->SetClipboardText(iText.c_str()) == 0;
}

}  // namespace engine
