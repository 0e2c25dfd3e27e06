// Test support for resource stations and the idle loop: the house 1001 ("CampsitePrefab")
// loaded headless with its station rows, build steps and worker rows, and every singleton of
// the loop reset between tests.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "data/config/EntityData_BuildingResBundleCfgMgr.h"
#include "data/config/EntityData_BuildingResCfgMgr.h"
#include "data/config/EntityData_BuildingResStepReqCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_IslandCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "progression/GuideManager.h"
#include "tasks/NormalTaskManger.h"
#include "tasks/PlayerTaskManger.h"
#include "tasks/ResourceStation.h"
#include "tasks/ResourceStationManager.h"
#include "tests/tasks/TaskFixture.h"
#include "ui/UIWorkerWaiting.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseManager.h"

namespace hx::test {

inline EntityData_BuildingResBundleCfg StationRow(int id, int type, const std::string& hp, int pile,
                                                  int level = 1) {
    EntityData_BuildingResBundleCfg r;
    r.ID = id;
    r.Type = type;
    r.Level = level;
    r.Hp = hp;
    r.Model = type == 1 ? "Tree_01" : "Rock_01";
    r.FixDrop.InsertOrAssign(type == 1 ? 101 : 102, pile);
    r.RandomDrop.InsertOrAssign(201, 60);
    return r;
}

inline EntityData_BuildingResCfg ResRow(int id, const std::string& model) {
    EntityData_BuildingResCfg r;
    r.ID = id;
    r.ModelName = model;
    return r;
}

inline EntityData_ManCfg ManRow(int id, int level, const std::string& attack,
                                const std::string& carry) {
    EntityData_ManCfg r;
    r.ID = id;
    r.Level = level;
    r.Model = "WorkMan_01";
    r.Speed = 1.65f;
    r.MoveSpeed = 2.1f;
    r.LoadingSpeed = 1.47f;
    r.UnloadSpeed = 0.98f;
    r.Attack = attack;
    r.CarryNum2 = carry;
    r.BrickNum = 10;
    r.CarryNum = "\"3\"";
    r.BrickPrice = "2";
    r.Gold = "10";
    r.StorageLimit = "100";
    return r;
}

class StationFixture : public TaskFixture {
  protected:
    void SetUp() override {
        TaskFixture::SetUp();
        ResetLoop();
    }
    void TearDown() override {
        ResetLoop();
        TaskFixture::TearDown();
        // The house scene's teardown may have used the loop's singletons again.
        ResetLoop();
    }
    static void ResetLoop() {
        WorkersFactory::ResetInstance();
        NormalTaskManger::ResetInstance();
        PlayerTaskManger::ResetInstance();
        ResourceStationManager::ResetInstance();
        HouseManager::ResetInstance();
    }
    // The tables of the house 1001 with the given station rows, range and refresh interval.
    // iMore adds tables of the test's own to the same load (or replaces standard ones).
    void SetTables(std::vector<EntityData_BuildingResBundleCfg> stations,
                   std::vector<int32_t> resRange = {2, 4},
                   std::vector<int32_t> freshRange = {30, 60},
                   const std::function<void(Tables&)>& iMore = {}) {
        EntityData_HouseCfg house = HouseRow(1001, "CampsitePrefab");
        house.ResRange = std::move(resRange);
        house.FreshRange = std::move(freshRange);
        std::vector<EntityData_BuildingResStepReqCfg> steps;
        for (int i = 0; i < 5; ++i) {
            EntityData_BuildingResStepReqCfg s = hx::test::Step(1001 + i, 1001);
            s.StepRange = {i * 4, i * 4 + 3};
            s.BrickRequired = 40;
            s.BrickPrice = "5";
            s.ResRequired = 20;
            for (const auto& row : stations) {
                s.ResDistributionList.InsertOrAssign(row.ID, 1);
            }
            steps.push_back(s);
        }
        Tables tables;
        tables.Set<EntityData_HouseCfgMgr>({house})
            .Set<EntityData_IslandCfgMgr>({Island(1001, 5)})
            .Set<EntityData_BuildingResBundleCfgMgr>(stations)
            .Set<EntityData_BuildingResCfgMgr>({ResRow(101, "Res_Wood"), ResRow(102, "Res_Stone")})
            .Set<EntityData_BuildingResStepReqCfgMgr>(steps)
            .Set<EntityData_ManCfgMgr>({ManRow(1001, 1, "1", "1"), ManRow(1002, 2, "5", "30")})
            .Set<EntityData_PlayerCfgMgr>({Level(1, 1, 4)});
        // After the standard tables, so that a test's own table of a kind replaces the standard.
        if (iMore) {
            iMore(tables);
        }
        tables.Load();
    }
    // Loads the house 1001 (its build state sets the stations up) and steps a few frames.
    DogHouseController* LoadHouse(int iBuildIndex = 0) {
        if (Data().islandInfo.GetHouse(1001) == nullptr) {
            AddHouseRecord(1001, iBuildIndex);
        }
        bool done = false;
        HouseController::currentHouseId = 1001;
        BuildingManager::Instance().CreateBuildingById(1001, true, [&done] { done = true; });
        for (int i = 0; i < 20 && !done; ++i) {
            Step();
        }
        return BuildingManager::Instance().houseController();
    }
    static ResourceStationManager& Stations() { return ResourceStationManager::Instance(); }
    // The first tutorial done: no tutorial tree, every worker's own brick count.
    static void FinishTutorial() { GuideManager::Instance().CompleteModule("gamestart"); }
};

}  // namespace hx::test
