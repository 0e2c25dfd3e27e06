// The management screen in the booted game, on the farm house of
// tests/data/saves/farm-and-fishery-at-work.json (house 1002 built past both farm blocks, two
// fishing points and the first tour spot; farmer 5001 at farm block 0 and fisher 6001 at fishing
// point 0; house 1001 finished): the states tab's income rows and totals, the boost rows, the
// build tab's header and list for the shown and for a previewed house, and every button.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <string>

#include "core/AudioManager.h"
#include "core/ListViewCtrl.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_FishingSpotCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HarvestPointsInfo.h"
#include "data/save/HouseInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "data/save/WorkerType.h"
#include "economy/EarningController.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Toggle.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "platform/UISetUpLayer.h"
#include "progression/ArchivementMgr.h"
#include "progression/UIEventPackage.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "spots/TourSpotController.h"
#include "tests/core/BootFixture.h"
#include "ui/UIManagementLayer.h"
#include "ui/UIManagementLayerData.h"
#include "workers/UIShopLayer.h"
#include "workers/UISpecialDispatchLayer.h"
#include "world/BrickResourceManager.h"
#include "world/BuildingManager.h"
#include "world/HouseController.h"

namespace hx::testing {
namespace {

class UIManagementLayerBootTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        BootFromSave("farm-and-fishery-at-work.json");
        ASSERT_EQ(HouseController::currentHouseId, 1002);
    }
    void TearDown() override {
        BuildingManager::Instance().isEventScene = false;
        BuildingManager::Instance().CurEventKey.clear();
        FarmLand::Release();
        Fishery::Release();
        TourSpotController::ResetInstance();
        BootFixture::TearDown();
    }
    GameData& Data() { return GameDataManager::Instance().GetGameData(); }

    // Without a house: as the HUD's management buttons open it (no preview panel: no record).
    UIManagementLayer* Open(int iHouseId = 0) {
        if (iHouseId == 0) {
            UIManagementLayerData::OpenFromHud();
        } else {
            auto data = std::make_shared<UIManagementLayerData>();
            data->HouseId = iHouseId;
            UIMgr::OpenPanel(UIManagementLayer::NAME, data, PanelLevel::Common);
        }
        StepUntil([] { return UIMgr::GetPanel<UIManagementLayer>() != nullptr; }, 3.0);
        return UIMgr::GetPanel<UIManagementLayer>();
    }
    // Opens the screen and taps the states tab.
    UIManagementLayer* OpenStates() {
        UIManagementLayer* screen = Open();
        if (screen != nullptr) {
            Toggle(*screen, "States")->SetIsOn(true);
        }
        return screen;
    }
    static engine::ui::Toggle* Toggle(UIManagementLayer& iScreen, const std::string& iName) {
        engine::Transform* t = iScreen.GetTransform()->Find("img_box/Tabs/" + iName);
        return t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Toggle>() : nullptr;
    }
    static engine::ui::Button* Button(UIManagementLayer& iScreen, const std::string& iName) {
        std::function<engine::ui::Button*(engine::Transform&)> find =
            [&](engine::Transform& t) -> engine::ui::Button* {
            for (std::size_t i = 0; i < t.ChildCount(); ++i) {
                engine::Transform* c = t.GetChild(i);
                if (c->GetGameObject().Name() == iName) {
                    return c->GetGameObject().GetComponent<engine::ui::Button>();
                }
                if (engine::ui::Button* b = find(*c)) {
                    return b;
                }
            }
            return nullptr;
        };
        return find(*iScreen.GetTransform());
    }
    static int Logged(const std::string& iName) {
        int n = 0;
        for (const auto& [event, payload] : QelSdk::LoggedEvents()) {
            n += event == iName ? 1 : 0;
        }
        return n;
    }
    static std::string PerSec(double iValue) { return UIHelp::CvtDouble(iValue) + "/s"; }
    // The index of the build card at the top of the list.
    static int TopRow(ListViewCtrl& iList) {
        const float y = iList.content->AnchoredPosition().y;
        return static_cast<int>(
            std::lround((y - iList.spacing) / (iList.ItemHeight() + iList.spacing)));
    }
    // Whether the whole card of that row lies inside the list's viewport.
    static bool RowInView(ListViewCtrl& iList, int iRow) {
        const float y = iList.content->AnchoredPosition().y;
        const float top =
            static_cast<float>(iRow) * (iList.ItemHeight() + iList.spacing) + iList.spacing;
        const float view = iList.scrollView->GetRect().height;
        return top >= y - 0.5f && top + iList.ItemHeight() <= y + view + 0.5f;
    }
};

TEST_F(UIManagementLayerBootTest, StatesTabCountsTheIslandsWorkersPlacesAndIncomes) {
    // Board: two workers out on the island, one idle token, one used slot of a non-worker item.
    std::vector<PlatformUnitInfo>& slots = Data().GetMergeItemsInfo()->unitInfoList;
    ASSERT_EQ(slots.size(), 4u);
    slots[2].State = PlatformUnitState::Idle;
    slots[3].ItemId = 1000;
    // The shipped guests all produce material, and a fishing point's gold is small: here the
    // fisher earns gold at a rich point, so its income shows.
    EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(6001)->Produce = 0;
    EntityData_FishingSpotCfgMgr::Instance().GetDataByID(1001)->GoldProduce = "6000";
    EarningController& earning = EarningController::Instance();
    const double fish = NumberUtil::DecimalToDouble(
        earning.CalculateGoldPerSec(6001, 1002, -1, WorkerType::Unkown));
    ASSERT_GT(fish, 1.0);

    UIManagementLayer* screen = OpenStates();
    ASSERT_NE(screen, nullptr);
    EXPECT_TRUE(screen->Shows("StatesView"));
    EXPECT_TRUE(screen->Shows("StatesTitleView"));
    EXPECT_FALSE(screen->Shows("BuildView"));
    EXPECT_FALSE(screen->Shows("BuildTitleView"));
    EXPECT_EQ(screen->TextOf("WorkerCntTxt"), "2/4");

    struct Row {
        const char* kind;
        bool shown;
        std::string count;
        std::string gold;
        bool notUsed;
    };
    const Row rows[] = {
        // Farm blocks: both of the farm house (the farmer on one) and the finished first
        // house's one; the farmer makes material only.
        {"Farm", true, "1/3", "0/s", false},
        // Fishing points: the farm house's first two, the fisher on one.
        {"Fish", true, "1/2", PerSec(fish), false},
        // No tour spot is built yet on either house: the row hides.
        {"Tour", false, "0/0", "0/s", true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.kind);
        const std::string k = r.kind;
        EXPECT_EQ(screen->Shows("State" + k + "Item"), r.shown);
        EXPECT_EQ(screen->TextOf(k + "CntTxt"), r.count);
        EXPECT_EQ(screen->TextOf(k + "GoldTxt"), r.gold);
        if (r.shown) {
            EXPECT_EQ(screen->Shows(k + "NotUse"), r.notUsed);
        }
    }
    EXPECT_EQ(screen->maxIslanders, 5);
    EXPECT_EQ(screen->totalIslanders, 2);
    EXPECT_EQ(screen->TextOf("StatesIslandersTxt"), "2/5");
    const double collect = NumberUtil::DecimalToDouble(earning.GetCollectGoldPerSec());
    const double guests = earning.CalculateSpecialIdlePerSec();
    EXPECT_DOUBLE_EQ(screen->totalGoldPerSec, collect + fish + guests);
    EXPECT_EQ(screen->TextOf("StatesIncomeTxt"), PerSec(screen->totalGoldPerSec));
    EXPECT_EQ(screen->TextOf("StatesBoostTxt"),
              UIHelp::CvtDouble(earning.GetTotalBuff() * 100.0 - 100.0) + "%");
    EXPECT_EQ(screen->TextOf("IslanderCntTxt"),
              "2/" + std::to_string(EntityData_SpecialGuestInfoCfgMgr::Instance().Dict().Size()));
    EXPECT_FALSE(screen->Shows("IslanderNotUse"));
    // A new guest refreshes the guests row while the screen is open.
    GuestInfo* guest = SpecialGuestInfo::GetDataById(5002);
    ASSERT_NE(guest, nullptr);
    ASSERT_TRUE(guest->Lock());
    guest->Lock(false);
    EventListenerManager::Instance().Trigger(ListenerType::OnRefreshSpecialWorkerData);
    EXPECT_EQ(screen->TextOf("IslanderCntTxt"),
              "3/" + std::to_string(EntityData_SpecialGuestInfoCfgMgr::Instance().Dict().Size()));
    guest->Lock(true);

    // The farmer leaves: three farm blocks, none staffed, nothing earned, the idle mark. A new
    // visit to the tab starts the totals from 0.
    HarvestPointsInfo::ClearPoint(
        Data().islandInfo.GetHouse(1002)->GetHarvestPointsInfo().GetFarmBlockInfo(0));
    Toggle(*screen, "Build")->SetIsOn(true);
    Toggle(*screen, "States")->SetIsOn(true);
    EXPECT_EQ(screen->TextOf("FarmCntTxt"), "0/3");
    EXPECT_EQ(screen->TextOf("FarmGoldTxt"), "0/s");
    EXPECT_TRUE(screen->Shows("FarmNotUse"));
    EXPECT_TRUE(screen->Shows("StateFarmItem"));
    EXPECT_EQ(screen->totalIslanders, 1);
    EXPECT_EQ(screen->maxIslanders, 5);
    EXPECT_DOUBLE_EQ(screen->totalGoldPerSec, collect + fish + guests);
}

TEST_F(UIManagementLayerBootTest, FriendsCountUpToTwenty) {
    struct Case {
        int friends;
        const char* count;
        bool notUsed;
    };
    const Case cases[] = {{0, "0/20", true}, {5, "5/20", false}, {25, "20/20", false}};
    int next = 0;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friends);
        ResFbFriends reply;
        while (static_cast<int>(SocialContactManager::Instance().GetFbFriendList().size()) <
               c.friends) {
            reply.data.push_back(ResFbFriend{"fb" + std::to_string(next++), "Friend", {}});
            SocialContactManager::Instance().AddFbFriends(reply);
        }
        UIManagementLayer* screen = OpenStates();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->TextOf("FriendCntTxt"), c.count);
        EXPECT_EQ(screen->Shows("FriendNotUse"), c.notUsed);
        EXPECT_EQ(
            screen->TextOf("FriendBuffTxt"),
            "+" + UIHelp::CvtDouble(EarningController::Instance().GetFriendBuff() * 100.0) + "%");
        UIMgr::ClosePanel(UIManagementLayer::NAME);
        Step(2);
    }
    // A friend the list holds already is not counted twice.
    ResFbFriends again;
    again.data.push_back(ResFbFriend{"fb0", "Friend", {}});
    SocialContactManager::Instance().AddFbFriends(again);
    EXPECT_EQ(SocialContactManager::Instance().GetFbFriendCount(), 25);

    // In the event scene the running event's ranking counts: its real friends, not the built-in
    // ones nor the other players.
    EventDataInfo event;
    event.Key = "7_100";
    event.NoticeBeginTime = 0;
    event.BeginTime = 0;
    event.EndTime = std::numeric_limits<int>::max();
    event.RewardDeadLine = std::numeric_limits<int>::max();
    for (const auto& [isFriend, isFake] :
         {std::pair{true, false}, {true, false}, {true, true}, {false, false}}) {
        EventRankItem row;
        row.IsFriend = isFriend;
        row.IsFake = isFake;
        event.RankList.push_back(row);
    }
    Data().playerInfo.EventDatas["7_100"] = event;
    BuildingManager::Instance().CurEventKey = "7_100";
    BuildingManager::Instance().isEventScene = true;
    UIManagementLayer* screen = OpenStates();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TextOf("FriendCntTxt"), "2/20");
    BuildingManager::Instance().CurEventKey.clear();
}

TEST_F(UIManagementLayerBootTest, BoostRowsFollowTheSceneTheIslandsAndTheSkinPurchase) {
    struct Case {
        const char* what;
        bool eventScene;
        int maxIsland;
        bool ornaments;
        bool event;
        bool islands;
    };
    const Case cases[] = {
        {"one island", false, 1001, true, false, false},
        {"two islands", false, 1002, true, false, true},
        {"the event scene", true, 1002, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        BuildingManager::Instance().isEventScene = c.eventScene;
        Data().otherInfo.MaxIslandId = c.maxIsland;
        UIManagementLayer* screen = OpenStates();
        ASSERT_NE(screen, nullptr);
        EXPECT_TRUE(screen->Shows("BoostBuildItem"));
        EXPECT_TRUE(screen->Shows("BoostFriendItem"));
        EXPECT_TRUE(screen->Shows("BoostSkinItem"));
        EXPECT_EQ(screen->Shows("BoostOrnaItem"), c.ornaments);
        EXPECT_EQ(screen->Shows("BoostEventItem"), c.event);
        EXPECT_EQ(screen->Shows("BoostRebornItem"), c.islands);
        if (c.islands) {
            EXPECT_EQ(screen->TextOf("RebornCntTxt"), "2");
            EXPECT_FALSE(screen->Shows("RebornNotUse"));
        }
        if (c.event) {
            // No pack bought for the running event.
            EXPECT_EQ(screen->TextOf("EventCntTxt"), "0");
            EXPECT_TRUE(screen->Shows("EventNotUse"));
        }
        // The rows stand one under the other: no hidden row leaves a gap.
        auto* build = screen->GetTransform()
                          ->Find("img_box/View/StatesView/Content/BoostBuildItem")
                          ->GetGameObject()
                          .GetComponent<engine::ui::RectTransform>();
        auto* skin = screen->GetTransform()
                         ->Find("img_box/View/StatesView/Content/BoostSkinItem")
                         ->GetGameObject()
                         .GetComponent<engine::ui::RectTransform>();
        const float step = build->SizeDelta().y + 8.0f;
        EXPECT_FLOAT_EQ(build->AnchoredPosition().y - skin->AnchoredPosition().y,
                        step * (c.ornaments ? 3.0f : 2.0f));
        UIMgr::ClosePanel(UIManagementLayer::NAME);
        Step(2);
    }
    BuildingManager::Instance().isEventScene = false;

    // The skins mark: no second skin and no skin purchase; the purchase alone; a second skin.
    PlayerDataInfo& player = Data().playerInfo;
    player.OwnedAvatarList = {0};
    player.PurchaseRecord.clear();
    struct Skin {
        const char* what;
        std::vector<int> owned;
        bool bought;
        const char* count;
        bool mark;
    };
    const Skin skins[] = {{"only the first skin", {0}, false, "0", true},
                          {"skin product bought", {0}, true, "0", false},
                          {"a second skin", {0, 1001}, false, "1", false}};
    for (const Skin& s : skins) {
        SCOPED_TRACE(s.what);
        player.OwnedAvatarList = s.owned;
        player.PurchaseRecord.clear();
        if (s.bought) {
            player.PurchaseRecord.push_back("2002");
        }
        UIManagementLayer* screen = OpenStates();
        ASSERT_NE(screen, nullptr);
        EXPECT_EQ(screen->TextOf("SkinCntTxt"), s.count);
        EXPECT_EQ(screen->Shows("SkinNotUse"), s.mark);
        UIMgr::ClosePanel(UIManagementLayer::NAME);
        Step(2);
    }
}

TEST_F(UIManagementLayerBootTest, BuildTabOpensFirstWithTheFirstClaimableCardAtTheTop) {
    const std::size_t sounds = AudioManager::Instance()->PlayedSounds().size();
    UIManagementLayer* screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->HouseId(), 1002);  // 0 means the house shown
    EXPECT_EQ(Logged("management_build_click"), 1);
    EXPECT_EQ(Logged("management_states_click"), 0);
    const auto& played = AudioManager::Instance()->PlayedSounds();
    ASSERT_GT(played.size(), sounds);
    EXPECT_NE(
        std::find(played.begin() + static_cast<long>(sounds), played.end(), "Audio/click_btn"),
        played.end());
    EXPECT_TRUE(screen->Shows("BuildView"));
    EXPECT_TRUE(screen->Shows("BuildTitleView"));
    EXPECT_FALSE(screen->Shows("StatesView"));
    EXPECT_FALSE(screen->Shows("StatesTitleView"));

    ListViewCtrl* list = screen->BuildList();
    ASSERT_NE(list, nullptr);
    std::vector<int> cards;
    for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
        if (row->HouseID == 1002) {
            cards.push_back(id);
        }
    }
    EXPECT_EQ(list->EntityKeys, cards);
    const int first = ArchivementMgr::GetFirstCanArchiveID(1002);
    const auto at = std::find(cards.begin(), cards.end(), first);
    ASSERT_NE(at, cards.end());
    ASSERT_GT(at - cards.begin(), 2) << "the fixture's next card is not far down the list";
    // Scrolled as far as the list goes towards it: the card is in view, the first ones are not.
    EXPECT_TRUE(RowInView(*list, static_cast<int>(at - cards.begin())));
    EXPECT_FALSE(RowInView(*list, 0));
    EXPECT_GT(TopRow(*list), 0);

    const auto house = EntityData_HouseCfgMgr::Instance().GetDataByID(1002);
    EXPECT_EQ(screen->TextOf("SceneName"), Localization::Instance().Get(house->Name));
    EXPECT_EQ(screen->TextOf("des"), Localization::Instance().Get(house->Discrip));
    EXPECT_EQ(screen->TextOf("percent"),
              UIManagementLayer::PercentText(BrickResourceManager::GetCurrentBuildPercent()));

    // The tab labels: the open tab's in the active colour, the other's in the inactive one.
    auto label = [&](const char* iTab) {
        return screen->GetTransform()
            ->Find(std::string("img_box/Tabs/") + iTab + "/" + iTab + "Text")
            ->GetGameObject()
            .GetComponent<engine::ui::Text>()
            ->Colour();
    };
    EXPECT_EQ(label("Build"), UIManagementLayer::_tabTxtActived);
    EXPECT_EQ(label("States"), UIManagementLayer::_tabTxtUnActived);
    // A build step refreshes the header while the screen is open.
    engine::GameObject* name =
        &screen->GetTransform()->Find("img_box/View/BuildTitleView/SceneName")->GetGameObject();
    name->GetComponent<engine::ui::Text>()->SetText("");
    HouseInfo* building = Data().islandInfo.GetHouse(1002);
    building->StepIndex(building->StepIndex());
    EXPECT_EQ(screen->TextOf("SceneName"), Localization::Instance().Get(house->Name));

    Toggle(*screen, "States")->SetIsOn(true);
    EXPECT_EQ(Logged("management_states_click"), 1);
    EXPECT_TRUE(screen->Shows("StatesView"));
    EXPECT_FALSE(screen->Shows("BuildView"));
}

TEST_F(UIManagementLayerBootTest, BuildPercentShowsOneDecimal) {
    const std::pair<double, const char*> cases[] = {
        {0.4567, "45.7%"}, {0.0, "0.0%"}, {1.0, "100.0%"}, {0.12345, "12.3%"}, {0.99999, "100.0%"}};
    for (const auto& [fraction, text] : cases) {
        EXPECT_EQ(UIManagementLayer::PercentText(fraction), text) << fraction;
    }
}

TEST_F(UIManagementLayerBootTest, APreviewedHouseShowsItsOwnHeaderCardsAndBuff) {
    // House 1001 is finished: every card claimed and none left to claim.
    double factor = 1.0;
    std::vector<int> cards;
    for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
        if (row->HouseID == 1001) {
            cards.push_back(id);
            ASSERT_TRUE(ArchivementMgr::IsArchived(id)) << id;
            factor *= 1.0 + static_cast<double>(row->GoldBuff);
        }
    }
    ASSERT_FALSE(cards.empty());
    ASSERT_GT(factor, 1.0);
    EXPECT_DOUBLE_EQ(ArchivementMgr::CalculateTotalBuffByHouseId(1001), factor);

    UIManagementLayer* screen = Open(1001);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->HouseId(), 1001);
    const auto house = EntityData_HouseCfgMgr::Instance().GetDataByID(1001);
    EXPECT_EQ(screen->TextOf("SceneName"), Localization::Instance().Get(house->Name));
    EXPECT_EQ(screen->TextOf("des"), Localization::Instance().Get(house->Discrip));
    EXPECT_EQ(screen->TextOf("txt_totalBuff"),
              "+ " + UIHelp::CvtDouble(factor * 100.0 - 100.0) + "%");
    ListViewCtrl* list = screen->BuildList();
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->EntityKeys, cards);
    // Nothing left to claim: the list opens at the house's final card, its first claimable.
    EXPECT_EQ(ArchivementMgr::GetFirstCanArchiveID(1001), cards.back());
    EXPECT_TRUE(RowInView(*list, static_cast<int>(cards.size()) - 1));

    // The shown house counts its own claimed cards only: the house being built has claimed
    // its eight (the last one's step is under way), the finished one its seven.
    const double shown = ArchivementMgr::CalculateTotalBuffByHouseId(1002);
    ASSERT_NE(shown, factor);
    UIMgr::ClosePanel(UIManagementLayer::NAME);
    Step(2);
    screen = Open();
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(screen->TextOf("txt_totalBuff"),
              "+ " + UIHelp::CvtDouble(shown * 100.0 - 100.0) + "%");
    EXPECT_NE(screen->TextOf("txt_totalBuff"),
              "+ " + UIHelp::CvtDouble(factor * 100.0 - 100.0) + "%");
}

TEST_F(UIManagementLayerBootTest, EveryButtonClosesTheScreenAndOpensItsPlace) {
    struct Case {
        const char* button;
        // The panel the button leads to; none for the buttons that only close.
        const char* opens;
    };
    const Case cases[] = {
        {"btn_close", nullptr},
        {"btn_build_go", nullptr},
        {"btn_go", nullptr},
        {"btn_islander", UIShopLayer::NAME},
        {"btn_event_go", UIEventPackage::NAME},
        {"btn_friend_go", UISetUpLayer::NAME},
        {"btn_farm", UISpecialDispatchLayer::NAME},
        {"btn_fish", UISpecialDispatchLayer::NAME},
        {"btn_tour", UISpecialDispatchLayer::NAME},
        {"btn_reborn_go", "UIIslandLayer"},
        {"btn_skin_go", "UIInvestLayer"},
        {"btn_orna_go", "UIOrnamentsLayer"},
    };
    // The event pack is sold for the running event only.
    EventDataInfo event;
    event.Key = "7_100";
    event.RelatedId = 7;
    event.NoticeBeginTime = 0;
    event.BeginTime = 0;
    event.EndTime = std::numeric_limits<int>::max();
    event.RewardDeadLine = std::numeric_limits<int>::max();
    Data().playerInfo.EventDatas["7_100"] = event;
    BuildingManager::Instance().CurEventKey = "7_100";
    UIManager* ui = UIManager::Instance();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button);
        UIManagementLayer* screen = OpenStates();
        ASSERT_NE(screen, nullptr);
        engine::ui::Button* button = Button(*screen, c.button);
        ASSERT_NE(button, nullptr);
        button->OnClick().Invoke();
        EXPECT_TRUE(screen->Closing());
        if (c.opens != nullptr) {
            EXPECT_TRUE(ui->IsOpen(c.opens) || ui->IsLoading(c.opens));
        }
        // A second tap while the close clip plays does nothing more.
        button->OnClick().Invoke();
        ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIManagementLayer>() == nullptr; }, 2.0));
        if (c.opens == nullptr) {
            continue;
        }
        Step(3);
        const std::string opens = c.opens;
        if (opens == UIShopLayer::NAME) {
            auto* shop = UIMgr::GetPanel<UIShopLayer>();
            ASSERT_NE(shop, nullptr);
            EXPECT_TRUE(shop->mData().boolActivedIslanders);
        } else if (opens == UISetUpLayer::NAME) {
            auto* setUp = UIMgr::GetPanel<UISetUpLayer>();
            ASSERT_NE(setUp, nullptr);
            EXPECT_TRUE(setUp->FriendTabShown());
        } else if (opens == UISpecialDispatchLayer::NAME) {
            auto* dispatch = UIMgr::GetPanel<UISpecialDispatchLayer>();
            ASSERT_NE(dispatch, nullptr);
            const auto* data =
                dynamic_cast<const UISpecialDispatchLayerData*>(dispatch->Data().get());
            ASSERT_NE(data, nullptr);
            const std::string b = c.button;
            EXPECT_EQ(data->_type, b == "btn_farm"   ? WorkerType::Farmer
                                   : b == "btn_fish" ? WorkerType::Fisher
                                                     : WorkerType::Passenger);
            EXPECT_EQ(data->WorkIndex, 0);
        } else if (opens == UIEventPackage::NAME) {
            auto* pack = UIMgr::GetPanel<UIEventPackage>();
            ASSERT_NE(pack, nullptr);
            ASSERT_TRUE(pack->Product().has_value());
            EXPECT_EQ(pack->Product()->product_id, "4001");
        }
        if (UIMgr::GetPanel(opens) != nullptr) {
            UIMgr::ClosePanel(opens);
        }
        Step(3);
    }
}

}  // namespace
}  // namespace hx::testing
