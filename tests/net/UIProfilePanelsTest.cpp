// The name panel and the avatar picker in the booted game, and the profile's way to the game
// server: opened from the top bar's settings, a new name and icon reach the next login and the
// ranking rows of a real local server.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "core/GameBoot.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/time/SimulatedClock.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "net/RankDataManager.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "net/UIAvatarIconsLayer.h"
#include "net/UIChangeNameLayer.h"
#include "platform/UISetUpLayer.h"
#include "tests/core/BootFixture.h"
#include "tests/net/LocalGameServer.h"
#include "ui/UITopLayer.h"

namespace hx::testing {
namespace {

class UIProfilePanelsTest : public BootFixture {
  protected:
    static PlayerDataInfo& Player() { return GameDataManager::Instance().GetGameData().playerInfo; }
    // Takes a path from the panel's root, such as "img_box/btn_close". A missing button is
    // recorded as a failure and gives false, so the caller's ASSERT can stop the test; an ASSERT
    // in here would not compile in a function that returns a value.
    static bool Press(Panel& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetGameObject()->GetTransform().Find(iPath);
        auto* button =
            t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
        EXPECT_NE(button, nullptr) << iPath;
        return button != nullptr && button->Press();
    }
    // Steps the game for up to 3 seconds until the panel is there. It returns null if the panel
    // did not open, so callers check the pointer before they use it.
    template <class T>
    T* Open(std::shared_ptr<PanelData> iData) {
        UIMgr::OpenPanel(T::NAME, std::move(iData), PanelLevel::Const);
        EXPECT_TRUE(StepUntil([] { return UIMgr::GetPanel<T>() != nullptr; }, 3.0)) << T::NAME;
        return UIMgr::GetPanel<T>();
    }
    // A panel need not be gone at once after its button is pressed. Waiting for it here lets a
    // test look at the close callback, or open the same panel again, without meeting the old one.
    template <class T>
    bool Gone() {
        return StepUntil([] { return UIMgr::GetPanel<T>() == nullptr; }, 3.0);
    }
};

TEST_F(UIProfilePanelsTest, ConfirmIsOfferedOnlyForANameAndTakesTheCleanedOne) {
    BootFromSave("level-11.json");
    StopTutorial();
    int ended = 0;
    auto data = std::make_shared<UIChangeNameLayerData>();
    data->endCallBack = [&ended] { ++ended; };
    UIChangeNameLayer* panel = Open<UIChangeNameLayer>(data);
    ASSERT_NE(panel, nullptr);
    ASSERT_NE(panel->Input(), nullptr);
    EXPECT_FALSE(panel->ConfirmButton()->IsInteractable());
    // What counts is what is left after cleaning: spaces at the ends, control characters and angle
    // brackets go. "<>" leaves nothing and is refused, while "<i>" leaves "i" and is offered.
    const struct {
        std::string typed;
        bool offered;
    } cases[] = {
        {"", false}, {" ", false},  {"   ", false}, {"\x01\x02", false},          {"<>", false},
        {"a", true}, {" b ", true}, {"<i>", true},  {std::string(16, 'n'), true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        panel->Input()->SetText(c.typed);
        EXPECT_EQ(panel->ConfirmButton()->IsInteractable(), c.offered);
        // A button not offered looks grey.
        EXPECT_EQ(
            panel->ConfirmButton()->GetGameObject()->GetComponent<engine::ui::Image>()->IsGrey(),
            !c.offered);
    }
    // The field takes 16 characters: a 10,000-character paste is cut to a name.
    panel->Input()->SetText(std::string(10'000, 'q'));
    EXPECT_TRUE(panel->ConfirmButton()->IsInteractable());
    const std::string before = Player().UserName();
    panel->Input()->SetText("  ");
    // A button that is not offered ignores the press, so the name of blanks does not reach the
    // player.
    EXPECT_FALSE(panel->ConfirmButton()->Press());
    EXPECT_EQ(Player().UserName(), before);
    // The text has 14 characters, so the field's limit of 16 cuts nothing and the result shows the
    // cleaning alone. The outer spaces, the tab and the angle brackets go; the letters and the
    // slash stay, which gives "bKai/b".
    panel->Input()->SetText("  <b>Kai\t</b> ");
    ASSERT_TRUE(panel->ConfirmButton()->Press());
    ASSERT_TRUE(Gone<UIChangeNameLayer>());
    EXPECT_EQ(Player().UserName(), "bKai/b");
    EXPECT_EQ(ended, 1);
    // The own record in the friend list may not exist yet; where it does, it has to carry the new
    // name too.
    if (FriendSnsData* self = SocialContactManager::Instance().SelfData()) {
        EXPECT_EQ(self->NickName, "bKai/b");
    }
}

TEST_F(UIProfilePanelsTest, ThePickerListsUnlockedIconsAndEveryCloseRunsTheCallback) {
    BootFromSave("level-11.json");
    StopTutorial();
    AvatarIconsDataInfo& icons = Player().AvatarIcons();
    ASSERT_FALSE(icons.All.empty());
    // Only the current icon and one more are unlocked.
    const int current = icons.GetCurAvatarIconData()->Id;
    // Stays -1 until a second icon is found. The loop takes the first one that is neither current
    // nor an event icon and locks all the rest, so the picker has exactly two to show.
    int other = -1;
    // By reference, since the locks have to change in the player's own data, which the picker
    // reads.
    for (AvatarIconData& icon : icons.All) {
        if (icon.Id != current && other < 0 && icon.Type != AvatarIconType::Event) {
            other = icon.Id;
        }
        icon.Lock = icon.Id != current && icon.Id != other;
    }
    ASSERT_GE(other, 0);
    int ended = 0;
    auto data = std::make_shared<UIAvatarIconsLayerData>();
    // The same data object serves all three openings, so the count goes on from one to the next: 1
    // after the choice, 2 after the close button.
    data->EndCallBack = [&ended] { ++ended; };
    UIAvatarIconsLayer* picker = Open<UIAvatarIconsLayer>(data);
    ASSERT_NE(picker, nullptr);
    std::vector<int> shown;
    int framed = 0;
    for (UIAvatarIcon* row : picker->Icons()) {
        shown.push_back(row->IconData().Id);
        framed += row->FrameShown() ? 1 : 0;
        // The frame marks the icon in use, so it must be on that row and on no other.
        EXPECT_EQ(row->FrameShown(), row->IconData().Id == current);
    }
    EXPECT_EQ(shown.size(), 2u);
    EXPECT_EQ(framed, 1);
    // Choosing the current icon closes the picker and keeps it.
    for (UIAvatarIcon* row : picker->Icons()) {
        if (row->IconData().Id == current) {
            ASSERT_TRUE(row->BtnIcon()->Press());
        }
    }
    ASSERT_TRUE(Gone<UIAvatarIconsLayer>());
    EXPECT_EQ(ended, 1);
    EXPECT_EQ(icons.GetCurAvatarIconData()->Id, current);

    // Closed with its button: the callback runs, the icon stays.
    picker = Open<UIAvatarIconsLayer>(data);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(Press(*picker, "img_box/btn_close"));
    ASSERT_TRUE(Gone<UIAvatarIconsLayer>());
    EXPECT_EQ(ended, 2);
    EXPECT_EQ(icons.GetCurAvatarIconData()->Id, current);

    // Only the player's own icon left: one row.
    for (AvatarIconData& icon : icons.All) {
        // Locks the second icon too; the picker opened next has to go by the new locks and not by
        // its earlier rows.
        icon.Lock = icon.Id != current;
    }
    picker = Open<UIAvatarIconsLayer>(data);
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->Icons().size(), 1u);
}

// The game over a real local server.
class ProfileEndToEndTest : public UIProfilePanelsTest {
  protected:
    // The base comes first, because the server is started on the data directory that the fixture
    // holds.
    void SetUp() override {
        UIProfilePanelsTest::SetUp();
        local.Start(dataDir);
    }
    // The game is taken down before the server, so it does not lose its server while it is still
    // running.
    void TearDown() override {
        BootFixture::TearDown();
        local.Stop();
    }
    // Starts one run of the game at the given Unix time. The server and the game get the same
    // time, and the server's address is set before the game controller is created, so that the
    // login already goes to the local server.
    void Boot(std::int64_t iAt) {
        local.now = iAt;
        MakeApp();
        auto* clock = dynamic_cast<engine::SimulatedClock*>(&app->GetClock());
        ASSERT_NE(clock, nullptr);
        clock->SetUnixTime(static_cast<double>(iAt));
        ASSERT_TRUE(ServerUtil::SetServer(local.game->BaseUrl(), nullptr));
        GameBoot::CreateGameController(app->GetScene());
        // The menu and the login are waited for one after the other, because the menu being open
        // does not show that the server has answered.
        ASSERT_TRUE(StepUntilAnswered([] { return UIMgr::GetPanel("UIMenu") != nullptr; }, 60.0))
            << "the game did not boot";
        ASSERT_TRUE(StepUntilAnswered([] { return !ServerUtil::userId.empty(); }, 20.0))
            << "no login";
        StopTutorial();
    }
    // Ends the run so that Boot can be called again in the same test; the local server keeps
    // running and with it what it has stored.
    void Quit() {
        app->Quit();
        app->Run();
        EndRun();
    }
    // The player's row of a fresh pull of the global ranking.
    GlobalRankData OwnRow() {
        // Emptied first, so that a row left from an earlier pull cannot pass for the server's
        // present answer.
        RankDataManager::globalRankList.clear();
        bool pulled = false;
        ServerUtil::PullDataFromGlobalRanking([&pulled] { pulled = true; });
        EXPECT_TRUE(StepUntilAnswered([&pulled] { return pulled; }, 10.0));
        for (const GlobalRankData& row : RankDataManager::globalRankList) {
            if (row.user_id == ServerUtil::userId) {
                return row;
            }
        }
        // An empty row is returned after the failure is recorded, so the caller's comparisons
        // still run and fail on their own values.
        ADD_FAILURE() << "no row of " << ServerUtil::userId;
        return {};
    }

    LocalGameServer local;
};

TEST_F(ProfileEndToEndTest, ANameAndIconChosenInTheSettingsReachTheNextLoginAndTheRanking) {
    WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/level-11.json");
    Boot(1'800'000'000);
    // Kept for the second run, which must log in as the same player; otherwise the name and icon
    // would be looked up in another player's row.
    const std::string userId = ServerUtil::userId;
    // Gives the server ranking figures for this player before the first pull, since OwnRow fails
    // if the ranking has no row of this user.
    ServerUtil::SetRankInfo(1, Player().UserLevel(), "0", "123", 0, "");

    // The top bar's settings button opens the profile tab.
    UITopLayer* top = UIMgr::GetPanel<UITopLayer>();
    ASSERT_NE(top, nullptr);
    ASSERT_TRUE(Press(*top, "img_bar/layer_setup"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UISetUpLayer>() != nullptr; }, 3.0));
    UISetUpLayer* settings = UIMgr::GetPanel<UISetUpLayer>();
    EXPECT_FALSE(settings->FriendTabShown());

    ASSERT_TRUE(Press(*settings, "img_box/pnl_share/btn_changeName"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIChangeNameLayer>() != nullptr; }, 3.0));
    UIChangeNameLayer* names = UIMgr::GetPanel<UIChangeNameLayer>();
    names->Input()->SetText(" Captain <Ko> ");
    ASSERT_TRUE(names->ConfirmButton()->Press());
    ASSERT_TRUE(Gone<UIChangeNameLayer>());

    ASSERT_TRUE(Press(*settings, "img_box/pnl_share/avatarEditorBtn"));
    ASSERT_TRUE(StepUntil([] { return UIMgr::GetPanel<UIAvatarIconsLayer>() != nullptr; }, 3.0));
    UIAvatarIconsLayer* picker = UIMgr::GetPanel<UIAvatarIconsLayer>();
    const int current = Player().AvatarIcons().GetCurAvatarIconData()->Id;
    UIAvatarIcon* chosen = nullptr;
    // Takes the first icon that is not in use, because choosing the current one would change
    // nothing. If the save has no other icon unlocked, chosen stays null and the test stops below.
    for (UIAvatarIcon* row : picker->Icons()) {
        if (row->IconData().Id != current) {
            chosen = row;
            break;
        }
    }
    ASSERT_NE(chosen, nullptr);
    // A copy, because the row belongs to the picker and is not to be used once the picker has
    // closed.
    const AvatarIconData icon = chosen->IconData();
    ASSERT_TRUE(chosen->BtnIcon()->Press());
    ASSERT_TRUE(Gone<UIAvatarIconsLayer>());

    // The picker's close told the server the icon's name.
    GlobalRankData row;
    // The icon travels in a request of its own, so the first pull may still show the old one. Up
    // to ten pulls are made, and the loop ends as soon as the name arrives.
    for (int i = 0; i < 10 && row.avatar != icon.IconName.value_or("?"); ++i) {
        row = OwnRow();
    }
    EXPECT_EQ(row.avatar, icon.IconName.value_or("?"));
    Quit();

    // The next login carries the new name and the icon's picture.
    Boot(1'800'000'600);
    EXPECT_EQ(ServerUtil::userId, userId);
    EXPECT_EQ(Player().UserName(), "Captain Ko");
    row = OwnRow();
    EXPECT_EQ(row.nickname, "Captain Ko");
    // The row now holds the icon's path, where before the restart it held the icon's name: the
    // login sends the one, the picker the other.
    EXPECT_EQ(row.avatar, icon.Path.value_or("?"));
}

}  // namespace
}  // namespace hx::testing
