#include "platform/WebView.h"

#include <spawn.h>
#include <sys/wait.h>

#include <string_view>
#include <thread>

#include "core/GameLog.h"
#include "engine/app/App.h"

extern char** environ;

namespace hx {

namespace {

constexpr const char* kTag = "WebView";

}  // namespace

WebView::Data& WebView::State() {
    static Data data;
    return data;
}

bool WebView::IsOpenableAddress(const std::string& iUrl) {
    std::string_view rest(iUrl);
    if (rest.rfind("https://", 0) == 0) {
        rest.remove_prefix(8);
    } else if (rest.rfind("http://", 0) == 0) {
        rest.remove_prefix(7);
    } else {
        return false;
    }
    if (rest.empty() || iUrl.size() > 4096 || rest.front() == '/' || rest.front() == '?' ||
        rest.front() == '#') {
        return false;
    }
    for (char c : iUrl) {
        const auto u = static_cast<unsigned char>(c);
        if (u <= 0x20u || u >= 0x7Fu) {
            return false;
        }
    }
    return true;
}

bool WebView::OpenInBrowser(const std::string& iUrl) {
    Data& state = State();
    if (state.opener) {
        return state.opener(iUrl);
    }
    engine::App* app = engine::App::Current();
    // No browser without a window, nor for a screenshot run: the address is only recorded.
    if (app == nullptr || app->Headless() || app->Options().Has("--screenshot")) {
        GameLog::Info(kTag, "OpenInBrowser(): headless; would open " + iUrl);
        return true;
    }
    // Started without a shell: the address is one argument, never a command line.
    char program[] = "xdg-open";
    std::string argument = iUrl;
    char* argv[] = {program, argument.data(), nullptr};
    pid_t pid = 0;
    if (posix_spawnp(&pid, "xdg-open", nullptr, nullptr, argv, environ) != 0) {
        GameLog::Error(kTag, "OpenInBrowser(): xdg-open cannot be started");
        return false;
    }
    // The opener is reaped off the main thread; it returns as soon as the browser has the page.
    std::thread([pid] {
        int status = 0;
        waitpid(pid, &status, 0);
    }).detach();
    return true;
}

bool WebView::Show(const std::string& iUrl, const Margins& iMargins) {
    if (!IsOpenableAddress(iUrl)) {
        GameLog::Error(kTag, "Show(): not an http or https address; not opened");
        return false;
    }
    if (!OpenInBrowser(iUrl)) {
        return false;
    }
    Data& state = State();
    state.open = true;
    state.url = iUrl;
    state.margins = iMargins;
    return true;
}

void WebView::Close() {
    Data& state = State();
    state.open = false;
    state.url.clear();
    state.margins = {};
}

void WebView::Reset() {
    Close();
    State().opener = nullptr;
}

}  // namespace hx
