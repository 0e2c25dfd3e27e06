/*
 * Works directly on the save data's board and shop records, with no state of its own apart from
 * the random source. Replace carries out both bulk changes of slot state, and GetMaxItemId feeds
 * the ad offer. A missing board or shop record ends an operation early or yields a default value.
 */
#include "core/MergeController.h"

#include <algorithm>
#include <random>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "progression/GuideManager.h"

namespace hx {

namespace {

// The static inside the function is built on first use, and returning a reference lets SetRandom
// replace it. An empty function means Draw uses its own generator.
std::function<int()>& RandomSource() {
    static std::function<int()> source;
    return source;
}

int Draw() {
    if (RandomSource()) {
        return RandomSource()();
    }
    // Seeded once and kept between calls; both bounds, 0 and 99, can be drawn.
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, 99)(engine);
}

void Replace(PlatformUnitState iFrom) {
    WarPlatformInfo* board = GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
    if (board == nullptr) {
        GameLog::Error("MergeController", "RecycleItem():没有合成区信息!!");
        return;
    }
    for (PlatformUnitInfo& unit : board->unitInfoList) {
        if (unit.State == iFrom) {
            unit.State = PlatformUnitState::Idle;
        }
    }
}

}  // namespace

void MergeController::SetRandom(std::function<int()> iRandom) {
    RandomSource() = std::move(iRandom);
}

void MergeController::OpenAllBox() {
    const auto& done = GuideManager::Instance().GuideInfo.CompleteModule;
    auto it = done.find("gamestart");
    // The module must be present and marked true; an entry holding false leaves the boxes closed.
    if (it == done.end() || !it->second) {
        return;
    }
    Replace(PlatformUnitState::InBox);
}

void MergeController::UnlockAllItem() {
    Replace(PlatformUnitState::Locking);
}

std::string MergeController::GetGoldCost(int iItemId) {
    ShopInfo* shop = GameDataManager::Instance().GetGameData().shopInfo();
    ShopUnitInfo* unit = shop != nullptr ? shop->GetShopUnitInfoById(iItemId) : nullptr;
    return unit != nullptr && !unit->Price.empty() ? unit->Price : "0";
}

int MergeController::GetMaxItemId() {
    int maxId = 1001;
    if (WarPlatformInfo* board = GameDataManager::Instance().GetGameData().GetMergeItemsInfo()) {
        for (const PlatformUnitInfo& unit : board->unitInfoList) {
            // An ItemId of -1 marks a slot without an item. Ids below 1001 cannot lower the
            // result, since 1001 is the starting value.
            if (unit.ItemId != -1) {
                maxId = std::max(maxId, unit.ItemId);
            }
        }
    }
    return maxId;
}

void MergeController::SetShopAD(int low) {
    const int maxId = GetMaxItemId();
    auto row = EntityData_ManCfgMgr::Instance().GetDataByID(maxId);
    if (row == nullptr || row->Level <= 5) {
        return;
    }
    ShopInfo* shop = GameDataManager::Instance().GetGameData().shopInfo();
    if (shop == nullptr) {
        return;
    }
    int key = -1;
    // A nonzero low picks key 4 without a draw and even replaces an offer already set. Otherwise a
    // draw happens only while ADKey is -1.
    if (low != 0) {
        key = 4;
    } else if (shop->ADKey() == -1) {
        const int draw = Draw();
        // Draws 0 to 9 give key 4 and 90 to 99 give key 5, ten percent each; the other eighty
        // percent set no offer.
        if (draw < 10) {
            key = 4;
        } else if (draw >= 90) {
            key = 5;
        }
    }
    if (key == -1) {
        return;
    }
    int lowest = maxId;
    for (const auto& [id, r] : EntityData_ManCfgMgr::Instance().Dict()) {
        lowest = std::min(lowest, id);
    }
    // The key counts ids down from the highest item, and the result must stay above the lowest
    // row. With lowest 1001 and highest 1006, key 4 reaches 1002 and is stored, while key 5
    // reaches 1001 and is dropped.
    if (maxId - key >= lowest + 1) {
        shop->ADKey(key);
    }
}

void MergeController::UseItem(int iIndex, bool iPlaced, const glm::vec2& iScreenPos) {
    WarPlatformInfo* board = GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
    if (board == nullptr || iIndex < 0 || iIndex >= static_cast<int>(board->unitInfoList.size())) {
        GameLog::Error("MergeController", "UseItem():no board slot " + std::to_string(iIndex));
        return;
    }
    PlatformUnitInfo& slot = board->unitInfoList[static_cast<std::size_t>(iIndex)];
    if (iPlaced && EntityData_ManCfgMgr::Instance().GetDataByID(slot.ItemId) == nullptr) {
        GameLog::Error("MergeController", "UseItem():slot " + std::to_string(iIndex) +
                                              " holds no worker (ItemId " +
                                              std::to_string(slot.ItemId) + ")");
        return;
    }
    // The state is written before the event is raised, so a listener that reads the slot finds the
    // new state.
    slot.State = iPlaced ? PlatformUnitState::Used : PlatformUnitState::Idle;
    EventListenerManager::Instance().Trigger(
        "OnUseItem", {EventArg(iIndex), EventArg(iPlaced), EventArg(iScreenPos)});
}

}  // namespace hx
