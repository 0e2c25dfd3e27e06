// One-frame PNG captures of the front end: headless and in a window, with and without the UI,
// each reported once, failures with their reason.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "engine/input/Screen.h"
#include "engine/render/DemoScene.h"
#include "engine/render/Image.h"
#include "engine/view/DemoWorld.h"
#include "engine/view/Frontend.h"

namespace engine {
namespace {

// Queues captures on a Frontend, steps the App until they are served, then checks the callback's
// outcome and the PNG on disk. The callback made by Into fills a Report, which counts its calls so
// that a second one would show. The app's data and the pictures share one temporary folder per
// test. A Report has to outlive its callback, which can run as late as the end of the Frontend.
struct Report {
    int calls = 0;
    bool ok = false;
    std::string error;
};

class FrameCaptureTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp replaces the X's in place with the folder's real name, so this must be a
        // writable array and not a pointer to the literal.
        char pattern[] = "/tmp/halvornix-capture-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override {
        Screen::Instance().Reset();
        std::filesystem::remove_all(dir);
    }
    AppOptions Options(bool headless) const {
        AppOptions o;
        o.headless = headless;
        o.dataDir = (dir / "data").string();
        return o;
    }
    static Frontend::CaptureDone Into(Report& report) {
        return [&report](bool ok, const std::string& error) {
            ++report.calls;
            report.ok = ok;
            report.error = error;
        };
    }
    // The share of the panel's middle that has the panel's colour.
    static double PanelShare(const Image& image) {
        const UiRect r = DemoScene::PanelRect();
        // Scales the 0 to 1 colour to bytes, alpha dropped: 0.2 becomes 51, and the tolerance
        // below then takes 45 to 57.
        const glm::ivec3 panel =
            glm::ivec3(glm::round(glm::vec3(DemoScene::PanelColour()) * 255.0f));
        int near = 0;
        int all = 0;
        for (int y = static_cast<int>(r.y) + 10; y < static_cast<int>(r.y + 25); ++y) {
            // Stays 40 pixels clear of either side. A panel 80 wide or narrower would give no
            // samples, and 0.0 / 0 is NaN, which fails both share checks.
            for (int x = static_cast<int>(r.x) + 40; x < static_cast<int>(r.x + r.width) - 40;
                 ++x) {
                const glm::ivec3 d = glm::abs(glm::ivec3(glm::ivec4(image.Pixel(x, y))) - panel);
                near += d.x <= 6 && d.y <= 6 && d.z <= 6 ? 1 : 0;
                ++all;
            }
        }
        return static_cast<double>(near) / all;
    }

    std::filesystem::path dir;
};

TEST_F(FrameCaptureTest, HeadlessCapturesTheFrameWithOrWithoutTheUiOnce) {
    App app(Options(true));
    ASSERT_TRUE(app.Ok()) << app.Error();
    Frontend frontend(app);
    EXPECT_EQ(Frontend::Current(), &frontend);
    DemoWorld::Build(app.GetScene(), 50);
    app.Step(1.0 / 30.0);

    Report bare;
    Report withUi;
    frontend.CaptureFrame((dir / "bare.png").string(), false, Into(bare));
    frontend.CaptureFrame((dir / "ui.png").string(), true, Into(withUi));
    EXPECT_EQ(frontend.PendingCaptures(), 2u);
    EXPECT_EQ(bare.calls, 0);  // written in the frame's Render phase
    app.Step(1.0 / 30.0);
    // A capture left in the queue after being served would be reported again here and bring its
    // count to 2.
    app.Step(1.0 / 30.0);
    ASSERT_EQ(bare.calls, 1);
    ASSERT_EQ(withUi.calls, 1);
    ASSERT_TRUE(bare.ok) << bare.error;
    ASSERT_TRUE(withUi.ok) << withUi.error;
    EXPECT_EQ(frontend.PendingCaptures(), 0u);

    const auto picture = Image::LoadPng((dir / "bare.png").string());
    const auto panelled = Image::LoadPng((dir / "ui.png").string());
    ASSERT_TRUE(picture && panelled);
    EXPECT_EQ(picture->Width(), 750);
    EXPECT_EQ(picture->Height(), 1334);
    // The same band is measured in both pictures, so the low share in the bare one shows that the
    // colour comes from the UI.
    EXPECT_GT(PanelShare(*panelled), 0.9);
    EXPECT_LT(PanelShare(*picture), 0.1);
}

TEST_F(FrameCaptureTest, AWindowCapturesAtItsDrawableSize) {
    App app(Options(false));
    ASSERT_TRUE(app.Ok()) << app.Error();
    Frontend frontend(app);
    std::string error;
    ASSERT_TRUE(frontend.OpenWindow(&error)) << error;
    DemoWorld::Build(app.GetScene(), 50);
    Report report;
    frontend.CaptureFrame((dir / "window.png").string(), false, Into(report));
    app.Step(1.0 / 30.0);
    ASSERT_EQ(report.calls, 1);
    ASSERT_TRUE(report.ok) << report.error;
    EXPECT_EQ(frontend.FramesDrawn(), 1);
    const auto picture = Image::LoadPng((dir / "window.png").string());
    ASSERT_TRUE(picture);
    // Compared with the drawable size and not 750 x 1334, because the window can be made smaller
    // to fit the display.
    EXPECT_EQ(picture->Width(), frontend.Window()->DrawableWidth());
    EXPECT_EQ(picture->Height(), frontend.Window()->DrawableHeight());
}

TEST_F(FrameCaptureTest, FailuresAreReportedWithTheirReason) {
    Report missingFolder;
    Report leftWaiting;
    {
        // The inner scope ends the Frontend, then the App, while both Reports are still alive to
        // take a late callback.
        App app(Options(true));
        ASSERT_TRUE(app.Ok()) << app.Error();
        Frontend frontend(app);
        DemoWorld::Build(app.GetScene(), 10, false);
        frontend.CaptureFrame((dir / "no-such-folder" / "x.png").string(), false,
                              Into(missingFolder));
        app.Step(1.0 / 30.0);
        // No step follows, so this request is still waiting when the Frontend goes; it must be
        // reported as failed, not dropped.
        frontend.CaptureFrame((dir / "late.png").string(), false, Into(leftWaiting));
    }
    EXPECT_EQ(missingFolder.calls, 1);
    EXPECT_FALSE(missingFolder.ok);
    EXPECT_FALSE(missingFolder.error.empty());
    EXPECT_FALSE(std::filesystem::exists(dir / "no-such-folder"));
    EXPECT_EQ(leftWaiting.calls, 1);
    EXPECT_FALSE(leftWaiting.ok);
    EXPECT_FALSE(std::filesystem::exists(dir / "late.png"));
    EXPECT_EQ(Frontend::Current(), nullptr);
}

}  // namespace
}  // namespace engine
