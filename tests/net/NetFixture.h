// A headless App and Runtime with a fresh data folder and key-value store, a player record
// with a current icon, and a scripted loopback server that ServerUtil talks to. Every
// singleton the client touches starts from nothing.
#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "core/ErrorEventReporter.h"
#include "core/EventListenerManager.h"
#include "core/GameDataLink.h"
#include "core/GameLog.h"
#include "core/UIManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/StorageUtil.h"
#include "engine/app/App.h"
#include "engine/assets/AssetManager.h"
#include "engine/base/Log.h"
#include "engine/runtime/Runtime.h"
#include "engine/storage/KeyValueStore.h"
#include "net/HttpManager.h"
#include "net/RankDataManager.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "platform/ProductManager.h"
#include "platform/QelSdk.h"
#include "tests/net/ScriptedServer.h"

namespace hx::testing {

// Called before and after each test, because this state belongs to the process and not to the
// fixture. Without it, a ranking or player record from one test would show up in the next.
inline void ResetNetSingletons() {
    UIManager::ResetInstance();
    ServerUtil::Reset();
    HttpManager::ResetForTests();
    RankDataManager::Reset();
    SocialContactManager::ResetInstance();
    ProductManager::ResetInstance();
    GameDataManager::ResetInstance();
    EventListenerManager::ResetInstance();
    StorageUtil::Reset();
    ErrorEventReporter::SetSink({});
    QelSdk::Reset();
    GameLog::Reset();
}

class NetFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        ResetNetSingletons();
        GameDataLink::Install();
        // The process id and the test name keep runs in parallel apart, for instance
        // hx-net-4711-InvitedFriends. Whatever an earlier run left under the same name is removed
        // before the app starts.
        dataDir = std::filesystem::temp_directory_path() /
                  ("hx-net-" + std::to_string(::getpid()) + "-" +
                   std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
        std::filesystem::remove_all(dataDir);
        engine::AppOptions options;
        options.headless = true;
        options.dataDir = dataDir.string();
        options.assetsDir = HALVORNIX_ASSETS_DIR;
        app = std::make_unique<engine::App>(options);
        // A fatal failure here skips the test body but not TearDown, which then meets empty
        // pointers; resetting those does nothing.
        ASSERT_TRUE(app->Ok()) << app->Error();
        runtime = std::make_unique<engine::Runtime>(*app);
        store = std::make_unique<engine::KeyValueStore>(app->DataDir());
        // StorageUtil gets a plain pointer while the fixture keeps ownership, so TearDown takes it
        // back before the store is destroyed.
        StorageUtil::SetStore(store.get());
        ASSERT_TRUE(ServerUtil::SetServer(server.Url(), nullptr));
        // Keeps only the id and the value of a report, joined by a space; the other arguments are
        // dropped.
        ServerUtil::SetErrorSink([this](const std::string& id, const std::string& value, int,
                                        const std::string&, int,
                                        int) { reports.push_back(id + " " + value); });
        AvatarIconData icon;
        icon.Id = 1001;
        icon.Path = "Avatar/avatar_icon_1";
        icon.IconName = "avatar_icon_1";
        icon.Selected = true;
        // The selected icon's name is what the player's own ranking row shows as its avatar.
        Player().AvatarIcons().All.push_back(icon);
        Player().UserName("Tess");
    }
    void TearDown() override {
        // Undoes SetUp in reverse: the runtime refers to the app and has to go first, and the
        // folder is deleted only when nothing uses it any more.
        StorageUtil::SetStore(nullptr);
        store.reset();
        runtime.reset();
        app.reset();
        ResetNetSingletons();
        engine::AssetManager::Instance().Reset();
        std::filesystem::remove_all(dataDir);
    }

    PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    bool Step(const std::function<bool()>& done, int maxFrames = 3000) {
        return StepUntil(*app, done, maxFrames);
    }
    void Quiet() { StepUntilQuiet(*app); }
    // Answers every path with one body (HTTP 200).
    void AnswerAll(const std::string& body) {
        // The body is captured by copy, since the script answers requests long after this call has
        // returned.
        server.SetScript([body](const ScriptedServer::Received&) {
            return ScriptedServer::Reply{200, body};
        });
    }

    std::filesystem::path dataDir;
    ScriptedServer server;
    std::unique_ptr<engine::App> app;
    std::unique_ptr<engine::Runtime> runtime;
    std::unique_ptr<engine::KeyValueStore> store;
    std::vector<std::string> reports;
};

}  // namespace hx::testing
