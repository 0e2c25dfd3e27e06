// The saved record of one house (inside the island record): build progress, ornaments, harvest
// points and resource stations. The HouseId setter keeps the harvest record's house id in step.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "data/save/DeletionWrickInfo.h"
#include "data/save/FishingDataInfo.h"
#include "data/save/HarvestPointsInfo.h"
#include "data/save/ReservedBuildJob.h"
#include "data/save/ResourceStationData.h"
#include "engine/reflect/Reflect.h"

namespace hx {

// Single values sit behind getter and setter pairs, while the collections are handed out by
// reference, so a change inside a collection passes no setter and raises no event. Among the
// setters, StepIndex alone raises events and HouseId alone writes a second field.
class HouseInfo {
  public:
    std::string _storageKey = "HouseInfo";

    int HouseId() const { return _houseId; }
    void HouseId(int v) {
        // Writing _houseId without the next line would leave the harvest record under the former
        // id.
        _houseId = v;
        _harvestPointsInfo.houseId = v;
    }
    int LastEarnedTime() const { return _lastEarnedTime; }
    void LastEarnedTime(int v) { _lastEarnedTime = v; }
    int SpiritCount() const { return _spiritCount; }
    void SpiritCount(int v) { _spiritCount = v; }
    int BuildIndex() const { return _buildIndex; }
    void BuildIndex(int v) { _buildIndex = v; }
    double CurrentBrickWeight() const { return _currentBrickWeight; }
    void CurrentBrickWeight(double v) { _currentBrickWeight = v; }
    int StepIndex() const { return _stepIndex; }
    // Stores, then raises "OnTopLayerBuildPercentChange" and "OnStepIndexChanged".
    void StepIndex(int v);
    // The reference points at the live vector. Adding or removing elements can invalidate
    // references and iterators a caller still holds to its entries.
    std::vector<DeletionWrickInfo>& DeletionSteps() { return _deletionSteps; }
    std::map<int, int>& OrnamentIds() { return _ornamentIds; }
    std::vector<FishingDataInfo>& FishingDataInfoList() { return _fishingDataInfoList; }
    HarvestPointsInfo& GetHarvestPointsInfo() { return _harvestPointsInfo; }
    // Replaces the whole harvest record, its houseId included, so the record passed in must
    // already carry this house's id.
    void SetHarvestPointsInfo(const HarvestPointsInfo& v) { _harvestPointsInfo = v; }
    std::vector<ResourceStationData>& ResourceStationDataList() { return _resourceStationDataList; }
    // Reserved steps whose bricks are still being laid (written by the build loop).
    std::vector<ReservedBuildJob>& ReservedBuildJobs() { return _reservedBuildJobs; }

    // One description of the record serves the visitor for reading and writing. The names given as
    // text are the stored keys, so renaming one cuts it off from values saved under the old name.
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(_storageKey);
        v.Property(
            "HouseId", [this] { return HouseId(); }, [this](int x) { HouseId(x); });
        v.Property(
            "LastEarnedTime", [this] { return LastEarnedTime(); },
            [this](int x) { LastEarnedTime(x); });
        v.Property(
            "SpiritCount", [this] { return SpiritCount(); }, [this](int x) { SpiritCount(x); });
        v.Property(
            "BuildIndex", [this] { return BuildIndex(); }, [this](int x) { BuildIndex(x); });
        v.Property(
            "CurrentBrickWeight", [this] { return CurrentBrickWeight(); },
            [this](double x) { CurrentBrickWeight(x); });
        // A value read through this pair goes through the setter, so loading a house raises the
        // two step events just as a change in play does.
        v.Property(
            "StepIndex", [this] { return StepIndex(); }, [this](int x) { StepIndex(x); });
        // The collections have no setter: the getter returns a reference, through which the
        // visitor can fill the member in place. The explicit auto& return type matters, since a
        // plain lambda would return a copy.
        v.Property(
            "DeletionSteps", [this]() -> auto& { return _deletionSteps; }, nullptr);
        v.Property(
            "OrnamentIds", [this]() -> auto& { return _ornamentIds; }, nullptr);
        v.Property(
            "FishingDataInfoList", [this]() -> auto& { return _fishingDataInfoList; }, nullptr);
        v.Property(
            "HarvestPointsInfo", [this]() -> auto& { return _harvestPointsInfo; }, nullptr);
        v.Property(
            "ResourceStationDataList", [this]() -> auto& { return _resourceStationDataList; },
            nullptr);
        v.Property(
            "ReservedBuildJobs", [this]() -> auto& { return _reservedBuildJobs; }, nullptr);
    }

  private:
    int _houseId = 0;
    int _lastEarnedTime = 0;
    // A house whose record has no saved count keeps this starting value of 20.
    int _spiritCount = 20;
    int _buildIndex = 0;
    double _currentBrickWeight = 0.0;
    int _stepIndex = 0;
    std::vector<DeletionWrickInfo> _deletionSteps;
    std::map<int, int> _ornamentIds;
    std::vector<FishingDataInfo> _fishingDataInfoList;
    // Holds its own copy of the house id, which the HouseId setter writes along with _houseId.
    HarvestPointsInfo _harvestPointsInfo;
    std::vector<ResourceStationData> _resourceStationDataList;
    std::vector<ReservedBuildJob> _reservedBuildJobs;
};

}  // namespace hx
