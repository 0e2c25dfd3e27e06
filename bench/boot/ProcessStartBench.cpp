// The game as a player starts it: the `halvornix` program run as a process of its own, so that
// what happens before main (loading and binding the shared libraries) and after the last frame
// (the final save, the embedded server's stop) is counted too.
//
// BM_ProcessStartHeadless/0 and /1: `halvornix --headless --frames 1` on a data folder that
// holds the game of an earlier run (0) and on a fresh one (1), 20 runs each. The time of an
// iteration is the run's wall time; the counters give the median, minimum and maximum of the
// wall time and of the CPU time the process used (all its threads, user and system), and the
// median peak resident size.
//
// BM_ProcessLibraryFloor: `halvornix --help`, which loads the program and its libraries and
// prints the usage: the part of a start that comes before the game's own work.
//
// BM_WindowedFullIslandPeakMemory/S: the full-island save (tests/data/saves) played in a window
// for S seconds on the wall clock (SDL's offscreen video driver when there is no display, the
// dummy audio driver): its peak resident size (median and maximum) and the CPU time it used.
//
// HALVORNIX_GAME names another game program to run instead of this build's (to compare two
// builds side by side).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "bench/BootedGame.h"

extern char** environ;

namespace {

struct Run {
    bool ok = false;
    double wallMs = 0.0;
    double cpuMs = 0.0;
    double peakMb = 0.0;
};

// Runs the game binary with the arguments and the extra environment, its output thrown away.
Run RunGame(const std::vector<std::string>& iArgs, const std::vector<std::string>& iEnv = {}) {
    const char* game = std::getenv("HALVORNIX_GAME");
    std::vector<std::string> args{game != nullptr && game[0] != '\0' ? game
                                                                     : HALVORNIX_GAME_BINARY};
    args.insert(args.end(), iArgs.begin(), iArgs.end());
    std::vector<char*> argv;
    for (std::string& a : args) {
        argv.push_back(a.data());
    }
    argv.push_back(nullptr);
    std::vector<std::string> env;
    for (char** e = environ; *e != nullptr; ++e) {
        env.emplace_back(*e);
    }
    env.insert(env.end(), iEnv.begin(), iEnv.end());
    std::vector<char*> envp;
    for (std::string& e : env) {
        envp.push_back(e.data());
    }
    envp.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    Run run;
    const auto start = std::chrono::steady_clock::now();
    pid_t pid = 0;
    const int spawned = posix_spawn(&pid, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return run;
    }
    int status = 0;
    rusage usage{};
    if (wait4(pid, &status, 0, &usage) != pid) {
        return run;
    }
    run.wallMs =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
    run.cpuMs = ms(usage.ru_utime) + ms(usage.ru_stime);
    run.peakMb = static_cast<double>(usage.ru_maxrss) / 1024.0;
    run.ok = WIFEXITED(status) && WEXITSTATUS(status) == 0;
    return run;
}

double Median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0.0 : v[v.size() / 2];
}

// Runs the game once per iteration, after iPrepare (not timed; false stops with iWhat); the
// iteration's time is the run's wall time.
void Measure(benchmark::State& state, const std::vector<std::string>& iArgs,
             const std::vector<std::string>& iEnv, const std::function<bool()>& iPrepare,
             const char* iWhat) {
    std::vector<double> wall;
    std::vector<double> cpu;
    std::vector<double> peak;
    for (auto _ : state) {
        state.PauseTiming();
        const bool prepared = iPrepare();
        state.ResumeTiming();
        if (!prepared) {
            state.SkipWithError(iWhat);
            break;
        }
        const Run run = RunGame(iArgs, iEnv);
        if (!run.ok) {
            state.SkipWithError("the game did not end with exit code 0");
            break;
        }
        state.SetIterationTime(run.wallMs / 1e3);
        wall.push_back(run.wallMs);
        cpu.push_back(run.cpuMs);
        peak.push_back(run.peakMb);
    }
    if (wall.empty()) {
        return;
    }
    state.counters["wall_median_ms"] = Median(wall);
    state.counters["wall_min_ms"] = *std::min_element(wall.begin(), wall.end());
    state.counters["wall_max_ms"] = *std::max_element(wall.begin(), wall.end());
    state.counters["cpu_median_ms"] = Median(cpu);
    state.counters["cpu_min_ms"] = *std::min_element(cpu.begin(), cpu.end());
    state.counters["cpu_max_ms"] = *std::max_element(cpu.begin(), cpu.end());
    state.counters["peak_rss_median_mb"] = Median(peak);
    state.counters["peak_rss_max_mb"] = *std::max_element(peak.begin(), peak.end());
}

void BM_ProcessStartHeadless(benchmark::State& state) {
    const bool fresh = state.range(0) != 0;
    const auto folder = std::filesystem::temp_directory_path() / "hx-bench-process-start";
    std::filesystem::remove_all(folder);
    const std::vector<std::string> args{"--headless", "--frames", "1", "--data-dir",
                                        folder.string()};
    if (!fresh && !RunGame(args).ok) {
        state.SkipWithError("the first run did not end with exit code 0");
        return;
    }
    Measure(
        state, args, {},
        [&] {
            if (fresh) {
                std::filesystem::remove_all(folder);
            }
            return true;
        },
        "");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_ProcessStartHeadless)
    ->ArgName("fresh")
    ->Arg(0)
    ->Arg(1)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20);

void BM_ProcessLibraryFloor(benchmark::State& state) {
    Measure(
        state, {"--help"}, {}, [] { return true; }, "");
}
BENCHMARK(BM_ProcessLibraryFloor)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_WindowedFullIslandPeakMemory(benchmark::State& state) {
    const auto folder = std::filesystem::temp_directory_path() / "hx-bench-windowed-island";
    std::vector<std::string> env{"SDL_AUDIODRIVER=dummy"};
    const char* display = std::getenv("DISPLAY");
    const char* driver = std::getenv("SDL_VIDEODRIVER");
    if ((display == nullptr || display[0] == '\0') && driver == nullptr) {
        env.emplace_back("SDL_VIDEODRIVER=offscreen");
    }
    Measure(
        state, {"--data-dir", folder.string(), "--seconds", std::to_string(state.range(0))}, env,
        [&] {
            std::filesystem::remove_all(folder);
            std::filesystem::create_directories(folder);
            return hx::bench::WriteSaveTo(folder, "full-island-four-stations.json");
        },
        "the full-island save could not be written");
    std::filesystem::remove_all(folder);
}
BENCHMARK(BM_WindowedFullIslandPeakMemory)
    ->ArgName("seconds")
    ->Arg(60)
    ->UseManualTime()
    ->Unit(benchmark::kSecond)
    ->Iterations(3);

}  // namespace
