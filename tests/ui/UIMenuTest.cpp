// The HUD menu in the booted game: the button panels it opens, its sorting order kept in every
// frame, the side buttons hidden in the event scene, and the pointing-hand panel opened with its
// hand hidden once the buy button's panel exists.
#include <gtest/gtest.h>

#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/save/HouseInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "merge/UIBuyBtnLayer.h"
#include "tests/core/BootFixture.h"
#include "ui/UIMenu.h"
#include "ui/UIWeakGuideClick.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"

namespace hx::testing {
namespace {

class UIMenuTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 20.0))
            << "the game did not boot";
        Step(30);
    }
};

TEST_F(UIMenuTest, TheMenuOpensItsButtonPanelsAndKeepsItsSortingOrder) {
    auto* menu = UIMgr::GetPanel<UIMenu>();
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(UIMgr::GetPanel("UIBuyBtnLayer"), nullptr);
    EXPECT_NE(UIMgr::GetPanel("UIShopBtnLayer"), nullptr);
    auto* canvas = menu->GetGameObject()->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(canvas, nullptr);
    EXPECT_EQ(canvas->SortingOrder(), UIMenu::kSortingOrder);
    canvas->SetSortingOrder(3);
    Step();
    EXPECT_EQ(canvas->SortingOrder(), UIMenu::kSortingOrder);
    engine::Transform* side = menu->GetTransform()->Find("layer_btn");
    ASSERT_NE(side, nullptr);
    EXPECT_TRUE(side->GetGameObject().ActiveSelf());
    EXPECT_NE(menu->GetTransform()->Find("layer_btn/btn_rank"), nullptr);
}

// The house strip counts blocks on both sides: the blocks laid over the house's blocks, so a
// finished house reads its block count twice.
TEST_F(UIMenuTest, TheHouseCounterCountsBlocksOnBothSides) {
    auto* menu = UIMgr::GetPanel<UIMenu>();
    ASSERT_NE(menu, nullptr);
    engine::Transform* counter = menu->GetTransform()->Find("img_houseBar/txt_progress");
    ASSERT_NE(counter, nullptr);
    auto* text = counter->GetGameObject().GetComponent<engine::ui::Text>();
    DogHouseController* house = BuildingManager::Instance().houseController();
    ASSERT_NE(house, nullptr);
    ASSERT_NE(house->HouseInfo, nullptr);
    const int blocks = house->BuildBlockCount();
    ASSERT_GT(blocks, 0);
    for (int built : {0, 5, blocks}) {
        house->HouseInfo->BuildIndex(built);
        Step();
        EXPECT_EQ(text->GetText(), std::to_string(built) + " / " + std::to_string(blocks));
    }
}

TEST_F(UIMenuTest, InTheEventSceneTheSideButtonsHide) {
    UIMgr::ClosePanel<UIMenu>();
    Step(2);
    BuildingManager::Instance().isEventScene = true;
    UIMgr::OpenPanel<UIMenu>(PanelLevel::Common);
    Step(3);
    auto* menu = UIMgr::GetPanel<UIMenu>();
    BuildingManager::Instance().isEventScene = false;
    ASSERT_NE(menu, nullptr);
    engine::Transform* side = menu->GetTransform()->Find("layer_btn");
    ASSERT_NE(side, nullptr);
    EXPECT_FALSE(side->GetGameObject().ActiveSelf());
    EXPECT_NE(UIMgr::GetPanel("UIShopBtnLayer"), nullptr);
}

TEST_F(UIMenuTest, TheHandPanelOpensHiddenInTheFirstFrameTheBuyButtonPanelExists) {
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIWeakGuideClick>() != nullptr; }, 5.0));
    EXPECT_FALSE(UIMgr::GetPanel<UIWeakGuideClick>()->IsGuiding());
    UIMgr::ClosePanel<UIMenu>();
    UIMgr::ClosePanel<UIWeakGuideClick>();
    UIMgr::ClosePanel<UIBuyBtnLayer>();
    Step(2);
    ASSERT_EQ(UIMgr::GetPanel<UIBuyBtnLayer>(), nullptr);
    UIMgr::OpenPanel<UIMenu>(PanelLevel::Common);
    UIManager& panels = *UIManager::Instance();
    auto handAsked = [&panels] {
        return panels.IsOpen(UIWeakGuideClick::NAME) || panels.IsLoading(UIWeakGuideClick::NAME);
    };
    int buyFrame = -1;
    for (int frame = 0; frame < 30 * 10; ++frame) {
        Step();
        const bool buy = UIMgr::GetPanel<UIBuyBtnLayer>() != nullptr;
        if (buy && buyFrame < 0) {
            buyFrame = frame;
        }
        if (handAsked()) {
            EXPECT_TRUE(buy) << "the hand was asked for before the buy button, frame " << frame;
            break;
        }
        // The menu looks once a frame: at the latest in the frame after the buy button appears.
        ASSERT_TRUE(buyFrame < 0 || frame - buyFrame <= 1) << "the hand waited too long";
    }
    ASSERT_GE(buyFrame, 0) << "the buy button never opened";
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIWeakGuideClick>() != nullptr; }, 5.0));
    EXPECT_FALSE(UIMgr::GetPanel<UIWeakGuideClick>()->IsGuiding());
}

}  // namespace
}  // namespace hx::testing
