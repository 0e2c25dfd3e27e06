// A damaged save costs only what is damaged, on the shipped tables and a shipped save (the
// player at the farm house 1002, the tutorial's "gamestart" complete): a member that cannot be
// read, an empty or missing record, a value out of its range. After each damaged load every
// other record saves as the undamaged load saves it, the damaged record's stored text is kept
// under a backup key, and the player is told once.
#include <gtest/gtest.h>

#include <climits>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <set>
#include <string>

#include "SaveTestSupport.h"
#include "core/SaveNotice.h"
#include "engine/json/JsonText.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"
#include "tests/core/SavedGameFile.h"

namespace hx::test {
namespace {

using hx::testing::WriteSavedGame;

namespace fs = std::filesystem;

// 2026-03-14 09:26:53 UTC: every run of a case sees the same time.
constexpr double kNow = 1773480413.0;
constexpr const char* kSave = "farm-and-fishery-at-work.json";

using Records = std::map<std::string, std::string>;

class DamagedSave : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetSingletons();
        ConfigManager::ResetAll();
        ConfigManager::LoadConfig(
            (fs::path(HALVORNIX_ASSETS_DIR) / "streaming" / "Config" / "Config.data").string());
        dir_ = fs::temp_directory_path() /
               ("hx-damaged-" + std::to_string(::getpid()) + "-" +
                ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir_);
        clean_ = LoadAndSave([](engine::KeyValueStore&) {});
    }
    void TearDown() override {
        StorageUtil::Reset();
        store_.reset();
        ResetSingletons();
        ConfigManager::ResetAll();
        fs::remove_all(dir_);
    }

    // The shipped save in a fresh store, changed by iDamage, loaded and saved as a start does.
    // The records as saved.
    Records LoadAndSave(const std::function<void(engine::KeyValueStore&)>& iDamage) {
        StorageUtil::SetStore(nullptr);
        store_.reset();
        ResetSingletons();
        fs::remove_all(dir_);
        {
            engine::KeyValueStore store(dir_);
            EXPECT_TRUE(WriteSavedGame(
                std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/" + kSave, store));
            iDamage(store);
            EXPECT_TRUE(store.Flush());
            stored_.clear();
            for (const std::string& key : GameData::StorageKeys()) {
                if (store.HasKey(key)) {
                    stored_[key] = store.GetString(key);
                }
            }
        }
        store_ = std::make_unique<engine::KeyValueStore>(dir_);
        StorageUtil::SetStore(store_.get());
        GameData& data = GameDataManager::Instance().GetGameData();
        data.UnserializeData();
        EXPECT_TRUE(data.SavePlayerDataInfo());
        Records saved;
        for (const std::string& key : GameData::StorageKeys()) {
            saved[key] = store_->GetString(key);
        }
        return saved;
    }

    // The shipped save with the record under iKey changed by iDamage, loaded and saved, with a
    // fresh list of what the player was told.
    Records LoadDamaged(const std::string& iKey,
                        const std::function<std::string(const std::string&)>& iDamage) {
        SaveNotice::Reset();
        return LoadAndSave([&](engine::KeyValueStore& store) {
            store.SetString(iKey, iDamage(store.GetString(iKey)));
        });
    }

    // The stored text of a record with one member's value replaced (as JSON text).
    static std::string WithMember(const std::string& iText, const std::string& iMember,
                                  const std::string& iValue) {
        const std::string name = "\"" + iMember + "\":";
        const std::size_t at = iText.find(name);
        EXPECT_NE(at, std::string::npos) << iMember;
        std::size_t end = at + name.size();
        engine::json::Document doc;
        EXPECT_TRUE(engine::json::JsonText::Parse(iText, doc));
        const std::string old = engine::json::JsonText::Write(doc[iMember]);
        EXPECT_EQ(iText.compare(end, old.size(), old), 0) << iMember;
        return iText.substr(0, end) + iValue + iText.substr(end + old.size());
    }
    static engine::json::Document Parsed(const std::string& iText) {
        engine::json::Document doc;
        EXPECT_TRUE(engine::json::JsonText::Parse(iText, doc)) << iText.substr(0, 200);
        return doc;
    }

    // Every record but iExcept saved as the clean load saves it.
    void ExpectOthersAsBefore(const Records& iSaved, const std::string& iExcept) {
        for (const auto& [key, text] : clean_) {
            if (key != iExcept) {
                EXPECT_EQ(iSaved.at(key), text) << key;
            }
        }
    }
    // The record's stored text is kept under one backup key.
    void ExpectKept(const std::string& iKey, const std::string& iSuffix) {
        const auto keys = store_->KeysWithPrefix(iKey + iSuffix);
        ASSERT_EQ(keys.size(), 1u) << iKey << iSuffix;
        EXPECT_EQ(store_->GetString(keys.front()), stored_.at(iKey));
    }
    // The player was told once, naming the record.
    void ExpectToldOnce(const std::string& iKey) {
        const auto& told = SaveNotice::Told();
        ASSERT_EQ(told.size(), 1u);
        EXPECT_NE(told.front().find(SaveNotice::kRepaired), std::string::npos) << told.front();
        EXPECT_NE(told.front().find(iKey), std::string::npos) << told.front();
    }

    engine::SimulatedClock clock_{kNow, 0};
    engine::Time time_{clock_};
    fs::path dir_;
    std::unique_ptr<engine::KeyValueStore> store_;
    Records clean_;
    Records stored_;  // the records as the damaged store held them
};

// The undamaged save loads without a word and keeps what the damaged cases compare with.
TEST_F(DamagedSave, TheUndamagedSaveLoadsQuietly) {
    LoadAndSave([](engine::KeyValueStore&) {});
    EXPECT_TRUE(SaveNotice::Told().empty());
    EXPECT_TRUE(store_->KeysWithPrefix("PlayerDataInfo.").empty());
    GameData& data = GameDataManager::Instance().GetGameData();
    EXPECT_EQ(data.playerInfo.MaxHouseId(), 1002);
    EXPECT_TRUE(GuideManager::Instance().GuideInfo.CompleteModule["gamestart"]);
}

// A member of the player record that cannot be read is left at its default; the rest of the
// record, the tutorial record and every other record are as before.
TEST_F(DamagedSave, AnUnreadablePlayerMemberCostsThatMemberOnly) {
    struct Case {
        const char* name;
        const char* member;
        const char* value;
    } cases[] = {
        {"gems as a word", "Gem", "\"x\""},
        {"gems as 1e308", "Gem", "1e308"},
        {"the level as an object", "UserLevel", "{}"},
        {"a list of the wrong kind", "OwnedAvatarList", "\"none\""},
        {"gems repeated, the last one a word", "Gem", "3,\"Gem\":\"x\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Records saved = LoadDamaged("PlayerDataInfo", [&c](const std::string& t) {
            return WithMember(t, c.member, c.value);
        });
        ExpectOthersAsBefore(saved, "PlayerDataInfo");
        engine::json::Document before = Parsed(clean_.at("PlayerDataInfo"));
        engine::json::Document after = Parsed(saved.at("PlayerDataInfo"));
        PlayerDataInfo fresh;
        EXPECT_EQ(after[c.member], Parsed(engine::json::ToJson(fresh))[c.member]);
        before.erase(c.member);
        after.erase(c.member);
        EXPECT_EQ(after, before);
        ExpectKept("PlayerDataInfo", ".corrupt");
        ExpectToldOnce("PlayerDataInfo");
    }
}

// A player record that is no JSON at all starts from its defaults, but the tutorial record is
// read as it is (not rebuilt from older entries), every other record is as before, and the
// highest house comes from the island record's build progress.
TEST_F(DamagedSave, AnUnreadablePlayerRecordRewritesNoOtherRecord) {
    struct Case {
        const char* name;
        std::function<std::string(const std::string&)> damage;
    } cases[] = {
        {"NaN for gems", [](const std::string& t) { return WithMember(t, "Gem", "NaN"); }},
        {"cut in half", [](const std::string& t) { return t.substr(0, t.size() / 2); }},
        {"nested deeper than 512",
         [](const std::string& t) {
             return WithMember(t, "Photo", std::string(600, '[') + std::string(600, ']'));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Records saved = LoadDamaged("PlayerDataInfo", c.damage);
        ExpectOthersAsBefore(saved, "PlayerDataInfo");
        GameData& data = GameDataManager::Instance().GetGameData();
        EXPECT_EQ(data.playerInfo.MaxHouseId(), 1002);
        EXPECT_TRUE(GuideManager::Instance().GuideInfo.CompleteModule["gamestart"]);
        ExpectKept("PlayerDataInfo", ".corrupt");
        ExpectToldOnce("PlayerDataInfo");
    }
}

// An empty record, or one missing from a save that has the others, is damage: it starts from
// its defaults, the empty text is kept, the player is told, and no other record changes.
TEST_F(DamagedSave, AnEmptyOrMissingRecordIsToldAndCostsOnlyItself) {
    for (const char* key : {"IslandInfo", "SpecialGuestInfo", "GuideInfo"}) {
        for (const bool missing : {false, true}) {
            SCOPED_TRACE(std::string(key) + (missing ? " missing" : " empty"));
            SaveNotice::Reset();
            const Records saved = LoadAndSave([key, missing](engine::KeyValueStore& store) {
                if (missing) {
                    store.DeleteKey(key);
                } else {
                    store.SetString(key, "");
                }
            });
            if (std::string(key) != "IslandInfo") {
                ExpectOthersAsBefore(saved, key);
            }
            if (!missing) {
                ExpectKept(key, ".corrupt");
            }
            ExpectToldOnce(key);
        }
    }
}

// Values out of their ranges are brought to the nearest valid one, with the record's text kept
// first and the player told; the rest of the record and the other records are as before.
TEST_F(DamagedSave, ValuesOutOfRangeAreRepairedKeptAndTold) {
    struct Case {
        const char* name;
        const char* key;
        std::function<std::string(const std::string&)> damage;
        std::function<void(GameData&)> check;
        std::vector<std::string> changed;  // members of the record the repair changes
    };
    auto island = [](const std::string& from, const std::string& to) {
        return [from, to](const std::string& t) {
            const std::size_t at = t.find(from);
            EXPECT_NE(at, std::string::npos) << from;
            return t.substr(0, at) + to + t.substr(at + from.size());
        };
    };
    const std::vector<Case> cases = {
        {"gems -1",
         "PlayerDataInfo",
         [](const std::string& t) { return WithMember(t, "Gem", "-1"); },
         [](GameData& g) { EXPECT_EQ(g.playerInfo.Gem(), 0); },
         {"Gem"}},
        {"gems -2^31",
         "PlayerDataInfo",
         [](const std::string& t) { return WithMember(t, "Gem", std::to_string(INT_MIN)); },
         [](GameData& g) { EXPECT_EQ(g.playerInfo.Gem(), 0); },
         {"Gem"}},
        {"spirit maximum -2^31",
         "PlayerDataInfo",
         [](const std::string& t) {
             return WithMember(t, "PlayerMaxSpiritCount", std::to_string(INT_MIN));
         },
         [](GameData& g) {
             EXPECT_EQ(g.playerInfo.PlayerMaxSpiritCount(), ConstValue::INITAL_PLAYER_TIMES);
         },
         {"PlayerMaxSpiritCount", "PlayerSpiritCount", "IsAnimalRest"}},
        {"no highest house",
         "PlayerDataInfo",
         [](const std::string& t) {
             engine::json::Document doc = Parsed(t);
             doc.erase("MaxHouseId");
             return engine::json::JsonText::Write(doc);
         },
         [](GameData& g) { EXPECT_EQ(g.playerInfo.MaxHouseId(), 1002); },
         {}},
        {"island gold as a word",
         "IslandInfo",
         island("\"Gold\":\"", "\"Gold\":\"abc"),
         [](GameData& g) { EXPECT_EQ(g.islandInfo.DicIslandData[1001].Gold, "0"); },
         {}},
        {"island gold -50",
         "IslandInfo",
         island("\"Gold\":\"", "\"Gold\":\"-50"),
         [](GameData& g) { EXPECT_EQ(g.islandInfo.DicIslandData[1001].Gold, "0"); },
         {}},
        {"build index -5",
         "IslandInfo",
         island("\"BuildIndex\":29", "\"BuildIndex\":-5"),
         [](GameData& g) { EXPECT_EQ(g.islandInfo.GetHouse(1002)->BuildIndex(), 0); },
         {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Records saved = LoadDamaged(c.key, c.damage);
        c.check(GameDataManager::Instance().GetGameData());
        if (std::string(c.key) == "PlayerDataInfo") {
            ExpectOthersAsBefore(saved, c.key);
            engine::json::Document before = Parsed(clean_.at(c.key));
            engine::json::Document after = Parsed(saved.at(c.key));
            for (const std::string& member : c.changed) {
                before.erase(member);
                after.erase(member);
            }
            EXPECT_EQ(after, before);
        }
        ExpectKept(c.key, ".beforerepair");
        ExpectToldOnce(c.key);
    }
}

// Entries a load drops (repeated shop units, achievements the build progress does not reach)
// keep the record's text first and are told; nothing else changes.
TEST_F(DamagedSave, EntriesALoadDropsKeepTheRecordsTextFirst) {
    struct Case {
        const char* name;
        const char* key;
        std::function<std::string(const std::string&)> damage;
        std::function<void(GameData&)> check;
    } cases[] = {
        {"a shop unit repeated 100,000 times", "ShopInfo",
         [](const std::string& t) {
             engine::json::Document doc = Parsed(t);
             engine::json::Document& units = doc["unitInfoList"];
             const engine::json::Document unit = units.at(0);
             for (int i = 0; i < 100000; ++i) {
                 units.push_back(unit);
             }
             return engine::json::JsonText::Write(doc);
         },
         [](GameData& g) {
             std::set<int> ids;
             for (const ShopUnitInfo& unit : g.shopInfo()->unitInfoList) {
                 EXPECT_TRUE(ids.insert(unit.Id).second) << unit.Id;
             }
         }},
        {"100,000 achievements no build reaches", "IslandInfo",
         [](const std::string& t) {
             engine::json::Document doc = Parsed(t);
             engine::json::Document& reached = doc["DicIslandData"]["1001"]["ArchiveDic"];
             for (int i = 0; i < 100000; ++i) {
                 reached[std::to_string(900000 + i)] = 1;
             }
             return engine::json::JsonText::Write(doc);
         },
         [](GameData& g) {
             EXPECT_FALSE(g.islandInfo.DicIslandData[1001].ArchiveDic.contains(900000));
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Records saved = LoadDamaged(c.key, c.damage);
        c.check(GameDataManager::Instance().GetGameData());
        ExpectOthersAsBefore(saved, c.key);
        EXPECT_EQ(saved.at(c.key), clean_.at(c.key));
        ExpectKept(c.key, ".beforerepair");
        ExpectToldOnce(c.key);
    }
}

// A first start over records without the player record and the marker keeps them and says so.
TEST_F(DamagedSave, ANewGameOverRecordsWithoutAPlayerRecordIsTold) {
    LoadAndSave([](engine::KeyValueStore& store) {
        store.DeleteKey("PlayerDataInfo");
        store.DeleteKey("Halvornix_FirstLogin");
    });
    EXPECT_TRUE(GameDataManager::Instance().GetGameData().isFirstLogin);
    ExpectToldOnce("PlayerDataInfo");
    EXPECT_EQ(store_->GetString(store_->KeysWithPrefix("IslandInfo.beforefirststart").at(0)),
              stored_.at("IslandInfo"));
}

}  // namespace
}  // namespace hx::test
