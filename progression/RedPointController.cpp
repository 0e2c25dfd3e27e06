/*
 * Answers whether a red dot should show by reading the save data and the managers afresh on each
 * call. Nothing is cached here, so a change to the save shows at the next query. Some answers also
 * require the player's level to reach the feature's unlock level. Clearing an ornament's flag is
 * the one operation that writes.
 */
#include "progression/RedPointController.h"

#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/BuffController.h"
#include "net/SocialContactManager.h"
#include "progression/ArchivementMgr.h"

namespace hx {

namespace {

// The bound is inclusive: with an unlock level of 8, level 8 passes and level 7 does not.
bool LevelReaches(FuncUnLockType iFunc) {
    GameData& data = GameDataManager::Instance().GetGameData();
    return data.playerInfo.UserLevel() >= ConstValue::GetUnlockLevel(iFunc);
}

}  // namespace

bool RedPointController::UpdateRedPointManagement(int iHouseId) {
    return ArchivementMgr::CanGetArchivement(iHouseId);
}

bool RedPointController::UpdateRedPointSocial() {
    // IsInit is tested first so that Instance is not called before the social manager is set up.
    return SocialContactManager::IsInit() && SocialContactManager::Instance().CanAnyOperate() &&
           UpdateLockFriendRank();
}

bool RedPointController::UpdateLockFriendRank() {
    return LevelReaches(FuncUnLockType::SnsFriendRank);
}

bool RedPointController::UpdateLockExploreTicket() {
    return LevelReaches(FuncUnLockType::Explore);
}

bool RedPointController::UpdateRedPointExploreTicket() {
    const GameData& data = GameDataManager::Instance().GetGameData();
    // The dot needs a full stock of tickets: one below the maximum gives false, even with the
    // feature unlocked.
    return data.exploreDataInfo.ExploreTicket() >= ConstValue::EXPLORE_TICKET_MAX &&
           UpdateLockExploreTicket();
}

namespace {

// Some owned ornament whose row passes the filter is still flagged new; owned ids without a row
// are skipped.
template <class Filter>
bool AnyNewOrnament(Filter&& iFilter) {
    const GameData& data = GameDataManager::Instance().GetGameData();
    for (const auto& [id, isNew] : data.otherInfo.OrnamentsDic) {
        // The flag is tested before the table lookup, so ornaments already seen cost no lookup.
        if (!isNew) {
            continue;
        }
        const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(id);
        if (row != nullptr && iFilter(*row)) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool RedPointController::UpdateRedPointOrnament(int iHouseId) {
    return AnyNewOrnament(
        [iHouseId](const EntityData_OrnamentCfg& r) { return r.HouseID == iHouseId; });
}

bool RedPointController::UpdateRedPointOrnament(int iHouseId, int iType) {
    return AnyNewOrnament([iHouseId, iType](const EntityData_OrnamentCfg& r) {
        return r.HouseID == iHouseId && r.Type == iType;
    });
}

// Looks up by ornament id alone. No table row is needed, so an id without one can be true here
// while the two wider overloads skip it.
bool RedPointController::UpdateRedPointOrnament(int iHouseId, int iType, int iOrnamentId) {
    (void)iHouseId;
    (void)iType;
    const GameData& data = GameDataManager::Instance().GetGameData();
    const auto it = data.otherInfo.OrnamentsDic.find(iOrnamentId);
    return it != data.otherInfo.OrnamentsDic.end() && it->second;
}

// Once the last new ornament of a house and type is cleared, the wider queries for them turn false
// too.
void RedPointController::ClearRedPointOrnament(int iHouseId, int iType, int iOrnamentId) {
    (void)iHouseId;
    (void)iType;
    GameData& data = GameDataManager::Instance().GetGameData();
    // Uses find because operator[] would add an entry for an ornament the player does not own.
    const auto it = data.otherInfo.OrnamentsDic.find(iOrnamentId);
    if (it != data.otherInfo.OrnamentsDic.end()) {
        it->second = false;
    }
}

// Stops at the first recorded guest with enough shards; with no guests recorded the answer is
// false.
bool RedPointController::UpdateSpecialGuestRedPoint() {
    const GameData& data = GameDataManager::Instance().GetGameData();
    for (const auto& entry : data.specialGuestInfo.guestInfoDict) {
        if (BuffController::IsEnoughShard(entry.first)) {
            return true;
        }
    }
    return false;
}

}  // namespace hx
