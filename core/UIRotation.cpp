/*
 * Eases a target's local rotation toward Euler angles given in degrees and tells when it has
 * arrived. InitByData takes the goal from the record, RefreshStatus turns the target one step, and
 * IsAnimationFinished measures the angle that remains. Both rebuild the goal from DestRotation, so
 * a changed value counts from the next call.
 */
#include "core/UIRotation.h"

#include <cmath>
#include <sstream>

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace hx {

std::string UIRotationData::ToString() const {
    std::ostringstream out;
    out << "{\"DestRotation\":[" << DestRotation.x << "," << DestRotation.y << "," << DestRotation.z
        << "],\"ClockWise\":" << (ClockWise ? "true" : "false") << "}";
    return out.str();
}

void UIRotation::InitByData(std::shared_ptr<UIRotationData> iData, OnUiAnimationStart iOnStart,
                            OnUiAnimationFinished iOnFinished, bool iAutoPlay) {
    // The fields are copied before iData is moved into the base call; without a record they keep
    // their present values.
    if (iData) {
        DestRotation = iData->DestRotation;
        ClockWise = iData->ClockWise;
    }
    UIAnimationBase<UIRotationData>::InitByData(std::move(iData), std::move(iOnStart),
                                                std::move(iOnFinished), iAutoPlay);
}

void UIRotation::RefreshStatus() {
    engine::Transform* target = Target.Get();
    if (target == nullptr) {
        return;
    }
    const glm::quat dest(glm::radians(DestRotation));
    // Each step starts from the current rotation, so 90 degrees left become 81, then 72.9.
    target->SetLocalRotation(glm::slerp(target->LocalRotation(), dest, 0.1f));
}

bool UIRotation::IsAnimationFinished() {
    engine::Transform* target = Target.Get();
    if (target == nullptr) {
        LoggingBehaviour::E(this, "IsAnimationFinished():目标对象未指定!请确认预制体!(Name:{0})",
                            GetGameObject()->Name());
        return false;
    }
    // Only the direction of this axis is compared, so a remaining roll around it does not count.
    const glm::vec3 forward(0.0f, 0.0f, 1.0f);
    // The turn is applied to the local rotation, so the local rotation is compared.
    const glm::vec3 a = glm::normalize(target->LocalRotation() * forward);
    const glm::vec3 b = glm::normalize(glm::quat(glm::radians(DestRotation)) * forward);
    // atan2 keeps its precision for tiny angles, where acos of the dot product has none.
    const float degrees = glm::degrees(std::atan2(glm::length(glm::cross(a, b)), glm::dot(a, b)));
    return degrees < kFinishedDegrees;
}

}  // namespace hx
