/*
 * Turns a finished tap into the panel of one place. Update first makes sure that the gesture has
 * ended, that no dispatch panel is open and none lies under the pointer, then asks Tappable, and
 * casts the ray last. Open routes by kind: a tour spot or fishing point component on the same
 * object opens its own UI, anything else gets the dispatch panel filled with Kind and Index.
 */
#include <algorithm>
#include <memory>
#include <string>

#include "core/PanelLevel.h"
#include "core/UIMgr.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "spots/FishPoint.h"
#include "spots/SpotMark.h"
#include "spots/SpotUtil.h"
#include "spots/TourSpot.h"
#include "workers/UISpecialDispatchLayer.h"
#include "world/TouchBoard3D.h"

namespace hx {

using spot_util::OverPanel;

// ---------------------------------------------------------------------------------------------
// Marks

bool SpotMark::UnderIconBoard(engine::GameObject& iObject) {
    // Starts at the object itself and climbs to the root, so a collider on a child of a board
    // counts as the board.
    for (engine::Transform* t = &iObject.GetTransform(); t != nullptr; t = t->Parent()) {
        if (t->GetGameObject().GetComponent<TouchBoard3D>() != nullptr) {
            return true;
        }
    }
    return false;
}

bool SpotMark::CountsTap(const engine::Scene& iScene, const engine::Ray& iRay,
                         const engine::GameObject& iPlace) {
    bool hitsPlace = false;
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(iScene, iRay)) {
        engine::GameObject* object =
            hit.collider != nullptr ? hit.collider->GetGameObject() : nullptr;
        if (object == nullptr) {
            continue;
        }
        // One board hit settles it even after the place was hit, so the order of the hits does not
        // matter.
        if (UnderIconBoard(*object)) {
            return false;
        }
        hitsPlace = hitsPlace || object == &iPlace;
    }
    return hitsPlace;
}

bool SpotMark::Tappable() const {
    // A fishing point opens the panel only on the own island and while its fish is not ready to
    // collect (its harvest mark takes that tap).
    if (const auto* point = GetGameObject()->GetComponent<FishPoint>()) {
        // A point whose UData is null does not count as foreign, so only its ripeness decides.
        if (point->IsHarvestable() || (point->UData != nullptr && !point->UData->IsSelf)) {
            return false;
        }
    }
    return true;
}

void SpotMark::Open() const {
    if (Kind == WorkerType::Passenger) {
        if (const auto* spot = GetGameObject()->GetComponent<TourSpot>()) {
            spot->ShowToursUI();
            return;
        }
    }
    if (Kind == WorkerType::Fisher) {
        if (const auto* point = GetGameObject()->GetComponent<FishPoint>()) {
            point->OpenDispatch();
            return;
        }
    }
    auto data = std::make_shared<UISpecialDispatchLayerData>();
    data->_type = Kind;
    data->WorkIndex = Index;
    UIMgr::OpenPanel<UISpecialDispatchLayer>(PanelLevel::Common, data);
}

void SpotMark::Update() {
    const engine::Input& input = engine::Input::Current();
    // Released stands first because it must see the presses as well as the releases; a check that
    // returned before it would lose them.
    if (!_tap.Released() || UIMgr::GetPanel<UISpecialDispatchLayer>() != nullptr) {
        return;
    }
    if (OverPanel(input.MousePosition())) {
        return;
    }
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera == nullptr || GetScene() == nullptr || !Tappable()) {
        return;
    }
    if (!CountsTap(*GetScene(), camera->ScreenPointToRay(input.MousePosition()),
                   *GetGameObject())) {
        return;
    }
    Open();
}

}  // namespace hx
