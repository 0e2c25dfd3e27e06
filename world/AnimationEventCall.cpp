/*
 * Registers handlers for two animation events in Awake and looks up the foot bones in Start, so a
 * footstep that arrives before Start finds no bones and is dropped. A footstep gets a print from
 * FootStepManager, queues its handle in footQue and starts a routine that hands the front of the
 * queue back after kRecycleWait. OnDestroy returns whatever prints are still queued.
 */
#include "world/AnimationEventCall.h"

#include "core/EventListenerManager.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "world/FootStepManager.h"

namespace hx {

void AnimationEventCall::Awake() {
    engine::Animator* a = GetGameObject()->GetOrAddComponent<engine::Animator>();
    // With root motion on, the clip itself would move the object.
    a->applyRootMotion = false;
    animator = a;
    if (engine::Transform* parent = GetTransform()->Parent()) {
        if (engine::Transform* step = parent->Find("LL_Step")) {
            engine::DestroyImmediate(&step->GetGameObject());
        }
    }
    RegisterEvent("OnFootStep",
                  [this](const engine::AnimationEvent& e) { OnFootStep(e.intParameter); });
    RegisterEvent("OnFinished", [this](const engine::AnimationEvent&) { OnFinished(); });
}

void AnimationEventCall::Start() {
    if (engine::Animator* a = animator.Get()) {
        leftFoot = a->GetBoneTransform(engine::HumanBodyBones::LeftFoot);
        rightFoot = a->GetBoneTransform(engine::HumanBodyBones::RightFoot);
    }
}

void AnimationEventCall::OnFootStep(int foot) {
    engine::Transform* left = leftFoot.Get();
    engine::Transform* right = rightFoot.Get();
    if (left == nullptr || right == nullptr) {
        return;
    }
    const glm::vec3 pos = foot != 0 ? right->Position() : left->Position();
    engine::GameObject* print =
        FootStepManager::Instance().ShowFootStep(pos, GetTransform()->Rotation(), 0);
    if (print == nullptr) {
        return;
    }
    tmpFoot = print;
    if (auto* a = print->GetComponent<engine::Animator>();
        a != nullptr && a->IsActiveAndEnabled() && a->HasState(0, "Effect_Footprint")) {
        a->Play("Effect_Footprint", 0, 0.0f);
    }
    // One entry is queued per started routine and the wait is constant, so the front entry is the
    // oldest print: steps at 0.0 s and 0.4 s go back in that order, at about 1.0 s and 1.4 s.
    footQue.emplace_back(print);
    StartRoutine(RecycleLater());
}

engine::Routine AnimationEventCall::RecycleLater() {
    co_await engine::Seconds{kRecycleWait};
    if (!footQue.empty()) {
        engine::GameObject* oldest = footQue.front().Get();
        footQue.pop_front();
        FootStepManager::Instance().RecycleStep(oldest);
    }
}

void AnimationEventCall::OnFinished() {
    EventListenerManager::Instance().Trigger("OnAnimationFinished", {EventArg(instanceId)});
}

void AnimationEventCall::OnDestroy() {
    // Stopped first, so that the loop below alone empties the queue from here on.
    StopAllRoutines();
    FootStepManager* manager = FootStepManager::Existing();
    while (!footQue.empty()) {
        engine::GameObject* go = footQue.front().Get();
        footQue.pop_front();
        if (manager != nullptr) {
            manager->RecycleStep(go);
        }
    }
}

}  // namespace hx
