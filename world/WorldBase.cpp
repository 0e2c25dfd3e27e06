/*
 * Sets up and runs a loaded house scene and, when the event flag is set, turns a few floor
 * templates into a tall tower. Awake loads the configuration row and saved record first, because
 * the build index in that record then picks the work stage, the current floor and the obstacles in
 * force. The block list is the shared ground: the tower step replaces it, so brick counts and the
 * finished test come after that step. Start registers listeners under this object, and OnDestroy
 * removes them. While an event runs, each finished floor moves cover, camera and stations down,
 * and a routine polls once a second for the deadline.
 */
#include "world/WorldBase.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/LoggingBehaviour.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_SceneWaterInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "economy/ShareBoxes.h"
#include "engine/assets/AssetLoader.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/physics/Physics.h"
#include "engine/template/Template.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Text.h"
#include "net/ServerUtil.h"
#include "tasks/NormalTaskManger.h"
#include "tasks/PlayerTaskManger.h"
#include "tasks/ResourceStationManager.h"
#include "tasks/RoutesManager.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/EffectManager.h"
#include "world/HouseController.h"
#include "world/TouchUtil.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

// The event tower's fixed geometry (world units).
constexpr float kKneeX = -3.9f;
constexpr float kKneeZ = -0.5f;
// Standing height above the first floor, where the route to the tower's first block begins.
constexpr float kTopKneeY = 15.97f;
// Height between neighbouring floors: cloned floors, the cover and the camera rig all step down by
// it.
constexpr float kFloorDrop = 5.0f;
// Cover heights for floors 0 and 1. They differ by 5.96 rather than by the usual drop of 5, so
// floor 0 needs its own value and later floors are computed from the second.
constexpr float kCoverFloor0 = 17.26f;
constexpr float kCoverFloor1 = 11.3f;
constexpr float kCameraMoveSeconds = 0.3f;

// Workers on the tower move in one vertical column, so a standing point is determined by its
// height alone.
glm::vec3 KneeAt(float iHeight) {
    return {kKneeX, iHeight, kKneeZ};
}

// The floor's blocks: the children of its "buildBlocks" (none without it).
engine::Transform* BuildBlocksOf(engine::GameObject& iFloor) {
    return iFloor.GetTransform().Find("buildBlocks");
}

}  // namespace

WorldBase::WorldBase() : _loader(engine::AssetLoader::Allocate()) {}

// The loader was allocated from the AssetLoader class in the constructor, so it is handed back
// there instead of being destroyed with the member. The move gives up ownership.
WorldBase::~WorldBase() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

void WorldBase::Stage(WorkStage iValue) {
    if (iValue == _stage) {
        return;
    }
    // Stored before the event goes out, so a listener that reads Stage() already sees the new
    // value.
    _stage = iValue;
    EventListenerManager::Instance().Trigger("OnWorldWorkStageChanged", {EventArg(iValue)});
}

// A house without a saved record counts as standing at block 0.
int WorldBase::CurBlockIndex() const {
    return HouseInfo != nullptr ? HouseInfo->BuildIndex() : 0;
}

void WorldBase::CurBlockIndex(int iValue) {
    if (HouseInfo != nullptr) {
        // The record is written first, then the stage is derived from the same index. Without a
        // record neither happens, so the stage keeps its value.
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
    // A sum of 0 is not cached, so a call made before the blocks are counted does not fix the
    // total. Once a positive total is stored, a later recount no longer changes it; ask for it
    // after the tower has been built.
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
    // Indices start at 0, so a house of 12 blocks is finished at index 12, one past its last
    // block. A missing record means unfinished, while a record with an empty block list means
    // finished.
    return HouseInfo != nullptr && HouseInfo->BuildIndex() >= BuildBlockCount();
}

Workbench* WorldBase::GetCurWorkShop() const {
    // Looks at the newest house known to the controller, which need not be this object. Callers
    // must handle null, returned after an error is logged.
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
    // In the event scene the worker type and index play no part: the bench's own spawn point
    // serves everyone. If the bench or its point is missing, the error is logged and the route's
    // spawn point is used.
    if (BuildingManager::Instance().isEventScene) {
        Workbench* bench = GetCurWorkShop();
        if (bench == nullptr) {
            LoggingBehaviour::E(this, "GetBornPos():工作台未指定!(Name:{0})", Name());
        } else if (engine::Transform* born = bench->BornPos.Get()) {
            return born->Position();
        } else {
            LoggingBehaviour::E(this, "GetBornPos():工作台出生点未指定!(Name:{0})", Name());
        }
        return Routes.BornPos;
    }
    // Farmers and fishers have one spawn point per work place. An index outside the list is logged
    // and falls through to the route's spawn point, which also serves the other worker types
    // directly.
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
    // Starts from the base position, so with no main camera or a ray that hits nothing the worker
    // stays there. A hit replaces x and z and leaves the height alone.
    glm::vec3 result = iBasePos;
    if (engine::SceneCamera* camera = engine::SceneCamera::Main()) {
        engine::RaycastHit hit;
        if (engine::Physics::Raycast(*GetScene(), camera->ScreenPointToRay(iScreenPos), hit)) {
            result.x = hit.point.x;
            result.z = hit.point.z;
        }
    }
    if (BuildingManager::Instance().isEventScene) {
        // The event scene puts dropped workers on one depth line, overriding the z of the hit or
        // of the base position.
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
    // The bound includes the end of the string, and the last entry sets start to size + 1, which
    // ends the loop. An empty string yields one empty entry, skipped below.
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
        // Exactly three conversions must succeed. The fourth, %c, catches trailing characters:
        // "1:2" gives 3 and passes, "1:2x" gives 4 and is rejected, "1" gives 1 and is rejected.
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
        // The height is not tested, since the check concerns the outline on the ground, x and z.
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
        // A polygon applies from its block onwards. With "0:3;2:5" and a saved index of 4, polygon
        // 0 is returned (4 >= 3) and polygon 2 is not (4 < 5).
        if (HouseInfo->BuildIndex() >= block) {
            result.push_back(corners);
        }
    }
    return result;
}

glm::vec3 WorldBase::GetKneePointByFloorIndex(int iFloor) const {
    // The floors share the first template's parent, so the tower is reached through it. The lookup
    // goes by child position, which means the parent's children must stay in floor order.
    engine::GameObject* first = EventFloorPrefab.empty() ? nullptr : EventFloorPrefab[0].Get();
    engine::Transform* root = first != nullptr ? first->GetTransform().Parent() : nullptr;
    const int k = iFloor - 1;
    if (root == nullptr || k < 0 || k >= static_cast<int>(root->ChildCount())) {
        return KneeAt(kTopKneeY);
    }
    // The offset of 1 matches the one InitEventFloors uses for the routes; change both together,
    // or workers stand off their route.
    return KneeAt(root->GetChild(static_cast<std::size_t>(k))->Position().y + 1.0f);
}

int WorldBase::GetEventCurrentFloor() const {
    // Integer division, counted from 0, unlike GetKneePointByFloorIndex, which counts from 1. It
    // relies on every tower floor holding exactly BuildStepCount blocks, which InitEventFloors
    // checks. With the whole tower built the result is EventFloorCount, one past the last floor.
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
    // Screens no taller in proportion than 750 x 1334 keep a target of 1334, a factor of 1. At
    // 1125 x 2436 the target is 750 / 1125 * 2436 = 1624, so a 60 degree view becomes about 73.
    // The width test also prevents a division by zero.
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
        // Setting and clearing mask bits can be repeated without harm, so this part runs on each
        // call, ahead of the FovWidened test.
        if (auto* camera = t->GetGameObject().GetComponent<engine::SceneCamera>()) {
            camera->SetCullingMask(engine::LayerMask(camera->CullingMask().Value() | 0x8000u)
                                       .Without(kWorldViewLayer)
                                       .Without(kExploreLayer));
        }
    }
    // The widening multiplies the current value, so a second pass would widen the view again. The
    // flag is also set when the factor was 1.
    if (FovWidened) {
        return;
    }
    if (auto* camera = main->GetGameObject().GetComponent<engine::SceneCamera>()) {
        camera->SetFieldOfView(static_cast<float>(camera->FieldOfView() * target / 1334.0));
        FovWidened = true;
    }
}

void WorldBase::InitHouseInfo() {
    // Replaces the id set by the template. This step must precede anything that reads the build
    // index, since that comes from the record fetched here.
    HouseId = HouseController::currentHouseId;
    Data = EntityData_HouseCfgMgr::Instance().GetDataByID(HouseId);
    HouseInfo = HouseController::GetHouseInfo(HouseId, true);
}

void WorldBase::InitWaterDicArr() {
    // Cleared first so that a repeated call does not list rows twice. Rows are matched by exact
    // name of the game object, and several may match.
    waterList.clear();
    const std::string& name = GetGameObject()->Name();
    for (const auto& [id, row] : EntityData_SceneWaterInfoCfgMgr::Instance().Dict()) {
        if (row && row->Name == name) {
            waterList.push_back(row);
        }
    }
}

// Picks the stage from the tag of the block at the saved index. Unlike UpdateStageInfo, it leaves
// the stage untouched for an index out of range, a missing block or an unknown tag, so a finished
// house keeps its initial Idle on loading.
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
        // Without the way point the home position is the origin, so HomePos() has a defined value
        // in either case.
        _homePos = glm::vec3(0.0f);
        return;
    }
    _homePos = home->Position();
}

// The direct children of a block are its bricks. A missing block still gets an entry, with 0
// bricks, so the keys match the positions in Blocks.
void WorldBase::InitBuildBlockIndexInfo() {
    _blocksInfo.clear();
    for (std::size_t i = 0; i < Blocks.size(); ++i) {
        engine::GameObject* block = Blocks[i].Get();
        _blocksInfo[static_cast<int>(i)] =
            block != nullptr ? static_cast<int>(block->GetTransform().ChildCount()) : 0;
    }
}

// Called when the build index changes. An index past the last block gives Idle; a missing block or
// one with neither the build nor the potholing tag counts as Watering.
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

void WorldBase::InitEventFloors() {
    const auto count = static_cast<int>(EventFloorPrefab.size());
    if (count == 0 || EventFloorPrefab[0].Get() == nullptr) {
        LoggingBehaviour::W(this, "初始化副本場景失敗");
        return;
    }
    // Every floor is checked before anything changes: a faulty template leaves the scene on the
    // template's own blocks instead of a half-built tower.
    std::string faults;
    const auto note = [&faults](const std::string& iFault) {
        faults += faults.empty() ? iFault : "; " + iFault;
    };
    // At least three floors are examined even if fewer templates are given, because the tower
    // repeats the first three in turn. A gap from the fourth on is no fault: that floor is cloned
    // later.
    for (int i = 0; i < std::max(count, 3); ++i) {
        engine::GameObject* floor =
            i < count ? EventFloorPrefab[static_cast<std::size_t>(i)].Get() : nullptr;
        if (floor == nullptr) {
            if (i < 3) {
                note(Format("floor {0} has no template ({1} given, 3 needed)", i, count));
            }
            continue;
        }
        engine::Transform* blocks = BuildBlocksOf(*floor);
        const int n = blocks != nullptr ? static_cast<int>(blocks->ChildCount()) : 0;
        // The count must match exactly, because GetEventCurrentFloor divides the build index by
        // this constant.
        if (n != ConstValue::BuildStepCount) {
            note(Format("floor {0} ({1}) holds {2} blocks in buildBlocks, not {3}", i,
                        floor->Name(), n, ConstValue::BuildStepCount));
        }
    }
    engine::Transform* root = EventFloorPrefab[0].Get()->GetTransform().Parent();
    if (root == nullptr) {
        note("floor 0 has no parent to hold the tower");
    }
    if (!faults.empty()) {
        LoggingBehaviour::E(this, "InitEventFloors():副本楼层模板有误, 场景保持模板的积木: {0}",
                            faults);
        return;
    }

    static const char* const kNames[] = {"farmland", "fishingspot", "checkin"};
    // From here the template's blocks and routes are dropped, so checks that may abandon the
    // set-up belong above this point.
    Blocks.clear();
    Routes.Ways.clear();
    EventFloorList.clear();
    float prevKnee = kTopKneeY;
    float y = 0.0f;
    for (int i = 0; i < ConstValue::EventFloorCount; ++i) {
        engine::GameObject* floor =
            i < count ? EventFloorPrefab[static_cast<std::size_t>(i)].Get() : nullptr;
        if (floor != nullptr) {
            // A supplied floor stays where the template put it, and its height becomes the base
            // for the clones below it.
            y = floor->GetTransform().Position().y;
        } else {
            // Clones cycle through the first three templates, taking x and z from their template
            // and the height from the floor above. If floor 2 lies at y 2, floor 3 copies template
            // 0 at -3 and floor 4 copies template 1 at -8.
            engine::GameObject* tpl = EventFloorPrefab[static_cast<std::size_t>(i % 3)].Get();
            floor = engine::Instantiate(*tpl, root);
            const glm::vec3 at = tpl->GetTransform().Position();
            y -= kFloorDrop;
            floor->GetTransform().SetPosition({at.x, y, at.z});
        }
        EventFloorList.emplace_back(floor);
        if (engine::Transform* label = floor->GetTransform().Find("Floor/Event_Number/txt_floor")) {
            if (auto* text = label->GetGameObject().GetComponent<engine::ui::Text>()) {
                // Labels count from 1, the loop from 0.
                text->SetText(std::to_string(i + 1));
            }
        }
        if (engine::Transform* plate = floor->GetTransform().Find("Floor/Event_Number")) {
            plate->GetGameObject().SetActive(false);
        }
        const float knee = y + 1.0f;
        engine::Transform* blocks = BuildBlocksOf(*floor);
        const std::size_t perFloor = blocks->ChildCount();
        for (std::size_t j = 0; j < perFloor; ++j) {
            RouteData route;
            // The route starts at the standing point of the floor above. The floor's first block
            // is reached from there, so its route has one point; later blocks add the floor's own
            // standing point.
            route.Points.push_back(KneeAt(prevKnee));
            if (j > 0) {
                route.Points.push_back(KneeAt(knee));
            }
            // Equals the block's position in Blocks, as both lists grow together. With four blocks
            // per floor, block 1 of floor 2 would get 2 * 4 + 1 = 9.
            route.BlockIndex = i * static_cast<int>(perFloor) + static_cast<int>(j);
            Routes.Ways.push_back(std::move(route));
            engine::GameObject& block = blocks->GetChild(j)->GetGameObject();
            Blocks.emplace_back(&block);
            if (j + 1 == perFloor) {
                // The last block of a floor gets a name made of its kind and its round: floor 4
                // gives 4 % 3 = 1 and 4 / 3 = 1, hence "fishingspot1".
                block.SetName(Format("{0}{1}", kNames[i % 3], i / 3));
            }
        }
        prevKnee = knee;
    }
    // The closing floor under the last one: seen below the tower, never built.
    engine::GameObject* closingTpl = EventFloorPrefab[1].Get();
    // This extra floor enters neither EventFloorList nor Blocks, so the block count and IsFinished
    // are unaffected.
    const glm::vec3 at = closingTpl->GetTransform().Position();
    engine::GameObject* closing = engine::Instantiate(*closingTpl, root);
    closing->GetTransform().SetPosition({at.x, y - kFloorDrop, at.z});
    UpdateSundriesPos();
}

void WorldBase::UpdateSundriesPos() {
    engine::Transform* cover = GetTransform()->Find("scene/Sundries");
    const int f = GetEventCurrentFloor();
    if (cover != nullptr) {
        glm::vec3 p = cover->Position();
        // Floor 0 gives 17.26 + 5 - 5 = 17.26, floor 1 gives 11.3 and floor 2 gives 6.3. The max
        // keeps floors 0 and 1 at their listed heights.
        p.y = (f == 0 ? kCoverFloor0 : kCoverFloor1) + kFloorDrop -
              kFloorDrop * static_cast<float>(std::max(f, 1));
        cover->SetPosition(p);
    }
    // Done before the bench is asked for its station points further down, so that it has been
    // refreshed for the new floor by then.
    UpdateEventResourceStationsInfo();
    // The house's own main camera: at set-up the scene's main camera is not registered yet.
    engine::Transform* camera = MainCamera();
    if (camera == nullptr) {
        if (engine::SceneCamera* main = engine::SceneCamera::Main()) {
            camera = main->GetTransform();
        }
    }
    if (camera != nullptr && cover != nullptr) {
        // The rig is moved rather than the camera, which keeps the camera's offset within it. Its
        // target lies 5 below the cover: 6.3 for floor 1.
        if (engine::Transform* rig = camera->Parent()) {
            engine::TweenManager::Instance()
                .MoveAxis(rig, engine::TweenManager::Axis::Y, cover->Position().y - kFloorDrop,
                          kCameraMoveSeconds)
                .SetId("CameraMoveTrans");
        }
    }
    if (hx::Player* player = WorkersFactory::Instance().Player.Get()) {
        player->InterrupteCurTask();
    }
    // A floor without station points passes an empty list on to the manager.
    if (Workbench* bench = WorkShop.Get()) {
        ResourceStationManager::Instance().UpdateResourceStationPoint(
            bench->GetResourceStationPointsOfEvent(f).value_or(
                std::vector<ResourceStationPoint>{}));
    }
    // Without a running event (the house viewed on its own) there is nothing to report.
    const int eventId = BuildingManager::Instance().CurEventID;
    if (eventId < 0) {
        return;
    }
    GameData* data = GameDataManager::Instance().FindGameData();
    // Accumulated gold is reported as "0" when no save data is found.
    ServerUtil::UploadEventBuildInfo(
        eventId, f, data != nullptr ? data->playerInfo.GetAccumulateGold() : "0", nullptr);
}

void WorldBase::UpdateEventResourceStationsInfo() {
    Workbench* bench = WorkShop.Get();
    if (bench == nullptr) {
        LoggingBehaviour::E(this, "UpdateEventResourceStationsInfo():工作台未指定!(Name:{0})",
                            Name());
        return;
    }
    // Uses this house's own bench, not the newest house's as GetCurWorkShop does.
    bench->RefreshEventResourcePoints(GetEventCurrentFloor());
}

void WorldBase::Awake() {
    // The order matters: the record must be loaded before the stage is chosen, and the tower must
    // exist before its bricks are counted.
    AjustCameraFov();
    InitHouseInfo();
    InitWaterDicArr();
    InitWorkStage();
    InitWorldPosInfo();
    if (BuildingManager::Instance().isEventScene) {
        InitEventFloors();
        // The stage follows the tower's block at the saved build index (the template's own
        // blocks end after three floors).
        InitWorkStage();
    }
    InitBuildBlockIndexInfo();
    // Tested last, since the answer depends on the final block list. A finished house skips the
    // reserve step.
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
    if (BuildingManager::Instance().isEventScene) {
        // The callback holds a handle and resolves it when the event arrives, so a house that is
        // gone by then is skipped.
        engine::Handle<WorldBase> self(this);
        EventListenerManager::Instance().AddEventListener(ListenerType::OnEventOneFloorFinished,
                                                          this, [self] {
                                                              if (WorldBase* house = self.Get()) {
                                                                  house->UpdateSundriesPos();
                                                              }
                                                          });
    }
    // Registered in every house scene; the event flag is read when the event fires, not at
    // registration.
    EventListenerManager::Instance().AddEventListener(ListenerType::OnEventEnd, this, [] {
        if (BuildingManager::Instance().isEventScene) {
            UIMgr::OpenPanel("UIEventIsOver", PanelLevel::Common);
        }
    });
    if (BuildingManager::Instance().isEventScene) {
        StartRoutine(WatchEventDeadline());
    }
}

engine::Routine WorldBase::WatchEventDeadline() {
    while (BuildingManager::Instance().isEventScene) {
        // The record is looked up anew on each turn, so no pointer is kept across the wait. A
        // missing record counts as time over, and returning afterwards means this routine opens
        // the notice once.
        const EventDataInfo* record =
            GameDataManager::Instance().GetGameData().playerInfo.GetCurEventData();
        if (record == nullptr || record->IsRewardTimeOver()) {
            LoggingBehaviour::I(this, "WatchEventDeadline():the event's reward time is over");
            UIMgr::OpenPanel("UIEventIsOver", PanelLevel::Common);
            co_return;
        }
        co_await engine::Seconds{1.0f};
    }
}

// The task managers have no tick of their own here: this scene's frame update drives both.
void WorldBase::Update() {
    PlayerTaskManger::Instance().Update();
    NormalTaskManger::Instance().Tick();
}

void WorldBase::OnDestroy() {
    // The routes manager holds this house's route data by reference: it lets go of it here.
    if (RoutesManager::Instance().Data() == &Routes) {
        // The address comparison matters when another house has already handed its routes to the
        // manager: those must stay in place.
        RoutesManager::Instance().InitData(nullptr);
    }
    EventFloorList.clear();
    ShareBoxes::Instance().ReleaseAll(true);
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace hx
