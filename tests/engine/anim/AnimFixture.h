// A scene stepped frame by frame with a fixed delta, for the animation tests.
#pragma once

#include <gtest/gtest.h>

#include "engine/anim/Animator.h"
#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"

namespace engine::testing {

class AnimFixture : public ::testing::Test {
  protected:
    AnimFixture() { Animator::ForgetReports(); }

    SimulatedClock clock{1'000'000.0, 0};
    Time time{clock};
    Scene scene{time};

    // One frame in the app's order.
    void Frame(double dt = 1.0 / 30.0) {
        time.BeginFrame(dt);
        scene.RunStart();
        scene.RunUpdate();
        scene.ResumeRoutines();
        scene.RunLateUpdate();
        scene.ResumeEndOfFrameRoutines();
        scene.FlushDestroyed();
    }
    void Frames(int count, double dt = 1.0 / 30.0) {
        for (int i = 0; i < count; ++i) {
            Frame(dt);
        }
    }
};

}  // namespace engine::testing
