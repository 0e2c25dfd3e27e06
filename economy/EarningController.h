// The idle economy's income: the museum collection buffs (a sum per kind), the total buff and
// its components, the merge board's gold per second, gold per laid brick, the special guests'
// idle and spot income, friends' steal and water gains, the coins of a rewarded ad, the two
// offline settlements, the day change and the drop-box cooldown. It keeps no saved state: every
// result is computed from the saved records, the configuration rows and the board at the call.
//
// Gold is decimal text of any length. Every formula that scales an amount by a factor keeps the
// factor the rules compute (in single or double precision) and applies it at its exact value
// (NumberUtil's exact decimals), so no digit of a long amount is lost.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/ClassExtension.h"
#include "data/save/CollectionBuffType.h"

namespace hx {

enum class PlatformUnitState : int;
enum class WorkerType : int;
class EntityData_SpecialGuestLvlUpbyCoinCfg;
class EntityData_ManCfg;
class GameData;

class EarningController : public ClassExtension {
  public:
    static EarningController& Instance();
    static void ResetInstance();

    // The clock (Unix seconds) and the random source (a whole number in [lo, hi]) the rules
    // use; tests install their own. Empty restores the defaults (the app clock, a seeded
    // generator).
    void SetClock(std::function<std::int64_t()> iNow);
    void SetRandom(std::function<int(int lo, int hi)> iRandom);

    // Collection buffs.
    void ClearCollectionBuff();
    void AddCollectionBuffByType(int iBuffType, float iValue);
    float GetCollectionBuff(int iBuffType) const;
    float GetCollectionBuff(CollectionBuffType iBuffType) const {
        return GetCollectionBuff(static_cast<int>(iBuffType));
    }

    // The components of the total buff and their product.
    double GetHouseBuff();
    double GetOrnaBuff();
    double GetFriendBuff();
    double GetSkinBuff();
    double GetEventPurchaseBuff();
    double GetRebornBuff();
    double GetTotalBuff();

    // Gold per second of one worker of the item id (0 for an unknown id), as a double for
    // display; the sums below use its exact decimal.
    double CalculateGoldPerSecPerWorkById(int iId);
    // The same, floored.
    std::string CalculateGoldPerSecById(int iId);
    // Gold per delivery: gold per second x the worker's LoadingSpeed, floored.
    std::string CalculateGoldPerWorkById(int iId);
    // Board gold per second over the slots in that state (None: every slot) holding a worker,
    // floored; "0" without a board.
    std::string GetPlatformGoldPerSecByState(PlatformUnitState iState);
    std::string GetPlatformGoldPerSec();
    // Gold per second of the workers out on the island (slots Used).
    std::string GetCollectGoldPerSec();
    // The sum of the plain Gold values of those slots (no buff, no floor), exactly and as a
    // double.
    std::string GetPlatformAtkSumTextByState(PlatformUnitState iState);
    double GetPlatformAtkSumByState(PlatformUnitState iState);
    // Board gold per second x seconds.
    std::string getWorkEarning(long long iSeconds);
    // Gold paid for one laid brick of the block.
    std::string GetGoldPerBrick(int buildIndex);
    // The top bar's income: collected gold per second plus the special guests' idle income,
    // exactly, before any rounding.
    std::string GetTopIncomeExact();

    // Special guests.
    double CalculateSpecialIdlePerSec();
    double CalculateSpecialIdlePerSecById(int iGuestId, int iLevel);
    std::shared_ptr<EntityData_SpecialGuestLvlUpbyCoinCfg> GetSpecialGuestLvUpCoinCfgById(
        int iGuestId, int iLevel);
    std::string CalculateGoldPerSec(int iGuestId, int iHouseId, int iIndex, WorkerType iType);
    float CalculateBrickPerSec(int iGuestId, int iHouseId, int iIndex, WorkerType iType);
    bool CalculateProduct(int iGuestId, long long iSeconds, int iHouseId, int iIndex,
                          WorkerType iType, std::string& oGold, int& oMaterial);
    std::string CalculateGold(int iGuestId, long long iSeconds, int iHouseId, int iIndex,
                              WorkerType iType);
    int CalculateMaterial(int iGuestId, long long iSeconds, int iHouseId, int iIndex,
                          WorkerType iType);
    int GetMaxHarvestTime(int iGuestId, int iCropId);
    int GetMinHarvestTime(int iGuestId, int iCropId);

    // Friends' gains.
    std::string GetStealGainValue(int iFriendLevel, int iHouseId, int iIndex, int iGuestId,
                                  int iCropId, long long iBeginTime, int iAccumulateSeconds);
    std::string GetWaterGainValue(int iFriendLevel, int iHouseId, int iIndex, int iGuestId,
                                  int iCropId, long long iBeginTime, int iAccumulateSeconds);
    std::string GetWateredGainValue(int iAccumulateSeconds);

    // Coins offered for a rewarded ad.
    std::string GetAdRewardCoins(float iMergeRate);

    // The full offline settlement, and the event scene's reduced one.
    void CalculateOffline();
    void CalculateOfflineGoldReward();
    // The seconds the last settlement counted (0 when it only stamped).
    long long LastOfflineSeconds() const { return _lastOfflineSeconds; }
    // Opens the offline panel for the gold not yet collected, when there is any (also after a
    // restart with the panel left open).
    void ShowPendingOfflineGold();
    // Pays the pending offline gold times the multiplier, clears it and saves in one go; false
    // (nothing paid) when nothing is pending.
    bool PayPendingOfflineGold(int iMultiplier);
    // Day change bookkeeping.
    void CheckSameDay();
    // A new drop-box interval, 25 to 34 seconds.
    float GetDefultMaxCD();
    // Advances the drop-box cooldown; true when boxes were added.
    bool DorpBoxCD(float iDeltaTime, float iInterval);

    // Always 1 (with an info line).
    double GetCollectMaxWorkerBrickPerSec();

    // The clock and the random source of the economy (the boosts and rewards use them too).
    std::int64_t Now() const;
    int Random(int iLo, int iHi);

  private:
    GameData& gameData();
    // (kind + 1) in single precision, widened.
    double Factor(CollectionBuffType iKind) const;
    // Exact gold per second of one worker row.
    std::string WorkerGoldExact(const EntityData_ManCfg& iRow, double iTotalBuff, double iReborn);
    // Exact board gold per second (None: every slot), before the floor.
    std::string BoardGoldExact(PlatformUnitState iState);
    // Reports a missing row of the spot income to the server's error log; gives "0".
    std::string ReportMissing(const char* iFormat, int iId);
    long long OfflineSeconds(long long iNow);
    void OfflineGold(long long iSeconds);
    void OfflineDropBoxes(long long iSeconds);
    void OfflineSpeedUP(long long iLastLogin, long long iNow);
    int FriendGap(int iFriendLevel);

    std::map<CollectionBuffType, float> TotalCollectionBuff;
    std::map<int, std::map<int, std::shared_ptr<EntityData_SpecialGuestLvlUpbyCoinCfg>>> coinLvDic;
    std::function<std::int64_t()> _now;
    std::function<int(int, int)> _random;
    long long _lastOfflineSeconds = 0;
    static std::unique_ptr<EarningController> instance_;
};

}  // namespace hx
