// The desktop clipboard of the window's video system.
#pragma once

#include <string>

namespace engine {

// Puts iText on the desktop clipboard. False when no video system is running (headless) or the
// system refuses the text.
bool SetDesktopClipboardText(const std::string& iText);

}  // namespace engine
