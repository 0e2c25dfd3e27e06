// Tappable world markers over their shipped templates: loading, the release-tap test (one tap
// per release, the tap flag, boards behind other colliders), facing the camera, the steal
// marker's limit and the icons.
#include <gtest/gtest.h>

#include "data/const/ConstValue.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/input/InputPhase.h"
#include "engine/input/Screen.h"
#include "engine/input/ScriptedInputSource.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "tests/world/WorldFixture.h"
#include "world/Board3D.h"
#include "world/Mark3D.h"
#include "world/ReleaseTap.h"
#include "world/TouchBoard3D.h"

namespace hx::test {
namespace {

// Taps world markers through scripted input and counts their callbacks. A press and release at the
// screen centre passes through Input, and a camera at z -10 looking at the origin puts every
// marker placed on the z axis under that point. Depth therefore decides what lies in front: the
// blocker at -5, marks at 0, boards at 1. Marks also depend on the global flag
// ConstValue::TOUCHED_ANIMALS, which the fixture turns on and off again. The point is half of the
// 750 by 1334 screen set in SetUp.
constexpr glm::vec2 kCentre(375.0f, 667.0f);

class MarkersTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        // The size must match kCentre; with another size the taps would miss the z axis.
        engine::Screen::Instance().SetSize(750, 1334);
        engine::InputPhase::Attach(*app_, input);
        engine::GameObject* cam = Scene().CreateObject("Main Camera");
        cam->SetTag(engine::SceneCamera::kMainCameraTag);
        cam->AddComponent<engine::SceneCamera>();
        cam->GetTransform().SetPosition({0, 0, -10});
        cam->GetTransform().LookAt(glm::vec3(0.0f));
        camera = cam;
        root = &Scene().CreateObject("Scene")->GetTransform();
        // Marks accept a release only while this flag is set. It is static and would leak into
        // other tests, so TearDown clears it.
        ConstValue::TOUCHED_ANIMALS = true;
    }
    void TearDown() override {
        ConstValue::TOUCHED_ANIMALS = false;
        AppFixture::TearDown();
        engine::Screen::Instance().Reset();
    }
    // A press and release at the screen centre: the release comes in the second frame.
    void Tap() {
        script.MouseDown(kCentre).MouseUp(kCentre, 1);
        // Two frames cover the press and the release, so the last frame run is the one in which
        // the release is seen.
        Step(2);
    }
    // A box collider in front of everything at the centre.
    engine::GameObject* Blocker() {
        engine::GameObject* go = Scene().CreateObject("Blocker");
        // Half way between the camera at z -10 and the marks at 0, so the ray through the centre
        // meets it first.
        go->GetTransform().SetPosition({0, 0, -5});
        go->AddComponent<engine::BoxCollider>()->SetSize({2, 2, 0.2f});
        return go;
    }

    engine::ScriptedInputSource script;
    // Holds a pointer to script, so script has to be declared before it and outlive it.
    engine::Input input{&script};
    engine::GameObject* camera = nullptr;
    engine::Transform* root = nullptr;
};

TEST_F(MarkersTest, AMarkIsLoadedInactiveAtItsPlaceAndCallsBackWithItsTypeWhenTapped) {
    std::vector<MarkType> touched;
    engine::GameObject* go = Mark3D::Load(
        root, {0, 0, 0}, {2, 2, 2}, MarkType::Fishery,
        [&touched](MarkType t) { touched.push_back(t); }, "Mark3D");
    ASSERT_NE(go, nullptr);
    EXPECT_FALSE(go->ActiveSelf());
    EXPECT_EQ(go->GetTransform().LocalScale(), glm::vec3(2.0f));
    Tap();
    EXPECT_TRUE(touched.empty());  // inactive marks see nothing
    go->SetActive(true);
    Tap();
    // Exactly one entry: the tap made while the mark was inactive was not kept for later.
    EXPECT_EQ(touched, std::vector<MarkType>{MarkType::Fishery});
    // It faces the camera.
    const glm::vec3 toCamera =
        glm::normalize(camera->GetTransform().Position() - go->GetTransform().Position());
    // For two unit vectors the dot product is the cosine of the angle between them, so a value
    // near 1 means the mark points straight at the camera.
    EXPECT_NEAR(glm::dot(go->GetTransform().Forward(), toCamera), 1.0f, 1e-4f);
}

TEST_F(MarkersTest, AReleaseAfterADragTriggersTheBoardButNotTheMark) {
    int marks = 0;
    int boards = 0;
    engine::GameObject* mark = Mark3D::Load(
        root, {0, 0, 0}, {1, 1, 1}, MarkType::FarmLand, [&marks](MarkType) { ++marks; }, "Mark3D");
    mark->SetActive(true);
    engine::GameObject* board = TouchBoard3D::Load(
        root, [&boards] { ++boards; }, {0, 0, 1}, "crop_icon_1");
    ASSERT_NE(board, nullptr);
    ConstValue::TOUCHED_ANIMALS = false;  // the release ends a drag
    Tap();
    // The same release reaches both objects. The cleared flag stops the mark, while the board does
    // not depend on it.
    EXPECT_EQ(marks, 0);
    EXPECT_EQ(boards, 1);  // behind the mark, still tapped
}

TEST_F(MarkersTest, AMarkBehindAnotherColliderIsNotTappedButABoardIs) {
    int marks = 0;
    int boards = 0;
    Mark3D::Load(
        root, {0, 0, 0}, {1, 1, 1}, MarkType::House, [&marks](MarkType) { ++marks; }, "Mark3D")
        ->SetActive(true);
    Blocker();
    Tap();
    // The board does not exist yet, so this tap tests the mark alone behind the blocker.
    EXPECT_EQ(marks, 0);
    TouchBoard3D::Load(
        root, [&boards] { ++boards; }, {0, 0, 1}, "");
    Tap();
    // The board at z 1 now has both the blocker and the mark in front of it and still gets its
    // tap.
    EXPECT_EQ(boards, 1);
}

TEST_F(MarkersTest, ReleaseSpamHandlesOneTapPerRelease) {
    engine::GameObject* target = Blocker();
    int count = 0;
    script.MouseDown(kCentre).MouseUp(kCentre, 1);
    Step(2);  // the release frame
    int taps = 0;
    for (int i = 0; i < 5; ++i) {
        // Five tests within one release frame share the counter, and just one of them may report a
        // tap.
        taps += ReleaseTap::Test(count, target, {}) ? 1 : 0;
    }
    EXPECT_EQ(taps, 1);
    Step();  // a frame without a release resets the counter
    EXPECT_FALSE(ReleaseTap::Test(count, target, {}));
    // The call in a frame without a release sets the counter back to 0, which makes room for the
    // next release.
    EXPECT_EQ(count, 0);
    // A third finger is no primary pointer: its release alone taps nothing.
    script.TouchDown(1, {10, 10}).TouchDown(2, {20, 20}).TouchDown(3, kCentre);
    // Fingers 1 and 2 stay down, so the third finger's release is the only one in that frame, and
    // it lies right on the target.
    script.TouchUp(3, kCentre, 1);
    Step(2);
    EXPECT_FALSE(ReleaseTap::Test(count, target, {}));
}

TEST_F(MarkersTest, TenStealsIgnoreTapsAndHideTheStealIcon) {
    int taps = 0;
    engine::GameObject* go = StealMark::Load(
        root, [&taps] { ++taps; }, {0, 0, 0}, 3, "fish_icon_2");
    ASSERT_NE(go, nullptr);
    auto* mark = go->GetComponent<StealMark>();
    // Ten steals fill the bar, so 3 of them give 0.3.
    EXPECT_NEAR(mark->StolenProgress->FillAmount(), 0.3f, 1e-5f);
    Tap();
    EXPECT_EQ(taps, 1);
    // A lower count is ignored: 2 after 3 leaves 3 stored.
    mark->UpdateByStolenCount(2);  // the count only rises
    EXPECT_EQ(mark->_stolenCount, 3);
    mark->UpdateByStolenCount(10);
    // At ten the mark stops taking taps, hides its steal icon and shows a full bar; the tap below
    // then leaves the counter at 1.
    EXPECT_FALSE(mark->IsTouchable());
    EXPECT_FALSE(mark->StealIcon->GetGameObject()->ActiveSelf());
    EXPECT_FLOAT_EQ(mark->StolenProgress->FillAmount(), 1.0f);
    Tap();
    EXPECT_EQ(taps, 1);
}

TEST_F(MarkersTest, StealCountsOutsideTheRangeAreClampedWithAnError) {
    struct Case {
        int count;
        int stored;
    };
    // 25 is cut to the limit of 10 and -4 is raised to 0. Each logs one error, and the bar never
    // fills past 1.
    for (const Case& c : {Case{25, 10}, Case{-4, 0}}) {
        engine::LogCapture log;
        auto* mark = StealMark::Load(root, {}, {0, 0, 0}, c.count, "")->GetComponent<StealMark>();
        EXPECT_EQ(mark->_stolenCount, c.stored) << c.count;
        EXPECT_LE(mark->StolenProgress->FillAmount(), 1.0f);
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "UpdateByStolenCount"), 1);
    }
}

TEST_F(MarkersTest, BadIconNamesAreErrorsAndLeaveTheIconAsItWas) {
    auto* board =
        TouchBoard3D::Load(root, {}, {0, 0, 0}, "crop_icon_2")->GetComponent<TouchBoard3D>();
    // The plain name is looked up under CropsItem/, so this full name is what each bad name below
    // must leave in place.
    ASSERT_EQ(board->Icon->SpriteName(), "CropsItem/crop_icon_2");
    // Shows that the name resolves to a registered sprite and is not merely stored as text.
    EXPECT_NE(engine::ui::SpriteRegistry::Instance().Find("CropsItem/crop_icon_2"), nullptr);
    struct Case {
        const char* name;
        int errors;
    };
    // An empty name means no change and logs nothing. Names with path parts or a quote, and names
    // without a sprite, log one error each.
    for (const Case& c : {Case{"", 0}, Case{"../UIRoot", 1}, Case{"no_such_icon", 1},
                          Case{"a\"b", 1}, Case{"/etc/passwd", 1}}) {
        engine::LogCapture log;
        board->SetIcon(c.name);
        EXPECT_EQ(board->Icon->SpriteName(), "CropsItem/crop_icon_2") << c.name;
        EXPECT_EQ(log.Count(engine::LogLevel::Error, "SetIcon"), c.errors) << c.name;
    }
}

TEST_F(MarkersTest, MissingTemplatesAndMissingTapTargetsAreReported) {
    engine::LogCapture log;
    // Without a template there is no object to return, so callers of Load have to expect null.
    EXPECT_EQ(Mark3D::Load(root, {}, {1, 1, 1}, MarkType::House, {}, "NoSuchMark"), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Load()"), 1);
    // A template without a MarkObj still gives the object, with the error of Init.
    engine::GameObject* bare = Scene().CreateObject("bare");
    auto* mark = bare->AddComponent<Mark3D>();
    // Init is called directly on an object that has no MarkObj child. It returns false, and its
    // error carries the name passed as the third argument.
    EXPECT_FALSE(mark->Init(MarkType::House, {}, "bare"));
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "Prefab:bare"), 1);
}

}  // namespace
}  // namespace hx::test
