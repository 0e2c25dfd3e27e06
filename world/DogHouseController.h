// The house scene controller: the component at the root of every house template. It sets the
// house up when the template is instantiated, switches it into the preview or the building state,
// finishes it when its last block is built and slowly turns the finished house in view.
#pragma once

#include "engine/routine/Routine.h"
#include "world/WorldBase.h"

namespace hx {

class DogHouseController : public WorldBase {
  public:
    // True until the house-finished sequence has run once in this scene.
    bool bFirstFinish = true;

    // Registers the house as the active one and shows its saved progress (iIsSelf false: a
    // friend's house, only the workbench is hidden).
    void InitManager(bool iIsSelf);
    // An earlier or a finished house: end camera, sundries hidden, no work.
    void InitPreviewState();
    // The house under construction: a finished one runs the finished sequence. While the
    // opening tutorial has not got past its cut scene, the workers wait for it to end.
    void InitBuildingState();
    // The house-finished sequence; acts only when the saved BuildIndex has reached the blocks.
    void OnFinishBuild();
    void QuickBuildFinished();
    // The house's station points; in the event scene the workbench's recorded points of the
    // floors up to the current one.
    std::vector<ResourceStationPoint> GetResourceStationPoints() const;
    // Event scene: the workbench records the station points of the floor.
    void InitEventHouseData(int iFloorNo);
    // Whether the point lies inside the box collider bounds of a direct child of waterArea.
    bool IsInWaterAera(const glm::vec3& point) const;
    void HideOtherGo();
    void SetEndCamera();
    // Bus handler of "HideBuildScene": shows or hides every direct child of the house.
    void HideBuildScene(bool iShow);
    // The height of the sundries cover ("scene/Sundries") minus 5 while a main camera exists;
    // otherwise the lowest float, which means there are no sundries.
    void GetCurrentSundriesPosY(float& floatY) const;
    // The plant mark of block 0 of the house's farm land; the zero vector while the house has
    // no farm land object (farm lands come with the farming subsystem).
    glm::vec3 GetFirstFarmPosition() const;

    template <class V>
    void Reflect(V& v) {
        WorldBase::Reflect(v);
    }

  protected:
    void Awake() override;
    void RegisterEvent() override;
    // Until the opening cut scene has been shown and is gone, then the workers; the stations
    // once a main camera is in view.
    engine::Routine OpeningWait();
    engine::Routine StationWait();
    void Update() override;
    void OnDestroy() override;
};

}  // namespace hx
