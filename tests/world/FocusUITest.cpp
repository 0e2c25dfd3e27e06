// UI elements pinned over points of the house scene, over the shipped house 1001.
#include <gtest/gtest.h>

#include "data/const/ConstValue.h"
#include "economy/ShareBoxes.h"
#include "engine/camera/SceneCamera.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "tasks/Workbench.h"
#include "tests/world/WorldFixture.h"
#include "world/DogHouseController.h"
#include "world/FocusUI.h"

namespace hx::test {
namespace {

// Pins UI elements over points of the loaded house and compares where they sit with the main
// camera's projection of the same points. The panel is stretched over a screen-space canvas, so an
// element's world position can be read directly as screen coordinates. Each test pins an element,
// steps a frame so that it moves into place, and then compares the two positions within half a
// unit.
class FocusUITest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        house = LoadHouse1001();
        // A fatal failure in SetUp keeps the test body from running, so the tests can use `house`
        // and `camera` without checking them again.
        ASSERT_NE(house, nullptr);
        camera = engine::SceneCamera::Main();
        ASSERT_NE(camera, nullptr);
        // A screen-space panel with one pinned element of each kind.
        panel = Scene().CreateObject("Panel");
        panel->AddComponent<engine::ui::RectTransform>()->Stretch();
        panel->AddComponent<engine::ui::Canvas>();
    }
    void TearDown() override {
        // The share box test expects to start with no box, so boxes added to this singleton must
        // not carry over.
        ShareBoxes::ResetInstance();
        AppFixture::TearDown();
    }
    template <class T>
    T* Pin(const char* name) {
        engine::GameObject* go = Scene().CreateObject(name, &panel->GetTransform());
        go->AddComponent<engine::ui::RectTransform>();
        return go->AddComponent<T>();
    }
    // Where the element sits on the screen (the screen-space panel's world is the screen).
    static glm::vec2 OnScreen(engine::Component* c) {
        return glm::vec2(c->GetTransform()->Position());
    }
    glm::vec2 Projected(glm::vec3 world) const {
        // Drops the depth that the projection returns, leaving x and y to compare with OnScreen.
        return glm::vec2(camera->WorldToScreenPoint(world));
    }

    DogHouseController* house = nullptr;
    engine::SceneCamera* camera = nullptr;
    engine::GameObject* panel = nullptr;
};

TEST_F(FocusUITest, TheWorkbenchElementSitsOverTheCollidersCentreInTheWorldAndFollowsTheCamera) {
    auto* pin = Pin<FocusWorkbenchUI>("focus_bench");
    Workbench* bench = house->WorkShop.Get();
    ASSERT_NE(bench, nullptr);
    const auto* box = bench->GetGameObject()->GetComponent<engine::BoxCollider>();
    // The collider's centre is local to the bench, so it has to pass through the bench's transform
    // to become a world point.
    const glm::vec3 centre = bench->GetTransform()->TransformPoint(box->Centre());
    Step();
    EXPECT_NEAR(glm::length(OnScreen(pin) - Projected(centre)), 0.0f, 0.5f);
    // The camera pans: one frame later the element is over the point again.
    camera->GetTransform()->Parent()->SetPosition({3, 0, 2});
    Step();
    // Projected uses the camera as it stands now, so the expected point has moved as well and an
    // element left in its old place would fail.
    EXPECT_NEAR(glm::length(OnScreen(pin) - Projected(centre)), 0.0f, 0.5f);
}

TEST_F(FocusUITest, WithoutAShareBoxTheElementIsPinnedOverTheOrigin) {
    auto* pin = Pin<FocusShareBoxUI>("focus_share");
    Step();
    EXPECT_NEAR(glm::length(OnScreen(pin) - Projected(glm::vec3(0.0f))), 0.0f, 0.5f);
    engine::GameObject* box = Scene().CreateObject("ShareBox");
    box->GetTransform().SetPosition({3, 0, -7});
    // The element was pinned before this box existed, so it must look the box up again on a later
    // frame.
    ShareBoxes::Instance().Add(box);
    Step();
    EXPECT_NEAR(glm::length(OnScreen(pin) - Projected({3, 0, -7})), 0.0f, 0.5f);
}

TEST_F(FocusUITest, TheHouseElementNeedsAnActiveHouse) {
    auto* pin = Pin<FocusHouseUI>("focus_house");
    Step();
    EXPECT_NEAR(glm::length(OnScreen(pin) - Projected(house->GetFirstFarmPosition())), 0.0f, 0.5f);
    // With the controller reset there is no newest house to find. focus() is then called directly,
    // so the position and the log reflect that one call, which must log the error and leave the
    // element exactly where it was.
    WorldHouseController::ResetInstance();
    engine::LogCapture log;
    const glm::vec3 before = pin->GetTransform()->Position();
    pin->focus();
    EXPECT_EQ(pin->GetTransform()->Position(), before);
    EXPECT_GE(log.Count(engine::LogLevel::Error, "focus():GetNewestHouse Failed!!"), 1);
}

}  // namespace
}  // namespace hx::test
