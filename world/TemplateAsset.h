// Makes a scene object from a template asset for the world markers and effects: loads it at once
// (a built-in resource when bundle is empty, else the bundle's asset) with the given loader, or
// with a loader of its own that goes back to the loader cache at once, and instantiates it under
// parent. None, and an error naming the class, the method and the failed step, when the asset
// cannot be loaded or is no template, or the object cannot be made.
#pragma once

#include <string>

namespace engine {
class Asset;
class AssetLoader;
class GameObject;
class Transform;
}  // namespace engine

namespace hx {

class TemplateAsset {
  public:
    static engine::GameObject* Make(const char* className, const std::string& bundle,
                                    const std::string& name, engine::Transform* parent,
                                    engine::AssetLoader* loader = nullptr,
                                    const char* method = "Load()");
    // The same from an asset already loaded (an asynchronous load's result); `what` names it in
    // the error lines.
    static engine::GameObject* FromAsset(const char* className, const engine::Asset* asset,
                                         const std::string& what, engine::Transform* parent,
                                         const char* method = "Load()");
};

}  // namespace hx
