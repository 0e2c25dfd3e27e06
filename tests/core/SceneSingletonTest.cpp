/*
 * Checks how a scene component becomes the one instance of its class, using a small component that
 * counts its Init() calls. A test either asks Instance() first, which makes a temporary object, or
 * adds the component to the scene itself. The instance is static state shared by the tests, so the
 * fixture resets it before and after each one.
 */
#include "core/SceneSingleton.h"

#include <gtest/gtest.h>

#include "SceneFrames.h"
#include "engine/base/Log.h"

namespace hx {

// The expected log texts and object name contain "hx::DriftingBox", so renaming or moving this
// class breaks them.
class DriftingBox : public SceneSingleton<DriftingBox> {
  public:
    static inline int inits = 0;
    void Init() override { ++inits; }
};

namespace {

using engine::LogLevel;

class SceneSingletonTest : public ::testing::Test {
  protected:
    void SetUp() override {
        DriftingBox::ResetForTests();
        // The counter is the test component's own static, so it is zeroed by hand.
        DriftingBox::inits = 0;
    }
    // Runs before the fixture's members are destroyed, so the instance is reset while the scene
    // still exists.
    void TearDown() override { DriftingBox::ResetForTests(); }
    engine::LogCapture capture;
    testing::SceneFrames frames;
};

TEST_F(SceneSingletonTest, InstanceCreatesATemporaryObjectOnce) {
    DriftingBox* box = DriftingBox::Instance();
    ASSERT_NE(box, nullptr);
    EXPECT_EQ(box->GetGameObject()->Name(), "Temp Instance of hx::DriftingBox");
    EXPECT_TRUE(DriftingBox::isTemporaryInstance);
    EXPECT_EQ(DriftingBox::inits, 1);
    EXPECT_EQ(capture.Count(LogLevel::Warning,
                            "No instance of hx::DriftingBox, a temporary one is created."),
              1);
    EXPECT_EQ(DriftingBox::Instance(), box);
    // Counts warnings of any text: still 1 after the second Instance() call.
    EXPECT_EQ(capture.Count(LogLevel::Warning), 1);
    EXPECT_EQ(DriftingBox::inits, 1);
}

TEST_F(SceneSingletonTest, ComponentInTheSceneBecomesTheInstance) {
    engine::GameObject* object = frames.scene.CreateObject("Box");
    DriftingBox* placed = object->AddComponent<DriftingBox>();
    ASSERT_NE(placed, nullptr);
    // No frame has been stepped yet, so Init() ran inside AddComponent().
    EXPECT_EQ(DriftingBox::inits, 1);
    EXPECT_TRUE(object->SurvivesReload());
    EXPECT_EQ(DriftingBox::Instance(), placed);
    EXPECT_FALSE(DriftingBox::isTemporaryInstance);
    EXPECT_EQ(DriftingBox::inits, 1);
    EXPECT_TRUE(capture.Lines().empty());
}

TEST_F(SceneSingletonTest, SecondComponentDestroysItself) {
    DriftingBox* first = frames.scene.CreateObject("A")->AddComponent<DriftingBox>();
    engine::GameObject* other = frames.scene.CreateObject("B");
    // The duplicate is already gone when AddComponent() returns, so the caller gets null.
    EXPECT_EQ(other->AddComponent<DriftingBox>(), nullptr);
    EXPECT_EQ(other->GetComponent<DriftingBox>(), nullptr);
    EXPECT_EQ(
        capture.Count(LogLevel::Error,
                      "Another instance of hx::DriftingBox is already exist! Destroying self..."),
        1);
    EXPECT_EQ(DriftingBox::Instance(), first);
    EXPECT_EQ(DriftingBox::inits, 1);
    // A whole frame, including FlushDestroyed(), must not disturb the first instance.
    frames.Step();
    EXPECT_EQ(DriftingBox::Instance(), first);
}

TEST_F(SceneSingletonTest, InstanceIsClearedOnQuit) {
    DriftingBox* first = DriftingBox::Instance();
    ASSERT_NE(first, nullptr);
    frames.scene.NotifyQuit();
    // The old component is still in the scene and is found again, without a second Init.
    EXPECT_EQ(DriftingBox::Instance(), first);
    EXPECT_EQ(DriftingBox::inits, 1);
}

TEST_F(SceneSingletonTest, SurvivesASceneReload) {
    DriftingBox* box = frames.scene.CreateObject("Box")->AddComponent<DriftingBox>();
    frames.scene.CreateObject("Scenery");
    frames.scene.Reload();
    frames.Step();
    EXPECT_EQ(DriftingBox::Instance(), box);
    // The plain object is the contrast: it shows that the reload did remove things.
    EXPECT_EQ(frames.scene.Find("Scenery"), nullptr);
}

}  // namespace
}  // namespace hx
