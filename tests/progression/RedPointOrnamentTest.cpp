// The ornament red points: owned ornaments flagged new, by house, by slot type and one by one.
#include <gtest/gtest.h>

#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "progression/RedPointController.h"
#include "tests/data/save/SaveTestSupport.h"

namespace hx::test {
namespace {

EntityData_OrnamentCfg Row(int id, int type, int house) {
    EntityData_OrnamentCfg r;
    r.ID = id;
    r.Type = type;
    r.HouseID = house;
    return r;
}

class RedPointOrnamentTest : public SaveFixture {
  protected:
    void SetUp() override {
        SaveFixture::SetUp();
        // House 1001 has an ornament of each type and house 1002 one of type 1, so a check that
        // ignored the house or the type would give a wrong answer in some case.
        StandardTables()
            .Set<EntityData_OrnamentCfgMgr>(
                {Row(101101, 1, 1001), Row(101201, 2, 1001), Row(102101, 1, 1002)})
            .Load();
    }
    // Ornament id to its "new" flag; an entry with false is owned but already seen. The reference
    // is to the live save data, so assigning to it changes what the controller reads.
    std::map<int, bool>& Owned() {
        return GameDataManager::Instance().GetGameData().otherInfo.OrnamentsDic;
    }
};

TEST_F(RedPointOrnamentTest, FlagsByHouseTypeAndId) {
    struct Case {
        std::map<int, bool> owned;
        bool house1001, house1002, type1, type2, one101101;
    };
    // The type columns are asked for house 1001 only. That is why 102101, a type 1 ornament of
    // house 1002, lights its house but leaves type1 false.
    const Case cases[] = {
        {{}, false, false, false, false, false},
        {{{101101, false}, {102101, false}}, false, false, false, false, false},
        {{{101101, true}}, true, false, true, false, true},
        {{{101201, true}}, true, false, false, true, false},
        {{{102101, true}}, false, true, false, false, false},
        // An owned id without a row never lights a house or a tab, but keeps its own flag.
        {{{999999, true}}, false, false, false, false, false},
    };
    for (const Case& c : cases) {
        Owned() = c.owned;
        EXPECT_EQ(RedPointController::UpdateRedPointOrnament(1001), c.house1001);
        EXPECT_EQ(RedPointController::UpdateRedPointOrnament(1002), c.house1002);
        EXPECT_EQ(RedPointController::UpdateRedPointOrnament(1001, 1), c.type1);
        EXPECT_EQ(RedPointController::UpdateRedPointOrnament(1001, 2), c.type2);
        EXPECT_EQ(RedPointController::UpdateRedPointOrnament(1001, 1, 101101), c.one101101);
    }
    // Relies on the last case above having left 999999 owned and new, so that case must stay last.
    // House and type are 0 here, and the flag is found by the id alone.
    EXPECT_TRUE(RedPointController::UpdateRedPointOrnament(0, 0, 999999));
}

TEST_F(RedPointOrnamentTest, ClearingAFlagKeepsTheOrnamentOwned) {
    Owned() = {{101101, true}, {101201, true}};
    RedPointController::ClearRedPointOrnament(1001, 1, 101101);
    // Comparing the whole map shows that the entry stays with its flag off and that 101201 is
    // untouched.
    EXPECT_EQ(Owned(), (std::map<int, bool>{{101101, false}, {101201, true}}));
    EXPECT_FALSE(RedPointController::UpdateRedPointOrnament(1001, 1));
    // The house stays lit through 101201, its type 2 ornament, which is still new.
    EXPECT_TRUE(RedPointController::UpdateRedPointOrnament(1001));
    // An id not owned is not added.
    RedPointController::ClearRedPointOrnament(1001, 1, 101102);
    EXPECT_EQ(Owned().size(), 2u);
}

}  // namespace
}  // namespace hx::test
