// Harvest accrual on a house record made in the test, with the clock injected: ripeness,
// elapsed time with friends' waterings, the accrual cap, the one steal cut per harvest, whole
// house harvests, removal by the guest's kind, and saved points that are not what they should
// be.
#include "data/save/HarvestPointsInfo.h"

#include <gtest/gtest.h>

#include "data/config/EntityData_CropsCfgMgr.h"
#include "data/config/EntityData_FarmLandCfgMgr.h"
#include "data/config/EntityData_FishingSpotCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfgMgr.h"
#include "data/config/EntityData_TouristSpotCfgMgr.h"
#include "data/save/HouseInfo.h"
#include "data/save/WorkerType.h"
#include "economy/EarningController.h"
#include "engine/base/Log.h"
#include "net/SocialContactManager.h"
#include "tests/data/save/SaveTestSupport.h"

namespace hx::test {
namespace {

// Checks how a house's farm, fish and tour points accrue gold and bricks and how harvesting or
// removing pays them out. The fixture fills the config tables, saves one house and injects a clock
// that reads its own member, so a test sets a point's age by moving that member rather than by
// waiting. Tests start work in the past, harvest at the fixed present, then compare the payout and
// what is left in the point. Steal and watering counts live in the social singleton, which the
// fixture resets around each test so that none carry over.
constexpr std::int64_t kNow = 1767000000;
constexpr int kHouse = 1003;

// Guests: a farmer, a fisher, a tourist (10 gold a second each at their spots), a fisher
// paid 1 gold a second, and two material producers (10 and 7 bricks in the first minute).
constexpr int kFarmer = 5001, kFisher = 5002, kTourist = 5003, kSlowFisher = 5004, kBricks10 = 5005,
              kBricks7 = 5006;
// Keys of the crops table, used for all three kinds of point and for brick making. 401 is also the
// ID of the first tour spot, but as a crop key it names a separate row.
constexpr int kCrop = 4001, kFish = 4002, kSlowFish = 4003, kTourCrop = 401, kBrickCrop = 4004;

// Type picks the kind of point a guest works: 1 fish, 2 farm, 3 tour. RelevantID ties the guest to
// a crop row, and a Produce of 1 marks the brick makers while 0 leaves a guest earning gold.
EntityData_SpecialGuestInfoCfg GuestRow(int id, int type, int relevant, int produce = 0) {
    EntityData_SpecialGuestInfoCfg r = Guest(id);
    r.Type = type;
    r.RelevantID = relevant;
    r.Produce = produce;
    return r;
}

// Maturity is the age in seconds at which a point turns ripe. Ripening is the age at which gold
// stops growing, counted from the start of work and not from maturity: with 300 and 900, a point
// 2700 s old pays for 900 s, not 1200. Material is the matching limit for bricks.
EntityData_CropsCfg CropRow(int id, int produceType, int maturity, int ripening, int material = 0) {
    EntityData_CropsCfg r;
    r.ID = id;
    r.ProduceType = produceType;
    r.GrowthTime = maturity / 5;
    r.MaturityTime = maturity;
    r.RipeningTime = ripening;
    r.MaterialTime = material;
    return r;
}

// One template serves the farm, fishing and tour tables because their rows share these field
// names. Gold is passed as text and material as a float rate per second, so 10.0f / 60 means ten
// bricks a minute.
template <class Row>
Row SpotRow(int id, const std::string& gold, float material = 0.0f) {
    Row r;
    r.ID = id;
    r.GoldProduce = gold;
    r.MaterialProduce = material;
    return r;
}

class HarvestPointsInfoTest : public SaveFixture {
  protected:
    // The base fixture goes first, then the tables are loaded, then the save is filled, and the
    // guests are put to work last because they refer to the house and to the clock.
    void SetUp() override {
        SaveFixture::SetUp();
        SocialContactManager::ResetInstance();
        Tables t = StandardTables();
        EntityData_HouseCfg house = House(kHouse);
        // A point's index is the position in these lists, not the spot ID. Fishing index 1 is
        // therefore spot 302 with the low gold rate, and indexes 2 and 3 are the brick spots 303
        // and 304.
        house.FarmLandIDs = "201;202;203";
        house.FisheryIDs = "301;302;303;304";
        house.TourIDs = "401;402";
        t.Set<EntityData_HouseCfgMgr>({House(1001), House(1002), house});
        t.Set<EntityData_FarmLandCfgMgr>({SpotRow<EntityData_FarmLandCfg>(201, "100"),
                                          SpotRow<EntityData_FarmLandCfg>(202, "100"),
                                          SpotRow<EntityData_FarmLandCfg>(203, "0", 10.0f / 60)});
        t.Set<EntityData_FishingSpotCfgMgr>(
            {SpotRow<EntityData_FishingSpotCfg>(301, "100"),
             SpotRow<EntityData_FishingSpotCfg>(302, "10"),
             SpotRow<EntityData_FishingSpotCfg>(303, "0", 10.0f / 60),
             SpotRow<EntityData_FishingSpotCfg>(304, "0", 7.0f / 60)});
        t.Set<EntityData_TouristSpotCfgMgr>({SpotRow<EntityData_TouristSpotCfg>(401, "100"),
                                             SpotRow<EntityData_TouristSpotCfg>(402, "100")});
        t.Set<EntityData_SpecialGuestInfoCfgMgr>(
            {GuestRow(kFarmer, 2, kCrop), GuestRow(kFisher, 1, kFish),
             GuestRow(kTourist, 3, kTourCrop), GuestRow(kSlowFisher, 1, kSlowFish),
             GuestRow(kBricks10, 1, kBrickCrop, 1), GuestRow(kBricks7, 1, kBrickCrop, 1)});
        // The slow fish has a 2000 s limit so that the steal cases can run for 1000 s uncapped.
        // The brick crop ripens after 10 s, which lets a harvest happen inside the first minute.
        t.Set<EntityData_CropsCfgMgr>({CropRow(kCrop, 2, 300, 900), CropRow(kFish, 1, 300, 900),
                                       CropRow(kTourCrop, 3, 300, 900),
                                       CropRow(kSlowFish, 1, 10, 2000),
                                       CropRow(kBrickCrop, 1, 10, 900, 3600)});
        std::vector<EntityData_SpecialGuestLvlUpCfg> stars;
        for (int id : {kFarmer, kFisher, kTourist, kSlowFisher, kBricks10, kBricks7}) {
            EntityData_SpecialGuestLvlUpCfg star;
            // Star rows are keyed by guest and level, so guest 5001 at level 1 gets 500101.
            star.ID = 100 * id + 1;
            star.AvatarID = id;
            star.Level = 1;
            stars.push_back(star);
        }
        t.Set<EntityData_SpecialGuestLvlUpCfgMgr>(stars);
        t.Load();
        Data().otherInfo.IslandId = 1001;
        // The subscript is used for its side effect: it creates an empty island entry if there is
        // none.
        Data().islandInfo.DicIslandData[1001];
        // Makes the test house the newest one reached, which the last test needs: only work in
        // that house is shared.
        Data().playerInfo.MaxHouseId(kHouse);
        HouseInfo record;
        record.HouseId(kHouse);
        Data().islandInfo.houseInfoList.push_back(record);
        // The lambda reads the member at each call, so changing it later moves the game's time
        // without setting the clock again. It captures the fixture by pointer.
        EarningController::Instance().SetClock([this] { return now; });
        // Each guest owned at star 1, at work in the house.
        Work(kFarmer, WorkerType::Farmer, 0);
        Work(kFisher, WorkerType::Fisher, 0);
        Work(kTourist, WorkerType::Passenger, 0);
        Work(kSlowFisher, WorkerType::Fisher, 1);
        Work(kBricks10, WorkerType::Fisher, 2);
        Work(kBricks7, WorkerType::Fisher, 3);
    }
    void TearDown() override {
        SocialContactManager::ResetInstance();
        SaveFixture::TearDown();
    }
    // Returns void because ASSERT_NE needs that. A missing guest ends only this call, and SetUp
    // carries on with the next one.
    void Work(int iGuest, WorkerType iType, int iIndex) {
        GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuest);
        ASSERT_NE(guest, nullptr) << iGuest;
        guest->Lock(false);
        guest->ExpLevel(1);
        guest->Star(1);
        guest->WorkType(iType);
        guest->WorkHouseId(kHouse);
        guest->WorkIndex(iIndex);
    }
    // Looks the house up in the save on each call, so changes made through the reference land in
    // the saved record itself.
    HarvestPointsInfo& Info() { return Data().islandInfo.GetHouse(kHouse)->GetHarvestPointsInfo(); }
    // The player's own shared records, with these steal counts at points 0, 1, ...
    void Stolen(std::vector<int> iFarm, std::vector<int> iFish, int iWatered = 0) {
        FriendSnsData& self = SocialContactManager::Instance().AddSelf();
        // Counts are asked for by house, and a house other than the one named here reads 0, so
        // this must match the house under test.
        self.HouseId = kHouse;
        self.FarmStolenRecords.clear();
        self.FishStolenRecords.clear();
        for (std::size_t i = 0; i < iFarm.size(); ++i) {
            self.FarmStolenRecords.push_back({});
            self.FarmStolenRecords.back().index = static_cast<int>(i);
            self.FarmStolenRecords.back().haveStolenCount = iFarm[i];
            // Waterings are stored on the first record only, yet they count for the house's other
            // farm blocks too. An empty farm list therefore stores no waterings at all.
            self.FarmStolenRecords.back().haveWateringCount = i == 0 ? iWatered : 0;
        }
        for (std::size_t i = 0; i < iFish.size(); ++i) {
            self.FishStolenRecords.push_back({});
            self.FishStolenRecords.back().index = static_cast<int>(i);
            self.FishStolenRecords.back().haveStolenCount = iFish[i];
        }
    }
    // Starts work at (now - ago).
    void Start(HarvestType iType, int iGuest, int iEntity, int iIndex, int iAgo) {
        // Saving stamps BeginTime from the injected clock. The clock is turned back just for the
        // save and then restored, so the point is exactly iAgo seconds old when the test looks at
        // it.
        const std::int64_t saved = now;
        now -= iAgo;
        if (iType == HarvestType::Farm) {
            Info().SaveFarmInfo(iGuest, iEntity, iIndex);
        } else if (iType == HarvestType::Fish) {
            Info().SaveFishInfo(iGuest, iEntity, iIndex);
        } else {
            Info().SaveTourInfo(iGuest, iEntity, iIndex);
        }
        now = saved;
    }
    bool Harvest(HarvestType iType, int iIndex, std::string& oGold, int& oMaterial) {
        if (iType == HarvestType::Farm) {
            return Info().HarvestFarm(iIndex, oGold, oMaterial);
        }
        if (iType == HarvestType::Fish) {
            return Info().HarvestFish(iIndex, oGold, oMaterial);
        }
        return Info().HarvestTour(iIndex, oGold, oMaterial);
    }
    // The result is indexed by order of saving, not by point index. A lone point saved at index 1
    // is found at position 0.
    std::vector<HarvestPointUnit>& Points(HarvestType iType) {
        return iType == HarvestType::Farm   ? Info().FarmPoints
               : iType == HarvestType::Fish ? Info().FishPoints
                                            : Info().TourPoints;
    }
    std::int64_t now = kNow;
    engine::LogCapture log;
};

// One guest with a matching entity for each kind of point, so that the same checks run over farm,
// fish and tour alike.
struct KindCase {
    HarvestType type;
    int guest;
    int entity;
};
const KindCase kKinds[] = {{HarvestType::Farm, kFarmer, kCrop},
                           {HarvestType::Fish, kFisher, kFish},
                           {HarvestType::Tour, kTourist, kTourCrop}};

TEST_F(HarvestPointsInfoTest, AnUnripePointGivesTrueAndTheDefaultsAndKeepsItsClock) {
    for (const KindCase& c : kKinds) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // 299 s is one second short of the 300 s maturity.
        Start(c.type, c.guest, c.entity, 0, 299);
        // Starting values that no harvest would produce, so the checks below prove both outputs
        // were overwritten.
        std::string gold = "x";
        int material = 7;
        EXPECT_FALSE(Info().CanPointHarvest(&Points(c.type)[0]));
        // True says that a worked point was found, not that it paid. Callers must look at the gold
        // and material to tell the two apart.
        EXPECT_TRUE(Harvest(c.type, 0, gold, material));
        EXPECT_EQ(gold, "0");
        EXPECT_EQ(material, -1);
        EXPECT_EQ(Info().GetHarvestPointTimePassed(&Points(c.type)[0]), 299);
        EXPECT_EQ(Points(c.type)[0].BeginTime, kNow - 299);
    }
    EXPECT_EQ(Info().GetHouseGold(), "0");
    // The house-wide harvest must skip unripe points without restarting them, or the player would
    // lose the 299 s already grown.
    EXPECT_EQ(Info().HarvestHouse(), "0");
    for (const KindCase& c : kKinds) {
        EXPECT_EQ(Points(c.type)[0].BeginTime, kNow - 299);
    }
}

TEST_F(HarvestPointsInfoTest, MissingClearedOrEntitylessPointsAreNotHarvested) {
    std::string gold;
    int material = 0;
    EXPECT_FALSE(Info().HarvestFarm(3, gold, material));
    EXPECT_EQ(
        log.Count(engine::LogLevel::Warning, "GetFarmBlockInfo():不存在该存档信息！(Index:3/0)"),
        1);
    // 1000 s is well past maturity, so the refusal comes from the missing entity and not from the
    // age.
    Start(HarvestType::Fish, kFisher, 0, 0, 1000);  // no fish
    EXPECT_FALSE(Info().HarvestFish(0, gold, material));
    Start(HarvestType::Tour, kTourist, kTourCrop, 0, 1000);
    ASSERT_TRUE(HarvestPointsInfo::ClearPoint(&Info().TourPoints[0]));
    EXPECT_FALSE(Info().HarvestTour(0, gold, material));
    // A refused harvest still writes the defaults, "0" gold and -1 material, so a caller never
    // reads a stale amount.
    EXPECT_EQ(gold, "0");
    EXPECT_EQ(material, -1);
    EXPECT_FALSE(HarvestPointsInfo::ClearPoint(nullptr));
    EXPECT_EQ(Info().GetHarvestPointTimePassed(nullptr), 0);
}

TEST_F(HarvestPointsInfoTest, ARipePointPaysUpToItsCapAndRestarts) {
    struct Case {
        int ago;
        std::string gold;
    };
    // 10 gold a second; ripe at 300 s, capped at 900 s.
    for (const Case& c :
         {Case{300, "3000"}, Case{600, "6000"}, Case{900, "9000"}, Case{2700, "9000"}}) {
        for (const KindCase& k : kKinds) {
            SCOPED_TRACE(std::to_string(c.ago) + " s, kind " +
                         std::to_string(static_cast<int>(k.type)));
            // Saving at index 0 again overwrites the same point, so position 0 stays valid through
            // all the cases.
            Start(k.type, k.guest, k.entity, 0, c.ago);
            std::string gold;
            int material = 0;
            EXPECT_TRUE(Harvest(k.type, 0, gold, material));
            EXPECT_EQ(gold, c.gold);
            EXPECT_EQ(material, -1);
            // The clock restarts from the harvest and not from the cap, so time beyond 900 s is
            // not carried over.
            EXPECT_EQ(Points(k.type)[0].BeginTime, kNow);
            EXPECT_EQ(Points(k.type)[0].WorkerId, k.guest);  // keeps its guest and entity
            EXPECT_EQ(Points(k.type)[0].EntityId, k.entity);
        }
    }
}

TEST_F(HarvestPointsInfoTest, TwoWateringsRipenAFarmBlock1200SecondsEarlierButNotAFishingPoint) {
    Stolen({0}, {}, 2);
    Start(HarvestType::Farm, kFarmer, kCrop, 0, 100);
    Start(HarvestType::Fish, kFisher, kFish, 0, 100);
    // 100 s of real time plus 2 x 600 s for the waterings. Fishing points get no such bonus and
    // stay at 100.
    EXPECT_EQ(Info().GetFarmBlockTimePassed(0), 1300);
    EXPECT_EQ(Info().GetFishTimePassed(0), 100);
    EXPECT_TRUE(Info().CanPointHarvest(Info().GetFarmBlockInfo(0)));
    EXPECT_FALSE(Info().CanPointHarvest(Info().GetFishPointInfo(0)));
    std::string gold;
    int material = 0;
    EXPECT_TRUE(Info().HarvestFarm(0, gold, material));
    EXPECT_EQ(gold, "9000");  // the bonus counts toward the cap too
    // The waterings ripened this harvest and are spent with it.
    EXPECT_EQ(SocialContactManager::Instance().GetSelfFarmWateredCount(kHouse), 0);
    // Had the waterings stayed, the block would read 1200 s straight after the harvest and be ripe
    // again at once.
    EXPECT_EQ(Info().GetFarmBlockTimePassed(0), 0);
}

// One harvest with a given number of steals at its point. A material of -1 stands for a point that
// makes gold, while brick points give "0" gold.
struct StealCase {
    int count;
    int ago;
    HarvestType type;
    int index;
    std::string gold;
    int material;
};

// Each steal takes a tenth, up to half: 3 steals leave 700 of 1000, and both 5 and 8 leave 500.
// Gold is rounded to the nearest whole, since cutting off 899.99998 would pay 899 instead of 900.
TEST_F(HarvestPointsInfoTest, FriendsStealsCutTheHarvestOnceByThePointsOwnCount) {
    // Fishing point 1 pays 1 gold a second (ripe at 10 s); points 2 and 3 give 10 and 7
    // bricks in the first minute.
    const StealCase cases[] = {
        {0, 1000, HarvestType::Fish, 1, "1000", -1},
        {1, 1000, HarvestType::Fish, 1, "900", -1},  // 1000 x 0.9f = 899.99998
        {1, 15, HarvestType::Fish, 1, "13", -1},     // 15 x 0.9f = 13.4999996
        {3, 1000, HarvestType::Fish, 1, "700", -1},
        {5, 1000, HarvestType::Fish, 1, "500", -1},
        {8, 1000, HarvestType::Fish, 1, "500", -1},
        {-4, 1000, HarvestType::Fish, 1, "1000", -1},  // a negative shared count reads 0
        {0, 60, HarvestType::Fish, 2, "0", 10},
        {1, 60, HarvestType::Fish, 2, "0", 9},
        {1, 60, HarvestType::Fish, 3, "0", 6},  // 7 x 0.9f = 6.3, toward zero
        {3, 600, HarvestType::Farm, 0, "4200", -1},
        {3, 600, HarvestType::Tour, 0, "6000", -1},  // tours are never stolen from
    };
    // Both arrays are read by fishing point index. Their first entries keep the positions aligned,
    // as the fish cases start at point 1.
    const int guests[] = {kFisher, kSlowFisher, kBricks10, kBricks7};
    const int fish[] = {kFish, kSlowFish, kBrickCrop, kBrickCrop};
    for (const StealCase& c : cases) {
        SCOPED_TRACE(std::to_string(c.count) + " steals, " + std::to_string(c.ago) + " s, kind " +
                     std::to_string(static_cast<int>(c.type)) + " point " +
                     std::to_string(c.index));
        std::vector<int> counts(4, 0);
        // Nine steals in the other list would halve the payout, so reading the wrong list shows up
        // as a wrong amount. In the tour case both lists hold the count, and the full 6000 proves
        // that neither is applied.
        counts[static_cast<std::size_t>(c.index)] = c.count;
        // The other list's count at the same index is not this point's.
        Stolen(c.type == HarvestType::Fish ? std::vector<int>(4, 9) : counts,
               c.type == HarvestType::Farm ? std::vector<int>(4, 9) : counts);
        if (c.type == HarvestType::Fish) {
            Start(c.type, guests[c.index], fish[c.index], c.index, c.ago);
        } else {
            const KindCase& k = c.type == HarvestType::Farm ? kKinds[0] : kKinds[2];
            Start(c.type, k.guest, k.entity, c.index, c.ago);
        }
        std::string gold;
        int material = 0;
        EXPECT_TRUE(Harvest(c.type, c.index, gold, material));
        EXPECT_EQ(gold, c.gold);
        EXPECT_EQ(material, c.material);
    }
}

TEST_F(HarvestPointsInfoTest, AHarvestClearsOnlyTheHarvestedPointsStealCount) {
    Stolen({2, 3}, {4, 1});
    // Starting work leaves the shared steal counts alone; it is the paid harvest that resets them.
    // The fish point's 4 survives both its start and its unripe harvest.
    Start(HarvestType::Farm, kFarmer, kCrop, 1, 600);
    Start(HarvestType::Fish, kFisher, kFish, 0, 100);  // unripe: nothing is cleared
    std::string gold;
    int material = 0;
    ASSERT_TRUE(Info().HarvestFarm(1, gold, material));
    ASSERT_TRUE(Info().HarvestFish(0, gold, material));
    SocialContactManager& social = SocialContactManager::Instance();
    EXPECT_EQ(social.GetSelfFarmStolenCount(kHouse, 0), 2);
    EXPECT_EQ(social.GetSelfFarmStolenCount(kHouse, 1), 0);
    EXPECT_EQ(social.GetSelfFishStolenCount(kHouse, 0), 4);
    EXPECT_EQ(social.GetSelfFishStolenCount(kHouse, 1), 1);
    // An index past the shared records and another house read 0.
    EXPECT_EQ(social.GetSelfFarmStolenCount(kHouse, 9), 0);
    EXPECT_EQ(social.GetSelfFishStolenCount(1001, 0), 0);
}

TEST_F(HarvestPointsInfoTest, MaterialCountsAtLeastTheFirstMinuteAndGrowsWithTheLogOfTheMinutes) {
    struct Case {
        int ago;
        int material;
    };
    // r = 1/6 brick a second: (r + ln(m) x r x 1.4) x 60, m fractional and at least 1.
    for (const Case& c :
         {Case{10, 10}, Case{59, 10}, Case{60, 10}, Case{90, 15}, Case{600, 42}, Case{7200, 67}}) {
        SCOPED_TRACE(c.ago);
        // Work starts afresh for each age on the same point. At 90 s, m is 1.5 and the result is
        // 10 + 0.405 x 14 = 15.7, cut to 15. At 7200 s the crop's 3600 s limit holds m at 60,
        // giving 10 + 4.094 x 14 = 67.3, so 67.
        Start(HarvestType::Fish, kBricks10, kBrickCrop, 2, c.ago);
        std::string gold;
        int material = 0;
        EXPECT_TRUE(Info().HarvestFish(2, gold, material));
        EXPECT_EQ(gold, "0");
        EXPECT_EQ(material, c.material);
    }
}

TEST_F(HarvestPointsInfoTest, AWholeHouseHarvestPaysTheRipePointsGoldAndMaterialOnce) {
    Start(HarvestType::Farm, kFarmer, kCrop, 0, 600);         // 6000
    Start(HarvestType::Farm, kFarmer, kCrop, 1, 100);         // unripe
    Start(HarvestType::Fish, kSlowFisher, kSlowFish, 1, 50);  // 50
    Start(HarvestType::Fish, kBricks10, kBrickCrop, 2, 60);   // 10 bricks
    Start(HarvestType::Tour, kTourist, kTourCrop, 0, 2000);   // 9000
    // 6000 + 50 + 9000, the tour being held at its 900 s cap. The unripe block and the brick point
    // add no gold.
    EXPECT_EQ(Info().GetHouseGold(), "15050");
    EXPECT_EQ(Info().FarmPoints[0].BeginTime, kNow - 600);  // a query changes nothing
    int material = 0;
    EXPECT_EQ(Info().HarvestHouse(material), "15050");
    EXPECT_EQ(material, 10);
    // The numbers here are positions in the lists: fish position 1 is the brick maker saved
    // second, at point index 2.
    EXPECT_EQ(Info().FarmPoints[0].BeginTime, kNow);
    EXPECT_EQ(Info().FarmPoints[1].BeginTime, kNow - 100);
    EXPECT_EQ(Info().FishPoints[1].BeginTime, kNow);  // the material producer restarts too
    // All ripe points were restarted, so a second harvest at the same moment finds nothing. The
    // house total then reports 0 material, where a single point would report -1.
    EXPECT_EQ(Info().HarvestHouse(material), "0");
    EXPECT_EQ(material, 0);
}

TEST_F(HarvestPointsInfoTest, SavingAnIndexAgainReusesItsPoint) {
    Start(HarvestType::Farm, kFarmer, kCrop, 2, 500);
    // The second save replaces the entity and start time in place instead of adding a point. 4242
    // is not among the crop rows set here, so saving does not depend on the crop being known.
    Start(HarvestType::Farm, kFarmer, 4242, 2, 10);
    ASSERT_EQ(Info().FarmPoints.size(), 1u);
    EXPECT_EQ(Info().FarmPoints[0].EntityId, 4242);
    EXPECT_EQ(Info().FarmPoints[0].BeginTime, kNow - 10);
    EXPECT_TRUE(Info().IsCropExist(2));
    Start(HarvestType::Fish, kFisher, kFish, 2, 0);
    EXPECT_TRUE(Info().IsFishInfoExist(2, kFish));
    EXPECT_FALSE(Info().IsFishInfoExist(2, kCrop));
    // Counts the worked points of the lists together: one farm block and one fishing point.
    EXPECT_EQ(Info().GetHouseSpecialWork(), 2);
}

TEST_F(HarvestPointsInfoTest, RemovalPaysThePointByTheGuestsKindAndClearsIt) {
    struct Case {
        int guestType;  // of the removed guest's row
        HarvestType list;
    };
    for (const Case& c : {Case{1, HarvestType::Fish}, Case{2, HarvestType::Farm},
                          Case{3, HarvestType::Tour}, Case{0, HarvestType::Tour}}) {
        SCOPED_TRACE(c.guestType);
        for (const KindCase& k : kKinds) {
            // Each list gets a point of the same index and age. All three would pay 6000, so the
            // amount cannot tell which list was used; the cleared fields below do.
            Start(k.type, k.guest, k.entity, 1, 600);
        }
        const int guest = c.guestType == 1   ? kFisher
                          : c.guestType == 2 ? kFarmer
                          : c.guestType == 3 ? kTourist
                                             : 9999;  // no row: tours
        std::string gold;
        int material = 0;
        // Only the guest's kind selects the list, and an ID without a row falls through to tours.
        // The harvest must come before the clearing, as a cleared point no longer pays.
        EXPECT_TRUE(Info().RemoveDataAtIndex(1, guest, gold, material));
        EXPECT_EQ(gold, "6000");
        for (const KindCase& k : kKinds) {
            // A removed point stays in its list with its fields zeroed, so position 0 can still be
            // read here.
            const HarvestPointUnit& point = Points(k.type)[0];
            if (k.type == c.list) {
                EXPECT_EQ(point.Type, HarvestType::None);
                EXPECT_EQ(point.WorkerId, 0);
                EXPECT_EQ(point.EntityId, 0);
                EXPECT_EQ(point.BeginTime, 0);
            } else {
                EXPECT_EQ(point.Type, k.type);
            }
        }
        // Three points were at work and the cleared one no longer counts.
        EXPECT_EQ(Info().GetHouseSpecialWork(), 2);
        // A point that does not exist: nothing paid, false.
        EXPECT_FALSE(Info().RemoveDataAtIndex(7, guest, gold, material));
        EXPECT_EQ(gold, "0");
        // Empties the lists so that the cleared point does not carry over into the next case.
        Info().FarmPoints.clear();
        Info().FishPoints.clear();
        Info().TourPoints.clear();
    }
    // An unripe point is cleared without pay.
    Start(HarvestType::Farm, kFarmer, kCrop, 0, 5);
    std::string gold;
    int material = 0;
    EXPECT_TRUE(Info().RemoveFarmAtIndex(0, gold, material));
    EXPECT_EQ(gold, "0");
    EXPECT_EQ(Info().FarmPoints[0].Type, HarvestType::None);
}

TEST_F(HarvestPointsInfoTest, SavedPointsOfAnUnknownKindTwiceSavedOrFromTheFutureAreNeverRipe) {
    // BeginTime is an int, hence the casts; kNow plus 5000 still fits in 32 bits. This point is
    // 5000 s old, so only its kind can keep it from being ripe.
    HarvestPointUnit unknown{0, kFarmer, kCrop, static_cast<int>(kNow - 5000),
                             static_cast<HarvestType>(7)};
    HarvestPointUnit first{1, kFarmer, kCrop, static_cast<int>(kNow - 600), HarvestType::Farm};
    HarvestPointUnit twice{1, kFarmer, kCrop, static_cast<int>(kNow - 5000), HarvestType::Farm};
    HarvestPointUnit future{2, kFarmer, kCrop, static_cast<int>(kNow + 5000), HarvestType::Farm};
    // Assigned directly, since saving through the normal calls would merge the two points of index
    // 1. List order matters: the first point of an index is the valid one, even though the second
    // is older.
    Info().FarmPoints = {unknown, first, twice, future};
    Stolen({0}, {}, 10);  // 6000 s of waterings do not ripen a point from the future
    EXPECT_FALSE(Info().CanPointHarvest(&Info().FarmPoints[0]));
    EXPECT_TRUE(Info().CanPointHarvest(&Info().FarmPoints[1]));
    EXPECT_FALSE(Info().CanPointHarvest(&Info().FarmPoints[2]));
    // Adding the waterings to a negative age would give -5000 + 6000 = 1000 s, well past maturity.
    // The future start has to be caught before the bonus is added.
    EXPECT_FALSE(Info().CanPointHarvest(&Info().FarmPoints[3]));
    EXPECT_GE(Info().GetHarvestPointTimePassed(&Info().FarmPoints[3]), 0);
    // The unknown kind and the future point still count as workers, although neither can be
    // harvested.
    EXPECT_EQ(Info().GetHouseSpecialWork(), 3);  // the second point of index 1 is not a worker
    int material = 0;
    // Only the first point of index 1 pays. Its own 600 s would give 6000, but the waterings lift
    // it past the 900 s cap, hence 9000.
    EXPECT_EQ(Info().GetHouseGold(), "9000");
    EXPECT_EQ(Info().HarvestHouse(material), "9000");
    // Every saved point is kept as it was, but the one harvested.
    ASSERT_EQ(Info().FarmPoints.size(), 4u);
    EXPECT_EQ(static_cast<int>(Info().FarmPoints[0].Type), 7);
    EXPECT_EQ(Info().FarmPoints[0].BeginTime, kNow - 5000);
    EXPECT_EQ(Info().FarmPoints[1].BeginTime, kNow);
    EXPECT_EQ(Info().FarmPoints[2].BeginTime, kNow - 5000);
    EXPECT_EQ(Info().FarmPoints[3].BeginTime, kNow + 5000);
    std::string gold;
    // Index 2 is the future point. It is found, so the call returns true, but being unripe it pays
    // nothing.
    EXPECT_TRUE(Info().HarvestFarm(2, gold, material));
    EXPECT_EQ(gold, "0");
}

// Saving farm or fish work in the newest house also writes the guest, entity and start time to the
// player's own shared data, which is created if needed. Tours are left out.
TEST_F(HarvestPointsInfoTest, WorkOnTheNewestHousesFarmsAndFishShowsInTheOwnSharedRecords) {
    Start(HarvestType::Farm, kFarmer, kCrop, 1, 0);
    Start(HarvestType::Tour, kTourist, kTourCrop, 0, 0);
    const auto& self = SocialContactManager::Instance().SelfData();
    ASSERT_NE(self, nullptr);
    EXPECT_EQ(self->HouseId, kHouse);
    // The record's position has to equal the point index, so index 1 forces a blank record in
    // front of it. That filler has worker 0.
    ASSERT_EQ(self->FarmStolenRecords.size(), 2u);  // at the point's index
    EXPECT_EQ(self->FarmStolenRecords[1].specialWorkerId, kFarmer);
    EXPECT_EQ(self->FarmStolenRecords[1].entityId, kCrop);
    EXPECT_EQ(self->FarmStolenRecords[1].startWorkingTime, kNow);
    EXPECT_EQ(self->FarmStolenRecords[0].specialWorkerId, 0);
    EXPECT_TRUE(self->FishStolenRecords.empty());
    // Another house's record shares nothing.
    SocialContactManager::ResetInstance();
    // A standalone record, not part of the save. Its house is below the highest one reached, so
    // saving must not even create the player's shared data.
    HarvestPointsInfo other;
    other.houseId = 1001;
    other.SaveFishInfo(kFisher, kFish, 0);
    EXPECT_EQ(SocialContactManager::Instance().SelfData(), nullptr);
}

}  // namespace
}  // namespace hx::test
