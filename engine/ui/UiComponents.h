// Registers the UI component types with the template registry under their class names
// (RectTransform, Canvas, CanvasScaler, GraphicRaycaster, CanvasGroup, Image, RawImage, Text,
// Button, Toggle, ToggleGroup, ScrollRect, Mask, InputField, EventSystem), so panel layouts can
// use them. Safe to call more than once.
#pragma once

namespace engine::ui {

void RegisterUiComponents();

}  // namespace engine::ui
