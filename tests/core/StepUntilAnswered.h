// Frame loop helpers for tests whose game talks to a server over loopback HTTP: frames stepped
// while a request is in flight take no game time, so the game sees the same frames however
// slowly a loaded machine answers, and a wait for a reply is bounded by what only a fault
// reaches (a hung run ends after minutes of real time).
#pragma once

#include <chrono>
#include <functional>
#include <thread>

#include "engine/app/App.h"
#include "engine/runtime/Runtime.h"

namespace hx::testing {

// Steps 1/30 s frames until the predicate holds (true) or maxFrames went by (false). While
// requests are in flight the frames take no time (a millisecond of real time passes before
// each) and do not count, so frame time measures the game's own waits, not the loopback
// network's: however slowly a loaded machine answers, the game sees the same frames. Only a
// hung run (minutes of real time) ends the wait early.
inline bool StepUntil(engine::App& app, const std::function<bool()>& done, int maxFrames = 6000) {
    const auto giveUp = std::chrono::steady_clock::now() + std::chrono::minutes(2);
    int frames = 0;
    while (frames < maxFrames && std::chrono::steady_clock::now() < giveUp) {
        if (done()) {
            return true;
        }
        engine::Runtime* runtime = engine::Runtime::Current();
        if (runtime != nullptr && runtime->Http().InFlight() > 0) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            app.Step(0.0);
        } else {
            app.Step(1.0 / 30.0);
            ++frames;
        }
    }
    return done();
}

// Steps frames until no HTTP request is in flight (bounded).
inline bool StepUntilQuiet(engine::App& app, int maxFrames = 3000) {
    return StepUntil(
        app,
        [] {
            engine::Runtime* runtime = engine::Runtime::Current();
            return runtime == nullptr || runtime->Http().InFlight() == 0;
        },
        maxFrames);
}

}  // namespace hx::testing
