/*
 * Turns a template asset into a live object in two stages: Make obtains the asset and a display
 * name for it, then hands both to FromAsset, which parses the JSON and instantiates the result.
 * Both entry points therefore share the same checks and error lines, and a null return has already
 * been logged.
 */
#include "world/TemplateAsset.h"

#include <memory>
#include <optional>

#include "core/GameLog.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"

namespace hx {

engine::GameObject* TemplateAsset::Make(const char* className, const std::string& bundle,
                                        const std::string& name, engine::Transform* parent,
                                        engine::AssetLoader* loader, const char* method) {
    auto load = [&](engine::AssetLoader& l) {
        return bundle.empty() ? l.LoadResource(name) : l.Load(bundle, name);
    };
    engine::AssetPtr asset;
    if (loader != nullptr) {
        asset = load(*loader);
    } else {
        // The asset pointer is declared outside this branch because it is still read after the
        // loader has gone back to the cache.
        std::unique_ptr<engine::AssetLoader> own = engine::AssetLoader::Allocate();
        asset = load(*own);
        engine::AssetLoader::Recycle(std::move(own));
    }
    const std::string what = bundle.empty() ? name : bundle + "/" + name;
    return FromAsset(className, asset.get(), what, parent, method);
}

engine::GameObject* TemplateAsset::FromAsset(const char* className, const engine::Asset* asset,
                                             const std::string& what, engine::Transform* parent,
                                             const char* method) {
    // An asset that loaded but carries no JSON is reported like one that did not load.
    if (asset == nullptr || asset->Json() == nullptr) {
        GameLog::Error(className, std::string(method) + ":load " + what + " failed");
        return nullptr;
    }
    std::string error;
    std::optional<engine::Template> tpl = engine::Template::FromJson(*asset->Json(), &error);
    if (!tpl) {
        GameLog::Error(className, std::string(method) + ":" + what + " is no template: " + error);
        return nullptr;
    }
    // The parent's scene takes precedence over the current one. With neither, go stays null and
    // the instantiate error is logged.
    engine::Scene* scene =
        parent != nullptr ? &parent->GetGameObject().GetScene() : engine::Scene::Current();
    engine::GameObject* go = scene != nullptr ? engine::Instantiate(*tpl, *scene, parent) : nullptr;
    if (go == nullptr) {
        GameLog::Error(className, std::string(method) + ":instantiate " + what + " failed");
    }
    return go;
}

}  // namespace hx
