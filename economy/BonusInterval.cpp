/*
 * Takes the bounds and the starting time of a bonus wait from the remote configuration and moves
 * an interval up or down inside those bounds. Nothing is kept here: the interval and the decline
 * count belong to the caller, who passes the same pair to AddTime and SubTime. Each of these
 * clamps first and then lets NoAdStrategyManager replace the result, which is where the next step
 * starts.
 */
#include "economy/BonusInterval.h"

#include <algorithm>
#include <limits>
#include <optional>

#include "core/Format.h"
#include "core/GameLog.h"
#include "net/ServerUtil.h"

namespace hx {

namespace {

// The integer member of the remote "config" object: none when the entry, the object or the
// member is missing; a member that is there but not a whole number in int range counts as
// unusable (-1).
std::optional<long long> ConfigInt(const engine::json::Document& iEntry, const char* iKey) {
    auto config = iEntry.find("config");
    if (config == iEntry.end() || !config->is_object()) {
        return std::nullopt;
    }
    auto value = config->find(iKey);
    if (value == config->end()) {
        return std::nullopt;
    }
    if (!value->is_number_integer()) {
        return -1;
    }
    const long long v = value->get<long long>();
    // Only the upper end is checked here. Negative values pass through because both callers refuse
    // them, so their casts to int lose nothing.
    return v > std::numeric_limits<int>::max() ? -1 : v;
}

bool HasConfig(const engine::json::Document& iEntry) {
    auto config = iEntry.find("config");
    return config != iEntry.end() && config->is_object();
}

}  // namespace

BonusBounds BonusInterval::RefreshCfgValue(ERemoteCfg iId, const BonusBounds& iDefaults,
                                           const char* iOwner) {
    auto entry = ServerUtil::GetRemoteConfigByCfgId(iId);
    // Having no config object is an ordinary case and stays silent; the warning below is for one
    // that is there but unusable.
    if (!entry || !HasConfig(*entry)) {
        return iDefaults;
    }
    const auto min = ConfigInt(*entry, "minTime");
    const auto reduce = ConfigInt(*entry, "reduceTime");
    const auto max = ConfigInt(*entry, "maxTime");
    // The three values are taken together or not at all: a config with minTime 60 and maxTime 300
    // but no reduceTime gives the built-in set, not a mix.
    if (min && reduce && max && *min > 0 && *max > 0 && *reduce >= 0 && *min <= *max) {
        return BonusBounds{static_cast<int>(*min), static_cast<int>(*max),
                           static_cast<int>(*reduce)};
    }
    GameLog::Warning(iOwner, Format("RefreshCfgValue():remote bounds min {0}, reduce {1}, max {2} "
                                    "are not usable; the built-in {3}, {4}, {5} apply",
                                    min.value_or(-1), reduce.value_or(-1), max.value_or(-1),
                                    iDefaults.MinTime, iDefaults.ReduceTime, iDefaults.MaxTime));
    return iDefaults;
}

int BonusInterval::OriginalTime(ERemoteCfg iId, int iDefault, const char* iOwner) {
    auto entry = ServerUtil::GetRemoteConfigByCfgId(iId);
    if (!entry || !HasConfig(*entry)) {
        return iDefault;
    }
    const auto original = ConfigInt(*entry, "originalTime");
    if (original && *original > 0) {
        return static_cast<int>(*original);
    }
    GameLog::Warning(iOwner, Format("remote originalTime {0} is not usable; {1} applies",
                                    original.value_or(-1), iDefault));
    return iDefault;
}

int BonusInterval::Lengthened(int iInterval, const BonusBounds& iBounds) {
    // The sum is made in 64 bits so that it cannot overflow. With bounds 60 to 300 and a step of
    // 30, 280 becomes 300, and 10 becomes 60 rather than 40.
    const long long longer = std::min<long long>(
        static_cast<long long>(iInterval) + iBounds.ReduceTime, iBounds.MaxTime);
    return static_cast<int>(std::max<long long>(longer, iBounds.MinTime));
}

int BonusInterval::Shortened(int iInterval, const BonusBounds& iBounds) {
    // With the same bounds 70 becomes 60, and 400 becomes 300 because 370 is still above the
    // maximum.
    const long long shorter = std::max<long long>(
        static_cast<long long>(iInterval) - iBounds.ReduceTime, iBounds.MinTime);
    return static_cast<int>(std::min<long long>(shorter, iBounds.MaxTime));
}

void BonusInterval::AddTime(int& ioInterval, int& ioDeclines, const BonusBounds& iBounds,
                            ENoAdStrategy iKind) {
    ++ioDeclines;
    // The count runs on after a hit, so declines 3, 6 and 9 lengthen the wait until SubTime sets
    // it back to 0.
    if (ioDeclines % 3 == 0) {
        ioInterval = Lengthened(ioInterval, iBounds);
    }
    ioInterval = NoAdStrategyManager::Instance().getIntervalTime(iKind, ioInterval);
}

void BonusInterval::SubTime(int& ioInterval, int& ioDeclines, const BonusBounds& iBounds,
                            ENoAdStrategy iKind) {
    ioDeclines = 0;
    ioInterval = Shortened(ioInterval, iBounds);
    ioInterval = NoAdStrategyManager::Instance().getIntervalTime(iKind, ioInterval);
}

}  // namespace hx
