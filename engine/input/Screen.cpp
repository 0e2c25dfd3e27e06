/*
 * Holds the one shared screen size, which starts at the default.
 */
#include "engine/input/Screen.h"

#include <string>

#include "engine/base/Log.h"

namespace engine {

Screen& Screen::Instance() {
    static Screen screen;
    return screen;
}

void Screen::SetSize(int width, int height) {
    // Both sides are checked before either is stored, so 800 x 0 changes nothing.
    if (width < 1 || height < 1) {
        Log::Warning("[Screen] refused size " + std::to_string(width) + " x " +
                     std::to_string(height));
        return;
    }
    width_ = width;
    height_ = height;
}

}  // namespace engine
