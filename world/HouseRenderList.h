// Debug view of a loaded house scene: every active HouseMesh as a mesh instance of the renderer,
// seen from the house's active camera. Used by the game's screenshot flags (--house, --built).
#pragma once

#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"

namespace engine {
class GameObject;
}

namespace hx {

class DogHouseController;

struct HouseView {
    engine::RenderList list;
    engine::Camera camera;
};

class HouseRenderList {
  public:
    // Shows the bricks of a house built to the fraction (0..1) of its bricks: blocks before the
    // build point show every brick, the block at it its first bricks, later blocks none; digging
    // blocks the other way round (their soil lumps go as they are dug).
    static void ShowBuilt(DogHouseController& house, float fraction);
    // Every active HouseMesh below the root, and the active camera of its rig ("Main Camera",
    // else "End Camera"; a default view without either).
    static HouseView Build(engine::GameObject& root, int width = 750, int height = 1334);
};

}  // namespace hx
