// Additive scene loading through scene files: roots made on a later frame and found by name,
// unloaded whole (also what was added under them), failures leaving nothing behind.
#include <unistd.h>

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "engine/app/App.h"
#include "engine/runtime/Runtime.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoading.h"

namespace engine {
namespace {

// Builds a headless App and Runtime over scene files written to a temporary folder. The process id
// in the folder's name keeps two test processes running at once out of each other's files.
class SceneFilesTest : public ::testing::Test {
  protected:
    void SetUp() override {
        root = std::filesystem::temp_directory_path() /
               ("hx_scene_files_" + std::to_string(::getpid()));
        // Tests in one process share this path, so leftovers are cleared before new files are
        // written.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "assets" / "resources" / "Scenes");
        Write("Town", R"({"roots": [
            {"name": "worldviewPrefab", "children": [{"name": "Camera"},
                {"name": "modelTemplate", "children": [{"name": "modelContainer"}]}]},
            {"name": "Sun"}]})");
        Write("NoRoots", R"({"objects": []})");
        // The first root is well formed and the second is not, so a load that made roots as it
        // read them would leave Fine behind.
        Write("BadRoot", R"({"roots": [{"name": "Fine"}, {"name": "Bad", "children": 5}]})");
        AppOptions options;
        options.headless = true;
        options.assetsDir = (root / "assets").string();
        options.dataDir = (root / "data").string();
        app = std::make_unique<App>(options);
        ASSERT_TRUE(app->Ok()) << app->Error();
        runtime = std::make_unique<Runtime>(*app);
    }
    void TearDown() override {
        // The runtime was built on *app, so it goes first; the folder goes last, when neither can
        // still be using it.
        runtime.reset();
        app.reset();
        std::filesystem::remove_all(root);
    }
    void Write(const std::string& name, const std::string& text) const {
        std::ofstream(root / "assets" / "resources" / "Scenes" / (name + ".json")) << text;
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) {
            app->Step(1.0 / 30.0);
        }
    }
    Scene& GetScene() { return app->GetScene(); }

    std::filesystem::path root;
    std::unique_ptr<App> app;
    std::unique_ptr<Runtime> runtime;
};

TEST_F(SceneFilesTest, RootsArriveOnALaterFrameAndAreFoundByName) {
    GameObject* own = GetScene().CreateObject("House");
    auto op = SceneLoading::LoadAdditive(GetScene(), "Town");
    EXPECT_FALSE(op->IsDone());
    EXPECT_FALSE(SceneLoading::IsLoaded(GetScene(), "Town"));
    // The bound of ten frames turns a load that never ends into a failed assertion instead of a
    // hang.
    for (int i = 0; i < 10 && !op->IsDone(); ++i) {
        Step();
    }
    ASSERT_TRUE(op->IsDone());
    ASSERT_TRUE(op->Succeeded()) << op->Error();
    ASSERT_EQ(op->Roots().size(), 2u);
    GameObject* world = op->FindRoot("worldviewPrefab");
    ASSERT_NE(world, nullptr);
    EXPECT_NE(world->GetTransform().Find("modelTemplate/modelContainer"), nullptr);
    EXPECT_EQ(op->FindRoot("House"), nullptr);  // not the scene's
    EXPECT_EQ(SceneLoading::Roots(GetScene(), "Town").size(), 2u);

    // Unloaded whole: what was added under a root goes with it; the rest of the scene stays.
    GameObject* tag = GetScene().CreateObject("ui_1001", world->GetTransform().Find("Camera"));
    // The raw pointer dangles once the object is freed, so the later check goes through a handle,
    // which then reads null.
    Handle<GameObject> tagHandle(tag);
    // The result counts roots: 2 here, although six objects go, with ui_1001 and the nested ones.
    // IsLoaded turns false at once, and a second call finds nothing and returns 0.
    EXPECT_EQ(SceneLoading::Unload(GetScene(), "Town"), 2);
    EXPECT_FALSE(SceneLoading::IsLoaded(GetScene(), "Town"));
    Step();
    EXPECT_EQ(tagHandle.Get(), nullptr);
    EXPECT_TRUE(op->Roots().empty());
    EXPECT_EQ(GetScene().Find("House"), own);
    EXPECT_EQ(SceneLoading::Unload(GetScene(), "Town"), 0);
}

TEST_F(SceneFilesTest, AFailedLoadSaysWhyAndLeavesNothing) {
    struct Case {
        const char* scene;
        const char* reason;
    };
    // Roots are numbered from zero, so Bad is root 1. "../Town" leads to no existing file either,
    // yet it must fail as refused and not as unreadable, which shows that the name itself is
    // turned down.
    const Case cases[] = {{"Missing", "cannot read the scene file"},
                          {"NoRoots", "no \"roots\" list"},
                          {"BadRoot", "root 1 is not a template"},
                          {"../Town", "refused"},
                          {"", "no scene name"}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.scene);
        const std::size_t before = GetScene().RootObjects().size();
        auto op = SceneLoading::LoadAdditive(GetScene(), c.scene);
        for (int i = 0; i < 10 && !op->IsDone(); ++i) {
            Step();
        }
        // One frame beyond completion gives deferred work a chance to run before the root count is
        // compared.
        Step();
        ASSERT_TRUE(op->IsDone());
        EXPECT_FALSE(op->Succeeded());
        EXPECT_NE(op->Error().find(c.reason), std::string::npos) << op->Error();
        EXPECT_TRUE(op->Roots().empty());
        EXPECT_EQ(GetScene().RootObjects().size(), before);
        EXPECT_FALSE(SceneLoading::IsLoaded(GetScene(), c.scene));
    }
}

TEST_F(SceneFilesTest, ALoadDroppedBeforeItArrivesMakesNothing) {
    const std::size_t before = GetScene().RootObjects().size();
    {
        // op is the test's one hold on the load; leaving the block drops it before a frame has
        // run, and that cancels the load.
        auto op = SceneLoading::LoadAdditive(GetScene(), "Town");
        EXPECT_FALSE(op->IsDone());
    }
    Step(5);
    EXPECT_EQ(GetScene().RootObjects().size(), before);
    EXPECT_FALSE(SceneLoading::IsLoaded(GetScene(), "Town"));
}

}  // namespace
}  // namespace engine
