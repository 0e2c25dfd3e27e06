// Registers the component types that house templates name ("DogHouseController",
// "DogHouseBlocks", "HouseMesh", "Workbench", "GuideControlFireScript" and the engine's
// "SceneCamera" and "BoxCollider" when nobody registered them yet). Safe to call repeatedly.
#pragma once

namespace hx {

void RegisterWorldComponents();

}  // namespace hx
