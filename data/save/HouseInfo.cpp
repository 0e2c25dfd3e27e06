/*
 * Stores a house's step index first, then raises two events, so a listener reading StepIndex()
 * sees the new value.
 */
#include "data/save/HouseInfo.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"

namespace hx {

void HouseInfo::StepIndex(int v) {
    _stepIndex = v;
    EventListenerManager::Instance().Trigger(ListenerType::OnTopLayerBuildPercentChange);
    EventListenerManager::Instance().Trigger(ListenerType::OnStepIndexChanged);
}

}  // namespace hx
