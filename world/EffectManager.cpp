/*
 * Hands out smoke and soil effect objects from two pools, so that they are reused instead of
 * created for each puff. Init gives the pools their factories and first objects, so it comes
 * before the getters. An object travels from Make, parked and inactive, through Take to the
 * caller, and comes back through the Recycle method of the same kind.
 */
#include "world/EffectManager.h"

#include "core/GameLog.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "world/TemplateAsset.h"

namespace hx {

namespace {

constexpr glm::vec3 kParked(-1000.0f, 0.0f, 0.0f);

}  // namespace

std::unique_ptr<EffectManager>& EffectManager::Slot() {
    // Statics are destroyed in reverse order of construction. Touching the asset manager first
    // makes it outlive slot, whose EffectManager still recycles its loader when it goes.
    engine::AssetManager::Instance();
    static std::unique_ptr<EffectManager> slot;
    return slot;
}

GameObjectPool::GameObjectPool(Factory factory, int initial) : factory_(std::move(factory)) {
    // An object the factory cannot make is left out, so the pool may start smaller than initial.
    for (int i = 0; i < initial && factory_; ++i) {
        if (engine::GameObject* go = factory_()) {
            stack_.emplace_back(go);
        }
    }
}

engine::GameObject* GameObjectPool::Get() {
    // Last returned, first reused. Entries whose object has been destroyed are dropped on the way,
    // and an empty stack falls back to the factory.
    while (!stack_.empty()) {
        engine::GameObject* go = stack_.back().Get();
        stack_.pop_back();
        if (go != nullptr) {
            return go;
        }
    }
    return factory_ ? factory_() : nullptr;
}

// Give each object back once: a second return is not noticed and would hand the same object to two
// callers.
void GameObjectPool::Return(engine::GameObject* go) {
    if (go != nullptr) {
        stack_.emplace_back(go);
    }
}

std::vector<engine::GameObject*> GameObjectPool::Objects() const {
    std::vector<engine::GameObject*> out;
    for (const auto& h : stack_) {
        if (engine::GameObject* go = h.Get()) {
            out.push_back(go);
        }
    }
    return out;
}

EffectManager& EffectManager::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<EffectManager>();
    }
    return *Slot();
}

void EffectManager::SetInstance(std::unique_ptr<EffectManager> instance) {
    Slot() = std::move(instance);
}

EffectManager::EffectManager() : _loader(engine::AssetLoader::Allocate()) {}

EffectManager::~EffectManager() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void EffectManager::Init(engine::Transform* parent) {
    InitObjectPool(parent);
}

void EffectManager::InitObjectPool(engine::Transform* parent) {
    engine::Handle<engine::Transform> root(parent);
    // The factory keeps this, so the pools must not outlive the manager, and a handle to the
    // parent, which may be destroyed before a later refill.
    effectPoolSmoke = GameObjectPool([this, root] { return Make(kSmoke, root); }, kInitialCount);
    effectPoolSoil = GameObjectPool([this, root] { return Make(kSoil, root); }, kInitialCount);
}

engine::GameObject* EffectManager::Make(const char* name,
                                        engine::Handle<engine::Transform> parent) {
    engine::GameObject* go = TemplateAsset::Make("EffectManager", kBundle, name, parent.Get(),
                                                 _loader.get(), "InitObjectPool()");
    if (go != nullptr) {
        // Idle pool objects are parked and inactive: nothing of them runs or draws.
        go->GetTransform().SetPosition(kParked);
        go->SetActive(false);
    }
    return go;
}

engine::GameObject* EffectManager::Take(GameObjectPool& pool, const glm::vec3& pos) {
    engine::GameObject* go = pool.Get();
    if (go != nullptr) {
        // Moved before it is activated, so it does not show at the parked place.
        go->GetTransform().SetPosition(pos);
        go->SetActive(true);
        // The puff plays from its start each time it is shown.
        if (auto* animator = go->GetComponent<engine::Animator>()) {
            animator->Rebind();
        }
    }
    return go;
}

engine::GameObject* EffectManager::GetSmokeGameObject(const glm::vec3& pos) {
    return Take(effectPoolSmoke, pos);
}

engine::GameObject* EffectManager::GetSoilGameObject(const glm::vec3& pos) {
    return Take(effectPoolSoil, pos);
}

void EffectManager::RecycleSmoke(engine::GameObject* go) {
    if (go != nullptr) {
        // Not parked here: Take sets a new position before the object is shown again.
        go->SetActive(false);
        effectPoolSmoke.Return(go);
    }
}

void EffectManager::RecycleSoil(engine::GameObject* go) {
    if (go != nullptr) {
        go->SetActive(false);
        effectPoolSoil.Return(go);
    }
}

void EffectManager::HideAllEffect() {
    for (GameObjectPool* pool : {&effectPoolSmoke, &effectPoolSoil}) {
        for (engine::GameObject* go : pool->Objects()) {
            go->GetTransform().SetPosition(kParked);
            go->SetActive(false);
        }
    }
}

}  // namespace hx
