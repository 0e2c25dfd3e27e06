/*
 * Enters the UI component types in the shared ComponentRegistry, each under a string name. One
 * helper looks the name up before it registers the type, which is what makes a repeated call
 * change nothing.
 */
#include "engine/ui/UiComponents.h"

#include "engine/template/ComponentRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/GraphicRaycaster.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"

namespace engine::ui {

namespace {
template <class T>
void Add(const char* name) {
    auto& registry = ComponentRegistry::Instance();
    // The check is by name alone: a name that is already registered keeps its earlier entry,
    // whichever type that was.
    if (registry.Find(name) == nullptr) {
        registry.Register<T>(name);
    }
}
}  // namespace

void RegisterUiComponents() {
    Add<RectTransform>("RectTransform");
    Add<Canvas>("Canvas");
    Add<CanvasScaler>("CanvasScaler");
    Add<GraphicRaycaster>("GraphicRaycaster");
    Add<CanvasGroup>("CanvasGroup");
    Add<Image>("Image");
    Add<RawImage>("RawImage");
    Add<Text>("Text");
    Add<Button>("Button");
    Add<Toggle>("Toggle");
    Add<ToggleGroup>("ToggleGroup");
    Add<ScrollRect>("ScrollRect");
    Add<Mask>("Mask");
    Add<InputField>("InputField");
    Add<EventSystem>("EventSystem");
}

}  // namespace engine::ui
