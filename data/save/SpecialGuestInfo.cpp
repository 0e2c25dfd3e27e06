#include "data/save/SpecialGuestInfo.h"

#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

GuestInfo* SpecialGuestInfo::GetDataById(int id) {
    SpecialGuestInfo& info = GameDataManager::Instance().GetGameData().specialGuestInfo;
    auto found = info.guestInfoDict.find(id);
    if (found != info.guestInfoDict.end()) {
        return &found->second;
    }
    if (EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(id) == nullptr) {
        info.E("GetDataByID():special worker has wrong id:{0}", id);
        return nullptr;
    }
    info.W("GetDataByID():special worker does not exist in your save file!(Id:{0})", id);
    GuestInfo guest;
    guest.Id(id);
    guest.ExpLevel(1);
    guest.Level(0);
    guest.Shard(0);
    guest.Lock(true);
    return &info.guestInfoDict.emplace(id, guest).first->second;
}

}  // namespace hx
