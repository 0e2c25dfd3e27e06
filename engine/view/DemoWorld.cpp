/*
 * Builds the demo scene as game objects, mostly from the values of DemoScene: a tagged camera, the
 * island and brick meshes, and on request a canvas with a panel, two lines of text and a button.
 * Build does the camera and the meshes itself and leaves the UI to BuildUi, which places its
 * rectangles through MakeRect and fills its texts through AddText. The design rectangles count
 * from the top left, so CentreOffset converts them to the UI's y-up offsets.
 */
#include "engine/view/DemoWorld.h"

#include <string>

#include "engine/camera/SceneCamera.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "engine/view/MeshRenderer.h"

namespace engine {

namespace {

// The registry and the images meet through these names: the one a sprite is added under must match
// the one given to SetSprite.
constexpr const char* kPanelSprite = "Demo/Panel";
constexpr const char* kButtonSprite = "Demo/Button";
const glm::vec4 kTextColour{0.25f, 0.16f, 0.08f, 1.0f};

// A rectangle in the top-left pixels of the 750 x 1334 design screen, as a centre offset from
// the centre of the parent rectangle (y up, as the UI counts).
glm::vec2 CentreOffset(const UiRect& r, const UiRect& parent) {
    // The subtraction is swapped for y to flip the axis. A 100 by 100 rectangle at 0, 0 in the 750
    // x 1334 screen has its centre at 50, 50 and gets -325, 617: left of the middle and above it.
    return {(r.x + 0.5f * r.width) - (parent.x + 0.5f * parent.width),
            (parent.y + 0.5f * parent.height) - (r.y + 0.5f * r.height)};
}

// Both rectangles count in the same design pixels, and parentRect must be the one parent was
// placed with, or the offset starts from the wrong centre. parent must not be null.
GameObject* MakeRect(Scene& scene, const std::string& name, GameObject* parent, const UiRect& r,
                     const UiRect& parentRect) {
    GameObject* o = scene.CreateObject(name, &parent->GetTransform());
    auto* rt = o->AddComponent<ui::RectTransform>();
    rt->SetAnchoredPosition(CentreOffset(r, parentRect));
    rt->SetSizeDelta({r.width, r.height});
    return o;
}

ui::Text* AddText(GameObject* o, const std::string& text, int size, const glm::vec4& colour) {
    auto* t = o->AddComponent<ui::Text>();
    t->SetText(text);
    t->SetFontSize(size);
    t->SetColour(colour);
    t->SetAlignment(ui::Text::Anchor::MiddleCenter);
    // As a ray cast target, a label lying over a button could take the hit meant for the button.
    t->SetRaycastTarget(false);
    return t;
}

void BuildUi(Scene& scene, DemoWorldObjects& out) {
    auto& sprites = ui::SpriteRegistry::Instance();
    ui::Sprite panelSprite;
    panelSprite.name = kPanelSprite;
    panelSprite.shape = ui::Sprite::Shape::RoundedRect;
    panelSprite.size = {DemoScene::PanelRect().width, DemoScene::PanelRect().height};
    panelSprite.cornerRadius = 28.0f;
    sprites.Add(panelSprite);
    ui::Sprite buttonSprite = panelSprite;
    buttonSprite.name = kButtonSprite;
    buttonSprite.size = {DemoScene::ButtonRect().width, DemoScene::ButtonRect().height};
    buttonSprite.cornerRadius = 20.0f;
    sprites.Add(buttonSprite);

    // An event system already in the scene is kept, and no second one is added.
    if (scene.FindFirst<ui::EventSystem>() == nullptr) {
        scene.CreateObject("EventSystem")->AddComponent<ui::EventSystem>();
    }

    const UiRect screen{0.0f, 0.0f, 750.0f, 1334.0f};
    out.canvas = scene.CreateObject("DemoCanvas");
    out.canvas->AddComponent<ui::Canvas>()->SetSortingOrder(DemoWorld::kCanvasSortingOrder);
    out.canvas->AddComponent<ui::CanvasScaler>();
    out.canvas->AddComponent<ui::GraphicRaycaster>();

    const UiRect panelRect = DemoScene::PanelRect();
    out.panel = MakeRect(scene, "img_Panel", out.canvas, panelRect, screen);
    auto* panelImage = out.panel->AddComponent<ui::Image>();
    panelImage->SetSprite(kPanelSprite);
    panelImage->SetColour(DemoScene::PanelColour());

    AddText(MakeRect(scene, "txt_English", out.panel, DemoScene::EnglishRect(), panelRect),
            DemoScene::EnglishLine(), 40, kTextColour);
    AddText(MakeRect(scene, "txt_Chinese", out.panel, DemoScene::ChineseRect(), panelRect),
            DemoScene::ChineseLine(), 48, kTextColour);

    GameObject* button =
        MakeRect(scene, "btn_Build", out.panel, DemoScene::ButtonRect(), panelRect);
    auto* buttonImage = button->AddComponent<ui::Image>();
    buttonImage->SetSprite(kButtonSprite);
    buttonImage->SetColour(DemoScene::ButtonColour());
    out.button = button->AddComponent<ui::Button>();
    GameObject* label = scene.CreateObject("txt_Label", &button->GetTransform());
    // Stretched over the button instead of placed by a design rectangle, so no position or size is
    // set here.
    label->AddComponent<ui::RectTransform>()->Stretch();
    AddText(label, DemoScene::ButtonLabel(), 40, glm::vec4(1.0f));
}

}  // namespace

DemoWorldObjects DemoWorld::Build(Scene& scene, int brickCount, bool withUi) {
    DemoWorldObjects out;
    const Camera view = DemoScene::MainCamera();
    out.camera = scene.CreateObject("Main Camera");
    out.camera->SetTag(SceneCamera::kMainCameraTag);
    out.camera->GetTransform().SetPosition({0.0f, 16.0f, 30.0f});
    // Aims from the current position, so it has to follow SetPosition.
    out.camera->GetTransform().LookAt(glm::vec3(0.0f, 0.0f, 2.0f));
    auto* camera = out.camera->AddComponent<SceneCamera>();
    camera->SetFieldOfView(view.fieldOfView);
    camera->SetNearClipPlane(view.nearClip);
    camera->SetFarClipPlane(view.farClip);

    // The renderer's demo lists the island first, then the bricks.
    const RenderList layout = DemoScene::Build(brickCount);
    const auto& meshes = layout.Meshes();
    out.bricks = scene.CreateObject("Bricks");
    for (std::size_t i = 0; i < meshes.size(); ++i) {
        const MeshInstance& m = meshes[i];
        // Index 0 is the island and has no parent, the rest go under Bricks: four meshes give one
        // Island and three Brick objects.
        GameObject* o = i == 0 ? scene.CreateObject("Island")
                               : scene.CreateObject("Brick", &out.bricks->GetTransform());
        o->GetTransform().SetLocalPosition(m.position);
        o->GetTransform().SetLocalRotation(m.rotation);
        o->GetTransform().SetLocalScale(m.scale);
        auto* r = o->AddComponent<MeshRenderer>();
        r->SetMesh(m.mesh);
        r->SetColour(m.colour);
        if (i == 0) {
            out.island = o;
        }
    }
    if (withUi) {
        // The canvas, panel and button of the result are filled in only on this path.
        BuildUi(scene, out);
    }
    return out;
}

}  // namespace engine
