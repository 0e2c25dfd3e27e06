// The game's executable: the app, the engine's services, the desktop front end and the game.
// Without flags it opens the window; --headless runs without pictures; --screenshot FILE runs
// the frames headless and writes the last one as a PNG. --house N [--built F] shows one house
// template built to a fraction instead of the game (a debug view); --demo shows the engine's
// demo world. The game holds a lock on its data folder for the run: a second game on the same
// folder refuses to start with one line and exit code 1; a lock that cannot be made is told to
// the player and the game runs without it (a read-only folder is not: the game reads its save
// and says that progress cannot be saved). A game without a window in which a save failed exits
// with code 3, one that missed a file of its own (a house or panel template) with 4; a write
// past a file-size limit is such a failure, not a kill. A flag's value is its whole text within
// its range, else one line and exit code 2.
//
// The game server: --server URL names one; without it the game runs its own inside this
// process (the embedded default) on 127.0.0.1 at a free port, with its database
// <data-dir>/server.sqlite3 and its log <data-dir>/server.log, from before the first request
// until after the final save. The game speaks only HTTP to it. A server that cannot be used or
// reached leaves the game offline. --debug-tools turns on the debug tools (the client then
// uses the debug server address). --invite CODE starts the game as invited by the player whose
// user id is CODE. --panel NAME opens that panel once the game has booted, so
// that --screenshot can show any screen; --event first enters the current event's scene.
#include <sqlite3.h>

#include <charconv>
#include <cinttypes>
#include <cmath>
#include <csignal>
#include <cstdio>
#include <system_error>

#include <memory>
#include <optional>
#include <string>

#include "core/GameBoot.h"
#include "core/NativeSupport.h"
#include "core/SaveNotice.h"
#include "engine/app/App.h"
#include "engine/app/CommandLine.h"
#include "engine/app/DataFolder.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/DatabaseFile.h"
#include "engine/time/SimulatedClock.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/DemoWorld.h"
#include "engine/view/Frontend.h"
#include "engine/view/SceneRenderer.h"
#include "engine/view/ViewComponents.h"
#include "net/ServerUtil.h"
#include "server/GameServer.h"
#include "ui/AutoBuild.h"
#include "ui/AutoPlay.h"
#include "ui/RunStatus.h"
#include "world/HouseRenderList.h"

namespace {
constexpr const char* kHouseFlag = "--house";
constexpr const char* kBuiltFlag = "--built";
constexpr const char* kDemoFlag = "--demo";
constexpr const char* kServerFlag = "--server";
constexpr const char* kDebugToolsFlag = "--debug-tools";
constexpr const char* kPanelFlag = "--panel";
constexpr const char* kEventFlag = "--event";
constexpr const char* kAutoBuildFlag = "--auto-build";
constexpr const char* kAutoPlayFlag = "--auto-play";
constexpr const char* kStartTimeFlag = "--start-time";
constexpr const char* kInviteFlag = "--invite";
// Threads of the embedded server. It serves one game, whose requests are few and short; each
// thread holds a database connection and memory of its own, and a request that finds them all
// busy waits its turn.
constexpr int kEmbeddedServerThreads = 4;

// A flag's value is its whole text, within its range: "1001abc", "1e9", "NaN" are refused.
bool ParseHouseId(const std::string& iText, int& oId, std::string& oError) {
    const char* end = iText.data() + iText.size();
    auto [at, ec] = std::from_chars(iText.data(), end, oId);
    if (iText.empty() || ec != std::errc() || at != end || oId <= 0) {
        oError = "--house takes a house id (a whole number from 1), not \"" + iText + "\"";
        return false;
    }
    return true;
}

bool ParseFraction(const std::string& iText, float& oFraction, std::string& oError) {
    const char* end = iText.data() + iText.size();
    auto [at, ec] = std::from_chars(iText.data(), end, oFraction);
    if (iText.empty() || ec != std::errc() || at != end || !std::isfinite(oFraction) ||
        oFraction < 0.0f || oFraction > 1.0f) {
        oError = "--built takes a fraction from 0 to 1, not \"" + iText + "\"";
        return false;
    }
    return true;
}

// Points the client at the named server, or starts the embedded one when none is named or set.
void ConnectGameServer(engine::App& app, std::unique_ptr<hx::server::GameServer>& embedded) {
    const engine::AppOptions& options = app.Options();
    hx::ServerUtil::bIsDebug = options.Has(kDebugToolsFlag);
    std::string error;
    if (const std::string* url = options.Extra(kServerFlag)) {
        if (!hx::ServerUtil::SetServer(*url, &error)) {
            std::fprintf(stderr, "halvornix: %s; playing offline\n", error.c_str());
        }
    } else if (hx::ServerUtil::host_release.empty() && hx::ServerUtil::host_debug.empty()) {
        hx::server::ServerOptions server;
        server.address = "127.0.0.1";
        server.port = 0;
        server.database = app.DataDir() / "server.sqlite3";
        // A damaged database is set aside (kept, told) and the server starts a new one, as a
        // damaged save is.
        if (const std::string why = engine::DatabaseFile::Damage(server.database); !why.empty()) {
            const std::filesystem::path kept =
                engine::DatabaseFile::SetAside(server.database, &error);
            if (!kept.empty()) {
                hx::SaveNotice::Tell("The game server's database " + server.database.string() +
                                     " could not be read (" + why + "); it is kept as " +
                                     kept.string() + " and a new one is made.");
            }
        }
        server.logFile = app.DataDir() / "server.log";
        server.threads = kEmbeddedServerThreads;
        server.appId = hx::ServerUtil::appId;
        embedded = std::make_unique<hx::server::GameServer>(server);
        if (!embedded->Start(&error)) {
            std::fprintf(stderr, "halvornix: the game server did not start (%s); playing offline\n",
                         error.c_str());
            embedded.reset();
        } else {
            hx::ServerUtil::SetServer(embedded->BaseUrl(), nullptr);
        }
    }
    hx::ServerUtil::RefreshHost();
}
}  // namespace

int main(int argc, char** argv) {
    // A write past a file-size limit fails with its error (said, and the run's exit code says
    // it) instead of killing the game without a word.
    std::signal(SIGXFSZ, SIG_IGN);
    // SQLite's connections take their cache pages one at a time instead of room for 20 pages
    // (about 88 KB) each at first use: the game's databases are small and its connections many
    // (the store's, the order book's, the embedded server's per thread). It only takes effect
    // before SQLite's first use in the process.
    sqlite3_config(SQLITE_CONFIG_PAGECACHE, nullptr, 0, 0);
    engine::CommandLine commandLine;
    engine::Frontend::AddFlags(commandLine);
    commandLine.AddFlag(kHouseFlag, "ID",
                        "debug view: show the house template ID instead of the game");
    commandLine.AddFlag(kBuiltFlag, "F", "with --house: built to the fraction F (0..1, default 1)");
    commandLine.AddFlag(kDemoFlag, "", "show the engine's demo world instead of the game");
    commandLine.AddFlag(kServerFlag, "URL",
                        "the game server (default: one inside the game, on 127.0.0.1)");
    commandLine.AddFlag(kDebugToolsFlag, "", "turn on the debug tools (uses the debug server)");
    commandLine.AddFlag(kPanelFlag, "NAME",
                        "open the panel NAME with its default data once the game has booted");
    commandLine.AddFlag(kEventFlag, "",
                        "debug: once the game has booted, enter the current event's scene "
                        "(--panel then opens over it)");
    commandLine.AddFlag(kAutoBuildFlag, "",
                        "debug: claim each build step once the builder is free and the gold "
                        "covers it (off by default)");
    commandLine.AddFlag(kAutoPlayFlag, "",
                        "debug: play as a player would, only by taps and drags (tutorial, "
                        "screens, board, build steps, free offers, next house); with --verbose "
                        "one line per action (off by default)");
    commandLine.AddFlag(kStartTimeFlag, "UNIX",
                        "the simulated clock starts at this Unix time in seconds (default: now), "
                        "so a run can go on where an earlier one's clock stopped");
    commandLine.AddFlag(kInviteFlag, "CODE",
                        "the invitation code (the inviter's user id, shown in the settings); "
                        "the login makes the inviter and this player friends");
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
    int houseId = 0;
    float fraction = 1.0f;
    {
        std::string error;
        const std::string* house = parsed.options.Extra(kHouseFlag);
        const std::string* built = parsed.options.Extra(kBuiltFlag);
        if ((house != nullptr && !ParseHouseId(*house, houseId, error)) ||
            (built != nullptr && !ParseFraction(*built, fraction, error))) {
            std::fprintf(stderr, "halvornix: %s\n", error.c_str());
            return 2;
        }
    }
    engine::Log::SetThreshold(parsed.options.LogThreshold());
    engine::Frontend::PrepareOptions(parsed.options);

    // Declared before the app so it is released only after the app's teardown has saved.
    std::optional<engine::DataFolderLock> lock;
    // Declared before the app too: the embedded server outlives the game's last save, and
    // stops before the folder's lock is released.
    std::unique_ptr<hx::server::GameServer> embeddedServer;
    std::unique_ptr<engine::Clock> clock;
    if (const std::string* start = parsed.options.Extra(kStartTimeFlag)) {
        double unix = 0.0;
        try {
            std::size_t used = 0;
            unix = std::stod(*start, &used);
            if (used != start->size() || !(unix >= 0.0)) {
                throw std::invalid_argument(*start);
            }
        } catch (const std::exception&) {
            std::fprintf(stderr,
                         "halvornix: --start-time takes a Unix time in seconds, not \"%s\"\n",
                         start->c_str());
            return 2;
        }
        if (parsed.options.realtime) {
            std::fprintf(stderr,
                         "halvornix: --start-time sets the simulated clock; not with --realtime\n");
            return 2;
        }
        clock = std::make_unique<engine::SimulatedClock>(
            unix, engine::LocalUtcOffsetSeconds(static_cast<std::int64_t>(unix)));
    }
    engine::App app(parsed.options, std::move(clock));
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
        if (lock->GetState() == engine::DataFolderLock::State::Unavailable &&
            !lock->FolderReadOnly()) {
            // Said where the player sees it: headless at once, in a window once the house has
            // loaded. A read-only folder is not said here: the game reads its save and the
            // save's own notice says, once, that progress cannot be saved.
            hx::SaveNotice::Tell("The data folder cannot be locked (" + lock->Error() +
                                 "): a second game started on it would not be stopped.");
        }
    }
    hx::AutoBuild::Enabled = app.Options().Has(kAutoBuildFlag);
    hx::AutoPlay::Enabled = app.Options().Has(kAutoPlayFlag);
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
    if (options.Has(kHouseFlag)) {
        std::string error;
        if (hx::HouseRenderList::ShowHouse(app.GetScene(), app.AssetsDir().string(), houseId,
                                           fraction, &error) == nullptr) {
            std::fprintf(stderr, "halvornix: %s\n", error.c_str());
            return 1;
        }
    } else if (options.Has(kDemoFlag)) {
        engine::DemoWorld::Build(app.GetScene());
    } else {
        ConnectGameServer(app, embeddedServer);
        if (const std::string* invite = options.Extra(kInviteFlag)) {
            hx::NativeSupport::SetLinkInviterId(*invite);
        }
        hx::GameBoot::Start(app);
        const std::string* panel = options.Extra(kPanelFlag);
        if (options.Has(kEventFlag)) {
            hx::GameBoot::EnterEventWhenBooted(app, panel != nullptr ? *panel : std::string());
        } else if (panel != nullptr) {
            hx::GameBoot::OpenPanelWhenBooted(app, *panel);
        }
        hx::AutoBuild::Install();
        hx::AutoPlay::Install(app, frontend.GetMode() != engine::Frontend::Mode::Window);
    }
    const int code = frontend.Run();
    if (!frontend.Error().empty()) {
        std::fprintf(stderr, "halvornix: %s\n", frontend.Error().c_str());
    }
    std::printf("frames=%" PRId64 " seconds=%.3f\n", app.FramesRun(),
                app.GetTime().UnscaledTimeSinceStart());
    if (!debugView && frontend.GetMode() != engine::Frontend::Mode::Window) {
        std::printf("status %s\n", hx::RunStatus::Json(app.GetTime()).c_str());
    }
    return code;
}
