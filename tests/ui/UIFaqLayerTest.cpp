// The FAQ page in the booted game: the address (host + "/hxfaq/" + "?&" + the six keys in
// order, each value percent-encoded), handed to the scripted browser once per opening, 0.2 s
// after the panel opened and never from a panel closed sooner, with the top margin; the
// webview area shows it; closing the panel closes the view; no host, no page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "core/NativeSupport.h"
#include "net/ServerUtil.h"
#include "tests/ui/OverlayBootFixture.h"
#include "ui/UIFaqLayer.h"

namespace hx::testing {
namespace {

class UIFaqLayerTest : public OverlayBootFixture {
  protected:
    void SetUp() override {
        OverlayBootFixture::SetUp();
        savedServerHost = ServerUtil::host;
        UIFaqLayer::host = "http://127.0.0.1:4000/";
        WebView::SetOpener([this](const std::string& iUrl) {
            opened.push_back(iUrl);
            return true;
        });
    }
    void TearDown() override {
        UIFaqLayer::host.clear();
        ServerUtil::host = savedServerHost;
        ServerUtil::userId.clear();
        OverlayBootFixture::TearDown();
    }
    // As the settings panel opens it: on level Const, without a record.
    UIFaqLayer* Open() {
        UIMgr::OpenPanel(UIFaqLayer::NAME, PanelLevel::Const);
        return Opened<UIFaqLayer>();
    }
    std::vector<std::string> opened;
    std::string savedServerHost;
};

TEST(UIFaqLayerUrlTest, TheQueryKeepsItsKeysInOrderAndEncodesEveryValue) {
    UIFaqLayer::Query query;
    query.app_id = "2064";
    query.device_id = "a b&c";
    query.user_id = "u#1?x=y";
    query.login_type = "guest";
    query.version = "100";
    EXPECT_EQ(UIFaqLayer::FaqUrl("http://127.0.0.1:4000/", query),
              "http://127.0.0.1:4000/hxfaq/?&app_id=2064&device_id=a%20b%26c"
              "&user_id=u%231%3Fx%3Dy&login_type=guest&version=100&platform=Android");
    EXPECT_EQ(UIFaqLayer::FaqUrl("https://help.example", query),
              UIFaqLayer::FaqUrl("https://help.example//", query));
    EXPECT_EQ(UIFaqLayer::FaqUrl("", query), "");
    struct Case {
        const char* value;
        const char* encoded;
    };
    const Case cases[] = {
        {"a b&c", "a%20b%26c"},       {"x#y", "x%23y"},
        {"caf\xC3\xA9", "caf%C3%A9"},                            // non-ASCII text, byte by byte
        {"100%", "100%25"},           {"A-z_0.9~", "A-z_0.9~"},  // unreserved, as they are
        {"a+b/c", "a%2Bb%2Fc"},       {"", ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(UIFaqLayer::PercentEncode(c.value), c.encoded) << c.value;
    }
}

TEST_F(UIFaqLayerTest, ThePageOpensOnceAFifthOfASecondAfterThePanelWithThePlayersIdentity) {
    Player().DeviceId("dev ice&1");
    Player().PlatformName = "facebook";
    ServerUtil::userId = "42#7";
    UIFaqLayer* faq = Open();
    ASSERT_NE(faq, nullptr);
    const std::string expected =
        "http://127.0.0.1:4000/hxfaq/?&app_id=2064&device_id=dev%20ice%261&user_id=42%237"
        "&login_type=facebook&version=" +
        NativeSupport::getClientVersion() + "&platform=Android";
    EXPECT_EQ(faq->Url(), expected);
    Step(5);  // 0.17 s
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(WebView::IsOpen());
    Step(2);  // past 0.2 s
    ASSERT_EQ(opened.size(), 1u);
    EXPECT_EQ(opened[0], expected);
    EXPECT_TRUE(WebView::IsOpen());
    EXPECT_EQ(WebView::ShownMargins().top, 100);
    EXPECT_EQ(WebView::ShownMargins().bottom, 0);
    EXPECT_EQ(TextAt(*faq, "webview/txt_url")->GetText(), expected);
    EXPECT_EQ(faq->ShownText(), "The help page is open in your browser.");
    Step(60);
    EXPECT_EQ(opened.size(), 1u);
    // Closed by its button (tapped twice): the view goes with it.
    EXPECT_TRUE(Press(*faq, "img_top/btn_close"));
    Press(*faq, "img_top/btn_close");
    Step(2);
    EXPECT_FALSE(IsOpen(UIFaqLayer::NAME));
    EXPECT_FALSE(WebView::IsOpen());
    // Each opening opens the page once more.
    ASSERT_NE(Open(), nullptr);
    Step(10);
    EXPECT_EQ(opened.size(), 2u);
}

TEST_F(UIFaqLayerTest, APanelClosedSoonerNeverOpensThePage) {
    UIFaqLayer* faq = Open();
    ASSERT_NE(faq, nullptr);
    Step(2);
    ASSERT_TRUE(Press(*faq, "img_top/btn_close"));
    Step(30);
    EXPECT_TRUE(opened.empty());
    EXPECT_FALSE(WebView::IsOpen());
}

TEST_F(UIFaqLayerTest, TheGameServerIsTheDefaultHostAndWithoutOneNothingOpens) {
    UIFaqLayer::host.clear();
    ServerUtil::host = "http://127.0.0.1:5555/";
    UIFaqLayer* faq = Open();
    ASSERT_NE(faq, nullptr);
    EXPECT_EQ(faq->Url().rfind("http://127.0.0.1:5555/hxfaq/?&app_id=2064&", 0), 0u) << faq->Url();
    UIMgr::ClosePanel<UIFaqLayer>();
    Step(2);
    ServerUtil::host.clear();  // offline
    faq = Open();
    ASSERT_NE(faq, nullptr);
    Step(15);
    EXPECT_TRUE(opened.empty());
    EXPECT_EQ(faq->ShownText(), "The help page cannot be reached while playing offline.");
}

}  // namespace
}  // namespace hx::testing
