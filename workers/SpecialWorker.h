// The walking character of a special guest on the island: a fisher, a farmer, a tourist or a
// supporter, by its row's Type. The worker factory makes it from the row's PrefabName in
// "specialworker_prefab" and registers it; at most one lives per guest.
// Least form: the row, identity and role, the walking speed, the state playing (a state still
// playing is not restarted), the rest flag with its wake-up, the work place through the guest
// record. The tour loop and harvest icon, the speed-up trail, the born effect and the
// supporter's choice between the builder and the normal workers (amounts, speeds, costs) come
// with the special guests.
#pragma once

#include <memory>
#include <string>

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

    template <class V>
    void Reflect(V& v) {
        WorkerBase::Reflect(v);
    }

    std::shared_ptr<EntityData_SpecialGuestInfoCfg> cfg;
    // The farmer tends a field already planted (written by the farm and the fishery).
    bool Maintaining = false;
    std::string tween_key = "workmanMove";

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

    // Takes the row and places the worker at the appear position (hidden while the player's
    // workers rest); a worker of the player's own guest listens for waking and resuming.
    // iLeader and iMoveSpeed are not used: a special worker walks at its own speed.
    bool InitByData(engine::Transform* iLeader,
                    std::shared_ptr<EntityData_SpecialGuestInfoCfg> iRow,
                    const glm::vec3& iAppearPos, float iMoveSpeed, bool iIsSelf);

    // Plays the state; the state already playing and not yet at its end is left running and
    // the new completion is dropped.
    void SetState(WorkState iState, Callback onCompleted) override;
    void ResumeWork() override;
    // Bus "OnResumeRestWork": shows the body; a resting worker stands up, runs and is called
    // home ("EventOnMovingHomeCall" with the worker).
    void OnResumeRestWork();

  private:
    bool _isRest = false;
    bool _isSupportingForNormalWorker = false;
};

}  // namespace hx
