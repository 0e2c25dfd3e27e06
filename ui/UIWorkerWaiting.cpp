#include "ui/UIWorkerWaiting.h"

#include <utility>
#include <vector>

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "workers/IWorker.h"

namespace hx {

UIWorkerWaiting* UIWorkerWaiting::Find() {
    return s_instance.Get();
}

UIWorkerWaiting* UIWorkerWaiting::Open() {
    if (UIWorkerWaiting* panel = s_instance.Get()) {
        return panel;
    }
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::GameObject* go = scene->CreateObject(NAME);
    go->SetSurvivesReload(true);
    auto* panel = go->AddComponent<UIWorkerWaiting>();
    s_instance = engine::Handle<UIWorkerWaiting>(panel);
    return panel;
}

void UIWorkerWaiting::OnInitPercentByInstanceId(IWorker* iWorker, float iWaitTime, bool iLoop,
                                                bool iReverseMove, EndCallback iOnEnd,
                                                WorkTaskType iType) {
    if (iWorker == nullptr || iWorker->Self() == nullptr) {
        return;
    }
    const std::int64_t id = iWorker->Self()->InstanceId();
    if (iWaitTime <= 0.0f) {
        _bars.erase(id);
        if (iOnEnd) {
            iOnEnd(iLoop, iReverseMove);
        }
        return;
    }
    Bar bar;
    bar.worker = engine::Handle<engine::Component>(iWorker->AsComponent());
    bar.waitTime = iWaitTime;
    bar.loop = iLoop;
    bar.reverse = iReverseMove;
    bar.onEnd = std::move(iOnEnd);
    bar.type = iType;
    _bars[id] = std::move(bar);
}

void UIWorkerWaiting::Remove(std::int64_t iInstanceId, const std::function<void()>& iOnRemoved) {
    _bars.erase(iInstanceId);
    if (iOnRemoved) {
        iOnRemoved();
    }
}

float UIWorkerWaiting::Percent(std::int64_t iInstanceId) const {
    auto it = _bars.find(iInstanceId);
    if (it == _bars.end()) {
        return -1.0f;
    }
    return it->second.waitTime > 0.0f ? std::min(1.0f, it->second.elapsed / it->second.waitTime)
                                      : 1.0f;
}

void UIWorkerWaiting::Update() {
    if (_bars.empty()) {
        return;
    }
    const float dt = GetScene()->GetTime().DeltaTime();
    std::vector<std::pair<EndCallback, std::pair<bool, bool>>> ended;
    for (auto it = _bars.begin(); it != _bars.end();) {
        Bar& bar = it->second;
        auto* worker = dynamic_cast<IWorker*>(bar.worker.Get());
        // A bar stops once its worker is gone or being released.
        if (worker == nullptr || worker->PrepareForRelease()) {
            it = _bars.erase(it);
            continue;
        }
        bar.elapsed += dt;
        if (bar.elapsed >= bar.waitTime) {
            ended.emplace_back(std::move(bar.onEnd), std::make_pair(bar.loop, bar.reverse));
            it = _bars.erase(it);
            continue;
        }
        ++it;
    }
    for (auto& [callback, flags] : ended) {
        if (callback) {
            callback(flags.first, flags.second);
        }
    }
}

bool UIWorkerWaiting::SetBarVisible(std::int64_t iInstanceId, bool iVisible) {
    auto it = _bars.find(iInstanceId);
    if (it == _bars.end()) {
        return false;
    }
    it->second.visible = iVisible;
    return true;
}

bool UIWorkerWaiting::BarVisible(std::int64_t iInstanceId) const {
    auto it = _bars.find(iInstanceId);
    return it != _bars.end() && it->second.visible;
}

}  // namespace hx
