// A resource station in the house scene: a tree or a stone that workers chop, and the pile it
// leaves once felled. Shows its record's state (standing with its hit-point bar, pile, gone),
// holds the two stand points where workers work, plays its reactions and loads its models. The
// station manager owns the record and decides every state change.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "core/WaitTimeManager.h"
#include "data/save/ResourceStationData.h"
#include "engine/anim/Animator.h"
#include "engine/base/Object.h"
#include "engine/physics/BoxCollider.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "tasks/WorkShop.h"

namespace engine {
class AssetLoader;
}  // namespace engine

namespace hx {

class IWorker;

class ResourceStation : public engine::Component {
  public:
    static constexpr const char* kBundle = "resourcestation_prefab";

    ResourceStation();
    ~ResourceStation() override;

    engine::Handle<engine::GameObject> canvas;
    engine::Handle<engine::GameObject> Selected;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::GameObject> smoke;
    float r = 0.5f;
    engine::Handle<engine::GameObject> Root;
    engine::Handle<engine::GameObject> Station;
    engine::Handle<engine::GameObject> Resource;
    engine::Handle<engine::GameObject> modelStation;
    engine::Handle<engine::GameObject> modelResource;
    engine::Handle<engine::ui::Text> txt_progress;
    engine::Handle<engine::ui::Image> img_progress;
    engine::Handle<engine::BoxCollider> selfCollider;

    std::vector<WorkPoint> standPoints;
    int priorityWeight = 0;
    float curProgress = 1.0f;
    float progressTime = 0.0f;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(canvas);
        HX_FIELD(Selected);
        HX_FIELD(anim);
        HX_FIELD(smoke);
        HX_FIELD(r);
        HX_FIELD(Root);
        HX_FIELD(Station);
        HX_FIELD(Resource);
        HX_FIELD(modelStation);
        HX_FIELD(modelResource);
        HX_FIELD(txt_progress);
        HX_FIELD(img_progress);
        HX_FIELD(selfCollider);
    }

    ResourceWorkState StationState() const { return _stationState; }
    // Shows a state; the state already shown changes nothing.
    void StationState(ResourceWorkState iState);
    ResourceStationData* Info() const { return _info.get(); }
    // Shows a record (the same object the manager holds): models reloaded for another station,
    // its state shown, text and bar updated.
    void UpdateUI(std::shared_ptr<ResourceStationData> iInfo);
    void InitPrefab();
    // Moves the station and places its two stand points.
    void UpdatePos(const glm::vec3& iPos);
    glm::vec3 GetCollectPos() const;
    // Registers the worker at a stand point and returns where it must stand.
    glm::vec3 Enter(IWorker* iWorker);
    void Leave(IWorker* iWorker);
    // Empties both stand points and returns who was registered (point 0 first).
    std::vector<IWorker*> RepatriateAllWorker();
    // Whether the collectors already registered leave something of the pile.
    bool CanCollect() const;
    int hasEmpteyStandPos() const;
    void PlayAnimWaggle();
    void PlayAnimGetResource();
    void PlayShoW();
    void HideSelected();
    void UpWeight(int iWeight);

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void ApplyModelState();
    void Play(const char* iClip);
    static void SetActive(const engine::Handle<engine::GameObject>& iGo, bool iActive);

    ResourceWorkState _stationState = ResourceWorkState::NONE;
    std::shared_ptr<ResourceStationData> _info;
    std::unique_ptr<engine::AssetLoader> _assetLoader;
    WaitTimeManager::WaitHandle _waitLoadCall;
    // Grows on every model reload, so the completions of an earlier load do nothing.
    std::shared_ptr<int> _loadToken = std::make_shared<int>(0);
};

}  // namespace hx
