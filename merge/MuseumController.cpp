/*
 * Draws random collections, raises a collection's level and looks for new ones in the save.
 * LevelStep makes all its checks before its first write, so a refused step leaves the saved record
 * as it was.
 */
#include "merge/MuseumController.h"

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "data/config/EntityData_CollectionCfg.h"
#include "data/save/CollectionItem.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "merge/CollectionData.h"
#include "platform/QelSdk.h"

namespace hx {

namespace {

constexpr const char* kClass = "MuseumController";

}  // namespace

bool MuseumController::IsOpened = true;

std::optional<RewardDropInfo> MuseumController::GenerateCollection(bool iAutoAdd) {
    if (!IsOpened) {
        GameLog::Error(kClass, "GenerateCollection():博物馆尚未开启，敬请期待");
        return std::nullopt;
    }
    RewardDropInfo reward;
    // A draw can succeed and still name no collection, so an entity_id of 0 or below also gives an
    // empty result.
    if (!UIHelp::RandomCollection(kCollectionChestType, reward, iAutoAdd) ||
        reward.entity_id <= 0) {
        return std::nullopt;
    }
    return reward;
}

bool MuseumController::LevelStep(const CollectionData& iData) {
    CollectionItem* record = iData.UData;
    if (record == nullptr) {
        GameLog::Error(kClass,
                       Format("LevelStep():collection {0} has no saved record", iData.Id()));
        return false;
    }
    // Without SData only IsMaxLevel decides; with it, the saved level is compared with MaxLevel as
    // well.
    if (iData.IsMaxLevel() || (iData.SData != nullptr && record->Level >= iData.MaxLevel())) {
        GameLog::Error(kClass, Format("LevelStep():collection {0} is at its top level {1}",
                                      iData.Id(), record->Level));
        return false;
    }
    // Read before Level rises, because the cost belongs to the level being left. With 12 pieces
    // and a cost of 10, Level gains one and Num drops to 2.
    const int cost = iData.PieceMaxNum();
    if (record->Num < cost) {
        GameLog::Error(kClass, Format("LevelStep():collection {0} holds {1} pieces of {2}",
                                      iData.Id(), record->Num, cost));
        return false;
    }
    record->Level += 1;
    record->Num -= cost;
    // Has to come after the record's new Level is written, or the totals would be built from the
    // old one.
    GameDataManager::Instance().GetGameData().RefreshCollectionsBuff();
    QelSdkEvent payload;
    payload.type = Format("{0}", record->ID);
    payload.price = Format("{0}", record->Quality);
    QelSdk::logEvent("collection_levelup", payload);
    return true;
}

bool MuseumController::HasNewCollection() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return false;
    }
    // The first match settles it; a record that is still locked does not count even when it is
    // marked new.
    for (const auto& [id, item] : data->playerInfo.Collections) {
        if (!item.Locked && item.IsNew) {
            return true;
        }
    }
    return false;
}

}  // namespace hx
