#include "world/WorldComponents.h"

#include "economy/Prop.h"
#include "engine/camera/SceneCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/template/ComponentRegistry.h"
#include "tasks/ResourceStation.h"
#include "tasks/Workbench.h"
#include "workers/Player.h"
#include "workers/WorkMan.h"
#include "world/DogHouseBlocks.h"
#include "world/DogHouseController.h"
#include "world/FaceCamera.h"
#include "world/HouseMesh.h"
#include "world/PopBrickItem.h"

namespace hx {

namespace {

template <class T>
void Ensure(const char* name) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(name) == nullptr) {
        registry.Register<T>(name);
    }
}

}  // namespace

void RegisterWorldComponents() {
    Ensure<DogHouseController>("DogHouseController");
    Ensure<DogHouseBlocks>("DogHouseBlocks");
    Ensure<HouseMesh>("HouseMesh");
    Ensure<Workbench>("Workbench");
    Ensure<Player>("Player");
    Ensure<engine::SceneCamera>("SceneCamera");
    Ensure<engine::BoxCollider>("BoxCollider");
    Ensure<FaceCamera>("FaceCamera");
    Ensure<PopBrickItem>("PopBrickItem");
    Ensure<ResourceStation>("ResourceStation");
    Ensure<Prop>("Prop");
    Ensure<WorkMan>("WorkMan");
}

}  // namespace hx
