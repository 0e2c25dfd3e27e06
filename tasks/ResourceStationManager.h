// Owns the resource stations of the loaded house: places them on the house's station places by
// the build step's weights, keeps their number between the house's minimum and maximum (one
// more at a random interval), chooses the station a worker is sent to, applies every hit and
// pick-up, remembers the station the player tapped, keeps the records in the house record,
// restores them on load and clears them when the house goes.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/ClassExtension.h"
#include "core/RewardWeight.h"
#include "data/config/EntityData_BuildingResBundleCfg.h"
#include "data/save/ResourceStationData.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "tasks/InsertionOrderMap.h"
#include "tasks/ResourceStationInfo.h"
#include "data/save/ResourceStationPoint.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class HouseInfo;
class IWorker;
class ResourceStation;

// The manager's per-frame driver on its root object: the spawn timer and the player's taps.
class ResourceStationDriver : public engine::Component {
  public:
    int selectIndex = -1;

  protected:
    void Update() override;
};

class ResourceStationManager : public ClassExtension {
  public:
    static ResourceStationManager& Instance();
    // The manager when it exists (none before first use or after a reset).
    static ResourceStationManager* Find() { return instance_.get(); }
    static void ResetInstance();
    ResourceStationManager();
    ~ResourceStationManager() override;

    static constexpr int defResValue = 1001;
    static constexpr const char* kStationTemplate = "ResourceStation";

    // Uniform integer in [lo, hi] and uniform float in [0, 1); tests set their own.
    std::function<int(int, int)> RandomInt;
    std::function<float()> RandomFloat;

    void Init(const std::vector<ResourceStationPoint>& iPoints, HouseInfo* iHouseInfo);
    void Preview(const std::vector<ResourceStationPoint>& iPoints);
    void SaveHouse();
    void Clear();
    void UpdateResourceStationPoint(const std::vector<ResourceStationPoint>& iPoints);
    void UpdateResWeightList();

    std::shared_ptr<ResourceStationInfo> GetResourceStation(IWorker* iWorker);
    void LeaveResourceStation(int iInstanceId, IWorker* iWorker);
    std::string UpdateResourceInfo(int iInstanceId, const std::string& iNum,
                                   ResourceWorkState iState, IWorker* iWorker);
    std::string GetPreCostResource(int iInstanceId, const std::string& iNum) const;
    bool CanCollectStation(int iInstanceId, const std::string& iNum) const;
    bool CanRecoverStation(int iInstanceId, const std::string& iNum) const;
    std::shared_ptr<EntityData_BuildingResBundleCfg> GetMaxLevelTree() const;

    void CreateResourceStation(int iId, int iPosIndex, int iFloor);
    void UpdateStationCount();
    void AddStationCount();
    int GetActiveStationCount() const;
    int GetWorkingStation();
    int GetPickUpResourceStationStation();
    int GetMaxPriorityWeightStationStation();
    int GetRandomPosIndex(int iType, int iFloor);
    glm::vec3 GetPosition(int iType, int iIndex, int iFloor) const;
    bool IsAvailableData(const ResourceStationData& iData) const;
    void PromoteHighestPriority(int iInstanceId);
    int GetRandomDrop(int iStationId);
    void CreateProp(const ResourceStation& iStation);
    void RemoveProp(std::int64_t iInstanceId);
    bool isValidInstanceId(int iInstanceId) const;
    bool IsAvailablePoint(const ResourceStationPoint& iPoint) const { return iPoint.FloorNo >= 0; }
    void UpdateStationPointCOunt() {}
    void UpdateRefreshInterval();
    // One frame of the spawn timer.
    void Tick(float iDeltaSeconds);

    // The instance id of a place: type x 1000 + floor x 10000 + position index.
    static int MakeInstanceId(int iType, int iFloor, int iPosIndex) {
        return iType * 1000 + iFloor * 10000 + iPosIndex;
    }
    // Whether a saved record can be shown: numeric amounts, known enums, a place index below
    // 1000 (larger ones collide in the instance id), a floor of 0 or more, plain asset names.
    // False with an error line naming the record.
    bool IsValidSavedRecord(const ResourceStationData& iData) const;

    // Read-only views for the house scene, panels and tests.
    const InsertionOrderMap<int, std::shared_ptr<ResourceStationData>>& Records() const {
        return resourceStationDataDic;
    }
    ResourceStation* StationOf(int iInstanceId) const;
    const std::vector<RewardWeight>& WeightList() const { return resWeightList; }
    const std::vector<int>& FloorList() const { return floorList; }
    int MinStationCount() const { return minStationCount; }
    int MaxStationCount() const { return maxStationCount; }
    float CurInterval() const { return curInterval; }
    bool IsUpdating() const { return bStartUpdate; }
    int GuideWoodInstanceId() const { return guideWoodIntanceId; }
    std::size_t PropCount() const { return PropList.size(); }
    engine::GameObject* RootObject() const { return resourceStation.Get(); }

  private:
    engine::GameObject* EnsureRoot();
    engine::AssetLoader& Loader();
    void UpdateStationData(const std::shared_ptr<ResourceStationData>& iData);
    void InitialFill();
    void ReleaseStationWork(int iInstanceId);
    void ClearStation(int iInstanceId);
    // Writes the records into the house record, in map order.
    void SyncHouseRecord();
    int DrawRowId() const;
    const ResourceStationPoint* PointList(int iType, int iFloor) const;

    engine::Handle<engine::GameObject> resourceStation;
    std::unique_ptr<engine::AssetLoader> assetLoader;
    std::vector<RewardWeight> resWeightList;
    std::vector<ResourceStationPoint> resPoints;
    HouseInfo* houseInfo = nullptr;
    InsertionOrderMap<int, engine::Handle<ResourceStation>> resourceStationDic;
    InsertionOrderMap<int, std::shared_ptr<ResourceStationData>> resourceStationDataDic;
    std::vector<engine::Handle<engine::GameObject>> PropList;
    std::vector<int> floorList;
    int minStationCount = 0;
    int maxStationCount = 0;
    int guideWoodIntanceId = -1;
    int minRefreshInterval = 0;
    int maxRefreshInterval = 0;
    float time = 0.0f;
    float curInterval = 0.0f;
    int maxPriorityWeight = 0;
    bool bStartUpdate = false;

    static std::unique_ptr<ResourceStationManager> instance_;
};

}  // namespace hx
