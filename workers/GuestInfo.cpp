/*
 * Stores where a guest works under a key taken from the current scene, so the same getter can
 * answer differently after a change of scene.
 */
#include "workers/GuestInfo.h"

#include "world/BuildingManager.h"
#include "world/IslandController.h"

namespace hx {

int GuestInfo::PlaceKey() {
    BuildingManager& bm = BuildingManager::Instance();
    if (bm.isEventScene) {
        return bm.CurEventID;
    }
    return IslandController::Instance().GetCurIslandId();
}

int GuestInfo::IndexKey() {
    BuildingManager& bm = BuildingManager::Instance();
    // Outside event scenes every island shares key 0.
    return bm.isEventScene ? bm.CurEventID : 0;
}

int GuestInfo::WorkHouseId() {
    return WorkHouses.try_emplace(PlaceKey(), 0).first->second;
}

void GuestInfo::WorkHouseId(int v) {
    WorkHouses[PlaceKey()] = v;
}

int GuestInfo::WorkIndex() {
    // Reading inserts the default, here -1, so even a getter can grow the map.
    return WorkIndexes.try_emplace(IndexKey(), -1).first->second;
}

void GuestInfo::WorkIndex(int v) {
    WorkIndexes[IndexKey()] = v;
}

}  // namespace hx
