// Test support for the saved state: configuration tables from typed rows, a fresh store in a
// temporary folder, and every singleton the saved state touches reset between tests.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <limits>
#include <map>
#include <memory>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/GameDataLink.h"
#include "core/NativeSupport.h"
#include "core/SaveNotice.h"
#include "data/config/ConfigManager.h"
#include "data/config/ConfigTables.h"
#include "data/config/DynamicPacket.h"
#include "data/config/DynamicPacketWriter.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/StorageUtil.h"
#include "economy/EarningController.h"
#include "engine/storage/KeyValueStore.h"
#include "net/ServerUtil.h"
#include "platform/QelSdk.h"
#include "progression/GuideManager.h"
#include "progression/TaskManager.h"
#include "world/BuildingManager.h"
#include "world/IslandController.h"

namespace hx::test {

// Writes a typed row in the configuration file's encoding.
struct RowPacker {
    DynamicPacketWriter& out;
    template <class T>
    static std::string Join(const std::vector<T>& list) {
        if (list.empty()) {
            return std::is_same_v<T, int32_t> ? "NULL" : (std::is_same_v<T, float> ? "0" : "");
        }
        std::ostringstream s;
        for (std::size_t i = 0; i < list.size(); ++i) {
            s << (i ? ";" : "") << list[i];
        }
        return s.str();
    }
    template <class K, class V>
    static std::string Join(const OrderedMap<K, V>& map) {
        if (map.Empty()) {
            return "";
        }
        std::ostringstream s;
        bool first = true;
        for (const auto& [k, v] : map) {
            s << (first ? "" : "|") << k << ";" << v;
            first = false;
        }
        return s.str();
    }
    template <class T>
    void Field(std::string_view, T& value) {
        if constexpr (std::is_same_v<T, int32_t>) {
            out.WriteInt32(value);
        } else if constexpr (std::is_same_v<T, float>) {
            out.WriteFloat(value);
        } else if constexpr (std::is_same_v<T, bool>) {
            out.WriteBoolean(value);
        } else if constexpr (std::is_same_v<T, std::string>) {
            out.WriteString(value);
        } else {
            out.WriteString(Join(value));
        }
    }
    template <class G, class S>
    void Property(std::string_view, G&&, S&&) {}
};

// The rows as one table's block of the configuration file.
template <class Row>
std::vector<uint8_t> PackRows(std::vector<Row> rows) {
    DynamicPacketWriter w;
    w.WriteInt32(static_cast<int32_t>(rows.size()));
    for (auto& row : rows) {
        RowPacker packer{w};
        row.Reflect(packer);
    }
    return w.Take();
}

// Adds the rows to the loaded table of a keyed manager (a row of a held key replaces it), for
// tests over the shipped tables of a booted game.
template <class Mgr>
void AddRows(std::vector<typename Mgr::RowType> rows) {
    DynamicPacket packet(PackRows(std::move(rows)));
    Mgr::Instance().Deserialize(packet);
}

class Tables {
  public:
    template <class Mgr>
    Tables& Set(std::vector<typename Mgr::RowType> rows) {
        blocks_[std::string(Mgr::TableName)] = PackRows(std::move(rows));
        return *this;
    }
    void Load() const {
        DynamicPacketWriter w;
        ForEachConfigTable([&]<class Mgr>() {
            auto found = blocks_.find(std::string(Mgr::TableName));
            if (found == blocks_.end()) {
                w.WriteInt32(0);
            } else {
                w.WriteBytes(found->second);
            }
        });
        ConfigManager::ResetAll();
        std::vector<uint8_t> body = w.Take();
        ConfigManager::DeserializeData(body);
    }

  private:
    std::map<std::string, std::vector<uint8_t>> blocks_;
};

// A timed event's record under the key, announced, running and shown from 0 for ever.
inline EventDataInfo OpenEvent(const std::string& key) {
    EventDataInfo record;
    record.Key = key;
    record.NoticeBeginTime = 0;
    record.BeginTime = 0;
    record.EndTime = std::numeric_limits<int>::max();
    record.RewardDeadLine = std::numeric_limits<int>::max();
    return record;
}

inline EntityData_HouseCfg House(int id, int tag = 0) {
    EntityData_HouseCfg r;
    r.ID = id;
    r.Tag = tag;
    return r;
}
inline EntityData_IslandCfg Island(int id, int houses) {
    EntityData_IslandCfg r;
    r.ID = id;
    r.HouseNum = houses;
    return r;
}
inline EntityData_ManCfg Worker(int id, const std::string& price, int avatarIcon = 0) {
    EntityData_ManCfg r;
    r.ID = id;
    r.Price = price;
    r.AvatarIcon = avatarIcon;
    return r;
}
inline EntityData_SpecialGuestInfoCfg Guest(int id, int avatarIcon = 0) {
    EntityData_SpecialGuestInfoCfg r;
    r.ID = id;
    r.AvatarIcon = avatarIcon;
    return r;
}
inline EntityData_PlayerCfg Level(int id, int level, int grid) {
    EntityData_PlayerCfg r;
    r.ID = id;
    r.Level = level;
    r.GridNum = grid;
    return r;
}
inline EntityData_achievementCfg Achievement(int id, int house, int condition, float buff,
                                             const std::string& need = "15") {
    EntityData_achievementCfg r;
    r.ID = id;
    r.HouseID = house;
    r.Condition = condition;
    r.GoldBuff = buff;
    r.Need = need;
    return r;
}
inline EntityData_AvatarCfg Avatar(int id, const std::string& icon, const std::string& name,
                                   int type, int quality) {
    EntityData_AvatarCfg r;
    r.ID = id;
    r.avatarIcon = icon;
    r.avatarName = name;
    r.avatarType = type;
    r.avatarQuality = quality;
    return r;
}
inline EntityData_BuildingResStepReqCfg Step(int id, int house) {
    EntityData_BuildingResStepReqCfg r;
    r.ID = id;
    r.HouseID = house;
    return r;
}

// The standard world: islands 1001 (houses 1001-1003) and 1002 (1004-1006), event house 1110,
// three workers, two guests, three player levels, a few achievements and build steps.
inline Tables StandardTables() {
    Tables t;
    t.Set<EntityData_HouseCfgMgr>({House(1001), House(1002), House(1003), House(1004), House(1005),
                                   House(1006), House(1110, 1)});
    t.Set<EntityData_IslandCfgMgr>({Island(1001, 3), Island(1002, 3)});
    t.Set<EntityData_ManCfgMgr>(
        {Worker(1001, "100", 2001), Worker(1002, "200", 2002), Worker(1003, "300", 2003)});
    t.Set<EntityData_SpecialGuestInfoCfgMgr>({Guest(5001, 3001), Guest(5002, 3002)});
    t.Set<EntityData_PlayerCfgMgr>({Level(1, 1, 4), Level(2, 2, 6), Level(3, 3, 8)});
    t.Set<EntityData_achievementCfgMgr>({Achievement(1, 1001, 1, 0.5f),
                                         Achievement(2, 1001, 5, 0.25f),
                                         Achievement(3, 1004, 1, 1.0f)});
    t.Set<EntityData_BuildingResStepReqCfgMgr>(
        {Step(1, 1001), Step(2, 1001), Step(3, 1002), Step(4, 1003), Step(5, 1004)});
    EntityData_SystemCfg bricks;
    bricks.Type = "InitBricks";
    bricks.Value = 100.0f;
    t.Set<EntityData_SystemCfgMgr>({bricks});
    return t;
}

inline void ResetSingletons() {
    // The saved state asks the running game (scene, island, tutorial) through the game's link.
    GameDataLink::Install();
    GameDataManager::ResetInstance();
    BuildingManager::ResetInstance();
    IslandController::ResetInstance();
    GuideManager::ResetInstance();
    TaskManager::ResetInstance();
    EarningController::ResetInstance();
    EventListenerManager::ResetInstance();
    ConstValue::ResetRuntimeFlags();
    StorageUtil::Reset();
    QelSdk::Reset();
    NativeSupport::Reset();
    ServerUtil::Reset();
    SaveNotice::Reset();
}

// A fresh store in its own temporary folder, installed for the saved state.
class SaveFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSingletons();
        StandardTables().Load();
        static int counter = 0;
        dir_ = std::filesystem::temp_directory_path() /
               ("hx_save_" + std::to_string(::getpid()) + "_" + std::to_string(counter++));
        std::filesystem::remove_all(dir_);
        OpenStore();
    }
    void TearDown() override {
        StorageUtil::Reset();
        store_.reset();
        ResetSingletons();
        ConfigManager::ResetAll();
        std::filesystem::remove_all(dir_);
    }
    void OpenStore() {
        StorageUtil::SetStore(nullptr);
        store_.reset();
        store_ = std::make_unique<engine::KeyValueStore>(dir_);
        StorageUtil::SetStore(store_.get());
    }
    // A new run: the singletons are dropped and the store reopened from disk.
    void Restart() {
        StorageUtil::SetStore(nullptr);
        store_.reset();
        ResetSingletons();
        OpenStore();
    }
    GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    // A record's text in the store of a returning player (the marker set).
    void Store(const std::string& key, const std::string& text) {
        store_->SetString("Halvornix_FirstLogin", "true");
        store_->SetString(key, text);
    }
    // A new run that loads what the store holds.
    void Load() {
        ASSERT_TRUE(store_->Flush());
        Restart();
        Data().UnserializeData();
    }

    std::filesystem::path dir_;
    std::unique_ptr<engine::KeyValueStore> store_;
};

}  // namespace hx::test
