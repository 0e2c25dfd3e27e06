// Workshop queues: idle points, moving up, the way in and the nearest occupied point behind.
#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "tasks/WorkShop.h"
#include "tests/tasks/TaskFixture.h"

namespace hx::test {
namespace {

// Builds a queue of three points at x = 0, 1 and 2 with three workers, and checks which point the
// shop hands back for each state of occupation. Points come back as pointers, so the tests turn
// them into indices and compare numbers, with -1 for none. Workers are registered with Enter and
// removed with Leave, and bad indices are checked through the captured log. An empty shop covers
// the results without points.
class WorkShopTest : public TaskFixture {
  protected:
    void SetUp() override {
        TaskFixture::SetUp();
        std::vector<StandByPoint> points;
        // Index and x coordinate are equal, so a way or a closest point can be read directly as
        // positions.
        for (int i = 0; i < 3; ++i) {
            points.push_back({i, 0, 0.0f, glm::vec3(static_cast<float>(i), 0, 0)});
        }
        shop_.Init(points);
        for (int i = 0; i < 3; ++i) {
            // The name is built by appending: GCC 12 at -O3 warns (-Wrestrict) of "w" + text.
            std::string name("w");
            name.append(std::to_string(i));
            workers_.push_back(MakeWorker(glm::vec3(0.0f), name));
        }
    }
    // Puts one worker on each listed position.
    void Occupy(std::initializer_list<int> positions) {
        // Each call hands out workers from the first again and needs one per position, so at most
        // three positions fit. A second call in one test would register worker 0 twice.
        std::size_t k = 0;
        for (int p : positions) {
            shop_.Enter(p, workers_[k++]);
        }
    }
    int PositionOf(const WorkPoint* p) const {
        // The subtraction holds only for a pointer into this shop's own Points, so results from
        // another shop are compared with nullptr directly.
        return p == nullptr ? -1 : static_cast<int>(p - shop_.Points.data());
    }
    WorkShop shop_;
    std::vector<TestWorker*> workers_;
};

TEST_F(WorkShopTest, IdlePointsAreTheLeastOccupiedFirstOrLast) {
    EXPECT_EQ(shop_.GetLeastWorkersPointCount(), 0);
    EXPECT_EQ(PositionOf(shop_.GetIdleWorkPoint(true)), 0);
    EXPECT_EQ(PositionOf(shop_.GetIdleWorkPoint(false)), 2);
    // Points 1 and 2 now tie at zero workers: true picks the first of the tie, false the last.
    Occupy({0});
    EXPECT_EQ(PositionOf(shop_.GetIdleWorkPoint(true)), 1);
    EXPECT_EQ(PositionOf(shop_.GetIdleWorkPoint(false)), 2);
    WorkShop empty;
    EXPECT_EQ(empty.GetLeastWorkersPointCount(), -1);
    EXPECT_EQ(empty.GetIdleWorkPoint(true), nullptr);
}

TEST_F(WorkShopTest, NextEnterPoint) {
    struct Case {
        std::vector<int> occupied;
        int from;
        bool includeCur;
        int expected;
        bool warns;
    };
    // With point 1 taken, a search from 1 moves on to 2. With the head, 2, taken it stays at 2 and
    // warns. From 5 the result is none if the current point counts, otherwise the head, both with
    // a warning.
    const Case cases[] = {
        {{}, 1, true, 1, false}, {{1}, 1, true, 2, false}, {{2}, 2, true, 2, true},
        {{}, 5, true, -1, true}, {{}, 5, false, 2, true},  {{}, 0, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "from " << c.from << " include " << c.includeCur);
        for (WorkPoint& p : shop_.Points) {
            // The cases share one shop, so workers left from the previous case would change the
            // next result.
            p.Workers.clear();
        }
        std::size_t k = 0;
        for (int p : c.occupied) {
            shop_.Enter(p, workers_[k++]);
        }
        engine::LogCapture log;
        EXPECT_EQ(PositionOf(shop_.GetNextEnterPoint(c.from, c.includeCur)), c.expected);
        EXPECT_EQ(log.Count(engine::LogLevel::Warning, "GetNextEnterPoint():占点位置越界") > 0,
                  c.warns);
    }
}

TEST_F(WorkShopTest, TheHeadWarnsWithTheNumberPastIt) {
    Occupy({2});
    engine::LogCapture log;
    shop_.GetNextEnterPoint(2, true);
    EXPECT_TRUE(log.Contains("占点位置越界!!!(3/3)"));
}

TEST_F(WorkShopTest, EnterWayRunsFromStartToTheClampedDestination) {
    auto xs = [](const std::deque<glm::vec3>& way) {
        std::vector<float> out;
        for (const glm::vec3& p : way) {
            out.push_back(p.x);
        }
        return out;
    };
    // The destination comes first, then the start: 9 is cut to 2, giving 1, 2. A start beyond the
    // destination gives an empty way.
    EXPECT_EQ(xs(shop_.GetEnterWayToDestPos(9, 1)), (std::vector<float>{1, 2}));
    EXPECT_EQ(xs(shop_.GetEnterWayToDestPos(0, 0)), (std::vector<float>{0}));
    EXPECT_TRUE(shop_.GetEnterWayToDestPos(0, 2).empty());
}

TEST_F(WorkShopTest, PrevPointIsTheNearestOccupiedAtOrBehind) {
    // With nobody registered the search falls back to point 0; only a negative index gives null.
    EXPECT_EQ(PositionOf(shop_.GetPrevPoint(nullptr, 2)), 0);
    Occupy({0});
    EXPECT_EQ(PositionOf(shop_.GetPrevPoint(nullptr, 2)), 0);
    shop_.Enter(2, workers_[1]);
    EXPECT_EQ(PositionOf(shop_.GetPrevPoint(nullptr, 2)), 2);
    EXPECT_EQ(PositionOf(shop_.GetPrevPoint(nullptr, 9)), 2);
    EXPECT_EQ(shop_.GetPrevPoint(nullptr, -1), nullptr);
}

TEST_F(WorkShopTest, RegistrationsByPositionAndTheirErrors) {
    engine::LogCapture log;
    shop_.Enter(7, workers_[0]);
    EXPECT_TRUE(log.Contains("Enter():位置索引超过上限(Index:7)!!!,当前工作点位置总数为3!!"));
    EXPECT_FALSE(shop_.IsWorkerExist(workers_[0]));
    shop_.Enter(1, workers_[0]);
    // The repeated entry is refused with a warning, so the count stays at 1.
    shop_.Enter(1, workers_[0]);
    EXPECT_EQ(shop_.Points[1].WorkerCount(), 1u);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "该工人已经入驻该节点了！！(Worker:w0)"), 1);
    EXPECT_TRUE(shop_.IsWorkerAtPosByIndex(workers_[0], 1));
    EXPECT_TRUE(shop_.IsAnyBodyAtNextEnterPos(1, true) == false);
    EXPECT_TRUE(shop_.IsAnyBodyAtNextEnterPos(0, false));
    shop_.Leave(1, workers_[0]);
    shop_.Leave(1, workers_[0]);
    EXPECT_FALSE(shop_.IsWorkerExist(workers_[0]));
    shop_.Leave(8, workers_[0]);
    EXPECT_TRUE(log.Contains("Leave():位置索引超过上限(Index:8)"));
    EXPECT_FALSE(shop_.IsWorkerAtPosByIndex(workers_[0], 4));
    EXPECT_TRUE(log.Contains("IsWorkerAtPosByIndex():位置索引越界！！(PosIndex:4 MaxCount:3)"));
}

TEST_F(WorkShopTest, MaxPositionAndTheEnds) {
    EXPECT_EQ(shop_.GetMaxPosIndex(), 2);
    EXPECT_TRUE(shop_.IsAtMaxPos(2));
    EXPECT_TRUE(shop_.IsAtLastPos(0));
    EXPECT_FALSE(shop_.IsAtLastPos(1));
    WorkShop empty;
    // Without points the maximum is 0, not -1, so position 0 still counts as the end.
    EXPECT_EQ(empty.GetMaxPosIndex(), 0);
    EXPECT_TRUE(empty.IsAtMaxPos(0));
    // 1.5 lies equally far from points 1 and 2, and the tie goes to the later one.
    EXPECT_EQ(PositionOf(shop_.GetClosestPos(glm::vec3(1.5f, 0, 0))), 2);
}

TEST_F(WorkShopTest, ADestroyedWorkerDoesNotStayRegistered) {
    Occupy({1});
    // No Leave is called. Were the dead worker still counted, the search from 1 would move on to
    // 2.
    engine::DestroyImmediate(workers_[0]->GetGameObject());
    EXPECT_EQ(PositionOf(shop_.GetNextEnterPoint(1, true)), 1);
}

}  // namespace
}  // namespace hx::test
