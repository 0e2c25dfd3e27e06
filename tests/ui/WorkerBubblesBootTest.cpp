// The waiting bubbles in the booted game, started from a saved game past the opening tutorial
// with four workers on the island (tests/data/saves/past-gamestart.json): the workers' waits
// show bubbles over their heads that fill and end the waits, and the speed-up fills them twice
// as fast.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>

#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "progression/GuideManager.h"
#include "tests/core/BootFixture.h"
#include "ui/UIWorkerWaiting.h"
#include "workers/IWorker.h"
#include "workers/WorkMan.h"
#include "workers/WorkersFactory.h"

namespace hx::testing {
namespace {

class WorkerBubblesBootTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/past-gamestart.json");
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 20.0))
            << "the game did not boot";
    }
    // Whether the transform lies below the root (or is it).
    static bool Below(const engine::Transform* iChild, const engine::Transform* iRoot) {
        for (const engine::Transform* t = iChild; t != nullptr; t = t->Parent()) {
            if (t == iRoot) {
                return true;
            }
        }
        return false;
    }
};

TEST_F(WorkerBubblesBootTest, TheWorkersWaitsShowBubblesOverTheirHeadsThatFillAndEndThem) {
    ASSERT_TRUE(GuideManager::Instance().IsCompleteModule("gamestart"));
    // The four workers of the saved board come onto the island as their models load.
    ASSERT_TRUE(StepUntil([] { return WorkersFactory::Instance().WorkerCount() >= 4; }, 10.0));
    std::map<std::int64_t, float> lastFill;  // the waiting bubbles seen, by worker
    std::set<std::int64_t> ended;
    for (int frame = 0; frame < 60 * 30 && ended.size() < 2; ++frame) {
        Step();
        UIWorkerWaiting* bubbles = UIWorkerWaiting::Find();
        if (bubbles == nullptr) {
            continue;
        }
        for (IWorker* worker : WorkersFactory::Instance().Workers()) {
            const std::int64_t id = worker->Self()->InstanceId();
            if (bubbles->BubbleShown(id) && bubbles->WaitingFaceShown(id)) {
                const UIWorkerWaiting::WokerWaitingData* record = bubbles->Record(id);
                ASSERT_NE(record, nullptr);
                // The bubble follows a bone of the worker's own body, not the body's root.
                ASSERT_NE(record->trans.Get(), nullptr);
                EXPECT_NE(record->trans.Get(), worker->Body());
                EXPECT_TRUE(Below(record->trans.Get(), worker->Body()));
                lastFill[id] = bubbles->Fill(id);
                // A bubble only shows: a tap on it reaches the island below.
                engine::Transform* face = bubbles->GetTransform()->Find(
                    "Root/Mark_" + std::to_string(id) + "/layer_waiting/img_bg");
                ASSERT_NE(face, nullptr);
                auto* rect = face->GetGameObject().GetComponent<engine::ui::RectTransform>();
                ASSERT_NE(rect, nullptr);
                const engine::ui::Rect r = rect->ScreenRect();
                const glm::vec2 centre(r.x + r.width * 0.5f, r.y + r.height * 0.5f);
                for (const auto& hit : engine::ui::EventSystem::Current()->RaycastAll(centre)) {
                    ASSERT_FALSE(hit.gameObject.Get() != nullptr &&
                                 Below(&hit.gameObject.Get()->GetTransform(),
                                       bubbles->GetTransform()->Find("Root")))
                        << "the bubble takes taps";
                }
            } else if (lastFill.count(id) != 0) {
                // Hidden again: a wait that ran to its end (not cut short by a run).
                if (lastFill[id] > 0.9f) {
                    ended.insert(id);
                }
                lastFill.erase(id);
            }
        }
    }
    EXPECT_GE(ended.size(), 2u) << "fewer than two waits ran to their end within a minute";
}

// A waiting worker's bubble names what its trip brings: the shipped row's CarryNum, never the
// BrickNum that every shipped row leaves at 0.
TEST_F(WorkerBubblesBootTest, AWorkersTripBringsItsRowsCarryNum) {
    ASSERT_TRUE(StepUntil([] { return WorkersFactory::Instance().WorkerCount() >= 4; }, 10.0));
    int normal = 0;
    for (IWorker* worker : WorkersFactory::Instance().Workers()) {
        auto* man = dynamic_cast<WorkMan*>(worker);
        if (man == nullptr) {
            continue;
        }
        ++normal;
        ASSERT_NE(man->manCfg, nullptr);
        EXPECT_EQ(man->manCfg->BrickNum, 0) << man->ID();
        EXPECT_EQ(man->GetWrickNums(), man->manCfg->CarryNum) << man->ID();
        EXPECT_NE(man->GetWrickNums(), "0") << man->ID();
    }
    EXPECT_EQ(normal, 4);
}

TEST_F(WorkerBubblesBootTest, TheSpeedUpFillsTheBubblesTwiceAsFast) {
    GameData& data = GameDataManager::Instance().GetGameData();
    std::int64_t id = 0;
    UIWorkerWaiting* bubbles = nullptr;
    // A worker that just began a wait (a loading wait lasts about a second).
    ASSERT_TRUE(StepUntil(
        [&] {
            bubbles = UIWorkerWaiting::Find();
            for (IWorker* worker : WorkersFactory::Instance().Workers()) {
                const std::int64_t w = worker->Self()->InstanceId();
                const auto* record = bubbles != nullptr ? bubbles->Record(w) : nullptr;
                if (record != nullptr && bubbles->BubbleShown(w) && bubbles->WaitingFaceShown(w) &&
                    record->MaxWaitTime >= 0.5f && record->MaxWaitTime < 1000.0f &&
                    bubbles->Fill(w) < 0.2f) {
                    id = w;
                    return true;
                }
            }
            return false;
        },
        60.0));
    const float t0 = bubbles->Fill(id);
    Step(3);
    const float normal = bubbles->Fill(id) - t0;
    data.playerInfo.SpeedUpTime = static_cast<int>(EarningController::Instance().Now()) + 600;
    const float t1 = bubbles->Fill(id);
    Step(3);
    ASSERT_TRUE(bubbles->BubbleShown(id));
    const float fast = bubbles->Fill(id) - t1;
    ASSERT_GT(normal, 0.0f);
    EXPECT_NEAR(fast / normal, 2.0f, 0.05f);
}

}  // namespace
}  // namespace hx::testing
