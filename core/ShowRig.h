// The shared parts of the 3D shows that film models into panel textures (the character
// portraits and the collection carousels): a persistent container the rigs are parked under,
// and the temporary render textures kept by key.
#pragma once

#include <map>
#include <string>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/camera/RenderTexture.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"

namespace hx::show_rig {

using Textures = std::map<std::string, engine::Handle<engine::RenderTexture>>;

// A container named iName at iPosition in the current scene that survives scene reloads;
// null without a scene.
inline engine::GameObject* MakeContainer(const char* iName, const glm::vec3& iPosition) {
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::GameObject* container = scene->CreateObject(iName);
    container->SetSurvivesReload(true);
    container->GetTransform().SetLocalPosition(iPosition);
    return container;
}

// The key's texture, made (temporary, 16-bit depth) when it has none.
inline engine::RenderTexture* TextureOf(Textures& ioTextures, const std::string& iKey, int iWidth,
                                        int iHeight) {
    engine::RenderTexture* texture = ioTextures[iKey].Get();
    if (texture == nullptr) {
        texture = engine::RenderTexture::GetTemporary(iWidth, iHeight, 16);
        ioTextures[iKey] = texture;
    }
    return texture;
}

// Gives every texture back to the pool and forgets them.
inline void ReleaseTextures(Textures& ioTextures) {
    for (auto& [key, texture] : ioTextures) {
        engine::RenderTexture::ReleaseTemporary(texture.Get());
    }
    ioTextures.clear();
}

}  // namespace hx::show_rig
