// Test support for tasks, walking and ways: a headless app, and a worker whose speed, role and
// played states the test sets and reads (its SetState records the state and, when asked, runs
// the completion at once).
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/app/App.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "tasks/RoutesManager.h"
#include "tests/world/WorldFixture.h"
#include "workers/WorkerBase.h"

namespace hx::test {

class TestWorker : public WorkerBase {
  public:
    float speed = 5.0f;
    WorkerType type = WorkerType::Normal;
    bool completeStates = true;
    std::vector<WorkState> played;

    WorkerType Type() const override { return type; }
    float BaseMoveSpeed() const override { return speed; }
    void SetState(WorkState iState, Callback onCompleted) override {
        played.push_back(iState);
        State(iState);
        if (completeStates && onCompleted) {
            onCompleted();
        }
    }
};

class TaskFixture : public AppFixture {
  protected:
    void TearDown() override {
        RoutesManager::ResetInstance();
        AppFixture::TearDown();
    }
    // A worker at the position, with a "model" child as its body.
    TestWorker* MakeWorker(const glm::vec3& at = glm::vec3(0.0f), const std::string& name = "w") {
        engine::GameObject* go = Scene().CreateObject(name);
        Scene().CreateObject("model", &go->GetTransform());
        go->GetTransform().SetPosition(at);
        auto* worker = go->AddComponent<TestWorker>();
        static const int row = 0;
        worker->InitByData(&row, at, false);
        return worker;
    }
    // Steps the app with frames of the given length.
    void StepBy(float seconds, int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app_->Step(seconds);
        }
    }
};

}  // namespace hx::test
