// The in-app web view of the desktop: the page is handed to the system browser (xdg-open, the
// address as its one argument, never through a shell) and the game keeps the address of the
// page it shows until the view is closed. Headless and screenshot runs only record the address
// unless an opener is scripted; tests script it to see what would be opened.
#pragma once

#include <functional>
#include <string>

namespace hx {

class WebView {
  public:
    // Margins of the overlay in pixels; the desktop form keeps them for the panel's layout.
    struct Margins {
        int top = 0;
        int bottom = 0;
        int left = 0;
        int right = 0;
    };
    // Opens an address in the system browser; true when it was handed over.
    using Opener = std::function<bool(const std::string& iUrl)>;

    // Shows the page: the address must be an http or https address of printable characters.
    // False (and nothing opened) otherwise or when the opener fails.
    static bool Show(const std::string& iUrl, const Margins& iMargins);
    // Closes the view; the page opened in the browser stays with the browser.
    static void Close();
    static bool IsOpen() { return State().open; }
    static const std::string& ShownUrl() { return State().url; }
    static const Margins& ShownMargins() { return State().margins; }

    // Hands the address to the system browser (window runs) or to the scripted opener.
    static bool OpenInBrowser(const std::string& iUrl);
    // A scripted opener instead of the system browser; nullptr restores it.
    static void SetOpener(Opener iOpener) { State().opener = std::move(iOpener); }
    static bool IsOpenableAddress(const std::string& iUrl);
    static void Reset();

  private:
    struct Data {
        bool open = false;
        std::string url;
        Margins margins;
        Opener opener;
    };
    static Data& State();
};

}  // namespace hx
