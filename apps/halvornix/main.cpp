// The game's executable: the app, the engine's services, the desktop front end and the game.
// Without flags it opens the window; --headless runs without pictures; --screenshot FILE runs
// the frames headless and writes the last one as a PNG. --house N [--built F] shows one house
// template built to a fraction instead of the game (a debug view); --demo shows the engine's
// demo world. The game holds a lock on its data folder for the run: a second game on the same
// folder refuses to start with one line and exit code 1.
#include <cinttypes>
#include <cstdio>

#include <optional>
#include <string>

#include "core/GameBoot.h"
#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/DemoWorld.h"
#include "engine/view/Frontend.h"
#include "engine/view/SceneRenderer.h"
#include "engine/view/ViewComponents.h"
#include "world/HouseRenderList.h"

namespace {
constexpr const char* kHouseFlag = "--house";
constexpr const char* kBuiltFlag = "--built";
constexpr const char* kDemoFlag = "--demo";
}  // namespace

int main(int argc, char** argv) {
    engine::CommandLine commandLine;
    engine::Frontend::AddFlags(commandLine);
    commandLine.AddFlag(kHouseFlag, "ID",
                        "debug view: show the house template ID instead of the game");
    commandLine.AddFlag(kBuiltFlag, "F", "with --house: built to the fraction F (0..1, default 1)");
    commandLine.AddFlag(kDemoFlag, "", "show the engine's demo world instead of the game");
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

    // Declared before the app so it is released only after the app's teardown has saved.
    std::optional<engine::DataFolderLock> lock;
    engine::App app(parsed.options);
    if (!app.Ok()) {
        std::fprintf(stderr, "halvornix: %s\n", app.Error().c_str());
        return 1;
    }
    const bool debugView = app.Options().Has(kHouseFlag) || app.Options().Has(kDemoFlag);
    if (!debugView) {
        // One game per data folder: a second one would overwrite the first one's saves.
        lock.emplace(app.DataDir());
        if (lock->GetState() == engine::DataFolderLock::State::InUse) {
            std::fprintf(stderr, "halvornix: %s\n", lock->Error().c_str());
            return 1;
        }
        if (lock->GetState() == engine::DataFolderLock::State::Unavailable) {
            engine::Log::Warning("[halvornix] " + lock->Error() + "; running without the lock");
        }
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
    // House shapes are game components; the scene renderer draws them through a provider.
    engine::SceneRenderer::AddMeshProvider(hx::HouseRenderList::Provide);
    const engine::AppOptions& options = app.Options();
    if (const std::string* house = options.Extra(kHouseFlag)) {
        float fraction = 1.0f;
        int houseId = 0;
        try {
            houseId = std::stoi(*house);
            if (const std::string* built = options.Extra(kBuiltFlag)) {
                fraction = std::stof(*built);
            }
        } catch (const std::exception&) {
            std::fprintf(stderr, "halvornix: --house takes a house id and --built a fraction\n");
            return 2;
        }
        std::string error;
        if (hx::HouseRenderList::ShowHouse(app.GetScene(), app.AssetsDir().string(), houseId,
                                           fraction, &error) == nullptr) {
            std::fprintf(stderr, "halvornix: %s\n", error.c_str());
            return 1;
        }
    } else if (options.Has(kDemoFlag)) {
        engine::DemoWorld::Build(app.GetScene());
    } else {
        hx::GameBoot::Start(app);
    }
    const int code = frontend.Run();
    if (!frontend.Error().empty()) {
        std::fprintf(stderr, "halvornix: %s\n", frontend.Error().c_str());
    }
    std::printf("frames=%" PRId64 " seconds=%.3f\n", app.FramesRun(),
                app.GetTime().UnscaledTimeSinceStart());
    return code;
}
