// The settings pop-up in the booted game: the tab it opens on, the friend-boost tab's list and
// progress towards 20 friends, and its help button opening the FAQ page.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "PlatformBootFixture.h"
#include "core/UIManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "net/SocialContactManager.h"
#include "platform/UISetUpLayer.h"
#include "platform/UISetUpLayerData.h"
#include "ui/UIFaqLayer.h"

namespace hx::testing {
namespace {

class UISetUpLayerTest : public PlatformBootFixture {
  protected:
    UISetUpLayer* Open(bool iNormal) {
        auto data = std::make_shared<UISetUpLayerData>();
        data->isNormalToggle = iNormal;
        UIMgr::OpenPanel(UISetUpLayer::NAME, data, PanelLevel::PopUI);
        for (int i = 0; i < 90 && UIMgr::GetPanel<UISetUpLayer>() == nullptr; ++i) {
            Frame();
        }
        return UIMgr::GetPanel<UISetUpLayer>();
    }
    static engine::GameObject* Child(UISetUpLayer& iPanel, const std::string& iPath) {
        engine::Transform* t = iPanel.GetTransform()->Find("img_box/" + iPath);
        return t != nullptr ? &t->GetGameObject() : nullptr;
    }
    static std::string Text(UISetUpLayer& iPanel, const std::string& iPath) {
        engine::GameObject* go = Child(iPanel, iPath);
        return go != nullptr ? go->GetComponent<engine::ui::Text>()->GetText() : std::string();
    }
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
    EXPECT_EQ(Logged("setting_friend_boost_click"), 0);
    EXPECT_EQ(Text(*panel, "pnl_share/txt_playerName"), Player().UserName());
    UIMgr::ClosePanel(UISetUpLayer::NAME);
    Frames(2);

    panel = Open(false);
    ASSERT_NE(panel, nullptr);
    EXPECT_TRUE(panel->FriendTabShown());
    EXPECT_FALSE(Child(*panel, "pnl_share")->ActiveSelf());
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
    EXPECT_EQ(faq->GetGameObject()->GetTransform().Parent(),
              UIManager::Instance()->LayerOf(PanelLevel::Const));
    EXPECT_EQ(faq->Data(), nullptr);  // opened without a record
}

TEST_F(UISetUpLayerTest, TheFriendBoostShowsTheFriendsAndTheirShareOfTwenty) {
    Boot();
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
        EXPECT_FLOAT_EQ(bar->FillAmount(), std::min(c.fill, 1.0f));
        const float width = Child(*panel, "pnl_friend/img_progress")
                                ->GetComponent<engine::ui::RectTransform>()
                                ->SizeDelta()
                                .x;
        EXPECT_FLOAT_EQ(Child(*panel, "pnl_friend/pnl_percent")
                            ->GetComponent<engine::ui::RectTransform>()
                            ->AnchoredPosition()
                            .x,
                        (c.fill - 0.5f) * width);
        UIMgr::ClosePanel(UISetUpLayer::NAME);
        Frames(2);
    }
}

}  // namespace
}  // namespace hx::testing
