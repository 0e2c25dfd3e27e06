// The house scene's build effects: two pools of smoke and soil puffs that the build loop shows
// for a moment where a brick is laid or the ground is dug. A pool keeps its idle objects on a
// stack (no upper limit); taking from an empty pool makes a new object with the pool's factory.
// Both pools start with 5 objects, parked inactive at (-1000, 0, 0) under the scene's root.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/ClassExtension.h"
#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AssetLoader;
class Transform;
}  // namespace engine

namespace hx {

class GameObjectPool {
  public:
    using Factory = std::function<engine::GameObject*()>;

    GameObjectPool() = default;
    GameObjectPool(Factory factory, int initial);

    // Pops an idle object, or makes a new one (none when the factory fails).
    engine::GameObject* Get();
    // Pushes the object back; none is ignored.
    void Return(engine::GameObject* go);
    // Idle objects still alive, bottom of the stack first.
    std::vector<engine::GameObject*> Objects() const;
    int Count() const { return static_cast<int>(Objects().size()); }

  private:
    Factory factory_;
    std::vector<engine::Handle<engine::GameObject>> stack_;
};

class EffectManager : public ClassExtension {
  public:
    static constexpr const char* kBundle = "effect_build";
    static constexpr const char* kSmoke = "Effect_Smoke";
    static constexpr const char* kSoil = "Effect_Soil";
    static constexpr int kInitialCount = 5;

    static EffectManager& Instance();
    static void SetInstance(std::unique_ptr<EffectManager> instance);
    static void ResetInstance() { SetInstance(nullptr); }

    EffectManager();
    ~EffectManager() override;

    GameObjectPool effectPoolSmoke;
    GameObjectPool effectPoolSoil;

    // Builds both pools under parent (the house scene's root); new pools replace the old ones.
    void Init(engine::Transform* parent);
    void InitObjectPool(engine::Transform* parent);
    // An effect activated at the world position; none when its template did not load.
    engine::GameObject* GetSmokeGameObject(const glm::vec3& pos);
    engine::GameObject* GetSoilGameObject(const glm::vec3& pos);
    void RecycleSmoke(engine::GameObject* go);
    void RecycleSoil(engine::GameObject* go);
    // Parks every pooled object inactive at (-1000, 0, 0); effects handed out are not touched.
    void HideAllEffect();

  private:
    engine::GameObject* Make(const char* name, engine::Handle<engine::Transform> parent);
    static engine::GameObject* Take(GameObjectPool& pool, const glm::vec3& pos);

    std::unique_ptr<engine::AssetLoader> _loader;
    // The instance's slot: a function-local static made after the asset manager, so that at
    // exit it goes first and its loader can still go back to the manager's pool.
    static std::unique_ptr<EffectManager>& Slot();
};

}  // namespace hx
