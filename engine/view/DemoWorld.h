// A demo made of scene objects, the scene counterpart of the renderer's DemoScene: a main
// camera, an island plane and bricks as MeshRenderers (the same layout and colours), and a UI
// canvas with a rounded panel holding an English line, a Chinese line and a button. The game's
// screenshot and window modes show it while the game has no scene of its own to show; tests
// and the benchmark use it too.
#pragma once

#include "engine/render/DemoScene.h"

namespace engine {

class GameObject;
class Scene;
namespace ui {
class Button;
}

struct DemoWorldObjects {
    GameObject* camera = nullptr;
    GameObject* island = nullptr;
    // Parent of the bricks.
    GameObject* bricks = nullptr;
    GameObject* canvas = nullptr;
    GameObject* panel = nullptr;
    ui::Button* button = nullptr;
};

class DemoWorld {
  public:
    static constexpr int kCanvasSortingOrder = 100;

    // Places on screen (top-left pixels of a 750 x 1334 screen) are DemoScene's: PanelRect,
    // ButtonRect, EnglishRect, ChineseRect; colours as DemoScene's too.
    static DemoWorldObjects Build(Scene& scene, int brickCount = DemoScene::kDefaultBricks,
                                  bool withUi = true);
};

}  // namespace engine
