/*
 * Fills the engine's component registry with the types that templates refer to by name. Each entry
 * goes through a helper that looks the name up first, so a type registered earlier elsewhere stays
 * in place. The view and UI component sets are added last through the engine's own functions.
 */
#include "world/WorldComponents.h"

#include "economy/Prop.h"
#include "economy/ShareBoxes.h"
#include "engine/anim/Animator.h"
#include "engine/anim/ParticleSystem.h"
#include "engine/camera/SceneCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/ViewComponents.h"
#include "progression/GuideControlFireScript.h"
#include "spots/Crop.h"
#include "spots/FarmField.h"
#include "spots/FarmLandScene.h"
#include "spots/FarmPlantMark.h"
#include "spots/FishPoint.h"
#include "tasks/ResourceStation.h"
#include "tasks/SuperProduction.h"
#include "tasks/Workbench.h"
#include "workers/Player.h"
#include "workers/SpecialWorker.h"
#include "workers/WorkMan.h"
#include "world/AnimationEventCall.h"
#include "world/AnimationFitHole.h"
#include "world/Board3D.h"
#include "world/BoxEffect.h"
#include "world/Cloud.h"
#include "world/DogHouseBlocks.h"
#include "world/DogHouseController.h"
#include "world/FaceCamera.h"
#include "world/FocusUI.h"
#include "world/HouseHarvestItem.h"
#include "world/HouseMesh.h"
#include "world/IslandImage.h"
#include "world/ManagementBtn.h"
#include "world/Mark3D.h"
#include "world/OrnamentBtn.h"
#include "world/OrnamentController.h"
#include "world/PopBrickItem.h"
#include "world/PortalBtn.h"
#include "world/ToQuickBuildBtn.h"
#include "world/TouchBoard3D.h"
#include "world/TouchControl.h"
#include "world/TouchUtil.h"
#include "world/UIBuildItem.h"
#include "world/WorldBtn.h"
#include "world/WorldItem.h"
#include "world/WorldViewModelUI.h"

namespace hx {

namespace {

// Registers T under the name unless that name is already taken. The check goes by name alone: if
// another type holds it, that type stays and T is not registered. With "BoxCollider" already
// present, for instance, the call does nothing.
template <class T>
void Ensure(const char* name) {
    engine::ComponentRegistry& registry = engine::ComponentRegistry::Instance();
    if (registry.Find(name) == nullptr) {
        registry.Register<T>(name);
    }
}

}  // namespace

// The strings are the lookup keys and are independent of the C++ class names, so renaming a class
// does not require a new key, while changing a string changes what Find can match. A new component
// needs its include above and a line here.
void RegisterWorldComponents() {
    Ensure<DogHouseController>("DogHouseController");
    Ensure<DogHouseBlocks>("DogHouseBlocks");
    Ensure<HouseMesh>("HouseMesh");
    Ensure<Workbench>("Workbench");
    // The key comes from the class's own constant, so registration follows any change made to it
    // there.
    Ensure<GuideControlFireScript>(GuideControlFireScript::NAME);
    Ensure<Player>("Player");
    Ensure<engine::SceneCamera>("SceneCamera");
    Ensure<engine::BoxCollider>("BoxCollider");
    Ensure<FaceCamera>("FaceCamera");
    Ensure<PopBrickItem>("PopBrickItem");
    Ensure<ResourceStation>("ResourceStation");
    Ensure<Prop>("Prop");
    Ensure<ShareBox>("ShareBox");
    Ensure<WorkMan>("WorkMan");
    Ensure<SpecialWorker>("SpecialWorker");
    Ensure<SuperProduction>("SuperProduction");
    // Engine types go through the same check because other code may have registered them before
    // the world components.
    Ensure<engine::Animator>("Animator");
    Ensure<engine::ParticleSystem>("ParticleSystem");
    Ensure<TouchUtil>("TouchUtil");
    Ensure<AnimationEventCall>("AnimationEventCall");
    Ensure<AnimationFitHole>("AnimationFitHole");
    Ensure<BoxEffect>("BoxEffect");
    Ensure<Mark3D>("Mark3D");
    Ensure<Board3D>("Board3D");
    Ensure<TouchBoard3D>("TouchBoard3D");
    Ensure<StealMark>("StealMark");
    Ensure<ToQuickBuildBtn>("ToQuickBuildBtn");
    Ensure<UIBuildItem>("UIBuildItem");
    Ensure<Cloud>("Cloud");
    Ensure<HouseHarvestItem>("HouseHarvestItem");
    Ensure<ManagementBtn>("ManagementBtn");
    Ensure<OrnamentBtn>("OrnamentBtn");
    Ensure<OrnamentController>("OrnamentController");
    Ensure<PortalBtn>("PortalBtn");
    Ensure<IslandImage>(IslandImage::NAME);
    Ensure<WorldBtn>("WorldBtn");
    Ensure<WorldItem>("WorldItem");
    Ensure<WorldViewModelUI>("WorldViewModelUI");
    Ensure<TouchControl>("TouchControl");
    Ensure<CameraMoveControl>("CameraMoveControl");
    Ensure<FocusHouseUI>("FocusHouseUI");
    Ensure<FocusShareBoxUI>("FocusShareBoxUI");
    Ensure<FocusWorkbenchUI>("FocusWorkbenchUI");
    Ensure<Crop>("Crop");
    Ensure<FarmField>("FarmField");
    Ensure<FarmLandScene>("FarmLandScene");
    Ensure<FarmPlantMark>("FarmPlantMark");
    Ensure<FishPoint>("FishPoint");
    // The templates of the house scene draw meshes and carry UI (the touch surface, the
    // markers' world-space canvases).
    engine::RegisterViewComponents();
    // These two calls bypass Ensure, so what happens to names already registered is decided inside
    // the engine functions.
    engine::ui::RegisterUiComponents();
}

}  // namespace hx
