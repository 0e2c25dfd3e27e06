// The profile-icon rules.
#include <gtest/gtest.h>

#include "SaveTestSupport.h"

namespace hx::test {
namespace {

// Runs AvatarIconsDataInfo::InitAvatarIconsData over a small avatar table and checks which icons
// it adds, locks, selects and orders, then how unlocking, choosing and a changed table act on that
// list. The init is static and works on the shared player data that Icons() reads, so a test that
// depends on progress sets it before the init.
class AvatarIcons : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        Tables t = StandardTables();
        t.Set<EntityData_ManCfgMgr>({Worker(1004, "1", 2004), Worker(1005, "1", 2005)});
        // The fourth value is the type and the fifth the quality. No icon is made for type 7, so
        // these eight rows give seven icons.
        t.Set<EntityData_AvatarCfgMgr>(
            {Avatar(1, "p1", "P1", 0, 1), Avatar(2, "p2", "P2", 0, 1),
             Avatar(2005, "w5", "W5", 2, 2), Avatar(2004, "w4", "W4", 2, 1),
             Avatar(3001, "g1", "G1", 3, 3), Avatar(3002, "g2", "G2", 3, 1),
             Avatar(4001, "e1", "E1", 4, 1), Avatar(5000, "x", "X", 7, 1)});
        t.Load();
        Data();
    }
    AvatarIconsDataInfo& Icons() { return Data().playerInfo.AvatarIcons(); }
};

TEST_F(AvatarIcons, InitRulesByType) {
    Data().islandInfo.DicIslandData.clear();
    // Worker 1004 is reached, so its icon 2004 starts unlocked; 2005 belongs to worker 1005 and
    // stays locked.
    Data().playerInfo.MaxItemId(1004);
    AvatarIconsDataInfo::InitAvatarIconsData();
    struct Case {
        int id;
        bool present;
        bool locked;
        bool selected;
        int order;
    };
    // The order key depends on the type: the id for type 2, the quality for type 3 (3001 gives 3),
    // otherwise -1.
    const std::vector<Case> cases = {
        {1, true, false, true, -1},      {2, true, false, true, -1},
        {2005, true, true, false, 2005}, {2004, true, false, false, 2004},
        {3001, true, true, false, 3},    {4001, true, true, false, -1},
        {5000, false, false, false, 0},
    };
    for (const Case& c : cases) {
        AvatarIconData* icon = Icons().GetAvatarIconById(c.id);
        ASSERT_EQ(icon != nullptr, c.present) << c.id;
        if (icon == nullptr) {
            continue;
        }
        EXPECT_EQ(icon->Lock, c.locked) << c.id;
        EXPECT_EQ(icon->Selected, c.selected) << c.id;
        EXPECT_EQ(icon->OrderByKey, c.order) << c.id;
        EXPECT_TRUE(icon->IsNewStruct);
    }
    // Icons 1 and 2 are both marked selected; the current one is the first.
    EXPECT_EQ(Icons().GetCurAvatarIconData()->Id, 1);
    // Unlocked by progress, a later init does not lock it again.
    Icons().UnlockById(2005);
    AvatarIconsDataInfo::InitAvatarIconsData();
    EXPECT_FALSE(Icons().GetAvatarIconById(2005)->Lock);
    EXPECT_EQ(Icons().All.size(), 7u);
}

TEST_F(AvatarIcons, FacebookSelectionAndDisplayOrder) {
    Data().islandInfo.DicIslandData.clear();
    Data().playerInfo.MaxItemId(1005);
    AvatarIconsDataInfo::InitAvatarIconsData();
    Icons().UnlockById(3001);
    Icons().UnlockById(3002);
    Icons().UnlockById(4001);
    Icons().AddFaceBookIconData("http://photo/1");
    AvatarIconData* fb = nullptr;
    ASSERT_TRUE(Icons().IsFbAvatarIconExist(fb));
    EXPECT_EQ(fb->Id, 9000000);
    Icons().AddFaceBookIconData("http://photo/2");
    // The second add changes the path of the one photo icon; the display list below holds 9000000
    // once.
    ASSERT_TRUE(Icons().IsFbAvatarIconExist(fb));
    EXPECT_EQ(*fb->Path, "http://photo/2");
    Icons().SaveCurrentIcon("http://photo/2");
    EXPECT_EQ(Icons().GetCurAvatarIconData()->Id, 9000000);
    // A path that matches no icon still clears the earlier selection.
    Icons().SaveCurrentIcon("nowhere");
    EXPECT_EQ(Icons().GetCurAvatarIconData(), nullptr);

    std::vector<int> order;
    for (const auto& icon : Icons().GetDisplayIcons()) {
        order.push_back(icon.Id);
    }
    // Type 2 sorts by id although the table lists 2005 first, and type 3 by rising quality, so
    // 3002 (1) precedes 3001 (3).
    EXPECT_EQ(order, (std::vector<int>{1, 2, 9000000, 2004, 2005, 3002, 3001, 4001}));
    EXPECT_TRUE(Icons().IsLock("unknown") == false);
    Icons().SaveCurrentIconById(2004);
    EXPECT_EQ(Icons().GetCurAvatarIconData()->Id, 2004);
}

TEST_F(AvatarIcons, QualityChangeUpdatesOrderOnly) {
    AvatarIconsDataInfo::InitAvatarIconsData();
    Icons().UnlockById(3002);
    Tables t = StandardTables();
    // Quality goes from 1 to 3; the second init must take it over without losing the unlock.
    t.Set<EntityData_AvatarCfgMgr>({Avatar(3002, "g2", "G2", 3, 3)});
    t.Load();
    AvatarIconsDataInfo::InitAvatarIconsData();
    AvatarIconData* icon = Icons().GetAvatarIconById(3002);
    ASSERT_NE(icon, nullptr);
    EXPECT_EQ(icon->OrderByKey, 3);
    EXPECT_EQ(icon->Quality, AvatarQuality::Rare);
    EXPECT_FALSE(icon->Lock);
}

}  // namespace
}  // namespace hx::test
