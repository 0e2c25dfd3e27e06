#include "workers/BuffController.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"

namespace hx {

void BuffController::AwakeAllWorkers() {
    EventListenerManager::Instance().Trigger(ListenerType::OnResumeRestWork);
}

}  // namespace hx
