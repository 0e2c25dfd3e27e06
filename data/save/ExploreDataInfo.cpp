/*
 * Stores the ticket count before triggering the refresh event, so listeners find the new value.
 */
#include "data/save/ExploreDataInfo.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"

namespace hx {

void ExploreDataInfo::ExploreTicket(int v) {
    _exploreTicket = v;
    EventListenerManager::Instance().Trigger(ListenerType::OnRefreshExploreTicket);
}

}  // namespace hx
