// The canvas the play-test tools draw on: a root canvas above every panel layer, laid out in
// the panels' 750 x 1334 units, with buttons placed from its top-left corner. It exists only
// while the debug tools are on (--debug-tools).
#pragma once

#include <functional>
#include <string>

#include <glm/vec2.hpp>

namespace engine {
class GameObject;
class Scene;
class Transform;
namespace ui {
class Button;
}
}  // namespace engine

namespace hx {

class DebugCanvas {
  public:
    static constexpr const char* kObjectName = "DebugCanvas";
    // Above every panel level (the highest draws at 7 x 500).
    static constexpr int kSortingOrder = 10000;

    static constexpr const char* kToolsName = "DebugTools";

    // Makes the debug tools (TestScipt and DebugUtil on the object "DebugTools", surviving
    // reloads) unless they exist; the start-up calls it when the debug tools are on.
    static void InstallTools(engine::Scene& iScene);
    // The canvas object, made on first use (it survives scene reloads).
    static engine::GameObject* Get(engine::Scene& iScene);
    // A button named by its label at (x, y) units from the canvas's top-left corner; a press
    // runs the action.
    static engine::ui::Button* MakeButton(engine::Transform& iParent, const std::string& iLabel,
                                          glm::vec2 iTopLeft, glm::vec2 iSize,
                                          std::function<void()> iAction);
    // Sets the label of a button made by MakeButton.
    static void SetLabel(engine::ui::Button& iButton, const std::string& iLabel);
    // True when the primary pointer was released in this frame inside the square of that many
    // canvas units at the screen's lower-left corner.
    static bool ReleasedInLowerLeft(float iSize);
};

}  // namespace hx
