/*
 * Works out gold and material rates for the board, special guests, friends' visits and ads, and
 * settles the time spent away. Gold is mostly carried as decimal strings through NumberUtil, so
 * large sums keep their digits, while buffs are doubles turned into factors. CalculateOffline and
 * CalculateOfflineGoldReward measure from the stored OfflineTime stamp, add gold to a pending
 * record and move the stamp; ShowPendingOfflineGold displays that record and PayPendingOfflineGold
 * pays and clears it. Game state lives in the save behind gameData(), while the controller itself
 * holds the collection buffs, a lookup cache, the clock and random hooks and the last offline
 * length.
 */
#include "economy/EarningController.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <random>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_BuildingResStepReqCfgMgr.h"
#include "data/config/EntityData_CropsCfgMgr.h"
#include "data/config/EntityData_FarmLandCfgMgr.h"
#include "data/config/EntityData_FishingSpotCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_IslandCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpbyCoinCfgMgr.h"
#include "data/config/EntityData_TouristSpotCfgMgr.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/PlatformUnitState.h"
#include "data/save/SpecialGuestInfo.h"
#include "data/save/WarPlatformInfo.h"
#include "data/save/WorkerType.h"
#include "economy/UIOffLineLayer.h"
#include "merge/MergeController.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "progression/ArchivementMgr.h"
#include "progression/GuideManager.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

std::unique_ptr<EarningController> EarningController::instance_;

// Created on first use. ResetInstance destroys the object with its buffs, hooks and cache, so a
// reference taken earlier must not be used after it; the next call starts empty.
EarningController& EarningController::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<EarningController>();
    }
    return *instance_;
}

void EarningController::ResetInstance() {
    instance_.reset();
}

namespace {

// Configuration cells may carry quotes or blanks around the digits.
std::string Trim(const std::string& s) {
    const auto first = s.find_first_not_of("\" ");
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of("\" ") - first + 1);
}

bool InEvent() {
    return BuildingManager::Instance().isEventScene;
}

// The ids of a "1;2;3" cell, one per work place; an entry that is not a number counts 0.
std::vector<int> SplitIds(const std::string& iCell) {
    std::vector<int> ids;
    std::size_t start = 0;
    // The loop also visits the empty tail after a last semicolon, and the test below drops it:
    // "1;2;" gives 1, 2. An empty entry in the middle is kept as 0, so "1;;3" gives 1, 0, 3 and
    // later work places keep their index.
    while (start <= iCell.size()) {
        const std::size_t end = std::min(iCell.find(';', start), iCell.size());
        const std::string part = Trim(iCell.substr(start, end - start));
        if (!part.empty() || end < iCell.size()) {
            int value = 0;
            // At most nine characters, so std::stoi cannot overflow; longer numbers and ones with
            // a point count 0.
            if (NumberUtil::IsDecimal(part) && part.find('.') == std::string::npos &&
                part.size() < 10) {
                value = std::stoi(part);
            }
            ids.push_back(value);
        }
        start = end + 1;
    }
    return ids;
}

}  // namespace

GameData& EarningController::gameData() {
    // Not cached: the root is made anew when a save is reloaded.
    return GameDataManager::Instance().GetGameData();
}

void EarningController::SetClock(std::function<std::int64_t()> iNow) {
    _now = std::move(iNow);
}

void EarningController::SetRandom(std::function<int(int, int)> iRandom) {
    _random = std::move(iRandom);
}

std::int64_t EarningController::Now() const {
    return _now ? _now() : TimeUtil::GetTimeStamp(true);
}

// Both ends can be drawn, and iLo must not exceed iHi. A replacement set by SetRandom gets the
// same inclusive bounds.
int EarningController::Random(int iLo, int iHi) {
    if (_random) {
        return _random(iLo, iHi);
    }
    static std::mt19937 generator{std::random_device{}()};
    return std::uniform_int_distribution<int>(iLo, iHi)(generator);
}

// ---- Collection buffs --------------------------------------------------------------------

void EarningController::ClearCollectionBuff() {
    TotalCollectionBuff.clear();
}

// Values of one type add up, so a refill without ClearCollectionBuff first would count them twice.
void EarningController::AddCollectionBuffByType(int iBuffType, float iValue) {
    TotalCollectionBuff[static_cast<CollectionBuffType>(iBuffType)] += iValue;
}

float EarningController::GetCollectionBuff(int iBuffType) const {
    auto found = TotalCollectionBuff.find(static_cast<CollectionBuffType>(iBuffType));
    return found == TotalCollectionBuff.end() ? 0.0f : found->second;
}

// Turns a share into a multiplier: 0.25 gives 1.25, and no buff gives a neutral 1.
double EarningController::Factor(CollectionBuffType iKind) const {
    return static_cast<double>(GetCollectionBuff(iKind) + 1.0f);
}

// ---- Total buff --------------------------------------------------------------------------

double EarningController::GetHouseBuff() {
    // Unlike the ornament, friend, skin and purchase parts, this is the multiplier itself:
    // GetTotalBuff adds no 1 to it, so an achievement buff of 0 makes the whole total 0.
    const float achieve = gameData().playerInfo.GetGoldBuffAchieve();
    return static_cast<double>(achieve * (GetCollectionBuff(CollectionBuffType::buildStep) + 1.0f));
}

// Rows add up before the collection buff scales them: 0.1 and 0.2 with a buff of 0.5 give 0.3 x
// 1.5 = 0.45. An id without a row is logged and adds nothing.
double EarningController::GetOrnaBuff() {
    if (InEvent()) {
        return 0.0;
    }
    float sum = 0.0f;
    for (const auto& [id, seen] : gameData().otherInfo.OrnamentsDic) {
        const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(id);
        if (row == nullptr) {
            E(" error ornamentID {0}", id);
            continue;
        }
        sum += row->GoldBuff;
    }
    return static_cast<double>(sum * (GetCollectionBuff(CollectionBuffType::ornament) + 1.0f));
}

double EarningController::GetFriendBuff() {
    return static_cast<double>(
        ConstValue::FRIEND_BUFF_RATE *
        static_cast<float>(SocialContactManager::Instance().GetFbFriendCount()));
}

// Owned avatars are looked up in the ornament table. This part also counts in event scenes, and an
// id without a row is passed over silently.
double EarningController::GetSkinBuff() {
    float sum = 0.0f;
    for (int id : gameData().playerInfo.OwnedAvatarList) {
        if (const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(id)) {
            sum += row->GoldBuff;
        }
    }
    return static_cast<double>(sum);
}

double EarningController::GetEventPurchaseBuff() {
    if (!InEvent()) {
        return 0.0;
    }
    const EventPurchaseInfo* purchase = gameData().playerInfo.GetCurEventPurchaseInfo();
    return purchase != nullptr && purchase->IncomeBuff ? 1.0 : 0.0;
}

// A multiplier kept out of GetTotalBuff, so a caller that wants it must apply it too; 1 is
// neutral.
double EarningController::GetRebornBuff() {
    if (gameData().otherInfo.MaxIslandId > ConstValue::INITIAL_ISLAND_ID) {
        return Factor(CollectionBuffType::manGoldAfterReborn);
    }
    return 1.0;
}

// The parts multiply and do not add: a house factor of 2 with an ornament buff of 0.1 and a friend
// buff of 0.5 gives 2 x 1.1 x 1.5 = 3.3. The island buff is left at 0 in event scenes or when its
// row is missing.
double EarningController::GetTotalBuff() {
    double island = 0.0;
    if (!InEvent()) {
        if (const auto row =
                EntityData_IslandCfgMgr::Instance().GetDataByID(gameData().otherInfo.IslandId)) {
            island = static_cast<double>(row->CoinBuff);
        }
    }
    double total = GetHouseBuff();
    total *= GetOrnaBuff() + 1.0;
    total *= GetFriendBuff() + 1.0;
    total *= GetSkinBuff() + 1.0;
    total *= GetEventPurchaseBuff() + 1.0;
    total *= island + 1.0;
    total *= Factor(CollectionBuffType::manGold);
    return total;
}

// ---- Board income ------------------------------------------------------------------------

std::string EarningController::WorkerGoldExact(const EntityData_ManCfg& iRow, double iTotalBuff,
                                               double iReborn) {
    const std::string gold = Trim(iRow.Gold);
    if (!NumberUtil::IsDecimal(gold)) {
        E("worker {0} has no gold per second (\"{1}\")", iRow.ID, iRow.Gold);
        return "0";
    }
    return NumberUtil::DecimalMulFactor(NumberUtil::DecimalMulFactor(gold, iTotalBuff), iReborn);
}

double EarningController::CalculateGoldPerSecPerWorkById(int iId) {
    const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(iId);
    if (row == nullptr) {
        return 0.0;
    }
    return NumberUtil::DecimalToDouble(WorkerGoldExact(*row, GetTotalBuff(), GetRebornBuff()));
}

std::string EarningController::CalculateGoldPerSecById(int iId) {
    const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(iId);
    if (row == nullptr) {
        return "0";
    }
    return NumberUtil::DecimalFloor(WorkerGoldExact(*row, GetTotalBuff(), GetRebornBuff()));
}

std::string EarningController::CalculateGoldPerWorkById(int iId) {
    const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(iId);
    if (row == nullptr) {
        return "0";
    }
    const std::string perSecond = WorkerGoldExact(*row, GetTotalBuff(), GetRebornBuff());
    // The exact rate is multiplied before flooring: 1.5 per second at a LoadingSpeed of 3 gives 4,
    // where flooring first would give 3.
    return NumberUtil::MulFactorFloor(perSecond, static_cast<double>(row->LoadingSpeed));
}

std::string EarningController::BoardGoldExact(PlatformUnitState iState) {
    WarPlatformInfo* board = gameData().GetMergeItemsInfo();
    if (board == nullptr) {
        return "0";
    }
    // The buff is the same for every worker: f x (Gold x T) = Gold x (T x f) exactly.
    const std::string factor = NumberUtil::DecimalMul(NumberUtil::ExactDecimal(GetTotalBuff()),
                                                      NumberUtil::ExactDecimal(GetRebornBuff()));
    std::string sum = "0";
    for (const PlatformUnitInfo& slot : board->unitInfoList) {
        // Slots with an id of 1000 or less add nothing. None as iState means no filter, so slots
        // in any state count.
        if (slot.ItemId <= 1000 || (iState != PlatformUnitState::None && slot.State != iState)) {
            continue;
        }
        const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(slot.ItemId);
        if (row == nullptr) {
            continue;
        }
        const std::string gold = Trim(row->Gold);
        if (!NumberUtil::IsDecimal(gold)) {
            E("worker {0} has no gold per second (\"{1}\")", row->ID, row->Gold);
            continue;
        }
        // Fractions are summed before the result is floored: two workers at 0.5 give 1 per second,
        // not 0.
        sum = NumberUtil::DecimalAdd(sum, NumberUtil::DecimalMul(gold, factor));
    }
    return sum;
}

std::string EarningController::GetPlatformGoldPerSecByState(PlatformUnitState iState) {
    return NumberUtil::DecimalFloor(BoardGoldExact(iState));
}

std::string EarningController::GetPlatformGoldPerSec() {
    return GetPlatformGoldPerSecByState(PlatformUnitState::None);
}

std::string EarningController::GetCollectGoldPerSec() {
    return GetPlatformGoldPerSecByState(PlatformUnitState::Used);
}

// Adds the plain Gold cells with no buff; the guest formulas apply their own factors to it. Cells
// that are no number are passed over without a log.
std::string EarningController::GetPlatformAtkSumTextByState(PlatformUnitState iState) {
    WarPlatformInfo* board = gameData().GetMergeItemsInfo();
    std::string sum = "0";
    if (board == nullptr) {
        return sum;
    }
    for (const PlatformUnitInfo& slot : board->unitInfoList) {
        if (slot.ItemId <= 1000 || (iState != PlatformUnitState::None && slot.State != iState)) {
            continue;
        }
        if (const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(slot.ItemId)) {
            const std::string gold = Trim(row->Gold);
            if (NumberUtil::IsDecimal(gold)) {
                sum = NumberUtil::DecimalAdd(sum, gold);
            }
        }
    }
    return sum;
}

double EarningController::GetPlatformAtkSumByState(PlatformUnitState iState) {
    return NumberUtil::DecimalToDouble(GetPlatformAtkSumTextByState(iState));
}

std::string EarningController::getWorkEarning(long long iSeconds) {
    if (iSeconds <= 0) {
        return "0";
    }
    return NumberUtil::GalaxyMut(GetPlatformGoldPerSec(), std::to_string(iSeconds));
}

std::string EarningController::GetTopIncomeExact() {
    return NumberUtil::DecimalAdd(BoardGoldExact(PlatformUnitState::Used),
                                  NumberUtil::ExactDecimal(CalculateSpecialIdlePerSec()));
}

std::string EarningController::GetGoldPerBrick(int buildIndex) {
    const auto row = HouseController::GetCurrentBuildingResStepReqCfg(buildIndex);
    if (row == nullptr) {
        return ReportMissing("stepCfg Err:{0}\n{1}", buildIndex);
    }
    std::string price = Trim(row->BrickPrice);
    if (!NumberUtil::IsDecimal(price) || price.find('.') != std::string::npos) {
        return ReportMissing("brickPrice Err:{0}\n{1}", row->ID);
    }
    price = NumberUtil::DecimalFloor(price);
    // Steps after STEP_START_ID may get a lower price taken from current income. Without a house,
    // a valid block index or bricks, candidate stays equal to price and nothing changes.
    if (row->ID > ConstValue::STEP_START_ID) {
        std::string candidate = price;
        DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
        if (house != nullptr && buildIndex >= 0 && buildIndex < house->BuildBlockCount()) {
            engine::GameObject* block = house->Blocks[static_cast<std::size_t>(buildIndex)].Get();
            const int n =
                block != nullptr ? static_cast<int>(block->GetTransform().ChildCount()) : 0;
            E("Current BlockCount is : {0}", n);
            // A block without bricks keeps the row's price (no division by zero).
            if (n > 0) {
                // Two seconds of board income shared among the bricks: 500 per second over 40
                // bricks gives 1000 / 40 = 25.
                candidate = NumberUtil::GalaxyDiv(
                    NumberUtil::GalaxyMut(GetPlatformGoldPerSec(), "2"), std::to_string(n));
                if (NumberUtil::Compare("1", candidate)) {
                    I("perBrickGold is less then 1");
                    candidate = std::string(1, '1');  // not = "1": GCC 12 -Wrestrict at -O3
                }
            }
        }
        // The candidate can lower the row's price but never raise it. The collection factor is
        // applied afterwards, to whichever price is left.
        if (NumberUtil::Compare(price, candidate)) {
            I("reset orgPrice Gold : {0} -> {1}", NumberUtil::UnitFormat(price),
              NumberUtil::UnitFormat(candidate));
            price = candidate;
        }
    }
    return NumberUtil::CvtDecimal(
        NumberUtil::DecimalMulFactor(price, Factor(CollectionBuffType::goldPerBuild)));
}

// ---- Special guests ----------------------------------------------------------------------

std::shared_ptr<EntityData_SpecialGuestLvlUpbyCoinCfg>
EarningController::GetSpecialGuestLvUpCoinCfgById(int iGuestId, int iLevel) {
    if (iLevel <= 0) {
        return nullptr;
    }
    // Built on first use and kept for the controller's life, so rows added afterwards are not seen
    // until ResetInstance. Of two rows with the same ProduceType and Level, the one read last
    // stays.
    if (coinLvDic.empty()) {
        for (const auto& [key_, row] :
             EntityData_SpecialGuestLvlUpbyCoinCfgMgr::Instance().Dict()) {
            coinLvDic[row->ProduceType][row->Level] = row;
        }
    }
    const auto guest = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    if (guest == nullptr) {
        return nullptr;
    }
    const auto type = coinLvDic.find(guest->ProduceType);
    if (type == coinLvDic.end()) {
        return nullptr;
    }
    const auto level = type->second.find(iLevel);
    return level == type->second.end() ? nullptr : level->second;
}

double EarningController::CalculateSpecialIdlePerSecById(int iGuestId, int iLevel) {
    const auto row = GetSpecialGuestLvUpCoinCfgById(iGuestId, iLevel);
    if (row == nullptr) {
        return 0.0;
    }
    if (InEvent()) {
        const auto star = EntityData_SpecialGuestLvlUpCfgMgr::Instance().GetDataByID(
            ConstValue::SPECILAL_MAX_LEVEL * iGuestId + iLevel);
        if (star == nullptr) {
            return 0.0;
        }
        // In events the idle rate is a share of the unbuffed Gold of the whole board: 0.02 of a
        // sum of 5000 gives 100 per second.
        return static_cast<double>(star->IdleProduce) *
               GetPlatformAtkSumByState(PlatformUnitState::None);
    }
    return Factor(CollectionBuffType::specialIdle) *
           NumberUtil::DecimalToDouble(Trim(row->IdleProduce));
}

double EarningController::CalculateSpecialIdlePerSec() {
    double sum = 0.0;
    for (const auto& [id, guest] : gameData().specialGuestInfo.guestInfoDict) {
        sum += CalculateSpecialIdlePerSecById(guest.Id(), guest.ExpLevel());
    }
    // Written as a negation so that a NaN sum also returns 0. A positive sum is raised to at least
    // 1: 0.3 becomes 1.
    if (!(sum > 0.0)) {
        return 0.0;
    }
    return std::max(sum, 1.0);
}

// Gives back "0" so that callers can return it straight away as their gold. iFormat takes the id
// as {0} and the class name as {1}.
std::string EarningController::ReportMissing(const char* iFormat, int iId) {
    const std::string text = FormatArgs(iFormat, {std::to_string(iId), "EarningController"});
    E("{0}", text);
    ServerUtil::UploadErrorLogToServer(text, 0);
    return "0";
}

namespace {

// inList says that the index fell inside the house's id list, id 0 in a listed place marks an
// entry without a usable id, and missing marks an id whose row is absent. gold is trimmed cell
// text, so it must pass IsDecimal before any arithmetic.
struct Spot {
    bool inList = false;
    int id = 0;
    std::string gold = "0";
    float material = 0.0f;
    bool missing = false;
};

// Works for a manager whose rows carry GoldProduce and MaterialProduce. An index outside the list
// returns the default Spot, which CalculateGoldPerSec tells apart from a listed but empty place by
// inList.
template <class Mgr>
Spot FindSpot(const std::string& iIds, int iIndex) {
    Spot spot;
    const std::vector<int> ids = SplitIds(iIds);
    if (iIndex < 0 || iIndex >= static_cast<int>(ids.size())) {
        return spot;
    }
    spot.inList = true;
    spot.id = ids[static_cast<std::size_t>(iIndex)];
    if (spot.id == 0) {
        return spot;
    }
    const auto row = Mgr::Instance().GetDataByID(spot.id);
    if (row == nullptr) {
        spot.missing = true;
        return spot;
    }
    spot.gold = Trim(row->GoldProduce);
    spot.material = row->MaterialProduce;
    return spot;
}

// The spot table, buff and report text of a guest's work kind (none for other kinds).
struct SpotKind {
    WorkerType type = WorkerType::Normal;
    CollectionBuffType buff = CollectionBuffType::none;
    const char* missing = "";
};

SpotKind KindOf(WorkerType iType) {
    switch (iType) {
        case WorkerType::Fisher:
            return {iType, CollectionBuffType::fishFinal, "fishInfo Err:{0}\n{1}"};
        case WorkerType::Passenger:
            return {iType, CollectionBuffType::tourFinal, "tourInfo Err:{0}\n{1}"};
        case WorkerType::Farmer:
            return {iType, CollectionBuffType::farmFinal, "farmInfo Err:{0}\n{1}"};
        default:
            return {};
    }
}

Spot FindSpotOf(const EntityData_HouseCfg& iHouse, const SpotKind& iKind, int iIndex) {
    switch (iKind.type) {
        case WorkerType::Fisher:
            return FindSpot<EntityData_FishingSpotCfgMgr>(iHouse.FisheryIDs, iIndex);
        case WorkerType::Passenger:
            return FindSpot<EntityData_TouristSpotCfgMgr>(iHouse.TourIDs, iIndex);
        case WorkerType::Farmer:
            return FindSpot<EntityData_FarmLandCfgMgr>(iHouse.FarmLandIDs, iIndex);
        default:
            return {};
    }
}

}  // namespace

std::string EarningController::CalculateGoldPerSec(int iGuestId, int iHouseId, int iIndex,
                                                   WorkerType iType) {
    const auto guestRow = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    if (guestRow == nullptr) {
        return ReportMissing("workCfg Err:{0}\n{1}", iGuestId);
    }
    // A nonzero Produce marks a guest who makes material, so the gold is 0 and
    // CalculateBrickPerSec supplies the rate.
    if (guestRow->Produce != 0) {
        return "0";
    }
    GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuestId);
    if (guest == nullptr) {
        return ReportMissing("specialGuest Err:{0}\n{1}", iGuestId);
    }
    const auto house = EntityData_HouseCfgMgr::Instance().GetDataByID(iHouseId);
    if (house == nullptr) {
        return ReportMissing("houseCfg Err:{0}\n{1}", iHouseId);
    }
    // A negative index or the type Unkown falls back to the guest's own WorkIndex and WorkType;
    // other values let a caller ask about a different place.
    const int index = iIndex < 0 ? guest->WorkIndex() : iIndex;
    const WorkerType type = iType == WorkerType::Unkown ? guest->WorkType() : iType;
    // Still -1 after the fallback: the guest has no place to work and earns nothing.
    if (index == -1) {
        return "0";
    }
    const SpotKind kind = KindOf(type);
    const Spot spot = FindSpotOf(*house, kind, index);
    std::string a = "0";
    double b = 1.0;
    // Outside the list a stays 0 and b stays 1, so the guest still earns from the board sum. A
    // listed place with id 0 earns nothing at all.
    if (spot.inList) {
        if (spot.id == 0) {
            return "0";
        }
        if (spot.missing || !NumberUtil::IsDecimal(spot.gold)) {
            return ReportMissing(kind.missing, spot.id);
        }
        a = spot.gold;
        b = Factor(kind.buff);
    }
    // The stars of one guest form a block of SPECILAL_MAX_LEVEL ids: were that 10, guest 3 with
    // star 2 would use key 32.
    const int starKey = ConstValue::SPECILAL_MAX_LEVEL * iGuestId + guest->Star();
    const auto star = EntityData_SpecialGuestLvlUpCfgMgr::Instance().GetDataByID(starKey);
    if (star == nullptr) {
        return ReportMissing("lvCfg Err:{0}\n{1}", starKey);
    }
    // b x ((a + (a + s) x ProduceRate) x 0.1), each factor at its exact value.
    const std::string s = GetPlatformAtkSumTextByState(PlatformUnitState::None);
    // With a = 100, s = 400, a ProduceRate of 0.5 and b = 1.2: grown = 500 x 0.5 = 250, tenth =
    // 350 x 0.1 = 35, and the result is 42.
    const std::string grown = NumberUtil::DecimalMulFactor(NumberUtil::DecimalAdd(a, s),
                                                           static_cast<double>(star->ProduceRate));
    const std::string tenth = NumberUtil::DecimalMulFactor(NumberUtil::DecimalAdd(a, grown), 0.1);
    return NumberUtil::CvtDecimal(NumberUtil::DecimalMulFactor(tenth, b));
}

float EarningController::CalculateBrickPerSec(int iGuestId, int iHouseId, int iIndex,
                                              WorkerType iType) {
    const auto guestRow = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    // The counterpart of CalculateGoldPerSec: gold guests get 0 from this method. Missing rows
    // give 0 without a report.
    if (guestRow == nullptr || guestRow->Produce == 0) {
        return 0.0f;
    }
    GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuestId);
    const auto house = EntityData_HouseCfgMgr::Instance().GetDataByID(iHouseId);
    if (guest == nullptr || house == nullptr) {
        return 0.0f;  // the rows the rate needs are missing: no material
    }
    const int index = iIndex < 0 ? guest->WorkIndex() : iIndex;
    const WorkerType type = iType == WorkerType::Unkown ? guest->WorkType() : iType;
    const Spot spot = FindSpotOf(*house, KindOf(type), index);
    const auto star = EntityData_SpecialGuestLvlUpCfgMgr::Instance().GetDataByID(
        ConstValue::SPECILAL_MAX_LEVEL * iGuestId + guest->Star());
    // A guest without a spot still gets the star's MaterialAdd, and a missing star row takes away
    // just that addition.
    return spot.material + (star != nullptr ? star->MaterialAdd : 0.0f);
}

std::string EarningController::CalculateGold(int iGuestId, long long iSeconds, int iHouseId,
                                             int iIndex, WorkerType iType) {
    if (iSeconds <= 0) {
        return "0";
    }
    return NumberUtil::GalaxyMut(CalculateGoldPerSec(iGuestId, iHouseId, iIndex, iType),
                                 std::to_string(iSeconds));
}

int EarningController::CalculateMaterial(int iGuestId, long long iSeconds, int iHouseId, int iIndex,
                                         WorkerType iType) {
    const float r = CalculateBrickPerSec(iGuestId, iHouseId, iIndex, iType);
    // Under a minute counts as one minute, so the logarithm is never taken of 0.
    const long long minutes = std::max(1LL, iSeconds / 60);
    // The logarithm slows growth: a rate of 0.1 for 3600 s is 60 minutes, ln 60 is about 4.094, so
    // (0.1 + 4.094 x 0.1 x 1.4) x 60 is about 40.4, floored to 40.
    const float value = (r + std::log(static_cast<float>(minutes)) * r * 1.4f) * 60.0f;
    return std::max(0, static_cast<int>(std::floor(value)));
}

bool EarningController::CalculateProduct(int iGuestId, long long iSeconds, int iHouseId, int iIndex,
                                         WorkerType iType, std::string& oGold, int& oMaterial) {
    // Both outputs are set before the choice: -1 material marks a gold guest, and a material guest
    // leaves "0" gold. An unknown guest takes the gold path, where CalculateGoldPerSec reports it.
    oGold.assign(1, '0');
    oMaterial = -1;
    const auto guestRow = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    if (guestRow != nullptr && guestRow->Produce != 0) {
        oMaterial = CalculateMaterial(iGuestId, iSeconds, iHouseId, iIndex, iType);
    } else {
        oGold = CalculateGold(iGuestId, iSeconds, iHouseId, iIndex, iType);
    }
    return true;
}

namespace {

std::shared_ptr<EntityData_CropsCfg> CropOf(int iGuestId, int iCropId) {
    const auto guest = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    if (guest == nullptr) {
        return nullptr;
    }
    return EntityData_CropsCfgMgr::Instance().GetDataByIDAndProduceType(iCropId, guest->Type);
}

}  // namespace

int EarningController::GetMinHarvestTime(int iGuestId, int iCropId) {
    const auto crop = CropOf(iGuestId, iCropId);
    return crop != nullptr ? crop->MaturityTime : 0;
}

int EarningController::GetMaxHarvestTime(int iGuestId, int iCropId) {
    const auto crop = CropOf(iGuestId, iCropId);
    if (crop == nullptr) {
        // With 0, GetStealGainValue counts no elapsed time and its gain is 0.
        return 0;
    }
    const auto guest = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuestId);
    return guest->Produce != 0 ? crop->MaterialTime : crop->RipeningTime;
}

// ---- Friends' gains ----------------------------------------------------------------------

int EarningController::FriendGap(int iFriendLevel) {
    // A friend's level is clamped to the level table's range.
    int lowest = std::numeric_limits<int>::max();
    int highest = std::numeric_limits<int>::min();
    for (const auto& [key_, row] : EntityData_PlayerCfgMgr::Instance().Dict()) {
        lowest = std::min(lowest, row->Level);
        highest = std::max(highest, row->Level);
    }
    // An empty table leaves lowest above highest, which std::clamp must not be given, so the level
    // is used as it is. With levels 1 to 50, a friend at 80 and a user at 45, the gap is 50 - 45 =
    // 5.
    const int level = lowest <= highest ? std::clamp(iFriendLevel, lowest, highest) : iFriendLevel;
    return std::abs(level - gameData().playerInfo.UserLevel());
}

std::string EarningController::GetStealGainValue(int iFriendLevel, int, int, int iGuestId,
                                                 int iCropId, long long iBeginTime,
                                                 int iAccumulateSeconds) {
    const int maxItem = gameData().playerInfo.MaxItemId();
    const auto worker = EntityData_ManCfgMgr::Instance().GetDataByID(maxItem);
    if (worker == nullptr || !NumberUtil::IsDecimal(Trim(worker->BrickPrice))) {
        E("GetStealGainValue():工人数据不存在！(WorkerId:{0})", maxItem);
        return "0";
    }
    // Limited to 0 through GetMaxHarvestTime: a begin time in the future earns nothing, and a crop
    // past that time earns no more by waiting.
    const long long t = std::clamp<long long>(Now() - iBeginTime, 0,
                                              std::max(0, GetMaxHarvestTime(iGuestId, iCropId)));
    const std::string e = NumberUtil::GalaxyMut(GetPlatformGoldPerSec(), std::to_string(t));
    // Each level of gap adds a tenth: a gap of 3 over 60 s gives 1.3 x 60 = 78. nearbyint keeps a
    // product that lands just under a whole number from being cut down by the cast.
    const double seconds = std::nearbyint((FriendGap(iFriendLevel) * 0.1 + 1.0) *
                                          static_cast<double>(iAccumulateSeconds));
    const std::string c =
        NumberUtil::GalaxyMut(NumberUtil::DecimalFloor(Trim(worker->BrickPrice)),
                              std::to_string(std::max(0LL, static_cast<long long>(seconds))));
    // The smaller amount wins: board income over the crop's time, or the worker's BrickPrice over
    // the scaled seconds.
    return NumberUtil::Compare(e, c) ? c : e;
}

std::string EarningController::GetWaterGainValue(int iFriendLevel, int, int, int, int, long long,
                                                 int iAccumulateSeconds) {
    const int maxItem = gameData().playerInfo.MaxItemId();
    if (EntityData_ManCfgMgr::Instance().GetDataByID(maxItem) == nullptr) {
        E("GetWaterGainValue():工人数据不存在！(WorkerId:{0})", maxItem);
        return "0";
    }
    // In single precision and truncated: a gap of 11 over 60 s gives 125.99999, so 125.
    const float rate = static_cast<float>(FriendGap(iFriendLevel)) * 0.1f + 1.0f;
    const auto seconds = static_cast<long long>(rate * static_cast<float>(iAccumulateSeconds));
    return NumberUtil::GalaxyMut(GetPlatformGoldPerSec(), std::to_string(std::max(0LL, seconds)));
}

std::string EarningController::GetWateredGainValue(int iAccumulateSeconds) {
    const int maxItem = gameData().playerInfo.MaxItemId();
    const auto worker = EntityData_ManCfgMgr::Instance().GetDataByID(maxItem);
    if (worker == nullptr || !NumberUtil::IsDecimal(Trim(worker->BrickPrice))) {
        E("GetWateredGainValue():工人数据不存在！(WorkerId:{0})", maxItem);
        return "0";
    }
    return NumberUtil::GalaxyMut(NumberUtil::DecimalFloor(Trim(worker->BrickPrice)),
                                 std::to_string(std::max(0, iAccumulateSeconds)));
}

// ---- Ad coins ----------------------------------------------------------------------------

std::string EarningController::GetAdRewardCoins(float iMergeRate) {
    const int house = HouseController::GetCurrentHouseId();
    int achieveId = ArchivementMgr::GetFirstCanArchiveID(house);
    if (achieveId < 0) {
        achieveId = ArchivementMgr::GetLastArchiveID(house);
    }
    std::string cost = "0";
    if (const auto achieve = EntityData_achievementCfgMgr::Instance().GetDataByID(achieveId)) {
        cost = gameData().GetFinalBuildCost(*achieve);
        if (!NumberUtil::IsDecimal(cost)) {
            E("GetAdRewardCoins(): achievement {0} has no build cost (\"{1}\")", achieveId, cost);
            cost.assign(1, '0');
        }
    }
    // Without a step row both video factors are 0, so the build share drops out and the shortcut
    // cost alone sets the sum and its cap.
    const auto step = HouseController::GetBuildingResStepReqCfgByHouseId(house, -1);
    const double videoMax = step != nullptr ? static_cast<double>(step->VideoRewardMax) : 0.0;
    const double video = step != nullptr ? static_cast<double>(step->VideoReward) : 0.0;
    const std::string buildCap = NumberUtil::MulFactorFloor(cost, videoMax);
    const std::string buildPart = NumberUtil::MulFactorFloor(cost, video);
    std::string shortcut = MergeController::GetShortcutGoldCost();
    if (!NumberUtil::IsDecimal(shortcut)) {
        shortcut.assign(1, '0');
    }
    const std::string mergePart =
        NumberUtil::MulFactorFloor(shortcut, static_cast<double>(iMergeRate));
    const std::string mergeCap = NumberUtil::MulFactorFloor(shortcut, 10.0);
    const std::string sum = NumberUtil::GalaxyAdd(mergePart, buildPart);
    // The larger cap applies. With shortcut 100, rate 12, cost 1000, VideoReward 0.1 and
    // VideoRewardMax 0.3: sum = 1200 + 100 = 1300, cap = max(1000, 300), so r = 1000.
    const std::string cap = NumberUtil::Compare(mergeCap, buildCap) ? mergeCap : buildCap;
    std::string r = NumberUtil::Compare(sum, cap) ? cap : sum;
    GameDataManager& remote = GameDataManager::Instance();
    const double minTime = remote.GetRatioByIdWithKey(house, "adR", "minTime");
    const std::string floorByTime =
        NumberUtil::MulFactorFloor(NumberUtil::GalaxyMut(GetPlatformGoldPerSec(), "60"), minTime);
    // minTime is in minutes of board income. This minimum comes after the cap, so it can lift the
    // reward above it.
    if (!NumberUtil::Compare(r, floorByTime)) {
        r = floorByTime;
    }
    const double multi = remote.GetRatioByIdWithKey(house, "adR", "multiValue");
    // Five of the ten draws, 5 to 9, multiply the reward. Nothing is drawn unless multi is above
    // 1, which matters to a scripted SetRandom.
    if (multi > 1.0 && Random(0, 9) >= 5) {
        r = NumberUtil::MulFactorFloor(r, multi);
    }
    // Applied last, so q can push the reward past the cap or below the time minimum.
    const double q = remote.GetRatioByIdWithKey(house, "adR") * Factor(CollectionBuffType::adFinal);
    if (q != 1.0) {
        r = NumberUtil::MulFactorFloor(r, q);
    }
    return r;
}

// ---- Offline settlement ------------------------------------------------------------------

long long EarningController::OfflineSeconds(long long iNow) {
    // Stamps are 32-bit in the records; the difference is taken in 64 bits, and a stamp in the
    // future counts as no time passed.
    const long long d =
        std::max(0LL, iNow - static_cast<long long>(gameData().playerInfo.OfflineTime()));
    I("剩余时间：{0}", d);
    return d;
}

void EarningController::OfflineDropBoxes(long long iSeconds) {
    if (!GuideManager::Instance().IsCompleteModule("gamestart")) {
        return;
    }
    // One box per full 30 s and at most 10: 95 s gives 3, and 300 s or more gives 10.
    const long long boxes = std::min(iSeconds / 30, 10LL);
    for (long long i = 0; i < boxes; ++i) {
        MergeController::RandomBox();
    }
}

void EarningController::OfflineGold(long long iSeconds) {
    PlayerDataInfo& player = gameData().playerInfo;
    const long long a = std::clamp<long long>(iSeconds, 0, ConstValue::MAX_OFFLINE_TIME);
    std::string g = "0";
    if (a > 300) {
        // Pays an eighth of the time away: 3600 s gives 15 x 3600 / 120 = 450 s of income. The
        // product comes first, as 15 / 120 alone would be 0 in integers. Absences of 300 s or less
        // pay nothing.
        g = NumberUtil::GalaxyMut(GetPlatformGoldPerSec(), std::to_string(15 * a / 120));
    }
    // Below level 2 nothing is recorded, and the time is not made up later, because the callers
    // move the stamp anyway.
    if (g != "0" && player.UserLevel() >= 2) {
        const std::string gold = NumberUtil::CvtDecimal(
            NumberUtil::DecimalMulFactor(g, Factor(CollectionBuffType::offline)));
        OfflinePending* pending = player.OfflineGoldPending();
        if (pending == nullptr) {
            E("OfflineGold(): no record to keep {0} offline gold in", gold);
            return;
        }
        // Added to what an earlier settlement left uncollected, and saved with the new stamp
        // by the caller, so neither a second settlement nor a quit loses it.
        pending->gold = NumberUtil::GalaxyAdd(pending->Empty() ? "0" : pending->gold, gold);
        // min adds the capped time and is itself capped, as it goes to the panel together with
        // maxMin; actMinute adds the real time away.
        pending->min = static_cast<int>(
            std::min<long long>(pending->min + a / 60, ConstValue::MAX_OFFLINE_TIME / 60));
        pending->actMinute = static_cast<int>(std::min<long long>(
            pending->actMinute + iSeconds / 60, std::numeric_limits<int>::max()));
        QelSdk::logEvent(InEvent() ? "event_offline_coin_event" : "offline_coin_event");
    }
}

void EarningController::ShowPendingOfflineGold() {
    OfflinePending* pending = gameData().playerInfo.OfflineGoldPending();
    if (pending == nullptr || pending->Empty()) {
        return;
    }
    if (!NumberUtil::IsDecimal(pending->gold) || pending->gold.find('.') != std::string::npos) {
        E("ShowPendingOfflineGold(): the saved offline gold is not a number: \"{0}\"",
          pending->gold);
        return;
    }
    auto data = std::make_shared<UIOffLineLayerData>();
    data->gold = pending->gold;
    data->min = pending->min;
    data->maxMin = ConstValue::MAX_OFFLINE_TIME / 60;
    data->actMinute = pending->actMinute;
    // An open panel is refilled, so a second settlement shows the new total and opens no second
    // panel.
    if (UIOffLineLayer* open = UIMgr::GetPanel<UIOffLineLayer>()) {
        open->ShowData(*data);
        return;
    }
    UIMgr::OpenPanel<UIOffLineLayer>(PanelLevel::Forward, data);
}

bool EarningController::PayPendingOfflineGold(int iMultiplier) {
    OfflinePending* pending = gameData().playerInfo.OfflineGoldPending();
    if (pending == nullptr || pending->Empty()) {
        return false;
    }
    // Copied out because the record is cleared before the coins are added, so a repeated call
    // finds it empty and pays nothing.
    const std::string gold = pending->gold;
    *pending = OfflinePending{};
    if (NumberUtil::IsDecimal(gold) && gold.find('.') == std::string::npos) {
        UIHelp::AddCoin(NumberUtil::GalaxyMut(gold, std::to_string(iMultiplier)), "UIOffLineLayer",
                        true);
    } else {
        E("PayPendingOfflineGold(): the saved offline gold is not a number: \"{0}\"", gold);
    }
    gameData().SavePlayerDataInfo();
    return true;
}

void EarningController::OfflineSpeedUP(long long iLastLogin, long long iNow) {
    PlayerDataInfo& player = gameData().playerInfo;
    // A new day clears the count. On the same day a count of 1 or more falls back to 1 once
    // SpeedUpTime has passed: 3 becomes 1.
    if (!TimeUtil::isOneDay(iLastLogin, iNow)) {
        player.SpeedUpCount = 0;
    } else if (static_cast<long long>(player.SpeedUpTime) - iNow <= 0 && player.SpeedUpCount >= 1) {
        player.SpeedUpCount = 1;
    }
}

void EarningController::CalculateOffline() {
    GameData& data = gameData();
    PlayerDataInfo& player = data.playerInfo;
    const std::int64_t now = Now();
    _lastOfflineSeconds = 0;
    // A stamp of 0 means that there is nothing to measure from, so this run sets it and shows what
    // is pending.
    if (player.OfflineTime() == 0) {
        player.OfflineTime(static_cast<int>(now));
        ShowPendingOfflineGold();
        return;
    }
    const long long d = OfflineSeconds(now);
    _lastOfflineSeconds = d;
    OfflineDropBoxes(d);
    OfflineGold(d);
    // Recovery stops at the maximum, but spirit already above it is kept: 120 of 100 stays 120.
    const long long spirit =
        std::min<long long>(static_cast<long long>(player.PlayerSpiritCount()) +
                                d * ConstValue::RECOVER_SPIRIT_PERSECOND,
                            std::max(player.PlayerMaxSpiritCount(), player.PlayerSpiritCount()));
    player.PlayerSpiritCount(static_cast<int>(spirit));
    // Must run before CheckSameDay, which overwrites the LastLoginTime compared here.
    OfflineSpeedUP(player.LastLoginTime, now);
    OtherDataInfo& other = data.otherInfo;
    other.NormalChestWaitTime =
        static_cast<int>(std::max(0LL, static_cast<long long>(other.NormalChestWaitTime) - d));
    CheckSameDay();
    ExploreDataInfo& explore = data.exploreDataInfo;
    // The unused rest of the last recovery carries over. Were a ticket to take 600 s, a rest of
    // 200 and 1500 s away make 1700: 2 tickets and a new rest of 500.
    const long long total = d + explore.RecoverTicketTime();
    const long long k = total / ConstValue::RECOVER_EXPLORE_TICKET_TIME;
    if (explore.ExploreTicket() <= ConstValue::EXPLORE_TICKET_MAX - 1) {
        explore.ExploreTicket(static_cast<int>(
            std::min<long long>(explore.ExploreTicket() + k, ConstValue::EXPLORE_TICKET_MAX)));
    }
    explore.RecoverTicketTime(
        static_cast<int>(total - k * ConstValue::RECOVER_EXPLORE_TICKET_TIME));
    // Moved after the uses of d, so the same stretch is not settled twice.
    player.OfflineTime(static_cast<int>(now));
    // The new stamp and the uncollected gold are stored together.
    if (OfflinePending* pending = player.OfflineGoldPending();
        pending != nullptr && !pending->Empty()) {
        data.SavePlayerDataInfo();
    }
    ShowPendingOfflineGold();
}

// A shorter settlement of gold, boxes and the day change, without spirit, ticket or speed-up
// recovery. It moves the same stamp, so time settled here does not reach CalculateOffline.
void EarningController::CalculateOfflineGoldReward() {
    GameData& data = gameData();
    PlayerDataInfo& player = data.playerInfo;
    const std::int64_t now = Now();
    _lastOfflineSeconds = 0;
    if (player.OfflineTime() != 0) {
        const long long d = OfflineSeconds(now);
        _lastOfflineSeconds = d;
        OfflineGold(d);
        OfflineDropBoxes(d);
        CheckSameDay();
    }
    player.OfflineTime(static_cast<int>(now));
    if (OfflinePending* pending = player.OfflineGoldPending();
        pending != nullptr && !pending->Empty()) {
        data.SavePlayerDataInfo();
    }
    ShowPendingOfflineGold();
}

void EarningController::CheckSameDay() {
    GameData& data = gameData();
    PlayerDataInfo& player = data.playerInfo;
    const std::int64_t now = Now();
    // On the same day just the stamp moves, so calling this several times counts the day once.
    if (TimeUtil::isOneDay(player.LastLoginTime, now)) {
        player.LastLoginTime = static_cast<int>(now);
        return;
    }
    player.KeepLoginDays += 1;
    player.TodayTimeLength = 0;
    data.otherInfo.NormalChestCount = ConstValue::NORMAL_CHEST_COUNT;
    data.otherInfo.NormalChestWaitTime = 0;
    if (player.MoleGiftTimes > 0) {
        player.MoleGiftTimes = 0;
    }
    player.LastLoginTime = static_cast<int>(now);
    QelSdkEvent payload;
    payload.type = std::to_string(player.KeepLoginDays);
    QelSdk::logEvent("keep_login_days", payload);
}

// ---- Drop-box cooldown -------------------------------------------------------------------

float EarningController::GetDefultMaxCD() {
    // Matches kDefaultMinCD to kDefaultMaxCD - 1 in DropBoxBtn, whose warning names that range, so
    // the two belong together.
    return static_cast<float>(Random(25, 34));
}

bool EarningController::DorpBoxCD(float iDeltaTime, float iInterval) {
    // Turns away 0, negative and NaN intervals before the division.
    if (!(iInterval > 0.0f)) {
        return false;
    }
    OtherDataInfo& other = gameData().otherInfo;
    const float c = other.DropBoxCD();
    // With 20 s stored, a step of 45 s and an interval of 30 s, 65 / 30 gives 2 boxes, and 5 s
    // stay on the cooldown.
    const int k = static_cast<int>(std::floor((c + iDeltaTime) / iInterval));
    // Reaching the maximum drops the leftover time, so after a box is used the next one takes a
    // full interval.
    if (k + other.DropBoxCount() < ConstValue::MAX_DROP_BOX_COUNT) {
        other.DropBoxCount(other.DropBoxCount() + k);
        other.DropBoxCD(c + iDeltaTime - static_cast<float>(k) * iInterval);
    } else {
        other.DropBoxCD(0.0f);
        other.DropBoxCount(ConstValue::MAX_DROP_BOX_COUNT);
    }
    if (k <= 0) {
        return false;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/drop_box");
    }
    QelSdk::logEvent(InEvent() ? "event_drop_box" : "drop_box");
    // Raised after count and cooldown are stored, because DropBoxBtn::UpdateCount compares the
    // label with the saved count.
    EventListenerManager::Instance().Trigger(ListenerType::OnUpdateDropBox);
    return true;
}

// A fixed rate of 1 that reads no worker or board data.
double EarningController::GetCollectMaxWorkerBrickPerSec() {
    I("最高等级工人资源秒收益：{0}", 1);
    return 1.0;
}

}  // namespace hx
