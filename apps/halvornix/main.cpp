// The game's executable: the app, the engine's services and the desktop front end. Without
// flags it opens the window; --headless runs without pictures; --screenshot FILE runs the
// frames headless and writes the last one as a PNG. Until the game brings a scene of its own,
// the window and the screenshot show the engine's demo world.
#include <cinttypes>
#include <cstdio>

#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/DemoWorld.h"
#include "engine/view/Frontend.h"
#include "engine/view/ViewComponents.h"

int main(int argc, char** argv) {
    engine::CommandLine commandLine;
    engine::Frontend::AddFlags(commandLine);
    engine::CommandLine::Result parsed = commandLine.Parse(argc, argv);
    if (!parsed.ok) {
        std::fprintf(stderr, "halvornix: %s\n%s", parsed.error.c_str(),
                     commandLine.Usage("halvornix").c_str());
        return 2;
    }
    if (parsed.options.help) {
        std::fputs(commandLine.Usage("halvornix").c_str(), stdout);
        return 0;
    }
    engine::Log::SetThreshold(parsed.options.LogThreshold());
    engine::Frontend::PrepareOptions(parsed.options);

    engine::App app(parsed.options);
    if (!app.Ok()) {
        std::fprintf(stderr, "halvornix: %s\n", app.Error().c_str());
        return 1;
    }
    engine::Runtime runtime(app);
    engine::RegisterViewComponents();
    engine::ui::RegisterUiComponents();
    engine::Frontend frontend(app);
    if (!frontend.Ok()) {
        std::fprintf(stderr, "halvornix: %s\n%s", frontend.Error().c_str(),
                     commandLine.Usage("halvornix").c_str());
        return 2;
    }
    if (frontend.GetMode() != engine::Frontend::Mode::Headless) {
        engine::DemoWorld::Build(app.GetScene());
    }
    const int code = frontend.Run();
    if (!frontend.Error().empty()) {
        std::fprintf(stderr, "halvornix: %s\n", frontend.Error().c_str());
    }
    std::printf("frames=%" PRId64 " seconds=%.3f\n", app.FramesRun(),
                app.GetTime().UnscaledTimeSinceStart());
    return code;
}
