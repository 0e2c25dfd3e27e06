/*
 * Joins one collection's configuration row (SData) with its saved progress (UData) and answers
 * questions about both. Either side may be null, and the getters then fall back to fixed defaults.
 * Level and piece counts are read through UData on each call, but OrderValue is a stored number
 * that stays as it was until ResetOrderValue runs again.
 */
#include "merge/CollectionData.h"

#include <algorithm>

#include "core/Format.h"
#include "core/Localization.h"
#include "data/config/EntityData_CollectionCfg.h"
#include "data/save/CollectionItem.h"

namespace hx {

std::shared_ptr<CollectionData> CollectionData::Create(
    std::shared_ptr<EntityData_CollectionCfg> iSData, CollectionItem* iUData) {
    auto data = std::make_shared<CollectionData>();
    data->SData = std::move(iSData);
    data->UData = iUData;
    // Must follow both assignments, because the order value depends on SData and UData.
    data->ResetOrderValue();
    return data;
}

void CollectionData::ResetOrderValue() {
    const double ready = Activatable() ? 100000.0 : 0.0;
    if (SData == nullptr) {
        OrderValue = ready + 9999.0;
        return;
    }
    // Readiness outweighs rarity while rarities stay below 10, and rarity outweighs ID while IDs
    // stay below 10000: rarity 3 with ID 12 gives 30012, or 130012 when activatable.
    OrderValue = SData->Rarity * 10000.0 + ready + SData->ID;
}

std::string CollectionData::ToString() const {
    return Format("{{\"Id\":{0},\"Level\":{1},\"Num\":{2},\"OrderValue\":{3}}}", Id(), Level(),
                  PieceNum(), static_cast<long long>(OrderValue));
}

int CollectionData::Id() const {
    return SData != nullptr ? SData->ID : -1;
}

int CollectionData::Type() const {
    return SData != nullptr ? SData->Type : static_cast<int>(CollectionType::Art);
}

int CollectionData::Quality() const {
    return SData != nullptr ? SData->Rarity : 1;
}

std::string CollectionData::Name() const {
    return SData != nullptr ? Localization::Instance().Get(SData->Name) : std::string();
}

std::string CollectionData::Desc() const {
    return SData != nullptr ? Localization::Instance().Get(SData->Desc) : std::string();
}

std::string CollectionData::IconName() const {
    return SData != nullptr ? SData->IconName : std::string();
}

std::string CollectionData::ModelName() const {
    return SData != nullptr ? SData->ModelName : std::string();
}

int CollectionData::Level() const {
    return UData != nullptr ? UData->Level : 0;
}

int CollectionData::PieceNum() const {
    return UData != nullptr ? UData->Num : 0;
}

bool CollectionData::Locked() const {
    return UData != nullptr ? UData->Locked : true;
}

bool CollectionData::IsNew() const {
    return UData != nullptr && UData->IsNew;
}

int CollectionData::MaxLevel() const {
    return SData != nullptr ? static_cast<int>(SData->LevelList.size()) : 0;
}

// Clamps the level to a list's last entry: with 5 entries, level 0 gives 0, level 2 gives 2 and
// level 5 gives 4. An empty list would give -1, so callers rule that out first.
int CollectionData::ListIndex(std::size_t iSize) const {
    const int level = std::max(Level(), 0);
    return std::min(level, static_cast<int>(iSize) - 1);
}

int CollectionData::PieceMaxNum() const {
    if (SData == nullptr || SData->LevelList.empty()) {
        return 0;
    }
    return SData->LevelList[static_cast<std::size_t>(ListIndex(SData->LevelList.size()))];
}

int CollectionData::BuffType() const {
    return SData != nullptr ? SData->BuffType : 0;
}

float CollectionData::BuffValue() const {
    if (SData == nullptr || SData->BuffValue.empty()) {
        return 0.0f;
    }
    return SData->BuffValue[static_cast<std::size_t>(ListIndex(SData->BuffValue.size()))];
}

bool CollectionData::Activated() const {
    return Level() > 0;
}

// Without a save record no pieces are held, so only a requirement of zero passes.
bool CollectionData::Activatable() const {
    if (UData == nullptr) {
        return PieceMaxNum() <= 0;
    }
    return Level() == 0 && PieceNum() >= PieceMaxNum();
}

// The MaxLevel check is needed because PieceMaxNum repeats the last entry at the top level, where
// enough pieces would otherwise pass.
bool CollectionData::Upgradable() const {
    return UData != nullptr && Level() > 0 && Level() < MaxLevel() && PieceNum() >= PieceMaxNum();
}

bool CollectionData::IsMaxLevel() const {
    return UData != nullptr && Level() > 0 && Level() == MaxLevel();
}

}  // namespace hx
