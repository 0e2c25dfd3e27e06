// The booted game up to the island screen for the HUD's boost and bonus panels: the sandbox's
// videos scripted (the first fails, the next succeed after half a second), the earnings' clock
// held still so that timers move only when a test moves `now`, and helpers that press a button
// or read a text or an object's state by path.
#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "core/GameBoot.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "platform/DesktopSdkHost.h"
#include "tests/core/BootFixture.h"

namespace hx::testing {

class HudBootFixture : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        std::filesystem::create_directories(dataDir / "data");
        std::ofstream(dataDir / "data" / DesktopSdkHost::kScriptFile)
            << R"({"answers": {"rewardAd": ["fail", {"result": "success", "delay": 0.5}]}})";
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
            Step();
        }
        ASSERT_NE(UIMgr::GetPanel("UIMenu"), nullptr) << "the game did not boot";
        now = EarningController::Instance().Now();
        EarningController::Instance().SetClock([this] { return now; });
    }
    PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    static engine::GameObject* Child(Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetTransform()->Find(iPath);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    void Press(Panel& iPanel, const std::string& iPath) {
        engine::GameObject* child = Child(iPanel, iPath);
        ASSERT_NE(child, nullptr) << iPath;
        child->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    std::string TextOf(Panel& iPanel, const std::string& iPath) {
        engine::GameObject* child = Child(iPanel, iPath);
        return child != nullptr ? child->GetComponent<engine::ui::Text>()->GetText() : "";
    }
    bool Shown(Panel& iPanel, const std::string& iPath) {
        engine::GameObject* child = Child(iPanel, iPath);
        return child != nullptr && child->ActiveSelf();
    }
    // Waits for the panel to be open and returns it (none after 3 s).
    template <class T>
    T* WaitFor() {
        StepUntil([] { return UIMgr::GetPanel<T>() != nullptr; }, 3.0);
        return UIMgr::GetPanel<T>();
    }

    std::int64_t now = 0;
};

}  // namespace hx::testing
