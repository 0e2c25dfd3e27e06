/*
 * Builds the play-test canvas and its buttons in code, and converts pointer positions into the
 * canvas's units. InstallTools and Get look their object up by name before creating it, so
 * repeated calls add no second one. Buttons hang under the transform the caller passes, and
 * SetLabel finds their text again through the child's name.
 */
#include "core/DebugCanvas.h"

#include "core/DebugUtil.h"
#include "core/TestScipt.h"

#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hx {

namespace {

constexpr glm::vec2 kReference{750.0f, 1334.0f};

}  // namespace

void DebugCanvas::InstallTools(engine::Scene& iScene) {
    if (iScene.Find(kToolsName) != nullptr) {
        return;
    }
    engine::GameObject* tools = iScene.CreateObject(kToolsName);
    tools->SetSurvivesReload(true);
    tools->AddComponent<TestScipt>();
    tools->AddComponent<DebugUtil>();
}

engine::GameObject* DebugCanvas::Get(engine::Scene& iScene) {
    if (engine::GameObject* found = iScene.Find(kObjectName)) {
        return found;
    }
    engine::GameObject* object = iScene.CreateObject(kObjectName);
    object->SetSurvivesReload(true);
    object->AddComponent<engine::ui::RectTransform>();
    auto* canvas = object->AddComponent<engine::ui::Canvas>();
    canvas->SetSortingOrder(kSortingOrder);
    auto* scaler = object->AddComponent<engine::ui::CanvasScaler>();
    scaler->SetUiScaleMode(engine::ui::CanvasScaler::ScaleMode::ScaleWithScreenSize);
    scaler->SetReferenceResolution(kReference);
    // Match 0 scales by width alone, so the canvas is 750 units wide and its height follows the
    // screen's shape. ReleasedInLowerLeft relies on this when it converts pixels.
    scaler->SetMatchWidthOrHeight(0.0f);
    object->AddComponent<engine::ui::GraphicRaycaster>();
    return object;
}

engine::ui::Button* DebugCanvas::MakeButton(engine::Transform& iParent, const std::string& iLabel,
                                            glm::vec2 iTopLeft, glm::vec2 iSize,
                                            std::function<void()> iAction) {
    engine::Scene& scene = iParent.GetGameObject().GetScene();
    engine::GameObject* object = scene.CreateObject(iLabel);
    object->GetTransform().SetParent(&iParent, false);
    auto* rect = object->AddComponent<engine::ui::RectTransform>();
    // Anchors and pivot all sit at the top-left corner. The y axis points up, so the downward
    // offset is negated below: a top left of (0, 250) becomes (0, -250).
    rect->SetAnchorMin({0.0f, 1.0f});
    rect->SetAnchorMax({0.0f, 1.0f});
    rect->SetPivot({0.0f, 1.0f});
    rect->SetSizeDelta(iSize);
    rect->SetAnchoredPosition({iTopLeft.x, -iTopLeft.y});
    auto* image = object->AddComponent<engine::ui::Image>();
    image->SetColour({0.15f, 0.15f, 0.2f, 0.85f});
    auto* button = object->AddComponent<engine::ui::Button>();
    // The listener owns the action. An empty one makes a press do nothing, where calling it would
    // throw.
    button->OnClick().AddListener([action = std::move(iAction)] {
        if (action) {
            action();
        }
    });
    engine::GameObject* label = scene.CreateObject("txt_label");
    label->GetTransform().SetParent(&object->GetTransform(), false);
    label->AddComponent<engine::ui::RectTransform>()->Stretch();
    auto* text = label->AddComponent<engine::ui::Text>();
    text->SetFontSize(14);
    text->SetAlignment(engine::ui::Text::Anchor::MiddleCenter);
    text->SetColour({1.0f, 1.0f, 1.0f, 1.0f});
    // The label covers the whole button, so it stays out of raycasts and leaves the hits to the
    // button's image.
    text->SetRaycastTarget(false);
    text->SetText(iLabel);
    return button;
}

void DebugCanvas::SetLabel(engine::ui::Button& iButton, const std::string& iLabel) {
    if (engine::Transform* label = iButton.GetTransform()->Find("txt_label")) {
        if (auto* text = label->GetGameObject().GetComponent<engine::ui::Text>()) {
            text->SetText(iLabel);
        }
    }
}

bool DebugCanvas::ReleasedInLowerLeft(float iSize) {
    const engine::Input& input = engine::Input::Current();
    if (!input.GetMouseButtonUp(0)) {
        return false;
    }
    // Screen pixels (origin bottom-left) to canvas units: the canvas matches the screen's width.
    const glm::vec2 screen = engine::Screen::Instance().Size();
    // On a screen 1500 pixels wide the scale is 0.5, so a release at (100, 60) lands at (50, 30).
    // A zero width falls back to 1 instead of dividing by zero.
    const float scale = screen.x > 0.0f ? kReference.x / screen.x : 1.0f;
    const glm::vec2 at = input.MousePosition() * scale;
    // The left and bottom edges count as inside, the far edges do not: with iSize 100, 99 passes
    // and 100 fails.
    return at.x >= 0.0f && at.y >= 0.0f && at.x < iSize && at.y < iSize;
}

}  // namespace hx
