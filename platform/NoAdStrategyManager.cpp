/*
 * Answers how long, how well paid and how likely the ad boxes are, switching on the saved
 * NoMoreAds flag. Once the flag is set, getIntervalTime and getRewardRate load the kind's record,
 * move it on and write it back, so asking is itself a step and a caller should ask once per box.
 * getAppearRate changes nothing. The state lives in the game data, not in the singleton, so it
 * follows whatever save is loaded.
 */
#include "platform/NoAdStrategyManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "net/ServerUtil.h"

namespace hx {

namespace {

GameData& Data() {
    return GameDataManager::Instance().GetGameData();
}

bool NoMoreAds() {
    return Data().playerInfo.NoMoreAds;
}

// The integer "maxTime" of the remote item's "config", or the default.
int MaxTime(ERemoteCfg iItem, int iDefault) {
    // Every level is checked before use, so a missing item, a "config" that is no object or a
    // value such as "90" or 90.5 falls through to the default.
    if (auto entry = ServerUtil::GetRemoteConfigByCfgId(iItem)) {
        auto config = entry->find("config");
        if (config != entry->end() && config->is_object()) {
            auto value = config->find("maxTime");
            if (value != config->end() && value->is_number_integer()) {
                // A negative value becomes 0. The upper bound of half the int range leaves room
                // for the factor 1.5 that getIntervalTime applies: 1073741823 * 1.5 still fits an
                // int.
                const long long v = value->get<long long>();
                return static_cast<int>(
                    std::clamp<long long>(v, 0, std::numeric_limits<int>::max() / 2));
            }
        }
    }
    return iDefault;
}

}  // namespace

NoAdStrategyManager& NoAdStrategyManager::Instance() {
    static NoAdStrategyManager instance;
    return instance;
}

NoAdStrategyData NoAdStrategyManager::getNoAdStrategyData(ENoAdStrategy iType) const {
    const auto& records = Data().otherInfo.NoAdStrategyData;
    auto it = records.find(static_cast<int>(iType));
    if (it != records.end()) {
        return it->second;
    }
    // Without a record the starting values are built afresh from the constants and the player's
    // current intervals. They become fixed only when one of the stepping queries stores them.
    NoAdStrategyData data;
    switch (iType) {
        case ENoAdStrategy::AD_TYPE_FLOATBOX:
            data.intervalTime = static_cast<int>(ConstValue::DRIFTING_BOX_APPEAR_TIME);
            data.rewardRate = 1.0;
            break;
        case ENoAdStrategy::AD_TYPE_GOLDBOX:
            data.intervalTime = Data().playerInfo.GoldenBoxInterval;
            data.rewardRate = 1.0;
            break;
        case ENoAdStrategy::AD_TYPE_AIRDROP:
            data.intervalTime = Data().playerInfo.DropBoxInterval;
            data.rewardRate = 1.0;
            break;
        default:
            break;
    }
    return data;
}

void NoAdStrategyManager::setNoAdStrategyData(ENoAdStrategy iType, const NoAdStrategyData& iData) {
    Data().otherInfo.NoAdStrategyData[static_cast<int>(iType)] = iData;
}

// After the purchase iOriginal is ignored and the record decides. A kind without its own case,
// such as the float box, gets its recorded interval back unchanged. The whole record is written
// back, so it has to be loaded first or the reward rate kept beside the interval would be lost.
int NoAdStrategyManager::getIntervalTime(ENoAdStrategy iType, int iOriginal) {
    if (!NoMoreAds()) {
        return iOriginal;
    }
    NoAdStrategyData data = getNoAdStrategyData(iType);
    switch (iType) {
        case ENoAdStrategy::AD_TYPE_SUPERBUILDER:
            data.intervalTime = 300;
            break;
        case ENoAdStrategy::AD_TYPE_GOLDBOX:
            data.intervalTime = MaxTime(ERemoteCfg::GoldenBox, ConstValue::AD_DEFAULT_MAX_TIME);
            break;
        case ENoAdStrategy::AD_TYPE_AIRDROP: {
            const int maxTime = MaxTime(ERemoteCfg::AirDrop, ConstValue::AIR_DEFAULT_MAX_TIME);
            // Each call adds 10 until one and a half times the maximum is reached: with a maximum
            // of 300 and a record of 445 the next answers are 450 and 450. The sum is made in long
            // long so that it cannot overflow.
            const long long grown = static_cast<long long>(data.intervalTime) + 10;
            const long long cap = static_cast<long long>(std::trunc(maxTime * 1.5));
            data.intervalTime = static_cast<int>(std::min(grown, cap));
            break;
        }
        default:
            break;
    }
    setNoAdStrategyData(iType, data);
    return data.intervalTime;
}

double NoAdStrategyManager::getRewardRate(ENoAdStrategy iType) {
    if (!NoMoreAds()) {
        return 1.0;
    }
    // The step is taken before the answer, so a record at 1.0 yields 0.95 on the first call and
    // reaches 0.5 on the tenth.
    NoAdStrategyData data = getNoAdStrategyData(iType);
    // Rounded to whole hundredths so that repeated steps land on 0.90, 0.85, ... exactly.
    data.rewardRate = std::max(std::round((data.rewardRate - 0.05) * 100.0) / 100.0, 0.5);
    setNoAdStrategyData(iType, data);
    return data.rewardRate;
}

int NoAdStrategyManager::getAppearRate(ENoAdStrategy iType, int iOriginal) const {
    if (!NoMoreAds()) {
        return iOriginal;
    }
    switch (iType) {
        case ENoAdStrategy::AD_TYPE_FLOATBOX:
            return 25;
        case ENoAdStrategy::AD_TYPE_GEMBAG:
            return 10;
        default:
            return iOriginal;
    }
}

}  // namespace hx
