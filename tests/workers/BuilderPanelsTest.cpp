// The builder's panels in the booted game: the wake-up panel (bar, texts, waking for gems),
// the level-up popup (merge-board growth, gems once, stats, close buttons after a second, the
// unlock popup or the interstitial), the detail page with its stats row, and the worker shop
// opened from the menu's shop button with its islander cards.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <functional>
#include <limits>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/ListViewCtrl.h"
#include "core/ShardDetail.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/BuffController.h"
#include "engine/base/Log.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/view/Frontend.h"
#include "merge/MergeController.h"
#include "merge/UIMergeLayer.h"
#include "platform/QelSdk.h"
#include "tests/core/BootFixture.h"
#include "ui/UITip.h"
#include "ui/UITopLayer.h"
#include "ui/UIUnlockLayer.h"
#include "workers/PlayerItem.h"
#include "workers/ShopItem.h"
#include "workers/SpecialItem.h"
#include "workers/UIAwakeWorkerLayer.h"
#include "workers/UIGuestInfoLayer.h"
#include "workers/UILevelUpLayer.h"
#include "workers/UIPlayerDetailPageLayer.h"
#include "workers/UIShopLayer.h"
#include "workers/UISpecialWorkersGainPerSecond.h"

namespace hx::testing {
namespace {

// Boots the game, puts the player, guest or shop data into a known state, opens a panel and
// presses its buttons, then compares the panel with the save data and the config tables. The
// helpers below hand out live references into the save, so a write there changes what the panels
// read next. Panels appear and close over frames, which is why opening is polled and closing is
// followed by a few steps. Expected numbers that depend on the tables are read from the tables, so
// many of the checks survive a change of balance.
class BuilderPanelsTest : public BootFixture {
  protected:
    // Called by the tests themselves, not from SetUp(), because the screenshot test starts the
    // game another way. It returns void because gtest's ASSERT macros need that.
    void Boot() {
        MakeApp();
        ASSERT_NE(GameBoot::Start(*app), nullptr);
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60.0));
    }
    template <class T>
    T* Open(std::shared_ptr<IUIData> iData = nullptr) {
        UIMgr::OpenPanel<T>(PanelLevel::PopUI, std::move(iData));
        T* panel = nullptr;
        // Polls for up to five seconds because the panel need not exist right after OpenPanel. On
        // a timeout the result is null, which the caller has to check.
        StepUntil(
            [&panel] {
                panel = UIMgr::GetPanel<T>();
                return panel != nullptr;
            },
            5.0);
        return panel;
    }
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    // The islander cards of the worker shop.
    static GuestInfo& Guest(int id) {
        // at() throws for an id that is not in the save, so a mistyped guest fails at once instead
        // of adding an empty entry.
        return GameDataManager::Instance().GetGameData().specialGuestInfo.guestInfoDict.at(id);
    }
    // The islanders page of the shop, and the card of the guest.
    SpecialItem* Card(int id) {
        // An open shop is reused; otherwise it is opened first. Set the guest's data before
        // calling this, or call Refresh() on the card afterwards, as a card does not follow each
        // write by itself.
        if (UIMgr::GetPanel<UIShopLayer>() == nullptr) {
            // As the menu opens it.
            UIMgr::OpenPanel<UIShopLayer>(PanelLevel::AnimationOnPage, nullptr);
            StepUntil([] { return UIMgr::GetPanel<UIShopLayer>() != nullptr; }, 5.0);
        }
        UIShopLayer* shop = UIMgr::GetPanel<UIShopLayer>();
        if (shop == nullptr) {
            return nullptr;
        }
        shop->SetSpecialTab(true);
        // Gives the islanders tab two frames before its cards are read.
        Step(2);
        for (SpecialItem* card : shop->Cards()) {
            if (card->GuestId() == id) {
                return card;
            }
        }
        return nullptr;
    }
    template <class T>
    static T* At(SpecialItem* card, const char* path) {
        engine::Transform* t = card->GetTransform()->Find(path);
        // Null stands both for a missing child and for a child without the component.
        return t != nullptr ? t->GetGameObject().GetComponent<T>() : nullptr;
    }
    static bool Shown(SpecialItem* card, const char* path) {
        engine::Transform* t = card->GetTransform()->Find(path);
        // Looks at the object's own flag, not at its parents, so a child of a hidden group can
        // still count as shown. A missing path counts as hidden.
        return t != nullptr && t->GetGameObject().ActiveSelf();
    }
    static std::string TextAt(SpecialItem* card, const char* path) {
        auto* text = At<engine::ui::Text>(card, path);
        // The marker keeps a missing label apart from a label with empty text.
        return text != nullptr ? text->GetText() : "<none>";
    }
};

TEST_F(BuilderPanelsTest, TheWakeUpPanelShowsTheSpiritAndWakesForThreeGems) {
    Boot();
    PlayerDataInfo& p = Player();
    // 30 of 120 gives the fill of 0.25 expected below, with the workers awake.
    p.PlayerMaxSpiritCount(120);
    p.PlayerSpiritCount(30);
    p.IsAnimalRest(false);
    UIAwakeWorkerLayer* panel = Open<UIAwakeWorkerLayer>();
    ASSERT_NE(panel, nullptr);
    EXPECT_FLOAT_EQ(panel->Fill(), 0.25f);
    EXPECT_EQ(panel->InfoText(), "FILL UP");
    EXPECT_EQ(panel->FillSprite(), "Texture/Workers/spirit_work");
    EXPECT_FALSE(panel->RestShown());

    // Resting: the rest image, the other sprite, "WAKE UP"; a maximum of 0 is an empty bar.
    p.PlayerSpiritCount(0);
    // Nothing here sets the rest flag: bringing the spirit down to 0 does it, and the open panel
    // follows without being reopened.
    EXPECT_TRUE(p.IsAnimalRest());
    EXPECT_TRUE(panel->RestShown());
    EXPECT_EQ(panel->InfoText(), "WAKE UP");
    EXPECT_EQ(panel->FillSprite(), "Texture/Workers/spirit_rest");
    // 0 of 0 would be NaN if it were divided. The maximum goes back to 120 afterwards, because
    // waking fills the spirit up to it.
    p.PlayerMaxSpiritCount(0);
    EXPECT_FLOAT_EQ(panel->Fill(), 0.0f);
    p.PlayerMaxSpiritCount(120);

    // Two gems: the tip, nobody woken, the panel stays.
    p.Gem(2);
    // The price is three gems, so two is the highest amount that must still be refused without
    // taking anything.
    panel->PressGemGet();
    Step();
    EXPECT_EQ(p.Gem(), 2);
    EXPECT_TRUE(p.IsAnimalRest());
    ASSERT_NE(UIMgr::GetPanel<UIAwakeWorkerLayer>(), nullptr);
    // Three gems: all taken, the workers wake with full spirit, the panel closes.
    p.Gem(3);
    panel->PressGemGet();
    // The panel needs a moment to close before GetPanel can report it gone.
    Step(2);
    EXPECT_EQ(p.Gem(), 0);
    EXPECT_FALSE(p.IsAnimalRest());
    EXPECT_EQ(p.PlayerSpiritCount(), 120);
    EXPECT_EQ(UIMgr::GetPanel<UIAwakeWorkerLayer>(), nullptr);
}

TEST_F(BuilderPanelsTest, TheBoardsWakeUpButtonShowsWhileWorkersRestAndOpensThePanel) {
    Boot();
    auto* board = UIMgr::GetPanel<UIMergeLayer>();
    ASSERT_NE(board, nullptr);
    EXPECT_FALSE(board->AwakeButtonShown());
    PlayerDataInfo& p = Player();
    p.PlayerMaxSpiritCount(120);
    p.PlayerSpiritCount(0);  // the workers run out of spirit and rest
    // Has the board look at the rest state again, so the button can be checked without waiting.
    MergeController::CheckShowAwakeAnimalButton();
    ASSERT_TRUE(board->AwakeButtonShown());
    engine::Transform* btn = board->GetGameObject()->GetTransform().Find("btn_awake");
    ASSERT_NE(btn, nullptr);
    // Goes through the button itself, so its wiring to the panel is tested too. Press() must
    // report that the press was taken.
    ASSERT_TRUE(btn->GetGameObject().GetComponent<engine::ui::Button>()->Press());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIAwakeWorkerLayer>() != nullptr; }, 5.0));
    // Waking for gems ends the rest and the button goes.
    p.Gem(3);
    UIMgr::GetPanel<UIAwakeWorkerLayer>()->PressGemGet();
    Step(2);
    EXPECT_FALSE(p.IsAnimalRest());
    // No second call to CheckShowAwakeAnimalButton() is made: waking the workers has to update the
    // board by itself.
    EXPECT_FALSE(board->AwakeButtonShown());
}

TEST_F(BuilderPanelsTest, TheLevelUpPopupComparesTheLevelsAndGrantsItsGemsOnce) {
    Boot();
    const auto row8 = EntityData_PlayerCfgMgr::Instance().GetDataByID(8);
    const auto row7 = EntityData_PlayerCfgMgr::Instance().GetDataByID(7);
    ASSERT_NE(row8, nullptr);
    ASSERT_NE(row7, nullptr);
    // Taken before the popup opens, because opening it is what pays the gems.
    const int gems = Player().Gem();
    auto data = std::make_shared<UILevelUpLayerData>();
    data->level = 8;
    UILevelUpLayer* popup = Open<UILevelUpLayer>(data);
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(Player().Gem(), gems + row8->GemsNum);
    EXPECT_EQ(popup->DiamondText(), "+" + std::to_string(row8->GemsNum));
    EXPECT_EQ(popup->LevelText(), "Lv.8");
    // Compares two truth values, so the check holds whether or not the table gives level 8 a
    // larger grid than level 7.
    EXPECT_EQ(popup->MergePosShown(), row8->GridNum > row7->GridNum);
    // Level 8 lights the top bar's red point.
    auto* top = UIMgr::GetPanel<UITopLayer>();
    ASSERT_NE(top, nullptr);
    engine::Transform* point =
        top->GetGameObject()->GetTransform().Find("img_bar/layer_setup/img_redPoint");
    // The red point is looked for under the setup layer first and directly under the bar's root
    // second, so either layout is accepted.
    if (point == nullptr) {
        point = top->GetGameObject()->GetTransform().Find("img_redPoint");
    }
    ASSERT_NE(point, nullptr);
    EXPECT_TRUE(point->GetGameObject().ActiveSelf());
    // The four stats of level 8 against level 7.
    engine::Transform* box = popup->GetGameObject()->GetTransform().Find("img_box");
    ASSERT_NE(box, nullptr);
    const PlayerItem::Stats now = PlayerItem::StatsOf(*row8);
    for (std::size_t i = 0; i < PlayerItem::kLines.size(); ++i) {
        auto* tip = box->Find(PlayerItem::kLines[i])->GetGameObject().GetComponent<LevelUpTip>();
        ASSERT_NE(tip, nullptr);
        // Value and unit are joined without a space, as in "15" and "/s" giving "15/s".
        EXPECT_EQ(tip->ValueText(), now[i].value + now[i].unit) << PlayerItem::kLines[i];
    }
    // The close buttons come after a second; showing the popup again grants nothing more.
    EXPECT_FALSE(popup->CloseButtonsShown());
    // A press in the first second must be ignored, so the popup is still there one frame later.
    popup->PressClose();
    Step();
    ASSERT_NE(UIMgr::GetPanel<UILevelUpLayer>(), nullptr);
    // Hiding and showing the same popup runs its show step again; the gem count must stay where
    // the opening left it.
    popup->Hide();
    popup->Show();
    EXPECT_EQ(Player().Gem(), gems + row8->GemsNum);
    // 35 frames are just over a second at 30 frames a second, enough for the close buttons to
    // appear.
    Step(35);
    EXPECT_TRUE(popup->CloseButtonsShown());
    ASSERT_NE(popup->Model(), nullptr);
    popup->PressCloseAll();
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UILevelUpLayer>(), nullptr);
    // Level 8 unlocks nothing: no unlock popup.
    EXPECT_EQ(ConstValue::GetUnlockFuncTypes(8).empty(),
              UIMgr::GetPanel<UIUnlockLayer>() == nullptr);
}

TEST_F(BuilderPanelsTest, ALevelThatUnlocksAFeatureOpensTheUnlockPopup) {
    Boot();
    int unlockLevel = 0;
    // Takes the first level that both unlocks something and has a config row, so the test follows
    // the tables instead of a fixed level. Starting at 2 leaves a lower level to compare with.
    for (int level = 2; level < 60 && unlockLevel == 0; ++level) {
        if (!ConstValue::GetUnlockFuncTypes(level).empty() &&
            EntityData_PlayerCfgMgr::Instance().GetDataByID(level) != nullptr) {
            unlockLevel = level;
        }
    }
    ASSERT_GT(unlockLevel, 0);
    auto data = std::make_shared<UILevelUpLayerData>();
    data->level = unlockLevel;
    UILevelUpLayer* popup = Open<UILevelUpLayer>(data);
    ASSERT_NE(popup, nullptr);
    // Without this wait the press below would come before the close buttons and be ignored.
    Step(35);
    popup->PressClose();
    UIUnlockLayer* unlock = nullptr;
    // The unlock popup follows the closing of the level-up popup, possibly some frames later, so
    // it is polled.
    ASSERT_TRUE(StepUntil(
        [&unlock] {
            unlock = UIMgr::GetPanel<UIUnlockLayer>();
            return unlock != nullptr;
        },
        5.0));
    EXPECT_FALSE(unlock->InfoText().empty());
    // The banner closes by itself after its last feature.
    EXPECT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIUnlockLayer>() == nullptr; }, 10.0));
}

TEST_F(BuilderPanelsTest, TheDetailPageShowsTheLevelsStatsWithoutARise) {
    Boot();
    // Set before the page opens, so the label is built from level 5.
    Player().UserLevel(5);
    UIPlayerDetailPageLayer* page = Open<UIPlayerDetailPageLayer>();
    ASSERT_NE(page, nullptr);
    ASSERT_NE(page->Item(), nullptr);
    EXPECT_EQ(page->Item()->LevelLabel(), "Lv.5");
    engine::Transform& item = page->Item()->GetGameObject()->GetTransform();
    // The names in kLines are also the names of the child objects, so one loop reaches every stat
    // line.
    for (const char* line : PlayerItem::kLines) {
        auto* tip = item.Find(line)->GetGameObject().GetComponent<LevelUpTip>();
        ASSERT_NE(tip, nullptr);
        EXPECT_FALSE(tip->ValueText().empty()) << line;
        // The page shows a single level with nothing to compare it to, so no line may show a rise.
        EXPECT_FALSE(tip->RiseShown()) << line;
    }
    EXPECT_NE(page->Model(), nullptr);
    page->PressClose();
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UIPlayerDetailPageLayer>(), nullptr);
}

// The stats of a row and the rise of a line, as tables.
TEST(PlayerItemStatsTest, EarningAndRisesWithZeroDivisors) {
    struct Case {
        const char* bricks;
        float load;
        float move;
        const char* earning;
    };
    // Covers the estimate and the inputs that allow none. 120 bricks over 2 + 4 + 2 gives 15, and
    // quotes around the number change nothing. A speed of 0 or a text that is no number gives "0"
    // instead of a division by zero or a failure.
    const Case cases[] = {
        {"120", 2.0f, 5.0f, "15"},      // 120 / (2 + 4 + 2)
        {"\"120\"", 2.0f, 5.0f, "15"},  // quoted as the table may hold it
        {"120", 0.0f, 0.0f, "0"},       // no walking speed: no estimate
        {"abc", 2.0f, 5.0f, "0"},       // no number
    };
    for (const Case& c : cases) {
        EntityData_PlayerCfg row;
        row.BaseBrickNum = c.bricks;
        row.BaseLoadSpeed = c.load;
        row.BaseMoveSpeed = c.move;
        const PlayerItem::Stats s = PlayerItem::StatsOf(row);
        EXPECT_EQ(s[0].value, c.earning) << c.bricks;
        // The units fix the order of the stats, which must match the order of the lines they are
        // shown on. They do not depend on whether the value could be worked out.
        EXPECT_EQ(s[0].unit, "/s");
        EXPECT_EQ(s[1].unit, "kg");
        EXPECT_EQ(s[2].unit, "s");
        EXPECT_EQ(s[3].unit, "");
    }
    // The change is a percentage of the first value without its sign: 10 to 15 is 5 / 10 = 50, and
    // 15 to 10 is 5 / 15 = 33 in whole percent.
    EXPECT_EQ(LevelUpTip::Rise("10", "15"), 50);
    EXPECT_EQ(LevelUpTip::Rise("15", "10"), 33);
    // A start of 0 has no percentage and a text that is no number has no value, so both give
    // nullopt, which a caller can tell from a rise of 0.
    EXPECT_EQ(LevelUpTip::Rise("0", "15"), std::nullopt);
    EXPECT_EQ(LevelUpTip::Rise("x", "15"), std::nullopt);
}

TEST_F(BuilderPanelsTest, TheWorkerShopListsRowsSortsIslandersAndClosesOnce) {
    Boot();
    PlayerDataInfo& p = Player();
    p.SetGold("0");
    // Owned guests: 6003 (quality 2) and 6006 (quality 3); 5005 (quality 3) stays locked.
    auto& guests = GameDataManager::Instance().GetGameData().specialGuestInfo.guestInfoDict;
    for (auto& [id, guest] : guests) {
        // Every guest is set, not just the two owned ones, so the order and the count below do not
        // depend on the state of the save.
        guest.Lock(id != 6003 && id != 6006);
        guest.ExpLevel(1);
    }
    UIShopLayer* shop = Open<UIShopLayer>();
    ASSERT_NE(shop, nullptr);
    ListViewCtrl* list = shop->List();
    ASSERT_NE(list, nullptr);
    ASSERT_FALSE(list->Items.empty());
    // Every shown row is a worker of the normal island (ids up to 4999), the first one reached.
    std::vector<ShopItem*> rows;
    for (const auto& handle : list->Items) {
        // The list may hold inactive rows, and these are left out; the cast keeps only worker
        // rows.
        if (auto* row = dynamic_cast<ShopItem*>(handle.Get());
            row != nullptr && row->GetGameObject()->ActiveSelf()) {
            rows.push_back(row);
            EXPECT_LE(row->Id(), 4999);
        }
    }
    ASSERT_FALSE(rows.empty());
    auto first =
        std::find_if(rows.begin(), rows.end(), [](ShopItem* r) { return r->Id() == 1001; });
    ASSERT_NE(first, rows.end());
    EXPECT_NE((*first)->Text("txt_name"), "???");
    // Without gold a gold row is half transparent and cannot be pressed.
    if ((*first)->State() == ShopItem::EBtnState::EGold) {
        EXPECT_FALSE((*first)->GoldEnabled());
        EXPECT_FLOAT_EQ((*first)->GoldAlpha(), 0.5f);
    }
    // The islanders tab: owned first, higher quality first; the farmer filter.
    shop->SetSpecialTab(true);
    Step(2);
    const std::vector<SpecialItem*> cards = shop->Cards();
    // One card per guest, owned or locked.
    ASSERT_EQ(cards.size(), guests.size());
    // Both owned guests come before any locked one, with quality 3 ahead of quality 2. Ownership
    // outranks quality, as the locked 5005 also has quality 3 and still comes after 6003.
    EXPECT_EQ(cards[0]->GuestId(), 6006);
    EXPECT_EQ(cards[1]->GuestId(), 6003);
    EXPECT_TRUE(cards[2]->Locked());
    EXPECT_EQ(shop->CountText(), "2/" + std::to_string(guests.size()));
    // The filter switches cards on and off without rebuilding them, so the pointers in cards stay
    // usable through both loops. Type 0 below means no filter.
    shop->SetWorkType(2);
    for (SpecialItem* card : cards) {
        EXPECT_EQ(card->GetGameObject()->ActiveSelf(), card->GetWorkTypeId() == 2)
            << card->GuestId();
    }
    shop->SetWorkType(0);
    for (SpecialItem* card : cards) {
        EXPECT_TRUE(card->GetGameObject()->ActiveSelf());
    }
    // The builder's card shows the player's level; its button opens the detail page.
    ASSERT_NE(shop->Builder(), nullptr);
    EXPECT_EQ(shop->Builder()->LevelLabel(), PlayerItem::LevelText(p.UserLevel()));
    shop->PressPlayer();
    ASSERT_TRUE(
        StepUntil([] { return UIMgr::GetPanel<UIPlayerDetailPageLayer>() != nullptr; }, 5.0));
    UIMgr::GetPanel<UIPlayerDetailPageLayer>()->PressClose();
    Step(2);
    // Closing plays the out clip once; taps meanwhile do nothing more; the panel is hidden.
    shop->PressClose();
    EXPECT_TRUE(shop->Closing());
    shop->PressClose();
    // The panel is hidden at the end, not destroyed, so the shop pointer may still be used after
    // the close.
    ASSERT_TRUE(StepUntil([shop] { return !shop->Closing(); }, 3.0));
    EXPECT_FALSE(shop->GetGameObject()->ActiveSelf());
}

// Presses a button under a row by its name, as a tap would.
bool PressIn(engine::Component& iRow, const char* iName) {
    engine::Transform* t = iRow.GetGameObject()->GetTransform().Find(iName);
    auto* button = t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
    // False covers a missing child, a child without a button and a button that refuses the press.
    // The gold test ignores the result and judges by the gold and the purchases instead.
    return button != nullptr && button->Press();
}

TEST_F(BuilderPanelsTest, EachGoldTapBuysOnceAtTheCurrentPriceAndABadPriceLocksTheRow) {
    Boot();
    ShopInfo& shopInfo = *GameDataManager::Instance().GetGameData().shopInfo();
    // Replaces the shop list with a single entry for worker 1001, so index 0 is the row under test
    // when its price is spoiled at the end.
    shopInfo.unitInfoList = {ShopUnitInfo{0, 1001, 0, "100"}};
    // The player's gold covers exactly the current price, each time: a tap pays it once, and a
    // tap after it finds the button off (the price rises after each purchase).
    const std::string first = MergeController::GetGoldCost(1001);
    Player().SetGold(first);
    UIShopLayer* shop = Open<UIShopLayer>();
    ASSERT_NE(shop, nullptr);
    ShopItem* row = nullptr;
    for (const auto& handle : shop->List()->Items) {
        if (auto* r = dynamic_cast<ShopItem*>(handle.Get()); r != nullptr && r->Id() == 1001) {
            row = r;
        }
    }
    ASSERT_NE(row, nullptr);
    ASSERT_EQ(row->State(), ShopItem::EBtnState::EGold);
    EXPECT_EQ(row->Text("btn_goldBuy/txt_gold"), first);
    int purchases = 0;
    // The callback holds a reference to the local counter, so the listener is removed further down
    // while the counter still exists.
    EventListenerManager::Instance().AddEventListener("OnShopPurchase", this,
                                                      [&purchases] { ++purchases; });
    // Each purchase puts a worker on a free cell, so after two of them exactly two cells fewer are
    // free.
    const std::size_t freeBefore = MergeController::GetEmptySpace().size();
    PressIn(*row, "btn_goldBuy");
    EXPECT_EQ(Player().GetGold(), "0");
    // Pressed again with no frame between: the gold is 0 by now, so this tap must not count as a
    // purchase.
    PressIn(*row, "btn_goldBuy");
    EXPECT_EQ(purchases, 1);
    const std::string second = MergeController::GetGoldCost(1001);
    EXPECT_NE(second, first);
    Player().SetGold(second);
    // Has the row compare the new gold with the new price, which turns the button on again.
    row->UpdateUI();
    PressIn(*row, "btn_goldBuy");
    PressIn(*row, "btn_goldBuy");
    EXPECT_EQ(purchases, 2);
    EXPECT_EQ(Player().GetGold(), "0");
    EXPECT_EQ(MergeController::GetEmptySpace().size(), freeBefore - 2);
    EXPECT_FALSE(row->GoldEnabled());
    EventListenerManager::Instance().RemoveEventListener(this);
    // A stored price that is not a number cannot be paid: the row shows locked, with an error.
    shopInfo.unitInfoList[0].Price = "12x";
    // Capturing has to start before UpdateUI(), which is the call that logs the error.
    engine::LogCapture log;
    row->UpdateUI();
    EXPECT_EQ(row->State(), ShopItem::EBtnState::ELock);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "has no gold price"), 1);
}

TEST(UIShopLayerRulesTest, IdsIncomeTextsAndUnlockNumbers) {
    // Extra digits are cut, not rounded, and larger numbers show fewer decimals: 3.739 gives 3.73,
    // 45.67 gives 45.6 and 150.9 gives 150.
    EXPECT_EQ(UIShopLayer::PerSecText(1.239 + 2.5), "3.73/s");
    EXPECT_EQ(UIShopLayer::PerSecText(45.67), "45.6/s");
    EXPECT_EQ(UIShopLayer::PerSecText(150.9), "150/s");
    // For the same 7 the flag makes the difference: 7 + 4 = 11 with it and 7 + 2 = 9 without it.
    EXPECT_EQ(ShopItem::UnlockNumber(7, true), 11);
    EXPECT_EQ(ShopItem::UnlockNumber(7, false), 9);
}

TEST_F(BuilderPanelsTest, TheShopButtonBarsShopButtonOpensTheShop) {
    Boot();
    // Makes sure the shop is not there yet, so finding it later proves that the press opened it.
    ASSERT_EQ(UIMgr::GetPanel<UIShopLayer>(), nullptr);
    // The bar is a panel of its own and Boot() waits only for the menu, so it gets its own wait.
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIShopBtnLayer") != nullptr; }, 5.0));
    engine::Transform* btn =
        UIMgr::GetPanel("UIShopBtnLayer")->GetGameObject()->GetTransform().Find("btn_shop");
    ASSERT_NE(btn, nullptr);
    auto* button = btn->GetGameObject().GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(button->Press());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIShopLayer>() != nullptr; }, 5.0));
    EXPECT_TRUE(UIMgr::GetPanel<UIShopLayer>()->GetGameObject()->ActiveSelf());
}

// The islander cards: a locked guest's greyed card with its shards and the Locked tip on a tap,
// an owned guest's quality, level and level-up (greyed without the shards, gone at the highest
// level), and the page as the player sees it.
TEST_F(BuilderPanelsTest, ALockedCardIsGreyedShowsItsShardsAndRefusesTheTap) {
    Boot();
    GuestInfo& g = Guest(6001);
    // The lock and the shards are set before Card() opens the shop, so the card is built from
    // them.
    g.Lock(true);
    g.Shard(3);
    SpecialItem* card = Card(6001);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(card->Locked());
    EXPECT_TRUE(At<engine::ui::Image>(card, "img_icon")->IsGrey());
    EXPECT_TRUE(Shown(card, "levelup_lock"));
    EXPECT_FALSE(Shown(card, "levelup_unlock"));
    EXPECT_EQ(TextAt(card, "levelup_lock/lock_shard_detail/txt_shards"),
              "3/" + std::to_string(BuffController::GetNextLevelUpCost(6001)));
    EXPECT_NE(TextAt(card, "txt_name"), "Guest_Name_6001") << "the name is translated";
    // A locked guest earns nothing to show, so the component that refreshes its income stays off.
    EXPECT_FALSE(At<UISpecialWorkersGainPerSecond>(card, "gain_per_sec_refresher")->IsEnabled());
    // The log may already hold events from the boot. Its length now is the index of the first
    // event that the tap adds.
    const std::size_t logged = QelSdk::LoggedEvents().size();
    ASSERT_TRUE(At<engine::ui::Button>(card, "img_bg")->Press());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UITip>() != nullptr; }, 2.0));
    EXPECT_FALSE(UIMgr::GetPanel<UITip>()->ShownText().empty());
    ASSERT_GT(QelSdk::LoggedEvents().size(), logged);
    EXPECT_EQ(QelSdk::LoggedEvents()[logged].first, "collection_builder_info_click");
}

TEST_F(BuilderPanelsTest, AnOwnedCardShowsItsQualityLevelAndLevelsUpWithEnoughShards) {
    Boot();
    const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(6001);
    ASSERT_NE(row, nullptr);
    GuestInfo& g = Guest(6001);
    g.Lock(false);
    g.Star(1);
    g.ExpLevel(1);
    // Asked for after the star and the level are set. One shard less than this is the closest case
    // that must still be refused.
    const int cost = BuffController::GetNextLevelUpCost(6001);
    ASSERT_GT(cost, 0);
    g.Shard(cost - 1);
    SpecialItem* card = Card(6001);
    ASSERT_NE(card, nullptr);
    EXPECT_FALSE(card->Locked());
    EXPECT_TRUE(Shown(card, "levelup_unlock"));
    EXPECT_FALSE(Shown(card, "levelup_lock"));
    EXPECT_FALSE(At<engine::ui::Image>(card, "img_icon")->IsGrey());
    EXPECT_EQ(TextAt(card, "Quality/Txt_Quality"), row->Quality == 3   ? "Legendary"
                                                   : row->Quality == 2 ? "Epic"
                                                                       : "Rare");
    // Looks just for the digit, so the words around the level may change.
    EXPECT_NE(TextAt(card, "levelup_unlock/img_levelup_bg/txt_level").find('1'), std::string::npos);
    EXPECT_NE(TextAt(card, "Txt_PerSecGain_Outline/Txt_PerSecGain").find("/s"), std::string::npos);
    auto* refresher = At<UISpecialWorkersGainPerSecond>(card, "gain_per_sec_refresher");
    EXPECT_TRUE(refresher->IsEnabled());
    EXPECT_EQ(refresher->SpecialId, 6001);
    EXPECT_EQ(refresher->Interval, 1.0f);
    // The first refresh is delayed by more than nothing and by less than the interval of one
    // second.
    EXPECT_GE(refresher->StartDelay, 0.001f);
    EXPECT_LE(refresher->StartDelay, 0.999f);

    // One shard short: the button is greyed and cannot be pressed.
    auto* button = At<engine::ui::Button>(card, "levelup_unlock/btn_levelup");
    ASSERT_NE(button, nullptr);
    EXPECT_TRUE(Shown(card, "levelup_unlock/btn_levelup"));
    EXPECT_FALSE(button->IsInteractable());
    EXPECT_TRUE(button->GetGameObject()->GetComponent<engine::ui::Image>()->IsGrey());
    EXPECT_EQ(TextAt(card, "levelup_unlock/btn_levelup/shard_detail/txt_shards"),
              std::to_string(cost - 1) + "/" + std::to_string(cost));

    // Enough shards: pressing the button by name levels the guest up and replays the effect.
    g.Shard(cost);
    // The new shard count does not reach the card by itself; Refresh() turns the button on.
    card->Refresh();
    EXPECT_TRUE(button->IsInteractable());
    ASSERT_TRUE(button->Press());
    // The level goes from 1 to 2 and the whole cost is taken, so exactly enough shards leave 0.
    EXPECT_EQ(g.ExpLevel(), 2);
    EXPECT_EQ(g.Shard(), 0);
    EXPECT_TRUE(Shown(card, "level_up_effect"));
    EXPECT_EQ(refresher->SpecialLevel, 2);
    ASSERT_FALSE(QelSdk::LoggedEvents().empty());
    EXPECT_EQ(QelSdk::LoggedEvents().back().first, "islander_levelup");
}

TEST_F(BuilderPanelsTest, AtTheHighestLevelTheCardShowsMaxAndNoButton) {
    Boot();
    GuestInfo& g = Guest(6001);
    g.Lock(false);
    g.Star(1);
    g.ExpLevel(1);
    // Raises the level directly, without shards, until the rules call it the highest. The guard
    // ends the loop if that never happens, and the assertion after it then fails instead of the
    // test hanging.
    for (int guard = 0; guard < 100 && !BuffController::isMaxLevel(6001); ++guard) {
        g.ExpLevel(g.ExpLevel() + 1);
    }
    ASSERT_TRUE(BuffController::isMaxLevel(6001));
    SpecialItem* card = Card(6001);
    ASSERT_NE(card, nullptr);
    EXPECT_TRUE(Shown(card, "levelup_unlock/txt_max_level"));
    EXPECT_FALSE(Shown(card, "levelup_unlock/btn_levelup"));
}

// The islanders page as the player sees it: owned and locked cards drawn in the shop's box.
TEST_F(BuilderPanelsTest, TheIslandersPageDrawsOwnedAndLockedCards) {
    const std::filesystem::path shot = dataDir / "islanders.png";
    // Used in place of Boot(), because this test needs a frontend that draws frames which can be
    // saved as an image.
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 5.0);
    ASSERT_TRUE(frontend->Ok());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 20.0));
    // Makes two guests owned with different shard counts, 50 and 2.
    for (int id : {6001, 6003}) {
        GuestInfo& g = Guest(id);
        g.Lock(false);
        g.Star(1);
        g.ExpLevel(1);
        g.Shard(id == 6001 ? 50 : 2);
    }
    ASSERT_NE(Card(6001), nullptr);
    // Lets the page run for about a second before the picture is taken.
    Step(30);
    std::string error;
    ASSERT_TRUE(frontend->WriteScreenshot(shot.string(), &error)) << error;
    std::optional<engine::Image> image = engine::Image::LoadPng(shot.string(), &error);
    ASSERT_TRUE(image.has_value()) << error;
    // The cards' cream faces fill a good part of the page.
    int cream = 0;
    // Looks at every second pixel in both directions, a quarter of the image, so the 5000 hits
    // asked for below stand for about 20000 pixels.
    for (int y = 0; y < image->Height(); y += 2) {
        for (int x = 0; x < image->Width(); x += 2) {
            const glm::ivec3 p(glm::ivec4(image->Pixel(x, y)));
            // The upper bound on blue is what keeps pure white out: 255 in all three channels
            // passes the first three tests and fails p.z < 240.
            cream += p.x > 240 && p.y > 235 && p.z > 215 && p.z < 240 ? 1 : 0;
        }
    }
    EXPECT_GT(cream, 5000);
}

// The guest info panel: opened by tapping an owned islander card, its share reward paid once
// (a guest is listed once however often it is shared), the level-up button by shards and level,
// the portrait's turn for a drag, and data of another kind.
TEST_F(BuilderPanelsTest, AnOwnedCardOpensTheGuestInfoPanelAndItsCloseRefreshesTheCard) {
    Boot();
    GuestInfo& g = Guest(6001);
    g.Lock(false);
    g.Star(1);
    g.ExpLevel(1);
    SpecialItem* card = Card(6001);
    ASSERT_NE(card, nullptr);
    // The tap goes to the card's background, the same object that gives the Locked tip on a locked
    // card.
    ASSERT_TRUE(At<engine::ui::Button>(card, "img_bg")->Press());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIGuestInfoLayer>() != nullptr; }, 5.0));
    UIGuestInfoLayer* info = UIMgr::GetPanel<UIGuestInfoLayer>();
    EXPECT_EQ(info->GuestId(), 6001);
    engine::Transform* name = info->GetTransform()->Find("img_box/txt_name");
    ASSERT_NE(name, nullptr);
    EXPECT_EQ(name->GetGameObject().GetComponent<engine::ui::Text>()->GetText(), "Finn");
    // Changed behind the card's back while the info panel is open, so a 2 on the card afterwards
    // can come only from the refresh at closing.
    g.ExpLevel(2);
    auto* close = info->GetTransform()->Find("img_box/btn_close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->GetGameObject().GetComponent<engine::ui::Button>()->Press());
    Step(3);
    EXPECT_NE(TextAt(card, "levelup_unlock/img_levelup_bg/txt_level").find('2'), std::string::npos)
        << "the card refreshed when the panel closed";
}

TEST_F(BuilderPanelsTest, TheShareRewardIsPaidOnceAndAGuestIsListedOnce) {
    Boot();
    PlayerDataInfo& p = Player();
    GuestInfo& g = Guest(6001);
    g.Lock(false);
    g.Star(1);
    g.ExpLevel(1);
    // A reference to the live list, emptied so that the guest counts as not shared yet.
    std::vector<int>& shared = GameDataManager::Instance().GetGameData().otherInfo.ShareGuestList;
    shared.clear();
    auto data = std::make_shared<UIGuestInfoLayerData>();
    data->Id = 6001;
    UIGuestInfoLayer* info = Open<UIGuestInfoLayer>(data);
    ASSERT_NE(info, nullptr);
    EXPECT_TRUE(info->RewardShown());
    const int gems = p.Gem();
    auto* share = info->GetTransform()->Find("img_box/btn_share");
    ASSERT_NE(share, nullptr);
    engine::ui::Button* button = share->GetGameObject().GetComponent<engine::ui::Button>();
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(p.Gem(), gems + 3);
    EXPECT_FALSE(info->RewardShown());
    // The button still takes the press after the reward is paid; what stops a second payment is
    // the entry in the list.
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(p.Gem(), gems + 3) << "a second share pays nothing";
    EXPECT_EQ(shared, (std::vector<int>{6001})) << "listed once";
    // Opened again for a shared guest: no reward shown, a share pays nothing.
    info->PressClose();
    Step(10);
    // The reward stays hidden in a newly opened panel, so the payment is remembered in the save
    // and not in the panel.
    info = Open<UIGuestInfoLayer>(data);
    ASSERT_NE(info, nullptr);
    EXPECT_FALSE(info->RewardShown());
    info->PressShare();
    EXPECT_EQ(p.Gem(), gems + 3);
    EXPECT_EQ(shared.size(), 1u);
}

TEST_F(BuilderPanelsTest, TheInfoPanelsLevelUpFollowsShardsAndTheHighestLevel) {
    Boot();
    GuestInfo& g = Guest(6001);
    g.Lock(false);
    g.Star(1);
    g.ExpLevel(1);
    // With no shards the button is visible but off. That differs from the highest level, where it
    // is hidden altogether.
    g.Shard(0);
    auto data = std::make_shared<UIGuestInfoLayerData>();
    data->Id = 6001;
    UIGuestInfoLayer* info = Open<UIGuestInfoLayer>(data);
    ASSERT_NE(info, nullptr);
    engine::Transform* t = info->GetTransform()->Find("img_box/btn_levelup");
    ASSERT_NE(t, nullptr);
    auto* button = t->GetGameObject().GetComponent<engine::ui::Button>();
    EXPECT_TRUE(t->GetGameObject().ActiveSelf());
    EXPECT_FALSE(button->IsInteractable());
    // The shards are added while the panel is open, so it is closed and opened again to read them.
    g.Shard(BuffController::GetNextLevelUpCost(6001));
    info->PressClose();
    Step(10);
    info = Open<UIGuestInfoLayer>(data);
    // The button is looked up again after each reopening, as the pointers belong to the panel that
    // was closed.
    t = info->GetTransform()->Find("img_box/btn_levelup");
    button = t->GetGameObject().GetComponent<engine::ui::Button>();
    ASSERT_TRUE(button->IsInteractable());
    ASSERT_TRUE(button->Press());
    EXPECT_EQ(g.ExpLevel(), 2);
    // The same guarded climb as for the card, here to reach the state in which the button must
    // disappear.
    for (int guard = 0; guard < 100 && !BuffController::isMaxLevel(6001); ++guard) {
        g.ExpLevel(g.ExpLevel() + 1);
    }
    g.Star(1);
    info->PressClose();
    Step(10);
    info = Open<UIGuestInfoLayer>(data);
    t = info->GetTransform()->Find("img_box/btn_levelup");
    EXPECT_FALSE(t->GetGameObject().ActiveSelf()) << "no level-up at the highest level";
}

TEST_F(BuilderPanelsTest, TheInfoPanelTurnsThePortraitByAFiniteAngleAndTakesAnyData) {
    Boot();
    // The shop's data type is passed on purpose. The panel must open anyway and fall back to guest
    // id 0.
    UIGuestInfoLayer* info = Open<UIGuestInfoLayer>(std::make_shared<UIShopLayerData>());
    ASSERT_NE(info, nullptr) << "data of another kind reads as the defaults";
    EXPECT_EQ(info->GuestId(), 0);
    // The turn runs against the drag: 20 gives -10, and a huge negative drag is held at the
    // positive limit. NaN must give 0, as it compares false with any limit and could slip through
    // a plain clamp.
    EXPECT_FLOAT_EQ(info->TurnFor(20.0f, 0.05f), -10.0f);
    EXPECT_FLOAT_EQ(info->TurnFor(-1e9f, 0.05f), UIGuestInfoLayer::kMaxTurn);
    EXPECT_EQ(info->TurnFor(std::numeric_limits<float>::quiet_NaN(), 0.05f), 0.0f);
}

}  // namespace
}  // namespace hx::testing
