// The shared UI functions in a booted game: spending and adding the currencies with their tips
// and sounds, the rewarded video and purchase flows, weighted picks and the type guarantee,
// collections, number texts and button binding.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "BootFixture.h"
#include "core/AudioManager.h"
#include "core/GameBoot.h"
#include "core/NumberUtil.h"
#include "core/UICollectionQualityMark.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIStarPieceProgressBar.h"
#include "data/config/EntityData_ExplorerEventsCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/SpecialGuestInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "platform/ADListener.h"
#include "platform/QelSdk.h"
#include "platform/UIPurchaseLoadLayer.h"
#include "ui/UIMessageBox.h"
#include "ui/UITip.h"

namespace hx::testing {
namespace {

// Boots the game up to its menu for each test, with a host whose ads and payments are refused, and
// offers helpers that step frames and count what was logged and played. Tests act on the live save
// data through Player(), so what they set there is what the UI functions read.
class UIHelpTest : public BootFixture {
  protected:
    void SetUp() override {
        // The base set-up comes first because dataDir, used below, belongs to the base fixture.
        BootFixture::SetUp();
        UIHelp::Reset();
        AudioManager::ResetInstance();
        // The platform host has no ad to show and its store refuses payments.
        std::filesystem::create_directories(dataDir / "data");
        // Written before MakeApp() so that the file is in place when the app starts. A payment
        // fails after 0.05 s, which two frames of 1/30 s cover; the ad answer has no delay.
        std::ofstream(dataDir / "data" / "sdk-host.json")
            << R"({"delay": 0, "answers": {"rewardAd": "notReady",)"
               R"("pay": {"result": "fail", "delay": 0.05}}})";
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        // Waits for at most 600 frames, which is 20 s of simulated time, and stops as soon as the
        // menu is there.
        for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
            Frame();
        }
        ASSERT_NE(UIMgr::GetPanel("UIMenu"), nullptr) << "the game did not boot";
        // Comes after the boot, so that the counts the tests take with Logged() do not start with
        // the boot's own events.
        QelSdk::Reset();
    }
    // UIHelp and AudioManager keep static state across tests, such as the random source, the ad
    // listener and the played sounds. It is cleared here before the base fixture takes the app
    // down.
    void TearDown() override {
        UIHelp::Reset();
        AudioManager::ResetInstance();
        BootFixture::TearDown();
    }
    // One step of simulated time; nothing here depends on the wall clock.
    void Frame() { app->Step(1.0 / 30.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    // A reference into the save data itself, not a copy, so setters called on it take effect in
    // the game.
    PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    // The floating tip's text once it has opened.
    std::string Tip() {
        // A panel may need some frames to open, so this steps up to 10 of them. If a tip is
        // already open no frame passes and its present text is returned, which lets tests see a
        // text change at once. With no tip at all the result is an empty string, and the
        // comparison in the test fails.
        for (int i = 0; i < 10 && UIMgr::GetPanel<UITip>() == nullptr; ++i) {
            Frame();
        }
        auto* tip = UIMgr::GetPanel<UITip>();
        return tip != nullptr ? tip->ShownText() : "";
    }
    // Counts the events with exactly this name. The count covers the whole log, so a test
    // interested in one call compares it with an earlier count.
    int Logged(const std::string& iName) const {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            n += name == iName ? 1 : 0;
        }
        return n;
    }
    // Matches the full sound path and, like Logged(), counts the whole list rather than the last
    // call.
    int Played(const std::string& iSound) const {
        const auto& played = AudioManager::Instance()->PlayedSounds();
        return static_cast<int>(std::count(played.begin(), played.end(), iSound));
    }
};

TEST_F(UIHelpTest, GoldSpendsOfExactlyTheBalanceSucceedAndShortOnesShowTip1001) {
    Frames(5);  // the panels the menu opens are up
    Player().SetGold("250");
    std::vector<bool> answers;
    // Collects each answer instead of keeping the last one, so a listener called twice shows up as
    // an extra element.
    auto listener = [&](bool ok) { answers.push_back(ok); };
    // Spending 250 of 250 is allowed: the check includes equality and leaves "0".
    UIHelp::CostCoin("250", listener);
    EXPECT_EQ(Player().GetGold(), "0");
    // (The buy button beside the board logs it too, once, as it greys out.)
    const int shortBefore = Logged("coin_not_enough");
    // With a balance of "0" even 1 is too much. The listener still gets its answer, false, and the
    // gold is left alone.
    UIHelp::CostCoin("1", listener);
    EXPECT_EQ(Player().GetGold(), "0");
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(Tip(), "Not enough coins!");
    EXPECT_EQ(Logged("coin_not_enough"), shortBefore + 1);
    // An amount that is not a number spends nothing and is no success.
    engine::LogCapture log;
    Player().SetGold("10");
    // Subtracting -5 would raise the balance to 15, so a negative amount is refused just like text
    // that is no number.
    UIHelp::CostCoin("-5", listener);
    UIHelp::CostCoin("abc", listener);
    EXPECT_EQ(Player().GetGold(), "10");
    EXPECT_EQ(answers, (std::vector<bool>{true, false, false, false}));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "CostCoin():not an amount of gold"), 2);
    // The same inclusive limit as in CostCoin(): 10 covers a price of 10 but not of 11.
    EXPECT_TRUE(UIHelp::HadEnoughGold("10"));
    EXPECT_FALSE(UIHelp::HadEnoughGold("11"));
}

TEST_F(UIHelpTest, GemSpendsPlayTheirSoundAndLogTheClickEitherWay) {
    // Gem(5) sets the value and Gem() reads it; Shard() and Lock() of SpecialGuestInfo are used in
    // the same two ways further down.
    Player().Gem(5);
    std::vector<bool> answers;
    UIHelp::CostGem("shop", 5, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(Player().Gem(), 0);
    {
        // The click is logged after the other steps, with the analytics type.
        const auto& events = QelSdk::LoggedEvents();
        // The index size() - 2 is unsigned and would wrap round with fewer than two events, so the
        // test has to stop here.
        ASSERT_GE(events.size(), 2u);
        EXPECT_EQ(events[events.size() - 2].first, "gem_use_click_success");
        EXPECT_EQ(events.back().first, "gem_use_click");
        EXPECT_EQ(events.back().second.type, "shop");
    }
    // No gems are left, so this spend fails. Its sound and its click event still come, which makes
    // two of each for the two calls, but just one success event.
    UIHelp::CostGem("shop", 1, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(Played("Audio/gems_spend"), 2);
    EXPECT_EQ(Tip(), "Not enough gems!");
    EXPECT_EQ(Logged("gem_use_click"), 2);
    EXPECT_EQ(Logged("gem_use_click_success"), 1);
}

TEST_F(UIHelpTest, AddingGoldGemsAndMaterialsTakesOnlyRealAmounts) {
    Player().SetGold("100");
    // The accumulated gold is a second total beside the balance; both start at 100 so that they
    // can be compared at the end.
    Player().SetAccumulateGold("100");
    const struct {
        const char* amount;
        // Amount handed to AddCoin() and the balance expected afterwards. The balance is carried
        // from case to case, so the order matters: it stays at 100 until the last case makes it
        // 100 + 15 = 115.
        const char* gold;
    } cases[] = {{"-5", "100"}, {"0", "100"}, {"abc", "100"}, {"15", "115"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.amount);
        const int before = Played("Audio/collect_coin");
        UIHelp::AddCoin(c.amount, "UITest");
        EXPECT_EQ(Played("Audio/collect_coin"), before + 1);  // the sound plays first, always
        EXPECT_EQ(Player().GetGold(), c.gold);
    }
    // The refused amounts did not reach the accumulated total either.
    EXPECT_EQ(Player().GetAccumulateGold(), "115");
    const int gems = Player().Gem();
    // Neither zero nor a negative number may change the gems.
    UIHelp::AddGem(0);
    UIHelp::AddGem(-3);
    EXPECT_EQ(Player().Gem(), gems);
    UIHelp::AddGem(4);
    EXPECT_EQ(Player().Gem(), gems + 4);
    const std::string bricks = Player().CurrentBrickResources();
    UIHelp::AddMaterial(-1);
    EXPECT_EQ(Player().CurrentBrickResources(), bricks);
    UIHelp::AddMaterial(7);
    // The amount of bricks is a number held as a string, so the expected value is built with the
    // game's own string addition instead of an int.
    EXPECT_EQ(Player().CurrentBrickResources(), NumberUtil::GalaxyAdd(bricks, "7"));
    EXPECT_EQ(Tip(), "+7 building materials");
}

TEST_F(UIHelpTest, ARewardedVideoAnswersItsListenerExactlyOnce) {
    std::vector<bool> answers;
    auto listener = [&](bool ok) { answers.push_back(ok); };
    // Bought the removal of ads: true at once, and "watch_video" is still logged.
    Player().NoMoreAds = true;
    UIHelp::WatchVideoAD("coinsx2", listener);
    EXPECT_EQ(answers, std::vector<bool>{true});
    EXPECT_EQ(Logged("watch_video"), 1);
    // The answer was given at once, so no listener may stay behind for a later ad status to call.
    EXPECT_FALSE(UIHelp::adlistener);
    const auto& payload = QelSdk::LoggedEvents().back().second;
    EXPECT_EQ(payload.type, "coinsx2");
    // rfind with start position 0 can match at the very beginning only, so this is a prefix test.
    EXPECT_EQ(payload.curStage.rfind("1001_", 0), 0u);
    // No ad ready: false once, after the SDK answered, with the tip of UITexts_B_23.
    Player().NoMoreAds = false;
    UIHelp::WatchVideoAD("offline", listener);
    // The count is still 1 directly after the call: the refusal arrives with a later frame, not
    // from inside WatchVideoAD().
    EXPECT_EQ(answers.size(), 1u);
    Frames(3);
    EXPECT_EQ(answers, (std::vector<bool>{true, false}));
    EXPECT_EQ(Logged("rewardAd_not_fill"), 1);
    EXPECT_EQ(Tip(), "No video is available right now. Please try again later.");
    // A late ad status finds no listener left.
    ADListener::adCallback("close");
    EXPECT_EQ(answers.size(), 2u);
    // The ad status answers a pending listener: true only for "close" after the ad's "reward";
    // other statuses on the way leave it waiting.
    UIHelp::adlistener = listener;
    ADListener::adCallback("fail");
    ADListener::adCallback("reward");
    ADListener::adCallback("close");
    UIHelp::adlistener = listener;
    // The reward of the previous ad must not carry over. The two listeners add true and false to
    // the answers, while "fail" and "reward" add nothing by themselves.
    ADListener::adCallback("close");  // closed without its reward
    EXPECT_EQ(answers, (std::vector<bool>{true, false, true, false}));
}

TEST_F(UIHelpTest, APurchaseOpensTheWaitPanelWhichClosesWhenThePurchaseFinishes) {
    std::vector<std::string> errors;
    UIHelp::Purchase(
        "2001", "9.99", "NoMoreAds", [](const std::string&) { FAIL(); },
        [&](const std::string& e) { errors.push_back(e); });
    // Looks for the panel after each frame instead of stepping a fixed number, because the panel
    // closes again once the payment has failed and a longer wait could miss it.
    auto* wait = [&] {
        for (int i = 0; i < 10 && UIMgr::GetPanel<UIPurchaseLoadLayer>() == nullptr; ++i) {
            Frame();
        }
        return UIMgr::GetPanel<UIPurchaseLoadLayer>();
    }();
    ASSERT_NE(wait, nullptr);
    // Three frames are 0.1 s, longer than the 0.05 s the host takes to refuse.
    Frames(3);
    EXPECT_EQ(UIMgr::GetPanel<UIPurchaseLoadLayer>(), nullptr);  // "OnPurchaseFinish" closed it
    EXPECT_EQ(errors.size(), 1u);
    EXPECT_EQ(Logged("purchase_fail"), 1);
}

TEST_F(UIHelpTest, WeightedPicksAndTheTypeGuarantee) {
    // The first argument is the answer when nothing can be drawn, be it an empty list or weights
    // that add up to 0.
    EXPECT_EQ(UIHelp::RandomIndex(7, {}), 7);
    EXPECT_EQ(UIHelp::RandomIndex(7, {{1, 0}, {2, 0}}), 7);
    EXPECT_EQ(UIHelp::RandomIndex(7, {{1, -5}, {2, 0}}), 7);  // a negative weight counts 0
    int draw = 0;
    // The source captures draw by reference, so each case below just sets the variable to choose
    // the next draw.
    UIHelp::SetRandom([&](int) { return draw; });
    // The weights count as 2, 0 and 3, a total of 5. Draws 0 and 1 fall to id 1 and draws 2 to 4
    // to id 3; id 2 has no share, so draw 2 already skips it.
    const std::vector<RewardWeight> weights = {{1, 2}, {2, -9}, {3, 3}};
    const struct {
        int r;
        int id;
    } picks[] = {{0, 1}, {1, 1}, {2, 3}, {4, 3}};
    for (const auto& p : picks) {
        draw = p.r;
        EXPECT_EQ(UIHelp::RandomIndex(7, weights), p.id) << p.r;
    }
    // The guarantee asks for type TYPE_GUARENTEE_LIST[count] at the guest's quality; the draw
    // covers every candidate, the last one too.
    auto& guests = EntityData_SpecialGuestInfoCfgMgr::Instance();
    PlayerDataInfo& player = Player();
    // Start from a fresh guarantee, so that entry 0 of the type list is the one asked for.
    player.TypeGuranteeCnt = 0;
    player.TypeGuranteeList.clear();
    const int wanted = ConstValue::TYPE_GUARENTEE_LIST[0];
    std::shared_ptr<EntityData_SpecialGuestInfoCfg> other;
    // Takes a guest whose type differs from the wanted one, so that returning it unchanged would
    // be noticed.
    for (const auto& [id, row] : guests.Dict()) {
        if (row->Type != wanted) {
            other = row;
            break;
        }
    }
    ASSERT_NE(other, nullptr);
    // The expected pool: guests of the wanted type with the quality of the guest put in, in table
    // order.
    std::vector<int> candidates;
    for (const auto& [id, row] : guests.Dict()) {
        if (row->Type == wanted && row->Quality == other->Quality) {
            candidates.push_back(row->ID);
        }
    }
    ASSERT_FALSE(candidates.empty());
    // The largest draw a range of n allows. It has to reach the last candidate; a range that is
    // one too short would end at the one before it.
    UIHelp::SetRandom([](int n) { return n - 1; });
    const int given = UIHelp::GetRandomSameTypeWorker(other->ID);
    EXPECT_EQ(given, candidates.back());
    EXPECT_EQ(player.TypeGuranteeCnt, 1);  // a locked guest advances the guarantee
    EXPECT_TRUE(UIHelp::IsArchivedTypeGuarentee(given));
    // An owned guest of the wanted type keeps its id and does not advance it.
    const int wanted2 = ConstValue::TYPE_GUARENTEE_LIST[1];
    int owned = 0;
    for (const auto& [id, row] : guests.Dict()) {
        if (row->Type == wanted2) {
            owned = row->ID;
            break;
        }
    }
    ASSERT_NE(owned, 0);
    // Lock(false) makes the guest an owned one.
    SpecialGuestInfo::GetDataById(owned)->Lock(false);
    EXPECT_EQ(UIHelp::GetRandomSameTypeWorker(owned), owned);
    EXPECT_EQ(player.TypeGuranteeCnt, 1);
    // The list used up: the id stays.
    player.TypeGuranteeCnt = static_cast<int>(ConstValue::TYPE_GUARENTEE_LIST.size());
    EXPECT_EQ(UIHelp::GetRandomSameTypeWorker(other->ID), other->ID);
}

// Whole texts cut digits off instead of rounding: 999.99 gives 999 and 1234.5 gives 1.23k. Below 1
// there is one exception, as 0.95 already shows 1 while 0.9 shows 0. Negative values show 0, and
// so does 1e300 * 1e300, which overflows to infinity.
TEST_F(UIHelpTest, NumberTexts) {
    const struct {
        double value;
        bool noUnit;
        const char* text;
    } whole[] = {{0.95, false, "1"},     {0.9, false, "0"},          {-3.0, false, "0"},
                 {1.0, false, "1"},      {999.99, false, "999"},     {1234.5, false, "1.23k"},
                 {1234.5, true, "1234"}, {1e300 * 1e300, false, "0"}};
    for (const auto& c : whole) {
        EXPECT_EQ(UIHelp::CvtDouble(c.value, c.noUnit), c.text) << c.value;
    }
    EXPECT_EQ(UIHelp::CvtDouble(0.9f), "0");  // the single 0.9 lies just below the double
    // The single 0.95 is about 0.94999999 and still gives 1, so the step lies between 0.9 and that
    // value.
    EXPECT_EQ(UIHelp::CvtDouble(0.95f), "1");
    // Gains show three digits, cut and not rounded: 9.999 gives 9.99, not 10.0. The case 0.29 is
    // delicate because 0.29 * 100 is 28.999999999999996 in a double, so plainly cutting that
    // product would show 0.28.
    const struct {
        double value;
        const char* text;
    } gains[] = {{9.999, "9.99"}, {0.29, "0.29"}, {0.0, "0.00"},     {10.0, "10.0"},
                 {99.99, "99.9"}, {100.7, "100"}, {12345.6, "12.3k"}};
    for (const auto& c : gains) {
        EXPECT_EQ(UIHelp::ConvertPerSecGain(c.value), c.text) << c.value;
    }
}

TEST_F(UIHelpTest, ButtonsKeepOneListenerAndTheBoardCellsNeedTheBoard) {
    engine::GameObject* o = app->GetScene().CreateObject("Btn");
    auto* button = o->AddComponent<engine::ui::Button>();
    int presses = 0;
    UIHelp::OnBtnClick(button, [&] { ++presses; });
    UIHelp::OnBtnClick(button, [&] { ++presses; });  // rebinding replaces, never stacks
    UIHelp::OnBtnClick(
        button, [&] { presses += 10; }, false);
    button->OnClick().Invoke();
    // Stacked listeners would have added 1 + 1 + 10 = 12.
    EXPECT_EQ(presses, 10);
    EXPECT_EQ(Played("Audio/touch"), 0);  // sound off for this binding
    // Binding no action is allowed: the press runs nothing, yet the touch sound plays because this
    // binding leaves it on.
    UIHelp::OnBtnClick(button, nullptr);
    button->OnClick().Invoke();
    EXPECT_EQ(Played("Audio/touch"), 1);

    // Cell positions come from the open board, so with the board closed the call logs an error and
    // returns the zero vector.
    UIMgr::ClosePanel("UIMergeLayer");
    engine::LogCapture log;
    EXPECT_EQ(UIHelp::GetGridPosByIndex(3), glm::vec2(0.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the merge board is not open"), 1);
}

TEST_F(UIHelpTest, TipsAndTextsByIdAndTheirMissingRows) {
    engine::LogCapture log;
    // The second argument fills the number into the text of the tip's row.
    UIHelp::ShowTip(PopTipsType::AddResources, std::string("12"));
    EXPECT_EQ(Tip(), "+12 building materials");
    UIHelp::ShowTip(4242);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "ShowTip():no pop tip row 4242"), 1);
    EXPECT_EQ(Tip(), "+12 building materials");  // unchanged
    EXPECT_EQ(UIHelp::GetUITextById(UITextsType::Lv), "UITexts_1003");
    // An unknown text id gives an empty string, without the error line that an unknown tip id
    // causes.
    EXPECT_EQ(UIHelp::GetUITextById(999999), "");
    UIHelp::ShowTip("second");  // the open tip shows it
    EXPECT_EQ(Tip(), "second");
}

TEST_F(UIHelpTest, MessageBoxesShowTheirTitleButtonsAndActions) {
    int ran = 0;
    UIHelp::ShowMsgBoxConfirm(MsgBoxType::Warning, "Sure?", [&] { ++ran; });
    // Steps up to 10 frames until a box is there; it returns null if none opens, which the
    // assertions after each call catch.
    auto open = [&] {
        for (int i = 0; i < 10 && UIMgr::GetPanel<UIMessageBox>() == nullptr; ++i) {
            Frame();
        }
        return UIMgr::GetPanel<UIMessageBox>();
    };
    UIMessageBox* box = open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->TitleText(), "Warning");
    EXPECT_EQ(box->ShownText(), "Sure?");
    EXPECT_TRUE(box->IsShown("btn_middle"));
    EXPECT_FALSE(box->IsShown("btn_left"));
    EXPECT_FALSE(box->IsShown("btn_right"));
    box->PressMiddle();
    EXPECT_EQ(ran, 1);
    // Lets the first box go away. Otherwise open() could find it still there and return it in
    // place of the second one.
    Frames(2);
    int left = 0;
    int right = 0;
    UIHelp::ShowMsgBoxNoAndYes(
        MsgBoxType::Error, "Leave?", [&] { ++left; }, [&] { ++right; });
    box = open();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->TitleText(), "Error");
    EXPECT_TRUE(box->IsShown("btn_left"));
    EXPECT_TRUE(box->IsShown("btn_right"));
    EXPECT_FALSE(box->IsShown("btn_middle"));
    box->PressClose();  // the close button runs no action
    Frames(2);
    // One sum covers both actions, since neither may have run.
    EXPECT_EQ(left + right, 0);
    EXPECT_EQ(UIMgr::GetPanel<UIMessageBox>(), nullptr);
}

TEST_F(UIHelpTest, CollectionsShardsAndCopies) {
    engine::LogCapture log;
    PlayerDataInfo& player = Player();
    UIHelp::AchiveACollection(987654, "3");
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "该收藏品不存在!(Id:987654)"), 1);
    ASSERT_FALSE(player.Collections.empty());
    // A reference into the player's own collection, so the checks below see what
    // AchiveACollection() changes.
    CollectionItem& item = player.Collections.begin()->second;
    item.Num = 1;
    item.Locked = true;
    // An amount that is no number leaves the single copy as it is.
    UIHelp::AchiveACollection(item.ID, "x");
    EXPECT_EQ(item.Num, 1);
    // The amount is added, 1 + 2 = 3, and the item is unlocked and marked as new. Of the three
    // calls in this test this one alone logs "collection_get".
    UIHelp::AchiveACollection(item.ID, "2");
    EXPECT_EQ(item.Num, 3);
    EXPECT_TRUE(item.IsNew);
    EXPECT_FALSE(item.Locked);
    EXPECT_EQ(Logged("collection_get"), 1);
    // Without the shards of the next level the tip 1048 shows and nothing changes.
    const int guest = EntityData_SpecialGuestInfoCfgMgr::Instance().Dict().begin()->second->ID;
    SpecialGuestInfo::GetDataById(guest)->Shard(0);
    std::vector<bool> answers;
    UIHelp::CostShard(guest, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, std::vector<bool>{false});
    EXPECT_EQ(Tip(), "Not enough shards!");
    // With enough shards the same call succeeds and also unlocks the guest.
    SpecialGuestInfo::GetDataById(guest)->Shard(1000);
    UIHelp::CostShard(guest, [&](bool ok) { answers.push_back(ok); });
    EXPECT_EQ(answers, (std::vector<bool>{false, true}));
    EXPECT_FALSE(SpecialGuestInfo::GetDataById(guest)->Lock());
    // A deep copy of a table row.
    auto& events = EntityData_ExplorerEventsCfgMgr::Instance();
    ASSERT_FALSE(events.Dict().Empty());
    const auto& row = events.Dict().begin()->second;
    std::shared_ptr<EntityData_ExplorerEventsCfg> copy = UIHelp::CopyOjbect(row.get());
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy.get(), row.get());
    EXPECT_EQ(copy->ID, row->ID);
    EXPECT_EQ(copy->pic_res, row->pic_res);
    // Copying from null gives null and does not crash.
    EXPECT_EQ(UIHelp::CopyOjbect<EntityData_ExplorerEventsCfg>(nullptr), nullptr);
}

TEST_F(UIHelpTest, ANegativePopShowsNoNumberAndAddsNoGold) {
    Player().SetGold("5");
    engine::LogCapture log;
    // The amount is refused before anything happens: no effect object appears and the gold stays
    // at 5.
    UIHelp::PopAddCoin("-5", glm::vec3(0.0f));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "popCoin error number < 0 -5"), 1);
    EXPECT_EQ(Player().GetGold(), "5");
    EXPECT_EQ(app->GetScene().Find("Effect_ResourceGold"), nullptr);
    UIHelp::PopAddCoin("7", glm::vec3(1.0f, 0.0f, 0.0f));
    // No frame has passed, so the gold is added by the call itself and does not wait for the
    // effect, 5 + 7 = 12.
    EXPECT_EQ(Player().GetGold(), "12");
    engine::GameObject* effect = app->GetScene().Find("Effect_ResourceGold");
    ASSERT_NE(effect, nullptr);
    EXPECT_EQ(effect->GetTransform().Position(), glm::vec3(1.0f, 2.0f, 0.0f));  // 2 units up
}

}  // namespace
}  // namespace hx::testing

namespace hx::testing {
namespace {

TEST_F(UIHelpTest, StarPieceBarsAndQualityMarksUseTheTextsOfTheGame) {
    engine::GameObject* bar = app->GetScene().CreateObject("Bar");
    auto* piece = bar->AddComponent<UIStarPieceProgressBar>();  // no stars set: texts only
    engine::GameObject* shards = app->GetScene().CreateObject("Shards", &bar->GetTransform());
    engine::GameObject* level = app->GetScene().CreateObject("Level", &bar->GetTransform());
    // No template fills these fields here, so the test connects the texts by hand before the
    // update writes to them.
    piece->PieceDetail = shards->AddComponent<engine::ui::Text>();
    piece->Level = level->AddComponent<engine::ui::Text>();
    // Of these values 3 appears as the level, 2 becomes the current value, and 12 and 40 form the
    // shard text.
    piece->UpdateByDetail(3, 2, 5, 12, 40, false);
    EXPECT_EQ(piece->PieceDetail->GetText(), "12/40");
    EXPECT_EQ(piece->Level->GetText(), "Lv.3");
    EXPECT_EQ(piece->CurValue(), 2);

    engine::GameObject* markObject = app->GetScene().CreateObject("Mark");
    auto* mark = markObject->AddComponent<UICollectionQualityMark>();
    // The sprites are indexed by quality: Epic is 2 and takes the last one, Legendary is 3 and
    // finds none.
    mark->QualitySprites = {"UI/q0", "UI/q1", "UI/q2"};
    engine::GameObject* bg = app->GetScene().CreateObject("Bg", &markObject->GetTransform());
    engine::GameObject* name = app->GetScene().CreateObject("Name", &markObject->GetTransform());
    mark->QualityBg = bg->AddComponent<engine::ui::Image>();
    mark->QualityTxt = name->AddComponent<engine::ui::Text>();
    mark->InitByQuality(CollectionQuality::Epic);
    EXPECT_EQ(mark->QualityBg->SpriteName(), "UI/q2");
    EXPECT_EQ(mark->QualityTxt->GetText(), "Epic");
    EXPECT_EQ(mark->QualityTxt->Colour(), ConstValue::ProgressColor[2].at("Epic"));
    engine::LogCapture log;
    mark->InitByQuality(CollectionQuality::Legendary);  // no sprite for it
    EXPECT_EQ(
        log.Count(engine::LogLevel::Error, "GetSpriteByQuality():Failed!!(Quality:Legendary 3/3)"),
        1);
    // The background keeps its earlier sprite although the text has already moved on to the new
    // quality.
    EXPECT_EQ(mark->QualityBg->SpriteName(), "UI/q2");
    EXPECT_EQ(mark->QualityTxt->GetText(), "Legendary");
}

// The house bar shows the house's name in the player's language, not its text key.
TEST_F(UIHelpTest, TheMenuNamesTheHouseInThePlayersLanguage) {
    Panel* menu = UIMgr::GetPanel("UIMenu");
    ASSERT_NE(menu, nullptr);
    // The lookup goes by the object path inside the menu's layout, so renaming either object there
    // makes this test fail.
    engine::Transform* name = menu->GetTransform()->Find("img_houseBar/txt_houseName");
    ASSERT_NE(name, nullptr);
    auto* text = name->GetGameObject().GetComponent<engine::ui::Text>();
    ASSERT_NE(text, nullptr);
    EXPECT_EQ(text->GetText(), "Campsite");
}

}  // namespace
}  // namespace hx::testing
