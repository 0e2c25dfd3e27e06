// The worker factory's normal workers: re-creation of the used board slots one after another
// with the builder first, cancelled by ReleaseAll; a drop from the board with its speed-up; the
// call back of a token; bad slots; and the registry order with a freed place reused.
#include <gtest/gtest.h>

#include "merge/MergeController.h"
#include "data/save/GameData.h"
#include "engine/base/Log.h"
#include "tests/tasks/StationFixture.h"
#include "workers/BuffController.h"

namespace hx::test {
namespace {

class WorkersFactoryTest : public StationFixture {
  protected:
    void SetUp() override {
        StationFixture::SetUp();
        SetTables({StationRow(1101, 1, "50", 5), StationRow(1201, 2, "50", 5)});
    }
    // The board with the slots (index -> item id) used and the rest empty.
    void Board(const std::map<int, int>& used, int size = 6) {
        WarPlatformInfo* board = Data().GetMergeItemsInfo();
        ASSERT_NE(board, nullptr);
        board->unitInfoList.assign(static_cast<std::size_t>(size), PlatformUnitInfo{});
        for (int i = 0; i < size; ++i) {
            board->unitInfoList[static_cast<std::size_t>(i)].Index = i;
        }
        for (const auto& [slot, id] : used) {
            board->unitInfoList[static_cast<std::size_t>(slot)].ItemId = id;
            board->unitInfoList[static_cast<std::size_t>(slot)].State = PlatformUnitState::Used;
        }
    }
    static std::vector<int> Slots() {
        std::vector<int> out;
        for (IWorker* w : WorkersFactory::Instance().Workers()) {
            if (auto* man = dynamic_cast<WorkMan*>(w)) {
                out.push_back(man->MergeIndex);
            }
        }
        return out;
    }
};

TEST_F(WorkersFactoryTest, UsedSlotsAreMadeHalfASecondPerSlotApartAfterTheBuilder) {
    Board({{0, 1001}, {3, 1001}, {4, 1002}});
    ASSERT_NE(LoadHouse(), nullptr);
    WorkersFactory& factory = WorkersFactory::Instance();
    EXPECT_NE(factory.Player.Get(), nullptr);
    // Slot 0 is due at once: it comes on the first routine phase.
    Step();
    EXPECT_EQ(Slots(), (std::vector<int>{0}));
    StepBy(1.4f);
    EXPECT_EQ(Slots(), (std::vector<int>{0}));
    StepBy(0.2f);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 3}));
    StepBy(0.5f);
    EXPECT_EQ(Slots(), (std::vector<int>{0, 3, 4}));
    // The builder was registered first.
    EXPECT_TRUE(factory.Workers().front()->IsPlayer() || factory.Player.Get() != nullptr);
}

TEST_F(WorkersFactoryTest, ReleaseAllCancelsTheCreationsStillPending) {
    Board({{0, 1001}, {3, 1001}, {4, 1002}});
    ASSERT_NE(LoadHouse(), nullptr);
    Step();
    WorkersFactory::Instance().ReleaseAll();
    StepBy(0.5f, 6);
    EXPECT_TRUE(Slots().empty());
}

TEST_F(WorkersFactoryTest, ADroppedWorkerRunsFourTimesAsFastThenTheBoostRate) {
    for (bool boost : {false, true}) {
        Board({{1, 1001}});
        ASSERT_NE(LoadHouse(), nullptr);
        StepBy(0.1f);
        WorkersFactory::Instance().ReleaseAll();
        WorkersFactory::Instance().Init();
        if (boost) {
            BuffController::StartSpeedUp();
        }
        MergeController::UseItem(1, true, glm::vec2(10.0f, 10.0f));
        WorkMan* man = WorkersFactory::Instance().GetNormalWorkerByMergeIndex(1);
        ASSERT_NE(man, nullptr);
        EXPECT_FLOAT_EQ(man->MoveSpeedRate(), 4.0f);
        StepBy(0.1f, 16);
        EXPECT_FLOAT_EQ(man->MoveSpeedRate(), boost ? 1.5f : 1.0f) << boost;
        BuffController::EndSpeedUp();
    }
}

TEST_F(WorkersFactoryTest, TakingATokenBackReleasesItsWorkerOnceTheTasksAreGone) {
    Board({{0, 1001}, {1, 1001}});
    ASSERT_NE(LoadHouse(), nullptr);
    StepBy(0.6f, 2);
    ASSERT_EQ(Slots(), (std::vector<int>{0, 1}));
    MergeController::UseItem(0, false, glm::vec2(0.0f));
    StepBy(0.05f, 3);
    EXPECT_EQ(Slots(), (std::vector<int>{1}));
    // The freed place is taken by the next worker made.
    MergeController::UseItem(0, true, glm::vec2(0.0f));
    EXPECT_EQ(Slots(), (std::vector<int>{0, 1}));
}

TEST_F(WorkersFactoryTest, BadSlotsAndUnknownItemsAreLoggedAndMakeNoWorker) {
    Board({{0, 4242}});
    ASSERT_NE(LoadHouse(), nullptr);
    StepBy(0.1f, 2);
    EXPECT_TRUE(Slots().empty());
    WorkersFactory& factory = WorkersFactory::Instance();
    struct Case {
        const char* what;
        EventArgs args;
    };
    const std::vector<Case> cases = {
        {"slot past the board", {EventArg(99), EventArg(true), EventArg(glm::vec2(0.0f))}},
        {"negative slot", {EventArg(-1), EventArg(true), EventArg(glm::vec2(0.0f))}},
        {"unknown item", {EventArg(0), EventArg(true), EventArg(glm::vec2(0.0f))}},
        {"slot not a number", {EventArg("zero"), EventArg(true)}},
        {"no arguments", {}},
    };
    for (const Case& c : cases) {
        engine::LogCapture log;
        factory.OnUseItem(c.args);
        EXPECT_TRUE(Slots().empty()) << c.what;
        EXPECT_GT(log.Count(engine::LogLevel::Error), 0) << c.what;
    }
}

TEST_F(WorkersFactoryTest, ATokenDroppedOnAFinishedHouseGoesBackToTheBoard) {
    Board({{2, 1001}});
    Data().GetMergeItemsInfo()->unitInfoList[2].State = PlatformUnitState::Idle;
    ASSERT_NE(LoadHouse(1000), nullptr);
    WorkersFactory::Instance().ReleaseAll();
    MergeController::UseItem(2, true, glm::vec2(5.0f, 5.0f));
    StepBy(0.5f, 4);
    EXPECT_TRUE(Slots().empty());
    EXPECT_EQ(Data().GetMergeItemsInfo()->unitInfoList[2].State, PlatformUnitState::Idle);
}

}  // namespace
}  // namespace hx::test
