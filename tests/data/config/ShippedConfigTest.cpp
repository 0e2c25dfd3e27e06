// The shipped Config.data (built from content/config by the build): it loads whole, the first
// game data holds what later parts rely on, and every truncation fails cleanly.
#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <set>

#include <unistd.h>

#include "data/config/ConfigError.h"
#include "data/config/ConfigManager.h"
#include "data/config/ConfigTables.h"
#include "engine/base/Log.h"
#include "tests/data/config/ConfigFileEdit.h"

namespace hx {
namespace {

const std::filesystem::path kShipped =
    std::filesystem::path(HALVORNIX_ASSETS_DIR) / "streaming" / "Config" / "Config.data";

// Reads raw bytes through the stream buffer, so no whitespace is skipped. A file that cannot be
// opened gives an empty vector, which SetUp catches by its size check.
std::vector<uint8_t> ReadAll(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::vector<uint8_t>(std::istreambuf_iterator<char>(in), {});
}

// Decimal amounts compare by length first (no leading zeros), then digit by digit.
bool DecimalLess(const std::string& a, const std::string& b) {
    // By length "9" is below "10", where a plain string comparison would say the opposite. This
    // also works for amounts too large for an integer type.
    return a.size() != b.size() ? a.size() < b.size() : a < b;
}

class ShippedConfigTest : public ::testing::Test {
  protected:
    void SetUp() override {
        ConfigManager::ResetAll();
        file_ = ReadAll(kShipped);
        // Body skips four bytes without checking, so this has to hold before a test calls it.
        ASSERT_GT(file_.size(), 4u) << kShipped;
    }
    void TearDown() override { ConfigManager::ResetAll(); }
    // The file without its leading four-byte length, as DeserializeData takes it; DeserializeFile
    // is given the whole file. This is a view into file_, valid only while file_ is neither
    // changed nor destroyed.
    std::span<const uint8_t> Body() const { return std::span<const uint8_t>(file_).subspan(4); }
    std::vector<uint8_t> file_;
};

TEST_F(ShippedConfigTest, LoadsWholeThroughBothEntryPoints) {
    ConfigManager::LoadConfig(kShipped.string());
    std::size_t viaPath = 0;
    // The lambda is a template because each table has its own manager type. ForEachConfigTable
    // passes that type as Mgr, with no function argument.
    ForEachConfigTable([&]<class Mgr>() {
        std::size_t rows = 0;
        ForEachConfigRow<Mgr>([&](auto&) { ++rows; });
        EXPECT_GT(rows, 0u) << Mgr::TableName;
        viaPath += rows;
    });
    // Clears the first load, so the second count can come only from the body.
    ConfigManager::ResetAll();
    ConfigManager::DeserializeData(Body());
    std::size_t viaBody = 0;
    ForEachConfigTable([&]<class Mgr>() { ForEachConfigRow<Mgr>([&](auto&) { ++viaBody; }); });
    EXPECT_EQ(viaPath, viaBody);
}

TEST_F(ShippedConfigTest, FirstGameDataHoldsWhatTheGameNeeds) {
    ConfigManager::DeserializeData(Body());
    const auto& houses = EntityData_HouseCfgMgr::Instance();
    for (int32_t id = 1001; id <= 1009; ++id) {
        // Asserted first because the next line dereferences the row.
        ASSERT_NE(houses.GetDataByID(id), nullptr) << id;
        EXPECT_EQ(houses.GetDataByID(id)->Tag, 0) << id;
    }
    ASSERT_NE(houses.GetDataByID(1110), nullptr);
    EXPECT_EQ(houses.GetDataByID(1110)->Tag, 1);
    int islandHouses = 0;
    for (int32_t id = 1001; id <= 1003; ++id) {
        ASSERT_NE(EntityData_IslandCfgMgr::Instance().GetDataByID(id), nullptr) << id;
        // HouseNum is summed over the three islands, so houses may move between islands as long as
        // the total stays 12.
        islandHouses += EntityData_IslandCfgMgr::Instance().GetDataByID(id)->HouseNum;
    }
    EXPECT_EQ(islandHouses, 12);
    for (int32_t level = 1; level <= 30; ++level) {
        ASSERT_NE(EntityData_PlayerCfgMgr::Instance().GetDataByID(level), nullptr) << level;
        ASSERT_NE(EntityData_SettingsCfgMgr::Instance().GetDataByLevel(level), nullptr) << level;
        // Both limits are upper bounds for levels 1 to 30: a row may give fewer than 10 but not
        // more.
        EXPECT_LE(EntityData_PlayerCfgMgr::Instance().GetDataByID(level)->GridNum, 10);
        EXPECT_LE(EntityData_SettingsCfgMgr::Instance().GetDataByLevel(level)->SlotNum, 10);
    }
    // The end is exclusive: twenty rows, 1001 to 1020.
    for (int32_t id = 1001; id < 1021; ++id) {
        EXPECT_NE(EntityData_ManCfgMgr::Instance().GetDataByID(id), nullptr) << id;
    }
    EXPECT_NE(EntityData_ManCfgMgr::Instance().GetDataByID(10001), nullptr);
    for (int32_t id : {5001, 5002, 6002}) {
        EXPECT_NE(EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(id), nullptr) << id;
    }
    // The key is the avatar times 100 plus the level: 6002 * 100 + 3 = 600203. The last two digits
    // hold the level, so a level of 100 would run into the next avatar's keys.
    const auto star = EntityData_SpecialGuestLvlUpCfgMgr::Instance().GetDataByID(3 + 6002 * 100);
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->ID, 600203);
    EXPECT_EQ(star->AvatarID, 6002);
    EXPECT_EQ(star->Level, 3);
    std::set<std::pair<int, int>> typeQuality;
    for (const auto& [id, g] : EntityData_SpecialGuestInfoCfgMgr::Instance().Dict()) {
        typeQuality.insert({g->Type, g->Quality});
    }
    // Counts different pairs only, so several guests may share a role and quality, but no
    // combination may be without a guest.
    EXPECT_EQ(typeQuality.size(), 9u);  // three roles x three qualities
    std::set<int> chestTypes;
    for (const auto& [id, c] : EntityData_ChestCfgMgr::Instance().Dict())
        chestTypes.insert(c->ChestType);
    // Compares the whole set: a missing chest type fails, and so does a new one.
    EXPECT_EQ(chestTypes, (std::set<int>{0, 1, 2, 3, 4, 5, 6, 7}));
    std::set<int> buffTypes;
    for (const auto& [id, c] : EntityData_CollectionCfgMgr::Instance().Dict())
        buffTypes.insert(c->BuffType);
    // Checks how many different buff types occur, not which ones.
    EXPECT_EQ(buffTypes.size(), 16u);
    EXPECT_NE(EntityData_OrnamentCfgMgr::Instance().GetDataByID(101102), nullptr);
    for (int32_t id = 1001; id <= 1048; ++id) {
        EXPECT_NE(EntityData_PopTipsCfgMgr::Instance().GetDataByID(id), nullptr) << id;
    }
    for (const char* type :
         {"TaskSwitch_brick", "TaskSwitch_soil", "TaskSwitch_water", "InitBricks"}) {
        EXPECT_NE(EntityData_SystemCfgMgr::Instance().GetDataByType(type), nullptr) << type;
    }
    bool gamestart = false;
    for (const auto& [id, step] : EntityData_GuideCfgMgr::Instance().Dict()) {
        // One step with this condition is enough; its place in the table does not matter.
        gamestart = gamestart || step->StepCondition == "gamestart";
    }
    EXPECT_TRUE(gamestart);
    EXPECT_EQ(EntityData_TestCfgMgr::Instance().Dict().Size(), 1u);
}

TEST_F(ShippedConfigTest, PricesAndIncomesGrowLevelByLevel) {
    ConfigManager::DeserializeData(Body());
    for (int32_t chain : {1000, 10000}) {
        // Two runs of ids, compared in neighbouring pairs: the first pair is 1001 and 1002, and
        // 10001 and 10002 in the second run. The loop ends at the first id without a row, so rows
        // behind a gap in the ids are not compared.
        for (int32_t id = chain + 2; EntityData_ManCfgMgr::Instance().GetDataByID(id); ++id) {
            const auto lower = EntityData_ManCfgMgr::Instance().GetDataByID(id - 1);
            const auto upper = EntityData_ManCfgMgr::Instance().GetDataByID(id);
            EXPECT_TRUE(DecimalLess(lower->Price, upper->Price)) << id;
            EXPECT_TRUE(DecimalLess(lower->Gold, upper->Gold)) << id;
            // Swapping the arguments and expecting false means "not lower": the brick price may
            // stay equal from one level to the next, while Price and Gold have to rise.
            EXPECT_FALSE(DecimalLess(upper->BrickPrice, lower->BrickPrice)) << id;
        }
    }
    std::string previous = "0";
    // Steps are compared in the dictionary's iteration order, and the previous price carries over
    // from one house to the next, so the order of the rows matters here.
    for (const auto& [id, step] : EntityData_BuildingResStepReqCfgMgr::Instance().Dict()) {
        // Steps of houses with a Tag other than 0 are left out and do not change the previous
        // price. The lookup is dereferenced directly, so each step has to name an existing house.
        if (EntityData_HouseCfgMgr::Instance().GetDataByID(step->HouseID)->Tag != 0)
            continue;
        EXPECT_FALSE(DecimalLess(step->BrickPrice, previous)) << id;
        previous = step->BrickPrice;
    }
}

// Every prefix of the body (each length up to 1024 bytes, then a stride, plus the lengths
// around every table boundary) fails with an error that names the table and row.
TEST_F(ShippedConfigTest, EveryTruncationFailsCleanly) {
    const std::span<const uint8_t> body = Body();
    // A set, because the groups of lengths overlap; it also puts them in ascending order.
    std::set<std::size_t> lengths;
    for (std::size_t n = 0; n < std::min<std::size_t>(1024, body.size()); ++n)
        lengths.insert(n);
    for (std::size_t n = 1024; n < body.size(); n += 41)
        lengths.insert(n);
    // The body with just its last byte missing, which the stride of 41 may step over.
    lengths.insert(body.size() - 1);
    {
        // A real pass over the complete body finds the table boundaries: after each Deserialize
        // the packet stands at the end of that table. The lengths one byte before, at and after
        // that point are added.
        DynamicPacket packet(body);
        ForEachConfigTable([&]<class Mgr>() {
            Mgr::Instance().Deserialize(packet);
            for (std::size_t n :
                 {packet.Position() - 1, packet.Position(), packet.Position() + 1}) {
                // The end of the last table may be the full length, which would load and so is no
                // truncation.
                if (n < body.size())
                    lengths.insert(n);
            }
        });
    }
    engine::LogCapture quiet;
    const auto start = std::chrono::steady_clock::now();
    for (std::size_t n : lengths) {
        // Each attempt starts from empty tables, since the pass above and an attempt that failed
        // midway may leave rows behind.
        ConfigManager::ResetAll();
        try {
            ConfigManager::DeserializeData(body.first(n));
            ADD_FAILURE() << "a body of " << n << " bytes loaded";
        } catch (const ConfigError& e) {
            const std::string what = e.what();
            ASSERT_NE(what.find("table EntityData_"), std::string::npos) << n << ": " << what;
            // The data can break off inside a row or in the row count itself, and the message
            // words the two differently.
            ASSERT_TRUE(what.find(", row ") != std::string::npos ||
                        what.find(", row count") != std::string::npos)
                << n << ": " << what;
        }
        // Limits the running time. The lengths are tried in ascending order, so on a slow machine
        // it is the longest ones that are left out.
        if (std::chrono::steady_clock::now() - start > std::chrono::seconds(15))
            break;
    }
    ConfigManager::ResetAll();
    std::vector<uint8_t> longer(body.begin(), body.end());
    // The opposite case: a complete body followed by 64 extra bytes has to be refused as well, not
    // loaded with the rest ignored.
    longer.insert(longer.end(), 64, 0xEE);
    EXPECT_THROW(ConfigManager::DeserializeData(longer), ConfigError);
}

// The path loader on truncated copies of the file (a stride through its length).
TEST_F(ShippedConfigTest, TruncatedFilesFailThroughThePathLoaderToo) {
    // The process id keeps test processes running at the same time from writing to each other's
    // file.
    const std::filesystem::path path = std::filesystem::temp_directory_path() /
                                       ("hx_truncated_" + std::to_string(::getpid()) + ".data");
    engine::LogCapture quiet;
    // The + 1 keeps the step above zero and the number of copies at 40 or fewer: 4000 bytes would
    // give a step of 101 and lengths 0, 101, up to 3939. The full length is never reached, so each
    // load has to fail.
    for (std::size_t n = 0; n < file_.size(); n += file_.size() / 40 + 1) {
        {
            // The stream lives in its own block so that it is closed, and its data written out,
            // before LoadConfig opens the file. trunc discards the copy from the round before.
            std::ofstream out(path, std::ios::binary | std::ios::trunc);
            out.write(reinterpret_cast<const char*>(file_.data()), static_cast<std::streamsize>(n));
        }
        ConfigManager::ResetAll();
        EXPECT_THROW(ConfigManager::LoadConfig(path.string()), ConfigError) << n;
    }
    std::filesystem::remove(path);
}

// A table the game cannot run without that holds no row fails the load's check and names the
// table; other tables may be empty.
TEST_F(ShippedConfigTest, AnEmptyTableTheGameNeedsIsRefused) {
    ConfigManager::DeserializeFile(file_);
    // The unchanged file has to pass first; otherwise a refusal below could have a cause other
    // than the emptied table.
    EXPECT_NO_THROW(ConfigManager::RequireGameTables());
    struct Case {
        const char* table;
        // A whole file, length included, with this one table emptied. All copies are made from
        // file_ while the array is initialised.
        std::vector<uint8_t> file;
        bool required;
    } cases[] = {
        {"EntityData_IslandCfg", test::WithTableEmptied<EntityData_IslandCfgMgr>(file_), true},
        {"EntityData_HouseCfg", test::WithTableEmptied<EntityData_HouseCfgMgr>(file_), true},
        {"EntityData_BuildingResStepReqCfg",
         test::WithTableEmptied<EntityData_BuildingResStepReqCfgMgr>(file_), true},
        {"EntityData_ManCfg", test::WithTableEmptied<EntityData_ManCfgMgr>(file_), true},
        {"EntityData_PlayerCfg", test::WithTableEmptied<EntityData_PlayerCfgMgr>(file_), true},
        {"EntityData_TipsCfg", test::WithTableEmptied<EntityData_TipsCfgMgr>(file_), false},
        {"EntityData_TestCfg", test::WithTableEmptied<EntityData_TestCfgMgr>(file_), false},
    };
    engine::LogCapture quiet;
    for (const Case& c : cases) {
        ConfigManager::ResetAll();
        // Reading an empty table is not an error in itself; the refusal has to come from
        // RequireGameTables, which is called separately.
        ASSERT_NO_THROW(ConfigManager::DeserializeFile(c.file)) << c.table;
        // Stays empty when nothing is thrown, which is what the optional tables expect.
        std::string error;
        try {
            ConfigManager::RequireGameTables();
        } catch (const ConfigError& e) {
            error = e.what();
        }
        if (c.required) {
            // Compares the full message, so a change to its wording has to be made here too.
            EXPECT_EQ(error, std::string("table ") + c.table +
                                 " holds no row; the game cannot run without it");
        } else {
            EXPECT_EQ(error, "") << c.table;
        }
    }
}

}  // namespace
}  // namespace hx
