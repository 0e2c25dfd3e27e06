// A player's way through the first island on the booted game, headless: each of houses 1001 to
// 1005 is finished, moves on from the photo screen to the map and hands over to the next house
// by a tap on it; the last one opens the second island, the portal and the island list travel
// there and back, and a restart from the save resumes on the second island with all of it kept.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiLayout.h"
#include "progression/GuideManager.h"
#include "tests/core/BootFixture.h"
#include "ui/UIDialogLayer.h"
#include "ui/UIIslandLayer.h"
#include "ui/UIPhotographLayer.h"
#include "ui/UIWorldLayer.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/HouseManager.h"
#include "world/WorldItem.h"

namespace hx::testing {
namespace {

constexpr const char* kIsland = "layer_areaScroll/layer_world/island/";

class IslandJourneyBootTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        BootAndHearGuideConditions();
        // The journey, not the finished-house tutorial: that module counts as played.
        GuideManager::Instance().GuideInfo.CompleteModule["finishfirstbuild"] = true;
    }
    void TearDown() override {
        EventListenerManager::Instance().RemoveEventListener(this);
        BootFixture::TearDown();
    }
    static GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    static int LoadedHouse() {
        const DogHouseController* h = BuildingManager::Instance().houseController();
        return h != nullptr ? h->HouseId : -1;
    }
    static bool Press(Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetGameObject()->GetTransform().Find(iPath);
        if (t == nullptr) {
            ADD_FAILURE() << "no " << iPath;
            return false;
        }
        auto* button = t->GetGameObject().GetComponent<engine::ui::Button>();
        return button != nullptr && button->Press();
    }
    static WorldItem* Item(UIWorldLayer& iMap, int iHouse) {
        engine::Transform* t =
            iMap.GetGameObject()->GetTransform().Find(kIsland + std::to_string(iHouse));
        return t != nullptr ? t->GetGameObject().GetComponent<WorldItem>() : nullptr;
    }
    // The loaded house is finished as its last brick finishes it: every block laid, then the
    // build loop's check.
    void FinishLoadedHouse() {
        DogHouseController* house = BuildingManager::Instance().houseController();
        ASSERT_NE(house, nullptr);
        HouseInfo* info = HouseController::GetHouseInfo(house->HouseId, false);
        ASSERT_NE(info, nullptr);
        info->BuildIndex(house->BuildBlockCount());
        HouseManager::Instance().CheckBuildingFinished();
    }
    // From the photo screen of the finished house on to the map.
    UIWorldLayer* PhotoToMap() {
        EXPECT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIPhotographLayer>() != nullptr; }, 5));
        UIPhotographLayer* photo = UIMgr::GetPanel<UIPhotographLayer>();
        if (photo == nullptr || !Press(*photo, "layer_bottom/btn_next")) {
            return nullptr;
        }
        StepUntil([] { return UIMgr::GetPanel<UIWorldLayer>() != nullptr; }, 5);
        return UIMgr::GetPanel<UIWorldLayer>();
    }
    // The island list from the map's portal, and a travel to the island's build house.
    UIWorldLayer* Travel(int iIsland, int iHouse) {
        UIWorldLayer* map = UIMgr::GetPanel<UIWorldLayer>();
        if (map == nullptr || !Press(*map, kIsland + std::string("item_10/btn_Portal"))) {
            ADD_FAILURE() << "no map with its portal";
            return nullptr;
        }
        StepUntil([] { return UIMgr::GetPanel<UIIslandLayer>() != nullptr; }, 5);
        UIIslandLayer* list = UIMgr::GetPanel<UIIslandLayer>();
        if (list == nullptr) {
            ADD_FAILURE() << "the portal opened no island list";
            return nullptr;
        }
        const auto& rows = list->Items();
        auto row = std::find_if(rows.begin(), rows.end(),
                                [iIsland](IslandItem* r) { return r->data.ID == iIsland; });
        if (row == rows.end() || !(*row)->btn_Leave->Press()) {
            ADD_FAILURE() << "no travel to " << iIsland;
            return nullptr;
        }
        StepUntil(
            [&] {
                const UIWorldLayer* m = UIMgr::GetPanel<UIWorldLayer>();
                return m != nullptr && m->CurIslandId() == iIsland && LoadedHouse() == iHouse;
            },
            60);
        return UIMgr::GetPanel<UIWorldLayer>();
    }
};

TEST_F(IslandJourneyBootTest, TheFirstIslandsHousesLeadToTheSecondIslandAndARestartKeepsIt) {
    ASSERT_EQ(LoadedHouse(), 1001);
    ASSERT_EQ(Data().playerInfo.MaxHouseId(), 1001);
    for (int house = 1001; house <= 1004; ++house) {
        SCOPED_TRACE(house);
        FinishLoadedHouse();
        UIWorldLayer* map = PhotoToMap();
        ASSERT_NE(map, nullptr);
        // The next house is the build house before it is tapped.
        EXPECT_EQ(Data().playerInfo.MaxHouseId(), house + 1);
        ASSERT_NE(Item(*map, house + 1), nullptr);
        EXPECT_EQ(Item(*map, house)->CurState, HouseBuildState::completed);
        EXPECT_EQ(Item(*map, house + 1)->CurState, HouseBuildState::warnning);
        // The finish text, then the cloud lifts and the marker walks over.
        ASSERT_TRUE(StepUntil([] { return UIDialogLayer::Showing(); }, 5));
        ASSERT_TRUE(UIMgr::GetPanel<UIDialogLayer>()->ContinueButton()->Press());
        ASSERT_TRUE(StepUntil([map] { return map->arrow->ActiveSelf(); }, 30));
        ASSERT_TRUE(Press(*map, kIsland + std::to_string(house + 1)));
        ASSERT_TRUE(StepUntil(
            [house] { return LoadedHouse() == house + 1 && UIMgr::GetPanel("UIMenu") != nullptr; },
            60));
        EXPECT_EQ(UIMgr::GetPanel<UIWorldLayer>(), nullptr);
        EXPECT_FALSE(Data().isFinishedBuild);
    }

    // The island's last house opens the second island and points at the portal.
    FinishLoadedHouse();
    UIWorldLayer* map = PhotoToMap();
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Data().otherInfo.MaxIslandId, 1002);
    EXPECT_EQ(Data().playerInfo.MaxHouseId(), 1006);
    EXPECT_EQ(Data().GetHouseBuildState(1006), HouseBuildState::building);
    EXPECT_EQ(Item(*map, 1005)->CurState, HouseBuildState::completed);
    EXPECT_TRUE(HeardGuideCondition("portal"));
    // The map stops scrolling with the portal in view, where a tap reaches it.
    Step(30);
    ASSERT_TRUE(map->btn_Portal);
    auto* portal = map->btn_Portal->GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(portal, nullptr);
    engine::ui::UiLayout::Resolve();
    const engine::ui::Rect r = portal->ScreenRect();
    const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
    EXPECT_GT(centre.x, 0.0f);
    EXPECT_LT(centre.x, static_cast<float>(engine::Screen::Instance().Width()));
    EXPECT_GT(centre.y, 0.0f);
    EXPECT_LT(centre.y, static_cast<float>(engine::Screen::Instance().Height()));
    ASSERT_NE(engine::ui::EventSystem::Current(), nullptr);
    const auto hits = engine::ui::EventSystem::Current()->RaycastAll(centre);
    ASSERT_FALSE(hits.empty());
    const engine::GameObject* top = hits.front().gameObject.Get();
    bool onPortal = false;
    for (const engine::Transform* t = top != nullptr ? &top->GetTransform() : nullptr;
         t != nullptr && !onPortal; t = t->Parent()) {
        onPortal = &t->GetGameObject() == map->btn_Portal.Get();
    }
    EXPECT_TRUE(onPortal) << (top != nullptr ? top->Name() : std::string("nothing"));

    map = Travel(1002, 1006);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Data().otherInfo.IslandId, 1002);
    EXPECT_EQ(map->CurBuild(), 1006);
    ASSERT_NE(Item(*map, 1006), nullptr);
    EXPECT_EQ(Item(*map, 1006)->CurState, HouseBuildState::building);

    // And back: the first island's build house is its finished last house.
    map = Travel(1001, 1005);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Data().otherInfo.IslandId, 1001);
    for (int house = 1001; house <= 1005; ++house) {
        ASSERT_NE(Item(*map, house), nullptr) << house;
        EXPECT_EQ(Item(*map, house)->CurState, HouseBuildState::completed) << house;
    }

    // A quit saves; a start resumes on the island of the highest house reached, the second.
    EventListenerManager::Instance().RemoveEventListener(this);
    app->Quit();
    app->Run();
    EndRun();
    guideConditions.clear();
    BootAndHearGuideConditions();
    EXPECT_EQ(LoadedHouse(), 1006);
    EXPECT_EQ(Data().otherInfo.IslandId, 1002);
    EXPECT_EQ(Data().otherInfo.MaxIslandId, 1002);
    EXPECT_EQ(Data().playerInfo.MaxHouseId(), 1006);
    engine::Transform* worldBtn =
        UIMgr::GetPanel("UIMenu")->GetGameObject()->GetTransform().Find("btn_world");
    ASSERT_NE(worldBtn, nullptr);
    ASSERT_TRUE(worldBtn->GetGameObject().GetComponent<engine::ui::Button>()->Press());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIWorldLayer>() != nullptr; }, 5));
    map = UIMgr::GetPanel<UIWorldLayer>();
    EXPECT_EQ(map->CurIslandId(), 1002);
    ASSERT_NE(Item(*map, 1006), nullptr);
    EXPECT_EQ(Item(*map, 1006)->CurState, HouseBuildState::building);

    // The first island's houses are all still finished, and nothing is unlocked again.
    map = Travel(1001, 1005);
    ASSERT_NE(map, nullptr);
    for (int house = 1001; house <= 1005; ++house) {
        ASSERT_NE(Item(*map, house), nullptr) << house;
        EXPECT_EQ(Item(*map, house)->CurState, HouseBuildState::completed) << house;
    }
    EXPECT_FALSE(map->UnlockRunning());
    EXPECT_FALSE(HeardGuideCondition("portal"));
    EXPECT_EQ(Data().otherInfo.MaxIslandId, 1002);
    EXPECT_EQ(Data().playerInfo.MaxHouseId(), 1006);
}

}  // namespace
}  // namespace hx::testing
