/*
 * Checks the camera's conversions between world and screen points, its viewport and target sizes,
 * the limits on its lens settings, the choice of the main camera and the data handed to the
 * renderer. Cameras are made as components of objects in a scene that runs on a simulated clock.
 * Screen size and texture pool are static state, so the fixture sets the first before each test
 * and clears the second after it.
 */
#include "engine/camera/SceneCamera.h"

#include <gtest/gtest.h>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/camera/RenderCameraBridge.h"
#include "engine/scene/Scene.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"

using namespace engine;

namespace {

// Takes away the part of d that runs along the ray and measures what is left, which needs a
// direction of unit length. The ray counts as an endless line here: a point behind the origin can
// also give 0, so the round trip test checks the side separately.
float DistanceToRay(const Ray& ray, const glm::vec3& p) {
    const glm::vec3 d = p - ray.Origin();
    return glm::length(d - ray.Direction() * glm::dot(d, ray.Direction()));
}

class SceneCameraTest : public ::testing::Test {
  protected:
    // The order of these three matters: time is built from the clock and the scene from time, and
    // they are destroyed in reverse.
    SimulatedClock clock{1'000'000.0, 0};
    Time time{clock};
    Scene scene{time};

    void SetUp() override { SceneCamera::SetScreenSize(750, 1334); }
    void TearDown() override { RenderTexture::ClearTemporaryPool(); }

    SceneCamera* MakeCamera(const glm::vec3& position, const glm::vec3& target,
                            const char* name = "Camera") {
        GameObject* o = scene.CreateObject(name);
        // The position is set before LookAt, because the direction to the target depends on where
        // the object stands.
        o->GetTransform().SetPosition(position);
        o->GetTransform().LookAt(target);
        return o->AddComponent<SceneCamera>();
    }
};

struct ProjectionCase {
    const char* name;
    bool orthographic;
    float fov;
    float size;
    SceneCamera::Rect rect;
};

TEST_F(SceneCameraTest, WorldToScreenAndBackRoundTrips) {
    const ProjectionCase cases[] = {
        {"perspective", false, 40.0f, 5.0f, {}},
        {"wide perspective in a corner", false, 90.0f, 5.0f, {0.5f, 0.25f, 0.5f, 0.5f}},
        {"orthographic", true, 60.0f, 8.0f, {}},
        {"orthographic in a corner", true, 60.0f, 3.0f, {0.0f, 0.5f, 0.25f, 0.5f}},
    };
    const glm::vec3 points[] = {{0, 0, 0}, {1.5f, -2.0f, 3.0f}, {-4.0f, 1.0f, -2.0f}};
    for (const ProjectionCase& c : cases) {
        SCOPED_TRACE(c.name);
        SceneCamera* camera = MakeCamera({3, 10, -20}, {0, 0, 0});
        camera->SetOrthographic(c.orthographic);
        camera->SetFieldOfView(c.fov);
        camera->SetOrthographicSize(c.size);
        camera->SetViewportRect(c.rect);
        for (const glm::vec3& p : points) {
            const glm::vec3 screen = camera->WorldToScreenPoint(p);
            // The z of a screen point is its depth in front of the camera, and ScreenToWorldPoint
            // needs it to find the way back.
            EXPECT_GT(screen.z, 0.0f);
            const glm::vec3 back = camera->ScreenToWorldPoint(screen);
            EXPECT_NEAR(glm::length(back - p), 0.0f, 1e-3f);
            const Ray ray = camera->ScreenPointToRay(screen);
            EXPECT_NEAR(DistanceToRay(ray, p), 0.0f, 1e-3f);
            EXPECT_GT(glm::dot(p - ray.Origin(), ray.Direction()), 0.0f);  // ahead, not behind
            // The matrices agree with the direct computation.
            const glm::vec4 clip =
                camera->ProjectionMatrix() * camera->WorldToCameraMatrix() * glm::vec4(p, 1.0f);
            // After the division by w, clip coordinates run from -1 to 1 across the viewport.
            // Halving and adding 0.5 gives 0 to 1, which is then scaled into the pixel rectangle.
            // In the second case the rectangle starts at x = 375 and is 375 wide, so -1 lands on
            // 375 and 1 on 750.
            const SceneCamera::Rect r = camera->PixelRect();
            EXPECT_NEAR(r.x + (clip.x / clip.w * 0.5f + 0.5f) * r.width, screen.x, 1e-2f);
            EXPECT_NEAR(r.y + (clip.y / clip.w * 0.5f + 0.5f) * r.height, screen.y, 1e-2f);
        }
        // Removes the camera along with its object, so the next case starts from a fresh one with
        // default settings.
        scene.DestroyImmediate(camera->GetGameObject());
    }
}

TEST_F(SceneCameraTest, ScreenAxesFollowTheTransform) {
    SceneCamera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    const glm::vec3 centre = camera->WorldToScreenPoint({0, 0, 0});
    // The target lies on the camera's axis, so it falls on half of 750 and half of 1334, at the
    // distance of 10.
    EXPECT_NEAR(centre.x, 375.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 667.0f, 1e-3f);
    EXPECT_NEAR(centre.z, 10.0f, 1e-4f);
    // Right is +x on the screen, up is +y (origin bottom-left).
    EXPECT_GT(camera->WorldToScreenPoint({1, 0, 0}).x, centre.x);
    EXPECT_GT(camera->WorldToScreenPoint({0, 1, 0}).y, centre.y);
    EXPECT_LT(camera->WorldToScreenPoint({0, 0, -20}).z, 0.0f);  // behind the camera

    // The top edge of the picture is fov / 2 above the axis.
    camera->SetFieldOfView(90.0f);
    // Half of 90 degrees is 45, so at distance 10 the top edge is 10 above the axis.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 10, 0}).y, 1334.0f, 1e-2f);
    // Orthographic: the size is the half height.
    camera->SetOrthographic(true);
    camera->SetOrthographicSize(2.0f);
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 2, 0}).y, 1334.0f, 1e-2f);
    // The same height 50 units further away gives the same pixel, since an orthographic picture
    // does not shrink with distance.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 2, 50}).y, 1334.0f, 1e-2f);
    // Pixel (0, 0) is the bottom-left corner, so the ray starts 2 below the axis and 2 * 750 /
    // 1334, about 1.12, to the left.
    const Ray ortho = camera->ScreenPointToRay(glm::vec2(0.0f, 0.0f));
    EXPECT_NEAR(glm::length(ortho.Direction() - glm::vec3(0, 0, 1)), 0.0f, 1e-5f);
    EXPECT_NEAR(ortho.Origin().y, -2.0f, 1e-4f);
    EXPECT_NEAR(ortho.Origin().x, -2.0f * 750.0f / 1334.0f, 1e-4f);
}

TEST_F(SceneCameraTest, AspectAndPixelRectComeFromTheViewportAndTarget) {
    SceneCamera* camera = MakeCamera({0, 0, -10}, {0, 0, 0});
    EXPECT_NEAR(camera->Aspect(), 750.0f / 1334.0f, 1e-6f);
    camera->SetViewportRect({0.5f, 0.0f, 1.0f, 0.5f});  // clipped to the right half
    EXPECT_EQ(camera->ViewportRect(), (SceneCamera::Rect{0.5f, 0.0f, 0.5f, 0.5f}));
    EXPECT_EQ(camera->PixelWidth(), 375);
    EXPECT_EQ(camera->PixelHeight(), 667);
    // The centre of the right half: its start at 375 plus half of its width of 375.
    EXPECT_NEAR(camera->WorldToScreenPoint({0, 0, 0}).x, 375.0f + 187.5f, 1e-3f);

    RenderTexture* target = RenderTexture::GetTemporary(400, 200, 32);
    camera->SetTargetTexture(target);
    camera->SetViewportRect({});
    EXPECT_EQ(camera->TargetSize(), glm::ivec2(400, 200));
    EXPECT_NEAR(camera->Aspect(), 2.0f, 1e-6f);
    // Takes the target away while the camera still refers to it.
    RenderTexture::ClearTemporaryPool();
    EXPECT_EQ(camera->TargetTexture(), nullptr);  // back to the screen
    EXPECT_EQ(camera->TargetSize(), glm::ivec2(750, 1334));

    camera->SetViewportRect({0.2f, 0.2f, 0.0f, 0.0f});  // empty: no division by zero
    EXPECT_EQ(camera->Aspect(), 1.0f);
}

TEST_F(SceneCameraTest, ClipPlanesAndFieldOfViewStayUsable) {
    SceneCamera* camera = MakeCamera({0, 0, 0}, {0, 0, 1});
    camera->SetNearClipPlane(-1.0f);
    EXPECT_EQ(camera->NearClipPlane(), 0.01f);
    camera->SetFieldOfView(500.0f);
    EXPECT_EQ(camera->FieldOfView(), 179.0f);
    camera->SetFarClipPlane(0.0f);  // behind the near plane: the matrix still inverts
    const glm::mat4 p = camera->ProjectionMatrix();
    EXPECT_NE(glm::determinant(p), 0.0f);
}

TEST_F(SceneCameraTest, MainIsTheFirstEnabledTaggedCamera) {
    // Holds only if the cameras of earlier tests have left the static list.
    EXPECT_EQ(SceneCamera::Main(), nullptr);
    // This camera is made first and stays untagged, so being first is not enough to become the
    // main one.
    SceneCamera* other = MakeCamera({0, 0, 0}, {0, 0, 1}, "Ui Camera");
    EXPECT_EQ(SceneCamera::Main(), nullptr);
    SceneCamera* main = MakeCamera({0, 0, 0}, {0, 0, 1}, "Main Camera");
    main->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(SceneCamera::Main(), main);
    EXPECT_EQ(SceneCamera::AllCameras().size(), 2u);

    main->SetEnabled(false);
    EXPECT_EQ(SceneCamera::Main(), nullptr);
    main->SetEnabled(true);
    // Switching off the object must count the same as disabling the component.
    main->GetGameObject()->SetActive(false);
    EXPECT_EQ(SceneCamera::Main(), nullptr);
    other->GetGameObject()->SetTag("MainCamera");
    EXPECT_EQ(SceneCamera::Main(), other);
    scene.DestroyImmediate(other->GetGameObject());
    main->GetGameObject()->SetActive(true);
    EXPECT_EQ(SceneCamera::Main(), main);
}

TEST_F(SceneCameraTest, TheRenderersCameraDataDrawsTheSamePicture) {
    SceneCamera* camera = MakeCamera({4, 6, -12}, {1, 0, 2});
    camera->SetFieldOfView(35.0f);
    camera->SetFarClipPlane(300.0f);
    const Camera data = ToRenderCamera(*camera);
    EXPECT_EQ(data.projection, Projection::Perspective);
    EXPECT_EQ(data.fieldOfView, 35.0f);
    EXPECT_EQ(data.farClip, 300.0f);
    for (const glm::vec3 p : {glm::vec3(1, 0, 2), glm::vec3(-2, 1, 5), glm::vec3(3, -1, 0)}) {
        // Final pixels are compared, not matrices, so the two sides may differ in their
        // conventions for depth as long as the picture is the same.
        const glm::vec3 ours = camera->WorldToScreenPoint(p);
        const glm::vec3 theirs = data.WorldToScreen(p, 750, 1334);
        // Same x; the renderer counts y from the top.
        EXPECT_NEAR(theirs.x, ours.x, 1e-2f);
        EXPECT_NEAR(theirs.y, 1334.0f - ours.y, 1e-2f);
    }
    // The earlier data is a copy by value, so a changed camera has to be converted again.
    camera->SetOrthographic(true);
    EXPECT_EQ(ToRenderCamera(*camera).projection, Projection::Orthographic);
}

}  // namespace
