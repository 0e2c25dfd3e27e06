// The builder's panels in the booted game: the wake-up panel (bar, texts, waking for gems),
// the level-up popup (merge-board growth, gems once, stats, close buttons after a second, the
// unlock popup or the interstitial) and the detail page with its stats row.
#include <gtest/gtest.h>

#include <functional>

#include "core/GameBoot.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "tests/core/BootFixture.h"
#include "ui/UITopLayer.h"
#include "ui/UIUnlockLayer.h"
#include "workers/PlayerItem.h"
#include "workers/UIAwakeWorkerLayer.h"
#include "workers/UILevelUpLayer.h"
#include "workers/UIPlayerDetailPageLayer.h"

namespace hx::testing {
namespace {

class BuilderPanelsTest : public BootFixture {
  protected:
    void Boot() {
        MakeApp();
        ASSERT_NE(GameBoot::Start(*app), nullptr);
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60.0));
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app->Step(1.0 / 30.0);
        }
    }
    bool StepUntil(const std::function<bool()>& iDone, double iSeconds) {
        for (int i = 0; i < static_cast<int>(iSeconds * 30.0); ++i) {
            if (iDone()) {
                return true;
            }
            Step();
        }
        return iDone();
    }
    template <class T>
    T* Open(std::shared_ptr<IUIData> iData = nullptr) {
        UIMgr::OpenPanel<T>(PanelLevel::PopUI, std::move(iData));
        T* panel = nullptr;
        StepUntil(
            [&panel] {
                panel = UIMgr::GetPanel<T>();
                return panel != nullptr;
            },
            5.0);
        return panel;
    }
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
};

TEST_F(BuilderPanelsTest, TheWakeUpPanelShowsTheSpiritAndWakesForThreeGems) {
    Boot();
    PlayerDataInfo& p = Player();
    p.PlayerMaxSpiritCount(120);
    p.PlayerSpiritCount(30);
    p.IsAnimalRest(false);
    UIAwakeWorkerLayer* panel = Open<UIAwakeWorkerLayer>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->Fill(), 0.25f);
    EXPECT_EQ(panel->InfoText(), "FILL UP");
    EXPECT_EQ(panel->FillSprite(), "Texture/Workers/spirit_work");
    EXPECT_FALSE(panel->RestShown());

    // Resting: the rest image, the other sprite, "WAKE UP"; a maximum of 0 is an empty bar.
    p.PlayerSpiritCount(0);
    EXPECT_TRUE(p.IsAnimalRest());
    EXPECT_TRUE(panel->RestShown());
    EXPECT_EQ(panel->InfoText(), "WAKE UP");
    EXPECT_EQ(panel->FillSprite(), "Texture/Workers/spirit_rest");
    p.PlayerMaxSpiritCount(0);
    EXPECT_FLOAT_EQ(panel->Fill(), 0.0f);
    p.PlayerMaxSpiritCount(120);

    // Two gems: the tip, nobody woken, the panel stays.
    p.Gem(2);
    panel->PressGemGet();
    Step();
    EXPECT_EQ(p.Gem(), 2);
    EXPECT_TRUE(p.IsAnimalRest());
    ASSERT_NE(UIMgr::GetPanel<UIAwakeWorkerLayer>(), nullptr);
    // Three gems: all taken, the workers wake with full spirit, the panel closes.
    p.Gem(3);
    panel->PressGemGet();
    Step(2);
    EXPECT_EQ(p.Gem(), 0);
    EXPECT_FALSE(p.IsAnimalRest());
    EXPECT_EQ(p.PlayerSpiritCount(), 120);
    EXPECT_EQ(UIMgr::GetPanel<UIAwakeWorkerLayer>(), nullptr);
}

TEST_F(BuilderPanelsTest, TheLevelUpPopupComparesTheLevelsAndGrantsItsGemsOnce) {
    Boot();
    const auto row8 = EntityData_PlayerCfgMgr::Instance().GetDataByID(8);
    const auto row7 = EntityData_PlayerCfgMgr::Instance().GetDataByID(7);
    ASSERT_NE(row8, nullptr);
    ASSERT_NE(row7, nullptr);
    const int gems = Player().Gem();
    auto data = std::make_shared<UILevelUpLayerData>();
    data->level = 8;
    UILevelUpLayer* popup = Open<UILevelUpLayer>(data);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Player().Gem(), gems + row8->GemsNum);
    EXPECT_EQ(popup->DiamondText(), "+" + std::to_string(row8->GemsNum));
    EXPECT_EQ(popup->LevelText(), "Lv.8");
    EXPECT_EQ(popup->MergePosShown(), row8->GridNum > row7->GridNum);
    // Level 8 lights the top bar's red point.
    auto* top = UIMgr::GetPanel<UITopLayer>();
    ASSERT_NE(top, nullptr);
    engine::Transform* point = top->GetGameObject()->GetTransform().Find("img_bar/layer_setup/img_redPoint");
    if (point == nullptr) {
        point = top->GetGameObject()->GetTransform().Find("img_redPoint");
    }
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->GetGameObject().ActiveSelf());
    // The four stats of level 8 against level 7.
    engine::Transform* box = popup->GetGameObject()->GetTransform().Find("img_box");
    ASSERT_NE(box, nullptr);
    const PlayerItem::Stats now = PlayerItem::StatsOf(*row8);
    for (std::size_t i = 0; i < PlayerItem::kLines.size(); ++i) {
        auto* tip = box->Find(PlayerItem::kLines[i])->GetGameObject().GetComponent<LevelUpTip>();
        ASSERT_NE(tip, nullptr);
        EXPECT_EQ(tip->ValueText(), now[i].value + now[i].unit) << PlayerItem::kLines[i];
    }
    // The close buttons come after a second; showing the popup again grants nothing more.
    EXPECT_FALSE(popup->CloseButtonsShown());
    popup->PressClose();
    Step();
    ASSERT_NE(UIMgr::GetPanel<UILevelUpLayer>(), nullptr);
    popup->Hide();
    popup->Show();
    EXPECT_EQ(Player().Gem(), gems + row8->GemsNum);
    Step(35);
    EXPECT_TRUE(popup->CloseButtonsShown());
    ASSERT_NE(popup->Model(), nullptr);
    popup->PressCloseAll();
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UILevelUpLayer>(), nullptr);
    // Level 8 unlocks nothing: no unlock popup.
    EXPECT_EQ(ConstValue::GetUnlockFuncTypes(8).empty(),
              UIMgr::GetPanel<UIUnlockLayer>() == nullptr);
}

TEST_F(BuilderPanelsTest, ALevelThatUnlocksAFeatureOpensTheUnlockPopup) {
    Boot();
    int unlockLevel = 0;
    for (int level = 2; level < 60 && unlockLevel == 0; ++level) {
        if (!ConstValue::GetUnlockFuncTypes(level).empty() &&
            EntityData_PlayerCfgMgr::Instance().GetDataByID(level) != nullptr) {
            unlockLevel = level;
        }
    }
    ASSERT_GT(unlockLevel, 0);
    auto data = std::make_shared<UILevelUpLayerData>();
    data->level = unlockLevel;
    UILevelUpLayer* popup = Open<UILevelUpLayer>(data);
    ASSERT_NE(popup, nullptr);
    Step(35);
    popup->PressClose();
    UIUnlockLayer* unlock = nullptr;
    ASSERT_TRUE(StepUntil(
        [&unlock] {
            unlock = UIMgr::GetPanel<UIUnlockLayer>();
            return unlock != nullptr;
        },
        5.0));
    EXPECT_FALSE(unlock->ListText().empty());
    unlock->PressClose();
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIUnlockLayer>(), nullptr);
}

TEST_F(BuilderPanelsTest, TheDetailPageShowsTheLevelsStatsWithoutARise) {
    Boot();
    Player().UserLevel(5);
    UIPlayerDetailPageLayer* page = Open<UIPlayerDetailPageLayer>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->Item(), nullptr);
    EXPECT_EQ(page->Item()->LevelLabel(), "Lv.5");
    engine::Transform& item = page->Item()->GetGameObject()->GetTransform();
    for (const char* line : PlayerItem::kLines) {
        auto* tip = item.Find(line)->GetGameObject().GetComponent<LevelUpTip>();
        ASSERT_NE(tip, nullptr);
        EXPECT_FALSE(tip->ValueText().empty()) << line;
        EXPECT_FALSE(tip->RiseShown()) << line;
    }
    EXPECT_NE(page->Model(), nullptr);
    page->PressClose();
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIPlayerDetailPageLayer>(), nullptr);
}

// The stats of a row and the rise of a line, as tables.
TEST(PlayerItemStatsTest, EarningAndRisesWithZeroDivisors) {
    struct Case {
        const char* bricks;
        float load;
        float move;
        const char* earning;
    };
    const Case cases[] = {
        {"120", 2.0f, 5.0f, "15"},      // 120 / (2 + 4 + 2)
        {"\"120\"", 2.0f, 5.0f, "15"},  // quoted as the table may hold it
        {"120", 0.0f, 0.0f, "0"},       // no walking speed: no estimate
        {"abc", 2.0f, 5.0f, "0"},       // no number
    };
    for (const Case& c : cases) {
        EntityData_PlayerCfg row;
        row.BaseBrickNum = c.bricks;
        row.BaseLoadSpeed = c.load;
        row.BaseMoveSpeed = c.move;
        const PlayerItem::Stats s = PlayerItem::StatsOf(row);
        EXPECT_EQ(s[0].value, c.earning) << c.bricks;
        EXPECT_EQ(s[0].unit, "/s");
        EXPECT_EQ(s[1].unit, "kg");
        EXPECT_EQ(s[2].unit, "s");
        EXPECT_EQ(s[3].unit, "");
    }
    EXPECT_EQ(LevelUpTip::Rise("10", "15"), 50);
    EXPECT_EQ(LevelUpTip::Rise("15", "10"), 33);
    EXPECT_EQ(LevelUpTip::Rise("0", "15"), 0);
    EXPECT_EQ(LevelUpTip::Rise("x", "15"), 0);
}

}  // namespace
}  // namespace hx::testing
