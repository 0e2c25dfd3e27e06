// The quick-build board in the booted game: it slides in over the island with the HUD buttons
// hidden, its close button waits for the first frame, and its build card's claim button pays,
// starts the builder and closes the board, after which the step is laid.
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Frontend.h"
#include "tasks/ITask.h"
#include "tests/core/BootFixture.h"
#include "ui/UIQuickBuildLayer.h"
#include "ui/UITip.h"
#include "ui/UIWeakGuideClick.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/UIBuildItem.h"

namespace hx::testing {
namespace {

class UIQuickBuildLayerTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        shot = dataDir / "quick_build.png";
        frontend = MakeScreenshotRun(shot, 600);
        ASSERT_TRUE(Until([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60 * 30));
        ASSERT_TRUE(Until([] { return BuilderIdle(); }, 60 * 30));
        house = BuildingManager::Instance().houseController();
        ASSERT_NE(house, nullptr);
        ASSERT_NE(house->HouseInfo, nullptr);
    }
    void TearDown() override {
        frontend.reset();
        BootFixture::TearDown();
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Step(1.0 / 30.0);
        }
    }
    bool Until(const std::function<bool()>& done, int maxFrames) {
        for (int i = 0; i < maxFrames && !done(); ++i) {
            app->Step(1.0 / 30.0);
        }
        return done();
    }
    static bool BuilderIdle() {
        hx::Player* p = WorkersFactory::Instance().Player.Get();
        const std::shared_ptr<ITask> t = p != nullptr ? p->CurTask() : nullptr;
        return t != nullptr && t->Type() == WorkTaskType::StandByForResource;
    }
    UIQuickBuildLayer* OpenBoard() {
        UIMgr::OpenPanel(UIQuickBuildLayer::NAME, nullptr, PanelLevel::Common);
        Until([] { return UIMgr::GetPanel<UIQuickBuildLayer>() != nullptr; }, 5 * 30);
        return UIMgr::GetPanel<UIQuickBuildLayer>();
    }
    static engine::GameObject* Named(Panel& panel, const char* path) {
        engine::Transform* t = panel.GetGameObject()->GetTransform().Find(path);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    static bool Press(Panel& panel, const char* path) {
        engine::GameObject* go = Named(panel, path);
        return go != nullptr && go->GetComponent<engine::ui::Button>()->Press();
    }
    static float MenuAlpha() {
        Panel* menu = UIMgr::GetPanel("UIMenu");
        auto* group = menu->GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
        return group != nullptr ? group->Alpha() : 1.0f;
    }
    static GameData& Data() { return GameDataManager::Instance().GetGameData(); }

    std::filesystem::path shot;
    std::unique_ptr<engine::Frontend> frontend;
    DogHouseController* house = nullptr;
};

TEST_F(UIQuickBuildLayerTest, TheClaimButtonStartsTheBuilderClosesTheBoardAndTheStepIsLaid) {
    Data().playerInfo.SetGold("100000");
    const int before = house->HouseInfo->BuildIndex();
    UIQuickBuildLayer* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    const engine::Handle<UIQuickBuildLayer> boardHeld(board);
    // The close button waits for the first frame after opening.
    EXPECT_FALSE(board->CloseAccepted());
    ASSERT_TRUE(Press(*board, "img_box/btn_close"));
    Frames(20);
    ASSERT_EQ(UIMgr::GetPanel<UIQuickBuildLayer>(), boardHeld.Get());
    EXPECT_TRUE(board->CloseAccepted());
    EXPECT_FLOAT_EQ(MenuAlpha(), 0.0f);  // the HUD buttons are hidden while it is open
    ASSERT_NE(board->Item(), nullptr);
    EXPECT_EQ(board->Item()->curState, AchivementState::canAchive);

    // Short of gold the greyed claim button says so and reserves nothing.
    Data().playerInfo.SetGold("1");
    EXPECT_TRUE(
        Named(*board, "img_box/item/btn_claim")->GetComponent<engine::ui::Image>()->IsGrey());
    ASSERT_TRUE(Press(*board, "img_box/item/btn_claim"));
    ASSERT_TRUE(Until([] { return UIMgr::GetPanel<UITip>() != nullptr; }, 3 * 30));
    EXPECT_EQ(UIMgr::GetPanel<UITip>()->ShownText(), "Not enough coins!");
    EXPECT_EQ(house->HouseInfo->BuildIndex(), before);
    EXPECT_EQ(Data().playerInfo.GetGold(), "1");
    ASSERT_EQ(UIMgr::GetPanel<UIQuickBuildLayer>(), boardHeld.Get());

    Data().playerInfo.SetGold("100000");
    const std::string gold = Data().playerInfo.GetGold();
    ASSERT_TRUE(Press(*board, "img_box/item/btn_claim"));
    EXPECT_FALSE(Press(*board, "img_box/item/btn_claim"));  // a second tap pays nothing
    EXPECT_LT(std::stoll(Data().playerInfo.GetGold()), std::stoll(gold));
    EXPECT_GT(house->HouseInfo->BuildIndex(), before);
    EXPECT_TRUE(WorkersFactory::Instance().GetPlayerBuilding());
    ASSERT_TRUE(Until([] { return UIMgr::GetPanel<UIQuickBuildLayer>() == nullptr; }, 3 * 30));
    EXPECT_FLOAT_EQ(MenuAlpha(), 1.0f);

    // While the builder works the board shows the next card's busy button; it says so.
    board = OpenBoard();
    ASSERT_NE(board, nullptr);
    Frames(2);
    EXPECT_FALSE(Named(*board, "img_box/item/btn_claim")->ActiveSelf());
    ASSERT_TRUE(Press(*board, "img_box/item/btn_building"));
    ASSERT_TRUE(Until([] { return UIMgr::GetPanel<UITip>() != nullptr; }, 3 * 30));
    EXPECT_EQ(UIMgr::GetPanel<UITip>()->ShownText(), "Your builder is busy building");
    // Closing twice runs the closing once; the board goes and the buttons come back.
    ASSERT_TRUE(Press(*board, "img_box/btn_close"));
    Press(*board, "img_box/btn_close");
    ASSERT_TRUE(Until([] { return UIMgr::GetPanel<UIQuickBuildLayer>() == nullptr; }, 3 * 30));
    EXPECT_FLOAT_EQ(MenuAlpha(), 1.0f);

    // The builder lays the whole step and stands by again.
    ASSERT_TRUE(Until([] { return BuilderIdle(); }, 180 * 30));
    EXPECT_TRUE(house->HouseInfo->ReservedBuildJobs().empty());
    EXPECT_EQ(house->HouseInfo->StepIndex(), 0);
}

TEST_F(UIQuickBuildLayerTest, AShowingHintMovesOntoTheClaimButtonOverTheBoard) {
    // The menu opens the hand panel once the buy button is up; it loads over a few frames.
    ASSERT_TRUE(Until([] { return UIMgr::GetPanel<UIWeakGuideClick>() != nullptr; }, 5 * 30));
    auto* hand = UIMgr::GetPanel<UIWeakGuideClick>();
    auto* canvas = hand->GetGameObject()->GetOrAddComponent<engine::ui::Canvas>();
    for (const bool showing : {false, true}) {
        SCOPED_TRACE(showing);
        hand->HideWeakGuide();
        canvas->SetSortingOrder(0);
        if (showing) {
            hand->ShowWeakGuideAtPos(0.0f, 0.0f, 0.0f, 0.0f, 0.0f, -1);
        }
        UIQuickBuildLayer* board = OpenBoard();
        ASSERT_NE(board, nullptr);
        Frames(2);
        ASSERT_EQ(board->Item()->curState, AchivementState::canAchive);
        engine::GameObject* claim = Named(*board, "img_box/item/btn_claim");
        ASSERT_NE(claim, nullptr);
        // Only a hint already showing moves, to the right of and below the button's centre.
        EXPECT_EQ(hand->IsGuiding(), showing);
        EXPECT_EQ(canvas->SortingOrder(), showing ? 300 : 0);
        if (showing) {
            const glm::vec3 off = hand->Hand()->Position() - claim->GetTransform().Position();
            EXPECT_GT(off.x, 0.0f);
            EXPECT_LT(off.y, 0.0f);
            Frames(5);  // it follows the button as the board slides in
            const glm::vec3 later = hand->Hand()->Position() - claim->GetTransform().Position();
            EXPECT_LT(glm::distance(off, later), 0.01f);
        }
        // The card going with the board takes the hand down below the pages again.
        ASSERT_TRUE(Press(*board, "img_box/btn_close"));
        ASSERT_TRUE(Until([] { return UIMgr::GetPanel<UIQuickBuildLayer>() == nullptr; }, 3 * 30));
        EXPECT_FALSE(hand->IsGuiding());
        EXPECT_EQ(canvas->SortingOrder(), 200);
    }
}

// The board as a player sees it once it has slid in: its box, the build card on it and the card's
// claim button, each drawn where its layout places it and in its own colour.
TEST_F(UIQuickBuildLayerTest, TheBoardOnScreen) {
    Data().playerInfo.SetGold("100000");
    UIQuickBuildLayer* board = OpenBoard();
    ASSERT_NE(board, nullptr);
    engine::GameObject* box = Named(*board, "img_box");
    ASSERT_NE(box, nullptr);
    // The box comes up from below the screen and stops where its layout has it.
    ASSERT_TRUE(
        Until([box] { return std::abs(box->GetTransform().LocalPosition().y) < 0.01f; }, 3 * 30));
    Frames(1);
    std::string error;
    ASSERT_TRUE(frontend->WriteScreenshot(shot.string(), &error)) << error;
    std::optional<engine::Image> image = engine::Image::LoadPng(shot.string(), &error);
    ASSERT_TRUE(image.has_value()) << error;
    ASSERT_EQ(image->Width(), 750);
    // The share of the element's rectangle (inset by a few pixels, clear of its edge) drawn in
    // the element's own colour.
    auto share = [&image](engine::GameObject* iElement) {
        auto* rect = iElement->GetComponent<engine::ui::RectTransform>();
        auto* picture = iElement->GetComponent<engine::ui::Image>();
        if (rect == nullptr || picture == nullptr) {
            ADD_FAILURE() << iElement->Name() << " is no picture";
            return 0.0;
        }
        const engine::ui::Rect r = rect->ScreenRect();
        const int x0 = std::max(0, static_cast<int>(r.x) + 4);
        const int x1 = std::min(image->Width(), static_cast<int>(r.x + r.width) - 4);
        const int y0 = std::max(0, image->Height() - static_cast<int>(r.y + r.height) + 4);
        const int y1 = std::min(image->Height(), image->Height() - static_cast<int>(r.y) - 4);
        if (x1 <= x0 || y1 <= y0) {
            ADD_FAILURE() << iElement->Name() << " lies off the screen";
            return 0.0;
        }
        const glm::ivec3 colour(glm::vec3(picture->DrawColour()) * 255.0f + 0.5f);
        const int near = CountNear(*image, x0, y0, x1, y1, colour, 6);
        return static_cast<double>(near) / static_cast<double>((x1 - x0) * (y1 - y0));
    };
    engine::GameObject* card = Named(*board, "img_box/item");
    engine::GameObject* claim = Named(*board, "img_box/item/btn_claim");
    ASSERT_NE(card, nullptr);
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(claim->ActiveInHierarchy());
    // The box shows round the card; the card round its texts, icon and button; the button
    // round its label and price.
    EXPECT_GT(share(box), 0.15);
    EXPECT_GT(share(card), 0.3);
    EXPECT_GT(share(claim), 0.3);
}

}  // namespace
}  // namespace hx::testing
