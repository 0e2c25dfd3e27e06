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
#include "spots/SpotMark.h"
#include "spots/SpotUtil.h"
#include "workers/UISpecialDispatchLayer.h"

namespace hx {

using spot_util::OverPanel;

// ---------------------------------------------------------------------------------------------
// Marks

void SpotMark::Open() const {
    auto data = std::make_shared<UISpecialDispatchLayerData>();
    data->_type = Kind;
    data->WorkIndex = Index;
    UIMgr::OpenPanel<UISpecialDispatchLayer>(PanelLevel::Common, data);
}

void SpotMark::Update() {
    const engine::Input& input = engine::Input::Current();
    // A tap: pressed and released over the mark without dragging the camera in between.
    if (input.GetMouseButtonDown(0)) {
        _pressedAt = input.MousePosition();
        _pressed = true;
        return;
    }
    if (!input.GetMouseButtonUp(0) || !_pressed) {
        return;
    }
    _pressed = false;
    if (glm::length(input.MousePosition() - _pressedAt) > kTapSlop ||
        UIMgr::GetPanel<UISpecialDispatchLayer>() != nullptr) {
        return;
    }
    if (OverPanel(input.MousePosition())) {
        return;
    }
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    engine::RaycastHit hit;
    if (camera == nullptr ||
        !engine::Physics::Raycast(*GetScene(), camera->ScreenPointToRay(input.MousePosition()),
                                  hit) ||
        hit.collider == nullptr || hit.collider->GetGameObject() != GetGameObject()) {
        return;
    }
    Open();
}

}  // namespace hx
