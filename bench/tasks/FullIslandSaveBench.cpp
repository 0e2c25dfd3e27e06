// The full island from its saved game (tests/data/saves/full-island-four-stations.json: ten
// board workers, two farmers, three fishers, the builder and four stations on the farm house),
// booted headless as `halvornix --headless` boots it, given 40 s to bring every worker back, then
// run for simulated hours of frames of 1/30 s with no input. Reports the frame time's median,
// 99th percentile and maximum, the frames over 1 ms, the median and longest frame of the minute
// saves (wall time, and the same of the frame thread's own CPU time, which a busy machine's
// scheduling does not stretch), and memory: the process's peak resident size over the run (the
// peak is reset when the benchmark starts), its resident size after the boot and at the end, and
// the growth per simulated hour after the first one.
//
//   bench_tasks --benchmark_filter=FullIslandSave    (one hour; /24 runs a simulated day)
#include <benchmark/benchmark.h>
#include <time.h>

#include <algorithm>
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

#include "bench/BootedGame.h"
#include "core/TimeController.h"
#include "workers/WorkersFactory.h"

namespace {

using hx::bench::StatusKb;

constexpr int kFramesPerHour = 3600 * 30;

// The calling thread's CPU time in microseconds.
double ThreadCpuUs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) * 1e6 + static_cast<double>(t.tv_nsec) / 1e3;
}

double Percentile(const std::vector<double>& iSorted, double iFraction) {
    if (iSorted.empty()) {
        return 0.0;
    }
    const auto at = static_cast<std::size_t>(iFraction * static_cast<double>(iSorted.size() - 1));
    return iSorted[at];
}

// Frame times in quarter microseconds up to 50 ms (longer ones in the last bucket), so that a
// day of frames costs no memory of its own while it is measured.
class FrameHistogram {
  public:
    static constexpr double kStepUs = 0.25;
    FrameHistogram() : counts_(200000, 0) {}
    void Add(double iUs) {
        const auto bucket = static_cast<std::size_t>(iUs / kStepUs);
        ++counts_[std::min(bucket, counts_.size() - 1)];
        ++total_;
        max_ = std::max(max_, iUs);
        over1ms_ += iUs > 1000.0 ? 1 : 0;
    }
    // The time below which the fraction of frames lies (the bucket's upper edge).
    double Percentile(double iFraction) const {
        const auto wanted = static_cast<std::uint64_t>(iFraction * static_cast<double>(total_));
        std::uint64_t seen = 0;
        for (std::size_t i = 0; i < counts_.size(); ++i) {
            seen += counts_[i];
            if (seen > wanted) {
                return static_cast<double>(i + 1) * kStepUs;
            }
        }
        return max_;
    }
    std::uint64_t Total() const { return total_; }
    std::uint64_t Over1ms() const { return over1ms_; }
    double Max() const { return max_; }

  private:
    std::vector<std::uint32_t> counts_;
    std::uint64_t total_ = 0;
    std::uint64_t over1ms_ = 0;
    double max_ = 0.0;
};

void BM_FullIslandSaveSimulatedHours(benchmark::State& state) {
    const int hours = static_cast<int>(state.range(0));
    FrameHistogram frames;
    FrameHistogram cpuFrames;
    std::vector<double> saveFrames;
    std::vector<double> saveCpu;
    saveFrames.reserve(static_cast<std::size_t>(hours) * 60 + 1);
    saveCpu.reserve(static_cast<std::size_t>(hours) * 60 + 1);
    std::vector<double> hourlyRss;
    double bootRss = 0.0;
    double endRss = 0.0;
    double peak = 0.0;
    double slowestAt = 0.0;  // simulated seconds into the run of the frame with most CPU
    std::size_t workers = 0;
    hourlyRss.reserve(static_cast<std::size_t>(hours));
    for (auto _ : state) {
        hx::bench::ResetPeakMemory();
        hx::bench::BootedGame game("hx-bench-full-island");
        if (!game.WriteSave("full-island-four-stations.json")) {
            state.SkipWithError("tests/data/saves/full-island-four-stations.json cannot be stored");
            return;
        }
        game.Start(30 * 40);
        workers = hx::WorkersFactory::Instance().WorkerCount();
        bootRss = StatusKb("VmRSS");
        const hx::TimeController& clock = hx::TimeController::Instance();
        for (int hour = 0; hour < hours; ++hour) {
            for (int i = 0; i < kFramesPerHour; ++i) {
                const int before = clock.SessionTime();
                const double cpuStart = ThreadCpuUs();
                const auto start = std::chrono::steady_clock::now();
                game.Step();
                const double us = std::chrono::duration<double, std::micro>(
                                      std::chrono::steady_clock::now() - start)
                                      .count();
                const double cpu = ThreadCpuUs() - cpuStart;
                frames.Add(us);
                if (cpu > cpuFrames.Max()) {
                    slowestAt = static_cast<double>(hour) * 3600.0 + i / 30.0;
                }
                cpuFrames.Add(cpu);
                // The minute's save-all runs in the tick that reaches a whole minute.
                const int after = clock.SessionTime();
                if (after != before && after % 60 == 0) {
                    saveFrames.push_back(us);
                    saveCpu.push_back(cpu);
                }
            }
            hourlyRss.push_back(StatusKb("VmRSS"));
        }
        endRss = StatusKb("VmRSS");
        peak = StatusKb("VmHWM");
    }
    std::sort(saveFrames.begin(), saveFrames.end());
    std::sort(saveCpu.begin(), saveCpu.end());
    state.counters["workers"] = static_cast<double>(workers);
    state.counters["frames"] = static_cast<double>(frames.Total());
    state.counters["median_us"] = frames.Percentile(0.5);
    state.counters["p99_us"] = frames.Percentile(0.99);
    state.counters["max_us"] = frames.Max();
    state.counters["over_1ms"] = static_cast<double>(frames.Over1ms());
    state.counters["cpu_median_us"] = cpuFrames.Percentile(0.5);
    state.counters["cpu_p99_us"] = cpuFrames.Percentile(0.99);
    state.counters["cpu_max_us"] = cpuFrames.Max();
    state.counters["cpu_over_1ms"] = static_cast<double>(cpuFrames.Over1ms());
    state.counters["cpu_max_at_s"] = slowestAt;
    state.counters["save_cpu_median_us"] = Percentile(saveCpu, 0.5);
    state.counters["save_cpu_max_us"] = saveCpu.empty() ? 0.0 : saveCpu.back();
    state.counters["saves"] = static_cast<double>(saveFrames.size());
    state.counters["save_median_us"] = Percentile(saveFrames, 0.5);
    state.counters["save_max_us"] = saveFrames.empty() ? 0.0 : saveFrames.back();
    state.counters["peak_MB"] = peak / 1024.0;
    state.counters["boot_rss_MB"] = bootRss / 1024.0;
    state.counters["end_rss_MB"] = endRss / 1024.0;
    if (hourlyRss.size() > 1) {
        state.counters["growth_MB_per_hour"] = (hourlyRss.back() - hourlyRss.front()) / 1024.0 /
                                               static_cast<double>(hourlyRss.size() - 1);
    }
}
BENCHMARK(BM_FullIslandSaveSimulatedHours)
    ->Arg(1)
    ->Arg(24)
    ->Unit(benchmark::kSecond)
    ->Iterations(1);

}  // namespace
