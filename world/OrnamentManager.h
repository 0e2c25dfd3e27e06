// The ornament models shown in the loaded house's slots, one per slot, under a scene object
// that lives for the whole run.
//
// Models are the templates "ModelName" of the ornament rows in the bundle "ornament_prefab";
// each carries its own world placement, so it is put under the root as it is. A slot never shows
// two models: every request for a slot supersedes the earlier ones, and an asynchronous load
// that completes after a newer request for its slot, after ClearOrnaments or after another
// house's InitOrnamentByHouseId is dropped.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <vector>

#include "core/ClassExtension.h"
#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"

namespace engine {
class Asset;
class AssetLoader;
}  // namespace engine

namespace hx {

struct EntityData_HouseCfg;

class OrnamentManager : public ClassExtension {
  public:
    static constexpr const char* kBundle = "ornament_prefab";
    static constexpr const char* kRootName = "OrnamentManager";

    static OrnamentManager& Instance();
    // The instance when one was made, else none (a teardown makes none).
    static OrnamentManager* Find();
    // Drops the instance (tests); its models go with their scene.
    static void ResetInstance();
    OrnamentManager();
    ~OrnamentManager() override;

    // Shows every placed ornament of a house (own-house set-up and preview).
    void InitOrnamentByHouseId(int iHouseId);
    // Reloads the placed ornaments of the shown house, dropping previews.
    void LoadAllOrnaments(bool iPlayAnim);
    // Shows an ornament in a slot without saving it.
    void PreviewOrnaments(int iPosIndex, int iOrnamentId);
    // Shows one ornament in a slot at once.
    void LoadOneOrnaments(int iIndex, int iId);
    // The model shown in a slot, or none.
    engine::GameObject* GetOneOrnament(int iIndex) const;
    // Destroys every shown model (scene teardown).
    void ClearOrnaments();

    // The house's ornament slots: its OrnamentID list, cut to its OrnamentTrigger list when the
    // two differ in length (with an error line naming the house).
    static std::vector<int> GetSlotTypes(const EntityData_HouseCfg& iHouse);
    static std::vector<int> GetSlotTypes(int iHouseId);
    // The scene object the models are shown under; none before the first use.
    engine::GameObject* Root() const { return _root.Get(); }

  private:
    // The root, made (surviving scene reloads) in the current scene when missing.
    engine::Transform* EnsureRoot();
    // Forgets the slot's model, destroying it; later completions for the slot are dropped.
    void DropSlot(int iIndex);
    // Instantiates the loaded model under the root as the slot's model, unless the request
    // was superseded.
    void Arrive(int iIndex, std::uint64_t iTicket, bool iSuccess, const engine::Asset* iAsset,
                int iOrnamentId, const char* iMethod);
    std::uint64_t NewTicket(int iIndex);
    void EnsureLoader();

    int currHouseId = -1;
    std::map<int, engine::Handle<engine::GameObject>> ornamentDic;
    // The latest request per slot: a completion carrying another ticket is stale.
    std::map<int, std::uint64_t> _tickets;
    std::uint64_t _nextTicket = 0;
    std::unique_ptr<engine::AssetLoader> _loader;
    engine::Handle<engine::GameObject> _root;
    static std::unique_ptr<OrnamentManager>& Slot();
};

}  // namespace hx
