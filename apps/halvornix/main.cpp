// The game's executable. For now it runs an empty scene; the window comes later, so without
// --headless it says so and runs headless too.
#include <cinttypes>
#include <cstdio>

#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/base/Log.h"

int main(int argc, char** argv) {
    engine::CommandLine commandLine;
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
    if (!parsed.options.headless) {
        std::fputs("halvornix: note: there is no window yet; running headless\n", stderr);
    }
    engine::App app(parsed.options);
    if (!app.Ok()) {
        std::fprintf(stderr, "halvornix: %s\n", app.Error().c_str());
        return 1;
    }
    int code = app.Run();
    std::printf("frames=%" PRId64 " seconds=%.3f\n", app.FramesRun(),
                app.GetTime().UnscaledTimeSinceStart());
    return code;
}
