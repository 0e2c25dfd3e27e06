// The platform SDK's diagnostic panel, opened by the debug tools in the booted game: its
// buttons pressed by name reach the desktop host, and the host's answers fill its log, on screen.
#include "platform/SDKDemo.h"

#include <gtest/gtest.h>

#include <string>

#include "PlatformBootFixture.h"
#include "engine/render/Image.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/view/Frontend.h"
#include "net/ServerUtil.h"

namespace hx::testing {
namespace {

// Drives the panel through its object tree in the booted game: Demo waits until the panel exists,
// Press fires a button's click event and ShownLog reads back the text on display.
class SDKDemoTest : public PlatformBootFixture {
  protected:
    void SetUp() override {
        PlatformBootFixture::SetUp();
        // The flag is static and outlives a test, so each test sets it anew, even after one that
        // cleared it.
        ServerUtil::bIsDebug = true;
    }
    SDKDemo* Demo() {
        // Stops at the first frame that has the panel and gives up after 30, returning null, which
        // callers must check.
        for (int i = 0; i < 30 && UIMgr::GetPanel<SDKDemo>() == nullptr; ++i) {
            Frame();
        }
        return UIMgr::GetPanel<SDKDemo>();
    }
    // A failed ASSERT here leaves only Press; the calling test runs on with the failure recorded.
    void Press(SDKDemo& ioDemo, const std::string& iName) {
        engine::Transform* child = ioDemo.GetTransform()->Find("img_box/" + iName);
        ASSERT_NE(child, nullptr) << iName;
        auto* button = child->GetGameObject().GetComponent<engine::ui::Button>();
        ASSERT_NE(button, nullptr) << iName;
        button->OnClick().Invoke();
    }
    std::string ShownLog(SDKDemo& iDemo) {
        // A missing text object reads as an empty log, so the searches in it fail instead of
        // crashing.
        engine::Transform* child = iDemo.GetTransform()->Find("img_box/img_log/tvShowLog");
        return child != nullptr ? child->GetGameObject().GetComponent<engine::ui::Text>()->GetText()
                                : "";
    }
};

TEST_F(SDKDemoTest, TheDebugToolsOpenItAndItsButtonsReachTheHost) {
    Boot();
    SDKDemo* demo = Demo();
    ASSERT_NE(demo, nullptr);
    EXPECT_EQ(ShownLog(*demo), SDKDemo::kClearedLog);
    Press(*demo, "btnLogin");
    Frames(10);
    EXPECT_NE(ShownLog(*demo).find("code 102: {"), std::string::npos) << ShownLog(*demo);
    Press(*demo, "btnOther");
    // No frame runs between the click and this check, so the panel has to write these lines within
    // the click itself.
    EXPECT_NE(ShownLog(*demo).find("platform name: Desktop sandbox"), std::string::npos);
    EXPECT_NE(ShownLog(*demo).find("logged in: true"), std::string::npos);
    Press(*demo, "btnCallFunction");
    EXPECT_NE(ShownLog(*demo).find("FUNCTION_LOGOUT Not Support"), std::string::npos);
    // The test order is answered by the sandbox and grants nothing in the game.
    const int gems = Player().Gem();
    Press(*demo, "btnPay");
    Frames(10);
    // Only the start of the order id is compared; what follows it may vary.
    EXPECT_NE(ShownLog(*demo).find("code 200: {\"order_id\":\"ORD123"), std::string::npos)
        << ShownLog(*demo);
    EXPECT_EQ(Player().Gem(), gems);
    EXPECT_TRUE(Player().GrantedOrderIds.empty());
    Press(*demo, "btnClear");
    EXPECT_EQ(ShownLog(*demo), SDKDemo::kClearedLog);
    Press(*demo, "btn_close");
    Frames(5);
    EXPECT_EQ(UIMgr::GetPanel<SDKDemo>(), nullptr);
}

TEST_F(SDKDemoTest, WithoutTheDebugToolsItStaysClosed) {
    // Has to come after SetUp, which turned the flag on, and before Boot.
    ServerUtil::bIsDebug = false;
    Boot();
    Frames(30);
    EXPECT_EQ(UIMgr::GetPanel<SDKDemo>(), nullptr);
}

// The right and bottom edges are exclusive: 280, 580, 700, 700 covers 420 by 120, or 50400 pixels.
// All three channels must be below 90, so a strong red is not dark.
int DarkPixels(const engine::Image& iImage, int x0, int y0, int x1, int y1) {
    int n = 0;
    for (int y = y0; y < y1; ++y) {
        for (int x = x0; x < x1; ++x) {
            const glm::ivec4 p(iImage.Pixel(x, y));
            n += p.r < 90 && p.g < 90 && p.b < 90 ? 1 : 0;
        }
    }
    return n;
}

TEST_F(SDKDemoTest, TheScreenShowsTheLogAfterALogin) {
    auto frontend = MakeScreenshotRun(dataDir / "unused.png", 30.0);
    for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
        Frame();
    }
    SDKDemo* demo = Demo();
    ASSERT_NE(demo, nullptr);
    Frames(2);
    // Uses EXPECT because ASSERT cannot return from a lambda that yields a value; the caller tests
    // both images before using them.
    auto shoot = [&](const std::string& iName) {
        const std::string path = (dataDir / iName).string();
        std::string error;
        EXPECT_TRUE(frontend->WriteScreenshot(path, &error)) << error;
        std::optional<engine::Image> image = engine::Image::LoadPng(path, &error);
        EXPECT_TRUE(image.has_value()) << error;
        return image;
    };
    std::optional<engine::Image> before = shoot("before.png");
    Press(*demo, "btnLogin");
    Frames(10);
    std::optional<engine::Image> after = shoot("after.png");
    ASSERT_TRUE(before && after);
    // The rectangle below is in fixed pixels and fits only this width.
    ASSERT_EQ(after->Width(), 750);
    // The log area (white, below the buttons): only its first line before; the login's lines
    // after, in dark letters further down.
    const int lower = DarkPixels(*after, 280, 580, 700, 700);
    EXPECT_EQ(DarkPixels(*before, 280, 580, 700, 700), 0);
    EXPECT_GT(lower, 200);
}

}  // namespace
}  // namespace hx::testing
