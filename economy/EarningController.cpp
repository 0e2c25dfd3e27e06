#include "economy/EarningController.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>

#include "core/NumberUtil.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/PlatformUnitState.h"
#include "data/save/WarPlatformInfo.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

std::unique_ptr<EarningController> EarningController::instance_;

EarningController& EarningController::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<EarningController>();
    }
    return *instance_;
}

void EarningController::ResetInstance() {
    instance_.reset();
}

void EarningController::ClearCollectionBuff() {
    _collectionBuffs.clear();
}

void EarningController::AddCollectionBuffByType(int iBuffType, float iValue) {
    _collectionBuffs[iBuffType] += iValue;
}

float EarningController::GetCollectionBuff(int iBuffType) const {
    auto found = _collectionBuffs.find(iBuffType);
    return found == _collectionBuffs.end() ? 0.0f : found->second;
}

namespace {

std::string Trim(std::string s) {
    const auto first = s.find_first_not_of("\" ");
    if (first == std::string::npos) {
        return "";
    }
    return s.substr(first, s.find_last_not_of("\" ") - first + 1);
}

bool AllDigits(const std::string& s) {
    return !s.empty() &&
           std::all_of(s.begin(), s.end(), [](unsigned char c) { return std::isdigit(c) != 0; });
}

double ToDouble(const std::string& s) {
    double value = 0.0;
    std::from_chars(s.data(), s.data() + s.size(), value);
    return value;
}

std::string Whole(double value) {
    if (!(value > 0.0)) {
        return "0";
    }
    char text[64];
    std::snprintf(text, sizeof text, "%.0f", std::floor(value));
    return text;
}

}  // namespace

std::string EarningController::GetPlatformGoldPerSecByState(PlatformUnitState iState) const {
    WarPlatformInfo* board = GameDataManager::Instance().GetGameData().GetMergeItemsInfo();
    if (board == nullptr) {
        return "0";
    }
    const double factor = 1.0 + GetCollectionBuff(CollectionBuffType::manGold);
    double sum = 0.0;
    for (const PlatformUnitInfo& slot : board->unitInfoList) {
        if (slot.ItemId <= 1000 || (iState != PlatformUnitState::None && slot.State != iState)) {
            continue;
        }
        if (const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(slot.ItemId)) {
            sum += ToDouble(Trim(row->Gold)) * factor;
        }
    }
    return Whole(sum);
}

double EarningController::CalculateGoldPerSecPerWorkById(int iId) const {
    const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(iId);
    if (row == nullptr) {
        return 0.0;
    }
    return ToDouble(Trim(row->Gold)) * (1.0 + GetCollectionBuff(CollectionBuffType::manGold));
}

std::string EarningController::CalculateGoldPerWorkById(int iId) const {
    const auto row = EntityData_ManCfgMgr::Instance().GetDataByID(iId);
    if (row == nullptr) {
        return "0";
    }
    return Whole(CalculateGoldPerSecPerWorkById(iId) * static_cast<double>(row->LoadingSpeed));
}

std::string EarningController::GetGoldPerBrick(int buildIndex) const {
    const auto row = HouseController::GetCurrentBuildingResStepReqCfg(buildIndex);
    if (row == nullptr) {
        return "0";
    }
    std::string price = Trim(row->BrickPrice);
    if (!AllDigits(price)) {
        E("GetGoldPerBrick():step row {0} has no whole brick price ({1})", row->ID,
          row->BrickPrice);
        price = Whole(ToDouble(price));
    }
    price = NumberUtil::RemoveZero(price);
    if (row->ID > ConstValue::STEP_START_ID) {
        std::string candidate = price;
        DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
        if (house != nullptr && buildIndex >= 0 && buildIndex < house->BuildBlockCount()) {
            engine::GameObject* block = house->Blocks[static_cast<std::size_t>(buildIndex)].Get();
            const int n =
                block != nullptr ? static_cast<int>(block->GetTransform().ChildCount()) : 0;
            E("Current BlockCount is : {0}", n);
            if (n > 0) {
                const std::string g = GetPlatformGoldPerSecByState(PlatformUnitState::None);
                candidate = NumberUtil::GalaxyDiv(NumberUtil::GalaxyMut(g, "2"), std::to_string(n));
            }
            if (NumberUtil::CompareTwoStringNum("1", candidate) >= 0) {
                I("perBrickGold is less then 1");
                candidate = std::string(1, '1');  // not = "1": GCC 12 -Wrestrict false alarm at -O3
            }
        }
        if (NumberUtil::CompareTwoStringNum(price, candidate) >= 0) {
            I("reset orgPrice Gold : {0} -> {1}", NumberUtil::UnitFormat(price),
              NumberUtil::UnitFormat(candidate));
            price = candidate;
        }
    }
    const float buff = GetCollectionBuff(CollectionBuffType::goldPerBuild);
    if (buff == 0.0f) {
        return price;
    }
    return Whole(ToDouble(price) * (1.0 + static_cast<double>(buff)));
}

}  // namespace hx
