// The player's builder: the worker who lays the bricks of a claimed build step. Its speeds come
// from the builder row of the player's level (the walking speed always from the current level,
// the rest from the row taken at creation); its build work is handed to the house build loop.
// It wears the player's skin (a head part and a body colour), follows the camera while the
// camera is locked on it, hides during cut-scenes, rests and wakes with the board's workers.
// Its template ("Player_01" in "workman_prefab") names the model, the gear and the clip length
// of every state the builder enters.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/EventArg.h"
#include "data/config/EntityData_PlayerCfg.h"
#include "data/save/WorkStage.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "workers/WorkerBase.h"

namespace engine {
class AnimatorController;
class AssetLoader;
}  // namespace engine

namespace hx {

class Player : public WorkerBase {
  public:
    using StateHandler = std::function<void(WorkState)>;

    static constexpr const char* kSkinProduct = "2002";
    static constexpr int kProductSkin = 1001;

    Player();
    ~Player() override;

    // Clip length (seconds) of each state, by state name; the model's animation controller is
    // made from them when the model has none.
    std::map<std::string, float> Clips;

    template <class V>
    void Reflect(V& v) {
        WorkerBase::Reflect(v);
        HX_FIELD(Clips);
    }

    // An animation controller with one looping or one-shot state per clip.
    static std::shared_ptr<const engine::AnimatorController> MakeController(
        const std::map<std::string, float>& iClips);
    // The carry value of a builder row: BaseBrickNum without its surrounding double quotes, "0"
    // when it is not a whole number.
    static std::string CarryValue(const EntityData_PlayerCfg* iRow);

    WorkerType Type() const override { return WorkerType::Player; }
    int ID() const override { return Data != nullptr ? Data->ID : -1; }
    // Walking speed of the row of the player's current level.
    float BaseMoveSpeed() const override;
    float BaseLoadSpeed() const override { return Data != nullptr ? Data->BaseLoadSpeed : 0.0f; }
    float BaseUnLoadSpeed() const override {
        return Data != nullptr ? Data->BaseUnloadSpeed : 0.0f;
    }
    std::string GetCarryResourceValue() override { return CarryValue(Data.get()); }
    std::string GetPerGold() override;
    std::string GetAssetNameForLoad() override { return Data != nullptr ? Data->Model : ""; }
    // ResRequired of the current build-step row: the builder carries what the step needs.
    std::string GetWrickNums() override;
    void HandleBuildTask(int iBlockIndex, int iStepIndex, int iBuildCount, int iCanBuildIndex,
                         Callback onCompleted) override;
    // Interrupts the current task; the player task manager plans anew.
    void InterrupteCurTask() override;
    // Plays the state (refused while the same state's clip has not played once yet); the
    // completion runs once the clip has played at the current speed.
    void SetState(WorkState iState, Callback onCompleted) override;
    void Activate(bool iFirstMove) override { (void)iFirstMove; }
    void ResumeWork() override {}

    // Takes the row of the player's level and stands at the appear position.
    bool InitByData(std::shared_ptr<EntityData_PlayerCfg> iRow, const glm::vec3& iBornPos,
                    bool iMoveLoop = false);
    bool InitByData(std::unique_ptr<engine::AssetLoader> iLoader, WorkStage iStage,
                    const glm::vec3& iBornPos, std::shared_ptr<EntityData_PlayerCfg> iRow,
                    const glm::vec3& iAppearPos);

    // Skins: the skin at creation (skin 1001 for the buyers of product "2002") and putting a
    // skin on by ornament id ([0], else the record's AvatarId).
    void InitPlayerSkin();
    void ChangeAvatarById(const EventArgs& iArgs);
    engine::GameObject* HeadPart() const { return partsGO.Get(); }
    // The level-up pose of the popup's copy.
    void ShowLevelUp();

    // Shows (local scale 1) or hides (scale 0) the builder, raises "OnworkBenchUI" and scales
    // its bar on the worker-waiting panel the same way once panel and bar exist.
    void SetPlayerVisiable(bool visiable);
    bool Visible() const { return _visible; }

    // State completion handlers: each added handler runs with the current state on every
    // "OnAnimationFinished"; OnAnimFinishedByState also runs it once the state's clip has played
    // and then takes exactly that handler out again.
    int AddStateCompeted(StateHandler iHandler);
    void RemoveStateCompeted(int iHandlerId);
    std::size_t StateCompetedCount() const { return _onStateCompeted.size(); }
    void OnAnimFinishedByState(WorkState iState, StateHandler iHandler);
    void OnAnimationFinished(const EventArgs& iArgs);

    // Load and return hooks of the work cycle.
    void OnWaitingForLoadCompleted() override;
    void OnWaitingForUnLoadCompleted() override;
    void OnReturnCompleted() override;
    // The wait at a way end: 0 for the first one after a StartMove, else the unload (reverse)
    // or load time of the row.
    float GetWorkWaitingTime(bool iReverse) const override;
    // The base registrations (the stock and the house's stage), then the builder's own.
    void RegisterEvents() override;

    // Rest and waking.
    bool IsRest() const { return _isRest; }
    void OnResumeRestWork(const EventArgs& iArgs);
    void OnPauseWorker();
    void OnRest(bool iRest, const glm::vec3& iDestination);
    void SetSpeedUp(const EventArgs& iArgs);
    bool CheckHasSpirit(Callback iOnWake);
    int GetSpriteCount() const;
    void UpgradePlayerLevel();
    void SetTaskTypeByState(WorkState iState);
    void SetRecycleCallback(Callback iCallback, int iBlock, int iStep);
    int GetBlockIndex() const { return _blockIndex; }
    int GetStepIndex() const { return _stepIndex; }
    void SetIsMoveToHome(bool iFlag) { isMoveToHome = iFlag; }
    bool IsMoveToHome() const { return isMoveToHome; }
    void SetWorkerVisible(bool iVisible);
    glm::vec3 GetAppearPosForFollower() const;
    glm::vec3 CurDestination() const { return _curDestination; }
    void CurDestination(const glm::vec3& iDestination) {
        _curDestination = iDestination;
        _hadDestination = true;
    }
    void OnReached(WorkState iState, const glm::vec3& iDestination, bool iClear);

    std::shared_ptr<EntityData_PlayerCfg> Data;
    std::string tween_key = "workmanMove";
    engine::Handle<engine::GameObject> speedUpTrail;

  protected:
    void Awake() override;
    void LateUpdate() override;
    void OnDestroy() override;

  private:
    engine::Routine ScaleWaitingMarker(bool iVisible);
    engine::Routine StateFinished(float iSeconds, WorkState iState, int iHandlerId);

    std::unique_ptr<engine::AssetLoader> _loader;
    engine::Handle<engine::GameObject> partsGO;
    bool _isRest = false;
    Callback _resetCallback;
    std::vector<std::pair<int, StateHandler>> _onStateCompeted;
    int _nextHandlerId = 1;
    bool _visible = true;
    bool isMoveToHome = true;
    glm::vec3 _curDestination{0.0f};
    bool _hadDestination = false;
    Callback _onReachedCallback;
    Callback _recycleCallback;
    int _blockIndex = 0;
    int _stepIndex = 0;
    std::optional<engine::RoutineId> _markerRoutine;
};

}  // namespace hx
