// The passing notices in the booted game: the floating tip's restart, the hint popup (its row
// by the saved counter, its chance bonus and its buttons), the toast queue, the reward lines,
// the pointing hand and the cloud cover; and a frame of the game written offscreen with the
// toast, the reward lines and the hand up.
#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "core/EventListenerManager.h"
#include "core/GameBoot.h"
#include "core/ListenerType.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_TipsCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/anim/Animator.h"
#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/Frontend.h"
#include "engine/view/SceneRenderer.h"
#include "engine/view/ViewComponents.h"
#include "platform/QelSdk.h"
#include "tests/core/BootFixture.h"
#include "ui/UICloudLayer.h"
#include "ui/UITip.h"
#include "ui/UITipsLayer.h"
#include "ui/UIToastLayer.h"
#include "ui/UIToastRewardLayer.h"
#include "ui/UIWeakGuideClick.h"
#include "world/HouseRenderList.h"

namespace hx::testing {
namespace {

RewardDropInfo Reward(RewardType iType, std::string iNum, int iId) {
    RewardDropInfo reward;
    reward.type = iType;
    reward.num = std::move(iNum);
    reward.entity_id = iId;
    return reward;
}

class TipsAndToastsTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        UIToastLayer::Reset();
        UIHelp::Reset();
    }
    void TearDown() override {
        UIToastLayer::Reset();
        UIHelp::Reset();
        BootFixture::TearDown();
    }
    // Boots with the platform host's rewarded videos answering as scripted.
    void Boot(const std::string& iAds = R"("success")") {
        std::filesystem::create_directories(dataDir / "data");
        std::ofstream(dataDir / "data" / "sdk-host.json")
            << R"({"delay": 0.2, "answers": {"rewardAd": )" << iAds << "}}";
        MakeApp();
        GameBoot::CreateGameController(app->GetScene());
        for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
            Frame();
        }
        ASSERT_NE(UIMgr::GetPanel("UIMenu"), nullptr) << "the game did not boot";
        Frames(10);
        QelSdk::Reset();
    }
    void Frame() { app->Step(1.0 / 30.0); }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            Frame();
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(s * 30.0f + 0.5f)); }
    template <class T>
    T* Opened() {
        for (int i = 0; i < 10 && UIMgr::GetPanel<T>() == nullptr; ++i) {
            Frame();
        }
        return UIMgr::GetPanel<T>();
    }
    PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    static engine::GameObject* Child(Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetTransform()->Find(iPath);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    static void Press(Panel& iPanel, const std::string& iPath) {
        engine::GameObject* go = Child(iPanel, iPath);
        ASSERT_NE(go, nullptr) << iPath;
        go->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    }
    int Logged(const std::string& iName, const std::string& iType) const {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            n += name == iName && payload.type == iType ? 1 : 0;
        }
        return n;
    }
    // Counts the bus events of a name from now on.
    int* Count(std::string_view iEvent) {
        counts_.push_back(std::make_unique<int>(0));
        int* counter = counts_.back().get();
        EventListenerManager::Instance().AddEventListener(iEvent, counter,
                                                          [counter] { ++*counter; });
        return counter;
    }
    std::vector<std::unique_ptr<int>> counts_;
};

TEST_F(TipsAndToastsTest, ASecondTipReplacesTheFirstAtOnceFromAlphaZeroAndTheTipStaysOpen) {
    Boot();
    UIHelp::ShowTip("first", -30.0f);
    UITip* tip = Opened<UITip>();
    ASSERT_NE(tip, nullptr);
    const engine::Handle<UITip> tipHeld(tip);
    auto* group = tip->GetGameObject()->GetComponent<engine::ui::CanvasGroup>();
    engine::Transform* plate = tip->GetTransform()->Find("img_tip");
    Seconds(1.0f);
    EXPECT_FLOAT_EQ(group->Alpha(), 1.0f);               // faded in after 0.5 s, held
    EXPECT_NEAR(plate->LocalPosition().y, 0.0f, 0.01f);  // -30 drifted up 30
    UIHelp::ShowTip("second", 100.0f);
    EXPECT_EQ(tip->ShownText(), "second");
    EXPECT_EQ(group->Alpha(), 0.0f);
    EXPECT_FLOAT_EQ(plate->LocalPosition().y, 100.0f);
    Seconds(0.5f);
    EXPECT_NEAR(group->Alpha(), 1.0f, 1e-4f);
    EXPECT_NEAR(plate->LocalPosition().y, 130.0f, 0.01f);
    Seconds(1.6f);  // its own two seconds are over
    EXPECT_NEAR(group->Alpha(), 0.0f, 1e-4f);
    // Still open, transparent, reused next time.
    EXPECT_EQ(UIMgr::GetPanel<UITip>(), tipHeld.Get());
    EXPECT_EQ(engine::TweenManager::Instance().Count(UITip::kSequenceId), 0);
}

TEST_F(TipsAndToastsTest, TheHintFollowsTheCounterAndTheBonusNeverComesFirst) {
    Boot();
    EarningController::Instance().SetRandom([](int lo, int) { return lo; });  // r = 0
    struct Case {
        int count;
        std::string hint;
        bool bonus;
        int after;
    } cases[] = {
        {0, "Merge two equal workers to get a better one.", false, 1},  // row 1, never a bonus
        {1, "Workers on the board earn gold every second.", true, 2},
        {10, "Merge two equal workers to get a better one.", true, 11},     // ten rows: row 1 again
        {-3, "Explore to find collections for the museum.", false, 2 - 4},  // a damaged counter
        {INT_MAX, "Explore to find collections for the museum.", true, INT_MAX},  // it stops
    };
    for (const Case& c : cases) {
        Player().tipsCnt = c.count;
        UIMgr::OpenPanel<UITipsLayer>(PanelLevel::Common);
        UITipsLayer* tips = Opened<UITipsLayer>();
        ASSERT_NE(tips, nullptr) << c.count;
        EXPECT_EQ(tips->HintText(), c.hint) << c.count;
        EXPECT_EQ(tips->BonusOffered(), c.bonus) << c.count;
        EXPECT_EQ(Child(*tips, "img_box/layer_group")->ActiveSelf(), c.bonus) << c.count;
        EXPECT_EQ(Child(*tips, "img_box/btn_adGet")->ActiveSelf(), c.bonus) << c.count;
        EXPECT_EQ(Player().tipsCnt, c.after) << c.count;
        if (c.bonus) {
            EXPECT_EQ(tips->Gold(), UITipsLayer::CalGold());
            EXPECT_TRUE(NumberUtil::IsDecimal(tips->Gold()));
            auto* text =
                Child(*tips, "img_box/layer_group/txt_gold")->GetComponent<engine::ui::Text>();
            EXPECT_EQ(text->GetText(),
                      std::string("+").append(NumberUtil::UnitFormat(tips->Gold())));
        }
        Press(*tips, "img_box/btn_close");
        Frames(2);
        EXPECT_EQ(UIMgr::GetPanel<UITipsLayer>(), nullptr);
    }
    EXPECT_EQ(Logged("building_gems_collect", "ad"), 3);
    EXPECT_EQ(Logged("building_gems_collect", "free"), 2);

    // A roll at the appear rate (50) or above offers nothing.
    EarningController::Instance().SetRandom([](int, int) { return 50; });
    Player().tipsCnt = 4;
    UIMgr::OpenPanel<UITipsLayer>(PanelLevel::Common);
    UITipsLayer* tips = Opened<UITipsLayer>();
    ASSERT_NE(tips, nullptr);
    EXPECT_FALSE(tips->BonusOffered());
    EXPECT_EQ(tips->Gold(), "0");
    Press(*tips, "img_box/btn_freeGet");
    Frames(2);

    // An empty tips table: an empty hint and no bonus.
    EarningController::Instance().SetRandom([](int lo, int) { return lo; });
    EntityData_TipsCfgMgr::Reset();
    engine::LogCapture log;
    UIMgr::OpenPanel<UITipsLayer>(PanelLevel::Common);
    tips = Opened<UITipsLayer>();
    ASSERT_NE(tips, nullptr);
    EXPECT_EQ(tips->HintText(), "");
    EXPECT_FALSE(tips->BonusOffered());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "the tips table has no rows"), 1);
}

TEST_F(TipsAndToastsTest, TheHintButtonsLeaveOnceAndOnlyAWatchedVideoPays) {
    Boot(R"(["skip", "success"])");
    EarningController::Instance().SetRandom([](int lo, int) { return lo; });
    int left = 0;
    auto open = [&] {
        auto data = std::make_shared<UITipsLayerData>();
        data->callBack = [&] { ++left; };
        UIMgr::OpenPanel<UITipsLayer>(PanelLevel::Common, data);
        return Opened<UITipsLayer>();
    };
    // Close and free: the callback once however often it is tapped, nothing paid.
    for (const char* button : {"img_box/btn_close", "img_box/btn_freeGet"}) {
        left = 0;
        Player().tipsCnt = 3;
        UITipsLayer* tips = open();
        ASSERT_NE(tips, nullptr);
        const std::string gold = Player().GetGold();
        Press(*tips, button);
        Press(*tips, button);
        Press(*tips, "img_box/btn_adGet");
        EXPECT_EQ(left, 1) << button;
        Frames(2);
        EXPECT_EQ(UIMgr::GetPanel<UITipsLayer>(), nullptr) << button;
        EXPECT_EQ(Player().GetGold(), gold) << button;
    }
    // The video: a skipped one leaves the offer open; while one plays the buttons are inert;
    // the watched one pays the bonus once, leaves once and closes.
    left = 0;
    Player().SetGold("1000");
    UITipsLayer* tips = open();
    ASSERT_NE(tips, nullptr);
    const engine::Handle<UITipsLayer> tipsHeld(tips);
    ASSERT_TRUE(tips->BonusOffered());
    const std::string bonus = tips->Gold();
    ASSERT_NE(bonus, "0");
    Press(*tips, "img_box/btn_adGet");
    Seconds(0.5f);
    EXPECT_EQ(UIMgr::GetPanel<UITipsLayer>(), tipsHeld.Get());
    EXPECT_EQ(Player().GetGold(), "1000");
    EXPECT_EQ(left, 0);
    int* sparkles = Count(ListenerType::OnTopLayerGoldChangeEff);
    Press(*tips, "img_box/btn_adGet");
    Press(*tips, "img_box/btn_adGet");
    Press(*tips, "img_box/btn_close");
    Press(*tips, "img_box/btn_freeGet");
    EXPECT_EQ(left, 0);
    Seconds(0.5f);
    EXPECT_EQ(Player().GetGold(), NumberUtil::GalaxyAdd("1000", bonus));
    EXPECT_EQ(left, 1);
    EXPECT_EQ(*sparkles, 1);
    Frames(2);
    EXPECT_EQ(UIMgr::GetPanel<UITipsLayer>(), nullptr);
    EventListenerManager::Instance().RemoveEventListener(sparkles);
}

TEST_F(TipsAndToastsTest, ToastsPlayOneAfterAnotherOnOnePanelThenItCloses) {
    Boot();
    UIToastLayer::AddToast(0, {EventArg("one")});
    UIToastLayer::AddToast(0, {EventArg("two")});  // while the first is still loading
    UIToastLayer* toast = Opened<UIToastLayer>();
    ASSERT_NE(toast, nullptr);
    const engine::Handle<UIToastLayer> toastHeld(toast);
    engine::Transform* strip = toast->GetTransform()->Find(UIToastLayer::kClip);
    ASSERT_NE(strip, nullptr);
    const float clip =
        strip->GetGameObject().GetComponent<engine::Animator>()->GetClipLength(UIToastLayer::kClip);
    ASSERT_GT(clip, 1.0f);
    Frame();
    EXPECT_EQ(toast->ShownText(), "one");
    Seconds(clip);
    EXPECT_EQ(toast->ShownText(), "two");
    UIToastLayer::AddToast(0, {EventArg(7)});  // not a text: an empty entry
    UIToastLayer::AddToast(0, {EventArg("three")});
    Seconds(clip);
    EXPECT_EQ(toast->ShownText(), "");
    Seconds(clip);
    EXPECT_EQ(toast->ShownText(), "three");
    EXPECT_EQ(UIMgr::GetPanel<UIToastLayer>(), toastHeld.Get());
    Seconds(clip + 0.1f);
    EXPECT_EQ(UIMgr::GetPanel<UIToastLayer>(), nullptr);
    EXPECT_FALSE(UIManager::Instance()->IsOpen(UIToastLayer::NAME));
    // Once closed, a new text opens a new toast.
    engine::LogCapture log;
    UIToastLayer::AddToast(0, {});
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "AddToast(): no text given"), 1);
    UIToastLayer::AddToast(0, {EventArg("four")});
    toast = Opened<UIToastLayer>();
    ASSERT_NE(toast, nullptr);
    Frame();
    EXPECT_EQ(toast->ShownText(), "four");

    // The fly effect goes to the HUD menu and calls back once it is over; without the menu
    // nothing flies.
    int arrived = 0;
    int* flights = Count(ListenerType::OnTrigPanelParticleEffect);
    toast->ShowFlyEffect([&] { ++arrived; });
    Seconds(3.0f);
    EXPECT_EQ(*flights, 1);
    EXPECT_EQ(arrived, 1);
    UIMgr::ClosePanel("UIMenu");
    Frames(2);
    UIToastLayer::AddToast(0, {EventArg("five")});
    toast = Opened<UIToastLayer>();
    ASSERT_NE(toast, nullptr);
    toast->ShowFlyEffect([&] { ++arrived; });
    Seconds(1.0f);
    EXPECT_EQ(*flights, 1);
    EXPECT_EQ(arrived, 1);
    EventListenerManager::Instance().RemoveEventListener(flights);
}

TEST_F(TipsAndToastsTest, AGainBatchIsPaidAtOnceAndItsLinesComeHalfASecondApart) {
    Boot();
    Player().SetGold("100");
    const int gems = Player().Gem();
    ExploreDataInfo& explore = GameDataManager::Instance().GetGameData().exploreDataInfo;
    const int tickets = explore.ExploreTicket();
    int* goldEff = Count(ListenerType::OnTopLayerExploreGoldChangeEff);
    int* gemEff = Count(ListenerType::OnTopLayerGemChangeEff);
    int* ticketEff = Count(ListenerType::OnTopLayerExploreTicketChangeEff);
    auto data = std::make_shared<UIToastRewardLayerData>();
    data->datas = {Reward(RewardType::Gold, "1500", 0), Reward(RewardType::Gem, "5", 0),
                   Reward(RewardType::ExploreTicket, "2", 0)};
    UIMgr::OpenPanel<UIToastRewardLayer>(PanelLevel::PopUI, data);
    UIToastRewardLayer* lines = Opened<UIToastRewardLayer>();
    ASSERT_NE(lines, nullptr);
    const engine::Handle<UIToastRewardLayer> linesHeld(lines);
    // Paid when the batch was given, before any line shows.
    EXPECT_EQ(Player().GetGold(), "1600");
    EXPECT_EQ(Player().Gem(), gems + 5);
    EXPECT_EQ(explore.ExploreTicket(), tickets + 2);
    EXPECT_EQ(*gemEff, 1);  // the gems' own payment effect
    Frame();
    EXPECT_EQ(lines->ShownLines(), (std::vector<std::string>{"Coins + 1.50k"}));
    EXPECT_EQ(*goldEff, 1);
    Seconds(0.5f);
    EXPECT_EQ(lines->ShownLines(), (std::vector<std::string>{"Coins + 1.50k", "Gems + 5"}));
    Seconds(0.5f);
    EXPECT_EQ(lines->ShownLines(),
              (std::vector<std::string>{"Coins + 1.50k", "Gems + 5", "Tickets + 2"}));
    EXPECT_EQ(*gemEff, 2);  // and the line's
    EXPECT_EQ(*ticketEff, 1);
    Seconds(1.1f);  // the first is gone 2 s after it showed
    EXPECT_EQ(lines->ShownLines(), (std::vector<std::string>{"Gems + 5", "Tickets + 2"}));
    Seconds(1.0f);
    EXPECT_TRUE(lines->ShownLines().empty());
    // It stays open for the next batch.
    EXPECT_EQ(UIMgr::GetPanel<UIToastRewardLayer>(), linesHeld.Get());

    // A cost batch from an exploration: the event's text without a number, the cost line;
    // nothing is paid and no effect plays.
    lines->initList({Reward(RewardType::Tips, "A storm blew you back.", 0),
                     Reward(RewardType::Gold, "1500", 0)},
                    false);
    Seconds(0.6f);
    EXPECT_EQ(lines->ShownLines(),
              (std::vector<std::string>{"A storm blew you back.", "Coins - 1.50k"}));
    EXPECT_EQ(Player().GetGold(), "1600");
    EXPECT_EQ(*goldEff, 1);
    EXPECT_EQ(*gemEff, 2);
    for (int* counter : {goldEff, gemEff, ticketEff}) {
        EventListenerManager::Instance().RemoveEventListener(counter);
    }

    // The words of the other kinds; a missing row leaves its name out, with a log line.
    engine::LogCapture log;
    const std::pair<RewardDropInfo, std::string> labels[] = {
        {Reward(RewardType::WorkMan, "1", 1001), "Pip the Helper Worker +"},
        {Reward(RewardType::Materials, "30", 0), "Resources + "},
        {Reward(RewardType::Collection, "2", 1001), "Blue Vase + "},
        {Reward(RewardType::Ornament, "9", 0), "Coins + "},
        {Reward(RewardType::WorkMan, "1", 999), " Worker +"},
    };
    for (const auto& [reward, label] : labels) {
        EXPECT_EQ(UIToastRewardLayer::Label(reward, true), label) << label;
    }
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "no worker row 999"), 1);
}

TEST_F(TipsAndToastsTest, TheHandPulsesSixteenHalvesThenHidesAndARepeatedHintKeepsItsPlace) {
    Boot();
    // The shop button bar hides the hand whenever its own hint does not hold; it is closed here so
    // that only the hand's own rules act on it.
    UIMgr::ClosePanel("UIShopBtnLayer");
    Frames(2);
    // Opened hidden, as the HUD menu opens it.
    auto first = std::make_shared<UIWeakGuideClickData>();
    first->bFirst = true;
    UIMgr::OpenPanel<UIWeakGuideClick>(PanelLevel::Common, first);
    UIWeakGuideClick* hand = Opened<UIWeakGuideClick>();
    ASSERT_NE(hand, nullptr);
    EXPECT_FALSE(hand->IsGuiding());

    hand->ShowWeakGuideAtPos(300.0f, 400.0f, 0.0f, 0.0f, 50.0f, 16);
    EXPECT_TRUE(hand->IsGuiding());
    EXPECT_NEAR(hand->Hand()->Position().x, 300.0f, 0.01f);
    EXPECT_NEAR(hand->Hand()->Position().y, 450.0f, 0.01f);  // 50 units above the target
    Seconds(0.5f);
    EXPECT_NEAR(hand->Hand()->LocalScale().x, 1.2f, 1e-3f);
    Seconds(7.4f);
    EXPECT_TRUE(hand->IsGuiding());
    Seconds(0.2f);
    EXPECT_FALSE(hand->IsGuiding());
    EXPECT_NEAR(hand->Hand()->LocalScale().x, 1.0f, 1e-3f);

    // Hidden during a pulse it stops at once; shown again it starts from scale 1.
    hand->ShowWeakGuideAtPos(100.0f, 100.0f, 0.0f, 0.0f, 0.0f, -1);
    Seconds(0.3f);
    hand->HideWeakGuide();
    EXPECT_FALSE(hand->IsGuiding());
    EXPECT_EQ(engine::TweenManager::Instance().Count(UIWeakGuideClick::kPulseId), 0);
    hand->ShowWeakGuideAtPos(100.0f, 100.0f, 0.0f, 0.0f, 0.0f, -1);
    EXPECT_EQ(hand->Hand()->LocalScale().x, 1.0f);

    // A repeated hint while one is shown changes nothing.
    engine::GameObject* button = app->GetScene().CreateObject("btn_target");
    button->GetTransform().SetPosition({500.0f, 600.0f, 0.0f});
    hand->ShowWeakGuideAtPosRepeat(&button->GetTransform(), 30.0f, -20.0f);
    EXPECT_NEAR(hand->Hand()->Position().x, 100.0f, 0.01f);
    // Once hidden, it follows the button until the button goes.
    hand->HideWeakGuide();
    hand->ShowWeakGuideAtPosRepeat(&button->GetTransform(), 30.0f, -20.0f);
    EXPECT_NEAR(hand->Hand()->Position().x, 530.0f, 0.01f);
    EXPECT_NEAR(hand->Hand()->Position().y, 580.0f, 0.01f);
    button->GetTransform().SetPosition({200.0f, 600.0f, 0.0f});
    Frame();
    EXPECT_NEAR(hand->Hand()->Position().x, 230.0f, 0.01f);
    Seconds(5.0f);
    EXPECT_TRUE(hand->IsGuiding());  // without end
    engine::Destroy(button);
    Frames(2);
    EXPECT_FALSE(hand->IsGuiding());
    ASSERT_NE(hand->Hand(), nullptr);  // the hand itself lives on
    hand->ShowWeakGuideAtPos(10.0f, 10.0f, 0.0f, 0.0f, 0.0f, 2);
    EXPECT_TRUE(hand->IsGuiding());
    UIMgr::ClosePanel<UIWeakGuideClick>();
    Frames(2);
    EXPECT_EQ(engine::TweenManager::Instance().Count(UIWeakGuideClick::kPulseId), 0);

    // Opened with a target it shows the counted hint at once.
    auto shown = std::make_shared<UIWeakGuideClickData>();
    shown->target = {300.0f, 300.0f, 0.0f};
    shown->offset = {0.0f, 50.0f, 0.0f};
    UIMgr::OpenPanel<UIWeakGuideClick>(PanelLevel::Common, shown);
    hand = Opened<UIWeakGuideClick>();
    ASSERT_NE(hand, nullptr);
    EXPECT_TRUE(hand->IsGuiding());
    EXPECT_NEAR(hand->Hand()->Position().y, 350.0f, 0.01f);
    Seconds(8.2f);
    EXPECT_FALSE(hand->IsGuiding());
}

TEST_F(TipsAndToastsTest, TheCloudCoversThenCallsBackAndUncoversThenCloses) {
    Boot();
    int covered = 0;
    auto data = std::make_shared<UICloudLayerData>();
    data->callback = [&] { ++covered; };
    UIMgr::OpenPanel<UICloudLayer>(PanelLevel::Forward, data);
    UICloudLayer* cloud = Opened<UICloudLayer>();
    ASSERT_NE(cloud, nullptr);
    const engine::Handle<UICloudLayer> cloudHeld(cloud);
    engine::Animator* animator = cloud->Cloud();
    ASSERT_NE(animator, nullptr);
    const float length = animator->GetClipLength(UICloudLayer::kClip);
    ASSERT_GT(length, 0.0f);
    engine::Transform* left = cloud->GetTransform()->Find("Effect_cloud/cloud_left");
    ASSERT_NE(left, nullptr);
    const float open = left->LocalPosition().x;
    Seconds(length * 0.5f + 0.05f);  // backwards at double speed: closed after half the clip
    EXPECT_EQ(animator->GetCurrentAnimatorStateInfo(0).normalizedTime, 0.0f);
    EXPECT_GT(left->LocalPosition().x, open);
    EXPECT_EQ(covered, 0);  // the callback waits the clip's full length
    Seconds(length * 0.5f);
    EXPECT_EQ(covered, 1);
    cloud->HideCloud();
    Seconds(length * 0.5f);
    EXPECT_EQ(UIMgr::GetPanel<UICloudLayer>(), cloudHeld.Get());
    Seconds(length * 0.5f + 0.1f);
    EXPECT_EQ(UIMgr::GetPanel<UICloudLayer>(), nullptr);
    EXPECT_EQ(covered, 1);
}

class TipsAndToastsScreenshotTest : public BootFixture {};

TEST_F(TipsAndToastsScreenshotTest, TheToastTheRewardLinesAndTheHandShowWhereThePlayerLooks) {
    namespace fs = std::filesystem;
    const fs::path shot = dataDir / "tips_and_toasts.png";
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 1.0);
    ASSERT_TRUE(frontend->Ok()) << frontend->Error();
    // House shapes are drawn through the scene renderer's provider, as the executable adds it.
    const int provider = engine::SceneRenderer::AddMeshProvider(HouseRenderList::Provide);
    auto step = [&](int n) {
        for (int i = 0; i < n; ++i) {
            app->Step(1.0 / 30.0);
        }
    };
    for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
        step(1);
    }
    ASSERT_NE(UIMgr::GetPanel("UIMenu"), nullptr);
    step(10);

    UIToastLayer::AddToast(0, {EventArg("A new house is ready")});
    auto lines = std::make_shared<UIToastRewardLayerData>();
    lines->datas = {Reward(RewardType::Gold, "1500", 0), Reward(RewardType::Gem, "5", 0)};
    UIMgr::OpenPanel<UIToastRewardLayer>(PanelLevel::PopUI, lines);
    auto hidden = std::make_shared<UIWeakGuideClickData>();
    hidden->bFirst = true;
    UIMgr::OpenPanel<UIWeakGuideClick>(PanelLevel::Common, hidden);
    step(5);
    auto* hand = UIMgr::GetPanel<UIWeakGuideClick>();
    ASSERT_NE(hand, nullptr);
    // 200 px from the left and 700 px from the bottom of the 750 x 1334 screen.
    hand->ShowWeakGuideAtPos(200.0f, 700.0f, 0.0f, 0.0f, 0.0f, -1);
    step(30);  // the strip has dropped in, both lines show, the hand is at the pulse's turn

    std::string error;
    ASSERT_TRUE(frontend->WriteScreenshot(shot.string(), &error)) << error;
    engine::SceneRenderer::RemoveMeshProvider(provider);
    std::optional<engine::Image> image = engine::Image::LoadPng(shot.string(), &error);
    ASSERT_TRUE(image.has_value()) << error;
    ASSERT_EQ(image->Width(), 750);
    ASSERT_EQ(image->Height(), 1334);
    if (const char* keep = std::getenv("HALVORNIX_KEEP_SCREENSHOT")) {
        fs::copy_file(shot, keep, fs::copy_options::overwrite_existing);
    }
    // The toast strip: its blue plate across the top (rows 135 .. 245 from the top) and its
    // white letters.
    const glm::ivec3 blue(43, 78, 129);
    EXPECT_GT(CountNear(*image, 60, 140, 690, 240, blue, 24), 30000);
    EXPECT_GT(CountNear(*image, 150, 160, 650, 220, glm::ivec3(255), 40), 200);
    // The reward lines: two dark plates with yellow letters above the middle of the screen.
    EXPECT_GT(CountNear(*image, 165, 360, 585, 500, glm::ivec3(255, 235, 140), 40), 300);
    // The hand: the yellow glyph left of its place (200, 634 from the top), pointing at it.
    EXPECT_GT(CountNear(*image, 80, 574, 210, 694, glm::ivec3(255, 210, 63), 30), 500);
}

}  // namespace
}  // namespace hx::testing
