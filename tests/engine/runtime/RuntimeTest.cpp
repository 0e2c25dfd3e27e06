#include <dlfcn.h>
#include <unistd.h>
#include "engine/runtime/Runtime.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>

#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/tween/TweenManager.h"

namespace {

std::filesystem::path MakeAssets() {
    auto root = std::filesystem::temp_directory_path() /
                ("hx_runtime_test_assets_" + std::to_string(::getpid()));
    std::filesystem::remove_all(root);
    std::filesystem::create_directories(root / "bundles" / "demo_prefab");
    std::ofstream(root / "bundles" / "demo_prefab" / "Demo.json") << R"({"name":"Demo"})";
    return root;
}

engine::AppOptions Options(const std::filesystem::path& assets) {
    engine::AppOptions options;
    options.headless = true;
    options.assetsDir = assets.string();
    options.dataDir = (std::filesystem::temp_directory_path() /
                       ("hx_runtime_test_data_" + std::to_string(::getpid())))
                          .string();
    return options;
}

}  // namespace

// The runtime's hooks drive asset loads, HTTP and tweens from the app's frame loop alone.
TEST(Runtime, FrameLoopDrivesAssetsHttpAndTweens) {
    auto assets = MakeAssets();
    engine::App app(Options(assets));
    ASSERT_TRUE(app.Ok()) << app.Error();
    engine::Runtime runtime(app);
    EXPECT_EQ(engine::Runtime::Current(), &runtime);

    bool loaded = false;
    engine::AssetLoader loader;
    ASSERT_TRUE(
        loader.Add("demo_prefab", "Demo", [&](bool ok, const engine::AssetPtr&) { loaded = ok; }));
    loader.LoadAsync();

    // Port 9 on loopback is closed: the request must end with a network error, via Pump.
    engine::HttpRequest request = runtime.Http().GetText("http://127.0.0.1:9/");

    auto* object = app.GetScene().CreateObject("mover");
    engine::TweenManager::Instance().Move(&object->GetTransform(), glm::vec3(3, 0, 0), 0.5f);

    for (int frame = 0; frame < 60 && !(loaded && request.IsDone()); ++frame) {
        app.Step(1.0 / 30.0);
    }
    for (int frame = 0; frame < 30; ++frame) {
        app.Step(1.0 / 30.0);
    }
    EXPECT_TRUE(loaded);
    ASSERT_TRUE(request.IsDone());
    EXPECT_TRUE(request.Response().networkError);
    EXPECT_NEAR(object->GetTransform().Position().x, 3.0f, 1e-4f);
    engine::TweenManager::Instance().KillAll();
    engine::AssetManager::Instance().Reset();
}

// Headless, nothing can be heard: no audio device is opened unless a driver is named.
TEST(Runtime, HeadlessAudioOpensADeviceOnlyWhenADriverIsNamed) {
    auto assets = MakeAssets();
    const char* set = std::getenv("SDL_AUDIODRIVER");
    const std::string previous = set != nullptr ? set : "";
    struct Case {
        const char* driver;  // nullptr: none named
        bool silent;
    };
    for (const Case c : {Case{nullptr, true}, Case{"dummy", false}}) {
        SCOPED_TRACE(c.driver != nullptr ? c.driver : "no driver named");
        if (c.driver != nullptr) {
            setenv("SDL_AUDIODRIVER", c.driver, 1);
        } else {
            unsetenv("SDL_AUDIODRIVER");
        }
        engine::LogCapture log;
        {
            engine::App app(Options(assets));
            engine::Runtime runtime(app);
            EXPECT_EQ(runtime.Audio().IsSilent(), c.silent);
        }
        EXPECT_EQ(log.Count(engine::LogLevel::Warning), 0);
    }
    if (set != nullptr) {
        setenv("SDL_AUDIODRIVER", previous.c_str(), 1);
    } else {
        unsetenv("SDL_AUDIODRIVER");
    }
}

// The desktop libraries are loaded when first used, not with the program: a headless run's
// frames load none of them; its first HTTP request loads libcurl. Run in a process of its own
// (the other tests of this program may have loaded them).
TEST(Runtime, AHeadlessRunLoadsTheDesktopLibrariesOnlyWhenItUsesThem) {
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    const auto loaded = [](const char* soname) {
        void* handle = dlopen(soname, RTLD_NOW | RTLD_NOLOAD);
        if (handle != nullptr) {
            dlclose(handle);
        }
        return handle != nullptr;
    };
    const auto run = [&] {
        unsetenv("SDL_AUDIODRIVER");
        auto assets = MakeAssets();
        int faults = 0;
        {
            engine::App app(Options(assets));
            engine::Runtime runtime(app);
            runtime.Audio().LoadFolder("Audio");
            for (int frame = 0; frame < 5; ++frame) {
                app.Step(1.0 / 30.0);
            }
            for (const char* soname :
                 {"libSDL2-2.0.so.0", "libSDL2_ttf-2.0.so.0", "libcurl.so.4"}) {
                if (loaded(soname)) {
                    std::fprintf(stderr, "loaded before use: %s\n", soname);
                    ++faults;
                }
            }
            // Port 9 on loopback is closed: the request ends with a network error.
            engine::HttpRequest request = runtime.Http().GetText("http://127.0.0.1:9/");
            const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
            while (!request.IsDone() && std::chrono::steady_clock::now() < deadline) {
                app.Step(1.0 / 30.0);
            }
            if (!request.IsDone() || !request.Response().networkError) {
                std::fprintf(stderr, "the request did not end with a network error\n");
                ++faults;
            }
            if (!loaded("libcurl.so.4")) {
                std::fprintf(stderr, "libcurl not loaded by the first request\n");
                ++faults;
            }
        }
        std::filesystem::remove_all(assets);
        std::fflush(stderr);
        std::_Exit(faults == 0 ? 0 : 1);
    };
    EXPECT_EXIT(run(), ::testing::ExitedWithCode(0), "");
}
