// The island list in the booted game: the current island marked without travel, unlocked and
// locked rows, the boost line by the island's income factor, and travel to another island and
// back, each ending on the target island's map centred on its build house.
#include <gtest/gtest.h>

#include <string>

#include "core/EventListenerManager.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_IslandCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "tests/core/BootFixture.h"
#include "ui/UIIslandLayer.h"
#include "ui/UIWorldLayer.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/PortalBtn.h"

namespace hx::testing {
namespace {

// Boots the real game for each test and drives the island list through its panels, rows and
// buttons, stepping frames until the wanted state appears. Tests set the unlock progress in the
// save data before opening the list, then read the rows or travel from them. Travel is judged by
// three things together: the saved island id, the map and house that come up, and a count of
// OnClickTravel events. Row pointers belong to the open list, so each opening needs a fresh
// lookup.
class UIIslandLayerBootTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        MakeApp();
        ASSERT_NE(GameBoot::Start(*app), nullptr);
        // Panels are opened only once the menu is up; a boot that doesn't reach it within the
        // limit fails here and not in a test body.
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60.0));
        EventListenerManager::Instance().AddEventListener("OnClickTravel", this,
                                                          [this] { ++travels; });
    }
    void TearDown() override {
        // The callback captures this fixture, so it has to leave the singleton before the fixture
        // object dies.
        EventListenerManager::Instance().RemoveEventListener(this);
        BootFixture::TearDown();
    }
    GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    // Null if the panel doesn't appear in time, since the wait's own result is dropped; callers
    // assert on the pointer.
    UIIslandLayer* OpenList() {
        UIMgr::OpenPanel(UIIslandLayer::NAME, PanelLevel::PopUI);
        StepUntil([] { return UIMgr::GetPanel<UIIslandLayer>() != nullptr; }, 3.0);
        return UIMgr::GetPanel<UIIslandLayer>();
    }
    // Matches by the island id in the row's data, not by position, and gives null when no row has
    // it.
    static IslandItem* Row(UIIslandLayer& iList, int iIsland) {
        for (IslandItem* item : iList.Items()) {
            if (item->data.ID == iIsland) {
                return item;
            }
        }
        return nullptr;
    }
    static bool Shown(engine::GameObject* iGo) { return iGo != nullptr && iGo->ActiveSelf(); }
    // A missing component counts as hidden, so an expected false also passes when the part is
    // absent.
    static bool Shown(engine::Component* iC) {
        return iC != nullptr && iC->GetGameObject()->ActiveSelf();
    }
    // The boost text sits inside a line object that is switched as a whole, so the parent's flag
    // is the one to read.
    static bool BuffShown(IslandItem& iRow) {
        return iRow.txt_totalBuff->GetTransform()->Parent()->GetGameObject().ActiveSelf();
    }
    // Waits for the island's map after a travel.
    UIWorldLayer* WaitForMap(int iIsland, int iHouse) {
        // House and map must both match in the same poll. On a timeout the map panel open at that
        // moment is still returned, perhaps for another island, so tests also check the saved
        // island id.
        StepUntil(
            [&] {
                // Both are looked up again on each poll, so no pointer is held across the change
                // of island.
                const DogHouseController* h = BuildingManager::Instance().houseController();
                const UIWorldLayer* map = UIMgr::GetPanel<UIWorldLayer>();
                return h != nullptr && h->HouseId == iHouse && map != nullptr &&
                       map->CurIslandId() == iIsland;
            },
            60.0);
        return UIMgr::GetPanel<UIWorldLayer>();
    }

    int travels = 0;
};

TEST_F(UIIslandLayerBootTest, RowsShowTheCurrentUnlockedAndLockedIslandsAndTheBoost) {
    // With 1002 as the highest island reached, 1001 is current, 1002 open and 1003 locked: one row
    // for each state.
    Data().otherInfo.MaxIslandId = 1002;
    Data().playerInfo.MaxHouseId(1006);
    // Set before the list opens, so that the row is filled from the changed factor.
    EntityData_IslandCfgMgr::Instance().GetDataByID(1002)->CoinBuff = 0.5f;
    UIIslandLayer* list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_EQ(list->Items().size(), EntityData_IslandCfgMgr::Instance().Dict().Size());
    IslandItem* current = Row(*list, 1001);
    IslandItem* unlocked = Row(*list, 1002);
    IslandItem* locked = Row(*list, 1003);
    ASSERT_NE(current, nullptr);
    ASSERT_NE(unlocked, nullptr);
    ASSERT_NE(locked, nullptr);
    EXPECT_TRUE(Shown(current->layer_seleced.Get()));
    EXPECT_TRUE(Shown(current->layer_gold.Get()));
    EXPECT_FALSE(Shown(current->btn_Leave.Get()));
    EXPECT_FALSE(Shown(current->layer_lock.Get()));
    EXPECT_EQ(current->txt_islandName->GetText(), "Sunrise Island");
    EXPECT_FALSE(Shown(unlocked->layer_seleced.Get()));
    EXPECT_TRUE(Shown(unlocked->btn_Leave.Get()));
    EXPECT_TRUE(Shown(unlocked->layer_gold.Get()));
    EXPECT_FALSE(BuffShown(*unlocked));  // a factor below 1 shows no boost
    EXPECT_TRUE(Shown(locked->layer_lock.Get()));
    EXPECT_FALSE(Shown(locked->layer_gold.Get()));
    EXPECT_FALSE(Shown(locked->btn_Leave.Get()));
    // A locked row still advertises its boost, though its gold part and travel button are hidden.
    EXPECT_TRUE(BuffShown(*locked));
    EXPECT_EQ(locked->txt_totalBuff->GetText(), "+200%");
    // The current island's row takes no travel.
    current->OnClickLeave();
    // A few frames give a wrongly started travel the chance to close the list.
    Step(3);
    EXPECT_NE(UIMgr::GetPanel<UIIslandLayer>(), nullptr);
    EXPECT_EQ(Data().otherInfo.IslandId, 1001);
}

TEST_F(UIIslandLayerBootTest, TravelEndsOnTheTargetIslandsMapAndBack) {
    Data().otherInfo.MaxIslandId = 1002;
    Data().playerInfo.MaxHouseId(1006);
    Data().ResetHouseBuildState();
    // The portal on the map opens the list now that a second island is open.
    UIMgr::OpenPanel(UIWorldLayer::NAME, PanelLevel::PopUI);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIWorldLayer>() != nullptr; }, 3.0));
    engine::GameObject* portal = UIMgr::GetPanel<UIWorldLayer>()->btn_Portal.Get();
    ASSERT_NE(portal, nullptr);
    ASSERT_TRUE(portal->GetComponent<engine::ui::Button>()->Press());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIIslandLayer>() != nullptr; }, 3.0));
    UIIslandLayer* list = UIMgr::GetPanel<UIIslandLayer>();
    IslandItem* target = Row(*list, 1002);
    ASSERT_NE(target, nullptr);
    ASSERT_TRUE(target->btn_Leave->Press());
    // Called directly on the row before any frame is stepped, while the list is still there.
    target->OnClickLeave();  // a second tap travels no further
    UIWorldLayer* map = WaitForMap(1002, 1006);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Data().otherInfo.IslandId, 1002);
    EXPECT_EQ(map->CurBuild(), 1006);
    EXPECT_NE(map->GetTransform()->Find("Weather_Rain"), nullptr);  // the second island's rain
    EXPECT_EQ(UIMgr::GetPanel<UIIslandLayer>(), nullptr);
    // Extra frames let a late second travel event arrive before the count is checked.
    Step(30);
    EXPECT_EQ(travels, 1);
    // Centred on the build house.
    engine::Transform* item = map->layer_world->GetTransform().Find("island/1006");
    ASSERT_NE(item, nullptr);
    // The layer is shifted by the opposite of the house's position: a house at (300, -120) needs
    // the layer at (-300, 120).
    EXPECT_EQ(map->layer_world->GetComponent<engine::ui::RectTransform>()->AnchoredPosition(),
              -item->GetGameObject().GetComponent<engine::ui::RectTransform>()->AnchoredPosition());

    // And back: the first island's build house is its last one.
    list = OpenList();
    ASSERT_NE(list, nullptr);
    ASSERT_TRUE(Row(*list, 1001)->btn_Leave->Press());
    // House 1005 is expected even though the save's highest house is 1006, which stands on the
    // other island.
    map = WaitForMap(1001, 1005);
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(Data().otherInfo.IslandId, 1001);
    EXPECT_EQ(map->GetTransform()->Find("Weather_Rain"), nullptr);
    // The counter isn't reset between trips: one for the way out and one for the way back.
    EXPECT_EQ(travels, 2);
}

}  // namespace
}  // namespace hx::testing
