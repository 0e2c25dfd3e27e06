// The shipped timed event played through on the booted game against the real game server, both
// on settable clocks: a level-11 player sees the running event on the island's entrance, enters
// it through the welcome panel, finishes the first two floors, claims the floor-2 mission once,
// is ranked with the own server row, hears the end once with the end notice, is paid the settled
// rank reward at the next login and never again after a restart.
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <cstdint>
#include <memory>
#include <string>

#include "core/EventListenerManager.h"
#include "core/ListViewCtrl.h"
#include "core/ListenerType.h"
#include "core/LoadingController.h"
#include "core/UIMgr.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/SimulatedClock.h"
#include "engine/ui/Button.h"
#include "net/ServerUtil.h"
#include "progression/EventEntanceBtn.h"
#include "progression/UIEventItem.h"
#include "progression/UIEventRewardLayer.h"
#include "server/GameServer.h"
#include "tests/core/BootFixture.h"
#include "tests/net/LocalGameServer.h"
#include "ui/AutoBuild.h"
#include "ui/UIUndergroundWorldEvent.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"

namespace hx::testing {
namespace {

constexpr std::int64_t kWeek = 7 * 86400;
// After the saved game's own times, so the first login is later than the save.
constexpr std::int64_t kAfterSave = 1798700000;

class EventEndToEndTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        local.Start(dataDir, 8);
    }
    void TearDown() override {
        EventListenerManager::Instance().RemoveEventListener(this);
        UIEventRewardLayer::eventKey.clear();
        BootFixture::TearDown();
        local.Stop();
    }
    engine::SimulatedClock& Clock() {
        auto* clock = dynamic_cast<engine::SimulatedClock*>(&app->GetClock());
        EXPECT_NE(clock, nullptr);
        return *clock;
    }
    // A new run of the game on the data folder at the time, logged in to the server.
    void Boot(std::int64_t iAt) {
        serverNow = iAt;
        MakeApp();
        Clock().SetUnixTime(static_cast<double>(iAt));
        ASSERT_TRUE(ServerUtil::SetServer(local.game->BaseUrl(), nullptr));
        GameBoot::CreateGameController(app->GetScene());
        ASSERT_TRUE(StepUntilAnswered([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60.0))
            << "the game did not boot";
        ASSERT_TRUE(StepUntilAnswered([] { return !ServerUtil::userId.empty(); }, 20.0))
            << "no login";
    }
    // The player quits the game: the quit saves, then the run ends.
    void Quit() {
        app->Quit();
        app->Run();
        EndRun();
    }
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    static bool Press(engine::GameObject& iRoot, const std::string& iPath) {
        engine::Transform* t = iRoot.GetTransform().Find(iPath);
        if (t == nullptr) {
            ADD_FAILURE() << "no " << iPath;
            return false;
        }
        auto* button = t->GetGameObject().GetComponent<engine::ui::Button>();
        return button != nullptr && button->Press();
    }
    // The first shown event entrance under the object.
    static EventEntanceBtn* Entrance(engine::Transform& iRoot) {
        for (std::size_t i = 0; i < iRoot.ChildCount(); ++i) {
            engine::Transform* child = iRoot.GetChild(i);
            if (child == nullptr || !child->GetGameObject().ActiveInHierarchy()) {
                continue;
            }
            auto* entrance = child->GetGameObject().GetComponent<EventEntanceBtn>();
            if (entrance != nullptr && entrance->btn.Get() != nullptr &&
                entrance->btn->GetGameObject()->ActiveInHierarchy()) {
                return entrance;
            }
            if (EventEntanceBtn* found = Entrance(*child)) {
                return found;
            }
        }
        return nullptr;
    }
    static UIEventItem* Row(UIEventRewardLayer& iPanel, int iKey) {
        for (const auto& handle : iPanel.List()->Items) {
            auto* row = dynamic_cast<UIEventItem*>(handle.Get());
            if (row != nullptr && row->EntityKey == iKey &&
                row->GetGameObject()->ActiveInHierarchy()) {
                return row;
            }
        }
        return nullptr;
    }

    LocalGameServer local;
    std::atomic<std::int64_t>& serverNow = local.now;
};

TEST_F(EventEndToEndTest, TheShippedEventIsEnteredPlayedRankedEndedAndSettledOnce) {
    ASSERT_FALSE(server::ShippedSeeds().events.empty());
    const server::SeedEvent& seed = server::ShippedSeeds().events.front();
    ASSERT_GT(seed.repeatSeconds, 0);
    // The first instance of the repeating event that starts after the save.
    std::int64_t start = seed.startTime;
    while (start < kAfterSave) {
        start += seed.repeatSeconds;
    }
    const std::int64_t end = start + (seed.endTime - seed.startTime);
    ASSERT_EQ(seed.repeatSeconds, kWeek);
    const std::string key =
        EventDataInfo::GenerateEventKey(static_cast<int>(seed.eventId), static_cast<int>(start));

    // A level-11 player logs in while the event runs: the island's entrance shows it.
    WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/level-11.json");
    Boot(start + 3600);
    // The server's event list arrives after the login; then the island's entrance shows it at
    // once (a button that waited for its next minute's rebuild would fail here).
    ASSERT_TRUE(
        StepUntilAnswered([&key] { return Player().GetEventDataByKey(key) != nullptr; }, 10.0))
        << "the event list did not arrive";
    EXPECT_EQ(Player().GetEventDataByKey(key)->MissionRewards.size(), 10u);
    // The entry list makes its buttons when it starts, or at its next check (every 60 s) when
    // the event list came after that.
    EventEntanceBtn* entrance = nullptr;
    ASSERT_TRUE(StepUntilAnswered(
        [&entrance] {
            Panel* menu = UIMgr::GetPanel("UIMenu");
            entrance = menu != nullptr ? Entrance(menu->GetGameObject()->GetTransform()) : nullptr;
            return entrance != nullptr;
        },
        65.0))
        << "no event entrance on the island";

    // The entrance opens the welcome panel; its start button enters the event scene. A button
    // made this frame binds its click when it starts, on the next frame.
    Step();
    ASSERT_TRUE(entrance->btn->Press());
    ASSERT_TRUE(
        StepUntil([] { return UIMgr::GetPanel<UIUndergroundWorldEvent>() != nullptr; }, 3.0));
    ASSERT_TRUE(
        Press(*UIMgr::GetPanel<UIUndergroundWorldEvent>()->GetGameObject(), "img_bg/btn_begin"));
    ASSERT_TRUE(StepUntil(
        [] {
            const DogHouseController* house = BuildingManager::Instance().houseController();
            return BuildingManager::Instance().isEventScene && house != nullptr &&
                   house->HouseId == 1110 && UIMgr::GetPanel("UIMenu") != nullptr;
        },
        60.0))
        << "the event scene did not load";
    EXPECT_EQ(BuildingManager::Instance().CurEventKey, key);

    // Floors 0 and 1 (build indexes 0 to 19) are built by the player's step claims: each claim
    // pays in the event's gold and reserves its blocks, which the builder then lays; a floor
    // counts as finished once its last block is laid.
    DogHouseController* house = BuildingManager::Instance().houseController();
    ASSERT_NE(house->HouseInfo, nullptr);
    Player().SetGold("1000000000000000000000000");
    int floorsFinished = 0;
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnEventOneFloorFinished, this,
        EventListenerManager::CallbackPrm(
            [&floorsFinished](const EventArgs&) { ++floorsFinished; }));
    int claims = 0;
    ASSERT_TRUE(StepUntil(
        [&claims, &floorsFinished] {
            if (floorsFinished < 2) {
                claims += AutoBuild::ClaimNextStep() ? 1 : 0;
            }
            return floorsFinished >= 2;
        },
        1200.0))
        << "built to " << house->HouseInfo->BuildIndex() << " with " << claims << " claims";
    EXPECT_GT(claims, 1);
    EventDataInfo* record = Player().GetEventDataByKey(key);
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(&record->GetHouseInfo(), house->HouseInfo);
    const int floor = EventDataInfo::GetEventFloorByKey(key);
    EXPECT_GE(floor, 2);
    EXPECT_LT(floor, 4);

    // The game reports every finished floor with the event's gold to the server; the ranking
    // pulled from it then holds the player's own row at the floor reached, in place of the
    // fill-ins. The reports are answered in the background, so the ranking is pulled again
    // each second until it shows them.
    int frames = 0;
    ASSERT_TRUE(StepUntilAnswered(
        [record, &key, &frames] {
            if (frames++ % 30 == 0) {
                LoadingController::PullEventRankData(nullptr);
            }
            const int reached = EventDataInfo::GetEventFloorByKey(key);
            return std::any_of(record->RankList.begin(), record->RankList.end(),
                               [reached](const EventRankItem& row) {
                                   return row.IsGlobalRank && !row.IsFake &&
                                          row.GlobalRankNo >= 0 && row.Stage == reached;
                               });
        },
        20.0))
        << "no server row at the floor reached in the ranking";
    std::optional<EventRankItem> self;
    const std::vector<EventRankItem> ranking = record->GetGlobalRank(self);
    ASSERT_EQ(ranking.size(), 1u);
    EXPECT_EQ(ranking[0].UserId, ServerUtil::userId);
    EXPECT_FALSE(ranking[0].IsFake);
    EXPECT_EQ(ranking[0].GlobalRankNo, 0);
    EXPECT_EQ(ranking[0].Stage, EventDataInfo::GetEventFloorByKey(key));
    EXPECT_EQ(record->GetSelfRankNo(), 0);

    // The floor-2 mission is claimed on the floor missions panel, once.
    UIEventRewardLayer::eventKey = key;
    UIMgr::OpenPanel(UIEventRewardLayer::NAME, std::make_shared<UIEventRewardLayerData>(),
                     PanelLevel::Common);
    // The rows are filled once the panel's list has laid them out.
    ASSERT_TRUE(StepUntil(
        [] {
            UIEventRewardLayer* panel = UIMgr::GetPanel<UIEventRewardLayer>();
            return panel != nullptr && Row(*panel, 0) != nullptr && Row(*panel, 1) != nullptr;
        },
        3.0));
    UIEventRewardLayer* missions = UIMgr::GetPanel<UIEventRewardLayer>();
    EXPECT_EQ(missions->RankLabel(), "1");
    UIEventItem* floorTwo = Row(*missions, 0);
    ASSERT_NE(floorTwo, nullptr);
    ASSERT_EQ(floorTwo->Mission()->Condition, 2);
    ASSERT_NE(Row(*missions, 1), nullptr);
    EXPECT_EQ(Row(*missions, 1)->GetState(), UIEventItem::State::Locked);
    const int gems = Player().Gem();
    const int missionId = floorTwo->Mission()->ID;
    ASSERT_TRUE(Press(*floorTwo->GetGameObject(), "claimBtn"));
    EXPECT_FALSE(Press(*floorTwo->GetGameObject(), "claimBtn"));
    Step(3);
    EXPECT_EQ(Player().Gem(), gems + floorTwo->Mission()->RwdNum);
    EXPECT_TRUE(record->EventQuest.at(missionId));
    UIMgr::ClosePanel("UIExploreRewardLayer");
    UIMgr::ClosePanel(UIEventRewardLayer::NAME);
    Step(3);

    // Past the end: "OnEventEnd" is raised once and the end notice opens in the event scene.
    int ended = 0;
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnEventEnd, this,
        EventListenerManager::CallbackPrm([&ended](const EventArgs&) { ++ended; }));
    Clock().SetUnixTime(static_cast<double>(end - 2));
    serverNow = end - 2;
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel("UIEventIsOver") != nullptr; }, 10.0));
    ASSERT_TRUE(StepUntil([&ended] { return ended > 0; }, 10.0));
    // The clock's once-a-second end check runs three more times: the end is not heard again.
    Step(30 * 3);
    EXPECT_EQ(ended, 1);
    EXPECT_TRUE(record->IsEndNoticed);
    // Nothing is settled yet: the reward comes with the next login's event list.
    EXPECT_FALSE(record->RankRewarded);
    const int gemsAtEnd = Player().Gem();
    Quit();

    // The next login after the end pays the settled first place once.
    Boot(end + 60);
    ASSERT_TRUE(StepUntilAnswered(
        [&key] {
            const EventDataInfo* r = Player().GetEventDataByKey(key);
            return r != nullptr && r->RankRewarded;
        },
        20.0))
        << "the settlement was not paid";
    record = Player().GetEventDataByKey(key);
    EXPECT_EQ(record->RankSettlementRewards.MyRankNo, 1);
    ASSERT_TRUE(record->RankSettlementRewards.Reward.has_value());
    ASSERT_FALSE(record->RankSettlementRewards.Reward->Rewards.empty());
    const int paid = record->RankSettlementRewards.Reward->Rewards.front().Num;
    EXPECT_GT(paid, 0);
    EXPECT_EQ(Player().Gem(), gemsAtEnd + paid);
    EXPECT_EQ(record->EventQuest.count(missionId), 1u);
    // Every exchange of the login is answered before the player quits.
    ASSERT_TRUE(StepUntilQuiet(*app));
    Quit();

    // A restart lists the same settlement again and pays nothing more.
    Boot(end + 120);
    // The login's event list, which lists the settlement again, is answered and applied.
    ASSERT_TRUE(StepUntilQuiet(*app));
    record = Player().GetEventDataByKey(key);
    ASSERT_NE(record, nullptr);
    EXPECT_TRUE(record->RankRewarded);
    EXPECT_EQ(Player().Gem(), gemsAtEnd + paid);
}

}  // namespace
}  // namespace hx::testing
