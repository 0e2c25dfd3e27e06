#include "world/WorldBase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/LoggingBehaviour.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_SceneWaterInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "economy/ShareBoxes.h"
#include "engine/assets/AssetLoader.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "tasks/NormalTaskManger.h"
#include "tasks/PlayerTaskManger.h"
#include "tasks/RoutesManager.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/EffectManager.h"
#include "world/HouseController.h"
#include "world/TouchUtil.h"
#include "world/WorldHouseController.h"

namespace hx {

WorldBase::WorldBase() : _loader(engine::AssetLoader::Allocate()) {}

WorldBase::~WorldBase() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void WorldBase::Stage(WorkStage iValue) {
    if (iValue == _stage) {
        return;
    }
    _stage = iValue;
    EventListenerManager::Instance().Trigger("OnWorldWorkStageChanged", {EventArg(iValue)});
}

int WorldBase::CurBlockIndex() const {
    return HouseInfo != nullptr ? HouseInfo->BuildIndex() : 0;
}

void WorldBase::CurBlockIndex(int iValue) {
    if (HouseInfo != nullptr) {
        HouseInfo->BuildIndex(iValue);
        UpdateStageInfo(iValue);
    }
}

int WorldBase::CurStepIndex() const {
    return HouseInfo != nullptr ? HouseInfo->StepIndex() : 0;
}

int WorldBase::StepsTotalCount() {
    if (_stepsTotalCount > 0) {
        return _stepsTotalCount;
    }
    int sum = 0;
    for (const auto& [index, count] : _blocksInfo) {
        sum += count;
    }
    if (sum > 0) {
        _stepsTotalCount = sum;
    }
    return _stepsTotalCount;
}

int WorldBase::GetStepsCountByBlockIndex(int iBlockIndex) const {
    auto found = _blocksInfo.find(iBlockIndex);
    return found == _blocksInfo.end() ? 0 : found->second;
}

bool WorldBase::IsFinished() const {
    return HouseInfo != nullptr && HouseInfo->BuildIndex() >= BuildBlockCount();
}

Workbench* WorldBase::GetCurWorkShop() const {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "GetEventWorkShop():活动副本场景不存在!");
        return nullptr;
    }
    Workbench* bench = house->WorkShop.Get();
    if (bench == nullptr) {
        LoggingBehaviour::E(this, "GetEventWorkShop():当前场景工作台未指定!!(name:{0})",
                            house->Name());
        return nullptr;
    }
    return bench;
}

glm::vec3 WorldBase::GetBornPos(WorkerType iType, int iWorkIndex) const {
    if (iType == WorkerType::Farmer) {
        const auto count = static_cast<int>(FarmLandPos.BlockPosInfos.size());
        if (iWorkIndex >= 0 && iWorkIndex < count) {
            return FarmLandPos.BlockPosInfos[static_cast<std::size_t>(iWorkIndex)].BornPos;
        }
        LoggingBehaviour::E(this, "GetBornPos():农场位置索引越界!({0}/{1})", iWorkIndex, count);
    } else if (iType == WorkerType::Fisher) {
        const auto count = static_cast<int>(FisheryPos.Points.size());
        if (iWorkIndex >= 0 && iWorkIndex < count) {
            return FisheryPos.Points[static_cast<std::size_t>(iWorkIndex)].BornPos;
        }
        LoggingBehaviour::E(this, "GetBornPos():渔场位置索引越界!({0}/{1})", iWorkIndex, count);
    }
    return Routes.BornPos;
}

glm::vec3 WorldBase::GetAppearPos(const glm::vec2& iScreenPos, const glm::vec3& iBasePos,
                                  bool iIsAborigine) const {
    if (iIsAborigine) {
        return iBasePos;
    }
    glm::vec3 result = iBasePos;
    if (engine::SceneCamera* camera = engine::SceneCamera::Main()) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(*GetScene(), camera->ScreenPointToRay(iScreenPos), hit)) {
            result.x = hit.point.x;
            result.z = hit.point.z;
        }
    }
    if (BuildingManager::Instance().isEventScene) {
        result.z = -3.0f;
    }
    return result;
}

std::vector<std::vector<glm::vec3>> WorldBase::GetCurrentHinderBlocks() const {
    std::vector<std::vector<glm::vec3>> result;
    if (Data == nullptr || HouseInfo == nullptr) {
        return result;
    }
    // Entries "polygon:buildIndex" separated by ';'. A malformed entry or a polygon index
    // outside the route data is skipped with an error instead of reading past the list.
    const std::string& zones = Data->NoWalkZone;
    std::size_t start = 0;
    while (start <= zones.size()) {
        std::size_t end = zones.find(';', start);
        if (end == std::string::npos) {
            end = zones.size();
        }
        const std::string entry = zones.substr(start, end - start);
        start = end + 1;
        if (entry.empty()) {
            continue;
        }
        int polygon = 0;
        int block = 0;
        char colon = 0;
        char rest = 0;
        if (std::sscanf(entry.c_str(), "%d%c%d%c", &polygon, &colon, &block, &rest) != 3 ||
            colon != ':') {
            LoggingBehaviour::E(this, "GetCurrentHinderBlocks():bad NoWalkZone entry \"{0}\"",
                                entry);
            continue;
        }
        if (polygon < 0 || polygon >= static_cast<int>(Routes.HinderPoints.size())) {
            LoggingBehaviour::E(this, "GetCurrentHinderBlocks():no obstacle polygon {0}", polygon);
            continue;
        }
        const std::vector<glm::vec3>& corners =
            Routes.HinderPoints[static_cast<std::size_t>(polygon)].Points;
        const bool finite = std::all_of(corners.begin(), corners.end(), [](const glm::vec3& c) {
            return std::isfinite(c.x) && std::isfinite(c.z);
        });
        if (corners.size() < 3 || !finite) {
            LoggingBehaviour::E(this,
                                "GetCurrentHinderBlocks():obstacle polygon {0} is not a "
                                "polygon ({1} corners)",
                                polygon, corners.size());
            continue;
        }
        if (HouseInfo->BuildIndex() >= block) {
            result.push_back(corners);
        }
    }
    return result;
}

glm::vec3 WorldBase::GetKneePointByFloorIndex(int iFloor) const {
    if (iFloor >= 0 && iFloor < static_cast<int>(EventFloorList.size())) {
        if (engine::GameObject* floor = EventFloorList[static_cast<std::size_t>(iFloor)].Get()) {
            if (engine::Transform* knee = floor->GetTransform().Find("KneePoint")) {
                return knee->Position();
            }
        }
    }
    LoggingBehaviour::E(this, "GetKneePointByFloorIndex():楼层没有拐点!(Floor:{0})", iFloor);
    return Routes.BornPos;
}

int WorldBase::GetEventCurrentFloor() const {
    return CurBlockIndex() / ConstValue::BuildStepCount;
}

engine::Transform* WorldBase::MainCamera() const {
    engine::Transform* t = GetTransform();
    return t != nullptr ? t->Find("CameraRig/Main Camera") : nullptr;
}

engine::Transform* WorldBase::EndCamera() const {
    engine::Transform* t = GetTransform();
    return t != nullptr ? t->Find("CameraRig/End Camera") : nullptr;
}

void WorldBase::AjustCameraFov() {
    const double h = engine::Screen::Instance().Height();
    const double w = engine::Screen::Instance().Width();
    double target = 1334.0;
    if (w > 0.0 && h / w > 1334.0 / 750.0) {
        target = std::round(750.0 / w * h);
    }
    engine::Transform* main = MainCamera();
    if (main == nullptr) {
        return;
    }
    // Layer 15 joins the culling masks of both cameras; the world view's and the exploration's
    // layers (their scenes are made beside the house) leave them.
    for (engine::Transform* t : {main, EndCamera()}) {
        if (t == nullptr) {
            continue;
        }
        if (auto* camera = t->GetGameObject().GetComponent<engine::SceneCamera>()) {
            camera->SetCullingMask(engine::LayerMask(camera->CullingMask().Value() | 0x8000u)
                                       .Without(kWorldViewLayer)
                                       .Without(kExploreLayer));
        }
    }
    if (auto* camera = main->GetGameObject().GetComponent<engine::SceneCamera>()) {
        camera->SetFieldOfView(static_cast<float>(camera->FieldOfView() * target / 1334.0));
    }
}

void WorldBase::InitHouseInfo() {
    HouseId = HouseController::currentHouseId;
    Data = EntityData_HouseCfgMgr::Instance().GetDataByID(HouseId);
    HouseInfo = HouseController::GetHouseInfo(HouseId, true);
}

void WorldBase::InitWaterDicArr() {
    waterList.clear();
    const std::string& name = GetGameObject()->Name();
    for (const auto& [id, row] : EntityData_SceneWaterInfoCfgMgr::Instance().Dict()) {
        if (row && row->Name == name) {
            waterList.push_back(row);
        }
    }
}

void WorldBase::InitWorkStage() {
    const int index = CurBlockIndex();
    if (Blocks.empty() || index < 0 || index >= BuildBlockCount()) {
        return;
    }
    engine::GameObject* block = Blocks[static_cast<std::size_t>(index)].Get();
    if (block == nullptr) {
        return;
    }
    if (block->CompareTag(ConstValue::TAG_BUILDHOUSE)) {
        Stage(WorkStage::Build);
    } else if (block->CompareTag(ConstValue::TAG_POTHOLING)) {
        Stage(WorkStage::Pothling);
    } else if (block->CompareTag(ConstValue::TAG_WATERING)) {
        Stage(WorkStage::Watering);
    }
}

void WorldBase::InitWorldPosInfo() {
    const char* path = "wayPoints/homePos";
    engine::Transform* home = GetTransform()->Find(path);
    if (home == nullptr) {
        LoggingBehaviour::E(this, "{0}{1}{2}",
                            "InitWorldPosInfo():There is no gameobject!(Path:", path, ")");
        _homePos = glm::vec3(0.0f);
        return;
    }
    _homePos = home->Position();
}

void WorldBase::InitBuildBlockIndexInfo() {
    _blocksInfo.clear();
    for (std::size_t i = 0; i < Blocks.size(); ++i) {
        engine::GameObject* block = Blocks[i].Get();
        _blocksInfo[static_cast<int>(i)] =
            block != nullptr ? static_cast<int>(block->GetTransform().ChildCount()) : 0;
    }
}

void WorldBase::UpdateStageInfo(int iBlockIndex) {
    if (iBlockIndex < 0 || iBlockIndex >= BuildBlockCount()) {
        Stage(WorkStage::Idle);
        return;
    }
    engine::GameObject* block = Blocks[static_cast<std::size_t>(iBlockIndex)].Get();
    if (block != nullptr && block->CompareTag(ConstValue::TAG_BUILDHOUSE)) {
        Stage(WorkStage::Build);
    } else if (block != nullptr && block->CompareTag(ConstValue::TAG_POTHOLING)) {
        Stage(WorkStage::Pothling);
    } else {
        Stage(WorkStage::Watering);
    }
}

void WorldBase::Awake() {
    AjustCameraFov();
    InitHouseInfo();
    InitWaterDicArr();
    InitWorkStage();
    InitWorldPosInfo();
    InitBuildBlockIndexInfo();
    if (!IsFinished()) {
        InitReserveInfo();
    }
}

void WorldBase::Start() {
    EffectManager::Instance().Init(GetTransform());
    TouchUtil::CreateSurface(GetTransform());
    _gameData = &GameDataManager::Instance().GetGameData();
    RegisterEvent();
}

void WorldBase::RegisterEvent() {
    EventListenerManager::Instance().AddEventListener(ListenerType::OnEventEnd, this, [] {
        if (BuildingManager::Instance().isEventScene) {
            UIMgr::OpenPanel("UIEventIsOver", PanelLevel::Common);
        }
    });
}

void WorldBase::Update() {
    PlayerTaskManger::Instance().Update();
    NormalTaskManger::Instance().Tick();
}

void WorldBase::OnDestroy() {
    // The routes manager holds this house's route data by reference: it lets go of it here.
    if (RoutesManager::Instance().Data() == &Routes) {
        RoutesManager::Instance().InitData(nullptr);
    }
    EventFloorList.clear();
    ShareBoxes::Instance().ReleaseAll(true);
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace hx
