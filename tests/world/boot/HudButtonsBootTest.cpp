// The HUD menu's map, island and management buttons in the booted game: the map button in the
// event scene loads the own island first and opens the map after the load; the island button
// refuses while only the first island is open; the management badge follows the next card.
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "platform/QelSdk.h"
#include "tests/core/BootFixture.h"
#include "ui/UITip.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/ManagementBtn.h"

namespace hx::testing {
namespace {

class HudButtonsBootTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        MakeApp();
        ASSERT_NE(GameBoot::Start(*app), nullptr);
        ASSERT_TRUE(Until([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60 * 30));
        engine::Log::SetWriter(
            [this](engine::LogLevel, std::string_view line) { lines.emplace_back(line); });
    }
    void TearDown() override {
        engine::Log::SetWriter({});
        BuildingManager::Instance().isEventScene = false;
        BootFixture::TearDown();
    }
    bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            app->Step(1.0 / 30.0);
        }
        return done();
    }
    static engine::GameObject* MenuChild(const char* name) {
        engine::Transform* t =
            UIMgr::GetPanel("UIMenu")->GetGameObject()->GetTransform().Find(name);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    static bool Press(const char* name) {
        engine::GameObject* go = MenuChild(name);
        return go != nullptr && go->GetComponent<engine::ui::Button>()->Press();
    }
    bool Logged(const std::string& part) const {
        for (const std::string& line : lines) {
            if (line.find(part) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    static bool Analytics(const std::string& name) {
        for (const auto& [event, payload] : QelSdk::LoggedEvents()) {
            if (event == name) {
                return true;
            }
        }
        return false;
    }

    std::vector<std::string> lines;
};

TEST_F(HudButtonsBootTest, TheMapButtonInTheEventSceneLoadsTheIslandFirst) {
    // The loaded house is told by its instance id: the island's controller is a new object,
    // which an optimised build may place where the one before it was.
    const DogHouseController* loaded = BuildingManager::Instance().houseController();
    ASSERT_NE(loaded, nullptr);
    const std::int64_t before = loaded->InstanceId();
    BuildingManager::Instance().isEventScene = true;
    ASSERT_TRUE(Press("btn_world"));
    EXPECT_TRUE(Analytics("event_world_map_click"));
    EXPECT_EQ(UIMgr::GetPanel("UIWorldLayer"), nullptr);  // not before the island is loaded
    ASSERT_TRUE(Until(
        [before] {
            const DogHouseController* now = BuildingManager::Instance().houseController();
            return now != nullptr && now->InstanceId() != before;
        },
        60 * 30));
    // The map opens after the load.
    EXPECT_TRUE(Until([] { return UIMgr::GetPanel("UIWorldLayer") != nullptr; }, 10 * 30));
}

TEST_F(HudButtonsBootTest, TheIslandButtonRefusesUntilASecondIslandIsOpen) {
    ASSERT_NE(MenuChild("btn_portal/img_lock"), nullptr);
    EXPECT_TRUE(MenuChild("btn_portal/img_lock")->ActiveSelf());
    ASSERT_TRUE(Press("btn_portal"));
    ASSERT_TRUE(Until([] { return UIMgr::GetPanel<UITip>() != nullptr; }, 3 * 30));
    EXPECT_EQ(UIMgr::GetPanel<UITip>()->ShownText(), "Finish this island to unlock the next one");
    EXPECT_FALSE(Analytics("portal_click"));
}

TEST_F(HudButtonsBootTest, TheManagementBadgeFollowsTheGold) {
    auto* button = MenuChild("btn_management")->GetComponent<ManagementBtn>();
    ASSERT_NE(button, nullptr);
    ASSERT_TRUE(Until([] { return !WorkersFactory::Instance().GetPlayerBuilding(); }, 60 * 30));
    GameData& data = GameDataManager::Instance().GetGameData();
    data.playerInfo.SetGold("0");
    button->OnRefreshBtnUI();
    EXPECT_FALSE(MenuChild("btn_management/img_redPoint")->ActiveSelf());
    data.playerInfo.SetGold("100000");
    button->OnRefreshBtnUI();
    EXPECT_TRUE(MenuChild("btn_management/img_redPoint")->ActiveSelf());
    ASSERT_TRUE(Press("btn_management"));
    EXPECT_TRUE(Analytics("management_click"));
}

}  // namespace
}  // namespace hx::testing
