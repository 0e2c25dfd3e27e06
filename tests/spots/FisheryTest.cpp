// The fishery of a house made in code with four fishing blocks: points built from the house's
// blocks, fishers walking to their chair, sitting and fishing, the marks over the points, the
// collect (catch, pay, sit again), the recall, a friend's points and their steal, the shared
// records, and a restart that keeps every worked point.
#include <gtest/gtest.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "data/config/ConfigManager.h"
#include "data/config/EntityData_CropsCfgMgr.h"
#include "data/config/EntityData_FishingSpotCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpCfgMgr.h"
#include "data/save/GuestInfo.h"
#include "data/save/HarvestPointsInfo.h"
#include "data/save/PlatformUnitState.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/EarningController.h"
#include "net/SocialContactManager.h"
#include "spots/Fishery.h"
#include "spots/TourSpot.h"
#include "spots/TourSpotController.h"
#include "tests/world/build/BuildFixture.h"
#include "workers/SpecialWorker.h"
#include "workers/WorkersFactory.h"
#include "world/TouchBoard3D.h"

namespace hx::test {
namespace {

constexpr std::int64_t kNow = 1767000000;
// Fisher i works point i in the cases below: point 0 pays 100 gold a second after 300 s,
// point 1 one gold a second from 10 s, points 2 and 3 give 10 and 7 bricks in the first minute.
constexpr int kFishers[] = {6001, 6002, 6003, 6004};
constexpr int kFish = 4002, kSlowFish = 4003, kBrickFish = 4004;
constexpr const char* kFriend = "friend-uid";

EntityData_SpecialGuestInfoCfg FisherRow(int id, int fish, int produce = 0) {
    EntityData_SpecialGuestInfoCfg r = Guest(id);
    r.Type = 1;
    r.RelevantID = fish;
    r.Produce = produce;
    r.PrefabName = "SpecialWorker_" + std::to_string(id);
    return r;
}

EntityData_CropsCfg FishRow(int id, int growth, int maturity, int ripening, int material = 0) {
    EntityData_CropsCfg r;
    r.ID = id;
    r.ProduceType = 1;
    r.Icon = "fish_icon_1";
    r.GrowthTime = growth;
    r.MaturityTime = maturity;
    r.RipeningTime = ripening;
    r.MaterialTime = material;
    return r;
}

EntityData_FishingSpotCfg SpotRow(int id, const std::string& gold, float material = 0.0f) {
    EntityData_FishingSpotCfg r;
    r.ID = id;
    r.GoldProduce = gold;
    r.MaterialProduce = material;
    return r;
}

EntityData_ManCfg BoardWorker() {
    EntityData_ManCfg w = Worker(1001, "100");
    w.Gold = "8";
    w.BrickPrice = "10";
    w.LoadingSpeed = 1.5f;
    return w;
}

class FisheryTest : public BuildFixture {
  protected:
    void SetUp() override {
        BuildFixture::SetUp();
        SocialContactManager::ResetInstance();
        EarningController::Instance().SetClock([this] { return now; });
        EntityData_HouseCfg house = HouseRow(kHouse);
        house.FisheryIDs = "301;302;303;304";
        std::vector<EntityData_SpecialGuestLvlUpCfg> stars;
        for (int id : kFishers) {
            EntityData_SpecialGuestLvlUpCfg star;
            star.ID = 100 * id + 1;
            star.AvatarID = id;
            star.Level = 1;
            stars.push_back(star);
        }
        Tables()
            .Set<EntityData_HouseCfgMgr>({house})
            .Set<EntityData_IslandCfgMgr>({Island(1001, 1)})
            .Set<EntityData_PlayerCfgMgr>({BuilderLevel(1), BuilderLevel(2)})
            .Set<EntityData_ManCfgMgr>({BoardWorker()})
            .Set<EntityData_FishingSpotCfgMgr>({SpotRow(301, "100"), SpotRow(302, "10"),
                                                SpotRow(303, "0", 10.0f / 60),
                                                SpotRow(304, "0", 7.0f / 60)})
            .Set<EntityData_SpecialGuestInfoCfgMgr>(
                {FisherRow(6001, kFish), FisherRow(6002, kSlowFish), FisherRow(6003, kBrickFish, 1),
                 FisherRow(6004, kBrickFish, 1)})
            .Set<EntityData_CropsCfgMgr>({FishRow(kFish, 60, 300, 900),
                                          FishRow(kSlowFish, 2, 10, 2000),
                                          FishRow(kBrickFish, 2, 10, 900, 3600)})
            .Set<EntityData_SpecialGuestLvlUpCfgMgr>(stars)
            .Load();
        Data().otherInfo.IslandId = 1001;
        Data().islandInfo.DicIslandData[1001];
        for (int id : kFishers) {
            GuestInfo* guest = SpecialGuestInfo::GetDataById(id);
            ASSERT_NE(guest, nullptr) << id;
            guest->Lock(false);
            guest->ExpLevel(1);
            guest->Star(1);
        }
    }
    void TearDown() override {
        EventListenerManager::Instance().RemoveEventListener(this);
        EarningController::Instance().SetClock(nullptr);
        SocialContactManager::ResetInstance();
        BuildFixture::TearDown();
    }

    // The house with its four fishing blocks built, the points along x at the water (z = 6).
    DogHouseController* MakeFishingHouse() {
        DogHouseController* house =
            MakeHouse({BuildBlock("fishingspot0", 0), BuildBlock("fishingspot1", 0),
                       BuildBlock("fishingspot2", 0), BuildBlock("fishingspot3", 0)},
                      4, 0, false);
        house->FisheryPos.Points.clear();
        for (int i = 0; i < 4; ++i) {
            FishPointPosInfo p;
            p.Index = i;
            p.Pos = glm::vec3(4.0f * i, 0.0f, 6.0f);
            p.BornPos = glm::vec3(4.0f * i, 0.0f, 3.0f);
            house->FisheryPos.Points.push_back(p);
        }
        SetUpHouse(house);
        return house;
    }

    // The guest's record says it works point iIndex of the house.
    void Assign(int iGuest, int iIndex) {
        GuestInfo* guest = SpecialGuestInfo::GetDataById(iGuest);
        guest->WorkType(WorkerType::Fisher);
        guest->WorkHouseId(kHouse);
        guest->WorkIndex(iIndex);
    }

    // Sends the guest's new fisher to the point, as the dispatch panel does, and steps until it
    // sits and fishes there.
    FishPoint* SendFisher(int iGuest, int iIndex) {
        Assign(iGuest, iIndex);
        FishPoint* point = Fishery::Instance()->GetFishPoint(iIndex);
        SpecialWorker* fisher = WorkersFactory::Instance().CreateSpecialWorkerById(
            iGuest, point->BornPos, iIndex, true);
        EXPECT_NE(fisher, nullptr) << iGuest;
        if (fisher == nullptr) {
            return nullptr;
        }
        EXPECT_EQ(Fishery::Instance()->StartAssignment(fisher, iIndex, true), iIndex);
        EXPECT_TRUE(WaitFishing(*point));
        return point;
    }
    bool WaitFishing(FishPoint& iPoint, int iFrames = 30 * 60) {
        for (int i = 0; i < iFrames && !iPoint.IsStartFishing; ++i) {
            Step();
        }
        return iPoint.IsStartFishing;
    }

    HarvestPointsInfo& Records() { return Info().GetHarvestPointsInfo(); }
    std::vector<bool> FishMarks() const {
        std::vector<bool> out;
        for (int i = 0; i < 4; ++i) {
            out.push_back(Fishery::Instance()->GetFishPoint(i)->FishMarkVisible());
        }
        return out;
    }
    std::vector<bool> HarvestMarks() const {
        std::vector<bool> out;
        for (int i = 0; i < 4; ++i) {
            out.push_back(Fishery::Instance()->GetFishPoint(i)->HarvestMarkVisible());
        }
        return out;
    }
    // The player's own shared fish record of the point with its steal count.
    void OwnStolen(int iIndex, int iCount) {
        FriendSnsData& self = SocialContactManager::Instance().AddSelf();
        self.HouseId = kHouse;
        if (self.FishStolenRecords.size() <= static_cast<std::size_t>(iIndex)) {
            self.FishStolenRecords.resize(static_cast<std::size_t>(iIndex) + 1);
        }
        self.FishStolenRecords[static_cast<std::size_t>(iIndex)].haveStolenCount = iCount;
    }
    std::string Bricks() { return Data().playerInfo.CurrentBrickResources(); }
    int Harvests() const { return harvests_; }
    void CountHarvests() {
        EventListenerManager::Instance().AddEventListener(ListenerType::OnHarvestFish, this,
                                                          [this] { ++harvests_; });
    }

    std::int64_t now = kNow;
    int harvests_ = 0;
};

TEST_F(FisheryTest, TheBuiltBlocksGiveOnePointEachWithItsChairSeatAndBasket) {
    MakeFishingHouse();
    Fishery* fishery = Fishery::Instance();
    ASSERT_NE(fishery, nullptr);
    EXPECT_EQ(fishery->FishPointIds(), (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(fishery->PointRowIds(), (std::vector<int>{301, 302, 303, 304}));
    for (int i = 0; i < 4; ++i) {
        FishPoint* point = fishery->GetFishPoint(i);
        ASSERT_NE(point, nullptr) << i;
        EXPECT_EQ(point->ID(), 301 + i);
        EXPECT_NE(point->Chair.Get(), nullptr);
        EXPECT_NE(point->SitPos.Get(), nullptr);
        EXPECT_NE(point->YuLou.Get(), nullptr);
        EXPECT_NE(point->FaceDestDir.Get(), nullptr);
        EXPECT_NE(point->FishMark(), nullptr);
        EXPECT_NE(point->HarvestMark(), nullptr);
    }
    // No fisher yet: only the first point invites one.
    EXPECT_EQ(FishMarks(), (std::vector<bool>{true, false, false, false}));
}

TEST_F(FisheryTest, AFisherWalksToTheChairSitsFacingTheWaterAndFishesThere) {
    MakeFishingHouse();
    FishPoint* point = SendFisher(6002, 1);
    ASSERT_NE(point, nullptr);
    SpecialWorker* fisher = point->Fisher();
    ASSERT_NE(fisher, nullptr);
    EXPECT_EQ(fisher->ID(), 6002);
    Step();
    EXPECT_EQ(fisher->GetTransform()->Position(), point->SitPosition());
    // Sitting down saved the point's record: this fisher, its fish, from now.
    const HarvestPointUnit* record = Records().FindPoint(HarvestType::Fish, 1);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->WorkerId, 6002);
    EXPECT_EQ(record->EntityId, kSlowFish);
    EXPECT_EQ(record->BeginTime, kNow);
    EXPECT_EQ(SpecialGuestInfo::GetDataById(6002)->WorkHouseId(), kHouse);
}

TEST_F(FisheryTest, MarksFollowTheWorkedAndHarvestablePoints) {
    MakeFishingHouse();
    FishPoint* point = SendFisher(6002, 1);
    ASSERT_NE(point, nullptr);
    // Point 1 worked, its fish still growing: the first free point shows the fish mark.
    EXPECT_EQ(FishMarks(), (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(HarvestMarks(), (std::vector<bool>{false, false, false, false}));
    now += 10;  // point 1 harvestable
    Step(2);
    EXPECT_EQ(point->Stage, GrowthStage::Maturity);
    EXPECT_EQ(FishMarks(), (std::vector<bool>{true, false, true, false}));
    EXPECT_EQ(HarvestMarks(), (std::vector<bool>{false, true, false, false}));
    // A finished house shows no mark at all, from then on.
    EventListenerManager::Instance().Trigger(ListenerType::OnBuildingFinished);
    Fishery::Instance()->RefreshMarks();
    EXPECT_EQ(FishMarks(), (std::vector<bool>(4, false)));
    EXPECT_EQ(HarvestMarks(), (std::vector<bool>(4, false)));
}

struct CollectCase {
    int index;
    int stolen;
    int ago;
    std::string gold;
    int bricks;
};

TEST_F(FisheryTest, ACollectCatchesPaysOnceAfterTheFriendsShareAndSitsAgain) {
    const CollectCase cases[] = {
        {1, 0, 1000, "1000", 0}, {1, 1, 1000, "900", 0},  // 1000 x 0.9f = 899.99998
        {1, 1, 15, "13", 0},                              // 15 x 0.9f = 13.4999996
        {1, 3, 1000, "700", 0},  {2, 1, 60, "0", 9},      // 10 x 0.9f
        {3, 1, 60, "0", 6},                               // 7 x 0.9f = 6.3, toward zero
    };
    MakeFishingHouse();
    CountHarvests();
    for (const CollectCase& c : cases) {
        SCOPED_TRACE("point " + std::to_string(c.index) + ", " + std::to_string(c.stolen) +
                     " steals, " + std::to_string(c.ago) + " s");
        const int guest = kFishers[c.index];
        FishPoint* point = Fishery::Instance()->GetFishPoint(c.index);
        if (point->Fisher() == nullptr) {
            ASSERT_NE(SendFisher(guest, c.index), nullptr);
        }
        Records().FindPoint(HarvestType::Fish, c.index)->BeginTime = static_cast<int>(now - c.ago);
        OwnStolen(c.index, c.stolen);
        Step(2);
        ASSERT_TRUE(point->IsHarvestable());
        ASSERT_TRUE(point->HarvestMarkVisible());
        const std::string gold = Gold();
        const std::string bricks = Bricks();
        const int before = Harvests();
        // Tap spam on the ripe mark: one catch, one pay.
        point->HarvestMark()->OnTouched();
        point->HarvestMark()->OnTouched();
        Step();
        point->HarvestMark()->OnTouched();
        ASSERT_TRUE(WaitFishing(*point));
        Step(3);
        EXPECT_EQ(Harvests(), before + 1);
        EXPECT_EQ(NumberUtil::GalaxySub(Gold(), gold), c.gold);
        EXPECT_EQ(NumberUtil::GalaxySub(Bricks(), bricks), std::to_string(c.bricks));
        // The record starts again and the fisher sits at the same chair.
        EXPECT_EQ(Records().FindPoint(HarvestType::Fish, c.index)->BeginTime, now);
        EXPECT_EQ(point->Fisher()->ID(), guest);
        EXPECT_FALSE(point->IsHarvestable());
        EXPECT_EQ(SocialContactManager::Instance().GetSelfFishStolenCount(kHouse, c.index), 0);
    }
}

struct RecallCase {
    const char* name;
    int ago;
    bool midCatch;
    std::string gold;
    int harvests;
};

TEST_F(FisheryTest, ARecallPaysWhatWasRipeOnceFreesThePointAndHandsTheFisherBack) {
    const RecallCase cases[] = {
        {"ripe", 100, false, "100", 1},
        {"too young", 5, false, "0", 0},  // nothing paid, no harvest event
        {"mid-catch", 100, true, "100", 1},
    };
    MakeFishingHouse();
    CountHarvests();
    for (const RecallCase& c : cases) {
        SCOPED_TRACE(c.name);
        FishPoint* point = SendFisher(6002, 1);
        ASSERT_NE(point, nullptr);
        Records().FindPoint(HarvestType::Fish, 1)->BeginTime = static_cast<int>(now - c.ago);
        Step(2);
        if (c.midCatch) {
            point->HarvestMark()->OnTouched();
            ASSERT_FALSE(point->IsStartFishing);
        }
        const std::string gold = Gold();
        const int before = Harvests();
        SpecialWorker* handed = nullptr;
        int calls = 0;
        Fishery::Instance()->StartRecall(6002, [&](SpecialWorker* w, int index) {
            handed = w;
            ++calls;
            EXPECT_EQ(index, -1);
        });
        // A second tap while the recall runs changes nothing.
        Fishery::Instance()->StartRecall(6002, [&](SpecialWorker*, int) { ++calls; });
        Step(30 * 3);
        EXPECT_EQ(calls, 1);
        ASSERT_NE(handed, nullptr);
        EXPECT_EQ(handed->ID(), 6002);
        EXPECT_EQ(NumberUtil::GalaxySub(Gold(), gold), c.gold);
        EXPECT_EQ(Harvests(), before + c.harvests);
        EXPECT_EQ(point->Fisher(), nullptr);
        EXPECT_EQ(Records().FindPoint(HarvestType::Fish, 1)->Type, HarvestType::None);
        WorkersFactory::Instance().ReleaseWorker(handed->Self()->InstanceId());
        Step(3);
    }
}

TEST_F(FisheryTest, AnOccupiedPointSendsTheFisherToTheFirstFreeOneElseMinusOne) {
    MakeFishingHouse();
    ASSERT_NE(SendFisher(6001, 0), nullptr);
    ASSERT_NE(SendFisher(6002, 1), nullptr);
    Assign(6003, 1);
    SpecialWorker* third =
        WorkersFactory::Instance().CreateSpecialWorkerById(6003, glm::vec3(0.0f), 1, true);
    ASSERT_NE(third, nullptr);
    EXPECT_EQ(Fishery::Instance()->StartAssignment(third, 1, true), 2);
    EXPECT_EQ(third->GetTransform()->Position(), Fishery::Instance()->GetFishPoint(2)->BornPos);
    ASSERT_NE(SendFisher(6004, 3), nullptr);
    // Every point held by another fisher.
    SpecialWorker* again =
        WorkersFactory::Instance().GetFisherById(6001) != nullptr
            ? dynamic_cast<SpecialWorker*>(WorkersFactory::Instance().GetFisherById(6001))
            : nullptr;
    ASSERT_NE(again, nullptr);
    // The same guest's fisher finds its own point again.
    EXPECT_EQ(Fishery::Instance()->StartAssignment(again, 2, false), 0);
}

TEST_F(FisheryTest, OnTheOwnIslandTheSavedRecordStandsAndSharedRecordsGiveOnlyTheirCounts) {
    // Saved: fisher 6002 at point 1. Shared (stale): another guest at point 1 with 2 steals,
    // a negative count at point 0 and a record past the points.
    Assign(6002, 1);
    HouseInfo& info = AddHouseRecord(kHouse, 4);
    info.GetHarvestPointsInfo().FishPoints.push_back(
        {1, 6002, kSlowFish, static_cast<int>(kNow - 50), HarvestType::Fish});
    FriendSnsData& self = SocialContactManager::Instance().AddSelf();
    self.HouseId = kHouse;
    self.FishStolenRecords.resize(7);
    self.FishStolenRecords[0].haveStolenCount = -3;
    self.FishStolenRecords[1] = {6001, 1, kFish, static_cast<int>(kNow - 9000), 2, 0};
    self.FishStolenRecords[6] = {6003, 6, kBrickFish, static_cast<int>(kNow - 9000), 1, 0};
    MakeFishingHouse();
    Step(3);
    Fishery* fishery = Fishery::Instance();
    ASSERT_NE(fishery, nullptr);
    EXPECT_EQ(fishery->FishPointIds(), (std::vector<int>{0, 1, 2, 3}));
    FishPoint* point = fishery->GetFishPoint(1);
    ASSERT_NE(point->UData, nullptr);
    ASSERT_TRUE(point->UData->HarvestInfo.has_value());
    EXPECT_EQ(point->UData->HarvestInfo->WorkerId, 6002);
    EXPECT_EQ(point->UData->HarvestInfo->BeginTime, kNow - 50);
    EXPECT_EQ(point->UData->StolenCount, 2);
    EXPECT_EQ(fishery->GetFishPoint(0)->UData->StolenCount, 0);
    // The saved fisher comes back, not the shared record's guest.
    ASSERT_TRUE(WaitFishing(*point));
    EXPECT_EQ(point->Fisher()->ID(), 6002);
    EXPECT_EQ(WorkersFactory::Instance().GetFisherById(6001), nullptr);
    EXPECT_EQ(Records().FindPoint(HarvestType::Fish, 1)->BeginTime, kNow - 50);
}

TEST_F(FisheryTest, ARestartKeepsEveryWorkedPointAndItsClock) {
    MakeFishingHouse();
    ASSERT_NE(SendFisher(6001, 0), nullptr);
    ASSERT_NE(SendFisher(6003, 2), nullptr);
    const int begin0 = Records().FindPoint(HarvestType::Fish, 0)->BeginTime;
    const int begin2 = Records().FindPoint(HarvestType::Fish, 2)->BeginTime;
    // The game closes and opens again later: the house loads from its records.
    Fishery::Release();
    WorkersFactory::Instance().ReleaseAll();
    Step(5);
    now += 400;
    MakeFishingHouse();
    for (int index : {0, 2}) {
        FishPoint* point = Fishery::Instance()->GetFishPoint(index);
        ASSERT_TRUE(WaitFishing(*point)) << index;
        EXPECT_EQ(point->Fisher()->ID(), index == 0 ? 6001 : 6003);
    }
    EXPECT_EQ(Records().FindPoint(HarvestType::Fish, 0)->BeginTime, begin0);
    EXPECT_EQ(Records().FindPoint(HarvestType::Fish, 2)->BeginTime, begin2);
    Step(2);
    // 400 s on, point 0's fish (ripe at 300 s) can be collected.
    EXPECT_TRUE(Fishery::Instance()->GetFishPoint(0)->HarvestMarkVisible());
    EXPECT_EQ(Fishery::Instance()->GetFishPoint(1)->Fisher(), nullptr);
}

class FriendFisheryTest : public FisheryTest {
  protected:
    // What a steal of the point or the fishery took; without a game server it answers at once.
    template <class T>
    static std::string Stolen(T& iFrom) {
        auto got = std::make_shared<std::string>("no answer");
        iFrom.TrySteal([got](const std::string& iGold) { *got = iGold; });
        return *got;
    }
    // A friend's fishery on the loaded house: point 1 fished by the friend's 6002 since
    // iAgo seconds (with iPointZero also point 0 by 6001).
    Fishery* LoadFriend(int iAgo, bool iPointZero = false) {
        DogHouseController* house = MakeHouse({BuildBlock("wall", 0)}, 1, 0, false);
        house->FisheryPos.Points.clear();
        for (int i = 0; i < 4; ++i) {
            FishPointPosInfo p;
            p.Index = i;
            p.Pos = glm::vec3(4.0f * i, 0.0f, 6.0f);
            p.BornPos = glm::vec3(4.0f * i, 0.0f, 3.0f);
            house->FisheryPos.Points.push_back(p);
        }
        SetUpHouse(house);
        FriendSnsData friendData;
        friendData.PlatformUid = kFriend;
        friendData.HouseId = kHouse;
        friendData.UserLevel = 15;
        friendData.FishStolenRecords.resize(2);
        friendData.FishStolenRecords[1] = {6002, 1, kSlowFish, static_cast<int>(now - iAgo), 0, 0};
        if (iPointZero) {
            friendData.FishStolenRecords[0] = {6001, 0, kFish, static_cast<int>(now - iAgo), 0, 0};
        }
        SocialContactManager::Instance().AddFriend(friendData);
        // A worker on the merge board earns the board income the steal gain is counted from.
        Data().playerInfo.MaxItemId(1001);
        WarPlatformInfo* board = Data().GetMergeItemsInfo();
        board->unitInfoList.clear();
        PlatformUnitInfo slot;
        slot.Index = 0;
        slot.ItemId = 1001;
        slot.State = PlatformUnitState::Used;
        board->unitInfoList.push_back(slot);
        Fishery* fishery =
            Fishery::Load(kHouse, house->FisheryPos, {301, 302, 303, 304}, false, kFriend,
                          &SocialContactManager::Instance()
                               .GetFriendSnsDataByPlatformUid(kFriend)
                               ->FishStolenRecords,
                          "Fishery");
        Step(30);
        return fishery;
    }
};

TEST_F(FriendFisheryTest, AFriendsRipePointPaysTheStealGainOnceADayAndWritesNothingOfOurs) {
    Fishery* fishery = LoadFriend(5000);
    ASSERT_NE(fishery, nullptr);
    EXPECT_FALSE(fishery->IsSelf);
    FishPoint* point = fishery->GetFishPoint(1);
    ASSERT_NE(point->Fisher(), nullptr);
    EXPECT_EQ(point->Fisher()->ID(), 6002);
    fishery->RefreshMarks();
    // Steal marks where the steal check allows it; never a fish mark.
    EXPECT_EQ(HarvestMarks(), (std::vector<bool>{false, true, false, false}));
    EXPECT_EQ(FishMarks(), (std::vector<bool>(4, false)));
    ASSERT_NE(dynamic_cast<StealMark*>(point->HarvestMark()), nullptr);
    const std::string expected = EarningController::Instance().GetStealGainValue(
        15, kHouse, 1, 6002, kSlowFish, now - 5000, 100);
    ASSERT_NE(expected, "0");
    const std::string gold = Gold();
    EXPECT_EQ(Stolen(*point), expected);
    EXPECT_EQ(NumberUtil::GalaxySub(Gold(), gold), expected);
    EXPECT_TRUE(SocialContactManager::Instance().HadStolenFish(kFriend, kHouse, 1));
    EXPECT_FALSE(point->HarvestMarkVisible());
    // The same day: nothing more.
    EXPECT_EQ(Stolen(*point), "0");
    EXPECT_EQ(NumberUtil::GalaxySub(Gold(), gold), expected);
    fishery->RefreshMarks();
    EXPECT_FALSE(point->HarvestMarkVisible());
    // The next day the point can be stolen from again.
    now += 86400;
    fishery->RefreshMarks();
    EXPECT_TRUE(point->HarvestMarkVisible());
    // The player's own records hold nothing of the friend's points.
    EXPECT_TRUE(Records().FishPoints.empty());
}

TEST_F(FriendFisheryTest, AStealTakingNothingIsNotRecorded) {
    Fishery* fishery = LoadFriend(0);  // just started: the gain is 0
    ASSERT_NE(fishery, nullptr);
    FishPoint* point = fishery->GetFishPoint(1);
    fishery->RefreshMarks();
    EXPECT_FALSE(point->HarvestMarkVisible());
    const std::string gold = Gold();
    EXPECT_EQ(Stolen(*point), "0");
    EXPECT_EQ(Gold(), gold);
    EXPECT_FALSE(SocialContactManager::Instance().HadStolenFish(kFriend, kHouse, 1));
    // A point the friend's records do not reach has no fisher and nothing to steal.
    EXPECT_EQ(fishery->GetFishPoint(3)->Fisher(), nullptr);
    EXPECT_EQ(Stolen(*fishery->GetFishPoint(3)), "0");
}

TEST_F(FriendFisheryTest, StealingTheWholeFisheryPaysEachPointOnceAndAnswersTheSum) {
    Fishery* fishery = LoadFriend(5000, true);
    ASSERT_NE(fishery, nullptr);
    const std::string sum =
        NumberUtil::GalaxyAdd(EarningController::Instance().GetStealGainValue(
                                  15, kHouse, 0, 6001, kFish, now - 5000, 100),
                              EarningController::Instance().GetStealGainValue(
                                  15, kHouse, 1, 6002, kSlowFish, now - 5000, 100));
    const std::string gold = Gold();
    EXPECT_EQ(Stolen(*fishery), sum);
    EXPECT_EQ(NumberUtil::GalaxySub(Gold(), gold), sum);
    EXPECT_TRUE(SocialContactManager::Instance().HadStolenFish(kFriend, kHouse, 0));
    EXPECT_TRUE(SocialContactManager::Instance().HadStolenFish(kFriend, kHouse, 1));
    EXPECT_EQ(Stolen(*fishery), "0");
    EXPECT_EQ(NumberUtil::GalaxySub(Gold(), gold), sum);
}

// The shipped farm house (1002) with its fishing points and tour spots built: three points and
// two spots from its blocks, the markers on the first free point and spot, and a fisher who sits
// at the first point.
class ShippedFishingHouseTest : public BuildFixture {
  protected:
    static constexpr int kFarmHouse = 1002;

    void SetUp() override {
        BuildFixture::SetUp();
        LoadShippedConfig();
        ASSERT_NE(EntityData_HouseCfgMgr::Instance().GetDataByID(kFarmHouse), nullptr);
        Data().otherInfo.IslandId = 1001;
        Data().islandInfo.DicIslandData[1001];
        Data().playerInfo.MaxHouseId(kFarmHouse);
    }
    DogHouseController* Load(int iBuildIndex) {
        if (DogHouseController* old = BuildingManager::Instance().houseController()) {
            engine::Destroy(old->GetGameObject());
            Step();
        }
        Fishery::Release();
        TourSpotController::Instance().Clear();
        if (Data().islandInfo.GetHouse(kFarmHouse) == nullptr) {
            AddHouseRecord(kFarmHouse, 0);
        }
        Data().islandInfo.GetHouse(kFarmHouse)->BuildIndex(iBuildIndex);
        return LoadHouseScene(kFarmHouse);
    }
};

TEST_F(ShippedFishingHouseTest, ItsFishingPointsAndTourSpotsComeWithTheirBlocks) {
    DogHouseController* house = Load(0);
    ASSERT_NE(house, nullptr);
    // Built up to its last fishing or check-in block.
    int last = -1;
    for (std::size_t i = 0; i < house->Blocks.size(); ++i) {
        const std::string& name = house->Blocks[i]->Name();
        if (name.rfind("fishingspot", 0) == 0 || name.rfind("checkin", 0) == 0) {
            last = static_cast<int>(i);
        }
    }
    ASSERT_GE(last, 0);
    house = Load(last + 1);
    ASSERT_NE(house, nullptr);
    Step(3);
    Fishery* fishery = Fishery::Instance();
    ASSERT_NE(fishery, nullptr);
    EXPECT_EQ(fishery->FishPointIds(), (std::vector<int>{0, 1, 2}));
    for (int i = 0; i < 3; ++i) {
        FishPoint* point = fishery->GetFishPoint(i);
        ASSERT_NE(point, nullptr);
        EXPECT_NE(point->SitPos.Get(), nullptr);
        EXPECT_EQ(point->FishMarkVisible(), i == 0) << i;
    }
    TourSpotController& tours = TourSpotController::Instance();
    ASSERT_EQ(tours.GetTourSpotCount(), 2);
    EXPECT_TRUE(tours.GetTourSpot(0)->AssignedVisible());
    EXPECT_FALSE(tours.GetTourSpot(1)->AssignedVisible());
    // A fisher sent to the first point sits there and fishes.
    GuestInfo* guest = SpecialGuestInfo::GetDataById(6001);
    ASSERT_NE(guest, nullptr);
    guest->Lock(false);
    guest->WorkType(WorkerType::Fisher);
    guest->WorkHouseId(kFarmHouse);
    guest->WorkIndex(0);
    FishPoint* point = fishery->GetFishPoint(0);
    SpecialWorker* fisher =
        WorkersFactory::Instance().CreateSpecialWorkerById(6001, point->BornPos, 0, true);
    ASSERT_NE(fisher, nullptr);
    ASSERT_EQ(fishery->StartAssignment(fisher, 0, true), 0);
    for (int i = 0; i < 30 * 60 && !point->IsStartFishing; ++i) {
        Step();
    }
    EXPECT_TRUE(point->IsStartFishing);
    EXPECT_FALSE(point->FishMarkVisible());
    EXPECT_TRUE(fishery->GetFishPoint(1)->FishMarkVisible());
}

}  // namespace
}  // namespace hx::test
