// The drop-box button on the booted merge board: accrual up to three boxes, a tap flying one
// worker token onto the board, taps during a flight, a worker without a row, and the remote
// seconds per box.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/UIMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/DropBoxBtn.h"
#include "economy/EarningController.h"
#include "engine/json/Document.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "merge/MergeController.h"
#include "merge/UIMergeLayer.h"
#include "platform/QelSdk.h"
#include "tests/core/BootFixture.h"

namespace hx::testing {
namespace {

using S = PlatformUnitState;

class DropBoxBtnTest : public BootFixture {
  protected:
    void Boot() {
        MakeApp();
        ASSERT_NE(GameBoot::Start(*app), nullptr);
        ASSERT_TRUE(StepUntil([this] { return Btn() != nullptr; }, 30.0))
            << "the board did not open with its drop-box button";
        Step(2);
    }
    static GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    static OtherDataInfo& Other() { return Data().otherInfo; }
    static WarPlatformInfo& Slots() { return *Data().GetMergeItemsInfo(); }
    DropBoxBtn* Btn() {
        auto* board = UIMgr::GetPanel<UIMergeLayer>();
        if (board == nullptr) {
            return nullptr;
        }
        engine::Transform* t = board->GetGameObject()->GetTransform().Find("DropBoxBtn");
        return t != nullptr ? t->GetGameObject().GetComponent<DropBoxBtn>() : nullptr;
    }
    void Press() {
        engine::Transform* t = Btn()->GetGameObject()->GetTransform().Find("btn");
        ASSERT_NE(t, nullptr);
        auto* button = t->GetGameObject().GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr);
        button->OnClick().Invoke();
    }
    std::string Shown() {
        engine::Transform* t = Btn()->GetGameObject()->GetTransform().Find("txt_count");
        return t->GetGameObject().GetComponent<engine::ui::Text>()->GetText();
    }
    // Empties the board except for the first n slots, which hold the lowest worker.
    void Fill(int iFull) {
        WarPlatformInfo& board = Slots();
        for (std::size_t i = 0; i < board.unitInfoList.size(); ++i) {
            board.unitInfoList[i].ItemId =
                static_cast<int>(i) < iFull ? ConstValue::GetMinItem() : -1;
            board.unitInfoList[i].State = S::Idle;
        }
        board.tempItemList.clear();
        UIMgr::GetPanel<UIMergeLayer>()->RefreshGridUI();
    }
    static int Logged(const std::string& iName) {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            n += name == iName ? 1 : 0;
        }
        return n;
    }
};

TEST_F(DropBoxBtnTest, AccruesToThreeEvenAfterALongFrameAndShowsTheCount) {
    Boot();
    Other().DropBoxCount(0);
    Other().DropBoxCD(0.0f);
    Btn()->UpdateUI();
    // One long frame worth many boxes stops at three with nothing left over.
    app->Step(10.0 * Btn()->MaxCD());
    EXPECT_EQ(Other().DropBoxCount(), 3);
    EXPECT_FLOAT_EQ(Other().DropBoxCD(), 0.0f);
    // The count on the button changes at the end of the arrival animation.
    ASSERT_TRUE(StepUntil([this] { return !Btn()->DropAnimPlaying(); }, 3.0));
    EXPECT_EQ(Shown(), "3");
    // Up to date at three: accrual stops.
    Step(30);
    EXPECT_EQ(Other().DropBoxCount(), 3);
    EXPECT_FLOAT_EQ(Other().DropBoxCD(), 0.0f);
}

// Two arrivals close together play one arrival animation; the button catches up at its end,
// shows the box icon once one is stored and the highlight at three.
TEST_F(DropBoxBtnTest, ArrivalsShareOneAnimationAndTheDisplayCatchesUp) {
    Boot();
    Other().DropBoxCount(0);
    Other().DropBoxCD(0.0f);
    Btn()->UpdateUI();
    const auto active = [this](const char* iPath) {
        return Btn()->GetGameObject()->GetTransform().Find(iPath)->GetGameObject().ActiveSelf();
    };
    EXPECT_FALSE(active("img_btnIcon"));
    app->Step(Btn()->MaxCD() + 0.01);
    EXPECT_EQ(Other().DropBoxCount(), 1);
    EXPECT_TRUE(Btn()->DropAnimPlaying());
    EXPECT_EQ(Shown(), "0");
    // A second arrival while the first animation plays does not start another.
    Other().DropBoxCount(3);
    Btn()->UpdateCount();
    EXPECT_EQ(Shown(), "0");
    ASSERT_TRUE(StepUntil([this] { return !Btn()->DropAnimPlaying(); }, 3.0));
    EXPECT_EQ(Shown(), "3");
    EXPECT_TRUE(active("img_btnIcon"));
    EXPECT_TRUE(active("showEnoughEff"));
    // One box opened: the next needs a full interval again.
    Press();
    EXPECT_EQ(Shown(), "2");
    EXPECT_FALSE(active("showEnoughEff"));
    EXPECT_FLOAT_EQ(Other().DropBoxCD(), 0.0f);
}

TEST_F(DropBoxBtnTest, ATapFliesOneWorkerOntoTheBoardAndTapsInFlightAreIgnored) {
    Boot();
    Fill(2);
    Other().DropBoxCount(2);
    Btn()->UpdateUI();
    QelSdk::Reset();
    Press();
    EXPECT_TRUE(Btn()->IsAnim());
    EXPECT_EQ(Other().DropBoxCount(), 1);
    const int worker = MergeController::GetRandomId();
    EXPECT_EQ(Slots().unitInfoList[2].ItemId, worker);
    EXPECT_EQ(Slots().unitInfoList[2].State, S::Locking);
    EXPECT_EQ(Logged("drop_click"), 1);
    EXPECT_EQ(Logged("box_click"), 1);
    // A tap during the flight does nothing and logs nothing.
    Step(1);
    Press();
    EXPECT_EQ(Other().DropBoxCount(), 1);
    EXPECT_EQ(Logged("drop_click"), 1);
    ASSERT_TRUE(StepUntil([this] { return !Btn()->IsAnim(); }, 5.0));
    EXPECT_EQ(Slots().unitInfoList[2].State, S::Idle);
    EXPECT_EQ(Slots().unitInfoList[3].ItemId, -1);
}

TEST_F(DropBoxBtnTest, NoBoxesOrAFullBoardTakeNothing) {
    Boot();
    struct Case {
        int boxes;
        int full;  // slots already holding a token
    };
    const int slots = static_cast<int>(Slots().unitInfoList.size());
    for (const Case& c : {Case{0, 0}, Case{2, slots}}) {
        Fill(c.full);
        Other().DropBoxCount(c.boxes);
        Other().DropBoxCD(0.0f);
        Btn()->UpdateUI();
        QelSdk::Reset();
        Press();
        EXPECT_FALSE(Btn()->IsAnim()) << c.boxes;
        EXPECT_EQ(Other().DropBoxCount(), c.boxes);
        EXPECT_EQ(Logged("drop_click"), 1);
        EXPECT_EQ(Logged("box_click"), 0);
    }
}

// A drawn worker without a configuration row takes nothing: the count, the board and the button
// stay as they were, with an error line.
TEST_F(DropBoxBtnTest, AWorkerWithoutARowLeavesTheBoxAndTheButton) {
    Boot();
    Fill(0);
    Other().DropBoxCount(1);
    Btn()->UpdateUI();
    const int saved = Data().playerInfo.MaxItemId();
    // The highest reached worker far past the table: the drawn id has no row.
    Data().playerInfo.MaxItemId(ConstValue::GetMinItem() + 500);
    ASSERT_EQ(EntityData_ManCfgMgr::Instance().GetDataByID(MergeController::GetRandomId()),
              nullptr);
    Press();
    EXPECT_FALSE(Btn()->IsAnim());
    EXPECT_EQ(Other().DropBoxCount(), 1);
    EXPECT_TRUE(MergeController::GetEmptySpace().size() == Slots().unitInfoList.size());
    Data().playerInfo.MaxItemId(saved);
    Press();
    EXPECT_TRUE(Btn()->IsAnim());
    EXPECT_EQ(Other().DropBoxCount(), 0);
}

TEST(DropBoxMaxCD, RemoteBoundsOnlyWhenPositiveAndOrdered) {
    EarningController::ResetInstance();
    // Draws report their bounds.
    EarningController::Instance().SetRandom([](int lo, int hi) { return lo * 1000 + hi; });
    struct Case {
        const char* entry;  // null: no remote entry
        float expected;
    } cases[] = {
        {nullptr, 25034.0f},
        {R"({"config":{"timeMin":10,"timeMax":20}})", 10019.0f},
        {R"({"config":{"timeMin":"12","timeMax":"15"}})", 12014.0f},
        {R"({"config":{"timeMin":20,"timeMax":10}})", 25034.0f},  // inverted
        {R"({"config":{"timeMin":10,"timeMax":10}})", 25034.0f},  // empty
        {R"({"config":{"timeMin":0,"timeMax":10}})", 25034.0f},   // not positive
        {R"({"config":{"timeMin":-5,"timeMax":10}})", 25034.0f},
        {R"({"config":{"timeMin":"x","timeMax":10}})", 25034.0f},
        {R"({"config":{"timeMin":10}})", 25034.0f},
        {R"({"config":[]})", 25034.0f},
    };
    for (const Case& c : cases) {
        engine::json::Document doc;
        if (c.entry != nullptr) {
            doc = engine::json::Document::parse(c.entry);
        }
        EXPECT_FLOAT_EQ(DropBoxBtn::MaxCDFrom(c.entry != nullptr ? &doc : nullptr), c.expected)
            << (c.entry != nullptr ? c.entry : "none");
    }
    EarningController::ResetInstance();
}

}  // namespace
}  // namespace hx::testing
