// Test support for the merge board: a headless app with a registered newest house (1001), a
// worker chain 1001..1012 with chosen prices, energies and levels, and helpers that lay out the
// board in play and record the bus events it raises.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/EventListenerManager.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/config/EntityData_SettingsCfgMgr.h"
#include "economy/DriftingBox.h"
#include "merge/MergeController.h"
#include "net/ServerUtil.h"
#include "platform/ADListener.h"
#include "platform/AdPointsController.h"
#include "platform/QelSdk.h"
#include "tests/world/WorldFixture.h"
#include "world/DogHouseController.h"

namespace hx::test {

// Worker rows 1001..1012: level = id - 1000, merge energy 10, gold price "1000", rate 120.
inline std::vector<EntityData_ManCfg> Chain(int iLast = 1012) {
    std::vector<EntityData_ManCfg> rows;
    // iLast is inclusive. Chain(1003) gives three rows with levels 1 to 3, and an iLast below 1001
    // gives an empty table.
    for (int id = 1001; id <= iLast; ++id) {
        EntityData_ManCfg r;
        r.ID = id;
        r.Level = id - 1000;
        r.Model = "WorkMan_01";
        r.Icon = "Texture/WorkMan_01";
        r.NickName = "WorkMan_Name_" + std::to_string(id);
        r.MergeEnergy = 10;
        r.Price = std::string("1000");
        r.Rate = 120;
        r.GemPrice = 5;
        r.MaxDiff = 6;
        r.BrickPrice = std::string("2");
        r.Gold = std::string("10");
        r.FirstReward = std::string("\"100\"");  // not = "...": GCC 12's overlap check misreads it
        rows.push_back(r);
    }
    return rows;
}

inline EntityData_SettingsCfg Energy(int iLevel, int iEnergy) {
    EntityData_SettingsCfg r;
    r.Level = iLevel;
    r.Energy = iEnergy;
    return r;
}

class MergeFixture : public AppFixture {
  protected:
    void SetUp() override {
        // The base comes first because Tables(), Scene() and Data() below belong to the app it
        // sets up. Reset() then clears what an earlier test left in the statics, before anything
        // new is loaded.
        AppFixture::SetUp();
        Reset();
        EntityData_PlayerCfg level1 = Level(1, 1, 10);
        level1.exp = "100";
        EntityData_PlayerCfg level2 = Level(2, 2, 10);
        level2.exp = "1000";
        Tables()
            .Set<EntityData_HouseCfgMgr>({HouseRow(1001)})
            .Set<EntityData_IslandCfgMgr>({Island(1001, 1)})
            .Set<EntityData_ManCfgMgr>(Chain())
            .Set<EntityData_PlayerCfgMgr>({level1, level2})
            .Set<EntityData_SettingsCfgMgr>({Energy(1, 100), Energy(2, 120)})
            .Load();
        engine::GameObject* go = Scene().CreateObject("house");
        house_ = go->AddComponent<DogHouseController>();
        // The component gets its id before it is registered, so both sides agree on 1001, the one
        // row in the house table.
        house_->HouseId = 1001;
        WorldHouseController::Instance().InitDogHouse(1001, house_);
        Data().playerInfo.MaxItemId(1001);
        // The result is not used. The call makes sure the controller exists once the tables, the
        // house and the player are in place.
        MergeController::Instance();
    }
    void TearDown() override {
        // The mirror image of SetUp(): the statics are cleared while the app is still up, and the
        // app goes last.
        Reset();
        AppFixture::TearDown();
    }
    static void Reset() {
        // These states are static and outlive a single fixture, so they are cleared at both ends
        // of a test. The null arguments remove a random source or guest buff that a test has
        // installed.
        MergeController::ResetInstance();
        MergeController::SetRandom(nullptr);
        MergeController::SetGuestBuff(nullptr);
        AdPointsController::ResetInstance();
        ADListener::Reset();
        DriftingBox::Reset();
        ServerUtil::Reset();
    }
    WarPlatformInfo& Board() { return *Data().GetMergeItemsInfo(); }
    // The board with these item ids (-1 empty) and states (Idle unless given).
    void Lay(const std::vector<int>& iIds, const std::vector<PlatformUnitState>& iStates = {}) {
        // Index is taken from the position, so Lay({1001, -1, 1001}) gives units 0, 1 and 2 with
        // the middle one empty. States beyond the last id are ignored. Both lists are cleared
        // first, so nothing of an earlier layout mixes with the new one.
        WarPlatformInfo& board = Board();
        board.unitInfoList.clear();
        board.tempItemList.clear();
        for (std::size_t i = 0; i < iIds.size(); ++i) {
            PlatformUnitInfo u;
            u.Index = static_cast<int>(i);
            u.ItemId = iIds[i];
            u.State = i < iStates.size() ? iStates[i] : PlatformUnitState::Idle;
            board.unitInfoList.push_back(u);
        }
    }
    std::vector<int> Ids() {
        // A copy in board order, with empty places as -1, so a test can compare the whole board in
        // one expectation.
        std::vector<int> out;
        for (const PlatformUnitInfo& u : Board().unitInfoList) {
            out.push_back(u.ItemId);
        }
        return out;
    }
    std::vector<PlatformUnitState> States() {
        std::vector<PlatformUnitState> out;
        for (const PlatformUnitInfo& u : Board().unitInfoList) {
            out.push_back(u.State);
        }
        return out;
    }
    // Records every raise of the event as its integer arguments.
    std::vector<std::vector<int>>& Listen(std::string_view iEvent) {
        // A std::map keeps its elements in place when others are added. The reference held by the
        // callback and the one returned here therefore stay valid while a test listens to further
        // events.
        auto& log = heard_[std::string(iEvent)];
        EventListenerManager::Instance().AddEventListener(
            iEvent, &log, [&log](const EventArgs& args) {
                std::vector<int> ints;
                for (const EventArg& a : args) {
                    // Each argument keeps its position: (3, true) is logged as {3, 1}, and an
                    // argument that is neither int nor bool as -99.
                    ints.push_back(a.Is<int>() ? a.Get<int>() : a.Is<bool>() ? a.Get<bool>() : -99);
                }
                // A raise without arguments adds an empty entry, so the size of the log is the
                // number of raises.
                log.push_back(ints);
            });
        return log;
    }
    static int Logged(const std::string& iName) {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            n += name == iName ? 1 : 0;
        }
        return n;
    }
    static void Remote(const std::string& iList) {
        engine::json::Document list;
        // A fatal assertion leaves only this helper. With text that does not parse, abList keeps
        // its former value and the calling test runs on, marked as failed.
        ASSERT_TRUE(engine::json::JsonText::Parse(iList, list));
        ServerUtil::abList = list;
    }
    PlayerDataInfo& Player() { return Data().playerInfo; }

    // Not owned: the component belongs to the scene object made in SetUp().
    DogHouseController* house_ = nullptr;
    std::map<std::string, std::vector<std::vector<int>>> heard_;
};

}  // namespace hx::test
