// A merge-board token dragged through its widget as a finger would drag it: from its slot to a
// screen point, let go there.
#pragma once

#include <glm/glm.hpp>

#include "engine/ui/PointerEventData.h"
#include "merge/PlatformItem.h"
#include "merge/UIMergeLayer.h"

namespace hx::testing {

// False when the slot shows no token widget.
inline bool DragTokenWidget(UIMergeLayer& iBoard, int iFrom, glm::vec2 iAt) {
    PlatformItem* item = iBoard.ItemAt(iFrom);
    if (item == nullptr || !item->GetGameObject()->ActiveInHierarchy()) {
        return false;
    }
    engine::ui::PointerEventData finger;
    finger.pointerId = 0;
    finger.pressPosition = finger.position = iBoard.GetGridPosById(iFrom);
    item->OnBeginDrag(finger);
    finger.delta = iAt - finger.position;
    finger.position = iAt;
    item->OnDrag(finger);
    item->OnEndDrag(finger);
    return true;
}

}  // namespace hx::testing
