/*
 * Lends plain code a component to run routines on. WaitTime and Delay share the RunAfter routine:
 * WaitTime starts it on the runner that EnsureRunner finds or creates, while Delay hands it to the
 * caller unstarted.
 */
#include "core/WaitTimeManager.h"

#include <utility>

#include "core/GameLog.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace hx {
namespace {

// The action is taken by value because the routine outlives the call that made it; a reference
// could dangle by the time the wait ends.
engine::Routine RunAfter(double seconds, Callback action) {
    co_await engine::Seconds{seconds};
    if (action) {
        action();
    }
}

}  // namespace

TaskBehaviour* WaitTimeManager::EnsureRunner() {
    if (TaskBehaviour* runner = runner_.Get()) {
        return runner;
    }
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::GameObject* object = scene->CreateObject("#WaitTimeManager#");
    object->SetSurvivesReload(true);
    runner_ = object->AddComponent<TaskBehaviour>();
    return runner_.Get();
}

WaitTimeManager::WaitHandle WaitTimeManager::WaitTime(float seconds, Callback action) {
    TaskBehaviour* runner = EnsureRunner();
    if (runner == nullptr) {
        GameLog::Error("WaitTimeManager", "WaitTime(): no scene to run the wait in");
        return {};
    }
    return runner->StartRoutine(RunAfter(static_cast<double>(seconds), std::move(action)));
}

void WaitTimeManager::CancelWait(WaitHandle handle) {
    if (!handle) {
        return;
    }
    // Reads runner_ directly instead of calling EnsureRunner, so cancelling does not create a
    // runner.
    if (TaskBehaviour* runner = runner_.Get()) {
        runner->StopRoutine(handle);
    }
}

engine::Routine WaitTimeManager::Delay(float seconds, Callback action) {
    return RunAfter(static_cast<double>(seconds), std::move(action));
}

}  // namespace hx
