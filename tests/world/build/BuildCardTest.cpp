// The build card: its state from the step, the gold and the builder, its texts, and the claim
// that pays once and only when the builder can take the step.
#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "core/EventListenerManager.h"
#include "core/Localization.h"
#include "data/save/WarPlatformInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/template/Template.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "progression/ArchivementMgr.h"
#include "tests/world/build/BuildFixture.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/ManagementBtn.h"
#include "world/UIBuildItem.h"

namespace hx::test {
namespace {

// Checks the card component and the claim function behind it against a house of four blocks in two
// steps: card 101 (blocks 0-1, 800 gold) and card 102 (blocks 2-3, 960 gold). The tests set gold,
// scene flag or builder, then read the card's widgets or the save. A successful claim moves
// BuildIndex from 0 to 2 at once, which opens card 102, while the boxes wait in AchieveRewards
// until the step is laid. Order matters: StartBuilder comes before a claim that should succeed,
// and WaitIdle plus the OnBuildStateChange event before widgets are expected to show a free
// builder.
EntityData_achievementCfg Card(int id, int condition, const std::string& need, float buff = 0.02f) {
    EntityData_achievementCfg r = Achievement(id, 1001, condition, buff, need);
    // The card shows the icon in lower case below its texture folder: Ach_Icon_1 is read back as
    // Texture/BuildingIcon/ach_icon_1.
    r.Icon = "Ach_Icon_1";
    r.Discrip = "Achievement_Desc_Step";
    r.Desc = "Achievement_Tip_1";
    // Ids and amounts are parallel lists: entry 0 of both means five boxes of item 2, found again
    // as AchieveRewards()[2] == 5 after a claim.
    r.RwdID = {2};
    r.RwdNum = {5};
    return r;
}

// Adds the two-card house but leaves the builder out, so a test that needs one calls StartBuilder
// itself.
class BuildCardTest : public BuildFixture {
  protected:
    void SetUp() override {
        BuildFixture::SetUp();
        // A card's condition is the first block of its step: 101 opens at BuildIndex 0 and 102 at
        // BuildIndex 2, where the index stands once the step of blocks 0 and 1 is reserved.
        LoadTables({StepRow(1001, kHouse, 0, 1, "3"), StepRow(1002, kHouse, 2, 3, "4")}, {}, 100,
                   "", {Card(101, 0, "800"), Card(102, 2, "960")});
        house_ = MakeHouse(
            {BuildBlock("a", 1), BuildBlock("b", 1), BuildBlock("c", 1), BuildBlock("d", 1)}, 0);
        Data().playerInfo.SetGold("0");
        // ResetBuild does not touch BuildingManager, so the flag is cleared here and again in
        // TearDown; left on by the event scene test, it would change the step texts of later
        // tests.
        BuildingManager::Instance().isEventScene = false;
    }
    void TearDown() override {
        BuildingManager::Instance().isEventScene = false;
        BuildFixture::TearDown();
    }
    // A card as the quick-build board's layout makes it.
    UIBuildItem* MakeCard() {
        // The card comes from the real layout file, so renaming a node there that the tests read
        // makes them fail.
        std::ifstream in(std::string(HALVORNIX_ASSETS_DIR) +
                         "/bundles/uiquickbuildlayer_prefab/UIQuickBuildLayer.json");
        std::stringstream text;
        text << in.rdbuf();
        nlohmann::json board = nlohmann::json::parse(text.str());
        nlohmann::json card;
        // The item node sits two levels down, as a child of one of the board's children. A box
        // without children yields an empty array and is passed over; of several nodes named item
        // the last would win.
        for (const auto& box : board["children"]) {
            for (const auto& child : box.value("children", nlohmann::json::array())) {
                if (child.value("name", "") == "item") {
                    card = child;
                }
            }
        }
        std::string error;
        std::optional<engine::Template> tpl = engine::Template::Parse(card.dump(), &error);
        // EXPECT and not ASSERT, because a gtest ASSERT needs a function that returns void. On
        // failure the method returns null, which the callers assert against.
        EXPECT_TRUE(tpl.has_value()) << error;
        engine::GameObject* go = tpl ? engine::Instantiate(*tpl, Scene()) : nullptr;
        return go != nullptr ? go->GetComponent<UIBuildItem>() : nullptr;
    }
    static engine::GameObject& Child(UIBuildItem& card, const char* path) {
        // The path is slash-separated from the card's root and must exist, since the found
        // transform is used at once.
        return card.GetGameObject()->GetTransform().Find(path)->GetGameObject();
    }
    static std::string TextOf(UIBuildItem& card, const char* path) {
        return Child(card, path).GetComponent<engine::ui::Text>()->GetText();
    }
    // In this class the name hides BuildFixture::Shown, which counts a block's bricks; a test here
    // that wants that one has to qualify it.
    static bool Shown(UIBuildItem& card, const char* path) {
        return Child(card, path).ActiveSelf();
    }

    DogHouseController* house_ = nullptr;
};

// One card object serves all the rows, so a row also checks that what the row before it left is
// undone, such as the grey of the 799 row.
TEST_F(BuildCardTest, TheCardsStateFollowsTheStepTheGoldAndTheBuilder) {
    StartBuilder();
    UIBuildItem* card = MakeCard();
    ASSERT_NE(card, nullptr);
    struct Case {
        const char* what;
        int id;
        const char* gold;
        bool claimed;
        AchivementState state;
        bool claim, grey, done, locked;
        float alpha;
    };
    const Case cases[] = {
        {"next step, gold enough", 101, "800", false, AchivementState::canAchive, true, false,
         false, false, 1.0f},
        {"next step, one coin short: greyed", 101, "799", false, AchivementState::canAchive, true,
         true, false, false, 1.0f},
        {"a later step", 102, "5000", false, AchivementState::lockState, false, false, false, true,
         0.8f},
        {"claimed", 101, "5000", true, AchivementState::Achived, false, false, true, false, 1.0f},
    };
    for (const Case& c : cases) {
        Data().playerInfo.SetGold(c.gold);
        // Marks card 101 as claimed straight in the save, so no gold is taken and BuildIndex stays
        // 0.
        if (c.claimed) {
            (*Data().playerInfo.AchieveDic())[101] = 1;
        }
        card->updateItem(c.id == 101 ? 0 : 1, c.id);
        EXPECT_EQ(card->curState, c.state) << c.what;
        EXPECT_EQ(Shown(*card, "btn_claim"), c.claim) << c.what;
        // Missing gold changes only the look: with 799 against a price of 800 the state is still
        // canAchive and the button still shows, but grey.
        EXPECT_EQ(Child(*card, "btn_claim").GetComponent<engine::ui::Image>()->IsGrey(), c.grey)
            << c.what;
        EXPECT_EQ(Shown(*card, "btn_acvhive"), c.done) << c.what;
        EXPECT_EQ(Shown(*card, "btn_rep"), c.locked) << c.what;
        EXPECT_FALSE(Shown(*card, "btn_building")) << c.what;
        EXPECT_FLOAT_EQ(card->GetGameObject()->GetComponent<engine::ui::CanvasGroup>()->Alpha(),
                        c.alpha)
            << c.what;
        // Without this the texts below would be read from a claimed card.
        Data().playerInfo.AchieveDic()->erase(101);
    }
    // Texts of the first card: price on both buttons, step number, rewards.
    Data().playerInfo.SetGold("800");
    card->updateItem(0, 101);
    EXPECT_EQ(TextOf(*card, "btn_claim/layout/txt_gold"), "800");
    EXPECT_EQ(TextOf(*card, "btn_building/layout/txt_gold"), "800");
    EXPECT_EQ(TextOf(*card, "title/txt_step"), "1");
    EXPECT_EQ(TextOf(*card, "award_box/txt_boxNum"), "+ 5");
    // The buff is stored as a fraction and shown as a percentage: 0.02 gives 2.
    EXPECT_EQ(TextOf(*card, "award_buff/txt_goldBuffNum"), "+ 2%");
    EXPECT_EQ(Child(*card, "img_icon").GetComponent<engine::ui::Image>()->SpriteName(),
              "Texture/BuildingIcon/ach_icon_1");
    // An id without a row hides the card.
    card->updateItem(2, 999);
    EXPECT_FALSE(card->GetGameObject()->ActiveSelf());
}

// Claims through the button and not through ArchiveAward, so the card's own click handling has to
// send the builder out as well.
TEST_F(BuildCardTest, WhileTheBuilderIsBusyTheBusyButtonStandsInWithTheSamePrice) {
    StartBuilder();
    Data().playerInfo.SetGold("5000");
    UIBuildItem* card = MakeCard();
    ASSERT_NE(card, nullptr);
    card->updateItem(0, 101);
    ASSERT_TRUE(Child(*card, "btn_claim").GetComponent<engine::ui::Button>()->Press());
    // No frame has been stepped since the press, so no brick has paid yet and the gold is exactly
    // 5000 - 800. The index is already 2 because reserving moves it past blocks 0 and 1 before
    // anything is laid.
    EXPECT_EQ(Gold(), "4200");
    EXPECT_EQ(Info().BuildIndex(), 2);
    ASSERT_TRUE(WorkersFactory::Instance().GetPlayerBuilding());
    // The next card is open at once (its step follows the reserved one), but the builder works.
    card->updateItem(1, 102);
    // The state tells only that the step is next in order; the busy builder shows in which of the
    // two buttons is visible.
    EXPECT_EQ(card->curState, AchivementState::canAchive);
    EXPECT_FALSE(Shown(*card, "btn_claim"));
    EXPECT_TRUE(Shown(*card, "btn_building"));
    EXPECT_EQ(TextOf(*card, "btn_building/layout/txt_gold"), "960");
    EXPECT_TRUE(Child(*card, "btn_building").GetComponent<engine::ui::Button>()->Press());
    // Claimed directly meanwhile, it takes nothing and stays claimable.
    bool result = true;
    // The flag starts as true, so reading false proves that the callback ran, and that it ran
    // before ArchiveAward returned.
    ArchivementMgr::ArchiveAward("960", 102, [&result](bool ok) { result = ok; });
    EXPECT_FALSE(result);
    EXPECT_EQ(Gold(), "4200");
    EXPECT_FALSE(ArchivementMgr::IsArchived(102));
    EXPECT_EQ(Info().BuildIndex(), 2);
    // Once the builder is free again the busy button gives way to the claim button.
    ASSERT_TRUE(WaitIdle());
    // There is no further updateItem call: the card has to redraw itself for row 102 when the
    // event arrives.
    EventListenerManager::Instance().Trigger("OnBuildStateChange");
    EXPECT_TRUE(Shown(*card, "btn_claim"));
    EXPECT_FALSE(Shown(*card, "btn_building"));
}

// The first claim relies on SetUp making no builder, so StartBuilder must stay below it.
TEST_F(BuildCardTest, AClaimWithoutABuilderTakesNothingAndAClaimPaysOnce) {
    Data().playerInfo.SetGold("5000");
    struct Outcome {
        int calls = 0;
        bool ok = false;
    } outcome;
    auto record = [&outcome](bool ok) {
        ++outcome.calls;
        outcome.ok = ok;
    };
    // No builder on the island: the gold stays, the card stays claimable.
    ArchivementMgr::ArchiveAward("800", 101, record);
    // Counting the calls tells a refusal that answers false from one that never answers, as ok
    // starts out false.
    EXPECT_EQ(outcome.calls, 1);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(Gold(), "5000");
    EXPECT_FALSE(ArchivementMgr::IsArchived(101));
    EXPECT_TRUE(ArchivementMgr::CanGetArchivement(kHouse));
    // Not the house's next card: refused the same way.
    StartBuilder();
    ArchivementMgr::ArchiveAward("960", 102, record);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(Gold(), "5000");
    // The next card with a free builder: paid, reserved, claimed, its boxes kept; a second
    // claim takes and owes nothing and calls back with false.
    ArchivementMgr::ArchiveAward("800", 101, record);
    EXPECT_TRUE(outcome.ok);
    EXPECT_EQ(Gold(), "4200");
    EXPECT_TRUE(ArchivementMgr::IsArchived(101));
    // The claim only books the boxes under their item id; the board gets them when the step is
    // finished.
    EXPECT_EQ(Data().playerInfo.AchieveRewards()[2], 5);
    const int calls = outcome.calls;
    ArchivementMgr::ArchiveAward("800", 101, record);
    // Exactly one more call, with ok going from true back to false, shows that the second claim
    // was answered and refused.
    EXPECT_EQ(outcome.calls, calls + 1);
    EXPECT_FALSE(outcome.ok);
    EXPECT_EQ(Gold(), "4200");
    EXPECT_EQ(Data().playerInfo.AchieveRewards()[2], 5);
}

TEST_F(BuildCardTest, TheFinishedStepHandsTheOwedBoxesToTheMergeBoard) {
    StartBuilder();
    WarPlatformInfo& board = *Data().GetMergeItemsInfo();
    // Three free slots are fewer than the six boxes owed, so the hand-over has to use both the
    // slots and the queue.
    board.unitInfoList.assign(3, PlatformUnitInfo{});
    board.tempItemList.clear();
    Data().playerInfo.SetGold("5000");
    Data().playerInfo.AchieveRewards()[2] = 1;  // owed by an earlier claim of the same item
    UIBuildItem* card = MakeCard();
    ASSERT_NE(card, nullptr);
    card->updateItem(0, 101);
    card->OnArchive();
    ASSERT_TRUE(ArchivementMgr::IsArchived(101));
    EXPECT_EQ(Data().playerInfo.AchieveRewards()[2], 6);  // the two claims add up
    ASSERT_TRUE(WaitIdle());
    // Six normal boxes of item 2: three fill the free slots, three wait in the queue.
    int inBoxes = 0;
    for (const PlatformUnitInfo& slot : board.unitInfoList) {
        inBoxes += slot.ItemId == 2 && slot.State == PlatformUnitState::InBox ? 1 : 0;
    }
    EXPECT_EQ(inBoxes, 3);
    ASSERT_EQ(board.tempItemList.size(), 3u);
    for (const auto& [item, type] : board.tempItemList) {
        EXPECT_EQ(item, 2);
        EXPECT_EQ(type, BOXType::Normal);
    }
    // The entry is removed and not just lowered, so a later finished step cannot hand out the same
    // boxes again.
    EXPECT_TRUE(Data().playerInfo.AchieveRewards().empty());
}

TEST_F(BuildCardTest, InTheEventSceneStepsCountByFloorsOfTen) {
    UIBuildItem* card = MakeCard();
    ASSERT_NE(card, nullptr);
    BuildingManager::Instance().isEventScene = true;
    Localization& texts = Localization::Instance();
    struct Case {
        int index;
        const char* step;
        int floorKey;
        const char* inFloor;
    };
    // Index 10 is still the tenth step of the first floor, and 11 is step 1 of the second. Index 0
    // gives the same texts as 10. In these rows the floor's text key is the floor number plus 5.
    const Case cases[] = {{0, "1", 6, "10"}, {10, "1", 6, "10"}, {11, "2", 7, "1"}};
    for (const Case& c : cases) {
        // SetData takes the config row directly, so only the index and the scene flag vary; the
        // flag has to be on before this call.
        card->SetData(EntityData_achievementCfgMgr::Instance().GetDataByID(101), c.index);
        EXPECT_EQ(TextOf(*card, "title/txt_step"), c.step) << c.index;
        // The expected text is put together from the same localization keys, so the check does not
        // depend on the wording of a language.
        EXPECT_EQ(TextOf(*card, "btn_rep/txt_repContent"),
                  texts.Get("UITexts_B_42",
                            {texts.Get("EventReward_C_" + std::to_string(c.floorKey)), c.inFloor}))
            << c.index;
    }
}

TEST_F(BuildCardTest, TheManagementBadgeShowsWhileTheNextCardCanBeClaimedAndPaid) {
    StartBuilder();
    engine::GameObject* go = Scene().CreateObject("btn_management");
    go->AddComponent<engine::ui::Image>();
    go->AddComponent<engine::ui::Button>();
    // The children exist before ManagementBtn is added, and a frame runs before its references to
    // them are first read.
    for (const char* name : {"img_redPoint", "notGetImg", "canGetImg"}) {
        Scene().CreateObject(name, &go->GetTransform())->AddComponent<engine::ui::Image>();
    }
    auto* button = go->AddComponent<ManagementBtn>();
    Step();
    auto badge = [button] {
        return std::pair{button->img_redPoint->GetGameObject()->ActiveSelf(),
                         button->notGetImg->GetGameObject()->ActiveSelf()};
    };
    struct Case {
        const char* gold;
        bool shown;
    };
    // Both sides of the price of card 101 are tried, and 5000 comes last so that the claim below
    // can be paid.
    for (const Case& c : {Case{"800", true}, Case{"799", false}, Case{"5000", true}}) {
        Data().playerInfo.SetGold(c.gold);
        button->OnRefreshBtnUI();
        EXPECT_EQ(badge(), std::pair(c.shown, !c.shown)) << c.gold;
        EXPECT_EQ(button->canGetImg->GetGameObject()->ActiveSelf(), c.shown) << c.gold;
    }
    // Claimed, the next card is open but the builder works: no badge until it is free.
    ArchivementMgr::ArchiveAward("800", 101, nullptr);
    EventListenerManager::Instance().Trigger("OnPlayerStartWork");
    ASSERT_TRUE(WorkersFactory::Instance().GetPlayerBuilding());
    EventListenerManager::Instance().Trigger("OnBuildStateChange");
    // The 4200 gold left would cover the 960 of card 102, so only the busy builder holds the badge
    // back.
    EXPECT_EQ(badge(), std::pair(false, true));
    ASSERT_TRUE(WaitIdle());
    EventListenerManager::Instance().Trigger("OnBuildStateChange");
    EXPECT_EQ(badge(), std::pair(true, false));
}

}  // namespace
}  // namespace hx::test
