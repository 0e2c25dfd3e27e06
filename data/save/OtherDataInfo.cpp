#include "data/save/OtherDataInfo.h"

#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "progression/EventDataInfo.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {
// The running event's record on the root's player record, or nothing.
EventDataInfo* CurrentEvent() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return nullptr;
    }
    return data->playerInfo.GetEventDataByKey(BuildingManager::Instance().CurEventKey);
}
}  // namespace

float OtherDataInfo::DropBoxCD() const {
    if (!BuildingManager::Instance().isEventScene) {
        return _dropBoxCD;
    }
    if (EventDataInfo* event = CurrentEvent()) {
        return event->DropBoxCD;
    }
    E("DropBoxCD::活动副本数据不存在!(EventKey:{0})", BuildingManager::Instance().CurEventKey);
    return 0.0f;
}

void OtherDataInfo::DropBoxCD(float v) {
    if (!BuildingManager::Instance().isEventScene) {
        _dropBoxCD = v;
        return;
    }
    if (EventDataInfo* event = CurrentEvent()) {
        event->DropBoxCD = v;
        return;
    }
    E("DropBoxCD::活动副本数据不存在!(EventKey:{0})", BuildingManager::Instance().CurEventKey);
}

int OtherDataInfo::DropBoxCount() const {
    if (!BuildingManager::Instance().isEventScene) {
        return _dropBoxCount;
    }
    if (EventDataInfo* event = CurrentEvent()) {
        return event->DropBoxCount;
    }
    E("DropBoxCount::活动副本数据不存在!(EventKey:{0})", BuildingManager::Instance().CurEventKey);
    return 0;
}

void OtherDataInfo::DropBoxCount(int v) {
    if (!BuildingManager::Instance().isEventScene) {
        _dropBoxCount = v;
        return;
    }
    if (EventDataInfo* event = CurrentEvent()) {
        event->DropBoxCount = v;
        return;
    }
    E("DropBoxCount::活动副本数据不存在!(EventKey:{0})", BuildingManager::Instance().CurEventKey);
}

}  // namespace hx
