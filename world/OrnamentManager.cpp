/*
 * Loads ornament models and keeps track of which one stands in which slot. InitOrnamentByHouseId
 * and PreviewOrnaments queue asynchronous loads that end in Arrive, while LoadOneOrnaments makes
 * its model within the call. The paths share ornamentDic for the models and _tickets for the
 * requests under way. An asynchronous request takes a ticket per slot, and Arrive accepts a result
 * only while that ticket is still the slot's current one, so dropping or replacing a ticket is
 * enough to cancel a load.
 */
#include "world/OrnamentManager.h"

#include <algorithm>
#include <string>

#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/save/HouseInfo.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetManager.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "world/HouseController.h"
#include "world/TemplateAsset.h"

namespace hx {

std::unique_ptr<OrnamentManager>& OrnamentManager::Slot() {
    // Runs before slot is first constructed. Local statics are destroyed in reverse order, so the
    // destructor below can still recycle its loader before an asset manager held the same way
    // goes.
    engine::AssetManager::Instance();
    static std::unique_ptr<OrnamentManager> slot;
    return slot;
}

OrnamentManager& OrnamentManager::Instance() {
    if (!Slot()) {
        Slot() = std::make_unique<OrnamentManager>();
    }
    return *Slot();
}

OrnamentManager* OrnamentManager::Find() {
    return Slot().get();
}

void OrnamentManager::ResetInstance() {
    Slot().reset();
}

OrnamentManager::OrnamentManager() {
    EnsureRoot();
}

OrnamentManager::~OrnamentManager() {
    // Pending callbacks capture this, so their loader is given back before the manager's memory
    // goes.
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

engine::Transform* OrnamentManager::EnsureRoot() {
    // The handle turns empty once the root is destroyed, and the next call then makes a new one.
    // Without a current scene the result is null.
    if (engine::GameObject* root = _root.Get()) {
        return &root->GetTransform();
    }
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::GameObject* root = scene->CreateObject(kRootName);
    root->SetSurvivesReload(true);
    _root = root;
    return &root->GetTransform();
}

void OrnamentManager::EnsureLoader() {
    if (!_loader) {
        _loader = engine::AssetLoader::Allocate();
    }
}

std::vector<int> OrnamentManager::GetSlotTypes(const EntityData_HouseCfg& iHouse) {
    std::vector<int> types(iHouse.OrnamentID.begin(), iHouse.OrnamentID.end());
    if (iHouse.OrnamentTrigger.size() != types.size()) {
        GameLog::Error("OrnamentManager",
                       Format("GetSlotTypes():house {0} has {1} ornament slots but {2} unlock "
                              "steps; the shorter list counts",
                              iHouse.ID, types.size(), iHouse.OrnamentTrigger.size()));
        // Four slot types with three unlock steps leave the first three; with three types and four
        // steps the list stays as it is.
        types.resize(std::min(types.size(), iHouse.OrnamentTrigger.size()));
    }
    return types;
}

std::vector<int> OrnamentManager::GetSlotTypes(int iHouseId) {
    const auto house = EntityData_HouseCfgMgr::Instance().GetDataByID(iHouseId);
    // An unknown house has no slots, so LoadAllOrnaments then rejects each placement as out of
    // range.
    return house != nullptr ? GetSlotTypes(*house) : std::vector<int>{};
}

std::uint64_t OrnamentManager::NewTicket(int iIndex) {
    // Numbers only go up, so an old request never matches a new one. If slot 2 asks with ticket 5
    // and then 6, the arrival of 5 finds 6 stored and is dropped.
    const std::uint64_t ticket = ++_nextTicket;
    _tickets[iIndex] = ticket;
    return ticket;
}

void OrnamentManager::DropSlot(int iIndex) {
    const auto it = ornamentDic.find(iIndex);
    if (it != ornamentDic.end()) {
        engine::Destroy(it->second.Get());
        ornamentDic.erase(it);
    }
    _tickets.erase(iIndex);
}

void OrnamentManager::InitOrnamentByHouseId(int iHouseId) {
    // A new loader: the loads of the house shown before never complete.
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
    EnsureLoader();
    // Has to be set before the call below, which reads the house from this member.
    currHouseId = iHouseId;
    LoadAllOrnaments(false);
}

void OrnamentManager::LoadAllOrnaments(bool iPlayAnim) {
    (void)iPlayAnim;
    // Everything shown or on its way is superseded by the placed ornaments.
    for (auto& [slot, model] : ornamentDic) {
        engine::Destroy(model.Get());
    }
    ornamentDic.clear();
    _tickets.clear();
    if (engine::Transform* root = EnsureRoot()) {
        // Also catches children that ornamentDic no longer lists. The rising index relies on
        // Destroy leaving the child in place for now; if it were detached at once, every second
        // child would be skipped.
        for (std::size_t i = 0; i < root->ChildCount(); ++i) {
            engine::Destroy(&root->GetChild(i)->GetGameObject());
        }
    }
    HouseInfo* info = HouseController::GetHouseInfo(currHouseId, true);
    if (info == nullptr) {
        I("LoadAllOrnaments():house {0} has no record, no ornaments shown", currHouseId);
        return;
    }
    const int houseId = info->HouseId();
    const std::size_t slots = GetSlotTypes(houseId).size();
    EnsureLoader();
    bool queued = false;
    // A bad entry is skipped, never erased: the saved record stays as it is.
    for (const auto& [slot, id] : info->OrnamentIds()) {
        const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(id);
        if (row == nullptr) {
            E("LoadAllOrnaments():house {0} slot {1} places ornament {2}, which has no row",
              houseId, slot, id);
            continue;
        }
        if (row->HouseID != houseId) {
            E("LoadAllOrnaments():house {0} slot {1} places ornament {2} of house {3}", houseId,
              slot, id, row->HouseID);
            continue;
        }
        // With three slots, 0 to 2 pass. The sign is tested before the cast, which would turn -1
        // into a huge number.
        if (slot < 0 || static_cast<std::size_t>(slot) >= slots) {
            E("LoadAllOrnaments():house {0} places ornament {1} in slot {2}, beyond its {3} slots",
              houseId, id, slot, slots);
            continue;
        }
        // Copies for the callback, which runs later and must not depend on the record still
        // holding this entry.
        const int index = slot;
        const int ornamentId = id;
        const std::uint64_t ticket = NewTicket(index);
        _loader->Add(kBundle, row->ModelName,
                     [this, index, ticket, ornamentId](bool ok, const engine::AssetPtr& asset) {
                         Arrive(index, ticket, ok, asset.get(), ornamentId, "LoadAllOrnaments()");
                     });
        queued = true;
    }
    // The loader is started once, after all requests were added, and not at all when no entry
    // passed the checks.
    if (queued) {
        _loader->LoadAsync();
    }
}

void OrnamentManager::PreviewOrnaments(int iPosIndex, int iOrnamentId) {
    const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(iOrnamentId);
    // Comes before the row check, so an unknown ornament leaves the slot empty. It must also come
    // before NewTicket, because it erases the slot's ticket and the new load would then be dropped
    // on arrival.
    DropSlot(iPosIndex);
    if (row == nullptr) {
        E("PreviewOrnaments():ornament {0} has no row (slot {1})", iOrnamentId, iPosIndex);
        return;
    }
    EnsureLoader();
    const std::uint64_t ticket = NewTicket(iPosIndex);
    _loader->Add(kBundle, row->ModelName,
                 [this, iPosIndex, ticket, iOrnamentId](bool ok, const engine::AssetPtr& asset) {
                     Arrive(iPosIndex, ticket, ok, asset.get(), iOrnamentId, "PreviewOrnaments()");
                 });
    _loader->LoadAsync();
}

void OrnamentManager::Arrive(int iIndex, std::uint64_t iTicket, bool iSuccess,
                             const engine::Asset* iAsset, int iOrnamentId, const char* iMethod) {
    const auto it = _tickets.find(iIndex);
    if (it == _tickets.end() || it->second != iTicket) {
        return;  // a newer request for the slot, a reload or a clear came first
    }
    // Erased before the outcome is looked at, so a failed load leaves no ticket behind either.
    _tickets.erase(it);
    const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(iOrnamentId);
    const std::string what = std::string(kBundle) + "/" +
                             (row != nullptr ? row->ModelName : std::to_string(iOrnamentId));
    if (!iSuccess) {
        E("{0}:model {1} of ornament {2} did not load; house {3} slot {4} stays empty", iMethod,
          what, iOrnamentId, currHouseId, iIndex);
        return;
    }
    engine::GameObject* model =
        TemplateAsset::FromAsset("OrnamentManager", iAsset, what, EnsureRoot(), iMethod);
    if (model == nullptr) {
        return;
    }
    if (row != nullptr) {
        // LoadOneOrnaments compares this name to tell whether the requested model is already
        // shown.
        model->SetName(row->ModelName);
    }
    ornamentDic[iIndex] = model;
}

void OrnamentManager::LoadOneOrnaments(int iIndex, int iId) {
    const auto row = EntityData_OrnamentCfgMgr::Instance().GetDataByID(iId);
    if (row == nullptr) {
        E("LoadOneOrnaments():ornament {0} has no row (house {1} slot {2})", iId, currHouseId,
          iIndex);
        return;
    }
    // Checked before DropSlot, so a model that is already right is kept instead of being destroyed
    // and loaded again.
    if (engine::GameObject* shown = GetOneOrnament(iIndex)) {
        if (shown->Name().find(row->ModelName) != std::string::npos) {
            E("LoadOneOrnaments 同建筑ID，无需重复加载");
            return;
        }
    }
    // Besides the old model this drops the slot's ticket, so an asynchronous load still under way
    // cannot replace the model made here.
    DropSlot(iIndex);
    EnsureLoader();
    engine::GameObject* model =
        TemplateAsset::Make("OrnamentManager", kBundle, row->ModelName, EnsureRoot(), _loader.get(),
                            "LoadOneOrnaments()");
    if (model == nullptr) {
        return;
    }
    model->SetName(row->ModelName);
    ornamentDic[iIndex] = model;
}

engine::GameObject* OrnamentManager::GetOneOrnament(int iIndex) const {
    const auto it = ornamentDic.find(iIndex);
    engine::GameObject* model = it != ornamentDic.end() ? it->second.Get() : nullptr;
    // A model marked for destruction can still be reachable through its handle, so it is counted
    // as absent.
    return model != nullptr && !model->IsDestroyRequested() ? model : nullptr;
}

void OrnamentManager::ClearOrnaments() {
    // Reads the handle directly instead of calling EnsureRoot, so a teardown does not create a
    // root. The root itself stays and only its children go.
    if (engine::GameObject* root = _root.Get()) {
        engine::Transform& t = root->GetTransform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            engine::Destroy(&t.GetChild(i)->GetGameObject());
        }
    }
    if (_loader) {
        // Leaves _loader empty; EnsureLoader gets another one when the next load needs it.
        engine::AssetLoader::Recycle(std::move(_loader));
    }
    ornamentDic.clear();
    _tickets.clear();
}

}  // namespace hx
