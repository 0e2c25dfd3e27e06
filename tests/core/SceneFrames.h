// A headless scene stepped frame by frame with a fixed delta, in the engine's frame order.
#pragma once

#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"

namespace hx::testing {

struct SceneFrames {
    engine::SimulatedClock clock{1.7e9, 0};
    engine::Time time{clock};
    engine::Scene scene{time};

    void Step(double dt = 0.1) {
        time.BeginFrame(dt);
        clock.Advance(dt);
        scene.RunStart();
        scene.RunUpdate();
        scene.ResumeRoutines();
        scene.RunLateUpdate();
        scene.ResumeEndOfFrameRoutines();
        scene.FlushDestroyed();
    }
    void Steps(int n, double dt = 0.1) {
        for (int i = 0; i < n; ++i) {
            Step(dt);
        }
    }
};

}  // namespace hx::testing
