// A booted game for the platform tests: the data folder may hold a host script before the
// boot; afterwards the test may swap the desktop host for a recording one.
#pragma once

#include <gtest/gtest.h>

#include <fstream>
#include <random>
#include <string>

#include "RecordingHost.h"
#include "core/GameBoot.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/PlatformBridge.h"
#include "platform/QelSdk.h"
#include "tests/core/BootFixture.h"

namespace hx::testing {

class PlatformBootFixture : public BootFixture {
  protected:
    // Writes the host script into the data folder the next boot reads.
    void Script(const std::string& iJson) {
        std::filesystem::create_directories(dataDir / "data");
        std::ofstream(dataDir / "data" / "sdk-host.json") << iJson;
    }
    void Boot() {
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
            Frame();
        }
        ASSERT_NE(UIMgr::GetPanel("UIMenu"), nullptr) << "the game did not boot";
    }
    // Puts the recording host behind the bridge (the desktop host is disconnected).
    void UseRecordingHost() {
        PlatformBridge::SetHost(&host);
        Frame();
        ASSERT_NE(host.sink, nullptr);
    }
    void Frame() { app->Step(1.0 / 30.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // The game's weighted picks draw from a seeded source (undone after the test).
    void UseSeededRandom(unsigned iSeed) {
        rng.seed(iSeed);
        UIHelp::SetRandom(
            [this](int n) { return std::uniform_int_distribution<int>(0, n - 1)(rng); });
    }
    void TearDown() override {
        if (PlatformBridge::Host() == &host) {
            PlatformBridge::SetHost(nullptr);
        }
        UIHelp::Reset();
        BootFixture::TearDown();
    }
    // The named child of a panel (a path below its object), and what tests do with it.
    static engine::GameObject* Child(engine::Component& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetGameObject()->GetTransform().Find(iPath);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    static void Press(engine::Component& iPanel, const std::string& iPath) {
        engine::GameObject* go = Child(iPanel, iPath);
        ASSERT_NE(go, nullptr) << iPath;
        go->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    static bool Shown(engine::Component& iPanel, const std::string& iPath) {
        engine::GameObject* go = Child(iPanel, iPath);
        return go != nullptr && go->ActiveSelf();
    }
    static std::string Text(engine::Component& iPanel, const std::string& iPath) {
        engine::GameObject* go = Child(iPanel, iPath);
        return go != nullptr ? go->GetComponent<engine::ui::Text>()->GetText() : std::string();
    }
    PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    int Logged(const std::string& iName) const {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            n += name == iName ? 1 : 0;
        }
        return n;
    }

    RecordingHost host;
    std::mt19937 rng;
};

}  // namespace hx::testing
