/*
 * Hands out footprints from the front of a queue and takes them back at its end, so the one idle
 * longest is used next. ShowFootStep does not queue what it shows: a footprint stays out until it
 * is passed to RecycleStep. The queue, the container and the loader belong to the single instance.
 */
#include "world/FootStepManager.h"

#include "core/GameLog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "world/TemplateAsset.h"

namespace hx {

std::unique_ptr<FootStepManager>& FootStepManager::Slot() {
    engine::AssetManager::Instance();
    static std::unique_ptr<FootStepManager> slot;
    return slot;
}

FootStepManager& FootStepManager::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<FootStepManager>();
    }
    return *Slot();
}

void FootStepManager::ResetInstance() {
    Slot().reset();
}

FootStepManager::FootStepManager() : _loader(engine::AssetLoader::Allocate()) {
    // Without a current scene this makes nothing, and MakeFootprint asks for the container again
    // later.
    modelContainer();
}

FootStepManager::~FootStepManager() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

engine::GameObject* FootStepManager::modelContainer() {
    if (_modelContainer.Get() == nullptr) {
        if (engine::Scene* scene = engine::Scene::Current()) {
            _modelContainer = scene->CreateObject("FootStepManager");
        }
    }
    return _modelContainer.Get();
}

engine::GameObject* FootStepManager::MakeFootprint() {
    engine::GameObject* container = modelContainer();
    if (container == nullptr) {
        return nullptr;
    }
    engine::GameObject* go =
        TemplateAsset::Make("FootStepManager", "", LEFT_FOOT_RESNAME, &container->GetTransform(),
                            _loader.get(), "GetFootStepObject()");
    if (go != nullptr) {
        go->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    }
    return go;
}

engine::GameObject* FootStepManager::GetFootStepObject(int /*foot*/) {
    if (FootPool.empty()) {
        engine::GameObject* made = MakeFootprint();
        if (made == nullptr) {
            return nullptr;
        }
        // Passing the new footprint through the queue deactivates it and puts it first among its
        // siblings; the queue was empty, so the front taken below is this one.
        RecycleStep(made);
    }
    engine::Handle<engine::GameObject> ref = FootPool.front();
    FootPool.pop_front();
    if (engine::GameObject* go = ref.Get()) {
        return go;
    }
    // The dead reference is already popped, and its replacement comes back without the
    // deactivation that queued footprints had.
    return MakeFootprint();
}

void FootStepManager::RecycleStep(engine::GameObject* go) {
    if (go == nullptr) {
        return;
    }
    go->GetTransform().SetAsFirstSibling();
    go->SetActive(false);
    FootPool.emplace_back(go);
}

engine::GameObject* FootStepManager::ShowFootStep(const glm::vec3& pos, const glm::quat& qua,
                                                  int foot) {
    engine::GameObject* go = GetFootStepObject(foot);
    if (go == nullptr) {
        return nullptr;
    }
    go->GetTransform().SetPosition(pos);
    go->GetTransform().SetRotation(qua);
    // A replacement may arrive active, so it is switched off first to make the activation a real
    // change. The pose is set before that, so the footprint restarts in its new place.
    go->SetActive(false);
    go->SetActive(true);
    return go;
}

}  // namespace hx
