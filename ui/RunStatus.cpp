/*
 * Collects a snapshot of the run from the save, the world and the managers, and writes it as JSON
 * text. Json first settles whether a save is loaded, and most values depend on that answer:
 * without one they come from a default GameData or a fixed fallback. The shown income, the
 * tutorial list and the auto play block are read either way. Board and ShownIncome are helpers for
 * the two parts that need a walk of their own, over the merge board and the top bar's layout.
 */
#include "ui/RunStatus.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <vector>

#include "core/Panel.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "economy/EarningController.h"
#include "engine/json/Document.h"
#include "engine/json/JsonText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "progression/ArchivementMgr.h"
#include "progression/GuideManager.h"
#include "ui/AutoPlay.h"
#include "workers/IWorker.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"

namespace hx {

namespace {

// The text the top bar shows for the gold per second, or "" without a top bar.
std::string ShownIncome() {
    Panel* top = UIMgr::GetPanel("UITopLayer");
    // The text is found by its path in the layout, so renaming a node on that path turns the
    // result into "" without an error.
    engine::Transform* t =
        top != nullptr && top->GetGameObject() != nullptr
            ? top->GetGameObject()->GetTransform().Find("img_bar/layer_goldBG/txt_goldRate")
            : nullptr;
    auto* text = t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string();
}

engine::json::Document Board(GameData& iData) {
    std::map<int, int> tokens;
    int boxes = 0;
    int empty = 0;
    if (WarPlatformInfo* board = iData.GetMergeItemsInfo()) {
        for (const PlatformUnitInfo& slot : board->unitInfoList) {
            if (slot.State == PlatformUnitState::Locking) {
                continue;
            }
            // Tested before the box state, so a boxed slot without an item counts as empty. With
            // two open slots of item 5, one of item 7, a box holding item 3, a free slot and a
            // locked one, the result is tokens {"5": 2, "7": 1}, boxes 1, empty 1.
            if (slot.ItemId <= 0) {
                ++empty;
            } else if (slot.State == PlatformUnitState::InBox) {
                ++boxes;
            } else {
                ++tokens[slot.ItemId];
            }
        }
    }
    engine::json::Document byId = engine::json::Document::object();
    for (const auto& [id, n] : tokens) {
        byId[std::to_string(id)] = n;
    }
    engine::json::Document out = engine::json::Document::object();
    out["tokens"] = std::move(byId);
    out["boxes"] = boxes;
    out["empty"] = empty;
    return out;
}

}  // namespace

std::string RunStatus::Json(const engine::Time& iTime) {
    engine::json::Document status = engine::json::Document::object();
    GameData* found = GameDataManager::Instance().FindGameData();
    // Save data that exists but has isLoadKeyChar unset still counts as not loaded.
    const bool loaded = found != nullptr && found->isLoadKeyChar;
    status["loaded"] = loaded;
    // Rounded to milliseconds: 12.34567 becomes 12.346.
    status["seconds"] = std::round(iTime.UnscaledTimeSinceStart() * 1000.0) / 1000.0;
    status["unixTime"] = iTime.UnixSeconds();
    // Before the save is loaded every key holds its default, so readers see the same keys.
    GameData empty;
    // Both choices are named objects, so this refers to the live save and not to a copy; the
    // default one has to stay in scope as long as data is used.
    GameData& data = loaded ? *found : empty;
    PlayerDataInfo& player = data.playerInfo;
    status["gold"] = loaded ? player.GetGold() : std::string("0");
    status["accumulatedGold"] = loaded ? player.GetAccumulateGold() : std::string("0");
    status["gems"] = loaded ? player.Gem() : 0;
    status["bricks"] = loaded ? player.CurrentBrickResources() : std::string();
    status["level"] = loaded ? player.UserLevel() : 0;
    status["island"] = data.otherInfo.IslandId;
    status["maxIsland"] = data.otherInfo.MaxIslandId;

    const int house = loaded ? player.MaxHouseId() : 0;
    status["house"] = house;
    const HouseInfo* info = loaded ? data.islandInfo.GetHouse(house) : nullptr;
    status["buildIndex"] = info != nullptr ? info->BuildIndex() : 0;
    const DogHouseController* shown = BuildingManager::Instance().houseController();
    // Blocks are counted only when the house controller in the scene belongs to the house under
    // construction; with another house shown, its count would be reported for the wrong one, so 0
    // is given.
    status["blocks"] =
        loaded && shown != nullptr && shown->HouseId == house ? shown->BuildBlockCount() : 0;
    // The gold the next build step asks ("" when no step is open to claim).
    status["nextStepCost"] = loaded ? ArchivementMgr::GetCurNeedGold().value_or("") : std::string();
    engine::json::Document finished = engine::json::Document::array();
    if (loaded) {
        std::vector<int> ids = GameData::GetAllDataId<EntityData_HouseCfgMgr>();
        // Sorted so that the finished ids come out ascending whatever order the config gives them
        // in.
        std::sort(ids.begin(), ids.end());
        for (int id : ids) {
            if (data.GetHouseBuildState(id) == HouseBuildState::completed) {
                finished.push_back(id);
            }
        }
    }
    // The count has to be taken before the next line moves the array away.
    status["housesFinished"] = finished.size();
    status["finishedHouses"] = std::move(finished);

    status["board"] = Board(data);
    int workers = 0;
    if (loaded) {
        for (IWorker* worker : WorkersFactory::Instance().Workers()) {
            // Null entries and workers that are not normal ones add 0.
            workers += worker != nullptr && worker->IsNormalWorker() ? 1 : 0;
        }
    }
    status["workers"] = workers;
    status["income"] =
        loaded ? EarningController::Instance().GetTopIncomeExact() : std::string("0");
    status["incomeShown"] = ShownIncome();

    engine::json::Document tutorial = engine::json::Document::array();
    for (const auto& [module, done] : GuideManager::Instance().GuideInfo.CompleteModule) {
        // Modules can be listed with a false value; those are left out.
        if (done) {
            tutorial.push_back(module);
        }
    }
    status["tutorial"] = std::move(tutorial);

    engine::json::Document play = engine::json::Document::object();
    // Null when no auto play is found; "on" is then false and the other keys keep zero values, so
    // the block has the same shape either way.
    const AutoPlay* autoPlay = AutoPlay::Find();
    play["on"] = autoPlay != nullptr;
    play["actions"] = autoPlay != nullptr ? autoPlay->Actions() : 0;
    play["stalls"] = autoPlay != nullptr ? autoPlay->Stalls() : 0;
    play["longestIdle"] = autoPlay != nullptr ? std::round(autoPlay->LongestIdle()) : 0.0;
    play["offlineCollected"] =
        autoPlay != nullptr ? autoPlay->OfflineCollected() : std::string("0");
    status["autoPlay"] = std::move(play);
    return engine::json::JsonText::Write(status);
}

}  // namespace hx
