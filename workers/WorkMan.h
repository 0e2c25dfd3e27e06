// The normal worker: one per used slot of the merge board. The normal task manager walks it
// between the workshop queue and the resource stations; at a station it chops a tree, breaks a
// stone or collects a pile (each hit Attack, half of them critical), carries the load back and
// hands it in. It speeds up when dropped on the island and while the speed-up boost runs, rests
// when the workers' spirit runs out and wakes again. Its template (named by its row's Model in
// "workman_prefab") names the model, the gear and the clip length of every state.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/EventArg.h"
#include "data/config/EntityData_ManCfg.h"
#include "tasks/ResourceStationInfo.h"
#include "workers/WorkerBase.h"

namespace hx {

class WorkMan : public WorkerBase {
  public:
    using ReachedCallback = std::function<void(WorkState, const glm::vec3&, bool)>;
    static constexpr const char* kAxe = "AxePrefab";
    static constexpr const char* kPickAxe = "PickAxePrefab";
    static constexpr const char* kTreeIcon = "ZiYuan_Tree_Icon";
    static constexpr const char* kStoneIcon = "ZiYuan_Stone_Icon";

    WorkMan();
    ~WorkMan() override;

    std::map<std::string, float> Clips;
    engine::Handle<engine::GameObject> WokingCap;

    template <class V>
    void Reflect(V& v) {
        WorkerBase::Reflect(v);
        HX_FIELD(Clips);
        HX_FIELD(WokingCap);
    }

    // Row and slot.
    std::shared_ptr<EntityData_ManCfg> manCfg;
    int MergeIndex = -1;

    // Speed-up and rest state.
    float _speed = 0.0f;
    float speedRate = initialSpeedRate;
    float _addSpeedRate = 1.0f;
    float criticalRate = 1.0f;
    bool _isRest = false;
    glm::vec3 _curDestination{0.0f};
    bool _hadDestination = false;
    // The id of the worker's tweens: "workmanMove" and, once initialised, the instance id of
    // its scene object.
    std::string tween_key = "workmanMove";
    // Frame number of the last state change (-1 before the first).
    int lastChange = -1;
    engine::Handle<engine::GameObject> speedUpTrail;
    // Raised with the state, the destination and the clear flag when a tween walk ends.
    std::vector<ReachedCallback> OnReachedDestination;

    // Uniform integer 0..9 of the critical draw; tests set their own.
    std::function<int()> CriticalDraw;

    WorkerType Type() const override { return WorkerType::Normal; }
    int ID() const override { return manCfg != nullptr ? manCfg->ID : -1; }
    float BaseMoveSpeed() const override { return manCfg != nullptr ? manCfg->MoveSpeed : 0.0f; }
    float BaseLoadSpeed() const override { return manCfg != nullptr ? manCfg->LoadingSpeed : 0.0f; }
    float BaseUnLoadSpeed() const override {
        return manCfg != nullptr ? manCfg->UnloadSpeed : 0.0f;
    }
    // The row's LoadingSpeed: the wait at work (0 without a row).
    float WorkWaitingTime() const override { return BaseLoadSpeed(); }
    std::string Attack() const override;
    std::string CarryNum2() const override;
    // The row's CarryNum ("0" without a row): what one trip brings home.
    std::string GetCarryResourceValue() override;
    // "240" until the "gamestart" tutorial is complete, else the row's CarryNum (what one trip
    // brings, which the waiting bubble shows).
    std::string GetWrickNums() override;
    // The row's BrickNum.
    int GetWrickNumsIntValue() const { return manCfg != nullptr ? manCfg->BrickNum : 0; }
    std::string GetPerGold() override;
    std::string GetAssetNameForLoad() override { return manCfg != nullptr ? manCfg->Model : ""; }
    bool IsRest() const { return _isRest; }
    // The player's spirit count (0 without game data).
    int GetSpriteCount() const;
    // Kept for the factory's lookups; nothing calls the callback.
    void SetRecycleCallback(Callback iCallback, int iBlockIndex, int iStepIndex);
    int GetBlockIndex() const { return _blockIndex; }
    int GetStepIndex() const { return _stepIndex; }
    void SetIsMoveToHome(bool iFlag) { isMoveToHome = iFlag; }

    // Creation: the smoke trail and the tools; then the row, the slot and the born position.
    void LoadToolModel();
    bool InitByData(int iMergeIndex, WorkStage iStage, bool iIsAborigine, const glm::vec3& iBornPos,
                    std::shared_ptr<EntityData_ManCfg> iRow, const glm::vec3& iAppearPos);
    void OnRegisterSpeedUpEvent();

    // States. A state's completion runs once: on the first "OnAnimationFinished" of the
    // row's level while that state plays, or else once its clip has played at the current
    // speed.
    void SetState(WorkState iState, Callback onCompleted) override;
    // Bus "OnAnimationFinished": [0] the number of the animation-event component.
    void OnAnimationFinished(const EventArgs& iArgs);
    std::size_t StateCompetedCount() const { return WaitingStateEnds(); }
    void SetHandle(int iBlockIndex, int iStepIndex) override;
    void HandleWorkTask(ResourceStationInfo* iStation, Callback onCompleted) override;
    void HandleResources() override;
    void InterrupteCurTask() override;
    void Activate(bool iFirstMove) override { (void)iFirstMove; }
    // A hit's value: Attack times the multiplier (critical on a draw of 5..9), or CarryNum2 when
    // the station is being collected.
    std::string HitValue(const ResourceStationInfo& iStation);
    void CollectOneStep(const ResourceStationInfo& iStation);

    // Speed-up, rest and resume.
    void SetSpeedUp(const EventArgs& iArgs);
    bool CheckHasSpirit(Callback iOnWake);
    void OnRest(bool iRest, const glm::vec3& iDestination);
    void OnResumeRestWork(int iMergeIndex);
    void OnPauseWorker();
    void ResumeWork() override;
    void StartMove(const std::vector<glm::vec3>& iWay);
    void OnReached(WorkState iState, const glm::vec3& iDestination, bool iClear);
    void SetWorkerVisible(bool iVisible);

    // The load of the last station worked, for the carried icon.
    const ResourceStationInfo& LastStation() const { return _resourceStationInfo; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    void StartHandleWorking(WorkState iState, ResourceStationInfo iStation, Callback onCompleted);
    void ApplyHit(WorkState iState, const ResourceStationInfo& iStation, Callback onCompleted,
                  float iPause);
    void MoveToAim(const glm::vec3& iDestination, Callback iOnReached);
    void RaiseReached(bool iClear);
    void ShowTools(bool iAxe, bool iPickAxe);
    float ClipTime(WorkState iState);
    engine::GameObject* LoadInstance(const char* iName, engine::Transform* iParent);

    ResourceStationInfo _resourceStationInfo;
    Callback _recycleCallback;
    int _blockIndex = 0;
    int _stepIndex = 0;
    bool isMoveToHome = true;
    Callback _resetCallback;
    Callback _onReachedCallback;
    engine::Handle<engine::GameObject> _axe;
    engine::Handle<engine::GameObject> _pickAxe;
    engine::Handle<engine::GameObject> _treeIcon;
    engine::Handle<engine::GameObject> _stoneIcon;
};

}  // namespace hx
