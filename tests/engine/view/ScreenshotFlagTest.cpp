// Runs the built game with --screenshot and checks the picture: its size, and colours at
// places worked out from the same demo world built here (the sky, the island, the top of a
// brick, the panel, the button, the two lines of text).
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#endif
#include <stb_image.h>
#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif

#include "engine/camera/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"
#include "engine/view/DemoWorld.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/SceneRenderer.h"

namespace engine {
namespace {

// Allowed difference per channel, out of 255: an expected 100 accepts 94 to 106.
constexpr int kTolerance = 6;

// An exit code of -1 means that the command could not be started or did not end by a normal exit,
// so it cannot be mistaken for a code the game returned.
struct RunResult {
    int exitCode = -1;
    std::string output;
};

// The pixels are four bytes each, top row first. The buffer comes from stb and goes back through
// stbi_image_free, which also makes a Picture movable but not copyable.
struct Picture {
    int width = 0;
    int height = 0;
    std::unique_ptr<unsigned char, decltype(&stbi_image_free)> pixels{nullptr, stbi_image_free};
    glm::ivec3 At(int x, int y) const {
        // In a picture 750 wide, pixel (20, 1) starts at byte (750 + 20) * 4 = 3080. Nothing is
        // checked here: the caller must hold a loaded picture and stay inside it. Alpha is
        // dropped.
        const unsigned char* p = pixels.get() + (static_cast<std::size_t>(y) * width + x) * 4;
        return {p[0], p[1], p[2]};
    }
};

class ScreenshotFlagTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // mkdtemp writes the chosen name over the X's, so this has to be a writable array and not
        // a pointer to a literal.
        char pattern[] = "/tmp/halvornix-view-shot-XXXXXX";
        ASSERT_NE(mkdtemp(pattern), nullptr);
        dir = pattern;
    }
    void TearDown() override { std::filesystem::remove_all(dir); }

    RunResult Exec(const std::string& args) const {
        // The data folder lies in the test's own temporary folder, so a run never meets a save
        // left by another test. Folding stderr into stdout lets the tests look for error messages
        // in the output.
        const std::string cmd = std::string(HALVORNIX_BIN_DIR) + "/halvornix --data-dir '" +
                                (dir / "data").string() + "' " + args + " 2>&1";
        RunResult r;
        FILE* p = popen(cmd.c_str(), "r");
        if (p == nullptr) {
            return r;
        }
        std::array<char, 4096> buf{};
        std::size_t n = 0;
        // The pipe is read to its end before pclose: a child blocked on a full pipe would never
        // finish, and pclose would wait for it.
        while ((n = fread(buf.data(), 1, buf.size(), p)) > 0) {
            r.output.append(buf.data(), n);
        }
        const int status = pclose(p);
        // pclose returns a wait status and not the exit code itself, so it has to be unpacked.
        r.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return r;
    }
    static Picture Load(const std::filesystem::path& path) {
        Picture pic;
        int channels = 0;
        // The 4 asks for RGBA whatever the file holds, as At relies on; channels receives the
        // file's own count and is not used. A file that cannot be read leaves pixels null, so
        // tests check that before anything else.
        pic.pixels.reset(stbi_load(path.c_str(), &pic.width, &pic.height, &channels, 4));
        return pic;
    }

    std::filesystem::path dir;
};

::testing::AssertionResult Near(const Picture& pic, glm::vec2 at, glm::ivec3 expected) {
    const int x = static_cast<int>(at.x);
    const int y = static_cast<int>(at.y);
    // This test must come before At, which would read outside the buffer.
    if (x < 0 || y < 0 || x >= pic.width || y >= pic.height) {
        return ::testing::AssertionFailure() << "(" << x << ", " << y << ") is off the picture";
    }
    const glm::ivec3 got = pic.At(x, y);
    const glm::ivec3 diff = glm::abs(got - expected);
    if (diff.x > kTolerance || diff.y > kTolerance || diff.z > kTolerance) {
        return ::testing::AssertionFailure()
               << "pixel (" << x << ", " << y << ") is " << got.x << "," << got.y << "," << got.z
               << ", expected " << expected.x << "," << expected.y << "," << expected.z;
    }
    return ::testing::AssertionSuccess();
}

glm::ivec3 ToBytes(const glm::vec3& c) {
    // Clamping comes before scaling, so a surface lit beyond 1 ends at 255, like a saturated
    // channel on screen. A value of 0.2 becomes 51.
    return glm::ivec3(glm::round(glm::clamp(c, 0.0f, 1.0f) * 255.0f));
}

// What the mesh shader gives a surface of the colour facing straight up.
glm::ivec3 LitFromAbove(const glm::vec4& colour, const DirectionalLight& light) {
    // With the normal straight up, the diffuse term is just the negated y of the normalised
    // direction. For (0.2, -1, 0.5) that is about 0.88; a light shining upwards is cut off at 0.
    const float diffuse = std::max(-glm::normalize(light.direction).y, 0.0f);
    return ToBytes(glm::vec3(colour) *
                   (glm::vec3(light.ambient) + light.colour * light.intensity * diffuse));
}

// Pixels in the rectangle much darker than the background.
int DarkPixels(const Picture& pic, const UiRect& r, glm::ivec3 background) {
    int count = 0;
    for (int y = static_cast<int>(r.y); y < static_cast<int>(r.y + r.height); ++y) {
        for (int x = static_cast<int>(r.x); x < static_cast<int>(r.x + r.width); ++x) {
            const glm::ivec3 p = pic.At(x, y);
            // The difference is summed over the three channels: on a background of 240, 240, 240 a
            // pixel counts when its sum is below 520. The rectangle must lie inside the picture.
            if (background.x + background.y + background.z - (p.x + p.y + p.z) > 200) {
                ++count;
            }
        }
    }
    return count;
}

TEST_F(ScreenshotFlagTest, WritesTheDemoWorldAtTheDesignSize) {
    const auto path = dir / "out.png";
    const RunResult r = Exec("--demo --screenshot '" + path.string() + "' --frames 3");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    // The space after the 3 keeps a count such as 30 from matching.
    EXPECT_NE(r.output.find("frames=3 "), std::string::npos) << r.output;
    const Picture pic = Load(path);
    ASSERT_NE(pic.pixels, nullptr) << stbi_failure_reason();
    ASSERT_EQ(pic.width, 750);
    ASSERT_EQ(pic.height, 1334);

    // The same world here, to find where its points land in the picture.
    SimulatedClock clock;
    Time time{clock};
    Scene scene{time};
    // The projection below depends on this size, so it has to equal the size of the picture.
    SceneCamera::SetScreenSize(750, 1334);
    const DemoWorldObjects demo = DemoWorld::Build(scene, DemoScene::kDefaultBricks, false);
    auto* camera = demo.camera->GetComponent<SceneCamera>();
    // The camera measures y from the bottom and picture rows run from the top, hence the flip.
    auto onPicture = [&](const glm::vec3& world) {
        const glm::vec3 s = camera->WorldToScreenPoint(world);
        return glm::vec2(s.x, 1334.0f - s.y);
    };
    // The expected colours come from default settings, which holds because the command line above
    // changes none of them.
    const DirectionalLight light = SceneRendererSettings{}.light;
    const glm::vec4 sky = SceneRendererSettings{}.clearColour;

    EXPECT_TRUE(Near(pic, {20, 20}, ToBytes(sky)));
    EXPECT_TRUE(Near(pic, {730, 80}, ToBytes(sky)));
    EXPECT_TRUE(Near(pic, onPicture(DemoScene::IslandPoint()),
                     LitFromAbove(DemoScene::IslandColour(), light)));

    // The brick whose top holds the point.
    const glm::vec3 top = DemoScene::BrickTopPoint();
    const MeshRenderer* brick = nullptr;
    for (std::size_t i = 0; i < demo.bricks->GetTransform().ChildCount(); ++i) {
        auto* m =
            demo.bricks->GetTransform().GetChild(i)->GetGameObject().GetComponent<MeshRenderer>();
        const MeshInstance w = m->WorldInstance();
        // The point lies on the brick's upper face, right on the limit of half its scale, so 0.01
        // of slack absorbs rounding. The search goes on after a hit, since two matches would leave
        // the expected colour undecided.
        if (glm::all(glm::lessThanEqual(glm::abs(top - w.position), w.scale * 0.5f + 0.01f))) {
            ASSERT_EQ(brick, nullptr) << "two bricks hold the point";
            brick = m;
        }
    }
    ASSERT_NE(brick, nullptr);
    EXPECT_TRUE(Near(pic, onPicture(top), LitFromAbove(brick->Colour(), light)));

    // The panel (a margin left of the texts), the button (away from its label), the lines.
    const UiRect panel = DemoScene::PanelRect();
    const UiRect button = DemoScene::ButtonRect();
    const glm::ivec3 panelColour = ToBytes(DemoScene::PanelColour());
    EXPECT_TRUE(Near(pic, {panel.x + 15, panel.y + panel.height / 2}, panelColour));
    EXPECT_TRUE(Near(pic, {button.x + 30, button.y + button.height / 2},
                     ToBytes(DemoScene::ButtonColour())));
    // Proves that something is written there, not what it says: an empty panel would count 0.
    EXPECT_GT(DarkPixels(pic, DemoScene::EnglishRect(), panelColour), 500);
    EXPECT_GT(DarkPixels(pic, DemoScene::ChineseRect(), panelColour), 500);
}

TEST_F(ScreenshotFlagTest, OtherSizesAndFailures) {
    const auto small = dir / "small.png";
    RunResult r = Exec("--screenshot '" + small.string() + "' --width 200 --height 300");
    ASSERT_EQ(r.exitCode, 0) << r.output;
    EXPECT_NE(r.output.find("frames=1 "), std::string::npos) << r.output;  // one frame
    const Picture pic = Load(small);
    ASSERT_NE(pic.pixels, nullptr);
    EXPECT_EQ(pic.width, 200);
    EXPECT_EQ(pic.height, 300);

    r = Exec("--screenshot '" + (dir / "no-such-folder" / "x.png").string() + "' --frames 2");
    // A picture that cannot be written ends in 1, an argument that cannot be read in 2, so a
    // caller can tell the two apart.
    EXPECT_EQ(r.exitCode, 1) << r.output;
    EXPECT_NE(r.output.find("cannot write the screenshot"), std::string::npos) << r.output;

    r = Exec("--screenshot '" + small.string() + "' --width wide");
    EXPECT_EQ(r.exitCode, 2) << r.output;
    EXPECT_NE(r.output.find("--width"), std::string::npos) << r.output;
}

}  // namespace
}  // namespace engine
