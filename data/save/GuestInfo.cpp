/*
 * Reads and writes a guest's work house and work index under a key computed anew on each call, so
 * the entry used follows the current scene.
 */
#include "data/save/GuestInfo.h"

#include "data/host/GameDataHost.h"

namespace hx {

int GuestInfo::PlaceKey() {
    GameDataHost& host = GameDataHost::Current();
    if (GameDataHost::RoutesToEvent()) {
        return host.CurEventID();
    }
    return host.CurIslandId();
}

int GuestInfo::IndexKey() {
    // Outside events, all islands share one index entry, while houses are kept per island.
    return GameDataHost::RoutesToEvent() ? GameDataHost::Current().CurEventID() : 0;
}

int GuestInfo::WorkHouseId() {
    return WorkHouses.try_emplace(PlaceKey(), 0).first->second;
}

void GuestInfo::WorkHouseId(int v) {
    WorkHouses[PlaceKey()] = v;
}

int GuestInfo::WorkIndex() {
    return WorkIndexes.try_emplace(IndexKey(), -1).first->second;
}

void GuestInfo::WorkIndex(int v) {
    WorkIndexes[IndexKey()] = v;
}

}  // namespace hx
