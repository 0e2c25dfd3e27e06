// Base of the house scene controller: what a loaded house consists of (blocks and their bricks,
// workbench, resource-station points, farm-land and fishery positions, share-box positions,
// routes, water area), its saved record and configuration row, and the set-up steps run when the
// house template is instantiated. The fields marked "template" are set from the house template
// (docs/house-format.md); the code does not fill them in the normal scene.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/config/EntityData_HouseCfg.h"
#include "data/config/EntityData_SceneWaterInfoCfg.h"
#include "data/save/ResourceStationPoint.h"
#include "data/save/WorkStage.h"
#include "data/save/WorkerType.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tasks/Routes.h"
#include "tasks/Workbench.h"
#include "world/FarmLandPos.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class GameData;
class HouseInfo;

class WorldBase : public engine::Component {
  public:
    // The layer of the 3D world view's scene, which the house cameras leave out.
    static constexpr int kWorldViewLayer = 20;
    // The layer of the exploration scene, which the house cameras leave out too.
    static constexpr int kExploreLayer = 21;

    WorldBase();
    ~WorldBase() override;

    // Template fields.
    engine::Handle<engine::Transform> BricksPoint;
    engine::Handle<engine::Transform> waterArea;
    engine::Handle<Workbench> WorkShop;
    // The authored station places, one list per type and floor.
    std::vector<ResourceStationPoint> ResourceStationPoints;
    hx::FarmLandPos FarmLandPos;
    hx::FisheryPosInfo FisheryPos;
    std::vector<glm::vec3> ShareBoxesPos;
    std::vector<engine::Handle<engine::GameObject>> EventFloorPrefab;
    std::vector<engine::Handle<engine::GameObject>> Blocks;
    hx::Routes Routes;
    std::string HouseName;
    int HouseId = 0;

    // Run-time state.
    std::vector<std::shared_ptr<EntityData_SceneWaterInfoCfg>> waterList;
    std::vector<engine::Handle<engine::GameObject>> EventFloorList;
    hx::HouseInfo* HouseInfo = nullptr;
    std::shared_ptr<EntityData_HouseCfg> Data;

    WorkStage Stage() const { return _stage; }
    // Stores a new stage and raises "OnWorldWorkStageChanged" with it; the same value does nothing.
    void Stage(WorkStage iValue);

    int BuildBlockCount() const { return static_cast<int>(Blocks.size()); }
    int CurBlockIndex() const;
    void CurBlockIndex(int iValue);
    int CurStepIndex() const;
    // Total bricks of the house, cached once above 0; -1 before any block was counted.
    int StepsTotalCount();
    int GetStepsCountByBlockIndex(int iBlockIndex) const;
    // The build fraction's notion of finished: the saved BuildIndex has reached the block count.
    bool IsFinished() const;
    // The workbench of the active house (errors when there is none).
    Workbench* GetCurWorkShop() const;
    // The spawn position of a new worker.
    glm::vec3 GetBornPos(WorkerType iType, int iWorkIndex) const;
    // Where a dropped worker lands: the base position for a worker of the island, else the
    // point under the screen position (hit by a ray from the main camera) at the base height.
    glm::vec3 GetAppearPos(const glm::vec2& iScreenPos, const glm::vec3& iBasePos,
                           bool iIsAborigine) const;
    // Obstacle polygons in force at the saved build index (NoWalkZone entries "polygon:block").
    std::vector<std::vector<glm::vec3>> GetCurrentHinderBlocks() const;
    // The event floor of the current build index.
    int GetEventCurrentFloor() const;
    // Where a worker stands for floor iFloor of the event tower, counted from 1: one above the
    // height of the tower's child iFloor - 1, in the knee column (x -3.9, z -0.5); the top of the
    // tower (height 15.97) for 0 and for floors the tower does not have.
    glm::vec3 GetKneePointByFloorIndex(int iFloor) const;
    glm::vec3 HomePos() const { return _homePos; }

    // The camera rig's children and the main camera of this house (none when missing).
    engine::Transform* MainCamera() const;
    engine::Transform* EndCamera() const;

    // Set-up steps (called from the creation step in this order, or by the build loop).
    // AjustCameraFov widens the main camera's view for screens taller than the design screen,
    // once (FovWidened).
    void AjustCameraFov();
    bool FovWidened = false;
    virtual void InitHouseInfo();
    virtual void InitWaterDicArr();
    virtual void InitWorkStage();
    virtual void InitWorldPosInfo();
    void InitBuildBlockIndexInfo();
    virtual void InitReserveInfo() {}
    void UpdateStageInfo(int iBlockIndex);

    // Event scene: turns the floor templates (EventFloorPrefab) into the tower of
    // ConstValue::EventFloorCount floors, rebuilding Blocks, the block routes and EventFloorList,
    // then moves the cover, camera and stations to the current floor. Faulty templates (fewer
    // than three, or a floor without exactly BuildStepCount blocks) leave the scene as it is,
    // with one error naming the floors.
    void InitEventFloors();
    // Event scene: the cover ("scene/Sundries"), the camera rig and the resource stations go to
    // the current floor, the builder drops its task and the progress goes to the game server.
    void UpdateSundriesPos();
    // Event scene: the workbench records the station points of the current floor.
    void UpdateEventResourceStationsInfo();

    template <class V>
    void Reflect(V& v);

  protected:
    void Awake() override;
    void Start() override;
    void Update() override;
    void OnDestroy() override;
    // Listens to the bus events every house scene answers; in the event scene a finished floor
    // moves the cover, camera and stations down, and the end of the running timed event opens
    // its notice.
    virtual void RegisterEvent();
    // Event scene: the running event's record stays in use until the player leaves; once its
    // reward time is over the scene ends as an event's end does, with the notice whose button
    // takes the player home.
    engine::Routine WatchEventDeadline();

    GameData* _gameData = nullptr;
    std::unique_ptr<engine::AssetLoader> _loader;

  private:
    WorkStage _stage = WorkStage::Idle;
    glm::vec3 _homePos{0.0f};
    int _stepsTotalCount = -1;
    std::map<int, int> _blocksInfo;
};

namespace world_detail {

// The members of a list of records as parallel arrays, so a template can set them.
template <class V, class Rec, class T>
void Column(V& v, const std::string& name, std::vector<Rec>& list, T Rec::*member) {
    v.Property(
        name,
        [&list, member] {
            std::vector<T> out;
            for (const Rec& r : list) {
                out.push_back(r.*member);
            }
            return out;
        },
        [&list, member](const std::vector<T>& values) {
            if (list.size() < values.size()) {
                list.resize(values.size());
            }
            for (std::size_t i = 0; i < values.size(); ++i) {
                list[i].*member = values[i];
            }
        });
}

template <class V, class Rec>
void PointsColumn(V& v, const std::string& name, std::vector<Rec>& list) {
    v.Property(
        name,
        [&list] {
            std::vector<std::vector<glm::vec3>> out;
            for (const Rec& r : list) {
                out.push_back(r.Points);
            }
            return out;
        },
        [&list](const std::vector<std::vector<glm::vec3>>& values) {
            if (list.size() < values.size()) {
                list.resize(values.size());
            }
            for (std::size_t i = 0; i < values.size(); ++i) {
                list[i].Points = values[i];
            }
        });
}

}  // namespace world_detail

template <class V>
void WorldBase::Reflect(V& v) {
    using world_detail::Column;
    using world_detail::PointsColumn;
    HX_FIELD(BricksPoint);
    HX_FIELD(waterArea);
    HX_FIELD(WorkShop);
    HX_FIELD(ShareBoxesPos);
    HX_FIELD(EventFloorPrefab);
    HX_FIELD(Blocks);
    HX_FIELD(HouseName);
    HX_FIELD(HouseId);
    Column(v, "ResourceStationPoints.FloorNo", ResourceStationPoints,
           &ResourceStationPoint::FloorNo);
    v.Property(
        "ResourceStationPoints.Type",
        [this] {
            std::vector<int> out;
            for (const ResourceStationPoint& r : ResourceStationPoints) {
                out.push_back(static_cast<int>(r.Type));
            }
            return out;
        },
        [this](const std::vector<int>& values) {
            if (ResourceStationPoints.size() < values.size()) {
                ResourceStationPoints.resize(values.size());
            }
            for (std::size_t i = 0; i < values.size(); ++i) {
                ResourceStationPoints[i].Type = static_cast<ResourceStationType>(values[i]);
            }
        });
    PointsColumn(v, "ResourceStationPoints.Points", ResourceStationPoints);
    v.Property(
        "FarmLandPos.Pos", [this] { return FarmLandPos.Pos; },
        [this](const glm::vec3& p) { FarmLandPos.Pos = p; });
    Column(v, "FarmLandPos.BlockPosInfos.Index", FarmLandPos.BlockPosInfos,
           &FarmBlockPosInfo::Index);
    Column(v, "FarmLandPos.BlockPosInfos.BornPos", FarmLandPos.BlockPosInfos,
           &FarmBlockPosInfo::BornPos);
    Column(v, "FarmLandPos.BlockPosInfos.Pos", FarmLandPos.BlockPosInfos, &FarmBlockPosInfo::Pos);
    Column(v, "FarmLandPos.BlockPosInfos.Rotation", FarmLandPos.BlockPosInfos,
           &FarmBlockPosInfo::Rotation);
    Column(v, "FarmLandPos.BlockPosInfos.Scale", FarmLandPos.BlockPosInfos,
           &FarmBlockPosInfo::Scale);
    v.Property(
        "FisheryPos.Pos", [this] { return FisheryPos.Pos; },
        [this](const glm::vec3& p) { FisheryPos.Pos = p; });
    Column(v, "FisheryPos.Points.Index", FisheryPos.Points, &FishPointPosInfo::Index);
    Column(v, "FisheryPos.Points.BornPos", FisheryPos.Points, &FishPointPosInfo::BornPos);
    Column(v, "FisheryPos.Points.Pos", FisheryPos.Points, &FishPointPosInfo::Pos);
    Column(v, "FisheryPos.Points.Rotation", FisheryPos.Points, &FishPointPosInfo::Rotation);
    Column(v, "FisheryPos.Points.Scale", FisheryPos.Points, &FishPointPosInfo::Scale);
    v.Property(
        "Routes.BornPos", [this] { return Routes.BornPos; },
        [this](const glm::vec3& p) { Routes.BornPos = p; });
    PointsColumn(v, "Routes.HinderPoints", Routes.HinderPoints);
    Column(v, "Routes.WorkShopBounds.Front.Index", Routes.WorkShopBounds.Front.Points,
           &StandByPoint::Index);
    Column(v, "Routes.WorkShopBounds.Front.Position", Routes.WorkShopBounds.Front.Points,
           &StandByPoint::Position);
    Column(v, "Routes.WorkShopBounds.Left.Index", Routes.WorkShopBounds.Left.Points,
           &StandByPoint::Index);
    Column(v, "Routes.WorkShopBounds.Left.Position", Routes.WorkShopBounds.Left.Points,
           &StandByPoint::Position);
    Column(v, "Routes.Ways.BlockIndex", Routes.Ways, &RouteData::BlockIndex);
    PointsColumn(v, "Routes.Ways.Points", Routes.Ways);
}

}  // namespace hx
