// Visiting a friend's island in the booted game: the friend's house is shown finished under its
// end camera with the friend's farm land and fishery, a friend without a house row ends the visit
// with an error and no loading panel left, a tall screen widens the view, and going home brings
// the own house back whole.
#include <gtest/gtest.h>

#include <cmath>

#include "core/UILoading.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_SceneWaterInfoCfg.h"
#include "data/const/ConstValue.h"
#include "economy/ShareBoxes.h"
#include "engine/base/Log.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/view/SceneRenderer.h"
#include "net/FriendHouseController.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "tests/core/BootFixture.h"
#include "world/DogHouseController.h"
#include "world/HouseManager.h"
#include "world/HouseRenderList.h"

namespace hx::testing {
namespace {

constexpr const char* kBot = "bot-visit";
// A shipped house with a water block, one farm block and one fishing point.
constexpr int kFriendHouse = 1004;

// The fixture boots the whole game from a save with farm and fishery at work, then visits bots
// that the tests add to the friend list. A visit swaps the shared world over: the own house
// controller, FarmLand and Fishery give way to the friend's, and GoHome swaps them back. Pointers
// taken before a visit or a return must therefore be fetched again afterwards.
class FriendVisitTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        BootFromSave("farm-and-fishery-at-work.json");
        StopTutorial();
    }
    void TearDown() override {
        // The screen is shared by all tests and one of them changes its size, so it is reset even
        // though the other tests leave it alone.
        engine::Screen::Instance().Reset();
        BootFixture::TearDown();
    }
    // Adds a friend whose platform uid and user id are the same text, so a lookup by either finds
    // it. The house id is not checked here, which lets a test add a friend whose house has no row.
    // The reference returned is the one AddFriend gives back.
    static FriendSnsData& AddBot(const std::string& iUid, int iHouseId) {
        FriendSnsData bot;
        bot.PlatformUid = iUid;
        bot.UserId = iUid;
        bot.NickName = "Bot";
        bot.Type = FriendType::Fake;
        bot.HouseId = iHouseId;
        // One ripe farm block with its farmer, one fishing point with its fisher.
        auto record = [](int iWorker) {
            SnsOperatedRecord r;
            r.specialWorkerId = iWorker;
            r.startWorkingTime = 1798600000;
            r.haveStolenCount = 0;
            return r;
        };
        // One worker in each list: the visited island must then show one farm block and one
        // fishing point.
        bot.FarmStolenRecords = {record(5001)};
        bot.FishStolenRecords = {record(6001)};
        return SocialContactManager::Instance().AddFriend(bot);
    }
    // Opens the loading panel as the visit panel does, asks for the island and steps until the
    // load finished.
    FriendHouseController* Visit(const std::string& iUid) {
        UIMgr::OpenPanel<UILoading>(PanelLevel::Forward);
        bool done = false;
        EXPECT_TRUE(
            SocialContactManager::Instance().LoadFriendHouse(iUid, [&done] { done = true; }));
        EXPECT_TRUE(StepUntil([&done] { return done; }, 10.0));
        Step(2);
        // This is null when no friend house stands, so the callers assert it before use.
        return BuildingManager::Instance().friendHouse();
    }
    static engine::SceneCamera* MainCameraOf(const WorldBase& iHouse) {
        engine::Transform* t = iHouse.MainCamera();
        // The result is null both when the house has no such transform and when the object carries
        // no camera component.
        return t != nullptr ? t->GetGameObject().GetComponent<engine::SceneCamera>() : nullptr;
    }
    static engine::SceneCamera* EndCameraOf(const WorldBase& iHouse) {
        engine::Transform* t = iHouse.EndCamera();
        return t != nullptr ? t->GetGameObject().GetComponent<engine::SceneCamera>() : nullptr;
    }
    static int Logged(const std::string& iName, const std::string& iType) {
        int n = 0;
        for (const auto& [name, payload] : QelSdk::LoggedEvents()) {
            // Name and type must both match, and repeats are counted, so a test can tell an event
            // logged once from one logged twice.
            n += name == iName && payload.type == iType ? 1 : 0;
        }
        return n;
    }
};

TEST_F(FriendVisitTest, ABotsIslandIsShownFinishedWithItsFarmLandAndFishery) {
    AddBot(kBot, kFriendHouse);
    // A share box of the own island, which the visit takes away.
    ShareBoxes::Instance().Init({{1, 0, -6}}, 1, nullptr, "", nullptr);
    // The box has to be there before the visit, or the empty list afterwards would prove nothing.
    ASSERT_FALSE(ShareBoxes::Instance().Boxes().empty());

    FriendHouseController* visit = Visit(kBot);
    ASSERT_NE(visit, nullptr);
    EXPECT_EQ(FriendHouseController::Instance(), visit);
    EXPECT_EQ(visit->HouseId, kFriendHouse);
    // From here on the game counts as being away from home: the flag is off and the own house
    // controller is null while the friend's controller stands. GoHome has to turn all of this
    // round.
    EXPECT_FALSE(BuildingManager::IsSelf);
    EXPECT_EQ(BuildingManager::Instance().houseController(), nullptr);
    EXPECT_EQ(UIMgr::GetPanel<UILoading>(), nullptr);
    EXPECT_EQ(Logged("social_friend_choose_friend_success", "1"), 1);
    EXPECT_TRUE(ShareBoxes::Instance().Boxes().empty());

    auto* house = visit->GetGameObject()->GetComponent<DogHouseController>();
    ASSERT_NE(house, nullptr);
    // The friend's house is there to be looked at: its controller is switched off, yet it is still
    // registered as the newest house.
    EXPECT_FALSE(house->IsEnabled());
    EXPECT_EQ(WorldHouseController::Instance().GetNewestHouse(), house);
    // The end camera shows the house; both cameras see layer 15.
    ASSERT_NE(house->MainCamera(), nullptr);
    ASSERT_NE(house->EndCamera(), nullptr);
    EXPECT_FALSE(house->MainCamera()->GetGameObject().ActiveSelf());
    EXPECT_TRUE(house->EndCamera()->GetGameObject().ActiveSelf());
    // Bit 15 of the mask stands for layer 15: 1 << 15 = 0x8000.
    EXPECT_NE(MainCameraOf(*house)->CullingMask().Value() & 0x8000u, 0u);
    EXPECT_NE(EndCameraOf(*house)->CullingMask().Value() & 0x8000u, 0u);

    // Every block finished: water filled, potholes gone, ornament blocks without children.
    int water = 0;
    int potholes = 0;
    for (int i = 0; i < house->BuildBlockCount(); ++i) {
        engine::GameObject* block = house->Blocks[static_cast<std::size_t>(i)].Get();
        ASSERT_NE(block, nullptr);
        SCOPED_TRACE(block->Name());
        // For a pothole, finished means that the block is gone, so it is handled first and leaves
        // the loop; the checks below expect an active block.
        if (block->CompareTag(ConstValue::TAG_POTHOLING)) {
            ++potholes;
            EXPECT_FALSE(block->ActiveSelf());
            continue;
        }
        EXPECT_TRUE(block->ActiveSelf());
        // Searching backwards from position 0 can only match at the start, so this tests for a
        // name that begins with "ornament".
        const bool ornament = block->Name().rfind("ornament", 0) == 0;
        engine::Transform& t = block->GetTransform();
        for (std::size_t k = 0; k < t.ChildCount(); ++k) {
            // An ornament block is active itself and only its children are hidden; on the other
            // blocks each child is shown.
            EXPECT_EQ(t.GetChild(k)->GetGameObject().ActiveSelf(), !ornament);
        }
        // WaterInfo[1] is the height of a filled block, so a row needs at least two values.
        // Ornament blocks are left out because they rest at WaterInfo[0], as the next test shows.
        if (const EntityData_SceneWaterInfoCfg* row = HouseManager::WaterRowOf(*house, i);
            row != nullptr && row->WaterInfo.size() >= 2 && !ornament) {
            ++water;
            EXPECT_FLOAT_EQ(t.LocalPosition().y, row->WaterInfo[1]);
        }
    }
    // The loop skips whatever it does not find, so these two counts make sure that water and
    // potholes were really met.
    EXPECT_GT(water, 0);
    EXPECT_GT(potholes, 0);

    // The friend's farm land and fishery, read-only, from the friend's records.
    ASSERT_NE(visit->SnsFarmLand(), nullptr);
    // The visit's farm land has become the shared instance, so code that asks FarmLand::Instance()
    // now gets the friend's land. The fishery below works in the same way.
    EXPECT_EQ(visit->SnsFarmLand(), FarmLand::Instance());
    EXPECT_FALSE(visit->SnsFarmLand()->IsSelf);
    EXPECT_EQ(visit->SnsFarmLand()->FriendPlatformUid, kBot);
    EXPECT_EQ(visit->SnsFarmLand()->Blocks().size(), 1u);
    ASSERT_NE(visit->SnsFishery(), nullptr);
    EXPECT_EQ(visit->SnsFishery(), Fishery::Instance());
    EXPECT_FALSE(visit->SnsFishery()->IsSelf);
    EXPECT_EQ(visit->SnsFishery()->FishPointIds().size(), 1u);
    ASSERT_NE(visit->FriendServerData(), nullptr);
    // The pointers are compared, not the contents: the visit reads the very record the friend list
    // holds, so a change to it shows in both.
    EXPECT_EQ(visit->FriendServerData(),
              SocialContactManager::Instance().GetFriendSnsDataByPlatformUid(kBot));
}

// The visit is made once for a real house; then blocks with chosen names and tags are added by
// hand and the set-up is run over the house again.
TEST_F(FriendVisitTest, OrnamentBlocksShowNoChildrenAndWaterBeyondTheRowsKeepsItsHeight) {
    AddBot(kBot, kFriendHouse);
    FriendHouseController* visit = Visit(kBot);
    ASSERT_NE(visit, nullptr);
    auto* house = visit->GetGameObject()->GetComponent<DogHouseController>();
    // With a single water row, index 0 is the only valid one, which makes the 7 in "water7" a
    // number without a row.
    ASSERT_EQ(house->waterList.size(), 1u);
    const std::vector<float>& filled = house->waterList[0]->WaterInfo;
    ASSERT_GE(filled.size(), 2u);
    struct Case {
        const char* name;
        std::string_view tag;
        int children;
        // Each block starts at height 5, so 5 afterwards means that the set-up did not move it.
        float height;  // after the set-up
        bool childrenShown;
    };
    // The number in the name picks the water row: "water0" takes row 0 and rises to filled[1],
    // while "ornament_pond0" takes the same row but stays at filled[0]. "ornament_bench" has no
    // watering tag and keeps its height, yet its children are hidden, because that follows from
    // the name and not from the tag.
    const Case cases[] = {
        {"water0", ConstValue::TAG_WATERING, 1, filled[1], true},
        {"water7", ConstValue::TAG_WATERING, 0, 5.0f, true},  // no water row 7: kept
        {"ornament_pond0", ConstValue::TAG_WATERING, 2, filled[0], false},
        {"ornament_bench", "BuildHouse", 2, 5.0f, false},
        {"water", ConstValue::TAG_WATERING, 0, 5.0f, true},  // no digit: kept
    };
    std::vector<engine::GameObject*> blocks;
    for (const Case& c : cases) {
        engine::GameObject* block = app->GetScene().CreateObject(c.name, house->GetTransform());
        block->SetTag(std::string(c.tag));
        block->GetTransform().SetLocalPosition({0.0f, 5.0f, 0.0f});
        for (int k = 0; k < c.children; ++k) {
            app->GetScene().CreateObject("brick", &block->GetTransform());
        }
        // The block starts inactive, so finding it active later shows that the set-up switched it
        // on.
        block->SetActive(false);
        // The set-up goes through the house's Blocks list; being a child in the scene would not be
        // enough to be reached.
        house->Blocks.emplace_back(block);
        blocks.push_back(block);
    }
    // The shipped blocks pass through the set-up a second time here, so it must bear being
    // repeated on a finished house.
    visit->InitCurrentHouseState();
    for (std::size_t i = 0; i < blocks.size(); ++i) {
        SCOPED_TRACE(cases[i].name);
        EXPECT_TRUE(blocks[i]->ActiveSelf());
        EXPECT_FLOAT_EQ(blocks[i]->GetTransform().LocalPosition().y, cases[i].height);
        engine::Transform& t = blocks[i]->GetTransform();
        for (std::size_t k = 0; k < t.ChildCount(); ++k) {
            EXPECT_EQ(t.GetChild(k)->GetGameObject().ActiveSelf(), cases[i].childrenShown);
        }
    }
}

TEST_F(FriendVisitTest, TheSetUpCallbackRunsBeforeTheFarmLandAndFisheryExist) {
    FriendSnsData& bot = AddBot(kBot, kFriendHouse);
    FriendHouseController* visit = Visit(kBot);
    ASSERT_NE(visit, nullptr);
    // The house is set up again from scratch: at the callback neither exists yet.
    FarmLand::Release();
    Fishery::Release();
    visit->SnsFarmLand(nullptr);
    visit->SnsFishery(nullptr);
    bool called = false;
    // Both flags start as true, the wrong answer, so a callback that never looked could not pass
    // the test.
    bool farmAtCallback = true;
    bool fisheryAtCallback = true;
    visit->InitHouse(bot, [&] {
        called = true;
        farmAtCallback = FarmLand::Instance() != nullptr;
        fisheryAtCallback = Fishery::Instance() != nullptr;
    });
    // No frame is stepped between the call and this check: InitHouse runs the callback and builds
    // the farm land and fishery before it returns.
    EXPECT_TRUE(called);
    EXPECT_FALSE(farmAtCallback);
    EXPECT_FALSE(fisheryAtCallback);
    EXPECT_NE(visit->SnsFarmLand(), nullptr);
    EXPECT_NE(visit->SnsFishery(), nullptr);
}

// The two failures differ in what the caller sees. A known friend with house id 4711, which has no
// row, is accepted: the call returns true and the callback still runs. An unknown uid is refused
// with false and no callback. In both cases the loading panel is closed, so the player is not left
// behind it.
TEST_F(FriendVisitTest, AFriendWithoutHouseRowOrRecordEndsTheVisitWithAnError) {
    AddBot("bot-nohouse", 4711);
    struct Case {
        const char* uid;
        bool asked;
        const char* error;
    };
    for (const Case& c :
         {Case{"bot-nohouse", true, "CreateFriendBuildingById():房屋数据不存在!!(id:4711)"},
          Case{"nobody", false, "LoadFriendHouse():好友数据不存在!!(uid:nobody)"}}) {
        SCOPED_TRACE(c.uid);
        UIMgr::OpenPanel<UILoading>(PanelLevel::Forward);
        Step();
        ASSERT_NE(UIMgr::GetPanel<UILoading>(), nullptr);
        // A new capture for each case, so the message of the first cannot satisfy the second.
        engine::LogCapture log;
        bool done = false;
        EXPECT_EQ(SocialContactManager::Instance().LoadFriendHouse(c.uid, [&done] { done = true; }),
                  c.asked);
        // Nothing is stepped before this check, so for the friend without a house row the callback
        // has already run inside the call.
        EXPECT_EQ(done, c.asked);
        EXPECT_TRUE(log.Contains(c.error));
        Step(2);
        EXPECT_EQ(UIMgr::GetPanel<UILoading>(), nullptr);
        EXPECT_EQ(BuildingManager::Instance().friendHouse(), nullptr);
    }
    EXPECT_EQ(Logged("social_friend_choose_friend_success", "1"), 0);
}

TEST_F(FriendVisitTest, ATallerScreenWidensTheViewOnceAndTheDesignScreenKeepsIt) {
    AddBot(kBot, kFriendHouse);
    FriendHouseController* visit = Visit(kBot);
    ASSERT_NE(visit, nullptr);
    auto* house = visit->GetGameObject()->GetComponent<DogHouseController>();
    ASSERT_NE(MainCameraOf(*house), nullptr);
    // The screen still has the fixture's size here, and the cases below measure against this
    // angle.
    const float designFov = MainCameraOf(*house)->FieldOfView();

    struct Case {
        int width;
        int height;
        double factor;
    };
    // The factor is the screen's height for its width compared with 1334 for 750. At 750 x 1624 it
    // is 1624 / 1334, about 1.217. 1500 x 2668 has the design shape at twice the size and gives 1,
    // and the flatter 750 x 1000 also gives 1, not less. As the design shape follows the tall one,
    // a widening that piled up from visit to visit would show.
    for (const Case& c : {Case{750, 1334, 1.0}, Case{750, 1624, 1624.0 / 1334.0},
                          Case{1500, 2668, 1.0}, Case{750, 1000, 1.0}}) {
        SCOPED_TRACE(c.height);
        // The size must be set before the visit, because the view is fitted while the friend's
        // house is set up.
        engine::Screen::Instance().SetSize(c.width, c.height);
        visit = Visit(kBot);
        ASSERT_NE(visit, nullptr);
        house = visit->GetGameObject()->GetComponent<DogHouseController>();
        EXPECT_NEAR(MainCameraOf(*house)->FieldOfView(), designFov * c.factor, 1e-3);
    }
}

TEST_F(FriendVisitTest, GoingHomeReleasesTheFriendsIslandAndRestoresTheOwnHouse) {
    DogHouseController* own = BuildingManager::Instance().houseController();
    ASSERT_NE(own, nullptr);
    // The id and the counts are copied before the visit, since the own controller, farm land and
    // fishery are replaced during it and cannot be asked afterwards.
    const int ownHouse = own->HouseId;
    const std::size_t ownFarmBlocks = FarmLand::Instance()->Blocks().size();
    const std::size_t ownFishPoints = Fishery::Instance()->FishPointIds().size();
    ASSERT_GT(ownFarmBlocks, 0u);
    ASSERT_GT(ownFishPoints, 0u);

    AddBot(kBot, 1003);
    ASSERT_NE(Visit(kBot), nullptr);
    // Set by hand, so that the check below shows the way home clears it.
    FriendHouseController::Loading = true;

    SocialContactManager::GoHome();
    // Home is reached when three things hold together: the own controller is back, the menu is
    // open and the loading panel is gone. Any one of them alone could come true while the rest is
    // still loading.
    ASSERT_TRUE(StepUntil(
        [] {
            return BuildingManager::Instance().houseController() != nullptr &&
                   UIMgr::GetPanel("UIMenu") != nullptr && UIMgr::GetPanel<UILoading>() == nullptr;
        },
        20.0));
    Step(2);
    EXPECT_FALSE(FriendHouseController::Loading);
    EXPECT_EQ(BuildingManager::Instance().friendHouse(), nullptr);
    EXPECT_EQ(FriendHouseController::Instance(), nullptr);
    EXPECT_TRUE(BuildingManager::IsSelf);
    own = BuildingManager::Instance().houseController();
    EXPECT_EQ(own->HouseId, ownHouse);
    EXPECT_EQ(WorldHouseController::Instance().GetNewestHouse(), own);
    ASSERT_NE(FarmLand::Instance(), nullptr);
    EXPECT_TRUE(FarmLand::Instance()->IsSelf);
    EXPECT_EQ(FarmLand::Instance()->Blocks().size(), ownFarmBlocks);
    ASSERT_NE(Fishery::Instance(), nullptr);
    EXPECT_TRUE(Fishery::Instance()->IsSelf);
    EXPECT_EQ(Fishery::Instance()->FishPointIds().size(), ownFishPoints);
    // The view is the own house's again.
    engine::SceneCamera* view = engine::SceneCamera::Main();
    ASSERT_NE(view, nullptr);
    // Either camera of the own house will do, as which of the two is active depends on the state
    // of that house.
    EXPECT_TRUE(view->GetTransform() == own->MainCamera() ||
                view->GetTransform() == own->EndCamera());
}

TEST_F(FriendVisitTest, TheVisitedIslandIsDrawnFromTheEndCamera) {
    // The booted run of SetUp is ended first, because the picture needs a run with a frontend of
    // its own.
    EndRun();
    const std::filesystem::path shot = dataDir / "visit.png";
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 8);
    const int provider = engine::SceneRenderer::AddMeshProvider(HouseRenderList::Provide);
    bool asked = false;
    app->AddHook(engine::FramePhase::Input, [&] {
        // The hook runs in each frame, but the flag lets the visit start just once, in the first
        // frame at or after 4 seconds of unscaled time.
        if (asked || app->GetTime().UnscaledTimeSinceStart() < 4.0) {
            return;
        }
        asked = true;
        AddBot(kBot, kFriendHouse);
        UIMgr::CloseAllBut<ISocialContactLayer>();
        // Opened after the other panels are closed, so that the closing cannot take it away too.
        UIMgr::OpenPanel<UILoading>(PanelLevel::Forward);
        // No callback is needed here: the run goes on by itself, and the friend house is checked
        // when it has ended.
        SocialContactManager::Instance().LoadFriendHouse(kBot, nullptr);
    });
    const int run = frontend->Run();
    // The provider is removed before the first assertion, since a failed ASSERT leaves the test at
    // once and would keep it registered for later tests.
    engine::SceneRenderer::RemoveMeshProvider(provider);
    ASSERT_EQ(run, 0) << frontend->Error();
    ASSERT_TRUE(asked);
    ASSERT_NE(BuildingManager::Instance().friendHouse(), nullptr);
    std::optional<engine::Image> frame = engine::Image::LoadPng(shot.string());
    ASSERT_TRUE(frame.has_value());
    // The areas below are given in pixels of a frame 750 wide, so another width would make their
    // counts meaningless.
    ASSERT_EQ(frame->Width(), 750);
    // The house stands in the middle of the view (its grey walls), with grass around it and the
    // filled pool at its side; no panel covers it.
    EXPECT_GT(CountNear(*frame, 220, 620, 530, 670, {128, 134, 136}, 30), 2000);
    EXPECT_GT(CountNear(*frame, 0, 900, 500, 1000, {113, 188, 81}, 30), 10000);
    EXPECT_GT(CountNear(*frame, 560, 680, 650, 705, {65, 143, 234}, 30), 500);
}

}  // namespace
}  // namespace hx::testing
