/*
 * Tests how Localization fills placeholders, loads language files, falls back to English and
 * reports problems. The fixture writes small English and French files into a temporary folder, and
 * the tests load from there and look up keys. LogCapture is created just before the calls whose
 * messages matter, and its counts show that a problem is logged at the right level and as often as
 * intended. The last test instead loads the real English texts from the source folder and from the
 * built assets.
 */
#include "engine/localization/Localization.h"

#include <unistd.h>

#include <fstream>

#include <gtest/gtest.h>

#include "engine/base/Log.h"

namespace {

using engine::Localization;
using engine::LogCapture;
using engine::LogLevel;

TEST(LocalizationFormat, ReplacesPlaceholders) {
    struct Case {
        const char* text;
        std::vector<std::string> params;
        const char* expected;
    };
    // Only digits directly between braces make a placeholder, so "{x}", "{}" and "{ 0}" pass
    // through. The twenty-digit index is larger than 64 bits can hold and must stay as written,
    // not wrap round to a valid index. "{10}" shows that an index may have several digits.
    const Case cases[] = {
        {"plain", {}, "plain"},
        {"{0} and {1}", {"a", "b"}, "a and b"},
        {"{1}{0}{1}", {"x", "y"}, "yxy"},
        {"{0}", {"{1}"}, "{1}"},  // a parameter is not formatted again
        {"{{0}} is literal", {"a"}, "{0} is literal"},
        {"{0} of {2}", {"a"}, "a of {2}"},  // no parameter: stays as written
        {"{x} {} { 0} {0", {"a"}, "{x} {} { 0} {0"},
        {"{10}", {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "ten"},
        {"{99999999999999999999}", {"a"}, "{99999999999999999999}"},
        {"trailing {", {}, "trailing {"},
        {"\xe4\xb8\xad{0}\xe6\x96\x87", {"-"}, "\xe4\xb8\xad-\xe6\x96\x87"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Localization::Format(c.text, c.params), c.expected) << c.text;
    }
}

// Gives each test its own folder, so tests can change or delete language files without affecting
// one another.
class LocalizationTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // Process id and test name together keep parallel runs apart.
        folder_ = std::filesystem::temp_directory_path() /
                  ("hx-localization-" + std::to_string(getpid()) + "-" +
                   ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Process ids are reused, so a run that ended before TearDown may have left a folder of
        // the same name.
        std::filesystem::remove_all(folder_);
        std::filesystem::create_directories(folder_);
        // The key "bye" appears twice on purpose, and French lacks it, so a lookup of "bye" also
        // tells which table is active.
        Write("English.json", R"({"hello": "Hello, {0}!", "bye": "Bye", "bye": "Goodbye"})");
        Write("French.json", R"({"hello": "Bonjour, {0} !"})");
    }
    void TearDown() override { std::filesystem::remove_all(folder_); }

    void Write(const std::string& name, const std::string& text) {
        // The temporary stream is closed at the end of the statement, so the file is complete
        // before a test loads it.
        std::ofstream(folder_ / name, std::ios::binary) << text;
    }

    std::filesystem::path folder_;
};

TEST_F(LocalizationTest, LoadsALanguageAndFormats) {
    Localization loc;
    ASSERT_TRUE(loc.Load(folder_, "French"));
    EXPECT_EQ(loc.Language(), "French");
    EXPECT_EQ(loc.Size(), 1u);
    EXPECT_EQ(loc.Get("hello", {"Ana"}), "Bonjour, Ana !");

    // Loading again on the same object replaces the French texts.
    ASSERT_TRUE(loc.Load(folder_, "English"));
    EXPECT_EQ(loc.Get("hello", {"Ana"}), "Hello, Ana!");
    EXPECT_EQ(loc.Get("bye"), "Goodbye");  // the later of two equal keys wins
}

TEST_F(LocalizationTest, MissingKeyGivesTheKeyAndWarnsOncePerKey) {
    Localization loc;
    ASSERT_TRUE(loc.Load(folder_, "English"));
    LogCapture log;
    EXPECT_EQ(loc.Get("no_such_key"), "no_such_key");
    EXPECT_EQ(loc.Get("no_such_key", {"p"}), "no_such_key");
    EXPECT_EQ(loc.Get("other_key"), "other_key");
    // The key was looked up twice, once with parameters, and still gives a single warning.
    EXPECT_EQ(log.Count(LogLevel::Warning, "no_such_key"), 1);
    EXPECT_EQ(log.Count(LogLevel::Warning, "other_key"), 1);
    // Counts every warning without a text filter, so nothing else may have warned.
    EXPECT_EQ(log.Count(LogLevel::Warning), 2);
    // A newly loaded language warns afresh.
    ASSERT_TRUE(loc.Load(folder_, "French"));
    EXPECT_EQ(loc.Get("no_such_key"), "no_such_key");
    // The capture spans both languages: one warning came from English and one from French.
    EXPECT_EQ(log.Count(LogLevel::Warning, "no_such_key"), 2);
}

TEST_F(LocalizationTest, MissingLanguageFallsBackToEnglish) {
    Localization loc;
    LogCapture log;
    // Load succeeds although the requested language is absent, so a caller has to ask Language()
    // to learn what was really loaded.
    ASSERT_TRUE(loc.Load(folder_, "German"));
    EXPECT_EQ(loc.Language(), "English");
    EXPECT_EQ(loc.Get("bye"), "Goodbye");
    EXPECT_GE(log.Count(LogLevel::Warning, "German"), 1);
}

TEST_F(LocalizationTest, FaultyFilesAreErrorsAndKeepThePreviousTable) {
    struct Case {
        const char* name;
        const char* text;
        const char* fragment;
    };
    // The fragment is either the kind of fault or the quoted key that caused it. In NumberValue
    // the first entry is valid, so a good start must not get the file accepted.
    const Case cases[] = {
        {"BadJson", R"({"hello": )", "not valid JSON"},
        {"NotObject", R"(["hello"])", "expected an object"},
        {"NumberValue", R"({"hello": "x", "count": 3})", "\"count\""},
        {"NestedValue", R"({"hello": {"a": "b"}})", "\"hello\""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Localization loc;
        ASSERT_TRUE(loc.Load(folder_, "English"));
        Write(std::string(c.name) + ".json", c.text);
        // Created after the good load, so only messages about the faulty file are counted.
        LogCapture log;
        // LoadFile reports failure directly and does not fall back, unlike Load.
        EXPECT_FALSE(loc.LoadFile(folder_ / (std::string(c.name) + ".json"), c.name));
        EXPECT_EQ(log.Count(LogLevel::Error, c.fragment), 1);
        EXPECT_EQ(loc.Language(), "English");
        // None of the faulty files has "bye", so this text can only come from the English table
        // loaded earlier.
        EXPECT_EQ(loc.Get("bye"), "Goodbye");
        // Through Load, a faulty language falls back to English.
        EXPECT_TRUE(loc.Load(folder_, c.name));
        EXPECT_EQ(loc.Language(), "English");
    }
}

TEST_F(LocalizationTest, LanguageNamesAreNotPaths) {
    std::filesystem::create_directories(folder_ / "sub");
    // The file really exists, so reading it would succeed if the name were used as a path. Its
    // refusal must come from the check of the name.
    Write("sub/Evil.json", R"({"hello": "evil"})");
    Localization loc;
    LogCapture log;
    for (const char* name : {"../English", "sub/Evil", "", "/etc/passwd", "a.b"}) {
        EXPECT_TRUE(loc.Load(folder_, name)) << name;
        EXPECT_EQ(loc.Language(), "English") << name;
    }
    // One error for each of the five names, the empty one included. Each load still ends in
    // English.
    EXPECT_EQ(log.Count(LogLevel::Error, "invalid language name"), 5);
}

TEST_F(LocalizationTest, NoDefaultLanguageIsAnError) {
    std::filesystem::remove(folder_ / "English.json");
    Localization loc;
    LogCapture log;
    // With German and the fallback both missing there is nothing to load, so this is the one case
    // where Load itself returns false.
    EXPECT_FALSE(loc.Load(folder_, "German"));
    EXPECT_EQ(loc.Size(), 0u);
    EXPECT_GE(log.Count(LogLevel::Error, "English.json"), 1);
}

TEST(LocalizationContent, ShippedEnglishLoadsFromTheBuildAssets) {
    const std::filesystem::path source =
        std::filesystem::path(HALVORNIX_SOURCE_DIR) / "content/localization";
    // The asset folder has to be filled by the build before this test runs.
    const std::filesystem::path built =
        std::filesystem::path(HALVORNIX_ASSETS_DIR) / "resources/localization";
    for (const auto& folder : {source, built}) {
        SCOPED_TRACE(folder.string());
        Localization loc;
        ASSERT_TRUE(loc.Load(folder, "English"));
        EXPECT_GT(loc.Size(), 0u);
        // A key missing from either copy would come back as the key itself and fail the
        // comparison, as would a changed placeholder.
        EXPECT_EQ(loc.Get("reward_coins", {"25"}), "You got 25 coins!");
        EXPECT_EQ(loc.Get("greeting_level", {"Ana", "3"}), "Welcome back, Ana! You are level 3.");
    }
}

}  // namespace
