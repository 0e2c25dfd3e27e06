// Debug view of a loaded house scene: every active HouseMesh as a mesh instance of the renderer,
// seen from the house's active camera. Used by the game's screenshot flags (--house, --built).
#pragma once

#include <string>
#include <vector>

#include "engine/render/Camera.h"
#include "engine/render/RenderList.h"
#include "engine/view/SceneRenderer.h"

namespace engine {
class GameObject;
class Scene;
}  // namespace engine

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
    // The scene renderer's provider of house shapes: every active HouseMesh of the scene, in
    // scene space with its object's layer (engine::SceneRenderer::AddMeshProvider).
    static void Provide(const engine::Scene& scene, std::vector<engine::ProvidedMesh>& out);
    // Debug view for the game's --house/--built flags: reads the configuration under the
    // assets folder, puts the house template of the house id into the scene (no save, no
    // workers) and shows it built to the fraction. Null with the reason in error on failure.
    static DogHouseController* ShowHouse(engine::Scene& scene, const std::string& assetsDir,
                                         int houseId, float fraction, std::string* error);
};

}  // namespace hx
