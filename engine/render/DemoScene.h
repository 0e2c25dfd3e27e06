// A fixed scene that shows every kind of thing the renderer draws: an island plane, instanced
// bricks in a few colours, a rounded panel with an English line, a Chinese line and a button.
// Used by the renderdemo tool, the game's screenshot mode before a scene exists, tests and the
// benchmark.
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"

namespace engine {

class DemoScene {
  public:
    static constexpr int kDefaultBricks = 1000;

    // Bricks come in blocks of 10 x 10 x 10; the first block stands in the island's middle.
    static RenderList Build(int brickCount = kDefaultBricks);
    static Camera MainCamera();

    static glm::vec4 SkyColour() { return {0.53f, 0.78f, 0.92f, 1.0f}; }
    static glm::vec4 IslandColour() { return {0.45f, 0.72f, 0.33f, 1.0f}; }
    static glm::vec4 PanelColour() { return {0.98f, 0.94f, 0.82f, 1.0f}; }
    static glm::vec4 ButtonColour() { return {0.95f, 0.55f, 0.15f, 1.0f}; }
    static UiRect PanelRect() { return {75.0f, 930.0f, 600.0f, 340.0f}; }
    static UiRect ButtonRect() { return {225.0f, 1150.0f, 300.0f, 90.0f}; }
    static UiRect EnglishRect() { return {105.0f, 960.0f, 540.0f, 70.0f}; }
    static UiRect ChineseRect() { return {105.0f, 1040.0f, 540.0f, 80.0f}; }
    static const char* EnglishLine() { return "Welcome to the island!"; }
    static const char* ChineseLine() { return "你好，世界"; }
    static const char* ButtonLabel() { return "Build"; }
    // World points on the island (clear of bricks) and on top of the middle brick block.
    static glm::vec3 IslandPoint() { return {-3.0f, 0.0f, 9.0f}; }
    static glm::vec3 BrickTopPoint() { return {-0.25f, 4.98f, 0.25f}; }
};

}  // namespace engine
