// The booted game over save files that cannot be written or read: the player is told once
// (and once more when saving works again), a headless session with a failed save exits with 3,
// a damaged file is kept aside before a new one is made, and a saved board far larger than the
// level's is cut at load so the merge panel lays out only the level's cells.
//
// "Cannot be written" is made in ways that hold for root too, whom permissions do not stop: a
// folder in the save file's place (and in the lock file's), and a file size limit of 0 bytes
// (RLIMIT_FSIZE, with SIGXFSZ ignored), under which every write to a file fails.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <csignal>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/StorageUtil.h"
#include "engine/json/Json.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "merge/UIMergeLayer.h"
#include "tests/core/SavedGameFile.h"
#include "ui/UIMessageBox.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;

std::string ReadBytes(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

void WriteBytes(const fs::path& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// While it lives, no file of this process can grow by a byte: the disk is as good as full.
class NoFileWrites {
  public:
    NoFileWrites() {
        getrlimit(RLIMIT_FSIZE, &saved_);
        previous_ = std::signal(SIGXFSZ, SIG_IGN);
        rlimit none = saved_;
        none.rlim_cur = 0;
        setrlimit(RLIMIT_FSIZE, &none);
    }
    ~NoFileWrites() {
        setrlimit(RLIMIT_FSIZE, &saved_);
        std::signal(SIGXFSZ, previous_);
    }
    NoFileWrites(const NoFileWrites&) = delete;
    NoFileWrites& operator=(const NoFileWrites&) = delete;

  private:
    rlimit saved_{};
    void (*previous_)(int) = nullptr;
};

class SaveStoreTest : public BootFixture {
  protected:
    fs::path Folder() const { return dataDir / "data"; }
    fs::path StoreFile() const { return Folder() / engine::KeyValueStore::kDefaultFileName; }
    int RunGame(double seconds, bool headless = true) {
        MakeApp(seconds, HALVORNIX_ASSETS_DIR, false, headless);
        return GameBoot::Run(*app, *runtime);
    }
    static int Count(const std::string& text, const std::string& part) {
        int n = 0;
        for (std::size_t at = text.find(part); at != std::string::npos;
             at = text.find(part, at + 1)) {
            ++n;
        }
        return n;
    }
};

// A save file that cannot be opened for writing: one line at the first failed save, none at
// the later ones, exit code 3; nothing claims a save was kept where none could be read.
TEST_F(SaveStoreTest, AnUnwritableSaveIsSaidOnceAndTheHeadlessRunExitsWith3) {
    fs::create_directories(StoreFile());
    engine::LogCapture log;
    ::testing::internal::CaptureStderr();
    const int code = RunGame(130.0);  // the first start's save and two minute saves
    const std::string err = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(code, SaveNotice::kSaveFailedExitCode);
    EXPECT_EQ(Count(err, "halvornix: Progress cannot be saved: "), 1) << err;
    EXPECT_EQ(Count(err, "\n"), 1) << err;
    EXPECT_NE(err.find(StoreFile().string()), std::string::npos) << err;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "is kept"), 0);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "SavePlayerDataInfo()"), 3);
    EXPECT_TRUE(fs::is_directory(StoreFile()));
    EndRun();
}

// A disk that fills up in the middle of a session and frees up again: one notice for each
// change, the failed save says the last save is kept (there is one), the save after the
// recovery lands, and the session still ends with 3.
TEST_F(SaveStoreTest, ASaveThatFailsAndRecoversIsSaidTwice) {
    ASSERT_EQ(RunGame(2.0), 0);  // a first start: a save is on disk
    EndRun();
    MakeApp(130.0, HALVORNIX_ASSETS_DIR, false, true);
    std::unique_ptr<NoFileWrites> full;
    app->AddHook(engine::FramePhase::Services, [&full] {
        const int second = TimeController::Instance().SessionTime();
        if (second == 30 && !full) {
            full = std::make_unique<NoFileWrites>();
        } else if (second >= 90 && full) {
            // The minute save is written on the store's own thread, and the simulated seconds
            // can run ahead of it: the frame waits for its outcome, and the disk frees up once
            // its failure has been told.
            if (SaveNotice::Told().empty() && StorageUtil::Store() != nullptr) {
                StorageUtil::Store()->WaitForWrites();
            }
            if (!SaveNotice::Told().empty()) {
                full.reset();
            }
        }
    });
    engine::LogCapture log;
    ::testing::internal::CaptureStderr();
    const int code = GameBoot::Run(*app, *runtime);
    const std::string err = ::testing::internal::GetCapturedStderr();
    full.reset();
    EXPECT_EQ(code, SaveNotice::kSaveFailedExitCode);
    ASSERT_EQ(SaveNotice::Told().size(), 2u) << err;
    EXPECT_EQ(SaveNotice::Told()[0].rfind(SaveNotice::kCannotSave, 0), 0u);
    EXPECT_NE(SaveNotice::Told()[0].find("File too large"), std::string::npos)
        << SaveNotice::Told()[0];
    EXPECT_EQ(SaveNotice::Told()[1], SaveNotice::kSavedAgain);
    // The first line was written while no file could grow (the captured stderr is a file).
    EXPECT_EQ(Count(err, std::string("halvornix: ") + SaveNotice::kSavedAgain), 1) << err;
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the last save is kept"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "nothing has been saved yet"), 0);
    const int minutes = GameDataManager::Instance().GetGameData().playerInfo.TotalTimeLength;
    EndRun();
    engine::KeyValueStore store(Folder());
    PlayerDataInfo saved;
    ASSERT_TRUE(engine::json::FromJson(store.GetString("PlayerDataInfo"), saved));
    EXPECT_EQ(saved.TotalTimeLength, minutes);
    EXPECT_GE(saved.TotalTimeLength, 2);
}

// A save file that is not a database (an empty or one-byte file SQLite would take for a new
// database, bytes of anything) is kept under a time stamp before a new save is made, and the
// player is told where it is.
TEST_F(SaveStoreTest, ASaveFileThatIsNotADatabaseIsKeptAsideBeforeANewGame) {
    struct Case {
        const char* name;
        std::string bytes;
    } cases[] = {
        {"empty", ""},
        {"one byte", "x"},
        {"text", std::string(600, 'q')},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        fs::remove_all(Folder());
        fs::create_directories(Folder());
        WriteBytes(StoreFile(), c.bytes);
        ::testing::internal::CaptureStderr();
        const int code = RunGame(5.0);
        const std::string err = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(code, 0) << err;
        EXPECT_EQ(Count(err, "could not be read, so a new game starts; the old file is kept as "),
                  1)
            << err;
        EXPECT_TRUE(GameDataManager::Instance().GetGameData().isFirstLogin);
        EndRun();
        const std::vector<fs::path> kept = SetAsideStores(Folder());
        ASSERT_EQ(kept.size(), 1u);
        EXPECT_EQ(ReadBytes(kept[0]), c.bytes);
        EXPECT_NE(err.find(kept[0].string()), std::string::npos) << err;
        engine::KeyValueStore store(Folder());
        EXPECT_EQ(store.GetString("Halvornix_FirstLogin"), "true");
    }
}

// In a window the notice is a message box, shown once the house has loaded (the house load
// closes panels opened before it), said once however many saves fail, and closed by its button.
TEST_F(SaveStoreTest, InAWindowTheNoticeIsAMessageBoxAfterTheHouseLoads) {
    fs::create_directories(StoreFile());
    MakeApp(std::nullopt, HALVORNIX_ASSETS_DIR, false, false);
    GameBoot::CreateGameController(app->GetScene());
    UIMessageBox* box = nullptr;
    for (int i = 0; i < 30 * 30 && box == nullptr; ++i) {
        app->Step(1.0 / 30.0);
        box = UIMgr::GetPanel<UIMessageBox>();
    }
    ASSERT_NE(box, nullptr);
    EXPECT_FALSE(TimeController::Instance().Pause());  // shown after the house load
    EXPECT_EQ(box->ShownText().rfind("Progress cannot be saved: ", 0), 0u) << box->ShownText();
    // Its button, pressed by name, closes it.
    auto* button = box->GetGameObject()->GetTransform().Find("img_box/btn_middle");
    ASSERT_NE(button, nullptr);
    auto* press = button->GetGameObject().GetComponent<engine::ui::Button>();
    ASSERT_NE(press, nullptr);
    EXPECT_TRUE(press->Press());
    for (int i = 0; i < 3; ++i) {
        app->Step(1.0 / 30.0);
    }
    EXPECT_FALSE(UIManager::Instance()->IsOpen(UIMessageBox::NAME));
    // Two more minutes of failed saves say nothing more.
    for (int i = 0; i < 30 * 125; ++i) {
        app->Step(1.0 / 30.0);
    }
    EXPECT_GE(TimeController::Instance().SessionTime(), 120);
    EXPECT_FALSE(UIManager::Instance()->IsOpen(UIMessageBox::NAME));
    EXPECT_EQ(SaveNotice::Told().size(), 1u);
}

// A saved merge board of 100,000 slots: the game laid out a cell for each and hung. The board
// is cut to the level's slot count at load (the record's text kept) and the panel shows those.
TEST_F(SaveStoreTest, AHundredThousandSlotBoardLoadsAsTheLevelsBoard) {
    ASSERT_EQ(RunGame(2.0), 0);
    const int grid = GameData::GetGridNum();
    ASSERT_GT(grid, 0);
    EndRun();
    std::string original;
    {
        engine::KeyValueStore store(Folder());
        IslandInfo islands;
        ASSERT_TRUE(engine::json::FromJson(store.GetString("IslandInfo"), islands));
        WarPlatformInfo& board = islands.DicIslandData[1001].MergeItemsInfo;
        board.unitInfoList.clear();
        for (int i = 0; i < 100000; ++i) {
            PlatformUnitInfo slot;
            slot.Index = i;
            board.unitInfoList.push_back(slot);
        }
        original = engine::json::ToJson(islands);
        store.SetString("IslandInfo", original);
        ASSERT_TRUE(store.Flush());
    }
    EXPECT_EQ(RunGame(5.0), 0);
    auto* panel = UIMgr::GetPanel<UIMergeLayer>();
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->CellCount(), grid);
    EndRun();
    engine::KeyValueStore store(Folder());
    const auto kept = store.KeysWithPrefix("IslandInfo.beforerepair");
    ASSERT_EQ(kept.size(), 1u);
    EXPECT_EQ(store.GetString(kept[0]), original);
    IslandInfo saved;
    ASSERT_TRUE(engine::json::FromJson(store.GetString("IslandInfo"), saved));
    EXPECT_EQ(saved.DicIslandData[1001].MergeItemsInfo.unitInfoList.size(),
              static_cast<std::size_t>(grid));
}

}  // namespace
}  // namespace hx::testing
