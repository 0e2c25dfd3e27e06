// The desktop web view: only http and https addresses of printable characters are handed to
// the browser, as one argument each; a failed hand-over leaves the view closed; closing forgets
// the page.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/WebView.h"

namespace hx::testing {
namespace {

class WebViewTest : public ::testing::Test {
  protected:
    void SetUp() override {
        WebView::Reset();
        WebView::SetOpener([this](const std::string& iUrl) {
            opened.push_back(iUrl);
            return answer;
        });
    }
    void TearDown() override { WebView::Reset(); }
    std::vector<std::string> opened;
    bool answer = true;
};

TEST_F(WebViewTest, OnlyPrintableHttpAddressesAreOpened) {
    struct Case {
        const char* url;
        bool ok;
    };
    const Case cases[] = {
        {"http://127.0.0.1:4000/hxfaq/?&app_id=2064", true},
        {"https://help.example/hxfaq/?&a=%20", true},
        {"http://127.0.0.1/hxfaq/?&a=b c", false},       // a blank would split the argument
        {"http://127.0.0.1/hxfaq/?&a=b\nc", false},      // control characters
        {"http://127.0.0.1/hxfaq/?&a=\xC3\xA9", false},  // raw non-ASCII: encode it first
        {"file:///etc/passwd", false},
        {"javascript:alert(1)", false},
        {"-h", false},  // never an option of the opener
        {"http://", false},
        {"http:///path", false},
        {"", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.url);
        EXPECT_EQ(WebView::IsOpenableAddress(c.url), c.ok);
        opened.clear();
        EXPECT_EQ(WebView::Show(c.url, {}), c.ok);
        EXPECT_EQ(WebView::IsOpen(), c.ok);
        EXPECT_EQ(opened.size(), c.ok ? 1u : 0u);
        WebView::Close();
    }
}

TEST_F(WebViewTest, TheViewKeepsItsPageUntilClosedAndAFailedOpenShowsNothing) {
    WebView::Margins margins;
    margins.top = 100;
    ASSERT_TRUE(WebView::Show("http://127.0.0.1:9/hxfaq/", margins));
    EXPECT_EQ(WebView::ShownUrl(), "http://127.0.0.1:9/hxfaq/");
    EXPECT_EQ(WebView::ShownMargins().top, 100);
    WebView::Close();
    EXPECT_FALSE(WebView::IsOpen());
    EXPECT_EQ(WebView::ShownUrl(), "");
    answer = false;  // the browser could not be started
    EXPECT_FALSE(WebView::Show("http://127.0.0.1:9/hxfaq/", margins));
    EXPECT_FALSE(WebView::IsOpen());
    EXPECT_EQ(opened.size(), 2u);
}

}  // namespace
}  // namespace hx::testing
