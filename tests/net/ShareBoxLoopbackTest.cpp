// Share boxes between two players of the real server on loopback, each a booted game of its
// own: A shares its box; B, who started with A's invitation, sees one friend's gift on the gifts
// button, confirms the visit of A's island, taps A's mole and picks a free slot, and is paid once
// the server confirms. The position B took then shows taken to A's other friends; B's second
// pick (tip 1022, nothing paid) and a stranger's pick are refused.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/Localization.h"
#include "core/NativeSupport.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_PopTipsCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/MoleGiftController.h"
#include "economy/MoleGiftItem.h"
#include "economy/ShareBoxes.h"
#include "engine/json/Document.h"
#include "engine/json/JsonText.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/storage/KeyValueStore.h"
#include "engine/time/SimulatedClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "net/FriendHouseController.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "net/UIFriendMoleBtnLayer.h"
#include "net/UIFriendMoleGiftConfirm.h"
#include "net/UIMoleGiftLayer.h"
#include "server/GameServer.h"
#include "tests/core/BootFixture.h"
#include "tests/net/LocalGameServer.h"
#include "ui/UIExploreRewardLayer.h"
#include "ui/UITip.h"

namespace hx::testing {
namespace {

using engine::json::Document;

constexpr std::int64_t kAt = 1798800000;

class ShareBoxLoopbackTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        local.Start(dataDir);
        local.now = kAt;
    }
    void TearDown() override {
        NativeSupport::Reset();
        BootFixture::TearDown();
        for (const auto& dir : otherDirs) {
            std::filesystem::remove_all(dir);
        }
        local.Stop();
    }
    // A new run of the game on its own data folder, logged in to the server.
    // The saves share one install; each player here is its own (its device id is its platform
    // uid, which its friends know it by).
    void Boot(const std::string& iFolder, const std::string& iSave) {
        dataDir = std::filesystem::temp_directory_path() /
                  (std::string("hx_sharebox_") + std::to_string(::getpid()) + "_" + iFolder);
        std::filesystem::remove_all(dataDir);
        otherDirs.push_back(dataDir);
        WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/" + iSave);
        {
            engine::KeyValueStore store(dataDir / "data");
            Document player;
            ASSERT_TRUE(engine::json::JsonText::Parse(store.GetString("PlayerDataInfo"), player));
            player["DeviceId"] = std::string(32, iFolder.front());
            player["PlatformUniformId"] = std::string(32, iFolder.front());
            store.SetString("PlayerDataInfo", engine::json::JsonText::Write(player));
            ASSERT_TRUE(store.Flush());
        }
        MakeApp();
        auto* clock = dynamic_cast<engine::SimulatedClock*>(&app->GetClock());
        ASSERT_NE(clock, nullptr);
        clock->SetUnixTime(static_cast<double>(kAt));
        ASSERT_TRUE(ServerUtil::SetServer(local.game->BaseUrl(), nullptr));
        GameBoot::CreateGameController(app->GetScene());
        ASSERT_TRUE(StepUntilAnswered([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60.0));
        ASSERT_TRUE(StepUntilAnswered([] { return !ServerUtil::userId.empty(); }, 20.0))
            << "no login";
        appId = ServerUtil::appId;
        StopTutorial();
    }
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    static bool Press(Panel& iPanel, const std::string& iName) {
        engine::Transform* found = FindDeep(iPanel.GetGameObject()->GetTransform(), iName);
        auto* button =
            found != nullptr ? found->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
        EXPECT_NE(button, nullptr) << iName;
        return button != nullptr && button->Press();
    }
    static void Tap(UIMoleGiftLayer& iPanel, int iSlot) {
        engine::ui::PointerEventData click;
        iPanel.Slots().at(static_cast<std::size_t>(iSlot))->GetToggle()->OnPointerClick(click);
    }
    // A request of another player straight to the server's interface.
    Document Api(const std::string& iPath, Document iBody, const std::string& iToken,
                 const std::string& iUserId, const std::string& iKey = "") {
        iBody["app_id"] = appId;
        iBody["user_id"] = iUserId;
        server::ApiRequest request;
        request.path = iPath;
        request.body = engine::json::JsonText::Write(iBody);
        request.installKey = iKey;
        request.authorization = iToken.empty() ? "" : "Bearer " + iToken;
        request.remoteAddress = "127.0.0.1";
        Document answer;
        EXPECT_TRUE(engine::json::JsonText::Parse(local.game->Api().Handle(request).body, answer));
        return answer;
    }
    struct Other {
        std::string id;
        std::string token;
    };
    Other Login(const std::string& iKey, const std::string& iName) {
        Document reply = Api(
            "user/login",
            {{"nickname", iName}, {"avatar", ""}, {"platform", "desktop"}, {"platform_uid", ""}},
            "", "", iKey);
        EXPECT_EQ(reply["code"], 0) << reply.dump();
        return {reply["data"]["user"]["user_id"].get<std::string>(),
                reply["data"]["token"].get<std::string>()};
    }

    LocalGameServer local;
    std::vector<std::filesystem::path> otherDirs;
    std::string appId;  // the game's, kept over the runs
};

TEST_F(ShareBoxLoopbackTest, AFriendPicksFromASharedBoxOnceAndThePickShowsTaken) {
    // A shares its box: slot 2 for itself.
    Boot("a", "level-11.json");
    ASSERT_FALSE(HasFatalFailure());
    const std::string a = ServerUtil::userId;
    SocialContactManager::Instance().UploadSelfSnsData();
    std::vector<int> items(10, 1023);
    items[5] = 1024;
    Player().MoleGiftItems = items;
    Player().MoleGiftTimes = 1;
    MoleGiftController::Instance().OpenMoleGift();
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIMoleGiftLayer>() != nullptr; }, 5.0));
    Step(2);
    Tap(*UIMgr::GetPanel<UIMoleGiftLayer>(), 2);
    ASSERT_TRUE(Press(*UIMgr::GetPanel<UIMoleGiftLayer>(), "btn_share"));
    // The share goes to the server at once; its answer is waited for, not a time.
    ASSERT_TRUE(StepUntilQuiet(*app)) << "the share was not answered";
    EndRun();

    // C, another friend of A, and a stranger, straight to the server.
    const Other c = Login(std::string(32, 'c'), "Cy");
    ASSERT_EQ(Api("activity/invite", {{"invite_id", a}}, c.token, c.id)["code"], 0);
    const Other stranger = Login(std::string(32, 'd'), "Stranger");
    // A's uid as its friends know it (its platform uid).
    const Document cFriends = Api("platform/friendList", Document::object(), c.token, c.id);
    ASSERT_EQ(cFriends["data"]["data"].size(), 1u) << cFriends.dump();
    const std::string aUid = cFriends["data"]["data"][0]["id"].get<std::string>();

    // B started with A's invitation.
    NativeSupport::SetLinkInviterId(a);
    Boot("b", "level-11.json");
    ASSERT_FALSE(HasFatalFailure());
    SocialContactManager::Instance().RefreshFriendsRanking(nullptr, nullptr);
    ASSERT_TRUE(StepUntilAnswered([] { return Player().FriendMoleGifts.size() == 1; }, 20.0))
        << "B's friends list holds no gift";
    UIFriendMoleBtnLayer* button = UIMgr::GetPanel<UIFriendMoleBtnLayer>();
    ASSERT_NE(button, nullptr);
    engine::Transform* count = FindDeep(button->GetGameObject()->GetTransform(), "txt_cnt");
    ASSERT_NE(count, nullptr);
    EXPECT_EQ(count->GetGameObject().GetComponent<engine::ui::Text>()->GetText(), "1");

    ASSERT_TRUE(Press(*button, "btn_open"));
    ASSERT_TRUE(
        StepUntil([] { return UIMgr::GetPanel<UIFriendMoleGiftConfirm>() != nullptr; }, 3.0));
    Step(2);
    ASSERT_TRUE(Press(*UIMgr::GetPanel<UIFriendMoleGiftConfirm>(), "btn_confirm"));
    ASSERT_TRUE(StepUntilAnswered(
        [] {
            return FriendHouseController::Instance() != nullptr &&
                   !ShareBoxes::Instance().Boxes().empty();
        },
        30.0))
        << "A's island with its mole did not come";
    // A's mole is tapped: the panel offers A's box with A's own slot taken.
    ShareBox* mole = ShareBoxes::Instance().Boxes().front()->GetComponent<ShareBox>();
    ASSERT_NE(mole, nullptr);
    ASSERT_TRUE(StepUntil([mole] { return mole->Enable; }, 5.0)) << "the mole did not come up";
    mole->OnClicked();
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIMoleGiftLayer>() != nullptr; }, 5.0));
    Step(2);
    UIMoleGiftLayer* panel = UIMgr::GetPanel<UIMoleGiftLayer>();
    EXPECT_FALSE(panel->IsOffered(2));
    EXPECT_TRUE(panel->IsOffered(5));
    Tap(*panel, 5);
    ASSERT_TRUE(Press(*panel, "btn_claim"));
    // The pick's answer comes from the server thread.
    ASSERT_TRUE(
        StepUntilAnswered([] { return UIMgr::GetPanel<UIExploreRewardLayer>() != nullptr; }, 60.0))
        << "B was not paid";
    EXPECT_TRUE(Player().FriendMoleGifts.empty());

    // C sees both positions taken.
    Document listing =
        Api("social/getList", {{"version", 1}, {"leaderboard_name", "gold"}, {"friends", {aUid}}},
            c.token, c.id);
    Document chests = Document::array();
    for (const Document& row : listing["data"]["rank_list"]) {
        if (row["user_id"] == a) {
            chests = row["chest_data"];
        }
    }
    ASSERT_EQ(chests.size(), 1u) << listing.dump();
    EXPECT_EQ(chests[0]["indexes"], Document::array({2, 5}));

    // B's second pick (the box as it was offered) is refused: tip 1022 and nothing paid.
    UIMgr::ClosePanel(UIExploreRewardLayer::NAME);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIExploreRewardLayer>() == nullptr; }, 5.0));
    auto again = std::make_shared<UIMoleGiftLayerData>();
    again->isFriend = true;
    again->itemIds = items;
    again->selectIdxs = {2};
    again->friendUid = a;
    again->friendPid = aUid;
    again->chestId = 1;
    UIMgr::OpenPanel(UIMoleGiftLayer::NAME, again, PanelLevel::Common);
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIMoleGiftLayer>() != nullptr; }, 5.0));
    Step(2);
    panel = UIMgr::GetPanel<UIMoleGiftLayer>();
    Tap(*panel, 7);
    ASSERT_TRUE(Press(*panel, "btn_claim"));
    const std::string refusedTip = Localization::Instance().Get(
        EntityData_PopTipsCfgMgr::Instance().GetDataByID(1022)->TipText);
    ASSERT_TRUE(StepUntilAnswered(
        [&refusedTip] {
            UITip* tip = UIMgr::GetPanel<UITip>();
            return tip != nullptr && tip->ShownText() == refusedTip;
        },
        60.0))
        << "no tip " << refusedTip;
    EXPECT_EQ(UIMgr::GetPanel<UIExploreRewardLayer>(), nullptr);
    // A stranger's pick is refused; C's pick of a free slot goes through.
    EXPECT_NE(Api("social/chest", {{"chest_id", 1}, {"index", 7}, {"target_uid", a}},
                  stranger.token, stranger.id)["code"],
              0);
    EXPECT_EQ(Api("social/chest", {{"chest_id", 1}, {"index", 7}, {"target_uid", a}}, c.token,
                  c.id)["code"],
              0);
}

}  // namespace
}  // namespace hx::testing
