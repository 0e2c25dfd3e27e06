/*
 * Routes the drop-box timer and count on each call: outside the event scene they live in this
 * record, inside it in the running event's record. The event is looked up afresh through the root
 * game data, so no pointer to it is kept between calls. Loading bypasses these setters and writes
 * the private fields directly, while saving uses the getters and so writes out the routed values.
 */
#include "data/save/OtherDataInfo.h"

#include "data/host/GameDataHost.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

namespace {
// The running event's record on the root's player record, or nothing.
EventDataInfo* CurrentEvent() {
    // The game data may not exist yet, for instance while it is being built, so its absence gives
    // no event instead of a failure.
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return nullptr;
    }
    return data->playerInfo.GetEventDataByKey(GameDataHost::Current().CurEventKey());
}
}  // namespace

float OtherDataInfo::DropBoxCD() const {
    if (!GameDataHost::RoutesToEvent()) {
        return _dropBoxCD;
    }
    if (EventDataInfo* event = CurrentEvent()) {
        return event->DropBoxCD;
    }
    E("DropBoxCD::活动副本数据不存在!(EventKey:{0})", GameDataHost::Current().CurEventKey());
    return 0.0f;
}

void OtherDataInfo::DropBoxCD(float v) {
    // The record's own value stays untouched during an event and is there again when the scene
    // ends.
    if (!GameDataHost::RoutesToEvent()) {
        _dropBoxCD = v;
        return;
    }
    if (EventDataInfo* event = CurrentEvent()) {
        event->DropBoxCD = v;
        return;
    }
    E("DropBoxCD::活动副本数据不存在!(EventKey:{0})", GameDataHost::Current().CurEventKey());
}

int OtherDataInfo::DropBoxCount() const {
    if (!GameDataHost::RoutesToEvent()) {
        return _dropBoxCount;
    }
    if (EventDataInfo* event = CurrentEvent()) {
        return event->DropBoxCount;
    }
    E("DropBoxCount::活动副本数据不存在!(EventKey:{0})", GameDataHost::Current().CurEventKey());
    return 0;
}

void OtherDataInfo::DropBoxCount(int v) {
    if (!GameDataHost::RoutesToEvent()) {
        _dropBoxCount = v;
        return;
    }
    if (EventDataInfo* event = CurrentEvent()) {
        event->DropBoxCount = v;
        return;
    }
    E("DropBoxCount::活动副本数据不存在!(EventKey:{0})", GameDataHost::Current().CurEventKey());
}

}  // namespace hx
