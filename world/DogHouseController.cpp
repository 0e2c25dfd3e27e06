/*
 * Passes a house through its states by calling the singleton managers for stations, workers,
 * ornaments and effects. InitManager registers the house and saves whether it is finished. The
 * preview path only shows the house, while the building path opens stations and work, or runs the
 * finished sequence once IsFinished holds. bFirstFinish lets the one-time part of that sequence
 * run once and then allows Update to turn the camera rig. The event scene branches off in many of
 * these methods and does not run the finished sequence.
 */
#include "world/DogHouseController.h"

#include <algorithm>
#include <limits>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/LoggingBehaviour.h"
#include "core/UIManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseBuildState.h"
#include "data/save/HouseInfo.h"
#include "economy/DriftingBox.h"
#include "economy/MoleGiftController.h"
#include "economy/ShareBoxes.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/camera/SceneCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "progression/GuideManager.h"
#include "tasks/NormalTaskManger.h"
#include "tasks/ResourceStationManager.h"
#include "tasks/RoutesManager.h"
#include "ui/UITimeLineLayer.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/CameraUtil.h"
#include "world/EffectManager.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"
#include "world/OrnamentManager.h"
#include "world/WorldHouseController.h"

namespace hx {

void DogHouseController::Awake() {
    WorldBase::Awake();
    if (BuildingManager::Instance().isEventScene) {
        // The station points of the current floor and of the floors just above it.
        const int floor = GetEventCurrentFloor();
        const Workbench* bench = WorkShop.Get();
        const int count = bench != nullptr ? bench->RefreshFloorCount : 0;
        // Both ends count and the start is cut off at 0: floor 5 with a count of 2 covers 3, 4 and
        // 5, floor 1 covers 0 and 1. Without a workbench the single pass does nothing, as
        // InitEventHouseData checks for it again.
        for (int f = std::max(0, floor - count); f <= floor; ++f) {
            InitEventHouseData(f);
        }
    }
}

void DogHouseController::InitEventHouseData(int iFloorNo) {
    Workbench* bench = WorkShop.Get();
    if (BuildingManager::Instance().isEventScene && bench != nullptr) {
        bench->RefreshEventResourcePoints(iFloorNo);
    }
}

void DogHouseController::InitManager(bool iIsSelf) {
    // Set before the early return, so it is right for a friend's house too.
    BuildingManager::IsSelf = iIsSelf;
    if (Workbench* bench = WorkShop.Get()) {
        bench->GetGameObject()->SetActive(iIsSelf);
    }
    if (!iIsSelf) {
        return;
    }
    WorldHouseController::Instance().InitDogHouse(HouseId, this);
    RoutesManager::Instance().InitData(&Routes);
    HouseManager::Instance().InitManager(this);
    HouseManager::Instance().InitCurrentHouseState();
    CameraUtil::InitDefaultParam();
    EventListenerManager::Instance().Trigger("OnTopLayerBuildPercentChange");

    GameData& data = GameDataManager::Instance().GetGameData();
    // Reaching the count is enough: with 12 blocks, index 11 is still building and 12 is finished.
    const bool finished = CurBlockIndex() >= BuildBlockCount();
    data.isFinishedBuild = finished;
    data.isEventFinishedBuild(finished);
    // In the event scene isFinishedBuild is forced back to false, while the event's own flag and
    // the saved house state keep the computed result.
    if (BuildingManager::Instance().isEventScene) {
        data.isFinishedBuild = false;
    }
    data.SaveHouseState(HouseId, finished ? HouseBuildState::completed : HouseBuildState::building);
    WorkersFactory::Instance().Init();
    if (BuildingManager::Instance().isEventScene) {
        return;
    }
    DriftingBox::InitForHouse(finished);
    OrnamentManager::Instance().InitOrnamentByHouseId(HouseId);
    MoleGiftController::Instance().RefreshMoleGift();
}

void DogHouseController::InitPreviewState() {
    if (BuildingManager::Instance().isEventScene) {
        InitBuildingState();
        return;
    }
    LoggingBehaviour::I(this, "Start():不改變小人狀態");
    ResourceStationManager::Instance().Preview(GetResourceStationPoints());
    HideOtherGo();
    OrnamentManager::Instance().InitOrnamentByHouseId(HouseId);
}

namespace {

constexpr const char* kOpeningModule = "gamestart";
// The unit index of the opening tutorial's cut scene.
constexpr int kOpeningCutSceneStep = 3;

}  // namespace

void DogHouseController::InitBuildingState() {
    GuideManager& guide = GuideManager::Instance();
    // While the next step is below the cut scene's, nothing is set up here; OpeningWait later does
    // the station, worker and task steps in place of the code below.
    if (guide.IsPlayingModule(kOpeningModule) &&
        guide.GetNextStep(kOpeningModule) < kOpeningCutSceneStep) {
        StartRoutine(OpeningWait());
        return;
    }
    if (IsFinished()) {
        OnFinishBuild();
    }
    if (!IsFinished()) {
        ResourceStationManager::Instance().Init(GetResourceStationPoints(), HouseInfo);
    }
    WorkersFactory::Instance().InitWorkManState();
    NormalTaskManger::Instance().Assignment();
}

engine::Routine DogHouseController::OpeningWait() {
    // The cut scene is the opening tutorial's unit 3: it has ended once that unit is recorded
    // complete (or the tutorial stopped) and no cut-scene player is open.
    co_await engine::Until{[] {
        // The managers are looked up at each test, so no pointer is held across frames. A missing
        // UIManager counts as no player open.
        GuideManager& guide = GuideManager::Instance();
        UIManager* ui = UIManager::Instance();
        const bool past = !guide.IsPlayingModule(kOpeningModule) ||
                          guide.GetNextStep(kOpeningModule) > kOpeningCutSceneStep;
        return past && (ui == nullptr || !ui->IsOpen(UITimeLineLayer::NAME));
    }};
    // A routine of its own, so that the workers and tasks below do not wait for the camera.
    StartRoutine(StationWait());
    WorkersFactory::Instance().InitWorkManState();
    NormalTaskManger::Instance().Assignment();
}

engine::Routine DogHouseController::StationWait() {
    co_await engine::Until{[] {
        engine::SceneCamera* camera = engine::SceneCamera::Main();
        return camera != nullptr && camera->GetGameObject()->ActiveInHierarchy();
    }};
    // The points are fetched after the wait, so in the event scene they belong to the floor
    // current at that moment.
    ResourceStationManager::Instance().Init(GetResourceStationPoints(), HouseInfo);
}

void DogHouseController::OnFinishBuild() {
    GameData& data = GameDataManager::Instance().GetGameData();
    if (BuildingManager::Instance().isEventScene) {
        LoggingBehaviour::W(this, "Event Scene can not build finished! ");
        data.isEventFinishedBuild(true);
        return;
    }
    // Only a finished house runs the finished sequence: an early call would otherwise release
    // the workers, save the stations and open the photo of a house still being built.
    if (!IsFinished()) {
        LoggingBehaviour::W(this, "OnFinishBuild():house {0} is not finished ({1}/{2})", HouseId,
                            CurBlockIndex(), BuildBlockCount());
        return;
    }
    LoggingBehaviour::I(this, "OnFinishBuild():建造结束啦!!");
    HideOtherGo();
    data.isFinishedBuild = true;
    // A repeated call in the same scene ends here: the sundries and cameras have been set again,
    // but the photo, the events and the releases happen once.
    if (!bFirstFinish) {
        return;
    }
    HouseController::photograph();
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.Trigger("OnFinishBuilding", {EventArg(HouseId)});
    // Cleared before the next two events, so a handler of theirs that calls OnFinishBuild again
    // ends at the check above. Update may turn the rig from here on.
    bFirstFinish = false;
    bus.Trigger("OnGuidConditionEvent", {EventArg("finishfirstbuild")});
    bus.Trigger("OnBuildingFinished");
    ResourceStationManager::Instance().SaveHouse();
    ShareBoxes::Instance().ReleaseAll(true);
    WorkersFactory::Instance().ReleaseAll();
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/congrat");
    }
    DriftingBox::ClearIfAny();
}

void DogHouseController::QuickBuildFinished() {
    if (HouseInfo != nullptr) {
        // The index is moved to the end first, because OnFinishBuild refuses a house that is not
        // finished. Without HouseInfo the progress stays as it is and that check decides.
        HouseInfo->BuildIndex(BuildBlockCount());
    }
    OnFinishBuild();
}

std::vector<ResourceStationPoint> DogHouseController::GetResourceStationPoints() const {
    if (!BuildingManager::Instance().isEventScene) {
        return ResourceStationPoints;
    }
    Workbench* bench = WorkShop.Get();
    if (bench == nullptr) {
        LoggingBehaviour::E(this, "GetResourceStationPoints():活动副本未指定工作台!");
        return {};
    }
    return bench->GetResourceStationPointsOfEvent(GetEventCurrentFloor())
        .value_or(std::vector<ResourceStationPoint>{});
}

bool DogHouseController::IsInWaterAera(const glm::vec3& point) const {
    engine::Transform* area = waterArea.Get();
    if (area == nullptr) {
        return false;
    }
    for (std::size_t i = 0; i < area->ChildCount(); ++i) {
        auto* collider = area->GetChild(i)->GetGameObject().GetComponent<engine::BoxCollider>();
        if (collider == nullptr) {
            continue;
        }
        // The point is compared axis by axis with the box's Min and Max, edges included, so a
        // turned collider counts by that extent and not by its own faces. Children without a box
        // collider are passed over.
        const engine::OrientedBox box = collider->WorldBox();
        const glm::vec3 min = box.Min();
        const glm::vec3 max = box.Max();
        if (glm::all(glm::greaterThanEqual(point, min)) &&
            glm::all(glm::lessThanEqual(point, max))) {
            return true;
        }
    }
    return false;
}

void DogHouseController::HideOtherGo() {
    for (const char* path : {"scene/Sundries", "Sundries"}) {
        if (engine::Transform* t = GetTransform()->Find(path)) {
            t->GetGameObject().SetActive(false);
        }
    }
    SetEndCamera();
}

void DogHouseController::SetEndCamera() {
    engine::Transform* main = MainCamera();
    engine::Transform* end = EndCamera();
    if (main != nullptr) {
        if (auto* animator = main->GetGameObject().GetComponent<engine::Animator>()) {
            // The animator is removed for good, so activating this camera again later does not
            // start it. The main camera is switched off even when there is no end camera.
            engine::DestroyImmediate(animator);
        }
        main->GetGameObject().SetActive(false);
    }
    if (end != nullptr) {
        end->GetGameObject().SetActive(true);
    }
    CameraUtil::InitDefaultParam();
}

void DogHouseController::HideBuildScene(bool iShow) {
    EffectManager::Instance().HideAllEffect();
    engine::Transform* t = GetTransform();
    for (std::size_t i = 0; i < t->ChildCount(); ++i) {
        t->GetChild(i)->GetGameObject().SetActive(iShow);
    }
}

void DogHouseController::RegisterEvent() {
    WorldBase::RegisterEvent();
    if (WorldHouseController::Instance().GetNewestHouse() == nullptr) {
        LoggingBehaviour::E(this, "RegisterEvent():GetNewestHouse Failed!!");
        return;
    }
    // The callback holds a handle and not this, so an event after destruction does nothing. An
    // event whose first argument is absent or no bool is ignored as well.
    engine::Handle<DogHouseController> self(this);
    EventListenerManager::Instance().AddEventListener(
        "HideBuildScene", this, EventListenerManager::CallbackPrm([self](const EventArgs& args) {
            DogHouseController* house = self.Get();
            const bool* show = args.empty() ? nullptr : std::get_if<bool>(&args[0]);
            if (house != nullptr && show != nullptr) {
                house->HideBuildScene(*show);
            }
        }));
}

void DogHouseController::Update() {
    WorldBase::Update();
    if (HouseInfo == nullptr || !IsFinished() || bFirstFinish) {
        return;
    }
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera == nullptr) {
        return;
    }
    // The parent of the camera is turned, not the house, so the camera circles around the parent's
    // origin. A camera without a parent stays still.
    engine::Transform* rig = camera->GetTransform()->Parent();
    if (rig == nullptr) {
        return;
    }
    // Three degrees a second whatever the frame rate: a frame of 0.02 s turns the rig by -0.06
    // degrees, and a full circle takes 120 s. Multiplying on the right turns it about its own Y
    // axis.
    const float degrees = -3.0f * GetScene()->GetTime().DeltaTime();
    rig->SetLocalRotation(rig->LocalRotation() *
                          glm::angleAxis(glm::radians(degrees), glm::vec3(0.0f, 1.0f, 0.0f)));
}

void DogHouseController::OnDestroy() {
    WorldBase::OnDestroy();
    if (OrnamentManager* ornaments = OrnamentManager::Find()) {
        ornaments->ClearOrnaments();
    }
    HouseManager::Instance().Release();
    WorkersFactory::Instance().ReleaseAll();
    if (ResourceStationManager* stations = ResourceStationManager::Find()) {
        stations->Clear();
    }
    EventListenerManager::Instance().RemoveEventListener(this);
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void DogHouseController::GetCurrentSundriesPosY(float& floatY) const {
    engine::Transform* sundries = GetTransform()->Find("scene/Sundries");
    if (sundries != nullptr && engine::SceneCamera::Main() != nullptr) {
        floatY = sundries->Position().y - 5.0f;
        return;
    }
    // lowest() is the most negative float, so no real height lies below it; min() would be a tiny
    // positive number. With sundries at height 12 the branch above gives 7.
    floatY = std::numeric_limits<float>::lowest();
}

glm::vec3 DogHouseController::GetFirstFarmPosition() const {
    return glm::vec3(0.0f);
}

}  // namespace hx
