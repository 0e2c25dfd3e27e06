// The build loop of the house loaded in the house scene. A house is the ordered list of blocks of
// its scene controller; a block's children are its bricks (soil lumps for a digging block, none
// for a water block, whose object is the water surface). Claiming a step reserves its blocks at
// once (the saved BuildIndex jumps past them); a worker then walks from brick to brick and lays
// each one, and every laid brick pays the gold of one brick of its own block.
//
// A reserved step whose bricks are not all laid is kept in the house record
// (HouseInfo::ReservedBuildJobs) with its next brick, updated as each brick is paid. The record is
// written by the same save-all as the gold, so after a quit the next load pays the bricks the
// record still lists and shows them laid: no gold of a claimed step is lost or paid twice.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/ClassExtension.h"
#include "data/config/EntityData_SceneWaterInfoCfg.h"
#include "data/save/ReservedBuildJob.h"
#include "data/save/WorkStage.h"
#include "data/save/WorkerType.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "workers/IWorker.h"

namespace hx {

class DogHouseController;
class HouseInfo;

class HouseManager : public ClassExtension {
  public:
    using Callback = std::function<void()>;

    static HouseManager& Instance();
    static void ResetInstance();
    HouseManager() = default;
    ~HouseManager() override;
    HouseManager(const HouseManager&) = delete;
    HouseManager& operator=(const HouseManager&) = delete;

    // Set-up and release (called by the house scene controller).
    void InitManager(DogHouseController* iController);
    void InitCurrentHouseState();
    void Release();

    // Reserves the current build step; returns brickNum as an integer.
    int WithHoldingBrickResources(const std::string& brickNum, int count);
    // Carries out a worker's build job from (buildIndex, stepIndex) up to canBuildIndex.
    void HandlePlayerWorking(const std::string& brickNum, int buildIndex, int stepIndex,
                             const std::string& tempNum, engine::GameObject* go, IWorker* player,
                             int canBuildIndex, Callback callback);

    // Finishing checks.
    void CheckStateFinished();
    void CheckBuildingFinished();
    void CheckUnlockFarmLand(int iBuildIndex);
    void UpdateWaterPercent(int iBuildIndex, int iStepIndex);

    // Queries.
    WorkStage GetCurrentWorkerTypeByIndex(int iBuildIndex) const;
    int GetCurrentBuildCountByIndex(int iBuildIndex) const;
    engine::Transform* GetMoveTransformByIndex(int iStepIndex, int iBuildIndex);
    engine::Transform* GetGoodsForHandle(int iBlockIndex, int iStepIndex);
    engine::Transform* GetWorkerAnimalGoodsForHandle(int iBuildIndex, int iStepIndex);
    engine::GameObject* GetPreBuildGo(int iCurrentIndex, int iBuildIndex);
    bool CheckStandByPos(const glm::vec3& iPos) const;
    bool isBuildCompleted() const;
    void GetCurrentBuildingStep(int& intCurBuildIndex, int& intTotalBuildIndex) const;
    int GetUnlockStepsByType(WorkerType iType, int iHouseId) const;
    // Whether the stock of the current block's material (soil, water or bricks) has reached
    // the switch row's share of the best normal worker's storage limit, so special workers may
    // help the normal workers; false past the last block.
    bool CheckSupportTaskSwitch() const;
    // Shows (laid) or hides (dug) the brick at (block, brick); none when there is no such brick.
    // A smoke (soil) puff at the position from the effect pools, given back 0.5 s later.
    void PlaySmokeEffectAtPos(const glm::vec3& iPos);
    void PlaySoilEffectAtPos(const glm::vec3& iPos);
    engine::Transform* ShowWrickAnim(int iStepIndex, int iBuildIndex, bool isActive,
                                     engine::GameObject* wrickGO);

    // The super builder's steps.
    void HurryProduction();
    void StartSuperProduction(int CurrBlocks, int NextBlocks, int stepIndex,
                              const std::string& coin);
    engine::Routine StartSuperPothling(int curBlockIndex, int nextBlockIndex, Callback endCall);
    void StartSuperWatering(int buildIndex, int nextBlocks, Callback endCall);
    // The jobs in flight with their next brick (as written into the house record).
    std::vector<ReservedBuildJob> ReservedJobs() const;

    // The place number of a work-place block name: the last character (house scene) or the rest
    // after the prefix (event scene); none, with an error line, when it is not a number.
    std::optional<int> GetPlaceNumber(const std::string& iName, const std::string& iPrefix) const;
    // The water row index of a water block (the last character of its name), -1 when none.
    static int GetWaterRowIndex(const engine::GameObject* iBlock);
    // The water row of the house's water block at the index; none without a usable row.
    static const EntityData_SceneWaterInfoCfg* WaterRowOf(const DogHouseController& iHouse,
                                                          int iIndex);
    // Bricks of the house's blocks below the index; a water block counts its water row's
    // BrickNum (the row named by its name's last digit), nothing without a row. The one count
    // of the build loop and of the build fraction.
    static int CountBricks(const DogHouseController& iHouse, int iBlockCount);

    DogHouseController* houseController() const;
    engine::Handle<engine::GameObject> superManGO;
    std::vector<engine::Handle<engine::GameObject>> buildObjectList;
    bool isPlayingSound = false;
    // How long after a brick sound the next one may play.
    static constexpr float kBrickSoundSeconds = 0.63f;

  private:
    // The camera glides to the block's middle brick while it follows the builder.
    void GlideToMiddleBrick(int iBuildIndex, IWorker* iWorker);
    // The camera swings back at the end of the builder's work (unless the player took it).
    void ResumeCameraAfterWork(IWorker* iWorker);
    struct Job;
    using JobPtr = std::shared_ptr<Job>;

    HouseInfo* Info() const;
    engine::GameObject* BlockAt(int iIndex) const;
    int ChildCount(int iIndex) const;
    bool IsWaterBlock(int iIndex) const;
    bool IsOrnamentBlock(int iIndex) const;
    // The water row of a water block; none when the block has no usable row.
    const EntityData_SceneWaterInfoCfg* WaterRow(int iIndex) const;
    // Bricks a water block counts for: its water row's BrickNum, 0 without a row.
    int WaterBrickNum(int iIndex) const;

    // UpdateWaterPercent without the house-finished check.
    void RaiseWater(int iBuildIndex, int iStepIndex);
    void HandleMoving(const JobPtr& job, bool dontLookAt);
    // Positions of a block in a walk: its bricks or lumps, 1 for a water block.
    int Positions(int iIndex) const;
    // The worker fills the water block the job stands at, which pays its bricks; the walk then
    // goes on past it.
    void FillWater(const JobPtr& job);
    void FinishJob(const JobPtr& job);
    void WalkTo(const JobPtr& job, engine::Transform* target, bool dontLookAt);
    void Arrived(const JobPtr& job, engine::Transform* target);
    // Pays the amount at the position (gold and accumulated gold, with the top bar's event).
    void PayCoins(const std::string& iAmount, const glm::vec3& iPos) const;
    IWorker* WorkerOf(const Job& job) const;

    // Job records, keyed by their CanBuildIndex (steps never overlap): registered at the
    // reservation, advanced brick by brick as each brick is paid, dropped when laid.
    void RegisterJob(const ReservedBuildJob& iJob);
    void AdvanceJob(int iCanBuildIndex, int iBlock, int iStep);
    void DropJob(int iCanBuildIndex);
    void WriteJobs();
    // The first brick position at or after (block, step), skipping blocks without bricks
    // (a water block counts as one position).
    void Normalise(int& ioBlock, int& ioStep, int iCanBuildIndex) const;
    // Pays the bricks of saved jobs that a quit left unlaid and shows them as laid.
    void SettleSavedJobs();
    // Gold of iCount bricks at the price text (floored to whole gold).
    static std::string Multiply(const std::string& iPrice, int iCount);
    // Runs the action after the delay, unless the house was released meanwhile.
    void Delay(float iSeconds, Callback iAction);
    void PlayBrickSound();

    engine::Handle<engine::Component> _controller;
    std::map<int, ReservedBuildJob> _jobs;
    // Grows on every Release, so callbacks of a released house do nothing.
    int _generation = 0;
    // Delayed calls outlive a reset instance; they hold this weakly.
    std::shared_ptr<int> _alive = std::make_shared<int>(0);

    static std::unique_ptr<HouseManager> instance_;
};

}  // namespace hx
