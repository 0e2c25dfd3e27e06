// Exploration: the weighted draws of events and bundles, and the panel in the booted game
// reached from the HUD's exploration button: the walk, the staged event, the choices, what a
// bundle grants or takes, the ticket clock and purchase, the lock, and a close mid-walk.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/TimeController.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/config/EntityData_ExplorerEventsCfgMgr.h"
#include "data/save/CollectionBuffType.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/PlatformUnitState.h"
#include "data/save/WarPlatformInfo.h"
#include "economy/EarningController.h"
#include "engine/base/Log.h"
#include "engine/camera/RenderTexture.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/view/MeshRenderer.h"
#include "merge/UICollectionDrop.h"
#include "merge/UICollectionShowItem.h"
#include "tests/core/BootFixture.h"
#include "ui/UIAddExploreTicketlayer.h"
#include "ui/UIExploreLayer.h"
#include "ui/UITip.h"
#include "ui/UIToastRewardLayer.h"
#include "world/HouseController.h"

namespace hx::testing {
namespace {

// A random source answering by the asked range: the queued values of a range in turn, else the
// lower bound. It notes every range it was asked.
struct ScriptedRandom {
    // Keyed by the exact bounds asked for, such as {0, 99}. A range that differs by one from the
    // scripted key finds no answer and falls back to its lower bound.
    std::map<std::pair<int, int>, std::vector<int>> answers;
    std::vector<std::pair<int, int>> asked;

    // The installed lambda holds a pointer to this object, so the fixtures that own one set the
    // random source back to null in TearDown, before the object is destroyed.
    void Install() {
        UIExploreLayer::SetRandom([this](int lo, int hi) {
            // Noted before the lookup, so unscripted ranges are recorded as well.
            asked.emplace_back(lo, hi);
            auto it = answers.find({lo, hi});
            if (it == answers.end() || it->second.empty()) {
                return lo;
            }
            const int v = it->second.front();
            // Each answer is used once: with {50, 7} queued, the same range gives 50, then 7, then
            // its lower bound.
            it->second.erase(it->second.begin());
            return v;
        });
    }
};

// Exercises the static parsing and drawing functions alone, with no booted game and no panel.
class ExploreDrawTest : public ::testing::Test {
  protected:
    void SetUp() override { random.Install(); }
    void TearDown() override { UIExploreLayer::SetRandom(nullptr); }
    ScriptedRandom random;
};

TEST_F(ExploreDrawTest, BundlesAreDrawnByWeightWithTheRemainingShareRedrawn) {
    struct Case {
        const char* outcome;
        std::map<std::pair<int, int>, std::vector<int>> answers;
        std::optional<int> drawn;
        std::vector<std::pair<int, int>> asked;
    };
    // In the second case 40 misses the 30 of bundle 5 and a draw over the remaining 70 is still
    // asked for, though no bundle is left to take it, so nothing is drawn. In the third case 10 is
    // below 30, so bundle 5 is taken at once and no second range is asked for.
    const Case cases[] = {
        // 30 < 50: bundle 5 fails, the draw is made again over the remaining 70.
        {"5:30;7:70", {{{0, 99}, {50}}, {{0, 69}, {69}}}, 7, {{0, 99}, {0, 69}}},
        {"5:30", {{{0, 99}, {40}}}, std::nullopt, {{0, 99}, {0, 69}}},
        {"5:30;-1:70", {{{0, 99}, {10}}}, 5, {{0, 99}}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.outcome);
        // All cases share one source, so both the answers and the noted ranges start afresh for
        // each.
        random.answers = c.answers;
        random.asked.clear();
        EXPECT_EQ(UIExploreLayer::DrawBundle(UIExploreLayer::ParseOutcome(c.outcome)), c.drawn);
        // The ranges asked are compared as well as the result, since they show that the second
        // draw runs over 100 - 30 = 70 values, 0 to 69.
        EXPECT_EQ(random.asked, c.asked);
    }
}

TEST_F(ExploreDrawTest, ADrawOfZeroTakesTheFirstEventEvenAtWeightZero) {
    // The range runs to the full weight sum, 10, with both ends included. The first event whose
    // running total reaches the draw wins: the totals are 0, 5 and 10, so 0 takes index 0, 1 takes
    // index 1 and 10 takes index 2. An empty list gives -1.
    random.answers = {{{0, 10}, {0}}};
    EXPECT_EQ(UIExploreLayer::DrawEvent({0, 5, 5}), 0);
    random.answers = {{{0, 10}, {1}}};
    EXPECT_EQ(UIExploreLayer::DrawEvent({0, 5, 5}), 1);
    random.answers = {{{0, 10}, {10}}};
    EXPECT_EQ(UIExploreLayer::DrawEvent({0, 5, 5}), 2);
    EXPECT_EQ(UIExploreLayer::DrawEvent({}), -1);
}

TEST_F(ExploreDrawTest, UnparsableItemsAreSkippedWithAnErrorLine) {
    // Has to exist before the parsing calls, as it counts the lines logged while it is alive.
    engine::LogCapture log;
    const auto outcome = UIExploreLayer::ParseOutcome("5:;x:30;3:-4;7:20;;9");
    ASSERT_EQ(outcome.size(), 1u);
    EXPECT_EQ(outcome[0].bundleId, 7);
    EXPECT_EQ(outcome[0].weight, 20);
    // The string splits into six pieces. One is kept and four are logged, so one is dropped
    // without an error line.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ParseOutcome():skipped item"), 4);
    const auto hp = UIExploreLayer::ParseHp("1:60;-1:1;12:x;:3");
    ASSERT_EQ(hp.size(), 2u);
    EXPECT_EQ(hp[1].itemId, -1);
    // The value stays text in the parsed item, yet "12:x" above is refused. An item id of -1 is
    // accepted.
    EXPECT_EQ(hp[1].value, "1");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ParseHp():skipped item"), 2);
}

// Runs the whole game up to its menu and works the exploration panel through its buttons. Tests
// script the random source first and press afterwards, because the event is drawn during the walk
// and the bundle on the choice.
class UIExploreLayerTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        // The game is taken as booted once UIMenu exists. A failed assertion in SetUp makes
        // GoogleTest skip the test body, so the tests may rely on the menu being there.
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 20.0))
            << "the game did not boot";
        Step(30);
        // Installed only after the boot and thirty more frames, so the noted ranges hold no draws
        // from the start-up.
        random.Install();
        // Level 9 is the level at which exploring unlocks; the lock test lowers it to 8.
        Data().playerInfo.UserLevel(9);
        EventListenerManager::Instance().AddEventListener(ListenerType::OnExploreFinish, this,
                                                          [this] { ++finished; });
    }
    void TearDown() override {
        EventListenerManager::Instance().RemoveEventListener(this);
        UIExploreLayer::SetRandom(nullptr);
        BootFixture::TearDown();
    }
    static GameData& Data() { return GameDataManager::Instance().GetGameData(); }
    // Gives null for a path that does not exist. Tests that call a method on the result directly
    // rely on the path being right.
    static engine::GameObject* Named(engine::GameObject& iRoot, const std::string& iPath) {
        engine::Transform* t = iRoot.GetTransform().Find(iPath);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    // Goes through the button's own Press() and passes on whether it took the press, so false can
    // mean a missing object, a missing Button or a button that refused. Tests use this to show
    // that a second tap has no effect.
    static bool Press(engine::GameObject& iRoot, const std::string& iPath) {
        engine::GameObject* go = Named(iRoot, iPath);
        auto* button = go != nullptr ? go->GetComponent<engine::ui::Button>() : nullptr;
        return button != nullptr && button->Press();
    }
    static std::string TextOf(engine::GameObject& iRoot, const std::string& iPath) {
        engine::GameObject* go = Named(iRoot, iPath);
        auto* text = go != nullptr ? go->GetComponent<engine::ui::Text>() : nullptr;
        return text != nullptr ? text->GetText() : "<none>";
    }
    static engine::GameObject& Menu() { return *UIMgr::GetPanel("UIMenu")->GetGameObject(); }
    // Opens the panel through the HUD's exploration button and waits for its scene.
    UIExploreLayer* OpenFromHud() {
        // A non-fatal check, because a function that returns a value cannot use the fatal form. If
        // the panel never appears, the caller receives null and asserts on it.
        EXPECT_TRUE(Press(Menu(), "btn_exploreEntry"));
        StepUntil(
            [] {
                auto* p = UIMgr::GetPanel<UIExploreLayer>();
                return p != nullptr && p->Ready();
            },
            10);
        return UIMgr::GetPanel<UIExploreLayer>();
    }
    // Presses explore and waits until the drawn event shows its choices.
    bool Explore(UIExploreLayer& iPanel) {
        // Returns false when the press is refused, and also when the event does not reach its
        // choices in time. Waiting for Loading() to end as well makes sure the models can be
        // inspected.
        if (!Press(*iPanel.GetGameObject(), "btn_explore")) {
            return false;
        }
        return StepUntil(
            [&iPanel] {
                return iPanel.CurrentPhase() == UIExploreLayer::Phase::Shown && !iPanel.Loading();
            },
            10);
    }
    // The event whose running weight total first reaches the draw: the draw for row index i.
    static int DrawFor(int iIndex, int& oSum) {
        // With weights 10, 20 and 30 the running totals are 10, 30 and 60, so index 1 gives a draw
        // of 30 and oSum becomes 60. The loop goes on past the index because the whole sum is
        // needed as the upper bound. The row needs a weight above 0, otherwise an earlier row with
        // the same total would win.
        int total = 0;
        int at = 0;
        int i = 0;
        for (const auto& [id, row] : EntityData_ExplorerEventsCfgMgr::Instance().Dict()) {
            total += row->Weights;
            if (i++ == iIndex) {
                at = total;
            }
        }
        oSum = total;
        return at;
    }
    void DrawEventRow(int iIndex) {
        int sum = 0;
        const int a = DrawFor(iIndex, sum);
        // The key must equal the range the panel asks for, so this works only while every event
        // row takes part in the draw. Assigning replaces any answer left over for that range.
        random.answers[{0, sum}] = {a};
    }
    static std::string Choice(int n) {
        return "chooseGo/layout_choose/btn_choice" + std::to_string(n);
    }

    ScriptedRandom random;
    int finished = 0;
};

TEST_F(UIExploreLayerTest, TheHudButtonOpensThePanelAndAChoiceEndsTheEvent) {
    Data().exploreDataInfo.ExploreTicket(10);
    // Gives the HUD a frame to show the new ticket count.
    Step();
    EXPECT_EQ(TextOf(Menu(), "btn_exploreEntry/txt_exploreCount"), "10/10");
    EXPECT_TRUE(Named(Menu(), "btn_exploreEntry/img_redPoint")->ActiveSelf());
    EXPECT_FALSE(Named(Menu(), "btn_exploreEntry/img_lock")->ActiveSelf());
    UIExploreLayer* panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    engine::GameObject& root = *panel->GetGameObject();
    // The scene is apart from the house: its camera draws only its own layer into the texture.
    ASSERT_NE(panel->ExploreGo(), nullptr);
    ASSERT_NE(panel->Camera(), nullptr);
    EXPECT_EQ(panel->Camera()->TargetTexture(), panel->Texture());
    EXPECT_TRUE(panel->Camera()->DrawsLayer(UIExploreLayer::kExploreLayer));
    EXPECT_FALSE(panel->Camera()->DrawsLayer(0));
    // There may be no main camera; when there is one, it must not draw the exploration layer.
    if (engine::SceneCamera* house = engine::SceneCamera::Main()) {
        EXPECT_FALSE(house->DrawsLayer(UIExploreLayer::kExploreLayer));
    }
    EXPECT_FALSE(HouseController::canChangeMusic);
    EXPECT_EQ(TextOf(root, "img_ticket/txt_exploreCount"), "10/10");
    // With ten tickets nothing is recovering, so the timer is hidden. It shows once the walk has
    // spent one.
    EXPECT_FALSE(Named(root, "img_ticket/txt_time")->ActiveSelf());

    // Event 1 (a trapped worker) is drawn; both its choices show, the third is hidden.
    DrawEventRow(0);
    ASSERT_TRUE(Press(root, "btn_explore"));
    EXPECT_FALSE(Press(root, "btn_explore"));  // hidden while walking: one walk per tap
    // The ticket is spent by the press itself, not when the event appears.
    EXPECT_EQ(Data().exploreDataInfo.ExploreTicket(), 9);
    EXPECT_EQ(panel->CurrentPhase(), UIExploreLayer::Phase::Walking);
    Step(10);
    EXPECT_TRUE(Named(root, "txt_explore")->ActiveSelf());
    EXPECT_NE(TextOf(root, "txt_explore").find("Exploring"), std::string::npos);
    ASSERT_TRUE(StepUntil(
        [panel] {
            return panel->CurrentPhase() == UIExploreLayer::Phase::Shown && !panel->Loading();
        },
        10));
    ASSERT_TRUE(panel->EventData().has_value());
    EXPECT_EQ(panel->EventData()->ID, 1);
    EXPECT_NE(panel->EventModel(), nullptr);
    ASSERT_NE(panel->ManModel(), nullptr);
    EXPECT_EQ(panel->ManState(), WorkState::Trapped);
    EXPECT_EQ(panel->ManModel()->Layer(), UIExploreLayer::kExploreLayer);
    EXPECT_TRUE(Named(root, "chooseGo")->ActiveInHierarchy());
    EXPECT_TRUE(Named(root, Choice(1))->ActiveSelf());
    EXPECT_TRUE(Named(root, Choice(2))->ActiveSelf());
    EXPECT_FALSE(Named(root, Choice(3))->ActiveSelf());
    EXPECT_EQ(TextOf(root, Choice(1) + "/tip"), "Break the cage");
    EXPECT_NE(TextOf(root, "chooseGo/txt_content").find("cage"), std::string::npos);
    EXPECT_TRUE(Named(root, "img_ticket/txt_time")->ActiveSelf());

    // Choice 2 ("3:50;-1:50") with c = 0 draws bundle 3: one ticket, granted by the toast list.
    random.answers[{0, 99}] = {0};
    ASSERT_TRUE(Press(root, Choice(2)));
    EXPECT_FALSE(Press(root, Choice(2)));  // one answer per event
    EXPECT_EQ(finished, 1);
    EXPECT_EQ(panel->CurrentPhase(), UIExploreLayer::Phase::Idle);
    EXPECT_FALSE(panel->EventData().has_value());
    // -1 stands for no worker and no collection. The panel's state is cleared within the press,
    // while its models are checked only after two more frames.
    EXPECT_EQ(panel->ManId(), -1);
    EXPECT_EQ(panel->CollectionId(), -1);
    Step(2);
    EXPECT_EQ(panel->EventModel(), nullptr);
    EXPECT_EQ(panel->ManModel(), nullptr);
    EXPECT_TRUE(Named(root, "btn_explore")->ActiveSelf());
    EXPECT_FALSE(Named(root, "chooseGo")->ActiveSelf());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIToastRewardLayer>() != nullptr; }, 2));
    // One of ten was spent and bundle 3 gives one back. The count is read only once the reward
    // toast is open.
    EXPECT_EQ(Data().exploreDataInfo.ExploreTicket(), 10);
    // The toast is given time to bring up its lines before they are read.
    Step(20);
    const auto lines = UIMgr::GetPanel<UIToastRewardLayer>()->ShownLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "You found a map: one more trip!");
    EXPECT_EQ(lines[1], "Tickets + 1");
}

TEST_F(UIExploreLayerTest, AChoiceThatDrawsNothingTipsAndForgetsTheWorker) {
    UIExploreLayer* panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    DrawEventRow(7);  // event 8: "2:50;-1:50", a hurt worker
    ASSERT_TRUE(Explore(*panel));
    EXPECT_EQ(panel->ManState(), WorkState::Hurt);
    EXPECT_GT(panel->ManId(), 0);
    // 99 misses the 50 of bundle 2, which leaves a share of 50. The 0 from that second draw then
    // lands on the -1 entry, the one that grants nothing.
    random.answers[{0, 99}] = {99};
    random.answers[{0, 49}] = {0};
    ASSERT_TRUE(Press(*panel->GetGameObject(), Choice(1)));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UITip>() != nullptr; }, 2));
    EXPECT_EQ(UIMgr::GetPanel<UITip>()->ShownText(), "Nothing happened");
    EXPECT_EQ(panel->ManId(), -1);
    EXPECT_FALSE(panel->EventData().has_value());
}

TEST_F(UIExploreLayerTest, TheQuizRightAnswerAlwaysCarriesTheFirstOutcome) {
    for (const int order : {1, 0}) {
        SCOPED_TRACE(order);
        UIExploreLayer* panel = OpenFromHud();
        ASSERT_NE(panel, nullptr);
        DrawEventRow(4);  // event 5, the quiz: Reward1 "5:100", Reward2 "7:100"
        // The draw over {0, 1} decides the order of the two answers: 1 puts the right one first, 0
        // puts it second.
        random.answers[{0, 1}] = {order};
        ASSERT_TRUE(Explore(*panel));
        ASSERT_TRUE(panel->EventData().has_value());
        // A reference into the panel's own event data, used only until the panel is closed at the
        // end of the round.
        const EntityData_ExplorerEventsCfg& e = *panel->EventData();
        ASSERT_GT(panel->CollectionId(), 0);
        const std::string right = "Explore_Right_" + std::to_string(panel->CollectionId());
        const bool rightFirst = e.Choice1 == right;
        EXPECT_EQ(rightFirst, order == 1);
        // The outcome travels with its answer: wherever the right answer stands, it carries
        // "5:100", and the wrong one carries "7:100".
        EXPECT_EQ(rightFirst ? e.Reward1 : e.Reward2, "5:100");
        EXPECT_EQ(rightFirst ? e.Reward2 : e.Reward1, "7:100");
        // The table keeps its own order.
        EXPECT_EQ(EntityData_ExplorerEventsCfgMgr::Instance().GetDataByID(5)->Reward1, "5:100");
        ASSERT_NE(panel->CollectionModel(), nullptr);
        // The found collection shows in its own colours, not the grey of one not yet activated.
        auto* look = panel->CollectionModel()->GetComponent<UICollectionShowItem>();
        ASSERT_NE(look, nullptr);
        EXPECT_EQ(look->Status(), CollectionShowStatus::Activated);
        const auto* piece = panel->CollectionModel()
                                ->GetTransform()
                                .Find("piece")
                                ->GetGameObject()
                                .GetComponent<engine::MeshRenderer>();
        ASSERT_NE(piece, nullptr);
        EXPECT_NE(piece->Colour(), UICollectionShowItem::Grey(piece->Colour()));
        // Turning the same piece grey shows that the colour check above can fail, that is, that
        // grey differs from the piece's own colour.
        look->Status(CollectionShowStatus::UnActivated);
        EXPECT_EQ(piece->Colour(), UICollectionShowItem::Grey(piece->Colour()));
        // The next round opens the panel from the HUD again, so this one is closed and given two
        // frames to go.
        panel->PressClose();
        Step(2);
    }
}

// A found piece: the drop panel's video triples the record the exploration's list then pays,
// once, after the panel has closed.
TEST_F(UIExploreLayerTest, AFoundPieceTripledByTheVideoIsPaidTripledOnce) {
    UIExploreLayer* panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    // Event 6 stages a found collection; its one choice here leads to bundle 6, one piece.
    auto row = EntityData_ExplorerEventsCfgMgr::Instance().GetDataByID(6);
    ASSERT_NE(row, nullptr);
    // The row belongs to the shared table, so the change is undone right after the event is staged
    // and before the assertion on the result, which could leave the test early. The press further
    // down still leads to bundle 6, because the panel works on its own copy of the event.
    const std::string kept = row->Reward1;
    row->Reward1 = "6:100";
    DrawEventRow(5);
    const bool shown = Explore(*panel);
    row->Reward1 = kept;
    ASSERT_TRUE(shown);
    const int id = panel->CollectionId();
    ASSERT_GT(id, 0);
    // Refers to the saved entry itself, so Num below reflects what the game has paid. A collection
    // missing from the save would make at() throw.
    CollectionItem& item = Data().playerInfo.Collections.at(id);
    const int before = item.Num;
    ASSERT_TRUE(Press(*panel->GetGameObject(), Choice(1)));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UICollectionDrop>() != nullptr; }, 3));
    Step(2);
    EXPECT_EQ(item.Num, before);  // the panel pays nothing itself
    engine::GameObject& drop = *UIMgr::GetPanel<UICollectionDrop>()->GetGameObject();
    ASSERT_TRUE(Press(drop, "img_box/btn_adGet"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UICollectionDrop>() == nullptr; }, 5));
    Step(10);
    // The bundle holds one piece and the video triples it, so exactly 3 are added; a further
    // payment on top would exceed that.
    EXPECT_EQ(item.Num, before + 3);
}

TEST_F(UIExploreLayerTest, ALosingGoldBundleListsWhatWasTaken) {
    EarningController& earning = EarningController::Instance();
    WarPlatformInfo* board = Data().GetMergeItemsInfo();
    ASSERT_NE(board, nullptr);
    ASSERT_FALSE(board->unitInfoList.empty());
    // Puts a unit on the board so that there is income to lose. Earnings are decimal strings,
    // hence the comparison with "0".
    board->unitInfoList[0].ItemId = 1005;
    board->unitInfoList[0].State = PlatformUnitState::Used;
    ASSERT_NE(earning.getWorkEarning(30), "0") << "the board earns nothing";
    UIExploreLayer* panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    DrawEventRow(1);  // event 2: choice 1 "2:60;4:40"
    ASSERT_TRUE(Explore(*panel));
    // c = 70 misses bundle 2 (60), the redraw in [0, 40) takes bundle 4: lose 30 s of income.
    random.answers[{0, 99}] = {70};
    random.answers[{0, 39}] = {39};
    earning.AddCollectionBuffByType(static_cast<int>(CollectionBuffType::goldInExplore), 1.0f);
    // Read after the buff is added and before the press. The expected loss is this figure as it
    // stands, with no factor applied for the buff.
    const std::string income = earning.getWorkEarning(30);
    // Set to a known amount so that the remainder can be worked out with the same string
    // arithmetic.
    Data().playerInfo.SetGold("1000000000000");
    ASSERT_TRUE(Press(*panel->GetGameObject(), Choice(1)));
    EXPECT_EQ(Data().playerInfo.GetGold(), NumberUtil::GalaxySub("1000000000000", income));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIToastRewardLayer>() != nullptr; }, 2));
    Step(20);
    const auto lines = UIMgr::GetPanel<UIToastRewardLayer>()->ShownLines();
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0], "Bandits! You lost some coins.");
    EXPECT_EQ(lines[1], "Coins - " + NumberUtil::UnitFormat(income));
    // The controller is a singleton that lives beyond this test, so the buff is taken back by
    // adding its negative.
    earning.AddCollectionBuffByType(static_cast<int>(CollectionBuffType::goldInExplore), -1.0f);
}

TEST_F(UIExploreLayerTest, BelowTheUnlockLevelTheButtonShowsTheLockAndTheLevel) {
    Data().playerInfo.UserLevel(8);
    // A full set of tickets, so the missing red point below is due to the level and not to an
    // empty count.
    Data().exploreDataInfo.ExploreTicket(10);
    Step();
    EXPECT_TRUE(Named(Menu(), "btn_exploreEntry/img_lock")->ActiveSelf());
    EXPECT_FALSE(Named(Menu(), "btn_exploreEntry/img_redPoint")->ActiveSelf());
    ASSERT_TRUE(Press(Menu(), "btn_exploreEntry"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UITip>() != nullptr; }, 2));
    EXPECT_EQ(UIMgr::GetPanel<UITip>()->ShownText(), "Exploring unlocks at level 9");
    EXPECT_EQ(UIMgr::GetPanel<UIExploreLayer>(), nullptr);
}

TEST_F(UIExploreLayerTest, ClosingMidWalkFreesTheSceneAndTheTexture) {
    UIExploreLayer* panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    // Counted while the panel is open, so its own texture is included and the close must bring the
    // number down by one.
    const int inUse = engine::RenderTexture::TemporaryInUseCount();
    // Handles instead of plain pointers, because they read as null after the object is destroyed
    // and can still be asked about it then.
    engine::Handle<engine::RenderTexture> texture(panel->Texture());
    engine::Handle<engine::GameObject> scene(panel->ExploreGo());
    ASSERT_NE(texture.Get(), nullptr);
    ASSERT_TRUE(Press(*panel->GetGameObject(), "btn_explore"));
    Step(15);
    ASSERT_EQ(panel->CurrentPhase(), UIExploreLayer::Phase::Walking);
    // Taken after the walk has spent its ticket: closing neither gives it back nor spends another.
    const int tickets = Data().exploreDataInfo.ExploreTicket();
    ASSERT_TRUE(Press(*panel->GetGameObject(), "btn_close"));
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIExploreLayer>(), nullptr);
    EXPECT_EQ(scene.Get(), nullptr);
    // Either outcome will do: the texture object is gone, or it still exists but has been
    // released.
    EXPECT_TRUE(texture.Get() == nullptr || texture.Get()->IsReleased());
    EXPECT_EQ(engine::RenderTexture::TemporaryInUseCount(), inUse - 1);
    EXPECT_TRUE(HouseController::canChangeMusic);
    // The walk's draw never comes: no event model is made after the close.
    Step(90);
    EXPECT_EQ(app->GetScene().Find("Explore_Pic_1"), nullptr);
    EXPECT_EQ(Data().exploreDataInfo.ExploreTicket(), tickets);
}

TEST_F(UIExploreLayerTest, TicketsRecoverBelowTenAndCanBeBought) {
    TimeController& clock = TimeController::Instance();
    ExploreDataInfo& explore = Data().exploreDataInfo;
    explore.ExploreTicket(10);
    explore.RecoverTicketTime(0);
    // With ten tickets the recovery time must stay at 0 even while the clock runs.
    for (int i = 0; i < 5; ++i) {
        clock.GameUpdate(1.0f);
    }
    EXPECT_EQ(explore.RecoverTicketTime(), 0);
    explore.ExploreTicket(9);
    // A ticket takes 1800 updates of one second, half an hour. After 1799 the count is still 9;
    // the next one makes it 10 and sets the recovery time back to 0.
    for (int i = 0; i < 1799; ++i) {
        clock.GameUpdate(1.0f);
    }
    EXPECT_EQ(explore.ExploreTicket(), 9);
    clock.GameUpdate(1.0f);
    EXPECT_EQ(explore.ExploreTicket(), 10);
    EXPECT_EQ(explore.RecoverTicketTime(), 0);

    // With no ticket the explore button offers more.
    explore.ExploreTicket(0);
    UIExploreLayer* panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Press(*panel->GetGameObject(), "btn_explore"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIAddExploreTicketlayer>() != nullptr; }, 2));
    // The press opened the offer instead of starting a walk.
    EXPECT_EQ(panel->CurrentPhase(), UIExploreLayer::Phase::Idle);
    auto* buy = UIMgr::GetPanel<UIAddExploreTicketlayer>();
    // The count is set while the offer is open. Buying adds 5 tickets for 10 gems: 8 becomes 13,
    // and 25 gems become 15. Ten limits only the recovery, not a purchase.
    explore.ExploreTicket(8);
    Data().playerInfo.Gem(25);
    ASSERT_TRUE(Press(*buy->GetGameObject(), "img_box/btn_gemGet"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIAddExploreTicketlayer>() == nullptr; }, 2));
    EXPECT_EQ(explore.ExploreTicket(), 13);
    EXPECT_EQ(Data().playerInfo.Gem(), 15);
    // Above ten the clock leaves the count alone.
    clock.GameUpdate(1.0f);
    EXPECT_EQ(explore.ExploreTicket(), 13);
    EXPECT_EQ(explore.RecoverTicketTime(), 0);
}

TEST_F(UIExploreLayerTest, TheTopBarTicketButtonOffersTicketsWhileExploring) {
    UIExploreLayer* panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    // Lets the top bar settle into its exploration state, where the ticket button is found.
    Step(5);
    engine::GameObject& top = *UIMgr::GetPanel("UITopLayer")->GetGameObject();
    ASSERT_TRUE(Press(top, "layer_state/layer_exploreBG/btn_addTicket"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIAddExploreTicketlayer>() != nullptr; }, 2));
}

TEST_F(UIExploreLayerTest, WithoutEventsOrCollectionsNoTicketIsSpentOnNothing) {
    UIExploreLayer* panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    const int tickets = Data().exploreDataInfo.ExploreTicket();
    // No Collection rows: the quiz and the found collection (events 5 and 6) are left out of
    // the draw, the others keep their weights.
    EntityData_CollectionCfgMgr::Reset();
    int sum = 0;
    // Called only for the sum; the draw it returns is not needed. The sum still includes every
    // event row, so the two events that need a collection are subtracted next.
    DrawFor(0, sum);
    const int withoutCollections =
        sum - EntityData_ExplorerEventsCfgMgr::Instance().GetDataByID(5)->Weights -
        EntityData_ExplorerEventsCfgMgr::Instance().GetDataByID(6)->Weights;
    // No answer is scripted for the reduced range, so the draw is its lower bound, 0, which takes
    // the first event still taking part.
    ASSERT_TRUE(Explore(*panel));
    // The noted ranges must contain the reduced one, which proves that both weights were left out
    // of the sum and not just avoided by this draw.
    EXPECT_NE(
        std::find(random.asked.begin(), random.asked.end(), std::make_pair(0, withoutCollections)),
        random.asked.end());
    ASSERT_TRUE(panel->EventData().has_value());
    EXPECT_NE(panel->EventData()->Type, 5);
    EXPECT_EQ(Data().exploreDataInfo.ExploreTicket(), tickets - 1);
    panel->PressClose();
    Step(2);

    // No event rows at all: a tip, and the ticket stays.
    EntityData_ExplorerEventsCfgMgr::Reset();
    panel = OpenFromHud();
    ASSERT_NE(panel, nullptr);
    ASSERT_TRUE(Press(*panel->GetGameObject(), "btn_explore"));
    // Checked without stepping a frame: the press is turned down at once.
    EXPECT_EQ(panel->CurrentPhase(), UIExploreLayer::Phase::Idle);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UITip>() != nullptr; }, 2));
    EXPECT_EQ(UIMgr::GetPanel<UITip>()->ShownText(), "There is nowhere to explore right now");
    // Still one below the starting count, from the first walk; the refused press took nothing.
    EXPECT_EQ(Data().exploreDataInfo.ExploreTicket(), tickets - 1);
}

}  // namespace
}  // namespace hx::testing
