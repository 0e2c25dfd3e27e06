/*
 * Turns a pointer release into a ray from the main camera and reports what it hits. Test answers
 * for one target and counts handled taps, while ReleasedHits hands over the full hit list and
 * keeps no count.
 */
#include "world/ReleaseTap.h"

#include "data/const/ConstValue.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"

namespace hx {

namespace {

// Whether the primary pointer was released this frame, and where.
bool PrimaryReleased(glm::vec2& at) {
    const engine::Input& input = engine::Input::Current();
    // The mouse is asked first, so its position wins when both sources report a release. For
    // touches only the Ended phase counts; a cancelled touch is no release.
    if (input.GetMouseButtonUp(0)) {
        at = input.MousePosition();
        return true;
    }
    if (input.TouchCount() > 0) {
        const engine::Touch t = input.GetTouch(0);
        if (t.phase == engine::TouchPhase::Ended) {
            at = t.position;
            return true;
        }
    }
    return false;
}

}  // namespace

bool ReleaseTap::ReleasedHits(std::vector<engine::RaycastHit>& oHits) {
    oHits.clear();
    glm::vec2 at(0.0f);
    if (!PrimaryReleased(at)) {
        return false;
    }
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera == nullptr || !camera->GetGameObject()->ActiveInHierarchy()) {
        return false;
    }
    oHits = engine::Physics::RaycastAll(camera->GetGameObject()->GetScene(),
                                        camera->ScreenPointToRay(at));
    return true;
}

bool ReleaseTap::Test(int& updateCallCount, const engine::GameObject* target, Options options) {
    glm::vec2 at(0.0f);
    if (!PrimaryReleased(at)) {
        updateCallCount = 0;
        return false;
    }
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera == nullptr ||
        (options.needActiveCamera && !camera->GetGameObject()->ActiveInHierarchy())) {
        return false;
    }
    // A second call with the same counter before a frame without a release stops here: the first
    // call raised it from 0 to 1.
    if (updateCallCount > 0) {
        return false;
    }
    const engine::Scene& scene = camera->GetGameObject()->GetScene();
    const engine::Ray ray = camera->ScreenPointToRay(at);
    engine::RaycastHit first;
    if (!engine::Physics::Raycast(scene, ray, first)) {
        return false;
    }
    if (options.needTapFlag && !ConstValue::TOUCHED_ANIMALS) {
        return false;
    }
    // Counted before the target is compared, so a tap that lands on something else also uses up
    // this release for the caller's counter. A ray that hits nothing, or a missing tap flag,
    // leaves it unchanged.
    ++updateCallCount;
    const engine::GameObject* hit = first.collider->GetGameObject();
    if (options.anyHit) {
        for (const engine::RaycastHit& h : engine::Physics::RaycastAll(scene, ray)) {
            if (h.collider->GetGameObject() == target) {
                hit = target;
                break;
            }
        }
    }
    // The null test matters because a collider's object is compared by pointer; without a target
    // the answer is false.
    return target != nullptr && hit == target;
}

}  // namespace hx
