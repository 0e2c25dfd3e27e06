/*
 * Renders a copy of a model template into a panel's raw image through CharacterShowMgr. Show loads
 * and copies the template, requests the render and later fetches the rig's node into characterGO.
 * Release uses the stored key to give the render back, then recycles the loader.
 */
#include "workers/BuilderPortrait.h"

#include <optional>

#include "core/GameLog.h"
#include "core/WaitTimeManager.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/template/Template.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/RectTransform.h"
#include "world/CharacterShowMgr.h"

namespace hx {

BuilderPortrait::BuilderPortrait() = default;

BuilderPortrait::~BuilderPortrait() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

engine::GameObject* BuilderPortrait::Show(engine::Component& iOwner, engine::ui::RawImage& iImage,
                                          const char* iBundle, const char* iTemplate,
                                          const std::string& iKey, const glm::vec3& iOffset) {
    // Stored before anything can fail, as the delayed lookup and Release both need it.
    _key = iKey;
    if (!_loader) {
        _loader = engine::AssetLoader::Allocate();
    }
    // An empty handle means no copy exists yet or the earlier one is gone; otherwise the copy is
    // reused and iBundle and iTemplate are ignored.
    if (_model.Get() == nullptr) {
        engine::AssetPtr asset = _loader->Load(iBundle, iTemplate);
        std::optional<engine::Template> tpl;
        if (asset != nullptr) {
            tpl = engine::Template::Parse(asset->Bytes());
        }
        if (!tpl) {
            GameLog::Error("BuilderPortrait",
                           std::string("Show():no template ") + iBundle + "/" + iTemplate);
            return nullptr;
        }
        _model =
            engine::Handle<engine::GameObject>(engine::Instantiate(*tpl, iOwner.GetTransform()));
    }
    engine::GameObject* model = _model.Get();
    if (model == nullptr) {
        return nullptr;
    }
    iImage.SetRenderTexture(CharacterShowMgr::Instance().GetCharacterShowByGo(
        model, iKey, kRenderSize, kRenderSize, iOffset));
    // The lookup must use the same key and size as the request above. It reads _key when it runs,
    // and it captures this, so the portrait has to outlive the owner's pending routine.
    iOwner.StartRoutine(WaitTimeManager::Delay(1.1f, [this] {
        characterGO = engine::Handle<engine::GameObject>(
            CharacterShowMgr::Instance().GetCharacterGOByName(_key, kRenderSize, kRenderSize));
    }));
    if (auto* rect = iImage.GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
        rect->SetSizeDelta(glm::vec2(256.0f, 256.0f));
    }
    return model;
}

void BuilderPortrait::Release() {
    if (engine::GameObject* go = characterGO.Get()) {
        go->GetTransform().SetLocalEulerAngles(glm::vec3(0.0f));
    }
    // An empty key means Show never ran, so there is no render to give back.
    if (!_key.empty()) {
        CharacterShowMgr::Instance().ReleaseCharaterShowByName(_key, kRenderSize, kRenderSize);
    }
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

}  // namespace hx
