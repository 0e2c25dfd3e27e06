// The adaptive wait of a bonus box (the balloon's float box and the board's golden box): every
// third decline in a row lengthens it by ReduceTime, a watched video shortens it, both within
// [MinTime, MaxTime]; the no-ads strategy has the last word. A remote configuration may set the
// bounds; bounds that are not usable (not positive, a negative step, or min above max) are
// refused with a warning and the built-in ones apply.
#pragma once

#include "net/ResUserLoginData.h"
#include "platform/NoAdStrategyManager.h"

namespace hx {

struct BonusBounds {
    int MinTime = 0;
    int MaxTime = 0;
    int ReduceTime = 0;
};

class BonusInterval {
  public:
    // The remote "config" bounds of the id when usable, else iDefaults.
    static BonusBounds RefreshCfgValue(ERemoteCfg iId, const BonusBounds& iDefaults,
                                       const char* iOwner);
    // The remote "originalTime" of the id when it is positive, else iDefault.
    static int OriginalTime(ERemoteCfg iId, int iDefault, const char* iOwner);
    // The interval one step longer or shorter, within the bounds.
    static int Lengthened(int iInterval, const BonusBounds& iBounds);
    static int Shortened(int iInterval, const BonusBounds& iBounds);
    // A decline: counts it, lengthens on every third, then the no-ads rule of the kind.
    static void AddTime(int& ioInterval, int& ioDeclines, const BonusBounds& iBounds,
                        ENoAdStrategy iKind);
    // A video: the count starts over, the interval shortens, then the no-ads rule.
    static void SubTime(int& ioInterval, int& ioDeclines, const BonusBounds& iBounds,
                        ENoAdStrategy iKind);
};

}  // namespace hx
