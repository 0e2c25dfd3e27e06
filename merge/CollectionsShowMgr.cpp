/*
 * Gives a panel a render texture that films a carousel of 3D models, and moves that carousel to a
 * neighbouring model on request. Load remembers the list, the index and the callback, then reuses
 * or builds a carousel and points its camera at the texture; SwitchPrev and SwitchNext act on the
 * carousel the last Load made current. Textures and carousels sit in two maps under the same keys,
 * so one key releases both. The maps hold handles, and each carousel handle is checked for null
 * before use.
 */
#include "merge/CollectionsShowMgr.h"

#include <glm/glm.hpp>

#include "core/ModelTextureConverter.h"
#include "core/ShowRig.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetManager.h"
#include "engine/camera/RenderTexture.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "merge/UICollectionShowItem.h"
#include "world/TemplateAsset.h"

namespace hx {

// Returned by reference so that Instance can fill the slot and ResetInstance can empty it.
std::unique_ptr<CollectionsShowMgr>& CollectionsShowMgr::Slot() {
    // Made after the asset manager so that at exit it goes first and its loader can still go
    // back to the manager's pool.
    engine::AssetManager::Instance();
    static std::unique_ptr<CollectionsShowMgr> slot;
    return slot;
}

CollectionsShowMgr& CollectionsShowMgr::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<CollectionsShowMgr>();
    }
    return *Slot();
}

// ReleaseAll runs first, while the instance is still in its slot, so models and textures are gone
// before the destructor gives the loader back. Without an instance the call does nothing.
void CollectionsShowMgr::ResetInstance() {
    if (Slot()) {
        Slot()->ReleaseAll();
    }
    Slot().reset();
}

CollectionsShowMgr::CollectionsShowMgr() : _loader(engine::AssetLoader::Allocate()) {}

// The loader was taken from a pool with Allocate, so it is recycled there instead of being deleted
// with the member.
CollectionsShowMgr::~CollectionsShowMgr() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

// Made on first need, and made again when the handle has gone null. ReleaseAll leaves the
// container standing for the next Load.
engine::GameObject* CollectionsShowMgr::Container() {
    if (modelContainer.Get() == nullptr) {
        modelContainer =
            show_rig::MakeContainer(kContainerName, glm::vec3(0.0f, NODE_ORIGIN_POS_Y, 0.0f));
    }
    return modelContainer.Get();
}

// The size is part of the key: "vase" at 512 x 512 becomes "vase_512_512". Changing RTWidth or
// RTHeight while entries exist makes ReleaseCollection look under a different key.
std::string CollectionsShowMgr::GenerateKey(const std::string& iName, int iWidth, int iHeight) {
    return Format("{0}_{1}_{2}", iName, iWidth, iHeight);
}

std::string CollectionsShowMgr::GetTargetModelName(const std::vector<std::string>& iNames,
                                                   int iIndex) const {
    // Both failures end in an empty name, which Load takes as its signal to stop before any
    // texture or carousel is touched.
    if (iNames.empty()) {
        E("CollectionsShowMgr::GetTargetPrefabName():收藏品列表为空！");
        return "";
    }
    if (iIndex < 0 || iIndex >= static_cast<int>(iNames.size())) {
        E("CollectionsShowMgr::GetTargetPrefabName():当前收藏品索引无效或越界!(Index:{0}/{1})",
          iIndex, iNames.size());
        return "";
    }
    return iNames[static_cast<std::size_t>(iIndex)];
}

engine::RenderTexture* CollectionsShowMgr::Load(const std::vector<std::string>& iCollections,
                                                int iCurIndex, OnCollectionSwitched iOnSwitched,
                                                UICollectionShowItem*& oCurTarget,
                                                ModelTextureConverter*& oMtConverter,
                                                const std::string& /*iTargetLight*/) {
    // Cleared first so that early returns leave no old pointers with the caller. They also stay
    // null when a known carousel is reused, even though a texture is returned.
    oCurTarget = nullptr;
    oMtConverter = nullptr;
    _collectionNames = iCollections;
    _curIndex = iCurIndex;
    _onSwitched = std::move(iOnSwitched);
    const std::string name = GetTargetModelName(_collectionNames, _curIndex);
    if (name.empty()) {
        return nullptr;
    }
    const std::string key = GenerateKey(name, RTWidth, RTHeight);
    engine::RenderTexture* texture = show_rig::TextureOf(rTs, key, RTWidth, RTHeight);
    const auto known = collections.find(key);
    // An entry can outlast its carousel. A null handle counts as unknown, so the carousel is built
    // again and the entry overwritten.
    ModelTextureConverter* carousel = known != collections.end() ? known->second.Get() : nullptr;
    if (carousel != nullptr) {
        _mtConverter = carousel;
    } else {
        carousel = CreateCarousel(_collectionNames, _curIndex, oCurTarget);
        if (carousel == nullptr) {
            // With the entry dropped and no current carousel, a later Switch returns without
            // moving anything.
            collections.erase(key);
            _mtConverter = nullptr;
            return nullptr;
        }
        collections[key] = carousel;
        _mtConverter = carousel;
        oMtConverter = carousel;
    }
    engine::SceneCamera* camera = carousel->MainCamera.Get();
    if (camera == nullptr) {
        E("LoadCollectionRtByModel()::展示用预制体上，没有挂接摄像机对象!!(name:{0})",
          carousel->GetGameObject()->Name());
        return nullptr;
    }
    // Done for reused carousels too, so the camera always draws into the texture being returned.
    camera->SetTargetTexture(texture);
    return texture;
}

ModelTextureConverter* CollectionsShowMgr::CreateCarousel(const std::vector<std::string>& iNames,
                                                          int iIndex,
                                                          UICollectionShowItem*& oCurTarget) {
    engine::GameObject* container = Container();
    if (container == nullptr) {
        return nullptr;
    }
    engine::GameObject* show =
        TemplateAsset::Make("CollectionsShowMgr", "", COLLECTION_SHOW_TEMPLATE,
                            &container->GetTransform(), _loader.get(), "LoadCollectionPrefab()");
    if (show == nullptr) {
        return nullptr;
    }
    // The first carousel stands at x 0, the next at 5, then 10. ReleaseCollection does not lower
    // the count, so a new carousel never lands on one that is still standing.
    show->GetTransform().SetLocalPosition(
        glm::vec3(NODE_OFFSET * static_cast<float>(count), 0.0f, 0.0f));
    count += 1;
    auto* carousel = show->GetComponent<ModelTextureConverter>();
    if (carousel == nullptr) {
        E("LoadCollectionPrefab():未挂接脚本!(Script:{0})", COLLECTION_SHOW_TEMPLATE);
        // The copy already hangs in the container but is in no map yet, so no release would find
        // it; each failure from here on has to destroy it.
        engine::DestroyImmediate(show);
        return nullptr;
    }
    engine::GameObject* model = carousel->LoadTargets(iNames, iIndex, OffsetY);
    if (model == nullptr) {
        engine::DestroyImmediate(show);
        return nullptr;
    }
    oCurTarget = model->GetComponent<UICollectionShowItem>();
    if (oCurTarget == nullptr) {
        E("LoadCollectionPrefab():未挂接脚本(UICollectionShowItem)!(Name:{0} Index:{1})",
          model->Name(), iIndex);
        engine::DestroyImmediate(show);
        return nullptr;
    }
    return carousel;
}

void CollectionsShowMgr::SwitchPrev() {
    Switch(false);
}

void CollectionsShowMgr::SwitchNext() {
    Switch(true);
}

void CollectionsShowMgr::Switch(bool iNext) {
    const char* fn = iNext ? "SwitchNext()" : "SwitchPrev()";
    const int size = static_cast<int>(_collectionNames.size());
    // In a list of three, next is allowed at index 0 and 1 and previous at 1 and 2. A list with
    // fewer than two names never moves.
    const bool exists = size >= 2 && (iNext ? _curIndex < size - 1 : _curIndex > 0);
    if (!exists) {
        E(iNext ? "SwitchNext():没有下一个目标" : "SwitchPrev():没有前一个目标");
        return;
    }
    ModelTextureConverter* carousel = _mtConverter.Get();
    if (carousel == nullptr) {
        return;
    }
    engine::GameObject* model = nullptr;
    const int index = iNext ? carousel->MoveNext(model) : carousel->MovePrev(model);
    if (model == nullptr) {
        // Refused while the carousel still slides: the shown model and index stay as they are.
        _curIndex = index;
        return;
    }
    // Stored before the look is checked, so CurIndex follows the carousel even when the model
    // lacks its script and the callback is skipped.
    _curIndex = index;
    auto* look = model->GetComponent<UICollectionShowItem>();
    if (look == nullptr) {
        E("{0}:没有挂接脚本：UICollectionShowItem!!(Name:{1})", fn, model->Name());
        return;
    }
    if (_onSwitched) {
        _onSwitched(_curIndex, look);
    }
}

// The name must be the model that was current when the list was loaded, because the keys are built
// from it; a model reached later by switching finds nothing.
void CollectionsShowMgr::ReleaseCollection(const std::string& iModelName) {
    const std::string key = GenerateKey(iModelName, RTWidth, RTHeight);
    if (auto it = rTs.find(key); it != rTs.end()) {
        const auto shown = collections.find(key);
        if (ModelTextureConverter* carousel =
                shown != collections.end() ? shown->second.Get() : nullptr) {
            if (engine::SceneCamera* camera = carousel->MainCamera.Get()) {
                // The camera lets go before the texture returns to the pool, or it would go on
                // drawing into a texture that may have a new user.
                camera->SetTargetTexture(nullptr);
            }
        }
        engine::RenderTexture::ReleaseTemporary(it->second.Get());
        rTs.erase(it);
    }
    if (auto it = collections.find(key); it != collections.end()) {
        if (ModelTextureConverter* carousel = it->second.Get()) {
            if (carousel == _mtConverter.Get()) {
                _mtConverter = nullptr;
            }
            engine::DestroyImmediate(carousel->GetGameObject());
        }
        collections.erase(it);
    }
}

void CollectionsShowMgr::ReleaseAll() {
    if (ModelTextureConverter* current = _mtConverter.Get()) {
        if (engine::SceneCamera* camera = current->MainCamera.Get()) {
            camera->SetTargetTexture(nullptr);
        }
    }
    for (auto& [key, carousel] : collections) {
        if (ModelTextureConverter* c = carousel.Get()) {
            engine::DestroyImmediate(c->GetGameObject());
        }
    }
    collections.clear();
    count = 0;
    // The handle is read again after the map is emptied: a carousel destroyed above is not
    // destroyed twice, while a current one outside the map still goes.
    if (ModelTextureConverter* current = _mtConverter.Get()) {
        engine::DestroyImmediate(current->GetGameObject());
    }
    _mtConverter = nullptr;
    show_rig::ReleaseTextures(rTs);
    // Dropping the callback also frees whatever it captured.
    _onSwitched = nullptr;
}

}  // namespace hx
