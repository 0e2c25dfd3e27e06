// The merge board in the booted game, pressed and dragged as a player would: buying tokens with
// the buy button, merging by dragging one slot onto another, sending a token to the island, the
// slot layout, boxes (timed drops, a tap, the golden box), the buy button's states, the
// new-worker panel and the worker toasts.
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/IslandInfo.h"
#include "economy/UIGoldenBoxLayer.h"
#include "engine/input/Input.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/json/Json.h"
#include "engine/render/Image.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Frontend.h"
#include "merge/MergeController.h"
#include "merge/PlatformItem.h"
#include "merge/UIBuyBtnLayer.h"
#include "merge/UIMergeLayer.h"
#include "merge/UIUnlockWorkManLayer.h"
#include "merge/UIWorkerToastLayer.h"
#include "net/ServerUtil.h"
#include "platform/AdManager.h"
#include "platform/AdPointsController.h"
#include "platform/QelSdk.h"
#include "tests/core/BootFixture.h"
#include "workers/WorkMan.h"
#include "workers/WorkersFactory.h"

namespace hx::testing {
namespace {

using S = PlatformUnitState;
namespace fs = std::filesystem;

// Runs the booted game in fixed steps and acts on it in three ways: a scripted finger for drags,
// direct clicks on buttons found by path, and writes to the save data followed by a refresh. The
// panels exist only after Boot, so each test that uses them calls it first.
class BoardPanelTest : public BootFixture {
  protected:
    void Boot() {
        MakeApp();
        // The script moves on at the input phase of each frame, so that one app step sees one step
        // of the finger. Without this hook the drags would never reach the board.
        app->AddHook(engine::FramePhase::Input, [this] { input.BeginFrame(); });
        ASSERT_NE(GameBoot::Start(*app), nullptr);
        ASSERT_TRUE(StepUntil([] { return Buy() != nullptr && Board() != nullptr; }, 30.0))
            << "the board and its buy button did not open";
        Frames(2);
    }
    void TearDown() override {
        // The random source is static and would outlive the test, so it is cleared before the base
        // class takes the game down.
        UIMergeLayer::SetRandom(nullptr);
        BootFixture::TearDown();
    }
    void Frame() { app->Step(1.0 / 30.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // Game time and not real time. Adding 0.5 before the cast rounds to the nearest frame: 10.5 s
    // is 315 frames, 2.6 s is 78.
    void Seconds(double s) { Frames(static_cast<int>(s * 30.0 + 0.5)); }
    static UIMergeLayer* Board() { return UIMgr::GetPanel<UIMergeLayer>(); }
    static UIBuyBtnLayer* Buy() { return UIMgr::GetPanel<UIBuyBtnLayer>(); }
    static GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    static WarPlatformInfo& Slots() { return *Data().GetMergeItemsInfo(); }
    // Lays the board out (item ids, -1 empty; states Idle unless given) and rebuilds its widgets.
    void Lay(const std::vector<int>& iIds, const std::vector<S>& iStates = {}) {
        // Writes straight into the save data, so the widgets have to be rebuilt afterwards. Lists
        // may be shorter than the board, so Lay({}) empties it; ids beyond the last slot are
        // ignored, and the number of slots stays as it is.
        WarPlatformInfo& board = Slots();
        for (std::size_t i = 0; i < board.unitInfoList.size(); ++i) {
            PlatformUnitInfo& u = board.unitInfoList[i];
            u.ItemId = i < iIds.size() ? iIds[i] : -1;
            u.State = i < iStates.size() ? iStates[i] : S::Idle;
        }
        // Tokens still queued from earlier could otherwise drop into the slots just emptied.
        board.tempItemList.clear();
        Board()->RefreshGridUI();
        Frame();
    }
    // A copy, so it has to be asked for again after each step. An id of -1 is an empty slot and -2
    // the golden box.
    std::vector<int> Ids() {
        std::vector<int> out;
        for (const PlatformUnitInfo& u : Slots().unitInfoList) {
            out.push_back(u.ItemId);
        }
        return out;
    }
    // In screen pixels with y counted from the bottom; reading a picture at such a point needs a
    // flip.
    glm::vec2 SlotPoint(int i) { return Board()->GetGridPosById(i); }
    // A finger pressed at a, moved in steps to b and lifted there.
    void Drag(glm::vec2 a, glm::vec2 b) {
        // Press at step 0, six moves at steps 1 to 6 and the release at step 7; the third move is
        // halfway. The ten frames that follow outlast these eight steps, so the drop has been
        // handled when Drag returns.
        script.MouseMove(a, 0).MouseDown(a, 0);
        for (int k = 1; k <= 6; ++k) {
            script.MouseMove(a + (b - a) * (static_cast<float>(k) / 6.0f), k);
        }
        script.MouseUp(b, 7);
        Frames(10);
    }
    // Fires the click listeners directly, without a pointer or a hit test. It therefore checks
    // what a button does, not whether a finger could reach it.
    static void Press(engine::Transform* iRoot, const std::string& iPath) {
        engine::Transform* t = iRoot != nullptr ? iRoot->Find(iPath) : nullptr;
        ASSERT_NE(t, nullptr) << iPath;
        auto* button = t->GetGameObject().GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << iPath;
        button->OnClick().Invoke();
    }
    // Counts every event of that name logged so far. Where earlier steps may have logged one too,
    // a test compares with a count taken beforehand.
    static int Logged(const std::string& iName) {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            n += name == iName ? 1 : 0;
        }
        return n;
    }
    static engine::Transform* Root(Panel* p) { return &p->GetGameObject()->GetTransform(); }

    // The input keeps a pointer to the script, so the script is declared first: it is built before
    // the input and destroyed after it.
    engine::ScriptedInputSource script;
    engine::Input input{&script};
};

TEST_F(BoardPanelTest, ANewPlayerBuysMergesAndSendsAWorkerToTheIsland) {
    Boot();
    GuideManager::Instance().CompleteModule("gamestart");
    Lay({});
    Data().playerInfo.SetGold("100000");
    // Writing gold into the save does not go through the button, so it is told to look at the cost
    // again.
    Buy()->RefreshCost();
    ASSERT_TRUE(Buy()->BuyEnabled()) << Buy()->CostText();
    Press(Root(Buy()), "ani/btn_buy");
    Press(Root(Buy()), "ani/btn_buy");
    Frame();
    const int token = MergeController::getNormalBuyItemID();
    // Bought tokens fill the free slots from the left, so the pair needed for a merge lies in
    // slots 0 and 1.
    EXPECT_EQ(Ids()[0], token);
    EXPECT_EQ(Ids()[1], token);
    EXPECT_TRUE(Buy()->CheckGuideStepEnd());  // two tokens landed
    ASSERT_NE(Board()->ItemAt(0), nullptr);
    ASSERT_NE(Board()->ItemAt(1), nullptr);

    // Slot 0 dragged onto slot 1 merges.
    Drag(SlotPoint(0), SlotPoint(1));
    // The slot dragged from empties and the slot dropped on goes up by one id: two tokens 1001
    // would leave -1 and 1002.
    EXPECT_EQ(Ids()[0], -1);
    EXPECT_EQ(Ids()[1], token + 1);
    EXPECT_EQ(Board()->ItemAt(0), nullptr);
    ASSERT_NE(Board()->ItemAt(1), nullptr);
    EXPECT_EQ(Board()->ItemAt(1)->itemId, token + 1);
    // A merge can open the new-worker panel, which would lie over the board and get in the way of
    // the next drag.
    UIMgr::ClosePanel(UIUnlockWorkManLayer::NAME);
    Frames(2);

    // The merged token dragged onto the island becomes a walking worker.
    const std::string goldBefore = Data().playerInfo.GetGold();
    // The slot becomes Used and is not emptied: the token keeps its place while its worker is out.
    Drag(SlotPoint(1), glm::vec2(375.0f, 800.0f));
    EXPECT_EQ(Slots().unitInfoList[1].State, S::Used);
    bool made = false;
    for (IWorker* w : WorkersFactory::Instance().Workers()) {
        // The factory's list holds workers of several kinds, so the cast picks out the walking
        // ones. MergeIndex ties a worker to the slot it came from, here slot 1.
        if (auto* man = dynamic_cast<WorkMan*>(w)) {
            made = made || man->MergeIndex == 1;
        }
    }
    EXPECT_TRUE(made);
    // Gold is kept as a string, so it is compared through NumberUtil and not with the string's own
    // operators, by which "9" would rank above "10". The starting value was taken before the drag,
    // so no early income is missed.
    ASSERT_TRUE(StepUntil(
        [&] {
            return NumberUtil::CompareTwoStringNum(Data().playerInfo.GetGold(), goldBefore) > 0;
        },
        120.0))
        << "the worker earned nothing";
}

TEST_F(BoardPanelTest, SlotsFollowTheLayoutTableAndDropsOnABorderGoToTheLowerSlot) {
    Boot();
    WarPlatformInfo& board = Slots();
    // The slots are resized in the data first; the refresh inside Lay then makes the board follow.
    // Each Index is written because added entries do not get one from the resize.
    board.unitInfoList.resize(7);
    for (int i = 0; i < 7; ++i) {
        board.unitInfoList[static_cast<std::size_t>(i)].Index = i;
    }
    Lay({1001, -1, 1002});
    EXPECT_EQ(Board()->SlotCount(), 7);
    engine::Transform* platform = Root(Board())->Find("img_board/img_platform");
    ASSERT_NE(platform, nullptr);
    // Ten ground objects are there whatever the number of slots; those beyond the seventh are only
    // switched off.
    ASSERT_EQ(platform->ChildCount(), 10u);
    const auto& pos = UIMergeLayer::MergePos(7);
    for (std::size_t i = 0; i < 10; ++i) {
        engine::GameObject& ground = platform->GetChild(i)->GetGameObject();
        EXPECT_EQ(ground.ActiveSelf(), i < 7) << i;
        if (i < 7) {
            EXPECT_EQ(ground.GetComponent<engine::ui::RectTransform>()->AnchoredPosition(), pos[i]);
        }
    }
    // An index outside the board is clamped to its nearest end: 99 gives the last slot, 6, and -3
    // gives slot 0.
    EXPECT_EQ(Board()->GetGridPosById(99), Board()->GetGridPosById(6));
    EXPECT_EQ(Board()->GetGridPosById(-3), Board()->GetGridPosById(0));
    // One widget per occupied slot.
    EXPECT_NE(Board()->ItemAt(0), nullptr);
    EXPECT_EQ(Board()->ItemAt(1), nullptr);
    EXPECT_NE(Board()->ItemAt(2), nullptr);
    // The slots of a row touch nowhere, so a point between two slots' centres at the edge of
    // the first belongs to it, and a point in the gap to none.
    const glm::vec2 a = SlotPoint(0);
    EXPECT_EQ(Board()->SlotAt(a), 0);
    // 62 pixels to the right still belongs to slot 0, while the midpoint between two neighbours
    // belongs to neither, so their centres are more than 124 pixels apart.
    EXPECT_EQ(Board()->SlotAt(a + glm::vec2(62.0f, 0.0f)), 0);
    EXPECT_EQ(Board()->SlotAt((SlotPoint(0) + SlotPoint(1)) * 0.5f), -1);
}

TEST_F(BoardPanelTest, TimedDropsWaitTheirDelayAndSkipWhilePaused) {
    Boot();
    GuideManager::Instance().CompleteModule("gamestart");
    engine::json::Document list;
    ASSERT_TRUE(engine::json::JsonText::Parse(
        R"([{"cfg_id":"9","config":{"timeMin":10,"timeMax":11}}])", list));
    ServerUtil::abList = list;
    Lay({});
    Board()->BoxInterval();  // the next delay from the remote range
    // The delay is drawn from timeMin up to but not including timeMax, so the range 10 to 11
    // leaves 10 as the one possible value and the test needs no fixed random source.
    EXPECT_EQ(Board()->Delta(), 10.0f);
    Board()->PauseBox(true);
    // Six times the delay passes without a drop, and the remaining time still reads 10 afterwards:
    // a pause holds the countdown, it does not let it run out unseen.
    Seconds(60.0);
    EXPECT_EQ(Ids()[0], -1);
    Board()->PauseBox(false);
    EXPECT_EQ(Board()->Delta(), 10.0f);
    Seconds(10.5);
    EXPECT_NE(Ids()[0], -1);
    // A timed drop arrives closed and has to be opened before it can be used as a token.
    EXPECT_EQ(Slots().unitInfoList[0].State, S::InBox);
    // A range that is not one (max not above min) takes 25..34 s.
    ASSERT_TRUE(engine::json::JsonText::Parse(
        R"([{"cfg_id":"9","config":{"timeMin":10,"timeMax":10}}])", list));
    ServerUtil::abList = list;
    // The fallback delay is random, so it is drawn twenty times to make a value outside the limits
    // likely to show.
    for (int i = 0; i < 20; ++i) {
        Board()->BoxInterval();
        EXPECT_GE(Board()->Delta(), 25.0f);
        EXPECT_LE(Board()->Delta(), 34.0f);
    }
}

TEST_F(BoardPanelTest, BoxesOpenByThemselvesOrAtOnceOnATap) {
    Boot();
    GuideManager::Instance().CompleteModule("gamestart");
    Lay({});
    MergeController::GiveBoxItem(1001, BOXType::Normal);
    MergeController::GiveBoxItem(1002, BOXType::Normal);
    Frame();
    PlatformItem* first = Board()->ItemAt(0);
    ASSERT_NE(first, nullptr);
    // The count goes up when an opening has finished. The address of owner merely identifies the
    // listener; its value is not read.
    int opened = 0;
    int owner = 0;
    EventListenerManager::Instance().AddEventListener("OnOpenBoxAni", &owner,
                                                      [&opened] { ++opened; });
    engine::ui::PointerEventData tap;
    first->OnPointerClick(tap);
    first->OnPointerClick(tap);  // a second tap on an opening box
    // The state changes at the tap, while the animation is still running. The event follows at its
    // end, and the second tap must not cause another.
    EXPECT_EQ(Slots().unitInfoList[0].State, S::Idle);
    EXPECT_TRUE(first->Opening());
    Seconds(1.5);
    EXPECT_EQ(opened, 1);
    // The other box opens by itself 8 seconds after it was shown.
    EXPECT_EQ(Slots().unitInfoList[1].State, S::InBox);
    // Together with the 1.5 s above this makes 8.5 s since the box was shown, just past its 8
    // seconds. The animation then needs its own time before the second event.
    Seconds(7.0);
    EXPECT_EQ(Slots().unitInfoList[1].State, S::Idle);
    Seconds(1.5);
    EXPECT_EQ(opened, 2);
}

// A token made while the board is hidden never wakes; when it goes, it stops listening all the
// same, so a later box opening on its slot reaches only the token shown there.
TEST_F(BoardPanelTest, ATokenMadeWhileTheBoardIsHiddenStopsListeningWhenItGoes) {
    Boot();
    GuideManager::Instance().CompleteModule("gamestart");
    Lay({});
    // The panel is kept in a variable, since the same object has to be switched on again later.
    engine::GameObject* panel = Board()->GetGameObject();
    panel->SetActive(false);
    // The widget is made although the board is hidden, but under an inactive parent its waking
    // step does not run. Cleaning up must not depend on that step having happened.
    MergeController::GiveBoxItem(1001, BOXType::Normal);
    Frame();
    ASSERT_NE(Board()->ItemAt(0), nullptr);
    // The hidden board's widgets are made anew: the unwoken token goes.
    Lay({});
    Frames(2);
    EXPECT_EQ(Board()->ItemAt(0), nullptr);
    panel->SetActive(true);
    MergeController::GiveBoxItem(1002, BOXType::Normal);
    Frame();
    PlatformItem* shown = Board()->ItemAt(0);
    ASSERT_NE(shown, nullptr);
    // Opens through the controller and not through the widget, so the tokens learn of it by event.
    // A listener left behind by the first token would react to slot 0 as well.
    MergeController::OpenBoxItem(0);
    EXPECT_TRUE(shown->Opening());
    // The shown token opens and stands on its slot.
    EXPECT_TRUE(StepUntil(
        [] {
            return Slots().unitInfoList[0].State == S::Idle && Board()->ItemAt(0) != nullptr &&
                   !Board()->ItemAt(0)->Opening();
        },
        10.0));
}

TEST_F(BoardPanelTest, TheGoldenBoxWaitsForRoomAndNeverDragsOrOpensByItself) {
    Boot();
    GuideManager::Instance().CompleteModule("gamestart");
    Data().playerInfo.GoldenBoxInterval = 5;
    const int n = static_cast<int>(Slots().unitInfoList.size());
    // A full board on which just the first two tokens can merge, so the test itself decides when a
    // slot becomes free.
    std::vector<int> full(static_cast<std::size_t>(n), 1003);
    full[0] = 1001;
    full[1] = 1001;
    Lay(full);
    AdPointsController::Instance().SavePoint(EAdPointType::GoldenBox);
    Board()->TryStartGoldenBoxInterval();
    EXPECT_TRUE(Board()->GoldenWaitRunning());
    Seconds(6.0);
    // With no free slot the box is not lost: the flag records that it is due, and the next slot to
    // empty takes it at once.
    EXPECT_TRUE(Board()->IsDropImm());  // the wait ran out on a full board
    EXPECT_FALSE(MergeController::HasGoldenBox());
    MergeController::MergeItem(0, 1);  // frees slot 0 with the queue empty
    // The golden box lands within the merge call itself; the frame below is needed only for its
    // widget.
    EXPECT_EQ(Ids()[0], -2);
    EXPECT_FALSE(Board()->IsDropImm());
    EXPECT_TRUE(Slots().tempItemList.empty());
    Frame();
    auto* box = dynamic_cast<PlatformBoxItem*>(Board()->ItemAt(0));
    ASSERT_NE(box, nullptr);
    // It does not open by itself and does not drag.
    Seconds(10.0);
    EXPECT_EQ(Slots().unitInfoList[0].State, S::InBox);
    Drag(SlotPoint(0), SlotPoint(2));
    EXPECT_EQ(Ids()[0], -2);
    // A tap takes it: the slot empties and the reward panel opens; its close starts the wait.
    engine::ui::PointerEventData tap;
    box->OnPointerClick(tap);
    box->OnPointerClick(tap);
    EXPECT_EQ(Ids()[0], -1);
    Frames(3);
    Panel* reward = UIMgr::GetPanel(UIGoldenBoxLayer::NAME);
    ASSERT_NE(reward, nullptr);
    Press(Root(reward), "img_box/btn_close");
    Frames(3);
    EXPECT_EQ(UIMgr::GetPanel(UIGoldenBoxLayer::NAME), nullptr);
    EXPECT_TRUE(Board()->GoldenWaitRunning());
    // Both taps came before the panel opened, yet only the first one counts.
    EXPECT_EQ(Logged("free_delivery_click"), 1);
}

TEST_F(BoardPanelTest, TheBuyButtonGreysBelowTheCostAndAFullBarTradesForACard) {
    Boot();
    Lay({});
    const std::string cost = MergeController::GetShortcutGoldCost();
    // Gold exactly equal to the cost is enough; the button greys only below it.
    Data().playerInfo.SetGold(cost);
    Buy()->RefreshCost();
    EXPECT_TRUE(Buy()->BuyEnabled());
    const int before = Logged("coin_not_enough");
    Data().playerInfo.SetGold("0");
    Buy()->RefreshCost();
    // The second refresh finds the same shortage and must not log it again, so the count rises by
    // one and not by two.
    Buy()->RefreshCost();
    EXPECT_FALSE(Buy()->BuyEnabled());
    EXPECT_EQ(Logged("coin_not_enough"), before + 1);

    const int max = MergeController::GetMaxEnergy();
    ASSERT_GT(max, 0);
    // With an argument MergeEnergy sets the value, without one it reads it. The guest button
    // follows the change without a refresh from here.
    Data().playerInfo.MergeEnergy(max);
    EXPECT_TRUE(Buy()->GuestButtonShown());
    EXPECT_FLOAT_EQ(Buy()->EnergyFill(), 1.0f);
    Press(Root(Buy()), "ani/btn_acquireGuest");
    EXPECT_EQ(Data().playerInfo.MergeEnergy(), 0);
    EXPECT_FALSE(Buy()->GuestButtonShown());
    EXPECT_FLOAT_EQ(Buy()->EnergyFill(), 0.0f);
    EXPECT_EQ(Logged("get_islander"), 1);
    // Calls the handler directly, because the button is hidden by now. The handler has to check
    // the bar itself and not rely on the button being out of sight.
    Buy()->PressAcquireGuest();  // the bar is empty: no second card
    EXPECT_EQ(Logged("get_islander"), 1);
}

TEST_F(BoardPanelTest, TheNewWorkerPanelGivesItsBoxesOnceAndAsksForAnAdFrom1007) {
    Boot();
    GuideManager::Instance().CompleteModule("gamestart");
    engine::json::Document list;
    ASSERT_TRUE(engine::json::JsonText::Parse(
        R"([{"cfg_id":"5","config":{"cumulTime":0,"closeNewWorkUI":1}}])", list));
    ServerUtil::abList = list;
    AdManager::ResetInstance();
    struct Case {
        int id;
        bool asks;
    };
    // The limit lies between the last two cases: 1006 closes without an ad, 1007 asks for one. The
    // trace adds the id to any failure message.
    for (const Case& c : {Case{1005, false}, Case{1006, false}, Case{1007, true}}) {
        SCOPED_TRACE(c.id);
        Lay({});
        auto row = EntityData_ManCfgMgr::Instance().GetDataByID(c.id);
        ASSERT_NE(row, nullptr);
        // The manager is reset once before the loop and its counter runs on through the cases, so
        // each case looks at the difference.
        const int asked = AdManager::Instance().closeNewWorkUICount;
        auto data = std::make_shared<UIUnlockWorkManLayerData>();
        data->id = c.id;
        data->origin = c.id - 1;
        UIMgr::OpenPanel(UIUnlockWorkManLayer::NAME, data, PanelLevel::Const);
        Frames(3);
        auto* panel = UIMgr::GetPanel<UIUnlockWorkManLayer>();
        ASSERT_NE(panel, nullptr);
        EXPECT_FALSE(panel->NameText().empty());
        EXPECT_NE(panel->NameText(), row->NickName);  // a name, not its key
        Press(Root(panel), "img_bg/btn_close");
        // Both presses fall in the same frame, before the closed panel is gone, so the panel
        // itself has to remember that it has already paid out.
        panel->PressClose();  // a second press gives nothing more
        Frames(2);
        EXPECT_EQ(UIMgr::GetPanel(UIUnlockWorkManLayer::NAME), nullptr);
        // Boxes beyond the free slots wait in the queue, so both places are counted. Lay({})
        // emptied them at the start of the case, which leaves only what the panel gave.
        int boxes = 0;
        for (const PlatformUnitInfo& u : Slots().unitInfoList) {
            boxes += u.ItemId != -1 ? 1 : 0;
        }
        boxes += static_cast<int>(Slots().tempItemList.size());
        // From level 3 on, the second entry of BoxReward is the number of boxes; a lower level or
        // a shorter list gives none.
        const int expected = row->Level >= 3 && row->BoxReward.size() >= 2 ? row->BoxReward[1] : 0;
        EXPECT_EQ(boxes, expected);
        EXPECT_EQ(AdManager::Instance().closeNewWorkUICount - asked, c.asks ? 1 : 0);
    }
}

TEST_F(BoardPanelTest, SevenToastsShowFiveThenTheOtherTwoInOrder) {
    Boot();
    UIMgr::OpenPanel(UIWorkerToastLayer::NAME, PanelLevel::Toast);
    Frames(3);
    auto* toasts = UIMgr::GetPanel<UIWorkerToastLayer>();
    ASSERT_NE(toasts, nullptr);
    // All seven arrive without a frame in between, so the panel has to queue what does not fit
    // into its five places.
    for (int id = 1001; id <= 1007; ++id) {
        EventListenerManager::Instance().Trigger(ListenerType::OnWorkerToastTrigger, {id});
    }
    EXPECT_EQ(toasts->Shown(), (std::vector<int>{1001, 1002, 1003, 1004, 1005}));
    EXPECT_EQ(toasts->Waiting(), (std::vector<int>{1006, 1007}));
    Seconds(2.6);
    // The first five have run out together and the two waiting take the first places in their old
    // order. The list always has five entries, with 0 for a free place.
    EXPECT_EQ(toasts->Shown(), (std::vector<int>{1006, 1007, 0, 0, 0}));
    EXPECT_TRUE(toasts->Waiting().empty());
}

// A saved game at level 6 (the shipped level rows give it seven slots) with tokens, a box and a
// golden box, shot offscreen: the slots stand where the layout table puts seven, and each token
// shows its picture.
TEST_F(BoardPanelTest, ASevenSlotSaveShowsTheSevenSlotLayout) {
    // The first run is there to make the game write a complete save; the test then edits that save
    // and does not have to build one from nothing.
    const fs::path first = dataDir / "first.png";
    {
        std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(first, 2);
        // The frontend is confined to this block so that it is gone before the store below opens
        // the same files.
        ASSERT_EQ(frontend->Run(), 0) << frontend->Error();
    }
    EndRun();
    {
        engine::KeyValueStore store(dataDir / "data");
        engine::json::Document player;
        ASSERT_TRUE(engine::json::JsonText::Parse(store.GetString("PlayerDataInfo"), player));
        // Only the level is changed and the rest of the player's record is written back as it was
        // read.
        player["UserLevel"] = 6;
        store.SetString("PlayerDataInfo", engine::json::JsonText::Write(player));
        IslandInfo islands;
        ASSERT_TRUE(engine::json::FromJson(store.GetString("IslandInfo"), islands));
        WarPlatformInfo& board = islands.DicIslandData[1001].MergeItemsInfo;
        board.unitInfoList.clear();
        // One case of each kind: a pair, an empty slot at 3, a closed box at 5 and the golden box,
        // id -2, at 6.
        const std::vector<std::pair<int, S>> slots = {
            {1001, S::Idle}, {1001, S::Idle},  {1002, S::Idle}, {-1, S::Idle},
            {1003, S::Idle}, {1004, S::InBox}, {-2, S::InBox}};
        for (std::size_t i = 0; i < slots.size(); ++i) {
            PlatformUnitInfo u;
            u.Index = static_cast<int>(i);
            u.ItemId = slots[i].first;
            u.State = slots[i].second;
            board.unitInfoList.push_back(u);
        }
        store.SetString("IslandInfo", engine::json::ToJson(islands));
        // The second run reads from disk, so the edit has to be written out before the store
        // closes.
        ASSERT_TRUE(store.Flush());
    }
    const fs::path shot = dataDir / "merge.png";
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 4);
    ASSERT_EQ(frontend->Run(), 0) << frontend->Error();
    UIMergeLayer* board = Board();
    ASSERT_NE(board, nullptr);
    EXPECT_EQ(board->SlotCount(), 7);
    const auto& pos = UIMergeLayer::MergePos(7);
    engine::Transform* platform = Root(board)->Find("img_board/img_platform");
    ASSERT_NE(platform, nullptr);
    for (std::size_t i = 0; i < 10; ++i) {
        engine::GameObject& ground = platform->GetChild(i)->GetGameObject();
        EXPECT_EQ(ground.ActiveSelf(), i < 7) << i;
        if (i < 7) {
            EXPECT_EQ(ground.GetComponent<engine::ui::RectTransform>()->AnchoredPosition(), pos[i]);
        }
    }
    EXPECT_NE(board->ItemAt(0), nullptr);
    EXPECT_EQ(board->ItemAt(3), nullptr);
    EXPECT_NE(dynamic_cast<PlatformBoxItem*>(board->ItemAt(6)), nullptr);
    std::string error;
    std::optional<engine::Image> picture = engine::Image::LoadPng(shot.string(), &error);
    ASSERT_TRUE(picture.has_value()) << error;
    // Each slot's middle shows its token's picture or the slot's colour, not the board's.
    const glm::ivec3 boardColour(92, 64, 41);
    for (int i = 0; i < 7; ++i) {
        const glm::vec2 p = board->GetGridPosById(i);
        // Taken 40 pixels right of the slot's centre and 40 above it, since rows count from the
        // top: for y = 300 in a picture 1334 high, the row is 1333 - 300 - 40 = 993.
        const glm::ivec3 px(glm::ivec4(picture->Pixel(
            static_cast<int>(p.x) + 40, picture->Height() - 1 - static_cast<int>(p.y) - 40)));
        EXPECT_NE(px, boardColour) << "slot " << i;
    }
    // Leaves the picture outside the data folder under a fixed name, to be looked at after the
    // test. Without the overwrite option copy_file would throw on the second run.
    std::filesystem::copy_file(shot, std::filesystem::temp_directory_path() / "hx-merge-7.png",
                               std::filesystem::copy_options::overwrite_existing);
}

TEST_F(BoardPanelTest, ATokenDroppedOnTheTrashIsSoldAndTheHintWaitsForAnIdleBoard) {
    Boot();
    GuideManager::Instance().CompleteModule("gamestart");
    // Timed boxes are held back, so none lands on the board during the idle seconds below.
    Board()->PauseBox(true);
    Lay({1003, 1002});
    Data().playerInfo.SetGold("0");
    // A sale pays a tenth of the token's gold cost, so a cost of 500 gives 50. The amount is
    // formatted as the game formats it, because the gold is compared as a string.
    const std::string refund = UIHelp::CvtDouble(
        NumberUtil::ConvertToNumber(MergeController::GetGoldCost(1003)) / 10.0, true);
    // The recycle area shows only during the drag, where the buy button was.
    engine::Transform* trash = Root(Board())->Find("destroy_platform/btn_trash");
    ASSERT_NE(trash, nullptr);
    EXPECT_FALSE(Root(Board())->Find("destroy_platform")->GetGameObject().ActiveSelf());
    // The area is still hidden here, but its place on the screen can already be read, so the drag
    // can be aimed at its centre.
    const engine::ui::Rect r =
        trash->GetGameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    Drag(SlotPoint(0), glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f));
    EXPECT_EQ(Ids()[0], -1);
    EXPECT_EQ(Data().playerInfo.GetGold(), refund);
    EXPECT_EQ(Logged("recycle"), 1);

    // Ten idle seconds show the hand at the highest token; not while a worker is out.
    Seconds(10.5);
    // The sold token has left slot 0, so 1002 in slot 1 is the one the hand can point at.
    EXPECT_TRUE(Board()->WeakGuideShown());
    Board()->releaseWeakGuide();
    // The hint is released first, so that the second wait starts without one. With the token in
    // slot 1 now out as a worker, the same 10.5 seconds must bring no hand.
    MergeController::UseItem(1, true, glm::vec2(375.0f, 800.0f));
    Seconds(10.5);
    EXPECT_FALSE(Board()->WeakGuideShown());
}

TEST_F(BoardPanelTest, ANewRecordRestartsTheGoldenBoxWait) {
    Boot();
    GuideManager::Instance().CompleteModule("gamestart");
    Lay({});
    Data().playerInfo.GoldenBoxInterval = 10;
    AdPointsController::Instance().SavePoint(EAdPointType::GoldenBox);
    Board()->TryStartGoldenBoxInterval();
    Seconds(8.0);
    EventListenerManager::Instance().Trigger(ListenerType::OnUpdateMaxItem);
    Seconds(8.0);  // 16 s after the first start, 8 after the restart
    EXPECT_FALSE(MergeController::HasGoldenBox());
    // 10.5 s after the restart, just past the interval of 10.
    Seconds(2.5);
    EXPECT_TRUE(MergeController::HasGoldenBox());
    // The wait that was cut short must not log an event of its own.
    EXPECT_EQ(Logged("free_delivery_event"), 1);
}

}  // namespace
}  // namespace hx::testing
