// The farm's small records: a block's record from the saved and the shared data, the placements
// of a farm land, a house row's place ids, and how a harvest is shared out over the fields.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "data/config/ConfigManager.h"
#include "spots/FarmBlock.h"
#include "spots/SpotUtil.h"
#include "spots/UFarmBlockData.h"
#include "world/FarmLandPos.h"

namespace hx {
namespace {

// Checks the farm's data rules on plain values, without building a house or a scene. The fixture
// loads the shipped config for the block record tests, which look up guests and their crops; the
// placement, place id and share tests use plain TEST and load none. Block records are filled in
// two steps, Init with the saved record and then ApplyServerData with the shared one, and the
// tests check which of the two wins.
class FarmRecordsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Resetting before the load and again in TearDown keeps config from leaking between these
        // tests and others in the same process.
        ConfigManager::ResetAll();
        ConfigManager::LoadConfig(std::string(HALVORNIX_ASSETS_DIR) +
                                  "/streaming/Config/Config.data");
    }
    void TearDown() override { ConfigManager::ResetAll(); }
    // Only guest and begin time vary. Index 0 and crop 201 are fixed, so a result with another
    // crop or index did not come from here.
    static std::shared_ptr<HarvestPointUnit> Saved(int iGuest, int iBegin) {
        auto p = std::make_shared<HarvestPointUnit>();
        p->Index = 0;
        p->WorkerId = iGuest;
        p->EntityId = 201;
        p->BeginTime = iBegin;
        p->Type = HarvestType::Farm;
        return p;
    }
};

TEST_F(FarmRecordsTest, ASharedRecordFillsAFriendsBlockButOnlyCountsOnTheOwnIsland) {
    SnsOperatedRecord shared;
    shared.specialWorkerId = 5002;
    shared.startWorkingTime = 1000;
    shared.haveStolenCount = 3;
    shared.haveWateringCount = 2;
    // Copied after shared is filled, so each variant differs from it only in the fields set below.
    SnsOperatedRecord negative = shared;
    negative.haveStolenCount = -4;
    negative.haveWateringCount = -1;
    SnsOperatedRecord unknown = shared;
    unknown.specialWorkerId = 9999;
    struct Case {
        const char* what;
        bool self;
        std::shared_ptr<HarvestPointUnit> saved;
        // Points at the local records above, which outlive the table; null stands for no shared
        // record.
        const SnsOperatedRecord* record;
        int worker;  // of the resulting harvest record, 0 for none
        int begin;
        int stolen;
        int watered;
    };
    // On the own island the shared record supplies only the two counts. In the first case guest
    // 5001 and begin time 500 stay, although the shared record says 5002 and 1000, while the
    // counts become 3 and 2.
    const std::vector<Case> cases = {
        {"own, stale shared record: the saved one stays", true, Saved(5001, 500), &shared, 5001,
         500, 3, 2},
        {"own, recalled (no saved record): no guest comes back", true, nullptr, &shared, 0, 0, 3,
         2},
        {"own, no shared record", true, Saved(5001, 500), nullptr, 5001, 500, 0, 0},
        {"friend: the shared record", false, nullptr, &shared, 5002, 1000, 3, 2},
        {"friend: negative counts read 0", false, nullptr, &negative, 5002, 1000, 0, 0},
        {"friend: a guest without a row gives no record", false, nullptr, &unknown, 0, 0, 3, 2},
        {"friend without a shared record: nothing grows", false, nullptr, nullptr, 0, 0, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        UFarmBlockData data;
        data.Init(c.self, c.saved);
        data.ApplyServerData(0, c.self ? "" : "friend-uid", c.record);
        // Without a record there is no begin time to compare, but the counts below are still
        // checked: an unknown guest gives no record and still leaves 3 and 2.
        if (c.worker == 0) {
            EXPECT_EQ(data.HarvestInfo, nullptr);
        } else {
            ASSERT_NE(data.HarvestInfo, nullptr);
            EXPECT_EQ(data.HarvestInfo->WorkerId, c.worker);
            EXPECT_EQ(data.HarvestInfo->BeginTime, c.begin);
            EXPECT_EQ(data.HarvestInfo->Type, HarvestType::Farm);
            EXPECT_EQ(data.HarvestInfo->Index, 0);
        }
        EXPECT_EQ(data.StolenCount, c.stolen);
        EXPECT_EQ(data.WateringCount, c.watered);
    }
    // A friend's guest grows its own crop.
    UFarmBlockData friendBlock;
    friendBlock.Init(false, nullptr);
    // The record sets no crop, so 202 must come from guest 5002 itself, and index 1 from the first
    // argument.
    friendBlock.ApplyServerData(1, "friend-uid", &shared);
    EXPECT_EQ(friendBlock.HarvestInfo->EntityId, 202);
    EXPECT_EQ(friendBlock.HarvestInfo->Index, 1);
    EXPECT_EQ(friendBlock.PlatformUid, "friend-uid");
}

// Both blocks have grown 1300 - 1000 = 300 s. The friend's block adds 1200 s for its two waterings
// and reads 1500; the own block ignores the same count.
TEST_F(FarmRecordsTest, PlantTimeCountsFriendsWateringsOnAFriendsFarmOnly) {
    UFarmBlockData own;
    own.Init(true, Saved(5001, 1000));
    own.WateringCount = 2;
    EXPECT_EQ(own.GetPlantDeltaTime(1300), 300);
    UFarmBlockData other;
    other.Init(false, Saved(5001, 1000));
    other.WateringCount = 2;
    EXPECT_EQ(other.GetPlantDeltaTime(1300), 1500);
    // A block with no harvest record reads 0 instead of the full clock time.
    UFarmBlockData none;
    EXPECT_EQ(none.GetPlantDeltaTime(1300), 0);
}

TEST(FarmPlacementsTest, APlacementOfAnIndexAlreadyThereReplacesItAtTheEnd) {
    FarmLandPos land = FarmLandPos::Create(glm::vec3(1, 0, 2));
    EXPECT_EQ(land.Pos, glm::vec3(1, 0, 2));
    EXPECT_FALSE(land.IsExist(0));
    land.AddBlockPosInfo(FarmBlockPosInfo::Create(0, {1, 0, 0}, {1, 0, -1}, {0, 90, 0}, {1, 1, 1}));
    land.AddBlockPosInfo(FarmBlockPosInfo::Create(1, {2, 0, 0}, {2, 0, -1}, {0, 0, 0}, {1, 1, 1}));
    // Index 0 is already there: the old entry goes and the new one is appended, leaving the order
    // 1, 0. A position in BlockPosInfos is therefore not the block's Index.
    land.AddBlockPosInfo(FarmBlockPosInfo::Create(0, {5, 0, 0}, {5, 0, -1}, {0, 0, 0}, {2, 2, 2}));
    ASSERT_EQ(land.BlockPosInfos.size(), 2u);
    EXPECT_EQ(land.BlockPosInfos[0].Index, 1);
    EXPECT_EQ(land.BlockPosInfos[1].Index, 0);
    EXPECT_EQ(land.BlockPosInfos[1].Pos, glm::vec3(5, 0, 0));
    EXPECT_EQ(land.BlockPosInfos[1].Scale, glm::vec3(2, 2, 2));
    EXPECT_TRUE(land.IsExist(0));
    EXPECT_TRUE(land.IsExist(1));
    EXPECT_FALSE(land.IsExist(2));
    // The rotation is the quaternion of the Euler angles.
    const FarmBlockPosInfo turned =
        FarmBlockPosInfo::Create(3, {0, 0, 0}, {0, 0, 0}, {0, 90, 0}, {1, 1, 1});
    // A turn of 90 degrees about y carries +z onto +x. The tolerance absorbs the rounding of the
    // quaternion.
    const glm::vec3 forward = turned.Rotation * glm::vec3(0, 0, 1);
    EXPECT_NEAR(forward.x, 1.0f, 1e-5f);
    EXPECT_NEAR(forward.z, 0.0f, 1e-5f);
}

TEST(FarmPlacementsTest, BadPlaceIdsReadZeroAndKeepTheirIndex) {
    EXPECT_EQ(spot_util::PlaceIds(""), std::vector<int>{});
    EXPECT_EQ(spot_util::PlaceIds("1002;1003"), (std::vector<int>{1002, 1003}));
    // A place's position in the list is its index, so bad entries become 0 instead of being
    // dropped: 1003 stays at index 5.
    EXPECT_EQ(spot_util::PlaceIds("1002;;0;-3;abc;1003"),
              (std::vector<int>{1002, 0, 0, 0, 0, 1003}));
    // Too large for a 32-bit int, so it reads 0 like other bad ids and is neither wrapped nor
    // clamped.
    EXPECT_EQ(spot_util::PlaceIds("99999999999"), (std::vector<int>{0}));
}

TEST(FarmSharesTest, AHarvestIsSharedOutOverTheFieldsAsTheyShowIt) {
    struct Case {
        const char* gold;
        int material;
        int fields;
        bool final;
        const char* share;
        int materialShare;
        bool popGold;
        bool popMaterial;
    };
    // Shares round down once a field gets at least one: 100 / 6 gives 16 and 7 / 6 gives 1. Below
    // a coin the 0.9 limit decides: 3 / 6 = 0.5 shows "0", 11 / 12 = 0.92 shows "1", and the total
    // pops in both. A zero yield pops nothing, and a negative material amount counts as none. With
    // no fields, the totals pop only when final is set.
    const std::vector<Case> cases = {
        // A 3 x 2 block yielding 100 gold and 7 bricks: 16 and 1 a field, no total pop.
        {"100", 7, 6, false, "16", 1, false, false},
        {"100", 7, 6, true, "16", 1, false, false},
        // Less than a coin a field: the whole pops at the mark; a field shows "0" up to 0.9 of
        // a coin and "1" above.
        {"3", 0, 6, false, "0", 0, true, false},
        {"11", 0, 12, false, "1", 0, true, false},
        {"3", 2, 6, true, "0", 0, true, true},
        {"0", 0, 6, false, "0", 0, false, false},
        // A block without fields (Size 0) divides nothing.
        {"50", 5, 0, false, "0", 0, false, false},
        {"50", 5, 0, true, "0", 0, true, true},
        {"10", -3, 6, false, "1", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.gold) + " over " + std::to_string(c.fields));
        const FarmBlock::FieldShares s = FarmBlock::SharesOf(c.gold, c.material, c.fields, c.final);
        EXPECT_EQ(s.Gold, c.share);
        EXPECT_EQ(s.Material, c.materialShare);
        EXPECT_EQ(s.PopGold, c.popGold);
        EXPECT_EQ(s.PopMaterial, c.popMaterial);
    }
}

}  // namespace
}  // namespace hx
