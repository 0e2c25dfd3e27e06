// Live 3D portraits for panels: each request (a character id or a caller's name key, at a width
// and height) gets a portrait rig (a copy of the built-in template "characterShow": a camera
// "Camera" and a mount point "manModel") parked far from the scene in a persistent container
// (x 1000, y 100: apart from the collection show too),
// 5 units apart so no rig's camera sees another's model, and a temporary render texture the
// rig's camera draws into. Rigs and textures are shared per key ("{id}_{width}_{height}") and
// released by the panel. The model (the player, a worker or a special guest by id) is loaded
// on a later frame and mounted when it arrives; one that arrives after its portrait was
// released is destroyed at once.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "core/ClassExtension.h"
#include "data/save/WorkerType.h"
#include "engine/base/Object.h"

namespace engine {
class AssetLoader;
class GameObject;
class RenderTexture;
}  // namespace engine

namespace hx {

class CharacterShowMgr : public ClassExtension {
  public:
    // The rigs stand 1000 units aside of the collection show's carousels (also 100 units up):
    // every show camera films all layers, so near each other each would film the other's model.
    // The models and their parts arrive later through several loads, so a layer of their own
    // could be missed on one of them; the distance holds for all.
    static constexpr float NODE_ORIGIN_XPOS = 1000.0f;
    static constexpr float NODE_ORIGIN_YPOS = 100.0f;
    static constexpr float NODE_OFFSET = 5.0f;
    static constexpr int kMaxSize = 4096;
    static constexpr const char* kTemplate = "characterShow";
    static constexpr const char* kPlayerModel = "man_prefab";

    static CharacterShowMgr& Instance();
    static void ResetInstance();
    CharacterShowMgr();
    ~CharacterShowMgr() override;

    using ModelCallback = std::function<void(engine::GameObject*)>;

    static std::string Key(const std::string& idOrName, int width, int height);
    // The portrait texture of the character; none (and an error) for a size outside 1..4096.
    engine::RenderTexture* GetCharacterShow(int manId, int with, int height);
    // A portrait of a model object the caller has (mounted at pos when the key is new).
    engine::RenderTexture* GetCharacterShowByGo(engine::GameObject* goin,
                                                const std::string& nameKey, int with, int height,
                                                glm::vec3 pos);
    // The mount point of the key's rig (a panel turns it to spin the model); none without a rig.
    engine::GameObject* GetCharacterGOById(int manId, int width, int height);
    engine::GameObject* GetCharacterGOByName(const std::string& name, int width, int height);
    void ReleaseCharaterShow(int manId, int with, int height);
    void ReleaseCharaterShowByName(const std::string& name, int with, int height);
    void ReleaseAll();
    // Re-places the rigs from slot 0 in key order.
    void relocateNodes();

    // A new rig at the next slot with the character's model on its way; typed by worker kind.
    engine::GameObject* getCharacterPrefab(int manId);
    engine::GameObject* getCharacterPrefab(int manId, WorkerType type);
    // The model asset name of a character id ("" when no row names one).
    static std::string ModelName(int manId);
    void LoadPlayer(int manId, ModelCallback callback);
    void LoadMan(int manId, ModelCallback callback);
    void LoadSpecialMan(int manId, ModelCallback callback);

    int count = 0;
    engine::GameObject* modelContainer() const { return _modelContainer.Get(); }
    std::size_t RigCount() const { return charcterDic.size(); }

  private:
    void releaseRes(const std::string& key);
    engine::GameObject* MakeRig();
    void LoadModel(const std::string& asset, ModelCallback callback);
    // Mounts an arrived model in the rig (or destroys it when the rig is gone).
    static void Mount(engine::Handle<engine::GameObject> rig, engine::GameObject* model,
                      bool player, bool guest);
    static bool ValidSize(int width, int height);

    std::map<std::string, engine::Handle<engine::RenderTexture>> renderTexDic;
    std::map<std::string, engine::Handle<engine::GameObject>> charcterDic;
    std::unique_ptr<engine::AssetLoader> _loader;
    engine::Handle<engine::GameObject> _modelContainer;
    // The instance's slot: a function-local static made after the asset manager, so that at
    // exit it goes first and its loader can still go back to the manager's pool.
    static std::unique_ptr<CharacterShowMgr>& Slot();
};

}  // namespace hx
