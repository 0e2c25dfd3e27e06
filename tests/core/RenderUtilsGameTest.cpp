// Screen adaptation, canvas depth, pictures from the bundles and the internet, and the model
// carousel.
#include <gtest/gtest.h>

#include <httplib.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <thread>

#include "BootFixture.h"
#include "core/GameBoot.h"
#include "core/ModelTextureConverter.h"
#include "core/StorageImage.h"
#include "core/TextureUtil.h"
#include "core/UIAdapterUtil.h"
#include "core/UIDepth.h"
#include "engine/assets/AssetLoader.h"
#include "engine/http/HttpClient.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiComponents.h"
#include "net/ServerUtil.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;

// The expected scales follow from the screen's height once its width is brought to 750: 1080 x
// 2160 becomes 750 x 1500, so 1500 / 1334. At 1080 x 1920 the height becomes 1333.3, just under
// 1334, and the scale stays 1. A width of 0 also has to give 1, with no division by zero showing
// in the result.
TEST(UIAdapterUtilTest, OnlyScreensTallerThanTheDesignScaleUp) {
    const struct {
        int w;
        int h;
        float scale;
    } cases[] = {
        {750, 1334, 1.0f},
        {1080, 1920, 1.0f},  // a little wider than the design
        {1080, 2160, 1500.0f / 1334.0f},
        {1080, 2340, 1625.0f / 1334.0f},
        {1334, 750, 1.0f},
        {0, 100, 1.0f},
    };
    for (const auto& c : cases) {
        EXPECT_FLOAT_EQ(UIAdapterUtil::ScaleFor(c.w, c.h), c.scale) << c.w << " x " << c.h;
    }
}

// Gives each test a running app with the game's components registered and an empty picture cache.
// The base fixture has to be set up first, because MakeApp and the scene build on it; the teardown
// goes the other way round and ends with the base.
class GameSceneTest : public BootFixture {
  protected:
    void SetUp() override {
        BootFixture::SetUp();
        MakeApp();
        GameBoot::RegisterComponents();
        // The cache is one shared instance, so it is reset before and after each test. The GET
        // counts and cache sizes checked below would otherwise depend on which tests ran earlier.
        StorageImage::ResetInstance();
    }
    void TearDown() override {
        StorageImage::ResetInstance();
        BootFixture::TearDown();
    }
    // Steps are a fixed 1/30 s of game time however long they really take, so Frames(30) is one
    // second for anything that moves or turns. Work on other threads, such as a download, gets no
    // real time from this.
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            app->Step(1.0 / 30.0);
        }
    }
    engine::GameObject* Canvas(const std::string& iName, int iOrder, engine::GameObject* iParent) {
        engine::GameObject* o = app->GetScene().CreateObject(
            iName, iParent != nullptr ? &iParent->GetTransform() : nullptr);
        auto* c = o->AddComponent<engine::ui::Canvas>();
        c->SetSortingOrder(iOrder);
        // Only a nested canvas needs the override to keep an order of its own; a root canvas, made
        // with a null parent, goes without it.
        c->SetOverrideSorting(iParent != nullptr);
        return o;
    }
};

// The badge gets no canvas from the test, so the one found after the frames was added by UIDepth.
// Its order is the panel's 1000 plus the relative 5.
TEST_F(GameSceneTest, ARelativeDepthIsAppliedOnceAboveTheCanvasAround) {
    engine::GameObject* panel = Canvas("Panel", 1000, nullptr);
    engine::GameObject* badge = app->GetScene().CreateObject("Badge", &panel->GetTransform());
    badge->AddComponent<engine::ui::RectTransform>();
    auto* depth = badge->AddComponent<UIDepth>();
    depth->order = 5;
    depth->IsRelative = true;
    Frames(2);
    auto* own = badge->GetComponent<engine::ui::Canvas>();
    ASSERT_NE(own, nullptr);
    EXPECT_TRUE(own->OverrideSorting());
    EXPECT_EQ(own->SortingOrder(), 1005);
    EXPECT_TRUE(depth->hasSet);
    // Working the depth out again would give 2005 here, so an unchanged 1005 shows that later
    // changes of the outer canvas are not followed.
    panel->GetComponent<engine::ui::Canvas>()->SetSortingOrder(2000);
    Frames(2);
    EXPECT_EQ(own->SortingOrder(), 1005);  // once per start

    // A fixed depth; and a 3D effect without a canvas around it is reported once.
    auto* fixed = app->GetScene().CreateObject("Fixed", &panel->GetTransform());
    fixed->AddComponent<engine::ui::RectTransform>();
    fixed->AddComponent<UIDepth>()->order = 7;
    int reports = 0;
    ServerUtil::SetErrorSink(
        [&](const std::string& id, const std::string& text, int, const std::string&, int, int) {
            EXPECT_EQ(id, "3003001");
            EXPECT_EQ(text, "UIDepth is error :Smoke");
            ++reports;
        });
    // Created without a parent, so no canvas can be found above it for the relative depth to start
    // from.
    auto* smoke = app->GetScene().CreateObject("Smoke");
    auto* effect = smoke->AddComponent<UIDepth>();
    effect->isUI = false;
    effect->IsRelative = true;
    // Several frames, so that a report repeated on each frame would push the count above one.
    Frames(3);
    EXPECT_EQ(fixed->GetComponent<engine::ui::Canvas>()->SortingOrder(), 7);
    EXPECT_EQ(reports, 1);
}

// A loopback server with one picture and one answer that is not a picture; it counts GETs.
class PictureServer {
  public:
    // The routes are added and the port is bound before the thread starts, so Url() is valid as
    // soon as the constructor returns. The loop then waits, for at most 5000 sleeps of a
    // millisecond, until the server is running, so that the first request finds it listening.
    PictureServer() {
        png_ = engine::Image(4, 2, glm::u8vec4(0, 0, 255, 255)).EncodePng();
        server_.Get("/pic.png", [this](const httplib::Request&, httplib::Response& res) {
            ++gets;
            res.set_content(std::string(png_.begin(), png_.end()), "image/png");
        });
        server_.Get("/text.png", [this](const httplib::Request&, httplib::Response& res) {
            ++gets;
            // The content type still claims a PNG, so only the bytes themselves can give the
            // answer away.
            res.set_content("not a picture", "image/png");
        });
        port_ = server_.bind_to_any_port("127.0.0.1");
        thread_ = std::thread([this] { server_.listen_after_bind(); });
        for (int i = 0; i < 5000 && !server_.is_running(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
    // stop() makes the listening call return, which lets join() finish. The join cannot be left
    // out: destroying a std::thread that is still joinable ends the program.
    ~PictureServer() {
        server_.stop();
        thread_.join();
    }
    std::string Url(const std::string& path) const {
        return "http://127.0.0.1:" + std::to_string(port_) + path;
    }
    // Atomic because the handlers add to it on the server's threads while the test reads it on its
    // own.
    std::atomic<int> gets{0};

  private:
    // Filled before the server thread starts and only read afterwards, so the handlers need no
    // lock.
    std::vector<std::uint8_t> png_;
    httplib::Server server_;
    std::thread thread_;
    int port_ = 0;
};

TEST_F(GameSceneTest, PicturesComeFromTheCacheAtOnceOrAreDownloadedAndCachedOnce) {
    PictureServer server;
    engine::GameObject* canvas = Canvas("UI", 0, nullptr);
    auto image = [&](const std::string& iName) {
        engine::GameObject* o = app->GetScene().CreateObject(iName, &canvas->GetTransform());
        o->AddComponent<engine::ui::RectTransform>()->SetSizeDelta({80, 80});
        return o->AddComponent<engine::ui::Image>();
    };
    engine::ui::Image* a = image("A");
    engine::ui::Image* b = image("B");
    const std::string url = server.Url("/pic.png");
    EXPECT_FALSE(TextureUtil::LoadImage(nullptr, a, "", false));
    // Two loads before the first download is back: both download, the first picture stays.
    EXPECT_TRUE(TextureUtil::LoadImage(nullptr, a, url, true));
    EXPECT_TRUE(TextureUtil::LoadImage(nullptr, b, url, false));
    EXPECT_EQ(a->CurrentSprite(), nullptr);  // still on its way
    // Each round steps a frame so the app can take in finished downloads, and sleeps so the server
    // and client threads get real time. The limit of 300 rounds turns a lost download into a
    // failed assertion instead of a hang.
    for (int i = 0; i < 300 && (a->CurrentSprite() == nullptr || b->CurrentSprite() == nullptr);
         ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    ASSERT_NE(a->CurrentSprite(), nullptr);
    ASSERT_NE(b->CurrentSprite(), nullptr);
    EXPECT_EQ(server.gets.load(), 2);
    // Two downloads of one address leave a single entry, since the cache is keyed by the URL.
    EXPECT_EQ(StorageImage::Instance().dic.size(), 1u);
    // The native size keeps the proportions inside the former 80 x 80: 4 x 2 at scale 20.
    EXPECT_EQ(a->GetRectTransform()->Size(), glm::vec2(4, 2));
    // The width would allow 80 / 4 = 20 and the height 80 / 2 = 40. The smaller one is used, so
    // the picture shows as 80 x 40 and stays inside the old box.
    EXPECT_FLOAT_EQ(a->GetTransform()->LocalScale().x, 20.0f);
    // Cached: shown at once, no request.
    engine::ui::Image* c = image("C");
    EXPECT_TRUE(TextureUtil::LoadImage(nullptr, c, url, false));
    ASSERT_NE(c->CurrentSprite(), nullptr);
    EXPECT_EQ(c->CurrentSprite()->texture->Width(), 4);
    EXPECT_EQ(runtime->Http().InFlight(), 0u);
    // A few more frames give a request started late the chance to show up in the count.
    Frames(3);
    EXPECT_EQ(server.gets.load(), 2);
    // Bytes that are not a picture, or a failed request: the image stays, nothing is cached.
    engine::LogCapture log;
    engine::ui::Image* d = image("D");
    EXPECT_TRUE(TextureUtil::LoadImage(nullptr, d, server.Url("/text.png"), false));
    // No route answers this path, so the server replies with an error status. LoadImage still
    // returns true: that tells only that a download was started, not that a picture will come.
    EXPECT_TRUE(TextureUtil::LoadImage(nullptr, d, server.Url("/missing.png"), false));
    for (int i = 0; i < 300 && runtime->Http().InFlight() > 0; ++i) {
        Frames(1);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    Frames(2);
    EXPECT_EQ(d->CurrentSprite(), nullptr);
    EXPECT_EQ(StorageImage::Instance().dic.size(), 1u);
    // Both downloads were reported by the HTTP client, naming their address.
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "GetTexture():"), 2);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "/text.png)"), 1);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "/missing.png)"), 1);
}

// Bundle paths are given without an extension. The note exists but only as JSON, and the last name
// has no file at all; both must return false and leave the coin, known by its height of 3, on the
// image.
TEST_F(GameSceneTest, BundlePicturesMustBePngs) {
    const fs::path assets = dataDir / "assets";
    fs::create_directories(assets / "bundles/icons_prefab");
    std::string error;
    ASSERT_TRUE(engine::Image(3, 3, glm::u8vec4(9))
                    .SavePng((assets / "bundles/icons_prefab/coin.png").string(), &error))
        << error;
    std::ofstream(assets / "bundles/icons_prefab/note.json") << "{}";
    engine::AssetManager::Instance().SetRoot(assets);
    engine::AssetLoader loader;
    engine::GameObject* canvas = Canvas("UI", 0, nullptr);
    engine::GameObject* o = app->GetScene().CreateObject("Icon", &canvas->GetTransform());
    o->AddComponent<engine::ui::RectTransform>();
    auto* image = o->AddComponent<engine::ui::Image>();
    engine::LogCapture log;
    EXPECT_TRUE(TextureUtil::LoadImage(&loader, image, "icons_prefab/coin", false));
    ASSERT_NE(image->CurrentSprite(), nullptr);
    EXPECT_EQ(image->CurrentSprite()->texture->Height(), 3);
    EXPECT_FALSE(TextureUtil::LoadImage(&loader, image, "icons_prefab/note", false));
    EXPECT_FALSE(TextureUtil::LoadImage(&loader, image, "icons_prefab/none", false));
    EXPECT_EQ(image->CurrentSprite()->texture->Height(), 3);  // unchanged
}

// The carousel over model templates in a bundle of the test's own assets.
class CarouselTest : public GameSceneTest {
  protected:
    void SetUp() override {
        GameSceneTest::SetUp();
        const fs::path dir = dataDir / "assets/bundles/models_prefab";
        fs::create_directories(dir);
        for (const char* name : {"Vase", "Bell", "Mask", "Lamp"}) {
            // The temporary stream closes at the end of the statement, so each template, such as
            // {"name": "Vase"}, is complete on disk before the carousel can load it.
            std::ofstream(dir / (std::string(name) + ".json")) << R"({"name": ")" << name << "\"}";
        }
        engine::AssetManager::Instance().SetRoot(dataDir / "assets");
        engine::GameObject* o = app->GetScene().CreateObject("Carousel");
        engine::GameObject* center = app->GetScene().CreateObject("Center", &o->GetTransform());
        carousel = o->AddComponent<ModelTextureConverter>();
        // Set before the frame below, the first one the new component takes part in.
        carousel->Center = &center->GetTransform();
        Frames(1);
    }
    // Counts the indexes whose model is loaded and active; an index with no info or no model yet
    // counts as hidden.
    int Visible() const {
        int n = 0;
        for (int i = 0; i < carousel->TargetCount(); ++i) {
            auto it = const_cast<ModelTextureConverter*>(carousel)->GetTargetInfo(i);
            n += it != nullptr && it->Model && it->Model->ActiveSelf() ? 1 : 0;
        }
        return n;
    }
    // Frames until the slide ends; how many it took.
    int Slide(double iDt) {
        int frames = 0;
        // The limit keeps a slide that never ends from hanging the test.
        while (carousel->IsPlaying && frames < 1000) {
            app->Step(iDt);
            ++frames;
        }
        return frames;
    }
    ModelTextureConverter* carousel = nullptr;
};

TEST_F(CarouselTest, ASingleModelCannotMoveAndLoadsNoNeighbour) {
    engine::GameObject* model = carousel->LoadTargets({"Vase"}, 0, 1.1f);
    ASSERT_NE(model, nullptr);
    EXPECT_EQ(model->Name(), "Vase_0");
    // Starts out non-null, so finding nullptr afterwards proves that a refused move clears the
    // caller's pointer.
    engine::GameObject* target = model;
    EXPECT_EQ(carousel->MoveNext(target), 0);
    EXPECT_EQ(target, nullptr);
    EXPECT_EQ(carousel->MovePrev(target), 0);
    EXPECT_EQ(carousel->Center->ChildCount(), 1u);
}

TEST_F(CarouselTest, MovesSlideOneSpacingRefuseWhileSlidingAndKeepThreeVisible) {
    engine::GameObject* first = carousel->LoadTargets({"Vase", "Bell", "Mask", "Lamp"}, 0, 1.1f);
    ASSERT_NE(first, nullptr);
    // The current model and the next one.
    EXPECT_EQ(carousel->Center->ChildCount(), 2u);  // no previous one at index 0
    engine::GameObject* target = nullptr;
    EXPECT_EQ(carousel->MovePrev(target), 0);
    EXPECT_EQ(carousel->MoveNext(target), 1);
    ASSERT_NE(target, nullptr);
    EXPECT_EQ(target->Name(), "Bell_1");
    EXPECT_EQ(carousel->Center->ChildCount(), 3u);  // the one beyond, loaded hidden
    EXPECT_EQ(Visible(), 3);
    // The index returned is 1 for the accepted move and for this refused one alike, so a caller
    // has to look at the target to tell them apart.
    EXPECT_EQ(carousel->MoveNext(target), 1);  // refused while sliding
    EXPECT_EQ(target, nullptr);
    // Pause freezes the slide; Resume goes on to the same place.
    app->Step(1.0 / 30.0);
    carousel->Pause();
    const float held = carousel->Center->LocalPosition().x;
    app->Step(1.0 / 30.0);
    // Compared exactly, because a paused slide must not move at all.
    EXPECT_EQ(carousel->Center->LocalPosition().x, held);
    carousel->Resume();
    // One spacing takes about 32 frames at 30 frames a second...
    const int at30 = Slide(1.0 / 30.0);
    EXPECT_NEAR(at30, 30, 3);
    EXPECT_NEAR(carousel->Center->LocalPosition().x, 1.75f, 1e-4f);
    EXPECT_NEAR(carousel->Center->LocalPosition().y, 1.1f, 1e-4f);
    // ...and the same time at 60 (twice the frames).
    carousel->MoveNext(target);
    const int at60 = Slide(1.0 / 60.0);
    // at30 leaves out the frame stepped before the pause, which the added 2 more than covers. With
    // at30 at 30, the slide may take 58 to 70 frames.
    EXPECT_NEAR(at60, 2 * (at30 + 2), 6);
    // Two spacings of 1.75 from the start; Center itself moves, carrying the models with it.
    EXPECT_NEAR(carousel->Center->LocalPosition().x, 3.5f, 1e-4f);
    // To the last model: the lookup beyond it warns, the first one is hidden.
    engine::LogCapture log;
    carousel->MoveNext(target);
    Slide(1.0 / 30.0);
    EXPECT_EQ(carousel->CurIndex(), 3);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "GetTargetPrefab():目标对象不存在!(Index:4)"),
              1);
    EXPECT_FALSE(first->ActiveSelf());
    // At index 3 there is no next model, so one fewer is visible than in the middle of the row.
    EXPECT_EQ(Visible(), 2);
    EXPECT_EQ(carousel->MoveNext(target), 3);
}

TEST_F(CarouselTest, TheCurrentModelTurnsUntilADragHoldsIt) {
    engine::GameObject* model = carousel->LoadTargets({"Vase", "Bell"}, 0, 0.0f);
    ASSERT_NE(model, nullptr);
    const glm::quat before = model->GetTransform().LocalRotation();
    Frames(30);  // 10 degrees in a second
    // The inverse of the old rotation times the new one leaves just the turn made in between,
    // whatever way the model faced at first.
    const float turned =
        glm::degrees(glm::angle(glm::inverse(before) * model->GetTransform().LocalRotation()));
    EXPECT_NEAR(turned, 10.0f, 0.5f);
    // Pausing also hands back the transform of the model being held, here the current one.
    EXPECT_EQ(carousel->TargetGoPauseRotate(), &model->GetTransform());
    const glm::quat held = model->GetTransform().LocalRotation();
    Frames(10);
    EXPECT_EQ(model->GetTransform().LocalRotation(), held);
    carousel->TargetGoResumeRotate();
    Frames(10);
    EXPECT_NE(model->GetTransform().LocalRotation(), held);
    engine::LogCapture log;
    // The bundle holds no template of this name, so the load gives nullptr and logs one error
    // naming the prefab.
    EXPECT_EQ(carousel->LoadTargets({"Nothing"}, 0, 0.0f), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "LoadTarget():LoadSync Failed!!!(Prefab:Nothing)"),
              1);
}

}  // namespace
}  // namespace hx::testing
