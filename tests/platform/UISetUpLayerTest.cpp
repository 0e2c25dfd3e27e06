// The settings pop-up in the booted game: the tab it opens on, the friend-boost tab's list and
// progress towards 20 friends, its help button opening the FAQ page, the switches, the copy and
// invitation buttons, the social login's answers, and the name and avatar panels it opens.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlatformBootFixture.h"
#include "core/AudioManager.h"
#include "core/NativeSupport.h"
#include "core/UIManager.h"
#include "economy/UIOffLineLayer.h"
#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/view/Frontend.h"
#include "net/RankDataManager.h"
#include "net/ServerUtil.h"
#include "net/SocialContactManager.h"
#include "net/UIAvatarIconsLayer.h"
#include "net/UIChangeNameLayer.h"
#include "net/UIInviteRewardLayer.h"
#include "platform/PlatformWrappers.h"
#include "platform/UISetUpLayer.h"
#include "platform/UISetUpLayerData.h"
#include "platform/UISwitchBtn.h"
#include "ui/UIFaqLayer.h"
#include "ui/UITip.h"
#include "workers/UIGuestInfoLayer.h"

namespace hx::testing {
namespace {

// These tests open the settings panel with a record that picks its tab, press its controls and
// compare the panel with the state behind it: player data, audio flags, clipboard and event log.
// Panels open and close over several frames, so the helpers run frames until a panel is there, and
// a test closes one and lets frames pass before opening it anew. Login answers are fed in by hand
// through a recording host. Some of the state is static and outlives a panel, so tests set it
// first or put it back afterwards. A separate fixture at the end checks both tabs in a rendered
// picture.
class UISetUpLayerTest : public PlatformBootFixture {
  protected:
    // Runs at most 90 frames until the panel exists and returns null if it never does, so callers
    // assert on the result. A panel that is still open ends the wait at once, so close the old one
    // before calling this again.
    UISetUpLayer* Open(bool iNormal) {
        auto data = std::make_shared<UISetUpLayerData>();
        data->isNormalToggle = iNormal;
        UIMgr::OpenPanel(UISetUpLayer::NAME, data, PanelLevel::PopUI);
        for (int i = 0; i < 90 && UIMgr::GetPanel<UISetUpLayer>() == nullptr; ++i) {
            Frame();
        }
        return UIMgr::GetPanel<UISetUpLayer>();
    }
    // Paths are relative to img_box: "pnl_share/btn_view" is looked up as
    // "img_box/pnl_share/btn_view".
    static engine::GameObject* Child(UISetUpLayer& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetTransform()->Find("img_box/" + iPath);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    // A missing node gives an empty string, which fails a comparison with any expected text that
    // isn't empty.
    static std::string Text(UISetUpLayer& iPanel, const std::string& iPath) {
        engine::GameObject* go = Child(iPanel, iPath);
        return go != nullptr ? go->GetComponent<engine::ui::Text>()->GetText() : std::string();
    }
    // Goes through Button::Press and passes on its answer, so a caller can assert that the press
    // was taken. A missing button is reported with its path and gives false.
    static bool Press(UISetUpLayer& iPanel, const std::string& iPath) {
        engine::GameObject* go = Child(iPanel, iPath);
        auto* button = go != nullptr ? go->GetComponent<engine::ui::Button>() : nullptr;
        EXPECT_NE(button, nullptr) << iPath;
        return button != nullptr && button->Press();
    }
    // The tip shown now ("" for none); the tip is closed so that the next one shows anew.
    std::string TakeTip() {
        // The tip may need a few frames to appear, so it is looked up only after them. The frames
        // after the close let it go before the next press.
        Frames(3);
        UITip* tip = UIMgr::GetPanel<UITip>();
        const std::string text = tip != nullptr ? tip->ShownText() : "";
        UIMgr::ClosePanel(UITip::NAME);
        Frames(2);
        return text;
    }
    // The wait of Open for a panel type of the caller's choice: at most 90 frames, then null.
    template <class T>
    T* WaitFor() {
        for (int i = 0; i < 90 && UIMgr::GetPanel<T>() == nullptr; ++i) {
            Frame();
        }
        return UIMgr::GetPanel<T>();
    }
    // Ids start at fb0 on every call, so a later call repeats the earlier ones: 5 and then 25 must
    // end as 25 friends, not 30.
    static void AddFriends(int iCount) {
        ResFbFriends reply;
        for (int i = 0; i < iCount; ++i) {
            reply.data.push_back(
                ResFbFriend{"fb" + std::to_string(i), "Friend " + std::to_string(i), {}});
        }
        SocialContactManager::Instance().AddFbFriends(reply);
    }
};

TEST_F(UISetUpLayerTest, OpensOnTheTabItsRecordAsksFor) {
    Boot();
    UISetUpLayer* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_FALSE(panel->FriendTabShown());
    EXPECT_TRUE(Child(*panel, "pnl_share")->ActiveSelf());
    // Opening on the normal tab must not count as a click on the friend tab.
    EXPECT_EQ(Logged("setting_friend_boost_click"), 0);
    EXPECT_EQ(Text(*panel, "pnl_share/txt_playerName"), Player().UserName());
    // The panel must be gone before the next Open, which would otherwise return this one, still on
    // its old tab.
    UIMgr::ClosePanel(UISetUpLayer::NAME);
    Frames(2);

    panel = Open(false);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->FriendTabShown());
    EXPECT_FALSE(Child(*panel, "pnl_share")->ActiveSelf());
    // Opening straight on the friend tab logs the same event although no tab was pressed.
    EXPECT_EQ(Logged("setting_friend_boost_click"), 1);
    // No friends yet: the hint shows.
    EXPECT_TRUE(Child(*panel, "pnl_friend/txt_tips")->ActiveSelf());
    EXPECT_EQ(Text(*panel, "pnl_friend/txt_friend_num"), "(0/20)");
}

TEST_F(UISetUpLayerTest, TheHelpButtonOpensTheFaqPageOnConst) {
    Boot();
    UISetUpLayer* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    Child(*panel, "pnl_share/btn_feedback")->GetComponent<engine::ui::Button>()->OnClick().Invoke();
    for (int i = 0; i < 90 && UIMgr::GetPanel<UIFaqLayer>() == nullptr; ++i) {
        Frame();
    }
    UIFaqLayer* faq = UIMgr::GetPanel<UIFaqLayer>();
    ASSERT_NE(faq, nullptr);
    // The settings panel was opened on PopUI, but the FAQ page must hang under the Const layer's
    // own transform.
    EXPECT_EQ(faq->GetGameObject()->GetTransform().Parent(),
              UIManager::Instance()->LayerOf(PanelLevel::Const));
    EXPECT_EQ(faq->Data(), nullptr);  // opened without a record
}

TEST_F(UISetUpLayerTest, TheFriendBoostShowsTheFriendsAndTheirShareOfTwenty) {
    Boot();
    // One row holds the friend count and what the tab must show for it. For 25 friends, 25 / 20 is
    // 1.25, so the text is "+125%" and the fill is 1.25 before the bar limits it.
    struct Case {
        int friends;
        const char* count;
        const char* percent;
        float fill;
    };
    // Nothing caps the share at 20 friends.
    const Case cases[] = {{5, "(5/20)", "+25%", 0.25f}, {25, "(25/20)", "+125%", 1.25f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.friends);
        AddFriends(c.friends);
        UISetUpLayer* panel = Open(false);
        ASSERT_NE(panel, nullptr);
        EXPECT_EQ(panel->FriendRows(), c.friends);
        EXPECT_FALSE(Child(*panel, "pnl_friend/txt_tips")->ActiveSelf());
        EXPECT_EQ(Text(*panel, "pnl_friend/txt_friend_num"), c.count);
        EXPECT_EQ(Text(*panel, "pnl_friend/pnl_percent/txt_current"), c.percent);
        auto* bar = Child(*panel, "pnl_friend/img_progress")->GetComponent<engine::ui::Image>();
        // The image holds its fill at 1 at most, so 1.25 reads back as 1 while the texts go on to
        // 125%.
        EXPECT_FLOAT_EQ(bar->FillAmount(), std::min(c.fill, 1.0f));
        const float width = Child(*panel, "pnl_friend/img_progress")
                                ->GetComponent<engine::ui::RectTransform>()
                                ->SizeDelta()
                                .x;
        // The label follows the uncapped share, measured from the middle of the bar. At 0.25 it
        // sits a quarter of the width to the left; at 1.25 it sits 0.75 of the width to the right,
        // past the bar's end at 0.5.
        EXPECT_FLOAT_EQ(Child(*panel, "pnl_friend/pnl_percent")
                            ->GetComponent<engine::ui::RectTransform>()
                            ->AnchoredPosition()
                            .x,
                        (c.fill - 0.5f) * width);
        // Closing here makes the next case build its panel from the larger friend list.
        UIMgr::ClosePanel(UISetUpLayer::NAME);
        Frames(2);
    }
}

TEST_F(UISetUpLayerTest, ASwitchFlipsOnEveryPressAndTellsItsHandlerTheNewState) {
    Boot();
    UISetUpLayer* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    UISwitchBtn* music = panel->MusicSwitch();
    ASSERT_NE(music, nullptr);
    std::vector<bool> calls;
    // The switch is set up again with a handler that records what it is told. Starting from on,
    // the two presses must report false and then true.
    music->Init(true, [&calls](bool iOn) { calls.push_back(iOn); });
    EXPECT_TRUE(music->ShowsOn());
    ASSERT_TRUE(music->Root()->Press());
    EXPECT_FALSE(music->ShowsOn());
    ASSERT_TRUE(music->Root()->Press());
    // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
    EXPECT_EQ(calls, (std::vector<bool>{false, true}));
    EXPECT_TRUE(music->ShowsOn());
    // SetStatus shows a state without taking it.
    music->SetStatus(false);
    EXPECT_FALSE(music->ShowsOn());
    // ShowsOn is the picture and IsOn the state behind it; after SetStatus(false) the two differ.
    EXPECT_TRUE(music->IsOn());
}

TEST_F(UISetUpLayerTest, TheSwitchesChangeTheAudioAndLogTheirOwnEvents) {
    Boot();
    // Both flags are static and may carry over from an earlier test, so they are set before the
    // panel opens and its switches start from them.
    AudioManager::IsMusicOn = true;
    AudioManager::IsSoundOn = true;
    UISetUpLayer* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    // A row names the switch to press, the event it must log and both audio flags after the press.
    // The rows depend on their order, since each press flips what the one before it left.
    struct Case {
        UISwitchBtn* button;
        const char* event;
        bool musicOn;
        bool soundOn;
    };
    const Case cases[] = {
        {panel->MusicSwitch(), "music_off", false, true},
        {panel->MusicSwitch(), "music_on", true, true},
        {panel->SoundSwitch(), "sound_off", true, false},
        {panel->SoundSwitch(), "sound_on", true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.event);
        ASSERT_NE(c.button, nullptr);
        // Counts are compared with their value just before the press, so a row doesn't depend on
        // what was logged earlier.
        const int before = Logged(c.event);
        const int musicOff = Logged("music_off");
        ASSERT_TRUE(c.button->Root()->Press());
        EXPECT_EQ(Logged(c.event), before + 1);
        if (std::string(c.event) == "sound_off") {
            EXPECT_EQ(Logged("music_off"), musicOff);  // the sound switch has its own event
        }
        EXPECT_EQ(AudioManager::IsMusicOn, c.musicOn);
        EXPECT_EQ(AudioManager::IsSoundOn, c.soundOn);
        // Each switch is held against its own flag: the music switch against musicOn, the sound
        // switch against soundOn.
        EXPECT_EQ(c.button->ShowsOn(), c.button == panel->MusicSwitch() ? c.musicOn : c.soundOn);
    }
    // The game service is not offered here: the sign-in is logged and the switch stays off.
    UISwitchBtn* google = panel->GoogleSwitch();
    ASSERT_NE(google, nullptr);
    EXPECT_FALSE(google->ShowsOn());
    ASSERT_TRUE(google->Root()->Press());
    EXPECT_EQ(Logged("setting_gp_signin"), 1);
    // The state stays off as well as the picture, so the failed sign-in leaves nothing behind for
    // the next press.
    EXPECT_FALSE(google->IsOn());
    EXPECT_FALSE(google->ShowsOn());
    // The links log their clicks.
    ASSERT_TRUE(Press(*panel, "pnl_share/btn_view"));
    ASSERT_TRUE(Press(*panel, "pnl_share/btn_gotoFb"));
    EXPECT_EQ(Logged("setting_gp_achievement_click"), 1);
    EXPECT_EQ(Logged("setting_fb_community_click"), 1);
}

TEST_F(UISetUpLayerTest, CopyAndInviteCopyTheInvitationCodeAndTipOnlyWhenCopied) {
    Boot();
    UISetUpLayer* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    // The id is static and each case overwrites it, so it is kept here and put back at the end.
    const std::string userId = ServerUtil::userId;
    struct Case {
        const char* id;
        const char* button;
        const char* tip;
    };
    const Case cases[] = {
        {"", "pnl_share/btn_copyboard", ""},  // nothing to copy: no tip
        {"4711", "pnl_share/btn_copyboard", "Copied!"},
        {"", "pnl_friend/btn_invite", ""},
        {"4712", "pnl_friend/btn_invite", "Copied!"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.button) + " " + c.id);
        // Without a fresh start, a code copied by one case could still be on the clipboard when
        // the next case expects it empty.
        NativeSupport::Reset();
        ServerUtil::userId = c.id;
        // rfind with position 0 can match only at the start, so this asks whether the path begins
        // with "pnl_friend".
        const bool friendTab = std::string(c.button).rfind("pnl_friend", 0) == 0;
        // The button lies on one of two tabs, so its tab is brought up before the press.
        Child(*panel, friendTab ? "tabs/SpecialToggle" : "tabs/NormalToggle")
            ->GetComponent<engine::ui::Toggle>()
            ->SetIsOn(true);
        ASSERT_TRUE(Press(*panel, c.button));
        // For an empty id this expects an empty clipboard; for "4711" it expects exactly that
        // text.
        EXPECT_EQ(NativeSupport::ClipboardText(), c.id);
        EXPECT_EQ(TakeTip(), c.tip);
    }
    // Both presses on the invite button are logged, including the one that had no code to copy.
    EXPECT_EQ(Logged("setting_friend_boost_add_friend_click"), 2);
    ServerUtil::userId = userId;
}

TEST_F(UISetUpLayerTest, AFailedSocialLoginReportsAndShowsTheRealStateALateAnswerDoesNothing) {
    Boot();
    // With the recording host no answer arrives by itself, so the test decides when the login
    // fails or succeeds.
    UseRecordingHost();
    std::vector<std::string> reports;
    // The sink writes to a local vector by reference, so it is taken out again at the end of the
    // test before that vector goes.
    ServerUtil::SetErrorSink([&reports](const std::string& iEvent, const std::string& iText, int,
                                        const std::string&, int,
                                        int) { reports.push_back(iEvent + " " + iText); });
    UISetUpLayer* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    UISwitchBtn* facebook = panel->FacebookSwitch();
    ASSERT_NE(facebook, nullptr);
    EXPECT_FALSE(facebook->IsOn());
    ASSERT_TRUE(facebook->Root()->Press());
    EXPECT_EQ(Logged("setting_fb_signin"), 1);
    // The switch shows on right after the press, while the login is still waiting for its answer.
    EXPECT_TRUE(facebook->ShowsOn());
    host.Result(UserWrapper::ACTION_RET_LOGIN_FAIL, "denied");
    // Comparing the whole vector also proves that the failure was reported only once.
    EXPECT_EQ(reports, std::vector<std::string>{"3003001 fbLoginFailed: denied"});
    EXPECT_FALSE(facebook->IsOn());
    EXPECT_FALSE(facebook->ShowsOn());
    EXPECT_EQ(TakeTip(), "Login failed");

    // A login answered after the panel closed changes nothing on screen.
    ASSERT_TRUE(facebook->Root()->Press());
    // The panel closes with a login still pending. The facebook pointer belongs to that panel and
    // must not be used from here on; the reopened panel is asked for its own switch.
    UIMgr::ClosePanel(UISetUpLayer::NAME);
    Frames(2);
    ASSERT_EQ(UIMgr::GetPanel<UISetUpLayer>(), nullptr);
    host.Result(UserWrapper::ACTION_RET_LOGIN_SUCCESS,
                R"({"platform_name":"facebook","gid":"g9","username":"Fay","headimgurl":""})");
    Frames(3);
    EXPECT_EQ(UIMgr::GetPanel<UITip>(), nullptr);
    // Only the screen is left alone: the late login still reaches the player data and changes the
    // name.
    EXPECT_EQ(Player().UserName(), "Fay");
    // Opened again, the switch shows the login.
    panel = Open(true);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->FacebookSwitch()->ShowsOn());
    EXPECT_EQ(Text(*panel, "pnl_share/txt_playerName"), "Fay");
    ServerUtil::SetErrorSink(nullptr);
}

TEST_F(UISetUpLayerTest, TheProfileFollowsALoginAndTheRewardButtonAClaim) {
    Boot();
    UseRecordingHost();
    UISetUpLayer* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    // The login's name and picture show as soon as they are applied, with no frame between.
    ASSERT_TRUE(panel->FacebookSwitch()->Root()->Press());
    host.Result(UserWrapper::ACTION_RET_LOGIN_SUCCESS,
                R"({"platform_name":"facebook","gid":"g7","username":"Gus","headimgurl":""})");
    EXPECT_EQ(Text(*panel, "pnl_share/txt_playerName"), "Gus");
    EXPECT_EQ(TakeTip(), "Logged in!");

    // Closing the reward panel unclaimed keeps the button; a claim hides it at once.
    Child(*panel, "tabs/SpecialToggle")->GetComponent<engine::ui::Toggle>()->SetIsOn(true);
    // The invited list is static, so it is copied here and restored after the loop.
    const std::vector<InviteFriendData> invited = RankDataManager::inviteFriendList;
    RankDataManager::inviteFriendList.assign(10, InviteFriendData{});
    // The pointer stays good for both passes because the settings panel remains open behind the
    // reward panel.
    engine::GameObject* reward = Child(*panel, "pnl_friend/btn_reward");
    ASSERT_TRUE(reward->ActiveSelf());
    // Close has to come first: it leaves the reward unclaimed, so the button is still there to
    // open the panel for the claim.
    for (const char* button : {"img_bg/btn_close", "img_bg/btn_claim"}) {
        SCOPED_TRACE(button);
        ASSERT_TRUE(Press(*panel, "pnl_friend/btn_reward"));
        UIInviteRewardLayer* rewards = WaitFor<UIInviteRewardLayer>();
        ASSERT_NE(rewards, nullptr);
        ASSERT_TRUE(rewards->GetGameObject()
                        ->GetTransform()
                        .Find(button)
                        ->GetGameObject()
                        .GetComponent<engine::ui::Button>()
                        ->Press());
        // One check serves both passes. After close the flag is false and the button must show;
        // after claim it is true and the button must be hidden. No frame runs before the check.
        EXPECT_EQ(reward->ActiveSelf(), !Player().BClaimInviteReward);
        Frames(3);
        // A guest panel that may be open after a claim is closed by name, so it doesn't stay on
        // top of the settings.
        UIMgr::ClosePanel(UIGuestInfoLayer::NAME);
        Frames(2);
    }
    EXPECT_TRUE(Player().BClaimInviteReward);
    EXPECT_FALSE(reward->ActiveSelf());
    RankDataManager::inviteFriendList = invited;
}

TEST_F(UISetUpLayerTest, TheNameAndAvatarButtonsOpenTheirPanelsAndTheProfileFollows) {
    Boot();
    UISetUpLayer* panel = Open(true);
    ASSERT_NE(panel, nullptr);
    // Copied before anything is typed, to prove that closing the name panel discards the text.
    const std::string oldName = Player().UserName();

    // The name panel: closing keeps the old name.
    ASSERT_TRUE(Press(*panel, "pnl_share/btn_changeName"));
    UIChangeNameLayer* names = WaitFor<UIChangeNameLayer>();
    ASSERT_NE(names, nullptr);
    EXPECT_EQ(names->GetGameObject()->GetTransform().Parent(),
              UIManager::Instance()->LayerOf(PanelLevel::Const));
    EXPECT_EQ(Logged("setting_change_name_click"), 1);
    // The typed text must stay in the input field: only the confirm button may carry it to the
    // player.
    names->Input()->SetText("Someone");
    ASSERT_TRUE(names->GetGameObject()
                    ->GetTransform()
                    .Find("img_box/btn_close")
                    ->GetGameObject()
                    .GetComponent<engine::ui::Button>()
                    ->Press());
    Frames(2);
    EXPECT_EQ(UIMgr::GetPanel<UIChangeNameLayer>(), nullptr);
    EXPECT_EQ(Player().UserName(), oldName);

    // Confirmed, the cleaned name shows literally in the profile.
    ASSERT_TRUE(Press(*panel, "pnl_share/btn_changeName"));
    names = WaitFor<UIChangeNameLayer>();
    ASSERT_NE(names, nullptr);
    // The outer spaces and the angle brackets are both dropped: "  <Zed>  " becomes "Zed".
    names->Input()->SetText("  <Zed>  ");
    ASSERT_TRUE(names->ConfirmButton()->Press());
    Frames(2);
    EXPECT_EQ(Player().UserName(), "Zed");
    EXPECT_EQ(Text(*panel, "pnl_share/txt_playerName"), "Zed");

    // The avatar picker: a choice closes it and the profile shows the new icon.
    ASSERT_TRUE(Press(*panel, "pnl_share/avatarEditorBtn"));
    UIAvatarIconsLayer* picker = WaitFor<UIAvatarIconsLayer>();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(Logged("setting_change_avatar_click"), 1);
    const auto icons = picker->Icons();
    // The test picks the second icon, index 1, so at least two must exist before it is read.
    ASSERT_GE(icons.size(), 2u);
    UIAvatarIcon* chosen = icons[1];
    // Copied before the press, because choosing an icon closes the picker that holds it.
    const AvatarIconData data = chosen->IconData();
    ASSERT_TRUE(chosen->BtnIcon()->Press());
    Frames(2);
    EXPECT_EQ(UIMgr::GetPanel<UIAvatarIconsLayer>(), nullptr);
    EXPECT_EQ(Player().AvatarIcons().GetCurAvatarIconData()->Id, data.Id);
    EXPECT_EQ(Logged("setting_change_avatar_success"), 1);
    // The icon's path is optional; without one the expected sprite name is empty.
    EXPECT_EQ(
        Child(*panel, "pnl_share/avatarIcon")->GetComponent<engine::ui::Image>()->SpriteName(),
        data.Path.value_or(""));
}

// The panel on screen, on each tab, over the island (the offline payout closed first).
class UISetUpLayerShotTest : public BootFixture {};

// Each case is a full run: write the save, start a frontend that takes a picture, open the panel
// from a hook while it runs, then count pixels of one known colour in the saved file.
TEST_F(UISetUpLayerShotTest, BothTabsOnScreen) {
    struct Case {
        bool normal;
        const char* shot;
        // A part of the tab that only it shows, and its colour.
        int x0, y0, x1, y1;
        glm::ivec3 colour;
    };
    const Case cases[] = {
        {true, "profile.png", 455, 722, 595, 768, {77, 166, 89}},      // the music switch, on
        {false, "friends.png", 390, 1072, 650, 1138, {250, 153, 26}},  // the invitation reward
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.shot);
        WriteSave(std::string(HALVORNIX_SOURCE_DIR) + "/tests/data/saves/level-11.json");
        const std::filesystem::path shot = dataDir / c.shot;
        std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 8);
        bool opened = false;
        // The hook runs in the input phase again and again and returns early until the menu exists
        // and 4.0 seconds have passed. The opened flag then keeps it from opening the panel a
        // second time.
        app->AddHook(engine::FramePhase::Input, [&] {
            if (opened || app->GetTime().UnscaledTimeSinceStart() < 4.0 ||
                UIMgr::GetPanel("UIMenu") == nullptr) {
                return;
            }
            // The offline payout is closed before the settings open, so it can't cover the area
            // that is measured.
            UIMgr::ClosePanel(UIOffLineLayer::NAME);
            auto data = std::make_shared<UISetUpLayerData>();
            data->isNormalToggle = c.normal;
            UIMgr::OpenPanel(UISetUpLayer::NAME, data, PanelLevel::PopUI);
            opened = true;
        });
        ASSERT_EQ(frontend->Run(), 0) << frontend->Error();
        // Tells a hook that never fired apart from a panel that opened but was drawn wrongly.
        ASSERT_TRUE(opened);
        ASSERT_NE(UIMgr::GetPanel<UISetUpLayer>(), nullptr);
        std::optional<engine::Image> image = engine::Image::LoadPng(shot.string());
        ASSERT_TRUE(image.has_value());
        // The rectangles in the table are pixel positions in a picture of 750 by 1334, so another
        // size would make the count meaningless.
        ASSERT_EQ(image->Width(), 750);
        ASSERT_EQ(image->Height(), 1334);
        const int area = (c.x1 - c.x0) * (c.y1 - c.y0);
        // At least most of the area must match, since edges and icons may differ: the switch
        // covers 140 x 46 = 6440 pixels, so more than 5152 must be near its colour. Multiplying
        // before dividing keeps the integer result exact enough.
        EXPECT_GT(CountNear(*image, c.x0, c.y0, c.x1, c.y1, c.colour, 20), area * 8 / 10);
        frontend.reset();  // before the App it hooks into
        // The run is ended inside the loop, before the next case writes its save and starts a
        // frontend of its own.
        EndRun();
    }
}

}  // namespace
}  // namespace hx::testing
