/*
 * Answers raycasts on the mask from a time-based state: Awake notes whether there is an Animator,
 * Start records the start time and clip length, and Update sets isAnimationEnd once that length
 * has passed.
 */
#include "world/AnimationFitHole.h"

#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"

namespace hx {

namespace {

float Now(const engine::Component& c) {
    engine::Scene* scene = c.GetScene();
    return scene != nullptr ? static_cast<float>(scene->GetTime().TimeSinceStart()) : 0.0f;
}

}  // namespace

void AnimationFitHole::Awake() {
    engine::ui::Mask::Awake();
    isAnimationFitHole = GetComponent<engine::Animator>() != nullptr;
    isAnimationEnd = false;
}

void AnimationFitHole::Start() {
    if (!isAnimationFitHole) {
        return;
    }
    timeStartPlay = Now(*this);
    clipLength = 0.0f;
    if (auto* animator = GetComponent<engine::Animator>()) {
        clipLength = animator->GetCurrentAnimatorStateInfo(0).length;
    }
    isAnimationEnd = false;
}

void AnimationFitHole::Update() {
    if (isAnimationFitHole && !isAnimationEnd) {
        // The comparison is strict: with a start at 2.0 s and a 0.5 s clip, the flag is set in the
        // first Update after 2.5 s.
        isAnimationEnd = clipLength < Now(*this) - timeStartPlay;
    }
}

bool AnimationFitHole::IsRaycastLocationValid(glm::vec2 screenPoint) {
    if (!IsActiveAndEnabled()) {
        return true;
    }
    if (isAnimationFitHole && !isAnimationEnd) {
        return true;
    }
    // Reached without an Animator too, so the hole is then open from the beginning.
    auto* rect = GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        return true;
    }
    return !engine::ui::RectTransformUtility::RectangleContainsScreenPoint(*rect, screenPoint);
}

}  // namespace hx
