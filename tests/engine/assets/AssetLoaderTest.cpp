/*
 * Exercises asset loading against a small folder tree that is built on disk for each test and
 * removed afterwards. An AssetLoader queues requests with Add, LoadAsync starts them as a batch,
 * and the shared AssetManager completes them when Pump is called, which runs the item callbacks
 * and then the batch callback. Synchronous loads return the asset at once and share the same
 * cache. Other tests cover who keeps an asset alive, which names are refused, and how routines and
 * the app's frame phases fit with Pump.
 */
#include "engine/app/App.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetPath.h"

#include "engine/base/Log.h"
#include "engine/routine/Routine.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <atomic>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;
using engine::AssetLoader;
using engine::AssetManager;
using engine::AssetPtr;
using engine::LogCapture;
using engine::LogLevel;

// A throw-away asset root with a few bundles, resources and streaming files, and one file just
// outside it that no name may reach.
class AssetsTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static std::atomic<int> counter{0};
        // The process id separates test programs running at once, and the counter separates tests
        // within one process.
        base_ = fs::temp_directory_path() / ("halvornix-assets-" + std::to_string(::getpid()) +
                                             "-" + std::to_string(counter++));
        root_ = base_ / "assets";
        Write("bundles/uishoplayer_prefab/UIShopLayer.json", R"({"name":"UIShopLayer","b":1})");
        Write("bundles/uiloading_prefab/UILoading.json", R"({"name":"UILoading"})");
        Write("bundles/farmland_prefab/crop_wheat01.json", R"([1,2,3])");
        Write("bundles/farmland_prefab/notes.txt", "plain text");
        Write("bundles/broken_prefab/Broken.json", "{not json");
        Write("resources/UIRoot.json", R"({"root":true})");
        Write("resources/Audio/touch.wav", std::string("RIFF\0\x01\x02", 7));
        Write("resources/Audio/bgm/music.ogg", "OggS");
        Write("streaming/Config/Config.data", std::string("\x04\x00\x00\x00\xff", 5));
        // Lands beside the asset root, not in it, so a name that escaped would find a real file
        // and the refusal tests could not pass merely because nothing was there.
        Write("../secret.txt", "secret");
        manager.SetRoot(root_);
    }
    void TearDown() override {
        std::error_code ec;
        fs::remove_all(base_, ec);
    }
    void Write(const std::string& relative, const std::string& bytes) {
        const fs::path file = root_ / relative;
        fs::create_directories(file.parent_path());
        std::ofstream(file, std::ios::binary) << bytes;
    }

    fs::path base_;
    fs::path root_;
    AssetManager manager;
};

TEST_F(AssetsTest, AsyncLoadCompletesOnALaterFrame) {
    AssetLoader loader(manager);
    std::vector<std::string> order;
    AssetPtr got;
    ASSERT_TRUE(loader.Add("uishoplayer_prefab", "UIShopLayer", [&](bool ok, const AssetPtr& a) {
        order.push_back(ok ? "item ok" : "item failed");
        got = a;
    }));
    loader.LoadAsync([&](bool all) { order.push_back(all ? "batch ok" : "batch failed"); });
    EXPECT_TRUE(loader.IsLoading());
    EXPECT_TRUE(order.empty());  // nothing completes inside the call

    manager.Pump();
    EXPECT_EQ(order, (std::vector<std::string>{"item ok", "batch ok"}));
    EXPECT_FALSE(loader.IsLoading());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->Bundle(), "uishoplayer_prefab");
    EXPECT_EQ(got->Name(), "UIShopLayer");
    ASSERT_NE(got->Json(), nullptr);
    EXPECT_EQ((*got->Json())["name"], "UIShopLayer");
    EXPECT_TRUE(loader.Holds(got));
    // A second pump must not run the callbacks again.
    manager.Pump();
    EXPECT_EQ(order.size(), 2u);
}

TEST_F(AssetsTest, LoadStartedDuringAPumpCompletesOnTheNextOne) {
    AssetLoader loader(manager);
    int secondDone = 0;
    loader.Add("farmland_prefab", "crop_wheat01", [&](bool, const AssetPtr&) {
        // Adds to the same loader from inside its own completion, so the loader has to accept new
        // work while it is finishing a batch. The new load waits for the next Pump, which keeps
        // one Pump from chaining without end.
        loader.Add("uiloading_prefab", "UILoading", [&](bool ok, const AssetPtr&) {
            EXPECT_TRUE(ok);
            ++secondDone;
        });
        loader.LoadAsync();
    });
    loader.LoadAsync();
    manager.Pump();
    EXPECT_EQ(secondDone, 0);
    manager.Pump();
    EXPECT_EQ(secondDone, 1);
}

TEST_F(AssetsTest, MissingAssetCompletesWithSuccessFalse) {
    LogCapture log;
    AssetLoader loader(manager);
    bool called = false;
    bool success = true;
    AssetPtr asset;
    bool batch = true;
    loader.Add("uishoplayer_prefab", "UINoSuchLayer", [&](bool ok, const AssetPtr& a) {
        called = true;
        success = ok;
        asset = a;
    });
    loader.Add("uiloading_prefab", "UILoading");
    // The batch result is true only if every item loaded; here one of two fails, so it is false
    // while the good asset is still held.
    loader.LoadAsync([&](bool all) { batch = all; });
    manager.Pump();
    EXPECT_TRUE(called);
    EXPECT_FALSE(success);
    EXPECT_EQ(asset, nullptr);
    EXPECT_FALSE(batch);
    EXPECT_EQ(loader.HeldCount(), 1u);  // the one that exists
    EXPECT_EQ(log.Count(LogLevel::Error,
                        "[AssetLoader] bundle \"uishoplayer_prefab\" asset "
                        "\"UINoSuchLayer\" not found"),
              1);
    EXPECT_EQ(loader.Load("nobundle", "x"), nullptr);
}

// A request that must be refused, with a label that names the case in a failure message.
struct RefusedCase {
    engine::AssetRequest request;
    const char* label;
};

TEST_F(AssetsTest, NamesThatWouldLeaveTheRootAreRefused) {
    using engine::AssetRequest;
    // A bundle name and an asset name must each be one path part, so any separator is refused
    // there. Resource and streaming paths may have several parts, but none that is empty, "." or
    // "..".
    const RefusedCase cases[] = {
        {AssetRequest::FromBundle("..", "secret"), "bundle .."},
        {AssetRequest::FromBundle("uishoplayer_prefab", ".."), "asset .."},
        {AssetRequest::FromBundle("uishoplayer_prefab", "../../../secret"), "asset ../"},
        {AssetRequest::FromBundle("uishoplayer_prefab/..", "UIShopLayer"), "separator in bundle"},
        {AssetRequest::FromBundle("uishoplayer_prefab", "sub/UIShopLayer"), "separator in name"},
        {AssetRequest::FromBundle("uishoplayer_prefab", "a\\b"), "backslash"},
        {AssetRequest::FromBundle("", "/etc/passwd"), "absolute name"},
        {AssetRequest::FromBundle("uishoplayer_prefab", ""), "empty name"},
        {AssetRequest::FromBundle("c:", "x"), "drive"},
        {AssetRequest::FromBundle("uishoplayer_prefab", std::string("UIShop\0x", 8)), "NUL"},
        {AssetRequest::FromResources("../secret"), "resource .."},
        {AssetRequest::FromResources("Audio/../../secret"), "resource inner .."},
        {AssetRequest::FromResources("/etc/passwd"), "resource absolute"},
        {AssetRequest::FromResources("Audio//touch"), "resource empty part"},
        {AssetRequest::FromResources("Audio/./touch"), "resource dot"},
        {AssetRequest::FromStreaming("../secret.txt"), "streaming .."},
        {AssetRequest::FromStreaming("Config\\Config.data"), "streaming backslash"},
    };
    AssetLoader loader(manager);
    for (const RefusedCase& c : cases) {
        SCOPED_TRACE(c.label);
        // A fresh capture for each case, so the count of one belongs to this Load alone and not to
        // earlier cases.
        LogCapture log;
        EXPECT_EQ(loader.Load(c.request), nullptr);
        EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 1);

        bool success = true;
        int calls = 0;
        // Add returns false for a refused request but still queues its callback. Callers that wait
        // for completion therefore get an answer, on the next Pump like any other load.
        EXPECT_FALSE(loader.Add(c.request, [&](bool ok, const AssetPtr&) {
            success = ok;
            ++calls;
        }));
        loader.LoadAsync();
        manager.Pump();
        EXPECT_EQ(calls, 1);  // a refused load still completes, as a failure
        EXPECT_FALSE(success);
    }
    EXPECT_EQ(loader.HeldCount(), 0u);
    LogCapture log;
    EXPECT_TRUE(loader.LoadResourceFolder("..").empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "refused"), 1);
}

TEST_F(AssetsTest, SyncLoadMatchesNamesWithoutCaseAndFindsTheBundleByNameAlone) {
    AssetLoader loader(manager);
    const AssetPtr exact = loader.Load("uishoplayer_prefab", "UIShopLayer");
    const AssetPtr lower = loader.Load("uishoplayer_prefab", "uishoplayer");
    ASSERT_NE(exact, nullptr);
    // The names differ only in case and give the same object, not just equal contents.
    EXPECT_EQ(exact, lower);  // one file, read once
    const AssetPtr byName = loader.Load("", "UILoading");
    ASSERT_NE(byName, nullptr);
    EXPECT_EQ(byName->Bundle(), "uiloading_prefab");
    // A non-JSON asset keeps its bytes and has no document.
    const AssetPtr text = loader.Load("farmland_prefab", "notes");
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->Bytes(), "plain text");
    EXPECT_EQ(text->Json(), nullptr);
    // Four loads but three distinct assets: the loader counts a hold for each Load, so the one
    // fetched under two spellings counts twice.
    EXPECT_EQ(loader.HeldCount(), 4u);
}

TEST_F(AssetsTest, LoadersShareCachedAssetsUntilNothingHoldsThem) {
    AssetLoader a(manager);
    AssetLoader b(manager);
    AssetPtr first = a.Load("uishoplayer_prefab", "UIShopLayer");
    AssetPtr second = b.Load("uishoplayer_prefab", "UIShopLayer");
    EXPECT_EQ(first, second);
    EXPECT_EQ(manager.CachedCount(), 1u);

    // Release matches names without regard to case, as Load does. It gives up only this loader's
    // hold; the other loader and the cache keep theirs.
    EXPECT_TRUE(a.Release("uishoplayer_prefab", "uishoplayer"));
    EXPECT_FALSE(a.Release("uishoplayer_prefab", "UIShopLayer"));  // held once, released once
    EXPECT_TRUE(b.Release(second));
    EXPECT_EQ(manager.UnloadUnused(), 0u);  // the test's own pointers still hold it
    // A weak pointer watches the asset without keeping it alive. Once both strong pointers are
    // reset, the cache holds the last reference, so UnloadUnused drops one asset and the watch
    // expires.
    const std::weak_ptr<const engine::Asset> watch = first;
    first.reset();
    second.reset();
    EXPECT_EQ(manager.UnloadUnused(), 1u);
    EXPECT_TRUE(watch.expired());
}

TEST_F(AssetsTest, RecycledLoaderReleasesItsAssetsAndIsReused) {
    auto loader = manager.Allocate();
    // Kept only to compare addresses later; ownership passes to the manager with Recycle.
    AssetLoader* raw = loader.get();
    const AssetPtr asset = loader->Load("uiloading_prefab", "UILoading");
    ASSERT_NE(asset, nullptr);
    // Recycling must let go of the held assets, or a pooled loader would keep them in memory and
    // pass them on to its next user.
    manager.Recycle(std::move(loader));
    EXPECT_EQ(manager.PooledCount(), 1u);
    EXPECT_EQ(asset.use_count(), 2);  // the test and the cache; the loader let go

    auto again = manager.Allocate();
    EXPECT_EQ(again.get(), raw);
    EXPECT_EQ(again->HeldCount(), 0u);
    EXPECT_EQ(manager.PooledCount(), 0u);
}

TEST_F(AssetsTest, DisposeAndRecycleDropPendingLoads) {
    AssetLoader loader(manager);
    int calls = 0;
    loader.Add("uiloading_prefab", "UILoading", [&](bool, const AssetPtr&) { ++calls; });
    loader.LoadAsync([&](bool) { ++calls; });
    // Drops the queued item and the batch callback, so neither runs, not even with a failure
    // result. Code that waits on a callback gets no answer after this.
    loader.Dispose();
    EXPECT_FALSE(loader.IsLoading());
    manager.Pump();
    EXPECT_EQ(calls, 0);

    auto pooled = manager.Allocate();
    pooled->Add("uiloading_prefab", "UILoading", [&](bool, const AssetPtr&) { ++calls; });
    pooled->LoadAsync();
    // The loader lives on in the pool, so its pending work has to be dropped explicitly and does
    // not vanish through destruction.
    manager.Recycle(std::move(pooled));
    manager.Pump();
    EXPECT_EQ(calls, 0);
}

TEST_F(AssetsTest, LoaderDestroyedByItsOwnCompletionStopsCleanly) {
    auto loader = std::make_unique<AssetLoader>(manager);
    int calls = 0;
    loader->Add("uiloading_prefab", "UILoading", [&](bool, const AssetPtr&) {
        ++calls;
        // Destroys the loader in the middle of its own batch. The pump must not touch it
        // afterwards: the second item and the batch callback are skipped, so the count stays at 1,
        // and the next pump finds nothing left over.
        loader.reset();
    });
    loader->Add("uishoplayer_prefab", "UIShopLayer", [&](bool, const AssetPtr&) { ++calls; });
    loader->LoadAsync([&](bool) { ++calls; });
    manager.Pump();
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(loader, nullptr);
    manager.Pump();
}

TEST_F(AssetsTest, ResourcesSinglyAndAsAWholeFolder) {
    AssetLoader loader(manager);
    const AssetPtr root = loader.LoadResource("UIRoot");
    ASSERT_NE(root, nullptr);
    EXPECT_EQ((*root->Json())["root"], true);
    const AssetPtr touch = loader.LoadResource("Audio/touch");
    ASSERT_NE(touch, nullptr);
    EXPECT_EQ(touch->Bytes(), std::string("RIFF\0\x01\x02", 7));

    // The folder is searched with its subfolders. File systems list entries in no fixed order, so
    // the result is sorted by path to make the indexes below dependable.
    const std::vector<AssetPtr> audio = loader.LoadResourceFolder("Audio");
    ASSERT_EQ(audio.size(), 2u);
    EXPECT_EQ(audio[0]->Name(), "music");  // Audio/bgm/music.ogg sorts before Audio/touch.wav
    EXPECT_EQ(audio[1]->Name(), "touch");
    // The folder load returns the object that the single load already cached.
    EXPECT_EQ(audio[1], touch);

    LogCapture log;
    EXPECT_TRUE(loader.LoadResourceFolder("NoSuchFolder").empty());
    EXPECT_EQ(log.Count(LogLevel::Error, "not found"), 1);
}

TEST_F(AssetsTest, StreamingFilesAreReadWhole) {
    AssetLoader loader(manager);
    const AssetPtr config = loader.LoadStreaming("Config/Config.data");
    ASSERT_NE(config, nullptr);
    EXPECT_EQ(config->Bytes(), std::string("\x04\x00\x00\x00\xff", 5));
    EXPECT_EQ(config->Source(), engine::AssetSource::Streaming);
    bool ok = false;
    loader.AddStreaming("Config/Config.data",
                        [&](bool success, const AssetPtr& a) { ok = success && a == config; });
    loader.LoadAsync();
    manager.Pump();
    EXPECT_TRUE(ok);
    // Streaming files are named exactly: no case folding, no missing extension.
    LogCapture log;
    EXPECT_EQ(loader.LoadStreaming("Config/Config"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "not found"), 1);
}

TEST_F(AssetsTest, InvalidJsonFailsToLoad) {
    LogCapture log;
    AssetLoader loader(manager);
    EXPECT_EQ(loader.Load("broken_prefab", "Broken"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "not valid JSON"), 1);
    // A failed load leaves no entry in the cache.
    EXPECT_EQ(manager.CachedCount(), 0u);
}

// Asset JSON has the bounds of every other JSON the engine reads: a layout nested 200,000
// levels deep is refused with the reason, never parsed into a document that copies crash on.
TEST_F(AssetsTest, DeeplyNestedJsonFailsToLoadWithTheReason) {
    // Opening and closing brackets balance, so the text is well formed and only its depth can be
    // the reason for refusal. The reported limit is 512 levels.
    Write("bundles/deep_prefab/Deep.json",
          R"({"name":"Deep","components":[{"type":"RectTransform","fields":{"sizeDelta":)" +
              std::string(200000, '[') + std::string(200000, ']') + "}}]}");
    LogCapture log;
    AssetLoader loader(manager);
    EXPECT_EQ(loader.Load("deep_prefab", "Deep"), nullptr);
    EXPECT_EQ(log.Count(LogLevel::Error, "nesting deeper than 512 levels"), 1);
    EXPECT_EQ(manager.CachedCount(), 0u);
}

// Queues a load and sleeps until the loader is idle. Loader and log are taken by reference and
// must outlive the routine. The callback writes to a local in the routine's own frame, so the
// routine has to stay alive until the load completes or is dropped.
engine::Routine LoadThenUse(AssetLoader& loader, std::vector<std::string>& log) {
    AssetPtr layout;
    loader.Add("uishoplayer_prefab", "UIShopLayer",
               [&](bool ok, const AssetPtr& a) { layout = ok ? a : nullptr; });
    loader.LoadAsync();
    log.push_back("waiting");
    co_await engine::Until{[&] { return !loader.IsLoading(); }};
    log.push_back(layout != nullptr ? "loaded" : "failed");
}

TEST_F(AssetsTest, ARoutineCanWaitForAnAsyncLoad) {
    engine::SimulatedClock clock(0, 0);
    engine::Time time(clock);
    engine::RoutineScheduler routines(time);
    AssetLoader loader(manager);
    std::vector<std::string> log;
    // Start runs the routine at once up to its first wait, which is why "waiting" is logged before
    // any frame begins.
    routines.Start(nullptr, LoadThenUse(loader, log));
    EXPECT_EQ(log, std::vector<std::string>{"waiting"});
    // The first pass already completes the load and then wakes the routine, because Pump comes
    // before the resume. The extra passes show that it logs "loaded" just once.
    for (int frame = 0; frame < 3; ++frame) {
        time.BeginFrame(1.0 / 30.0);
        manager.Pump();  // Services phase, before the routines
        routines.ResumeFrameAndTime();
    }
    EXPECT_EQ(log, (std::vector<std::string>{"waiting", "loaded"}));
}

TEST_F(AssetsTest, TheAppsServicesPhaseCompletesLoadsOnTheNextFrame) {
    engine::AppOptions options;
    options.headless = true;
    options.dataDir = (base_ / "data").string();
    options.assetsDir = root_.string();
    engine::App app(options);
    // The game's start-up wiring: the app's asset root and a Services hook.
    manager.SetRoot(app.AssetsDir());
    // The hook captures the fixture, which outlives the app because the app is a local of this
    // test.
    app.AddHook(engine::FramePhase::Services, [this] { manager.Pump(); });
    AssetLoader loader(manager);
    std::int64_t completedFrame = 0;
    app.Step(1.0 / 30.0);
    // The load is requested between two steps, so the very next Services phase completes it, one
    // frame after the number noted here.
    const std::int64_t startFrame = app.GetTime().FrameCount();
    loader.Add("uiloading_prefab", "UILoading", [&](bool ok, const AssetPtr&) {
        EXPECT_TRUE(ok);
        completedFrame = app.GetTime().FrameCount();
    });
    loader.LoadAsync();
    app.Step(1.0 / 30.0);
    EXPECT_EQ(completedFrame, startFrame + 1);
}

// CheckName takes a single path part and refuses a slash, while CheckRelativePath allows several
// parts but not a trailing slash, which would leave an empty one. SameName ignores case yet
// compares whole names, so a name one letter short does not match.
TEST(AssetPath, ChecksNamesAndRelativePaths) {
    using engine::AssetPath;
    EXPECT_EQ(AssetPath::CheckName("uishoplayer_prefab"), "");
    EXPECT_EQ(AssetPath::CheckName("RACCON BOX-RUN.1"), "");
    EXPECT_NE(AssetPath::CheckName("a/b"), "");
    EXPECT_NE(AssetPath::CheckName("."), "");
    EXPECT_EQ(AssetPath::CheckRelativePath("Audio/bgm/music"), "");
    EXPECT_EQ(AssetPath::CheckRelativePath("a..b/c"), "");  // dots inside a name are fine
    EXPECT_NE(AssetPath::CheckRelativePath("a/"), "");
    EXPECT_NE(AssetPath::CheckRelativePath(".."), "");
    EXPECT_TRUE(AssetPath::SameName("UIShopLayer", "uishoplayer"));
    EXPECT_FALSE(AssetPath::SameName("UIShopLayer", "uishoplaye"));
}

}  // namespace
