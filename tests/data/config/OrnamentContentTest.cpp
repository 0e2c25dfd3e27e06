// The shipped ornament rows against the shipped sprites and language files: every ornament icon
// and every slot-type tab icon resolves to a sprite (tab icons differ per type), and every
// ornament name, type label and the slot requirement text is in every language file.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include <SDL_ttf.h>
#include <nlohmann/json.hpp>

#include "data/config/ConfigManager.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/config/EntityData_UITextsCfgMgr.h"
#include "engine/render/EmojiFace.h"
#include "engine/render/FontCache.h"
#include "engine/ui/SpriteRegistry.h"

namespace hx {
namespace {

namespace fs = std::filesystem;
const fs::path kAssets = HALVORNIX_ASSETS_DIR;

class OrnamentContentTest : public ::testing::Test {
  protected:
    // The tables are reached through shared instances, so they are reset before loading as well as
    // in TearDown; rows from another test in the same process cannot mix with the shipped ones.
    void SetUp() override {
        ConfigManager::ResetAll();
        ConfigManager::LoadConfig((kAssets / "streaming" / "Config" / "Config.data").string());
    }
    void TearDown() override { ConfigManager::ResetAll(); }
};

TEST_F(OrnamentContentTest, EveryOrnamentIconAndTabIconIsASprite) {
    engine::ui::SpriteRegistry sprites;
    std::string error;
    ASSERT_TRUE(
        sprites.LoadFile(kAssets / "resources" / "Texture" / "Ornament" / "sprites.json", &error))
        << error;
    std::set<int> types;
    int ornaments = 0;
    for (const auto& [id, row] : EntityData_OrnamentCfgMgr::Instance().Dict()) {
        // Rows whose HouseID is 0 or less are neither checked nor counted. The language test below
        // uses the same filter.
        if (row->HouseID > 0) {
            EXPECT_NE(sprites.Find(row->IconName), nullptr) << id << " " << row->IconName;
            ++ornaments;
        }
    }
    // An exact count: adding or removing an ornament row that has a house means changing this
    // number.
    EXPECT_EQ(ornaments, 60);
    for (const auto& [id, house] : EntityData_HouseCfgMgr::Instance().Dict()) {
        // The set merges the slot types of all houses, so a type listed by many houses is checked
        // once.
        types.insert(house->OrnamentID.begin(), house->OrnamentID.end());
    }
    ASSERT_EQ(types, (std::set<int>{1, 2, 3}));
    std::set<std::string> glyphs;
    for (int type : types) {
        // The sprite name is built from the type, so type 2 looks up "TabeIcon2". The prefix has
        // to match the name in sprites.json letter for letter.
        const engine::ui::Sprite* tab = sprites.Find("TabeIcon" + std::to_string(type));
        // An assertion rather than an expectation, because the lines below dereference the sprite.
        ASSERT_NE(tab, nullptr) << type;
        EXPECT_GT(sprites.NativeSize(*tab).x, 0.0f);
        glyphs.insert(tab->glyph);
    }
    EXPECT_EQ(glyphs.size(), types.size());  // one picture per slot type
}

// The code points of a UTF-8 text.
std::vector<char32_t> CodePoints(const std::string& text) {
    // The lead byte gives the length n and the top bits, and each following byte adds six more.
    // For E6 B0 B4, n is 3 and 0xE6 & 0x0F is 6; adding 0x30 gives 0x1B0, and adding 0x34 gives
    // 0x6C34. Continuation bytes are not checked, so the text is expected to be well-formed UTF-8.
    std::vector<char32_t> out;
    for (std::size_t i = 0; i < text.size();) {
        // Where char is signed, a byte from 0x80 up would be negative and pass the c < 0x80 test
        // as a one-byte character.
        const auto c = static_cast<unsigned char>(text[i]);
        const int n = c < 0x80 ? 1 : c < 0xe0 ? 2 : c < 0xf0 ? 3 : 4;
        char32_t cp = n == 1 ? c : c & (0x7f >> n);
        // The bound on i + k keeps a sequence cut off at the end of the text from being read past
        // it.
        for (int k = 1; k < n && i + k < text.size(); ++k) {
            cp = (cp << 6) | (static_cast<unsigned char>(text[i + k]) & 0x3f);
        }
        out.push_back(cp);
        i += static_cast<std::size_t>(n);
    }
    return out;
}

TEST_F(OrnamentContentTest, EveryOrnamentGlyphIsInTheUiFontOrTheEmojiFont) {
    // A glyph neither font has would be drawn as an empty box.
    const nlohmann::json sprites = nlohmann::json::parse(
        std::ifstream(kAssets / "resources" / "Texture" / "Ornament" / "sprites.json"), nullptr,
        false);
    // With exceptions turned off, parse returns a discarded value for missing or malformed input.
    // That value is not an object, so the test stops here instead of throwing.
    ASSERT_TRUE(sprites.is_object());
    ASSERT_EQ(TTF_Init(), 0) << TTF_GetError();
    TTF_Font* font = TTF_OpenFont(engine::FontCache::kDefaultFontPath, 32);
    ASSERT_NE(font, nullptr) << TTF_GetError();
    std::string error;
    const auto emoji = engine::EmojiFace::Open(engine::EmojiFace::kDefaultPath, &error);
    ASSERT_NE(emoji, nullptr) << error;
    int glyphs = 0;
    for (const auto& sprite : sprites["sprites"]) {
        // A sprite without a "shape" gets the default "" and is skipped like any other that is not
        // a glyph.
        if (sprite.value("shape", "") != "glyph") {
            continue;
        }
        for (char32_t cp : CodePoints(sprite["glyph"].get<std::string>())) {
            if (cp == 0xFE0F) {
                continue;  // the emoji presentation mark
            }
            // One glyph text may hold several code points. Each is checked alone, and either font
            // is enough.
            EXPECT_TRUE(TTF_GlyphIsProvided32(font, static_cast<Uint32>(cp)) != 0 || emoji->Has(cp))
                << sprite["name"] << " U+" << std::hex << static_cast<unsigned>(cp);
            ++glyphs;
        }
    }
    // The font has to be closed before TTF_Quit shuts the library down.
    TTF_CloseFont(font);
    TTF_Quit();
    // Counts code points, not sprites. The lower bound keeps the test from passing when the loop
    // found next to nothing to check.
    EXPECT_GE(glyphs, 60);
}

TEST_F(OrnamentContentTest, EveryOrnamentTextIsInEveryLanguage) {
    // The row's TipText is a localization key, not the text itself; it is looked up in each
    // language file below.
    auto unlock = EntityData_UITextsCfgMgr::Instance().GetDataByID(1008);
    ASSERT_NE(unlock, nullptr);
    int languages = 0;
    for (const auto& entry : fs::directory_iterator(kAssets / "resources" / "localization")) {
        if (entry.path().extension() != ".json") {
            continue;
        }
        SCOPED_TRACE(entry.path().filename().string());
        ++languages;
        std::ifstream in(entry.path());
        std::stringstream text;
        text << in.rdbuf();
        const nlohmann::json language = nlohmann::json::parse(text.str(), nullptr, false);
        ASSERT_TRUE(language.is_object());
        // The order of the three conditions matters: indexing needs the key to be present, and
        // get<std::string> throws on a value that is not a string. An empty translation counts as
        // missing.
        auto has = [&language](const std::string& key) {
            return language.contains(key) && language[key].is_string() &&
                   !language[key].get<std::string>().empty();
        };
        for (const auto& [id, row] : EntityData_OrnamentCfgMgr::Instance().Dict()) {
            if (row->HouseID > 0) {
                EXPECT_TRUE(has(row->Name)) << id << " " << row->Name;
                EXPECT_TRUE(has(row->IconTypeName)) << id << " " << row->IconTypeName;
            }
        }
        // Asserted because the next statement reads the text under this key.
        ASSERT_TRUE(has(unlock->TipText)) << unlock->TipText;
        // One placeholder: the build step that brings the slot.
        const std::string requirement = language[unlock->TipText].get<std::string>();
        EXPECT_NE(requirement.find("{0}"), std::string::npos) << requirement;
        EXPECT_EQ(requirement.find("{1}"), std::string::npos) << requirement;
    }
    // Without this, a directory with no .json file would pass with nothing checked.
    EXPECT_GE(languages, 1);
}

}  // namespace
}  // namespace hx
