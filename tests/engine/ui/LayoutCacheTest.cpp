// The layout cache and the event system's casts: every change that moves or resizes a rectangle
// reaches the rectangles below it at once, even after they were read (and so cached); and the
// pointer hits what is under it now.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/UiLayout.h"

namespace engine::ui::test {
namespace {

void ExpectRect(const Rect& r, const Rect& expected) {
    EXPECT_NEAR(r.x, expected.x, 1e-3f);
    EXPECT_NEAR(r.y, expected.y, 1e-3f);
    EXPECT_NEAR(r.width, expected.width, 1e-3f);
    EXPECT_NEAR(r.height, expected.height, 1e-3f);
}

class LayoutCacheTest : public UiFixture {
  protected:
    void SetUp() override { root = MakeRootCanvas("UIRoot")->GetGameObject(); }

    // A 400 x 200 panel at the canvas centre (screen x 175..575, y 567..767), a stretched
    // level in it with a 10 margin (x 185..565, y 577..757), and a 100 x 50 corner box at that
    // level's top-right (x 465..565, y 707..757).
    struct Tree {
        GameObject* panel;
        GameObject* level;
        GameObject* corner;
    };
    Tree MakeTree(const std::string& name) {
        Tree t;
        t.panel = MakeRect(name, root, {0, 0}, {400, 200});
        t.level = MakeStretched(name + "/Level", t.panel);
        t.level->GetComponent<RectTransform>()->SetSizeDelta({-20, -20});
        t.corner = MakeRect(name + "/Corner", t.level, {0, 0}, {100, 50});
        auto* rt = t.corner->GetComponent<RectTransform>();
        rt->SetAnchorMin({1, 1});
        rt->SetAnchorMax({1, 1});
        rt->SetPivot({1, 1});
        return t;
    }
    static RectTransform* Rt(GameObject* o) { return o->GetComponent<RectTransform>(); }

    GameObject* root = nullptr;
};

TEST_F(LayoutCacheTest, ChangesToAParentMoveAndResizeTheRectanglesBelow) {
    struct Case {
        const char* what;
        std::function<void(GameObject* panel)> change;
        Rect corner;  // the corner box's screen rectangle afterwards
    };
    const Case cases[] = {
        {"moved",
         [](GameObject* p) {
             Rt(p)->SetAnchoredPosition({50, 20});
         },
         {515, 727, 100, 50}},
        {"moved by a tween writing its transform",
         [](GameObject* p) {
             p->GetTransform().SetLocalPosition({50, 20, 0});
         },
         {515, 727, 100, 50}},
        {"grown",
         [](GameObject* p) {
             Rt(p)->SetSizeDelta({600, 300});
         },
         {565, 757, 100, 50}},
        {"pivot moved to its lower-left corner",
         [](GameObject* p) {
             Rt(p)->SetPivot({0, 0});
         },
         {665, 807, 100, 50}},
        {"stretched over the canvas",
         [](GameObject* p) { Rt(p)->Stretch(); },
         {640, 1274, 100, 50}},
        {"scaled twice",
         [](GameObject* p) {
             p->GetTransform().SetLocalScale({2, 2, 1});
         },
         {555, 747, 200, 100}},
    };
    int n = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Tree t = MakeTree("Panel" + std::to_string(n++));
        ExpectRect(Rt(t.corner)->ScreenRect(), {465, 707, 100, 50});  // read, so cached
        c.change(t.panel);
        ExpectRect(Rt(t.corner)->ScreenRect(), c.corner);
    }
}

TEST_F(LayoutCacheTest, ScreenSizeAndScalerChangesLayOutAgain) {
    Tree t = MakeTree("Panel");
    auto* scaler = root->GetComponent<CanvasScaler>();
    ExpectRect(Rt(t.corner)->ScreenRect(), {465, 707, 100, 50});
    // Twice the reference size: the canvas scale is 2, everything doubles about the centre.
    Screen::Instance().SetSize(1500, 2668);
    ExpectRect(Rt(t.corner)->ScreenRect(), {930, 1414, 200, 100});
    ExpectRect(Rt(root)->GetRect(), {-375, -667, 750, 1334});
    // Half the reference width: the canvas is 375 units wide and everything is 4 times bigger.
    scaler->SetReferenceResolution({375, 667});
    ExpectRect(Rt(t.corner)->ScreenRect(), {1110, 1494, 400, 200});
    EXPECT_NEAR(Rt(root)->GetRect().width, 375.0f, 1e-3f);
    // A constant factor of 1: one canvas unit per pixel.
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ConstantPixelSize);
    ExpectRect(Rt(t.corner)->ScreenRect(), {840, 1374, 100, 50});
    // A disabled scaler, or none, gives 1 too.
    scaler->SetUiScaleMode(CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetEnabled(false);
    ExpectRect(Rt(t.corner)->ScreenRect(), {840, 1374, 100, 50});
    scaler->SetEnabled(true);
    ExpectRect(Rt(t.corner)->ScreenRect(), {1110, 1494, 400, 200});
    scene.DestroyImmediate(scaler);
    ExpectRect(Rt(t.corner)->ScreenRect(), {840, 1374, 100, 50});
    root->AddComponent<CanvasScaler>();
    ExpectRect(Rt(t.corner)->ScreenRect(), {930, 1414, 200, 100});
}

TEST_F(LayoutCacheTest, ReparentingAndActivationLayOutAgain) {
    Tree a = MakeTree("A");
    GameObject* small = MakeRect("Small", root, {-200, -400}, {200, 100});
    auto* box = Rt(a.corner);
    ExpectRect(box->ScreenRect(), {465, 707, 100, 50});

    // Under another parent (x 75..275, y 217..317; local values kept): laid out in the new
    // parent's rectangle.
    a.corner->GetTransform().SetParent(&small->GetTransform(), false);
    ExpectRect(box->ScreenRect(), {175, 267, 100, 50});

    // A rectangle put in between: the box now lays out inside it.
    GameObject* holder = scene.CreateObject("Holder", &small->GetTransform());
    a.corner->GetTransform().SetParent(&holder->GetTransform(), false);
    ExpectRect(box->ScreenRect(), {175, 267, 100, 50});  // no rect transform on the holder yet
    auto* holderRt = holder->AddComponent<RectTransform>();
    holderRt->SetSizeDelta({40, 40});
    ExpectRect(box->ScreenRect(), {95, 237, 100, 50});
    // ... and taken away again: back to the small panel's.
    scene.DestroyImmediate(holderRt);
    ExpectRect(box->ScreenRect(), {175, 267, 100, 50});

    // A panel resized while inactive shows its new layout when it is activated.
    Tree b = MakeTree("B");
    ExpectRect(Rt(b.corner)->ScreenRect(), {465, 707, 100, 50});
    b.panel->SetActive(false);
    Rt(b.panel)->SetSizeDelta({600, 300});
    b.panel->SetActive(true);
    ExpectRect(Rt(b.corner)->ScreenRect(), {565, 757, 100, 50});

    // A nested canvas lays out inside its parent; moved out of the root canvas it becomes a
    // root canvas that covers the screen, and what is inside it follows.
    auto* nested = a.panel->AddComponent<Canvas>();
    ExpectRect(Rt(a.panel)->ScreenRect(), {175, 567, 400, 200});
    ExpectRect(Rt(a.level)->ScreenRect(), {185, 577, 380, 180});
    a.panel->GetTransform().SetParent(nullptr, false);
    ASSERT_TRUE(nested->IsRootCanvas());
    ExpectRect(Rt(a.panel)->ScreenRect(), {0, 0, 750, 1334});
    ExpectRect(Rt(a.level)->ScreenRect(), {10, 10, 730, 1314});
}

TEST_F(LayoutCacheTest, TransformsOfStaleRectanglesAreWrittenOncePerFrame) {
    // Code that reads a transform directly (not through its rect transform) sees the layout of
    // the frame before, as the event system lays out everything stale once a frame.
    Tree t = MakeTree("Panel");
    Frame();
    Rt(t.panel)->SetSizeDelta({600, 300});
    EXPECT_TRUE(Rt(t.corner)->IsLayoutStale());
    Frame();
    EXPECT_FALSE(Rt(t.corner)->IsLayoutStale());
    // The corner's pivot is its top-right corner, at the grown level's: x 665, y 807.
    EXPECT_NEAR(t.corner->GetTransform().Position().x, 665, 1e-3f);
    EXPECT_NEAR(t.corner->GetTransform().Position().y, 807, 1e-3f);
}

// Opens a panel with a button in its start hook, so in the frame of the press that clicks it.
class PanelOpener : public Component {
  public:
    std::function<void()> open;

  protected:
    void Start() override { open(); }
};

TEST_F(LayoutCacheTest, AClickLandsOnAPanelOpenedInTheSameFrame) {
    struct Case {
        const char* what;
        bool prebuilt;  // activated rather than created
    };
    for (const Case c : {Case{"created", false}, Case{"activated", true}}) {
        SCOPED_TRACE(c.what);
        int clicks = 0;
        GameObject* panel = nullptr;
        if (c.prebuilt) {
            panel = MakeRect("Prebuilt", root, {0, 0}, {300, 300});
            MakeImage("Prebuilt/btn_ok", panel, {0, 0}, {100, 100})
                ->AddComponent<Button>()
                ->OnClick()
                .AddListener([&] { ++clicks; });
            panel->SetActive(false);
        }
        Frames(2);  // the UI as it stands has been cast and laid out
        script.MouseMove(ScreenAt({0, 0}));
        Frame();
        EXPECT_FALSE(eventSystem->Pointer().pointerCurrentRaycast.gameObject);
        auto* opener = scene.CreateObject("Opener")->AddComponent<PanelOpener>();
        opener->open = [&] {
            if (c.prebuilt) {
                panel->SetActive(true);
                return;
            }
            panel = MakeRect("Created", root, {0, 0}, {300, 300});
            MakeImage("Created/btn_ok", panel, {0, 0}, {100, 100})
                ->AddComponent<Button>()
                ->OnClick()
                .AddListener([&] { ++clicks; });
        };
        script.Click(ScreenAt({0, 0}));  // down in the opener's start frame, up in the next
        Frames(2);
        EXPECT_EQ(clicks, 1);
        scene.DestroyImmediate(panel);
        scene.DestroyImmediate(opener->GetGameObject());
    }
}

TEST_F(LayoutCacheTest, ARestingPointerReportsWhatIsUnderItNow) {
    GameObject* below = MakeImage("Below", root, {0, 0}, {200, 200});
    script.MouseMove(ScreenAt({0, 0}));
    Frames(2);
    EXPECT_EQ(eventSystem->Pointer().pointerCurrentRaycast.gameObject.Get(), below);

    // Without moving: a panel opens on top, ...
    GameObject* top = MakeImage("Top", root, {0, 0}, {200, 200});
    Frame();
    EXPECT_EQ(eventSystem->Pointer().pointerCurrentRaycast.gameObject.Get(), top);
    // ... moves away, ...
    Rt(top)->SetAnchoredPosition({300, 0});
    Frame();
    EXPECT_EQ(eventSystem->Pointer().pointerCurrentRaycast.gameObject.Get(), below);
    // ... comes back on a canvas sorted below the root's.
    Rt(top)->SetAnchoredPosition({0, 0});
    auto* canvas = top->AddComponent<Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(-1);
    top->AddComponent<GraphicRaycaster>();
    Frame();
    EXPECT_EQ(eventSystem->Pointer().pointerCurrentRaycast.gameObject.Get(), below);
    canvas->SetSortingOrder(1);
    Frame();
    EXPECT_EQ(eventSystem->Pointer().pointerCurrentRaycast.gameObject.Get(), top);
}

}  // namespace
}  // namespace engine::ui::test
