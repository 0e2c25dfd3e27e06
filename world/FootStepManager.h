// Footprints left by walking characters: a queue of weak references to idle footprints (made
// from the template "Effect_Footprint" under the container "FootStepManager"). A reference whose
// footprint is gone is pointed at a new one when it comes up.
#pragma once

#include <deque>
#include <memory>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "core/ClassExtension.h"
#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class FootStepManager : public ClassExtension {
  public:
    static constexpr const char* LEFT_FOOT_RESNAME = "Effect_Footprint";
    static constexpr const char* RIGHT_FOOT_RESNAME = "Effect_Footprint";

    static FootStepManager& Instance();
    static void ResetInstance();
    // The instance when one was made (none at shutdown, when nothing needs making again).
    static FootStepManager* Existing() { return Slot().get(); }

    FootStepManager();
    ~FootStepManager() override;

    std::deque<engine::Handle<engine::GameObject>> FootPool;

    // The parent of every footprint (made again when it is gone).
    engine::GameObject* modelContainer();
    // An idle footprint (foot is not used: both feet share one template); none when the
    // template did not load.
    engine::GameObject* GetFootStepObject(int foot);
    // Moves go first among its siblings, deactivates it and queues it; none is ignored.
    void RecycleStep(engine::GameObject* go);
    // A footprint placed at the pose and restarted (deactivated, then activated).
    engine::GameObject* ShowFootStep(const glm::vec3& pos, const glm::quat& qua, int foot);

  private:
    engine::GameObject* MakeFootprint();

    std::unique_ptr<engine::AssetLoader> _loader;
    engine::Handle<engine::GameObject> _modelContainer;
    // The instance's slot: a function-local static made after the asset manager, so that at
    // exit it goes first and its loader can still go back to the manager's pool.
    static std::unique_ptr<FootStepManager>& Slot();
};

}  // namespace hx
