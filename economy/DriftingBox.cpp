#include "economy/DriftingBox.h"

#include "core/GameLog.h"
#include "world/BuildingManager.h"

namespace hx {

void DriftingBox::Init() {
    if (BuildingManager::Instance().isEventScene) {
        return;
    }
    if (!requested_) {
        GameLog::Info("DriftingBox", "Init(): the drifting box is unlocked");
    }
    requested_ = true;
}

}  // namespace hx
