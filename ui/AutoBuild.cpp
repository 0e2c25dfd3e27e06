#include "ui/AutoBuild.h"

#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "ui/UIQuickBuildLayer.h"

namespace hx {

AutoBuild* AutoBuild::Install() {
    if (!Enabled) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::GameObject* go = scene->CreateObject("#AutoBuild#");
    go->SetSurvivesReload(true);
    return go->AddComponent<AutoBuild>();
}

bool AutoBuild::ClaimNextStep() {
    // The quick-build panel's own claim: it checks the builder is free, a step is left and the
    // gold covers it.
    return UIQuickBuildLayer::ClaimStep();
}

void AutoBuild::Update() {
    _elapsed += GetScene()->GetTime().DeltaTime();
    if (_elapsed < 1.0f) {
        return;
    }
    _elapsed = 0.0f;
    ClaimNextStep();
}

}  // namespace hx
