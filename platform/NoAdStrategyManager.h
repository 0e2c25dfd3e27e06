// After the no-ads purchase the timed ad boxes (air drop, golden box, drifting box) come less
// often and pay less. Before it every query answers the caller's own value. The records are
// kept per kind in the miscellaneous record (OtherDataInfo::NoAdStrategyData).
#pragma once

#include "data/save/NoAdStrategyData.h"

namespace hx {

enum class ENoAdStrategy : int {
    AD_TYPE_AIRDROP = 0,
    AD_TYPE_GOLDBOX = 1,
    AD_TYPE_FLOATBOX = 2,
    AD_TYPE_SUPERBUILDER = 3,
    AD_TYPE_GEMBAG = 4
};

class NoAdStrategyManager {
  public:
    static NoAdStrategyManager& Instance();

    // The interval the box uses next (stored).
    int getIntervalTime(ENoAdStrategy iType, int iOriginal);
    // The multiplier of the box's payout, lower by 0.05 per call down to 0.5 (stored).
    double getRewardRate(ENoAdStrategy iType);
    // The chance in percent that the box shows up.
    int getAppearRate(ENoAdStrategy iType, int iOriginal) const;

    // The record of the kind; a default one (not stored) when there is none.
    NoAdStrategyData getNoAdStrategyData(ENoAdStrategy iType) const;
    void setNoAdStrategyData(ENoAdStrategy iType, const NoAdStrategyData& iData);
};

}  // namespace hx
