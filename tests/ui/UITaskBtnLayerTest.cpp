// The mission button in the booted game: hidden below the third worker level, then the newbie
// mission on the wide button that folds into the small one, its tick and progress, the button
// opening the newbie mission page, and the panel closing itself when there is no mission.
#include <gtest/gtest.h>

#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/ListenerType.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/config/DynamicPacket.h"
#include "data/config/DynamicPacketWriter.h"
#include "data/config/EntityData_MissionCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/TaskManager.h"
#include "tests/core/BootFixture.h"
#include "tests/data/save/SaveTestSupport.h"
#include "ui/UINewbieTaskLayer.h"
#include "ui/UITaskBtnLayer.h"

namespace hx::testing {
namespace {

// Boots the game until the mission button's panel exists, then drives it through the save data and
// the events the panel listens to. One test raises the worker level and follows the newbie mission
// from the wide button to the small one, through completion to its page. The other swaps the
// mission sheet for one without daily missions and expects the panel to close. Data is written
// before its event is raised, because the panel is checked right after the event.
class UITaskBtnLayerTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        for (int i = 0; i < 30 * 20 && UIMgr::GetPanel<UITaskBtnLayer>() == nullptr; ++i) {
            Frame();
        }
        panel = UIMgr::GetPanel<UITaskBtnLayer>();
        ASSERT_NE(panel, nullptr) << "the game did not boot";
    }
    void Frame() { app->Step(1.0 / 30.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    engine::GameObject* Child(const std::string& iPath) {
        engine::Transform* t = panel->GetTransform()->Find(iPath);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    bool Shown(const std::string& iPath) {
        engine::GameObject* go = Child(iPath);
        return go != nullptr && go->ActiveSelf();
    }
    std::string TextOf(const std::string& iPath) {
        engine::GameObject* go = Child(iPath);
        auto* text = go != nullptr ? go->GetComponent<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
    PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    UITaskBtnLayer* panel = nullptr;
};

TEST_F(UITaskBtnLayerTest, TheNewbieMissionShowsFromTheThirdWorkerLevelOnAndFolds) {
    // The test needs a player below the third worker level; 1003 is the first id that brings the
    // mission up.
    ASSERT_LE(Player().MaxItemId(), 1002);
    EXPECT_FALSE(Shown("layer_info"));
    EXPECT_FALSE(Shown("layer_info_extend"));
    Player().MaxItemId(1003);
    EventListenerManager::Instance().Trigger(ListenerType::OnUpdateMaxItem);
    EXPECT_TRUE(panel->isNewbieTask);
    EXPECT_TRUE(Shown("layer_info_extend"));
    EXPECT_FALSE(Shown("layer_info"));
    EXPECT_EQ(TextOf("layer_info_extend/txt_extend_title"), "Unlock a new worker");
    EXPECT_EQ(TextOf("layer_info_extend/txt_extetnd_progress"), "0/1");
    EXPECT_FALSE(Shown("layer_info_extend/img_extend_complete"));
    // The wide button stands in the left column's slot and folds toward the screen's edge, never
    // over the middle of the island.
    auto* wide = Child("layer_info_extend")->GetComponent<engine::ui::RectTransform>();
    ASSERT_NE(wide, nullptr);
    // A copy taken before the fold starts, so later frames are compared with the resting place and
    // not with each other.
    const engine::ui::Rect rest = wide->ScreenRect();
    EXPECT_LE(rest.x, 20.0f);
    // Up to 110 frames, about 3.7 seconds, and it stops as soon as the wide button is hidden. The
    // half unit allowed below absorbs rounding in the layout.
    for (int i = 0; i < 3 * 30 + 20 && Shown("layer_info_extend"); ++i) {
        Frame();
        EXPECT_LE(wide->ScreenRect().x, rest.x + 0.5f) << "frame " << i;
    }
    EXPECT_TRUE(Shown("layer_info"));
    EXPECT_FALSE(Shown("layer_info_extend"));
    EXPECT_EQ(TextOf("layer_info/txt_progress"), "0/1");

    // Progress and completion.
    auto& records = GameDataManager::Instance().GetGameData().otherInfo.TaskInfo;
    // Checked before the index access below, which would otherwise insert an empty record and hide
    // that the mission was never started.
    ASSERT_EQ(records.count(1), 1u);
    records[1].curProgress = 1;
    EventListenerManager::Instance().Trigger(ListenerType::OnTaskReach);
    EXPECT_TRUE(Shown("layer_info/img_complete"));
    EXPECT_EQ(TextOf("layer_info/txt_progress"), "1/1");

    // The button opens the newbie mission page on the mission on offer.
    Child("layer_info")->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    Frames(3);
    UINewbieTaskLayer* page = UIMgr::GetPanel<UINewbieTaskLayer>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->Mission(), nullptr);
    EXPECT_EQ(page->Mission()->ID, 1);
}

TEST_F(UITaskBtnLayerTest, WithEveryNewbieMissionClaimedAndNoDailyMissionThePanelCloses) {
    // The mission sheet without its daily missions.
    std::vector<EntityData_MissionCfg> newbie;
    for (const auto& [id, row] : EntityData_MissionCfgMgr::Instance().Dict()) {
        if (row != nullptr && id < TaskManager::kFirstDailyId) {
            // Rows are copied by value, so they outlive the reset of the table they come from.
            newbie.push_back(*row);
        }
    }
    ASSERT_EQ(newbie.size(), 9u);
    DynamicPacketWriter sheet;
    // The packet starts with the row count, followed by the rows, each packed through its own
    // Reflect.
    sheet.WriteInt32(static_cast<int32_t>(newbie.size()));
    for (EntityData_MissionCfg& row : newbie) {
        hx::test::RowPacker packer{sheet};
        row.Reflect(packer);
    }
    // Drops the loaded table first, so that the shortened sheet is all the new instance holds.
    EntityData_MissionCfgMgr::Reset();
    DynamicPacket packet(sheet.Take());
    EntityData_MissionCfgMgr::Instance().Deserialize(packet);
    Player().MaxItemId(1003);
    auto& records = GameDataManager::Instance().GetGameData().otherInfo.TaskInfo;
    for (const EntityData_MissionCfg& row : newbie) {
        const int id = row.ID;
        records[id].id = id;
        // A completion time other than zero is what stands for a claimed mission here.
        records[id].completeTime = 1;
    }
    // Done after the sheet and the records are in place, so the manager starts again from them and
    // keeps nothing from the full sheet.
    TaskManager::ResetInstance();
    EventListenerManager::Instance().Trigger(ListenerType::OnTaskComplete);
    Frames(2);
    // Asks UIMgr again, since the panel member still holds the pointer from before the close.
    EXPECT_EQ(UIMgr::GetPanel<UITaskBtnLayer>(), nullptr);
}

}  // namespace
}  // namespace hx::testing
