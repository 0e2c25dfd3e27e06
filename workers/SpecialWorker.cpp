#include "workers/SpecialWorker.h"

#include "core/EventListenerManager.h"
#include "core/LoggingBehaviour.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace hx {

glm::vec3 SpecialWorker::ResetPosYByFoot(const glm::vec3& iPos) {
    if (engine::Transform* foot = FootRootTrans()) {
        return glm::vec3(iPos.x, iPos.y - foot->LocalPosition().y, iPos.z);
    }
    return iPos;
}

bool SpecialWorker::InitByData(engine::Transform* iLeader,
                               std::shared_ptr<EntityData_SpecialGuestInfoCfg> iRow,
                               const glm::vec3& iAppearPos, float iMoveSpeed, bool iIsSelf) {
    (void)iLeader;
    (void)iMoveSpeed;
    // Special workers never take the entry walk of dropped normal workers.
    IsAborigine = true;
    MoveSpeedRate(1.0f);
    tween_key = "workmanMove" + std::to_string(GetGameObject()->InstanceId());
    _isRest = GameDataManager::Instance().GetGameData().playerInfo.IsAnimalRest();
    const glm::vec3 appear = ResetPosYByFoot(iAppearPos);
    IsSelf(iIsSelf);
    cfg = std::move(iRow);
    if (!WorkerBase::InitByData(cfg.get(), iAppearPos, false)) {
        return false;
    }
    GetTransform()->SetLocalScale(glm::vec3(1.0f));
    GetTransform()->SetPosition(appear);
    if (_isRest) {
        GetTransform()->SetPosition(iAppearPos);
        if (engine::Transform* body = Body()) {
            body->GetGameObject().SetActive(false);
        }
    }
    if (iIsSelf) {
        engine::Handle<SpecialWorker> self(this);
        EventListenerManager& bus = EventListenerManager::Instance();
        bus.AddEventListener("OnResumeWorker", this, [self] {
            if (SpecialWorker* w = self.Get()) {
                w->ResumeWork();
            }
        });
        bus.AddEventListener("OnResumeRestWork", this,
                             EventListenerManager::CallbackPrm([self](const EventArgs&) {
                                 if (SpecialWorker* w = self.Get()) {
                                     w->OnResumeRestWork();
                                 }
                             }));
    }
    return true;
}

void SpecialWorker::SetState(WorkState iState, Callback onCompleted) {
    engine::Animator* animator = AnimalController();
    if (animator == nullptr) {
        return;
    }
    if (iState == State() && animator->LayerCount() > 0 &&
        animator->GetCurrentAnimatorStateInfo(0).normalizedTime < 1.0f) {
        LoggingBehaviour::W(this, "SetState():CurrentState is running!!(CurState:{0})",
                            WorkStateName(State()));
        return;
    }
    PlayState(iState, std::move(onCompleted));
}

void SpecialWorker::ResumeWork() {
    _isRest = false;
    LoggingBehaviour::I(this, "OnReached():State:{0}({1}) Destination:{2}", WorkStateName(State()),
                        static_cast<int>(State()), "(0, 0, 0)");
}

void SpecialWorker::OnResumeRestWork() {
    engine::Transform* body = Body();
    if (body == nullptr) {
        return;
    }
    body->GetGameObject().SetActive(true);
    if (!_isRest) {
        return;
    }
    GetTransform()->SetLocalScale(glm::vec3(1.0f));
    _isRest = false;
    SetState(WorkState::Run, nullptr);
    EventListenerManager::Instance().Trigger("EventOnMovingHomeCall", {EventArg(GetGameObject())});
}

}  // namespace hx
