// The builder posed in a panel: a copy of a model template rendered through a portrait rig
// (CharacterShowMgr) into the panel's raw image, shown at 256 x 256, the rig's model node taken
// 1.1 s later (to turn it), and everything released with the panel.
#pragma once

#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "engine/base/Object.h"

namespace engine {
class AssetLoader;
class Component;
class GameObject;
namespace ui {
class RawImage;
}
}  // namespace engine

namespace hx {

class BuilderPortrait {
  public:
    static constexpr int kRenderSize = 512;

    BuilderPortrait();
    ~BuilderPortrait();

    // Copies the template (once) under the owner and shows it in iImage under the render key.
    // The copy, or none (logged) when the template cannot be loaded.
    engine::GameObject* Show(engine::Component& iOwner, engine::ui::RawImage& iImage,
                             const char* iBundle, const char* iTemplate, const std::string& iKey,
                             const glm::vec3& iOffset);
    // The model node's rotation reset and the render released.
    void Release();
    engine::GameObject* Model() const { return _model.Get(); }

  private:
    std::string _key;
    std::unique_ptr<engine::AssetLoader> _loader;
    engine::Handle<engine::GameObject> _model;
    engine::Handle<engine::GameObject> characterGO;
};

}  // namespace hx
