// Makes a template that a panel's loader brought in, as the panels that load scenes of their own
// (exploration, cut scenes) do.
#pragma once

#include <string>

#include "engine/assets/AssetManager.h"

namespace engine {
class GameObject;
class Scene;
class Transform;
}  // namespace engine

namespace hx {

// The loaded template made in the scene under the parent (null: at the root); null, with an
// error line of the class naming what it was for, when it did not load or read.
engine::GameObject* InstantiateLoaded(bool iOk, const engine::AssetPtr& iAsset,
                                      engine::Scene& iScene, engine::Transform* iParent,
                                      const std::string& iClass, const std::string& iWhat);

}  // namespace hx
