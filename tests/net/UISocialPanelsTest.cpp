// The friend-visit and activities panels in the booted game: the visit opened on a friend
// shows the waterings left and the tips of refused operations, the back button goes home, and
// the activity rows show their marks while their thanks and revenge buttons act and log each
// its own name.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UILoading.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_PopTipsCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/render/Image.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/view/Frontend.h"
#include "net/FriendActivitiesItem.h"
#include "net/FriendHouseController.h"
#include "net/SocialContactManager.h"
#include "net/UISnsTips.h"
#include "net/UISocialActivitiesLayer.h"
#include "net/UISocialContactFriendItem.h"
#include "net/UISocialContactLayer.h"
#include "platform/QelSdk.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "tests/core/BootFixture.h"
#include "ui/UIExploreRewardLayer.h"
#include "ui/UITip.h"
#include "ui/UITopLayer.h"
#include "world/BuildingManager.h"

namespace hx::testing {
namespace {

// Runs friend visits, the activity rows and the notices strip in a game booted from a save, then
// one steal on a visited island and one rendered picture of a visit. Made-up friends, comments and
// notices go into SocialContactManager, which the tests share with the panels, and they have to be
// there before a panel opens. Opening takes frames, so the tests step until a panel exists before
// they read it. Results are read back from the rows, the event log, the saved history and the
// player's gold, where a payment is the difference between two gold texts.
class UISocialPanelsTest : public BootFixture {
  protected:
    // The base set-up and the boot come first, as the other steps work on the running game. The
    // friends are added last, so each test starts with both of them in the manager.
    void SetUp() override {
        BootFixture::SetUp();
        BootFromSave("past-gamestart.json");
        StopTutorial();
        AddFriends();
    }
    SocialContactManager& Social() { return SocialContactManager::Instance(); }
    // Friends on the list: two players of the server with a farm on house 1002.
    void AddFriends() {
        for (int i = 0; i < 2; ++i) {
            FriendSnsData row;
            row.UserId = "90" + std::to_string(i);
            row.PlatformUid = "fb-" + std::to_string(i);
            row.NickName = i == 0 ? "Ann <color=#FF0000>" : "Bo";
            row.UserLevel = 5 + i;
            row.HouseId = 1002;
            // Friend 0 gets 2000 and friend 1 gets 1000, so the gold order matches the index
            // order. Their ids are 900 and 901, their platform ids fb-0 and fb-1.
            row.Gold = std::to_string(1000 * (2 - i));
            SnsOperatedRecord field;
            field.specialWorkerId = 5001;
            field.haveStolenCount = 0;
            row.FarmStolenRecords = {field};
            Social().AddFriend(row);
        }
    }
    // iNth has to be 0 or 1, the friends made by AddFriends, because the result is dereferenced.
    // The reference points at the manager's own row and is not a copy.
    const FriendSnsData& Friend(int iNth = 0) {
        const FriendSnsData* found =
            Social().GetFriendSnsDataByPlatformUid("fb-" + std::to_string(iNth));
        EXPECT_NE(found, nullptr);
        return *found;
    }
    // The player watered iCount farms today.
    void Watered(int iCount) {
        for (int i = 0; i < iCount; ++i) {
            SnsOptRecord record;
            // Each record names a different friend, so iCount records stand for iCount separate
            // farms and not for one farm watered again.
            record.PlatformUid = "watered-" + std::to_string(i);
            record.HouseId = 1002;
            record.Target = SnsOptTargetType::farm;
            record.Type = SnsOptType::Watering;
            record.Index = -1;
            // The current time places the record in today's count; the waterings left are worked
            // out per day.
            record.OptTime = static_cast<int>(SocialContactManager::Now());
            ASSERT_TRUE(Social().OptHistory().AddSnsOptRecord(record));
        }
    }
    // Waits for the visit panel only, not for the island, which may still be loading on return.
    // The result is null if the panel did not open within the limit, so callers check it.
    UISocialContactLayer* Visit(const std::string& iUid) {
        UIHelp::LoadFriendHouse(iUid, nullptr);
        EXPECT_TRUE(
            StepUntil([] { return UIMgr::GetPanel<UISocialContactLayer>() != nullptr; }, 5.0));
        Step(2);
        return UIMgr::GetPanel<UISocialContactLayer>();
    }
    // Null means either that the path leads nowhere or that the object there has no such
    // component, so one check by the caller covers both.
    template <class T>
    T* Part(Panel& iPanel, const std::string& iPath) {
        engine::Transform* found = iPanel.GetGameObject()->GetTransform().Find(iPath);
        return found != nullptr ? found->GetGameObject().GetComponent<T>() : nullptr;
    }
    // The expected tip comes from the same table and localization as the game's texts, so a change
    // of wording does not break the tests.
    static std::string TipText(int iTip) {
        auto row = EntityData_PopTipsCfgMgr::Instance().GetDataByID(iTip);
        return row != nullptr ? Localization::Instance().Get(row->TipText, {"30"}) : "";
    }
    // The tip is a panel of its own and gets two frames to appear. No tip gives an empty text,
    // which differs from any real one.
    std::string ShownTip() {
        Step(2);
        UITip* tip = UIMgr::GetPanel<UITip>();
        return tip != nullptr ? tip->ShownText() : "";
    }
    // Counts over the whole log so far, so a second press of the same button is expected to raise
    // the number and not to start again at 1.
    int Logged(const std::string& iName) const {
        const auto& events = QelSdk::LoggedEvents();
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [&](const auto& e) { return e.first == iName; }));
    }
};

TEST_F(UISocialPanelsTest, TheWaterCounterShowsTheWateringsLeftAndTheLimitsTip) {
    const glm::vec4 green(0.1372f, 0.4f, 0.06117f, 1.0f);
    const glm::vec4 grey(0.6f, 0.6f, 0.6f, 1.0f);
    // The limit is three waterings: 1 used leaves "2/3" in green, 3 used leaves "0/3" in grey with
    // the icon tinted as well.
    struct Case {
        int used;
        const char* text;
        glm::vec4 colour;
        bool iconTinted;
    } cases[] = {{0, "3/3", green, false}, {1, "2/3", green, false}, {3, "0/3", grey, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        // Without this the records of earlier cases would add up, and the last case would have 0 +
        // 1 + 3 = 4 waterings instead of 3.
        Social().OptHistory().LocalOptHistory.clear();
        Watered(c.used);
        UISocialContactLayer* panel = Visit(Friend().PlatformUid);
        ASSERT_NE(panel, nullptr);
        // The only panels besides the loading panel and the top bar.
        EXPECT_EQ(UIMgr::GetPanel("UIMenu"), nullptr);
        EXPECT_NE(UIMgr::GetPanel<UITopLayer>(), nullptr);
        auto* count = Part<engine::ui::Text>(*panel, "layer_bottom/btn_water/img_count/img_txt");
        ASSERT_NE(count, nullptr);
        EXPECT_EQ(count->GetText(), c.text);
        EXPECT_EQ(count->Colour(), c.colour);
        auto* icon = Part<engine::ui::Image>(*panel, "layer_bottom/btn_water/img_icon");
        ASSERT_NE(icon, nullptr);
        // The icon's tint is told by its alpha alone: below 1 is tinted, full alpha is the normal
        // look.
        EXPECT_EQ(icon->Colour().a < 1.0f, c.iconTinted);
        auto* water = Part<engine::ui::Button>(*panel, "layer_bottom/btn_water");
        ASSERT_NE(water, nullptr);
        EXPECT_TRUE(water->IsInteractable());  // stays usable at 0 left
        if (c.used == 3) {
            int heard = 0;
            // The fixture is the key under which the listener is removed below. It must be removed
            // inside this block, because the callback writes to the local counter.
            EventListenerManager::Instance().AddEventListener(ListenerType::OnClickWatering, this,
                                                              [&] { ++heard; });
            // Cleared first, so that the true value checked below can only come from this press.
            // The press sets it even though the watering itself is refused.
            GameDataManager::Instance().GetGameData().playerInfo.IsFarmWatered = false;
            ASSERT_TRUE(water->Press());
            EXPECT_EQ(heard, 1);
            EXPECT_TRUE(GameDataManager::Instance().GetGameData().playerInfo.IsFarmWatered);
            EXPECT_EQ(ShownTip(), TipText(static_cast<int>(PopTipsType::HadWateredTimes)));
            EXPECT_EQ(Logged("social_friend_water"), 0);  // refused before the event
            EventListenerManager::Instance().RemoveEventListener(this);
        }
        // The panel is closed so that the next case opens a new one, which works out its counter
        // from the new history.
        UIMgr::ClosePanel(UISocialContactLayer::NAME);
        Step(2);
    }
}

TEST_F(UISocialPanelsTest, RefusalsShowTheTipOfTheirStatusOperationAndPoint) {
    using T = SnsOptTargetType;
    using O = SnsOptType;
    using S = SnsOptStatus;
    // With NoTarget the place decides before the operation: a fish point gives the fish tip even
    // for Watering, while a farm has one tip for watering and one for stealing. The last two rows
    // hold the fallback: an operation without a limit tip, and a status that is no refusal, both
    // end at NothingSteal.
    struct Case {
        T target;
        O op;
        S status;
        PopTipsType tip;
    } cases[] = {
        {T::farm, O::Watering, S::OverTime, PopTipsType::HadWateredTimes},
        {T::farm, O::Steal, S::OverTime, PopTipsType::HadStolenTimes},
        {T::farm, O::Watering, S::AlreadyOperated, PopTipsType::AlreadyWatered},
        {T::fish, O::Steal, S::AlreadyOperated, PopTipsType::StolenToday},
        {T::farm, O::Watering, S::NoTarget, PopTipsType::NoCropWater},
        {T::farm, O::Steal, S::NoTarget, PopTipsType::NoCropSteal},
        {T::fish, O::Watering, S::NoTarget, PopTipsType::NoFishSteal},
        {T::fish, O::Steal, S::NoTarget, PopTipsType::NoFishSteal},
        {T::none, O::Steal, S::NoTarget, PopTipsType::NothingSteal},
        {T::farm, O::Thanks, S::OverTime, PopTipsType::NothingSteal},
        {T::farm, O::Steal, S::CanOperate, PopTipsType::NothingSteal},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UISocialContactLayer::TipByStatus(c.target, c.op, c.status),
                  static_cast<int>(c.tip))
            << static_cast<int>(c.target) << " " << static_cast<int>(c.op) << " "
            << static_cast<int>(c.status);
    }
    // Called without a visit panel being opened in this test, which shows that the tip does not
    // depend on one.
    UISocialContactLayer::PopTipsByStatus(T::farm, O::Steal, S::NoTarget);
    EXPECT_EQ(ShownTip(), TipText(static_cast<int>(PopTipsType::NoCropSteal)));
}

TEST_F(UISocialPanelsTest, TheFriendListOffersEveryFriendButThePlayerAndBackGoesHome) {
    UISocialContactLayer* panel = Visit(Friend(1).PlatformUid);
    ASSERT_NE(panel, nullptr);
    EXPECT_EQ(panel->FriendIndexList(), Social().Data().GetRankingFriendIndexes(false));
    EXPECT_FALSE(panel->IsEmpty());
    // The visited friend's row is the highlighted one.
    Step(2);
    // All rows in the scene are counted rather than stopping at the first match, so a second
    // highlighted row fails the test too.
    int selected = 0;
    for (UISocialContactFriendItem* row : app->GetScene().FindAll<UISocialContactFriendItem>()) {
        if (row->IsSelected()) {
            ++selected;
            ASSERT_NE(row->Friend(), nullptr);
            EXPECT_EQ(row->Friend()->PlatformUid, Friend(1).PlatformUid);
        }
    }
    EXPECT_EQ(selected, 1);

    // Another row: nothing while an island is loading, else that friend's island and selection.
    UISocialContactFriendItem* other = nullptr;
    for (UISocialContactFriendItem* row : app->GetScene().FindAll<UISocialContactFriendItem>()) {
        // A row may hold no friend, so that is tested before its id is read.
        if (row->Friend() != nullptr && row->Friend()->PlatformUid == Friend(0).PlatformUid) {
            other = row;
        }
    }
    ASSERT_NE(other, nullptr);
    EXPECT_FALSE(other->NickNameText()->SupportRichText());  // the name as it is written
    EXPECT_EQ(other->NickNameText()->GetText(), Friend(0).NickName);
    // Set by hand to imitate an island being loaded. The button still accepts the press, but the
    // visited friend and the event count must stay as they were.
    FriendHouseController::Loading = true;
    ASSERT_TRUE(other->ClickBtn()->Press());
    Step(2);
    EXPECT_EQ(panel->UserPlatformUid(), Friend(1).PlatformUid);
    EXPECT_EQ(Logged("social_friend_visit_change_friend"), 0);
    // The flag has to be cleared, or the second press would be ignored like the first.
    FriendHouseController::Loading = false;
    ASSERT_TRUE(other->ClickBtn()->Press());
    Step(2);
    EXPECT_EQ(panel->UserPlatformUid(), Friend(0).PlatformUid);
    EXPECT_TRUE(other->IsSelected());
    EXPECT_EQ(Logged("social_friend_visit_change_friend"), 1);
    // The accepted press started a real load. It is waited out so that the way home does not begin
    // in the middle of it.
    EXPECT_TRUE(StepUntil([] { return !FriendHouseController::Loading; }, 10.0));

    int back = 0;
    EventListenerManager::Instance().AddEventListener(ListenerType::OnClickBack, this,
                                                      [&] { ++back; });
    auto* close = Part<engine::ui::Button>(*panel, "btn_close");
    ASSERT_NE(close, nullptr);
    ASSERT_TRUE(close->Press());
    EXPECT_EQ(back, 1);
    EXPECT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 20.0));
    EXPECT_EQ(UIMgr::GetPanel<UISocialContactLayer>(), nullptr);
    // The callback refers to the local counter, so it must not stay registered after the test
    // ends.
    EventListenerManager::Instance().RemoveEventListener(this);
}

TEST_F(UISocialPanelsTest, ActivityRowsShowTheirMarksAndThanksAndRevengeLogTheirOwnNames) {
    const FriendSnsData& actor = Friend();
    auto comment = [&](int iId, SnsCommentType iType, CommentStatus iStatus) {
        SnsMsgData msg;
        msg.MsgId = iId;
        msg.Type = iType;
        msg.ThanksStatus = iStatus;
        msg.InteractUid = actor.UserId;
        msg.PlatformUid = actor.PlatformUid;
        msg.NickName = actor.NickName;
        msg.StealNum = "12345";
        // Id 1 gets 999 and id 5 gets 995, so sorting by time keeps the comments in the order of
        // their ids.
        msg.UpdateTime = 1000 - iId;  // newest first: the ids in order
        return msg;
    };
    // Written before the panel opens, so that its rows are made from these five. The index is the
    // id minus one, which the checks on Comments[0] and Comments[2] rely on.
    Social().Data().Comments = {comment(1, SnsCommentType::watered, CommentStatus::None),
                                comment(2, SnsCommentType::watered, CommentStatus::Done),
                                comment(3, SnsCommentType::stole, CommentStatus::None),
                                comment(4, SnsCommentType::stole, CommentStatus::Done),
                                comment(5, SnsCommentType::thanked, CommentStatus::None)};
    UIMgr::OpenPanel<UISocialActivitiesLayer>(PanelLevel::PopUI);
    ASSERT_TRUE(
        StepUntil([] { return UIMgr::GetPanel<UISocialActivitiesLayer>() != nullptr; }, 5.0));
    Step(2);
    // Finds a row by its message and not by its position. It is called anew after each press, so
    // no pointer is kept to a row that the refresh might have replaced.
    auto row = [&](int iId) -> FriendActivitiesItem* {
        for (FriendActivitiesItem* r : app->GetScene().FindAll<FriendActivitiesItem>()) {
            if (r->MyInfo() != nullptr && r->MyInfo()->MsgId == iId) {
                return r;
            }
        }
        return nullptr;
    };
    auto shown = [](auto* iPart) {
        // A mark can be a plain game object or a component on one, and each is asked for its state
        // differently. Only the fitting branch is compiled for a type, which is why the choice is
        // made with if constexpr. A missing part counts as not shown.
        if constexpr (std::is_same_v<std::remove_cv_t<std::remove_pointer_t<decltype(iPart)>>,
                                     engine::GameObject>) {
            return iPart != nullptr && iPart->ActiveSelf();
        } else {
            return iPart != nullptr && iPart->GetGameObject()->ActiveSelf();
        }
    };
    // The type picks the mark and the status picks the button: an unanswered watering offers
    // thanks, an unanswered theft offers revenge, and once done either becomes a grey button with
    // the same word. A received thank-you has no button.
    struct Marks {
        int id;
        bool thanks, revenge, gray;
        const char* grayText;
        bool took, water, thanked;
    } table[] = {
        {1, true, false, false, "", false, true, false},
        {2, false, false, true, "Thanks", false, true, false},
        {3, false, true, false, "", true, false, false},
        {4, false, false, true, "Revenge", true, false, false},
        {5, false, false, false, "", false, false, true},
    };
    for (const Marks& m : table) {
        SCOPED_TRACE(m.id);
        FriendActivitiesItem* r = row(m.id);
        ASSERT_NE(r, nullptr);
        EXPECT_EQ(r->Name()->GetText(), actor.NickName);
        EXPECT_EQ(shown(r->ThanksBtn()), m.thanks);
        EXPECT_EQ(shown(r->RevengeBtn()), m.revenge);
        EXPECT_EQ(shown(r->GrayBtn()), m.gray);
        if (m.gray) {
            EXPECT_EQ(r->GrayText()->GetText(), m.grayText);
        }
        EXPECT_EQ(shown(r->Took()), m.took);
        EXPECT_EQ(shown(r->Water()), m.water);
        EXPECT_EQ(shown(r->Thanked()), m.thanked);
        if (m.took) {
            // The stored "12345" is shown in thousands with one decimal, 12.3k.
            EXPECT_EQ(r->TookGold()->GetText(), "12.3k");
        }
    }

    // Thanks: done (here and in the manager's comments), greyed, its own event name.
    ASSERT_TRUE(row(1)->ThanksBtn()->Press());
    EXPECT_EQ(Logged("social_friend_activity_thanks_click"), 1);
    EXPECT_EQ(Logged("social_friend_activity_revenge_click"), 0);
    EXPECT_EQ(Social().Data().Comments[0].ThanksStatus, CommentStatus::Done);
    EXPECT_TRUE(shown(row(1)->GrayBtn()));
    EXPECT_FALSE(shown(row(1)->ThanksBtn()));

    // Revenge: its own event name, the comment unchanged, the friend's island visited.
    ASSERT_TRUE(row(3)->RevengeBtn()->Press());
    EXPECT_EQ(Logged("social_friend_activity_revenge_click"), 1);
    EXPECT_EQ(Logged("social_friend_activity_thanks_click"), 1);
    EXPECT_EQ(Social().Data().Comments[2].ThanksStatus, CommentStatus::None);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UISocialContactLayer>() != nullptr; }, 5.0));
    EXPECT_EQ(UIMgr::GetPanel<UISocialContactLayer>()->UserPlatformUid(), actor.PlatformUid);
    // The loading panel is there together with the visit panel, so the press really began to load
    // an island.
    EXPECT_NE(UIMgr::GetPanel<UILoading>(), nullptr);
}

TEST_F(UISocialPanelsTest, TheNoticesStripShowsValidNewNoticesOncePaysAWateringAndCloses) {
    auto notice = [&](int iId, SnsCommentType iType, const std::string& iUid,
                      const std::string& iUserId) {
        SnsMsgData msg;
        msg.MsgId = iId;
        msg.Type = iType;
        msg.PlatformUid = iUid;
        msg.InteractUid = iUserId;
        msg.StealNum = "1500";
        // A higher id is newer here, so the strip has to start with notice 2 once notice 3 is
        // skipped.
        msg.UpdateTime = 100 + iId;
        msg.IsNew = true;
        ASSERT_TRUE(Social().OptHistory().AddSnsMsgData(msg));
    };
    notice(1, SnsCommentType::stole, Friend(0).PlatformUid, Friend(0).UserId);
    notice(2, SnsCommentType::watered, Friend(1).PlatformUid, Friend(1).UserId);
    notice(3, SnsCommentType::stole, "stranger", "u-stranger");  // no friend: skipped
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    const std::string before = player.GetGold();
    // Worked out before the strip opens, by the game's own calculation, as the amount to look for
    // among the gains.
    const std::string wateringGold = EarningController::Instance().GetWateredGainValue(60);
    UIMgr::OpenPanel(UISnsTips::NAME, PanelLevel::Const);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UISnsTips>() != nullptr; }, 5.0));
    UISnsTips* strip = UIMgr::GetPanel<UISnsTips>();
    // Newest first; every notice seen, and the history saved so.
    ASSERT_EQ(strip->Items().size(), 2u);
    EXPECT_EQ(strip->Items()[0]->MsgData.MsgId, 2);
    EXPECT_NE(strip->Items()[0]->DetailText().find("helped you water"), std::string::npos);
    // The name's opening bracket is followed by a zero-width space, which keeps the text from
    // reading it as a colour tag. The literal is split because the c of "color" is a hex digit and
    // would otherwise become part of the escape before it.
    EXPECT_NE(strip->Items()[1]->DetailText().find("Ann <\xE2\x80\x8B"
                                                   "color"),
              std::string::npos)
        << strip->Items()[1]->DetailText();
    EXPECT_FALSE(Social().IsNewestMsgExist());
    // Reading the history back from storage shows that the seen marks were saved and not just set
    // in memory.
    Social().Data().LoadLocalOptHistory();
    EXPECT_FALSE(Social().IsNewestMsgExist());
    EXPECT_EQ(Social().OptHistory().SnsMessages.size(), 3u);
    // The first notice (the watering) pays when the strip moves on from it, once. The island's
    // workers earn meanwhile, so the payment is told by the frame it comes in: one frame's gain
    // is the watering's gold, and no other frame's is.
    EXPECT_EQ(player.GetGold(), before);
    int wateringPays = 0;
    int firstPayFrame = -1;
    std::string last = before;
    // Compares the gold with that of the frame before. If a watering is worth 120, a step from
    // 5000 to 5120 counts and a worker's 7 does not; last moves on in both cases, so small gains
    // never add up to a false match.
    auto follow = [&](int iFrame) {
        const std::string now = player.GetGold();
        if (now != last) {
            if (NumberUtil::GalaxySub(now, last) == wateringGold) {
                ++wateringPays;
                firstPayFrame = firstPayFrame < 0 ? iFrame : firstPayFrame;
            }
            last = now;
        }
    };
    // 3.2 seconds at 30 frames each are 96 frames, enough for the first move of the strip and its
    // payment.
    for (int frame = 0; frame < static_cast<int>(3.2 * 30); ++frame) {
        Step();
        follow(frame);
    }
    EXPECT_EQ(wateringPays, 1);
    EXPECT_GT(firstPayFrame, 0) << "paid before the strip moved on";
    // Two notices: three moves, then the strip closes.
    int frame = static_cast<int>(3.2 * 30);
    ASSERT_TRUE(StepUntil(
        [&] {
            // The gold is followed inside the condition, so it is still watched while waiting for
            // the strip to close and a second payment would raise the count to 2.
            follow(frame++);
            return UIMgr::GetPanel<UISnsTips>() == nullptr;
        },
        12.0));
    EXPECT_EQ(wateringPays, 1);
}

TEST_F(UISocialPanelsTest, TheNoticesStripMarksOnlyTheNoticesItShowsAndPaysEveryShownWatering) {
    // 60 notices of one friend, the two newest waterings; 50 fit one showing.
    for (int id = 1; id <= 60; ++id) {
        SnsMsgData msg;
        msg.MsgId = id;
        // Ids 59 and 60 are the newest and are waterings, so both fall within the first showing.
        // Among the thefts, id 1 carries a 40-digit number and the others carry text that is no
        // number at all.
        msg.Type = id >= 59 ? SnsCommentType::watered : SnsCommentType::stole;
        msg.PlatformUid = Friend(0).PlatformUid;
        msg.InteractUid = Friend(0).UserId;
        msg.StealNum = id == 1 ? std::string(40, '9') : "not a number";
        msg.UpdateTime = 100 + id;
        msg.IsNew = true;
        ASSERT_TRUE(Social().OptHistory().AddSnsMsgData(msg));
    }
    auto stillNew = [this] {
        int n = 0;
        for (const SnsMsgData& msg : Social().OptHistory().SnsMessages) {
            n += msg.IsNew ? 1 : 0;
        }
        return n;
    };
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    const std::string wateringGold = EarningController::Instance().GetWateredGainValue(60);
    UIMgr::OpenPanel(UISnsTips::NAME, PanelLevel::Const);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UISnsTips>() != nullptr; }, 5.0));
    UISnsTips* strip = UIMgr::GetPanel<UISnsTips>();
    ASSERT_EQ(strip->Items().size(), 50u);
    EXPECT_EQ(strip->ItemsCount(), 50);
    EXPECT_EQ(strip->Items()[0]->MsgData.MsgId, 60);
    // Item 2 is notice 58, the newest theft. Its amount cannot be read as a number and is shown as
    // 0.
    EXPECT_NE(strip->Items()[2]->DetailText().find(">0</color>"), std::string::npos)
        << strip->Items()[2]->DetailText();
    // The ten oldest stay new, also in the saved history.
    EXPECT_EQ(stillNew(), 10);
    Social().Data().LoadLocalOptHistory();
    EXPECT_EQ(stillNew(), 10);
    // Closed before the strip moved: both shown waterings pay, once each.
    const std::string atClose = player.GetGold();
    // No frame is stepped between the two readings of the gold, so the workers cannot earn in
    // between and the difference is exactly the two waterings.
    UIMgr::ClosePanel(UISnsTips::NAME);
    EXPECT_EQ(NumberUtil::GalaxySub(player.GetGold(), atClose),
              NumberUtil::GalaxyAdd(wateringGold, wateringGold));
    Step(2);
    EXPECT_EQ(UIMgr::GetPanel<UISnsTips>(), nullptr);

    // The next showing brings the rest, oldest last; a 40-digit steal is formatted.
    UIMgr::OpenPanel(UISnsTips::NAME, PanelLevel::Const);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UISnsTips>() != nullptr; }, 5.0));
    strip = UIMgr::GetPanel<UISnsTips>();
    ASSERT_EQ(strip->Items().size(), 10u);
    // The ten notices left run from id 10 down to id 1, so the last item is the one with the
    // 40-digit amount.
    EXPECT_EQ(strip->Items()[9]->MsgData.MsgId, 1);
    const std::string big = strip->Items()[9]->DetailText();
    EXPECT_EQ(big.find(std::string(40, '9')), std::string::npos) << big;
    EXPECT_EQ(stillNew(), 0);
    // Ten notices: eleven moves of 3.5 seconds, then the strip closes.
    Step(static_cast<int>(10 * 3.5 * 30));
    EXPECT_NE(UIMgr::GetPanel<UISnsTips>(), nullptr);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UISnsTips>() == nullptr; }, 6.0));
}

// The visit of a friend whose farm house has ripe fields and a ripe fish point: one press of
// the steal button steals from all of them, pays each once and shows their sum in one popup.
class UISocialStealTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        BootFromSave("farm-and-fishery-at-work.json");
        StopTutorial();
    }
    // The farm and the fishery are released before the base class takes the game down, so that
    // neither is left over for the next test.
    void TearDown() override {
        FarmLand::Release();
        Fishery::Release();
        BootFixture::TearDown();
    }
    std::string Gold() const {
        return GameDataManager::Instance().GetGameData().playerInfo.GetGold();
    }
};

TEST_F(UISocialStealTest, OneStealPressPaysEveryRipePointOnceAndShowsTheSumOnce) {
    // The work began well in the past, so the fields and the fish point are already ripe when the
    // visit starts.
    const int start = static_cast<int>(SocialContactManager::Now()) - 2000;
    FriendSnsData ann;
    ann.PlatformUid = "fb-ann";
    ann.UserId = "u-ann";
    ann.NickName = "Ann";
    ann.HouseId = 1002;
    ann.UserLevel = 3;
    const int farmers[] = {5002, 5003, 5004};
    // Three fields with their own workers and indexes 0 to 2, none stolen from yet. The fish point
    // is kept in a separate list, where the index starts at 0 again.
    for (int i = 0; i < 3; ++i) {
        SnsOperatedRecord field;
        field.specialWorkerId = farmers[i];
        field.index = i;
        field.startWorkingTime = start;
        field.haveStolenCount = 0;
        ann.FarmStolenRecords.push_back(field);
    }
    SnsOperatedRecord fish;
    fish.specialWorkerId = 6002;
    fish.index = 0;
    fish.startWorkingTime = start;
    fish.haveStolenCount = 0;
    ann.FishStolenRecords.push_back(fish);
    SocialContactManager::Instance().AddFriend(ann);

    UIHelp::LoadFriendHouse(ann.PlatformUid, nullptr);
    ASSERT_TRUE(StepUntil(
        [] {
            // The house is null until it has been made, so it is tested before its farm land is
            // asked for. The panel alone would not do, since it can be open before there is
            // anything to steal.
            FriendHouseController* house = BuildingManager::Instance().friendHouse();
            return house != nullptr && house->SnsFarmLand() != nullptr &&
                   UIMgr::GetPanel<UISocialContactLayer>() != nullptr;
        },
        20.0));
    UISocialContactLayer* panel = UIMgr::GetPanel<UISocialContactLayer>();
    engine::Transform* steal = FindDeep(panel->GetGameObject()->GetTransform(), "btn_steal");
    ASSERT_NE(steal, nullptr);
    auto* button = steal->GetGameObject().GetComponent<engine::ui::Button>();
    ASSERT_NE(button, nullptr);
    // The visit panel offers the steal once the friend's ripe fish point is shown.
    ASSERT_TRUE(StepUntil([button] { return button->IsEnabled(); }, 3.0))
        << "nothing ripe to steal";
    const std::string before = Gold();
    ASSERT_TRUE(button->Press());
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIExploreRewardLayer>() != nullptr; }, 5.0));
    // The gold may arrive some frames after the popup, so the first change is awaited, and the
    // frames after it would reveal a second payment.
    ASSERT_TRUE(StepUntil([this, &before] { return Gold() != before; }, 3.0)) << "nothing paid";
    Step(10);  // nothing more is paid for the one steal
    const std::string gained = NumberUtil::GalaxySub(Gold(), before);
    EXPECT_NE(gained, "0");
    // The cast gives null if the popup was opened with another kind of data, so it is checked
    // before use.
    auto popup = std::dynamic_pointer_cast<UIExploreRewardLayerData>(
        UIMgr::GetPanel<UIExploreRewardLayer>()->Data());
    ASSERT_NE(popup, nullptr);
    // Three fields and one fish point were stolen from, yet there is a single entry: the gold is
    // added up and not listed point by point.
    ASSERT_EQ(popup->Datas().size(), 1u);
    EXPECT_EQ(popup->Datas()[0].type, RewardType::Gold);
    EXPECT_EQ(popup->Datas()[0].num, gained);  // the sum, paid by the steals alone
    // The steals have already paid, so the popup may only show the sum and must not send it as
    // well.
    EXPECT_FALSE(popup->autoSendReward);
}

// The visit as a player sees it: the friend's farm house with the visit panel's strip of
// friends, water and steal buttons at the foot and the home button under the top bar.
class UISocialVisitShotTest : public BootFixture {};

TEST_F(UISocialVisitShotTest, TheVisitPanelOnAFriendsIsland) {
    WriteSave(std::string(HALVORNIX_SOURCE_DIR) +
              "/tests/data/saves/farm-and-fishery-at-work.json");
    const std::filesystem::path shot = dataDir / "visit.png";
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 10);
    bool visited = false;
    // Runs every frame in the input phase but acts once, guarded by the flag. It waits for the
    // main menu, because a visit can only start from a game that is fully up. The flag is a local
    // variable held by reference, which works because the run ends inside this test.
    app->AddHook(engine::FramePhase::Input, [&] {
        if (visited || app->GetTime().UnscaledTimeSinceStart() < 4.0 ||
            UIMgr::GetPanel("UIMenu") == nullptr) {
            return;
        }
        FriendSnsData bo;
        bo.PlatformUid = "fb-bo";
        bo.UserId = "u-bo";
        bo.NickName = "Bo";
        bo.HouseId = 1002;
        bo.UserLevel = 4;
        SocialContactManager::Instance().AddFriend(bo);
        UIHelp::LoadFriendHouse(bo.PlatformUid, nullptr);
        visited = true;
    });
    ASSERT_EQ(frontend->Run(), 0) << frontend->Error();
    ASSERT_TRUE(visited);
    ASSERT_NE(UIMgr::GetPanel<UISocialContactLayer>(), nullptr);
    ASSERT_NE(BuildingManager::Instance().friendHouse(), nullptr);
    EXPECT_EQ(UIMgr::GetPanel<UILoading>(), nullptr);  // the island is shown, not the loading
    std::optional<engine::Image> image = engine::Image::LoadPng(shot.string());
    ASSERT_TRUE(image.has_value());
    ASSERT_EQ(image->Width(), 750);
    ASSERT_EQ(image->Height(), 1334);
    // The strip at the foot (paper colour) and the steal button (orange) on it.
    EXPECT_GT(CountNear(*image, 470, 1000, 500, 1320, {242, 237, 224}, 24), 3000);
    // Here 3000 of 150 by 110, or 16500, pixels have to match, so the icon and the label may cover
    // much of the button.
    EXPECT_GT(CountNear(*image, 540, 1190, 690, 1300, {217, 115, 38}, 25), 3000);
}

}  // namespace
}  // namespace hx::testing
