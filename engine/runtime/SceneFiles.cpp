#include "engine/runtime/SceneFiles.h"

#include <string>

#include "engine/assets/Asset.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"

namespace engine {

namespace {

// Builds the roots of the scene file; false with the reason (the roots made so far stay with
// the operation, which destroys them when it fails).
bool MakeRoots(SceneLoadOperation& op, const json::Document& doc, std::string& error) {
    if (!doc.is_object() || !doc.contains("roots") || !doc["roots"].is_array()) {
        error = "the scene file has no \"roots\" list";
        return false;
    }
    int index = 0;
    for (const auto& root : doc["roots"]) {
        std::string reason;
        auto tpl = Template::FromJson(root, &reason);
        if (!tpl) {
            error = "root " + std::to_string(index) + " is not a template: " + reason;
            return false;
        }
        GameObject* made = Instantiate(*tpl, op.TargetScene(), nullptr);
        if (made == nullptr) {
            error = "root " + std::to_string(index) + " could not be made";
            return false;
        }
        op.AddRoot(made);
        ++index;
    }
    return true;
}

}  // namespace

void SceneFiles::Load(const std::shared_ptr<SceneLoadOperation>& op) {
    std::shared_ptr<AssetLoader> loader(AssetLoader::Allocate().release());
    // The operation keeps its loader; a dropped operation drops the load with it.
    op->sourceState = loader;
    std::weak_ptr<SceneLoadOperation> weak = op;
    const std::string path = std::string(kFolder) + "/" + op->SceneName();
    const bool queued = loader->AddResource(path, [weak, path](bool ok, const AssetPtr& asset) {
        auto live = weak.lock();
        if (!live) {
            return;
        }
        if (!ok || asset == nullptr || asset->Json() == nullptr) {
            live->Fail("cannot read the scene file resources/" + path + ".json");
            return;
        }
        std::string error;
        if (!MakeRoots(*live, *asset->Json(), error)) {
            live->Fail(error);
            return;
        }
        live->Finish();
    });
    if (!queued) {
        op->Fail("the scene name \"" + op->SceneName() + "\" is refused");
        return;
    }
    loader->LoadAsync();
}

}  // namespace engine
