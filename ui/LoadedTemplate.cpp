/*
 * Turns a finished load into a live object in the scene, or logs the reason and returns null; the
 * parsed template lasts only for the call.
 */
#include "ui/LoadedTemplate.h"

#include <optional>

#include "core/GameLog.h"
#include "engine/assets/Asset.h"
#include "engine/template/Template.h"

namespace hx {

engine::GameObject* InstantiateLoaded(bool iOk, const engine::AssetPtr& iAsset,
                                      engine::Scene& iScene, engine::Transform* iParent,
                                      const std::string& iClass, const std::string& iWhat) {
    std::optional<engine::Template> tpl;
    // Stands as the reason when parsing is never tried; FromJson gets its address to report a
    // parse error.
    std::string error = "it did not load";
    if (iOk && iAsset != nullptr && iAsset->Json() != nullptr) {
        tpl = engine::Template::FromJson(*iAsset->Json(), &error);
    }
    if (!tpl) {
        GameLog::Error(iClass, iWhat + ": " + error);
        return nullptr;
    }
    return engine::Instantiate(*tpl, iScene, iParent);
}

}  // namespace hx
