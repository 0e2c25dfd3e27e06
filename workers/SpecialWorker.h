// The walking character of a special guest on the island: a fisher, a farmer, a tourist or a
// supporter, by its row's Type. The worker factory makes it from the row's PrefabName in
// "specialworker_prefab" and registers it; at most one lives per guest.
// A state's completion runs once: after the clip's length, or at once when the model's
// "OnAnimationFinished" comes first. A supporter's carried amounts, speeds and costs follow
// whom it helps (the builder, or the normal workers). A tourist in the event scene walks to and
// fro beside its tour spot; on an island it loops along the house's tour path clip
// "{IconName}_Path{n}" (bundle "tourlist_path_anim"). A tourist carries a coin icon over its head
// while its tour point can be harvested; tapping it harvests the point.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "data/config/EntityData_SpecialGuestInfoCfg.h"
#include "workers/WorkerBase.h"

namespace engine {
class Transform;
}

namespace hx {

class SpecialWorker : public WorkerBase {
  public:
    static constexpr const char* kBundle = "specialworker_prefab";

    // Clip length (seconds) of each state, by state name; the body's animation controller is
    // made from them when the model has none, so every state plays for its clip's time.
    std::map<std::string, float> Clips;

    template <class V>
    void Reflect(V& v) {
        WorkerBase::Reflect(v);
        HX_FIELD(Clips);
    }

    std::shared_ptr<EntityData_SpecialGuestInfoCfg> cfg;
    // The farmer tends a field already planted (written by the farm and the fishery).
    bool Maintaining = false;
    std::string tween_key = "workmanMove";
    static constexpr const char* kPathBundle = "tourlist_path_anim";
    // The tourist's harvest icon (a TouchBoard3D over the head, hidden until harvestable).
    engine::Handle<engine::GameObject> harvestIcon;
    // The speed-up trail, hidden until a speed-up shows it.
    engine::Handle<engine::GameObject> speedUpTrail;
    // The worker tours (set by InitTourList) at the tour spot of this index.
    bool isTourList = false;
    int TourIndex() const { return _tourIndex; }

    int ID() const override { return cfg != nullptr ? cfg->ID : -1; }
    WorkerType Type() const override {
        return cfg != nullptr ? static_cast<WorkerType>(cfg->Type) : WorkerType::Unkown;
    }
    int RelevantID() const override { return cfg != nullptr ? cfg->RelevantID : -1; }
    float BaseMoveSpeed() const override { return 2.0f; }
    std::string GetAssetNameForLoad() override { return cfg != nullptr ? cfg->PrefabName : ""; }
    bool IsRest() const { return _isRest; }
    bool isSupportingForNormalWorker() const { return _isSupportingForNormalWorker; }
    glm::vec3 ResetPosYByFoot(const glm::vec3& iPos) override;

    // Supporter (helping the builder until the choice of helping the normal workers is made):
    // the larger whole part of the builder's (or best normal worker's) carry amount and of the
    // current per-brick weight.
    std::string GetWrickNums() override;
    std::string GetPerGold() override { return GetWrickNums(); }
    // The whole part of the carry amount.
    std::string GetCarryResourceValue() override;
    float LoadSpeed() const override;
    float UnLoadSpeed() const override;
    bool IsCostingResource() const override;
    void HandleResources() override;
    // The base's answer; false as well while helping the normal workers with display index 0.
    bool UpdateMoney() override;
    // The builder's house lays the supporter's bricks (its brick amount) on the block and step.
    void HandleBuildTask(int iBlockIndex, int iStepIndex, int iBuildCount, int iCanBuildIndex,
                         Callback onCompleted) override;
    // Loading done: helping the builder outside the soil stage, the load is paid from the stock,
    // or, when the stock is short, the worker stands by for resources.
    void OnWaitingForLoadCompleted() override;

    // Takes the row and places the worker at the appear position (hidden while the player's
    // workers rest); a worker of the player's own guest listens for waking and resuming.
    // iLeader and iMoveSpeed are not used: a special worker walks at its own speed.
    bool InitByData(engine::Transform* iLeader,
                    std::shared_ptr<EntityData_SpecialGuestInfoCfg> iRow,
                    const glm::vec3& iAppearPos, float iMoveSpeed, bool iIsSelf);

    // Plays the state; the state already playing and not yet at its end is left running and
    // the new completion is dropped.
    void SetState(WorkState iState, Callback onCompleted) override;
    // Hides the gear and runs at the walking pace of 2 units per second.
    void SetRun() override;
    // Bus "OnAnimationFinished": every completion waiting for the current state runs now.
    void OnAnimationFinished();
    // Completions still waiting for their state (run or dropped ones are gone).
    std::size_t PendingCompletions() const { return WaitingStateEnds(); }
    void ResumeWork() override;
    // Makes the worker a tourist of the tour spot iWorkIndex of the loaded house: in the event
    // scene it walks between local x -3 and 3 beside the spot, resting 12 s at each end.
    void InitTourList(int iWorkIndex);
    // The load effect "Effect_SuperMan_out" at the worker, 0.1 s after it has loaded.
    void ShowBornEffect() override;
    // Bus "OnResumeRestWork": shows the body; a resting worker stands up, runs and is called
    // home ("EventOnMovingHomeCall" with the worker).
    void OnResumeRestWork();
    // The supporter's choice whom to help: the builder, unless the work stage's switch row
    // allows switching and exactly one of "the normal workers' stock is high" and "the builder
    // spends resources" holds.
    void Activate(bool iFirstMove) override;
    // The tap of the harvest icon: harvests the tour point, pops and adds the gold, adds the
    // material, raises "OnHarvestTour"; nothing when the point yields nothing.
    void OnTourHarvest();
    // Plays the tour path clip of the house icon name and spot index looping on the worker (a
    // clip player on its own object); false (logged) when the clip is missing or unreadable.
    bool PlayTourPath(const std::string& iIconName, int iWorkIndex);
    // The coin board over the head, hidden until the tour point can be harvested.
    void CreateHarvestIcon();
    // The tour path clip of the house and spot index ("{IconName}_Path{index + 1}").
    static std::string TourPathClipName(const std::string& iIconName, int iWorkIndex);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    // One walk of the event tourist there and back; the next starts when it ends.
    void TourWalk();
    // Every frame: the icon shows exactly while the tour point can be harvested.
    void UpdateHarvestIcon();
    // The amount carried: the builder level's BaseBrickNum, or the best normal worker's
    // CarryNum while supporting them.
    std::string BaseAmount() const;

    bool _isRest = false;
    bool _isSupportingForNormalWorker = false;
    // The display index of the carried load; reset when the worker stands by for resources.
    int _tourIndex = -1;
    // "Update():GetNewestHouse Failed!!" was logged since the house went missing.
    bool _noHouseLogged = false;
};

}  // namespace hx
