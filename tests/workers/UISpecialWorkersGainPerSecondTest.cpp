// The guests' idle gold: what one tick pays for all owned guests (rounded down) or for one
// guest (rounded), nothing without an owned guest, and how long the coin effect shows.
#include <gtest/gtest.h>

#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_SpecialGuestLvlUpbyCoinCfgMgr.h"
#include "economy/EarningController.h"
#include "tests/tasks/TaskFixture.h"
#include "workers/UISpecialWorkersGainPerSecond.h"

namespace hx::test {
namespace {

// Checks what one timer tick of the idle-gold widget adds to the player's gold, and how long its
// coin object stays visible. Rates loads the tables and two unowned guests, Own then unlocks a
// guest, and Make builds a widget for all guests or for one. They must run in this order, because
// Own expects the guest that Rates has put into the save data. The pay tests call the tick by
// hand, and only the coin test steps the scene.
class GainPerSecondTest : public TaskFixture {
  protected:
    // Guests 3001 and 3002 earn the given gold per second at level 1.
    void Rates(const std::string& first, const std::string& second) {
        std::vector<EntityData_SpecialGuestInfoCfg> guests;
        std::vector<EntityData_SpecialGuestLvlUpbyCoinCfg> levels;
        int n = 0;
        for (const std::string& rate : {first, second}) {
            EntityData_SpecialGuestInfoCfg g;
            g.ID = 3001 + n;
            g.Type = static_cast<int>(WorkerType::Farmer);
            // ProduceType links a guest to its level row: guest 3001 uses 10 and guest 3002 uses
            // 11, so each gets its own rate.
            g.ProduceType = 10 + n;
            guests.push_back(g);
            EntityData_SpecialGuestLvlUpbyCoinCfg l;
            l.ID = 1 + n;
            l.ProduceType = 10 + n;
            l.Level = 1;
            l.IdleProduce = rate;
            levels.push_back(l);
            ++n;
        }
        Tables()
            .Set<EntityData_SpecialGuestInfoCfgMgr>(guests)
            .Set<EntityData_SpecialGuestLvlUpbyCoinCfgMgr>(levels)
            .Load();
        // The controller is a singleton, and Rates runs once per case. Dropping it after the new
        // tables are loaded keeps a rate from the previous case out of this one.
        EarningController::ResetInstance();
        Data().specialGuestInfo.guestInfoDict.clear();
        for (int id : {3001, 3002}) {
            GuestInfo g;
            g.Id(id);
            Data().specialGuestInfo.guestInfoDict[id] = g;
        }
        // Starting from zero lets a case compare the gold directly with what the tick paid.
        Data().playerInfo.SetGold("0");
    }
    void Own(int id) {
        // at() throws for an id that Rates has not added.
        GuestInfo& g = Data().specialGuestInfo.guestInfoDict.at(id);
        g.Lock(false);
        g.Star(1);
        g.ExpLevel(1);
    }
    UISpecialWorkersGainPerSecond* Make(bool all, int id = -1) {
        engine::GameObject* go = Scene().CreateObject("btn_shop");
        auto* gain = go->AddComponent<UISpecialWorkersGainPerSecond>();
        gain->bAddAll = all;
        gain->SpecialId = id;
        gain->SpecialLevel = 1;
        return gain;
    }
};

TEST_F(GainPerSecondTest, ATickPaysTheRateRoundedAsEachInstancePays) {
    struct Case {
        const char* name;
        std::string first, second;
        std::vector<int> owned;
        bool all;
        int id;
        std::string gold;
    };
    const std::vector<Case> cases = {
        {"all: 0.4 + 0.5 rounds down to nothing", "0.4", "0.5", {3001, 3002}, true, -1, "0"},
        {"all: 0.6 + 0.5 pays 1", "0.6", "0.5", {3001, 3002}, true, -1, "1"},
        {"all: a locked guest earns nothing", "0.6", "7", {3001}, true, -1, "0"},
        {"one guest at 0.6 pays 1", "0.6", "0", {3001}, false, 3001, "1"},
        {"one guest at 0.4 pays nothing", "0.4", "0", {3001}, false, 3001, "0"},
        {"one guest at 2.5 pays 3", "2.5", "0", {3001}, false, 3001, "3"},
        {"no owned guest: a card pays nothing", "5", "5", {}, false, 3001, "0"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Rates(c.first, c.second);
        for (int id : c.owned) {
            Own(id);
        }
        UISpecialWorkersGainPerSecond* gain = Make(c.all, c.id);
        // A tick pays the rate once, whatever the 60 passed here: 0.6 gives 1 and not 36.
        gain->OnTimeRefresh(60.0f, 60.0f);
        EXPECT_EQ(Data().playerInfo.GetGold(), c.gold);
        gain->AutoAddCoin = false;
        gain->OnTimeRefresh(60.0f, 60.0f);
        EXPECT_EQ(Data().playerInfo.GetGold(), c.gold) << "a widget that does not pay";
    }
}

TEST_F(GainPerSecondTest, TheCoinEffectShowsForAtMostSixTenthsOfTheInterval) {
    Rates("3", "0");
    Own(3001);
    UISpecialWorkersGainPerSecond* gain = Make(false, 3001);
    engine::GameObject* coin = Scene().CreateObject("coin", gain->GetTransform());
    gain->CoinEffectGo = engine::Handle<engine::GameObject>(coin);
    gain->Interval = 1.0f;
    gain->OnTimeRefresh(1.0f, 1.0f);
    EXPECT_TRUE(coin->ActiveSelf());
    // The limit is 0.6 of the 1 s interval, so the coin is still visible at 0.5 s and must be
    // hidden at 0.7 s.
    StepBy(0.1f, 5);
    EXPECT_TRUE(coin->ActiveSelf());
    StepBy(0.1f, 2);
    EXPECT_FALSE(coin->ActiveSelf()) << "hidden after 0.6 s";
}

}  // namespace
}  // namespace hx::test
