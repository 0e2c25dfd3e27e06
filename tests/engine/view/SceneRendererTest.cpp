// What SceneRenderer gathers from a scene: the visible meshes at their world transforms, the
// main camera (or the fallback) in the renderer's space, and the UI. No GL needed.
#include "engine/view/SceneRenderer.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <string>
#include <variant>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/base/Log.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "engine/time/SimulatedClock.h"
#include "engine/time/Time.h"
#include "engine/view/DemoWorld.h"
#include "engine/view/Light.h"
#include "engine/view/MeshRenderer.h"
#include "engine/view/ViewComponents.h"

namespace engine {
namespace {

::testing::AssertionResult Near(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
    // Each axis is compared on its own, so the tolerance is a box and not a distance: with the
    // default eps a difference of 0.00009 on all three axes passes, 0.0002 on one axis fails. A
    // NaN in either vector fails as well, because lessThanEqual is false for it.
    if (glm::all(glm::lessThanEqual(glm::abs(a - b), glm::vec3(eps)))) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "(" << a.x << ", " << a.y << ", " << a.z << ") vs ("
                                         << b.x << ", " << b.y << ", " << b.z << ")";
}

// Quaternions q and -q are the same rotation.
::testing::AssertionResult SameRotation(const glm::quat& a, const glm::quat& b) {
    // For unit quaternions the dot product is the cosine of half the angle between the rotations,
    // so its absolute value is 1 when they agree in either sign. Both inputs must be normalised.
    // The cosine is flat near 1, so 1e-4 still lets about 1.6 degrees of difference through.
    if (std::abs(std::abs(glm::dot(a, b)) - 1.0f) < 1e-4f) {
        return ::testing::AssertionSuccess();
    }
    return ::testing::AssertionFailure() << "rotations differ";
}

// Each test builds a scene by hand, calls view.Collect(scene) and reads the resulting list back;
// no picture is drawn. A mesh is recognised by its colour, so a test must give each mesh it looks
// up a colour of its own. gtest makes a new fixture for each test, so the scene and the view's
// settings start fresh.
class SceneRendererTest : public ::testing::Test {
  protected:
    // Screen is a singleton and outlives the fixture, so a size set by one test would otherwise
    // still be there in the next.
    ~SceneRendererTest() override { Screen::Instance().Reset(); }

    // Returns the new renderer so that a test can chain one more change onto it, as in
    // AddMesh(...)->SetVisible(false). The pointer is only borrowed and must not be used once its
    // object has been destroyed.
    MeshRenderer* AddMesh(const std::string& name, Transform* parent, glm::vec4 colour,
                          MeshKind kind = MeshKind::Box) {
        GameObject* o = scene.CreateObject(name, parent);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetColour(colour);
        r->SetMesh(kind);
        return r;
    }
    // The collected mesh of this colour (colours are unique in each test).
    std::optional<MeshInstance> Collected(const glm::vec4& colour) const {
        // Walks the whole list instead of stopping at the first match, so that a mesh gathered
        // twice is reported. The check has to be EXPECT, since ASSERT cannot be used in a function
        // that returns a value; after such a failure the later match is returned.
        std::optional<MeshInstance> found;
        for (const auto& m : view.List().Meshes()) {
            if (m.colour == colour) {
                EXPECT_FALSE(found) << "the colour is collected twice";
                found = m;
            }
        }
        return found;
    }
    // Keeps the order of the list. Tests that do not care about the order sort the result
    // themselves; the sorting order test compares it as it stands.
    std::vector<glm::vec4> CollectedColours() const {
        std::vector<glm::vec4> out;
        for (const auto& m : view.List().Meshes()) {
            out.push_back(m.colour);
        }
        return out;
    }

    // The order of these members matters: the time is built on the clock and the scene on the
    // time, and they are destroyed in reverse, so the scene goes while both still exist.
    SimulatedClock clock;
    Time time{clock};
    Scene scene{time};
    SceneRenderer view;
};

TEST_F(SceneRendererTest, CollectsTheVisibleMeshesAtTheirWorldTransforms) {
    // The parent has a position, a rotation and a scale that all differ from the defaults, so a
    // child gathered at its local values instead of its world values fails on each of them.
    GameObject* house = scene.CreateObject("House");
    house->GetTransform().SetPosition({1, 2, 3});
    house->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));
    house->GetTransform().SetLocalScale(glm::vec3(2.0f));
    const glm::vec4 wallColour{1, 0, 0, 1};
    MeshRenderer* wall = AddMesh("Wall", &house->GetTransform(), wallColour, MeshKind::Cylinder);
    wall->GetTransform()->SetLocalPosition({1, 0, 0});
    wall->GetTransform()->SetLocalScale({1, 0.5f, 1});
    wall->GetTransform()->SetLocalRotation(glm::angleAxis(glm::radians(30.0f), glm::vec3(1, 0, 0)));

    view.Collect(scene);
    // The house has no MeshRenderer, so only the wall counts.
    ASSERT_EQ(view.List().Meshes().size(), 1u);
    const auto got = Collected(wallColour);
    ASSERT_TRUE(got);
    EXPECT_EQ(got->mesh, MeshKind::Cylinder);
    // WorldInstance is still in scene space. It is checked against numbers worked out by hand
    // first, and only then serves as the reference for the gathered mesh, which is in render
    // space.
    const MeshInstance world = wall->WorldInstance();
    // +X turned 90 degrees about +Y is -Z: the wall stands 2 units (the parent's scale) away.
    EXPECT_TRUE(Near(world.position, {1, 2, 1}));
    // The local scale (1, 0.5, 1) times the parent's 2. The parent's scale is uniform, so the
    // wall's own rotation does not change the result.
    EXPECT_TRUE(Near(world.scale, {2, 1, 2}));
    EXPECT_TRUE(SameRotation(world.rotation, wall->GetTransform()->Rotation()));
    EXPECT_TRUE(Near(got->position, SceneRenderer::ToRenderSpace(world.position)));
    EXPECT_TRUE(Near(got->scale, world.scale));
    EXPECT_TRUE(SameRotation(got->rotation, SceneRenderer::ToRenderSpace(world.rotation)));
}

TEST_F(SceneRendererTest, LeavesOutHiddenDisabledInactiveCulledAndDestroyedMeshes) {
    GameObject* camera = scene.CreateObject("Main Camera");
    camera->SetTag(SceneCamera::kMainCameraTag);
    auto* sceneCamera = camera->AddComponent<SceneCamera>();
    constexpr int kHiddenLayer = 8;
    // Only one layer is taken out of the mask. The object on layer 5 must stay, which shows that
    // being off the default layer is not enough to be left out.
    sceneCamera->SetCullingMask(LayerMask::Everything().Without(kHiddenLayer));

    // The colours differ in red alone, in steps of 0.1, so sorting by r gives one known order
    // whatever order the list has.
    const glm::vec4 shown{0.1f, 0, 0, 1}, hidden{0.2f, 0, 0, 1}, disabled{0.3f, 0, 0, 1},
        underInactive{0.4f, 0, 0, 1}, culled{0.5f, 0, 0, 1}, destroyed{0.6f, 0, 0, 1},
        grandchild{0.7f, 0, 0, 1}, otherLayer{0.8f, 0, 0, 1};
    AddMesh("Shown", nullptr, shown);
    AddMesh("Hidden", nullptr, hidden)->SetVisible(false);
    AddMesh("Disabled", nullptr, disabled)->SetEnabled(false);
    GameObject* parent = scene.CreateObject("Parent");
    // Neither the child nor the grandchild is switched off itself; both must vanish through the
    // inactive parent, one and two levels up.
    MeshRenderer* child = AddMesh("Child", &parent->GetTransform(), underInactive);
    AddMesh("Grandchild", child->GetTransform(), grandchild);
    parent->SetActive(false);
    AddMesh("Culled", nullptr, culled)->GetGameObject()->SetLayer(kHiddenLayer);
    AddMesh("OnAnotherLayer", nullptr, otherLayer)->GetGameObject()->SetLayer(5);
    MeshRenderer* doomed = AddMesh("Destroyed", nullptr, destroyed);
    scene.Destroy(doomed->GetGameObject());
    // The object must be gone before Collect runs. The pointer doomed must not be used from here
    // on.
    scene.FlushDestroyed();

    // A renderer of another scene is not this scene's.
    SimulatedClock otherClock;
    Time otherTime{otherClock};
    Scene other{otherTime};
    // Its red is 0, so if this mesh leaked into the list it would sort to the front and break the
    // comparison below.
    other.CreateObject("Elsewhere")->AddComponent<MeshRenderer>()->SetColour({0, 0, 1, 1});

    view.Collect(scene);
    EXPECT_EQ(view.UsedCamera(), sceneCamera);
    auto colours = CollectedColours();
    std::sort(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.r < b.r; });
    // Eight meshes were added to this scene and two remain.
    EXPECT_EQ(colours, (std::vector<glm::vec4>{shown, otherLayer}));

    // Turned back on, each one is drawn again.
    parent->SetActive(true);
    scene.Find("Disabled")->GetComponent<MeshRenderer>()->SetEnabled(true);
    scene.Find("Hidden")->GetComponent<MeshRenderer>()->SetVisible(true);
    sceneCamera->SetCullingMask(LayerMask::Everything());
    // The list is built anew on each Collect: were it appended to, there would be 2 + 7 = 9
    // entries here. The destroyed mesh is the one of the eight that does not come back.
    view.Collect(scene);
    colours = CollectedColours();
    std::sort(colours.begin(), colours.end(), [](auto& a, auto& b) { return a.r < b.r; });
    EXPECT_EQ(colours, (std::vector<glm::vec4>{shown, hidden, disabled, underInactive, culled,
                                               grandchild, otherLayer}));

    // Without a camera every layer is drawn, through the fallback view.
    sceneCamera->SetCullingMask(LayerMask::Nothing());
    // The mask was set to nothing just before, so a view that still heeded the inactive camera's
    // mask would gather no mesh at all instead of seven.
    camera->SetActive(false);
    view.Collect(scene);
    EXPECT_EQ(view.UsedCamera(), nullptr);
    EXPECT_EQ(view.List().Meshes().size(), 7u);
}

TEST_F(SceneRendererTest, TheRendererSeesWhatTheSceneCameraSees) {
    GameObject* o = scene.CreateObject("Main Camera");
    o->SetTag(SceneCamera::kMainCameraTag);
    // The position and the target are off every axis, so a flipped or swapped axis moves the
    // projected points instead of cancelling out.
    o->GetTransform().SetPosition({3, 12, -20});
    o->GetTransform().LookAt(glm::vec3(-1, 0, 4));
    auto* camera = o->AddComponent<SceneCamera>();
    camera->SetFieldOfView(45.0f);
    // This size has to match the 750 by 1334 passed to WorldToScreen below, or the two projections
    // would be measured on different screens.
    SceneCamera::SetScreenSize(750, 1334);
    view.Collect(scene);
    ASSERT_EQ(view.UsedCamera(), camera);

    const Camera& rc = view.RenderCamera();
    // A proper rotation: the renderer's counter-clockwise front faces stay front faces.
    EXPECT_GT(glm::determinant(glm::mat3(rc.view)), 0.0f);
    EXPECT_FLOAT_EQ(rc.fieldOfView, 45.0f);
    // The first point is the camera's target; the others lie on both sides of it and at different
    // depths.
    const glm::vec3 points[] = {{-1, 0, 4}, {2, 1, 3}, {-5, 0, 0}, {0, 3, 10}, {4, -1, 8}};
    for (const auto& p : points) {
        const glm::vec3 screen = camera->WorldToScreenPoint(p);  // y from the bottom
        const glm::vec3 drawn = rc.WorldToScreen(SceneRenderer::ToRenderSpace(p), 750, 1334);
        EXPECT_NEAR(drawn.x, screen.x, 0.05f);
        // The renderer counts y from the top: a point 334 above the bottom edge is drawn at 1334 -
        // 334 = 1000.
        EXPECT_NEAR(drawn.y, 1334.0f - screen.y, 0.05f);
    }
}

// Checks the rule that makes the conversion usable: mirroring a rotation and a point and then
// turning gives the same as turning first and mirroring afterwards.
TEST(SceneRendererSpaceTest, MirroredRotationsTurnMirroredPointsAlike) {
    // The mirror negates z. That leaves a turn about z as it is and reverses one about x, so those
    // two cases stand alone here, while the first axis mixes them.
    const glm::quat rotations[] = {
        glm::angleAxis(0.7f, glm::normalize(glm::vec3(1, 2, 3))),
        glm::angleAxis(-2.1f, glm::vec3(0, 0, 1)),
        glm::angleAxis(1.3f, glm::vec3(1, 0, 0)),
    };
    const glm::vec3 v{0.3f, -1.2f, 2.5f};
    for (const auto& q : rotations) {
        EXPECT_TRUE(Near(SceneRenderer::ToRenderSpace(q) * SceneRenderer::ToRenderSpace(v),
                         SceneRenderer::ToRenderSpace(q * v)));
    }
    // The matrix form must agree with the point form. With w = 1 a stray translation in the matrix
    // would show up too.
    EXPECT_TRUE(Near(glm::vec3(SceneRenderer::SceneToRenderSpace() * glm::vec4(v, 1.0f)),
                     SceneRenderer::ToRenderSpace(v)));
}

TEST_F(SceneRendererTest, FallbackCameraAndLightAreMirroredToo) {
    // The settings are given in scene space, like the objects; the conversion to render space
    // happens in Collect.
    view.Settings().fallbackCamera.position = {0, 10, 20};
    view.Settings().fallbackCamera.target = {0, 0, 0};
    view.Settings().light.direction = {0.2f, -1.0f, 0.5f};
    view.Settings().clearColour = {0.1f, 0.2f, 0.3f, 1.0f};
    view.Collect(scene);
    EXPECT_EQ(view.UsedCamera(), nullptr);
    EXPECT_EQ(view.List().clearColour, glm::vec4(0.1f, 0.2f, 0.3f, 1.0f));
    // Only z changes sign. The vector keeps its length of about 1.14, so whoever shades with it
    // has to normalise it first.
    EXPECT_TRUE(Near(view.List().light.direction, {0.2f, -1.0f, -0.5f}));
    // The scene point in front of the camera lands in the middle of the picture.
    const glm::vec3 centre =
        view.RenderCamera().WorldToScreen(SceneRenderer::ToRenderSpace({0, 0, 0}), 100, 100);
    // The target is the origin, which is its own mirror image, and the middle of a 100 by 100
    // picture is (50, 50).
    EXPECT_NEAR(centre.x, 50.0f, 1e-3f);
    EXPECT_NEAR(centre.y, 50.0f, 1e-3f);
}

TEST_F(SceneRendererTest, ADirectionalLightTakesThePlaceOfTheSettingsLight) {
    // Ambient is set on the settings because it must survive: the Light component replaces
    // direction, colour and intensity, but not this value.
    view.Settings().light.ambient = 0.2f;
    GameObject* sun = scene.CreateObject("Directional Light");
    auto* light = sun->AddComponent<Light>();
    light->SetColour({1.0f, 0.9f, 0.8f});
    light->SetIntensity(0.5f);
    // Turned to shine straight down: forward (+Z) onto -Y.
    sun->GetTransform().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(1, 0, 0)));
    view.Collect(scene);
    EXPECT_TRUE(Near(light->Direction(), {0, -1, 0}));
    EXPECT_TRUE(Near(view.List().light.direction, SceneRenderer::ToRenderSpace({0, -1, 0})));
    EXPECT_TRUE(Near(view.List().light.colour, {1.0f, 0.9f, 0.8f}));
    EXPECT_EQ(view.List().light.intensity, 0.5f);
    EXPECT_EQ(view.List().light.ambient, 0.2f);
    // Switched off, the settings' light is back.
    light->SetEnabled(false);
    // The list is a snapshot, so a change in the scene or the settings shows only after another
    // Collect.
    view.Collect(scene);
    EXPECT_TRUE(Near(view.List().light.direction,
                     SceneRenderer::ToRenderSpace(view.Settings().light.direction)));
}

TEST_F(SceneRendererTest, MeshesAreCollectedInTheirSortingOrder) {
    // The orders 5, -1 and 2 are chosen so that neither the order of creation (a, b, c) nor its
    // reverse matches the expected b, c, a.
    const glm::vec4 a{1, 0, 0, 1}, b{0, 1, 0, 1}, c{0, 0, 1, 1};
    AddMesh("A", nullptr, a)->SetSortingOrder(5);
    AddMesh("B", nullptr, b)->SetSortingOrder(-1);
    AddMesh("C", nullptr, c)->SetSortingOrder(2);
    view.Collect(scene);
    EXPECT_EQ(CollectedColours(), (std::vector<glm::vec4>{b, c, a}));
}

TEST_F(SceneRendererTest, TheUiOfTheSceneIsCollectedAfterTheMeshes) {
    Screen::Instance().SetSize(750, 1334);
    DemoWorld::Build(scene, 10);
    view.Collect(scene);
    EXPECT_EQ(view.List().Meshes().size(), 11u);  // the island and ten bricks
    std::vector<std::string> texts;
    // Each entry's item is a variant, and get_if gives null for anything but text. So the sorting
    // order is checked on every entry, while only the texts are collected, in list order.
    for (const auto& e : view.List().Ui()) {
        EXPECT_GE(e.sortingOrder, DemoWorld::kCanvasSortingOrder);
        if (const auto* t = std::get_if<UiText>(&e.item)) {
            texts.push_back(t->text);
        }
    }
    EXPECT_EQ(texts, (std::vector<std::string>{DemoScene::EnglishLine(), DemoScene::ChineseLine(),
                                               DemoScene::ButtonLabel()}));

    // The world is left standing, so the empty UI list comes from the setting alone and shows that
    // the entries of the previous Collect are dropped.
    view.Settings().drawUi = false;
    view.Collect(scene);
    EXPECT_TRUE(view.List().Ui().empty());
}

TEST_F(SceneRendererTest, TemplatesMakeMeshRenderersByName) {
    RegisterViewComponents();
    RegisterViewComponents();  // a second call changes nothing
    std::string error;
    // Parsing accepts the mesh name "Teapot"; the name is judged only when the template is
    // instantiated.
    auto tpl = Template::Parse(R"({"name": "Worker", "children": [
        {"name": "Body", "components": [{"type": "MeshRenderer", "fields":
            {"mesh": "Capsule", "colour": [0.2, 0.4, 0.6, 1], "visible": false}}]},
        {"name": "Hat", "components": [{"type": "MeshRenderer", "fields": {"mesh": "Teapot"}}]}
    ]})",
                               &error);
    ASSERT_TRUE(tpl) << error;
    // The capture has to exist before Instantiate, which is where the warning is logged.
    LogCapture log;
    GameObject* worker = Instantiate(*tpl, scene);
    ASSERT_NE(worker, nullptr);
    auto* body = worker->GetTransform().Find("Body")->GetGameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(body, nullptr);
    EXPECT_EQ(body->Mesh(), MeshKind::Capsule);
    EXPECT_EQ(body->Colour(), glm::vec4(0.2f, 0.4f, 0.6f, 1.0f));
    EXPECT_FALSE(body->Visible());
    auto* hat = worker->GetTransform().Find("Hat")->GetGameObject().GetComponent<MeshRenderer>();
    ASSERT_NE(hat, nullptr);
    // An unknown mesh name does not stop the component from being made: it ends up as a Box, with
    // one warning.
    EXPECT_EQ(hat->Mesh(), MeshKind::Box);
    EXPECT_EQ(log.Count(LogLevel::Warning, "Teapot"), 1);

    view.Collect(scene);
    ASSERT_EQ(view.List().Meshes().size(), 1u);  // the body is not visible
    EXPECT_EQ(view.List().Meshes()[0].mesh, MeshKind::Box);

    for (const char* name : {"Box", "Capsule", "Cylinder", "Cone", "Plane"}) {
        auto kind = MeshRenderer::ParseMeshKind(name);
        ASSERT_TRUE(kind) << name;
        EXPECT_STREQ(MeshRenderer::MeshKindName(*kind), name);
    }
    // Names are matched by case, and a miss gives an empty result; the parser itself does not fall
    // back to Box.
    EXPECT_FALSE(MeshRenderer::ParseMeshKind("box"));
}

}  // namespace
}  // namespace engine
