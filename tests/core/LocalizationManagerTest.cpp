// The small localization loader: the tab-separated file format with its hostile lines, the
// language fallbacks of Load and LoadSync, and looking texts up by key.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/GameLog.h"
#include "core/LocalizationManager.h"
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;

// An empty component: StartRoutine is called on a component, so RunLoad adds one of these to a
// scene object to have something that can carry its coroutine.
struct RoutineHost : engine::Component {};

class LocalizationManagerTest : public ::testing::Test {
  protected:
    // Both the localization and the log level live in process-wide state, so each test starts by
    // resetting them. The folder name joins the process id and the test name, so tests that run in
    // parallel processes do not overwrite each other's language files.
    void SetUp() override {
        LocalizationManager::ResetInstance();
        GameLog::Reset();
        root_ = fs::temp_directory_path() /
                ("hx_locmgr_" + std::to_string(::getpid()) + "_" +
                 ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root_);
        fs::create_directories(root_ / "resources" / "Localization");
    }
    // The runtime was built on a reference to the app, so it has to go first. The folder is
    // removed last, after the app and the singletons that may have read from it.
    void TearDown() override {
        runtime_.reset();
        app_.reset();
        engine::AssetManager::Instance().Reset();
        LocalizationManager::ResetInstance();
        fs::remove_all(root_);
    }
    // Puts a language file where the app started by StartApp looks for it, as root_ is that app's
    // assets folder. A second call for the same language replaces the file.
    void Write(const std::string& language, const std::string& text) {
        std::ofstream out(root_ / "resources" / "Localization" / (language + ".txt"),
                          std::ios::binary | std::ios::trunc);
        out << text;
    }
    // Starts a headless app on the test's own folder. A failed ASSERT_TRUE leaves only this
    // helper, not the calling test, but then runtime_ stays empty.
    void StartApp() {
        engine::AppOptions options;
        options.headless = true;
        options.assetsDir = root_.string();
        options.dataDir = (root_ / "data").string();
        app_ = std::make_unique<engine::App>(options);
        ASSERT_TRUE(app_->Ok()) << app_->Error();
        engine::AssetManager::Instance().Reset();
        runtime_ = std::make_unique<engine::Runtime>(*app_);
    }
    // Runs the routine Load on a scene object until it ends (bounded).
    void RunLoad(const std::string& language) {
        engine::GameObject* object = app_->GetScene().CreateObject("host");
        auto* host = object->AddComponent<RoutineHost>();
        bool done = false;
        // The lambda captures nothing on purpose: the closure is a temporary that dies at the end
        // of this statement, while the coroutine runs on across later steps. Its parameters are
        // copied into the coroutine frame, so the language text stays valid there. The flag is
        // passed as a pointer to the local variable that the loop below watches.
        host->StartRoutine([](std::string iLanguage, bool* oDone) -> engine::Routine {
            co_await LocalizationManager::Instance().Load(iLanguage);
            *oDone = true;
        }(language, &done));
        // At most 30 steps of 1/30 s, so one second of game time; a routine that has not ended by
        // then fails the assertion below instead of hanging the test.
        for (int i = 0; i < 30 && !done; ++i) {
            app_->Step(1.0 / 30.0);
        }
        ASSERT_TRUE(done);
    }
    LocalizationManager& Mgr() { return LocalizationManager::Instance(); }

    fs::path root_;
    std::unique_ptr<engine::App> app_;
    std::unique_ptr<engine::Runtime> runtime_;
};

// Parse takes the text directly, so this test needs neither files nor an app.
TEST_F(LocalizationManagerTest, TheFileFormatAndItsHostileLines) {
    struct Case {
        const char* name;
        std::string text;
        std::map<std::string, std::string> table;
        int warnings;
    };
    // A lone \r ends a line just as \n and \r\n do, and empty lines are dropped without a warning,
    // even before the header. In the invalid UTF-8 case, \xff can't start a character and \xc3
    // lacks its second byte, so each becomes one U+FFFD (\xEF\xBF\xBD), while the valid three-byte
    // character after them is kept.
    const std::vector<Case> cases = {
        {"header only", "Key\tText\n", {}, 0},
        {"empty file", "", {}, 0},
        {"the later key wins",
         "Key\tText\na\tfirst\nb\tbee\na\tsecond\n",
         {{"a", "second"}, {"b", "bee"}},
         0},
        {"mixed line ends and empty lines",
         "Key\tText\r\n\r\na\tone\rb\ttwo\n\nc\tthree\r\n",
         {{"a", "one"}, {"b", "two"}, {"c", "three"}},
         0},
        {"empty lines before the header", "\n\r\nKey\tText\na\tone", {{"a", "one"}}, 0},
        {"after a second tab", "Key\tText\na\tshown\tnot shown\n", {{"a", "shown"}}, 0},
        {"a line without a tab", "Key\tText\nbroken line\na\tone\n", {{"a", "one"}}, 1},
        {"invalid UTF-8",
         "Key\tText\na\tgo\xff\xc3 on \xe4\xbd\xa0\n",
         {{"a", "go\xEF\xBF\xBD\xEF\xBF\xBD on \xe4\xbd\xa0"}},
         0},
        {"an empty text", "Key\tText\na\t\n", {{"a", ""}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case gets a fresh manager, so the keys of the case before can't count in Size.
        LocalizationManager::ResetInstance();
        engine::LogCapture log;
        Mgr().Parse(c.text, "Localization/Test");
        // The size check catches surplus keys that the loop over the expected ones would miss.
        EXPECT_EQ(Mgr().Size(), c.table.size());
        for (const auto& [key, text] : c.table) {
            EXPECT_EQ(Mgr().GetValue(key), text) << key;
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "has no tab"), c.warnings);
        if (c.warnings > 0) {
            EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                                "line 2 has no tab and is skipped: "
                                "broken line"),
                      1);
        }
    }
}

TEST_F(LocalizationManagerTest, GetValueFormatsAndGivesTheKeyWhenMissing) {
    Mgr().Parse("Key\tText\ngreet\tHello {0}, level {1}!\n", "Localization/Test");
    EXPECT_EQ(Mgr().GetValue("greet", {"Ann", "3"}), "Hello Ann, level 3!");
    engine::LogCapture log;
    // A missing key comes back as its own text, so a caller still has something to show, and the
    // warning names the key.
    EXPECT_EQ(Mgr().GetValue("House_Name_9999"), "House_Name_9999");
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "don't find the key:House_Name_9999"), 1);
}

// The three files give the same key three different texts, so the value read shows which file was
// loaded.
TEST_F(LocalizationManagerTest, GeneralChineseReadsSimplifiedChineseInTheRoutine) {
    Write("English", "Key\tText\nok\tOK\n");
    Write("ChineseSimplified", "Key\tText\nok\t好\n");
    Write("Chinese", "Key\tText\nok\t好的\n");
    StartApp();
    engine::LogCapture log;
    RunLoad(LocalizationManager::kChinese);
    EXPECT_EQ(Mgr().LoadedLanguage(), "ChineseSimplified");
    EXPECT_EQ(Mgr().GetValue("ok"), "好");
    EXPECT_EQ(log.Count(engine::LogLevel::Info, "localization load finish."), 1);
    // LoadSync takes general Chinese as it is.
    Mgr().LoadSync(LocalizationManager::kChinese);
    EXPECT_EQ(Mgr().GetValue("ok"), "好的");
}

// Only English exists here, so both ways of loading have to fall back. LoadedLanguage then names
// the language that was really read, not the one asked for, and a fallback that succeeds is a
// warning without an error.
TEST_F(LocalizationManagerTest, AMissingLanguageFallsBackToEnglishOnce) {
    Write("English", "Key\tText\nok\tOK\n");
    StartApp();
    {
        engine::LogCapture log;
        Mgr().LoadSync(LocalizationManager::kChinese);
        EXPECT_EQ(Mgr().LoadedLanguage(), "English");
        EXPECT_EQ(Mgr().GetValue("ok"), "OK");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning,
                            "load language:Chinese error , use default:English"),
                  1);
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 0);
    }
    {
        engine::LogCapture log;
        RunLoad("French");
        EXPECT_EQ(Mgr().LoadedLanguage(), "English");
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "use default:English"), 1);
    }
}

TEST_F(LocalizationManagerTest, NoEnglishFileGivesOneErrorAndAnEmptyTable) {
    Write("French", "Key\tText\nok\tD'accord\n");
    StartApp();
    // Fills the table first; without an entry in it, the checks for an empty table below could not
    // tell clearing from never loading.
    Mgr().LoadSync("French");
    ASSERT_EQ(Mgr().Size(), 1u);
    // German fails and then its fallback fails too, while English is itself the fallback. Both
    // must end in a single error line, an empty table and an empty language name.
    for (const char* language : {"German", "English"}) {
        SCOPED_TRACE(language);
        engine::LogCapture log;
        Mgr().LoadSync(language);
        EXPECT_EQ(Mgr().Size(), 0u) << "the table is cleared at every load";
        EXPECT_EQ(Mgr().LoadedLanguage(), "");
        EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
    }
    engine::LogCapture log;
    RunLoad("German");
    EXPECT_EQ(Mgr().Size(), 0u);
    EXPECT_EQ(log.Count(engine::LogLevel::Error), 1);
}

// Reads the real assets folder, whose path is set at build time, instead of the temporary one. The
// asset manager is pointed at it directly, so no app is started.
TEST_F(LocalizationManagerTest, TheShippedEnglishFileIsGeneratedFromTheGamesTexts) {
    engine::AssetManager::Instance().Reset();
    engine::AssetManager::Instance().SetRoot(HALVORNIX_ASSETS_DIR);
    Mgr().LoadSync("English");
    EXPECT_EQ(Mgr().LoadedLanguage(), "English");
    EXPECT_GT(Mgr().Size(), 50u);
    EXPECT_EQ(Mgr().GetValue("common_ok"), "OK");
    EXPECT_EQ(Mgr().GetValue("reward_coins", {"5"}), "You got 5 coins!");
}

}  // namespace
}  // namespace hx::testing
