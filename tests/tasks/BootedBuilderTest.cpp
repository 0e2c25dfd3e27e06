// The booted game on house 1001: a tap on the workbench opens the quick-build panel, its build
// button claims the first step, and the builder walks its ways: into the front queue, along the
// block's route to the brick, builds, walks back and moves up into the queue again.
#include <gtest/gtest.h>

#include <algorithm>

#include "core/UIManager.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/HouseInfo.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/ui/Button.h"
#include "tasks/ITask.h"
#include "tasks/RoutesManager.h"
#include "tests/core/BootFixture.h"
#include "ui/UIQuickBuildLayer.h"
#include "workers/WorkersFactory.h"
#include "world/DogHouseController.h"

namespace hx::testing {
namespace {

class BootedBuilderTest : public BootFixture {
  protected:
    static WorkTaskType Current() {
        hx::Player* p = WorkersFactory::Instance().Player.Get();
        const std::shared_ptr<ITask> t = p != nullptr ? p->CurTask() : nullptr;
        return t != nullptr ? t->Type() : WorkTaskType::Unknow;
    }
};

TEST_F(BootedBuilderTest, AStepClaimedAtTheWorkbenchIsBuiltAlongTheHousesRoutes) {
    MakeApp();
    engine::ScriptedInputSource script;
    engine::Input input(&script);
    app->AddHook(engine::FramePhase::Input, [&input] { input.BeginFrame(); });
    ASSERT_NE(GameBoot::Start(*app), nullptr);
    ASSERT_TRUE(StepUntil([] { return Current() == WorkTaskType::StandByForResource; }, 60.0));
    DogHouseController* house = BuildingManager::Instance().houseController();
    ASSERT_NE(house, nullptr);
    hx::Player* builder = WorkersFactory::Instance().Player.Get();
    ASSERT_NE(builder, nullptr);
    // The builder stands at the head of the front queue, registered there.
    std::shared_ptr<WorkShop> front = RoutesManager::Instance().WorkShopFront;
    ASSERT_EQ(front->Points.size(), 3u);
    EXPECT_TRUE(front->IsWorkerExist(builder));
    EXPECT_LT(glm::distance(builder->GetTransform()->Position(), front->Points[2].Pos), 0.1f);

    GameData& data = GameDataManager::Instance().GetGameData();
    data.playerInfo.SetGold("100000");
    const int before = house->HouseInfo->BuildIndex();
    // A tap on the workbench (the camera's touch handler marks a press as a tap).
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    ASSERT_NE(camera, nullptr);
    const glm::vec3 at = house->WorkShop->GetTransform()->Position() + glm::vec3(0, 0.4f, 0);
    ConstValue::TOUCHED_ANIMALS = true;
    script.Click(glm::vec2(camera->WorldToScreenPoint(at)));
    UIQuickBuildLayer* panel = nullptr;
    ASSERT_TRUE(StepUntil(
        [&panel] {
            panel = dynamic_cast<UIQuickBuildLayer*>(
                UIManager::Instance()->GetUI(UIQuickBuildLayer::NAME));
            return panel != nullptr;
        },
        3.0));
    ConstValue::TOUCHED_ANIMALS = false;
    // The board's build card, claimed by its button.
    Step(2);
    engine::Transform* claim =
        panel->GetGameObject()->GetTransform().Find("img_box/item/btn_claim");
    ASSERT_NE(claim, nullptr);
    ASSERT_TRUE(claim->GetGameObject().GetComponent<engine::ui::Button>()->Press());
    EXPECT_GT(house->HouseInfo->BuildIndex(), before);

    // The cycle, as the builder's current task changes.
    std::vector<WorkTaskType> kinds;
    glm::vec3 atBrick(0.0f);
    ASSERT_TRUE(StepUntil(
        [&] {
            const WorkTaskType k = Current();
            if (kinds.empty() || kinds.back() != k) {
                if (k == WorkTaskType::Build) {
                    atBrick = builder->GetTransform()->Position();
                }
                kinds.push_back(k);
            }
            return k == WorkTaskType::StandByForResource && kinds.size() > 2;
        },
        120.0));
    const std::vector<WorkTaskType> expected = {WorkTaskType::WaitingForLoad,
                                                WorkTaskType::SetOut,
                                                WorkTaskType::Build,
                                                WorkTaskType::Return,
                                                WorkTaskType::EnterStartWorkShop,
                                                WorkTaskType::StandByForResource};
    EXPECT_TRUE(std::search(kinds.begin(), kinds.end(), expected.begin(), expected.end()) !=
                kinds.end());
    // It set out along block 0's route: at the brick it stood beside that route's end.
    const std::deque<glm::vec3> route =
        RoutesManager::Instance().GetPlayerSetOutConfigWay(builder, before);
    ASSERT_FALSE(route.empty());
    EXPECT_LT(
        glm::distance(glm::vec2(atBrick.x, atBrick.z), glm::vec2(route.back().x, route.back().z)),
        3.0f);
    // Back in the front queue, moved up from its entry.
    EXPECT_TRUE(front->IsWorkerExist(builder));
    EXPECT_EQ(house->HouseInfo->StepIndex(), 0);
}

}  // namespace
}  // namespace hx::testing
