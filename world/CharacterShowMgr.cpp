/*
 * Builds, shares and releases character portraits, each a camera rig paired with a render texture
 * under one key. A request finds or creates the texture, then the rig, and points the rig's camera
 * at the texture, which the caller gets back at once. For a character id the model follows through
 * the asset loader and Mount places it in the rig, reached through a handle because the rig may be
 * gone by then. The slot counter spaces the rigs out and must not fall below the slots in use, or
 * two models would stand in the same place.
 */
#include "world/CharacterShowMgr.h"

#include <optional>

#include "core/LoggingBehaviour.h"
#include "core/ShowRig.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetManager.h"
#include "engine/camera/RenderTexture.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "workers/WorkerBase.h"
#include "world/TemplateAsset.h"

namespace hx {

namespace {

enum class Kind { Player, Worker, Guest };

// Ids up to 99, zero and negatives included, are the player; 5000 to 10000, both ends included,
// are guests; the rest are workers. So 99 is the player, 100 and 4999 are workers, 5000 is a guest
// and 10001 a worker again.
Kind KindOf(int manId) {
    if (manId <= 99) {
        return Kind::Player;
    }
    return manId >= 5000 && manId <= 10000 ? Kind::Guest : Kind::Worker;
}

engine::SceneCamera* RigCamera(engine::GameObject* rig) {
    engine::Transform* t = rig != nullptr ? rig->GetTransform().Find("Camera") : nullptr;
    return t != nullptr ? t->GetGameObject().GetComponent<engine::SceneCamera>() : nullptr;
}

engine::Transform* MountPoint(engine::GameObject* rig) {
    return rig != nullptr ? rig->GetTransform().Find("manModel") : nullptr;
}

}  // namespace

std::unique_ptr<CharacterShowMgr>& CharacterShowMgr::Slot() {
    // Called for its side effect: function-local statics are destroyed in reverse order of
    // construction, so the manager has to exist before the slot does.
    engine::AssetManager::Instance();
    static std::unique_ptr<CharacterShowMgr> slot;
    return slot;
}

CharacterShowMgr& CharacterShowMgr::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<CharacterShowMgr>();
    }
    return *Slot();
}

void CharacterShowMgr::ResetInstance() {
    // The destructor only hands the loader back, so rigs and textures have to be released here,
    // before the instance goes.
    if (Slot()) {
        Slot()->ReleaseAll();
    }
    Slot().reset();
}

CharacterShowMgr::CharacterShowMgr()
    : _loader(engine::AssetLoader::Allocate()),
      _modelContainer(show_rig::MakeContainer(
          "CharacterShowMgr", glm::vec3(NODE_ORIGIN_XPOS, NODE_ORIGIN_YPOS, 0.0f))) {}

CharacterShowMgr::~CharacterShowMgr() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

// Id 7 at 256 by 512 gives "7_256_512". An id and a name with the same text share a key, which is
// what lets GetCharacterGOById go through the name lookup.
std::string CharacterShowMgr::Key(const std::string& idOrName, int width, int height) {
    return idOrName + "_" + std::to_string(width) + "_" + std::to_string(height);
}

bool CharacterShowMgr::ValidSize(int width, int height) {
    return width > 0 && height > 0 && width <= kMaxSize && height <= kMaxSize;
}

engine::RenderTexture* CharacterShowMgr::GetCharacterShow(int manId, int with, int height) {
    if (!ValidSize(with, height)) {
        E("GetCharacterShow():portrait size {0}x{1} outside 1..{2} (id {3})", with, height,
          kMaxSize, manId);
        return nullptr;
    }
    const std::string key = Key(std::to_string(manId), with, height);
    engine::RenderTexture* texture = show_rig::TextureOf(renderTexDic, key, with, height);
    // The lookup adds an empty entry for a new key. An entry whose rig was destroyed elsewhere, or
    // could not be made, also reads as none, so the next request tries to build the rig again.
    engine::GameObject* rig = charcterDic[key].Get();
    if (rig == nullptr) {
        rig = getCharacterPrefab(manId);
        charcterDic[key] = rig;
    }
    // Set on every request, not only for a new rig, so that a reused rig draws into the texture
    // returned now. Without a rig the texture is still returned, but nothing here draws into it.
    if (engine::SceneCamera* camera = RigCamera(rig)) {
        camera->SetTargetTexture(texture);
    }
    return texture;
}

engine::RenderTexture* CharacterShowMgr::GetCharacterShowByGo(engine::GameObject* goin,
                                                              const std::string& nameKey, int with,
                                                              int height, glm::vec3 pos) {
    if (!ValidSize(with, height)) {
        E("GetCharacterShowByGo():portrait size {0}x{1} outside 1..{2} ({3})", with, height,
          kMaxSize, nameKey);
        return nullptr;
    }
    const std::string key = Key(nameKey, with, height);
    engine::RenderTexture* texture = show_rig::TextureOf(renderTexDic, key, with, height);
    engine::GameObject* rig = charcterDic[key].Get();
    // The caller's object is taken over only when the rig is new: it becomes a child of a rig that
    // release later destroys. With a live rig under the key, goin and pos are ignored and the
    // earlier model stays.
    if (rig == nullptr) {
        rig = MakeRig();
        charcterDic[key] = rig;
        engine::Transform* mount = MountPoint(rig);
        if (goin != nullptr && mount != nullptr) {
            goin->GetTransform().SetParent(mount, false);
            goin->GetTransform().SetLocalPosition(pos);
        }
    }
    if (engine::SceneCamera* camera = RigCamera(rig)) {
        camera->SetTargetTexture(texture);
    }
    return texture;
}

engine::GameObject* CharacterShowMgr::GetCharacterGOById(int manId, int width, int height) {
    return GetCharacterGOByName(std::to_string(manId), width, height);
}

engine::GameObject* CharacterShowMgr::GetCharacterGOByName(const std::string& name, int width,
                                                           int height) {
    // Uses find rather than the index operator, so asking for an unknown key adds no empty entry
    // to the map.
    auto it = charcterDic.find(Key(name, width, height));
    engine::Transform* mount = it != charcterDic.end() ? MountPoint(it->second.Get()) : nullptr;
    return mount != nullptr ? &mount->GetGameObject() : nullptr;
}

void CharacterShowMgr::ReleaseCharaterShow(int manId, int with, int height) {
    releaseRes(Key(std::to_string(manId), with, height));
}

void CharacterShowMgr::ReleaseCharaterShowByName(const std::string& name, int with, int height) {
    releaseRes(Key(name, with, height));
}

// Leaves count alone, so a later rig does not land on a live one. With rigs in slots 0, 1 and 2,
// releasing slot 0 keeps count at 3 and the next rig goes to x 15, not onto the rig at x 10. An
// unknown key does nothing.
void CharacterShowMgr::releaseRes(const std::string& key) {
    if (auto it = renderTexDic.find(key); it != renderTexDic.end()) {
        engine::RenderTexture::ReleaseTemporary(it->second.Get());
        renderTexDic.erase(it);
    }
    if (auto it = charcterDic.find(key); it != charcterDic.end()) {
        if (engine::GameObject* rig = it->second.Get()) {
            engine::DestroyImmediate(rig);
        }
        charcterDic.erase(it);
    }
}

void CharacterShowMgr::ReleaseAll() {
    show_rig::ReleaseTextures(renderTexDic);
    for (auto& [key, rig] : charcterDic) {
        if (engine::GameObject* go = rig.Get()) {
            engine::DestroyImmediate(go);
        }
    }
    charcterDic.clear();
    // Slots can start from 0 again only because no rig in the map is left standing.
    count = 0;
}

// Closes the gaps that single releases leave and sets count to the number of live rigs, so the
// next new rig follows the last one. Entries without a rig take no slot. Keys sort as text, so
// "10_256_256" comes before "9_256_256".
void CharacterShowMgr::relocateNodes() {
    count = 0;
    for (auto& [key, rig] : charcterDic) {
        if (engine::GameObject* go = rig.Get()) {
            go->GetTransform().SetLocalPosition(glm::vec3(NODE_OFFSET * count, 0.0f, 0.0f));
            ++count;
        }
    }
}

engine::GameObject* CharacterShowMgr::MakeRig() {
    engine::GameObject* container = _modelContainer.Get();
    engine::GameObject* rig =
        container != nullptr
            ? TemplateAsset::Make("CharacterShowMgr", "", kTemplate, &container->GetTransform(),
                                  _loader.get(), "getCharacterPrefab()")
            : nullptr;
    // Returns before count is raised, so a failed rig uses up no slot.
    if (rig == nullptr) {
        return nullptr;
    }
    // The position is local to the container: with count 3 the rig stands at x 15 from the
    // container's origin.
    rig->GetTransform().SetLocalPosition(glm::vec3(NODE_OFFSET * static_cast<float>(count), 0, 0));
    ++count;
    if (engine::Transform* mount = MountPoint(rig)) {
        // Empties the mount point of whatever the template put there. It runs from the last child
        // to the first because each destroy shortens the list, and counting i down to 1 with i - 1
        // as the index keeps the unsigned value from wrapping when there are no children.
        for (std::size_t i = mount->ChildCount(); i > 0; --i) {
            engine::DestroyImmediate(&mount->GetChild(i - 1)->GetGameObject());
        }
    }
    return rig;
}

// Reads the same table columns as LoadMan and LoadSpecialMan, which do their own lookups; a change
// of column has to be made in both places.
std::string CharacterShowMgr::ModelName(int manId) {
    switch (KindOf(manId)) {
        case Kind::Player:
            return kPlayerModel;
        case Kind::Guest: {
            auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(manId);
            return row != nullptr ? row->PrefabName : "";
        }
        case Kind::Worker: {
            auto row = EntityData_ManCfgMgr::Instance().GetDataByID(manId);
            return row != nullptr ? row->Model : "";
        }
    }
    return "";
}

void CharacterShowMgr::Mount(engine::Handle<engine::GameObject> rig, engine::GameObject* model,
                             bool player, bool guest) {
    if (model == nullptr) {
        return;
    }
    engine::Transform* mount = MountPoint(rig.Get());
    if (mount == nullptr) {
        // The portrait was released before its model arrived.
        engine::DestroyImmediate(model);
        return;
    }
    // The worker's state is chosen by kind: guests get ShowIdle, the player and workers the plain
    // idle. A model without a WorkerBase is mounted all the same.
    if (auto* worker = model->GetComponent<WorkerBase>()) {
        if (guest) {
            worker->SetState(WorkState::ShowIdle, nullptr);
        } else {
            worker->SetIdle(nullptr);
        }
    }
    (void)player;
    if (engine::Transform* body = model->GetTransform().Find("model")) {
        if (auto* animator = body->GetGameObject().GetComponent<engine::Animator>()) {
            animator->applyRootMotion = true;
        }
    }
    // Position and scale are set after the parenting so that they count relative to the mount
    // point. The rotation is not reset, so the model keeps its own local one.
    model->GetTransform().SetParent(mount, false);
    model->GetTransform().SetLocalPosition(glm::vec3(0.0f));
    model->GetTransform().SetLocalScale(glm::vec3(1.0f));
}

// Picks the worker type that steers the loading below; player ids all become 0. The rig is not
// entered in charcterDic here: GetCharacterShow does that, and the release methods reach only rigs
// in that map.
engine::GameObject* CharacterShowMgr::getCharacterPrefab(int manId) {
    switch (KindOf(manId)) {
        case Kind::Player:
            return getCharacterPrefab(0, WorkerType::Player);
        case Kind::Guest:
            return getCharacterPrefab(manId, WorkerType::Fisher);
        case Kind::Worker:
            return getCharacterPrefab(manId, WorkerType::Normal);
    }
    return nullptr;
}

engine::GameObject* CharacterShowMgr::getCharacterPrefab(int manId, WorkerType type) {
    engine::GameObject* rig = MakeRig();
    if (rig == nullptr) {
        return nullptr;
    }
    // The load ends after this method has returned, so the callbacks keep a handle instead of the
    // pointer and Mount can tell whether the rig still exists.
    engine::Handle<engine::GameObject> handle(rig);
    if (type == WorkerType::Player) {
        LoadPlayer(manId, [handle](engine::GameObject* m) { Mount(handle, m, true, false); });
    } else if (type == WorkerType::Normal) {
        // Only Player and Normal are told apart; Fisher, like other types, falls through to the
        // special guest table.
        LoadMan(manId, [handle](engine::GameObject* m) { Mount(handle, m, false, false); });
    } else {
        LoadSpecialMan(manId, [handle](engine::GameObject* m) { Mount(handle, m, false, true); });
    }
    return rig;
}

void CharacterShowMgr::LoadModel(const std::string& asset, ModelCallback callback) {
    if (asset.empty()) {
        return;  // no row names a model: the portrait stays empty
    }
    // The container is copied into the callback so that it does not reach through the manager
    // itself.
    engine::Handle<engine::GameObject> container = _modelContainer;
    _loader->Add("", asset, [callback, container, asset](bool ok, const engine::AssetPtr& a) {
        std::optional<engine::Template> tpl;
        // This text stands when the asset is missing or has no JSON; a template that fails to
        // parse can replace it with its own message.
        std::string error = "the model did not load";
        if (ok && a != nullptr && a->Json() != nullptr) {
            tpl = engine::Template::FromJson(*a->Json(), &error);
        }
        engine::Scene* scene =
            container.Get() != nullptr ? &container.Get()->GetScene() : engine::Scene::Current();
        // On failure the callback is not called, so the rig stays in place with an empty mount
        // point.
        if (!tpl || scene == nullptr) {
            GameLog::Error("CharacterShowMgr", "LoadModel():" + asset + ": " + error);
            return;
        }
        // From here the model is the callback's to place or destroy, as Mount does.
        engine::GameObject* model = engine::Instantiate(*tpl, *scene);
        if (callback) {
            callback(model);
        }
    });
    _loader->LoadAsync();
}

// The id is ignored because the player has a single model asset.
void CharacterShowMgr::LoadPlayer(int, ModelCallback callback) {
    LoadModel(kPlayerModel, std::move(callback));
}

void CharacterShowMgr::LoadMan(int manId, ModelCallback callback) {
    auto row = EntityData_ManCfgMgr::Instance().GetDataByID(manId);
    LoadModel(row != nullptr ? row->Model : "", std::move(callback));
}

void CharacterShowMgr::LoadSpecialMan(int manId, ModelCallback callback) {
    auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(manId);
    LoadModel(row != nullptr ? row->PrefabName : "", std::move(callback));
}

}  // namespace hx
