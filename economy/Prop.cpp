/*
 * Loads a bag's model, logs its appearance and turns a tap into a panel. init finds the row and
 * queues the load; OnModelLoaded puts the model under box, hands its collider over and sets type.
 * Until then type is None, which keeps OnReleased from taking taps. Update passes on the hits of a
 * release, and a hit on box opens the panel and then gives the bag up to the station manager.
 */
#include "economy/Prop.h"

#include <optional>

#include "core/AudioManager.h"
#include "core/LoggingBehaviour.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_BuildingResCfgMgr.h"
#include "data/const/ConstValue.h"
#include "economy/UIGemGoldBagLayer.h"
#include "engine/physics/BoxCollider.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/template/Template.h"
#include "platform/QelSdk.h"
#include "tasks/ResourceStationManager.h"
#include "world/BuildingManager.h"
#include "world/ReleaseTap.h"

namespace hx {

namespace {

// Picks the name to log for a bag's appearance (iClick false) or its tap (iClick true), with
// separate names for bags in an event scene. Null means nothing is logged: the speed-up fruit has
// a name for the tap only, and a type outside the enum reaches the last return.
const char* BagEventName(BagType iType, bool iClick) {
    const bool event = BuildingManager::Instance().isEventScene;
    switch (iType) {
        case BagType::Gold:
            if (iClick) {
                return event ? "event_coins_bag_click" : "coins_bag_click";
            }
            return event ? "event_coins_bag_event" : "coins_bag_event";
        case BagType::Gem:
            if (iClick) {
                return event ? "event_gems_bag_click" : "gems_bag_click";
            }
            return event ? "event_gems_bag_event" : "gems_bag_event";
        case BagType::SpeedUp:
            return iClick ? "speed_up_fruit_click" : nullptr;
        case BagType::None:
            break;
    }
    return nullptr;
}

}  // namespace

Prop::Prop() = default;

Prop::~Prop() = default;

void Prop::init(int iPropId) {
    _propId = iPropId;
    const auto row = EntityData_BuildingResCfgMgr::Instance().GetDataByID(iPropId);
    if (row == nullptr) {
        // A bag without a row would lie there invisible, holding one of the three places.
        LoggingBehaviour::E(this, "init():no building-resource row {0}", iPropId);
        GetGameObject()->GetScene().Destroy(GetGameObject());
        return;
    }
    if (!_loader) {
        _loader = engine::AssetLoader::Allocate();
    }
    // The load may complete when the bag is gone, so the callback holds no bare pointer: it checks
    // that _alive still exists and then asks the handle for the object.
    const std::weak_ptr<int> alive = _alive;
    engine::Handle<Prop> self(this);
    const int resType = row->ResType;
    _loader->Add(kBundle, row->ModelName,
                 [alive, self, resType](bool iOk, const engine::AssetPtr& iAsset) {
                     if (alive.expired()) {
                         return;
                     }
                     if (Prop* prop = self.Get()) {
                         prop->OnModelLoaded(iOk, iAsset, resType);
                     }
                 });
    _loader->LoadAsync();
}

// A failed load, an empty asset, a template that does not parse and a failed instantiation all end
// as a null instance, so one branch below handles them.
void Prop::OnModelLoaded(bool iOk, const engine::AssetPtr& iAsset, int iResType) {
    engine::GameObject* holder = box.Get();
    if (holder == nullptr) {
        return;
    }
    std::optional<engine::Template> tpl;
    if (iOk && iAsset != nullptr) {
        tpl = engine::Template::Parse(iAsset->Bytes());
    }
    engine::GameObject* instance =
        tpl ? engine::Instantiate(*tpl, holder->GetScene(), &holder->GetTransform()) : nullptr;
    if (instance == nullptr) {
        // No model to show: the bag leaves rather than lying there unseen.
        // (Destroyed at the end of the frame: this runs inside the loader's completion.)
        LoggingBehaviour::E(this, "init():bag model of {0} failed to load", _propId);
        GetGameObject()->GetScene().Destroy(GetGameObject());
        return;
    }
    auto* collider = instance->GetComponent<engine::BoxCollider>();
    // Raises the model by half its collider's height: a height of 2 gives y = 1, and no collider
    // gives 0. It is read here because ResetCollider destroys that collider.
    const float height = collider != nullptr ? collider->Size().y : 0.0f;
    instance->GetTransform().SetLocalPosition(glm::vec3(0.0f, height * 0.5f, 0.0f));
    const glm::vec3 scale = instance->GetTransform().LocalScale();
    ResetCollider(collider, scale.x, scale.y, scale.z);
    model = engine::Handle<engine::GameObject>(instance);
    // Set only once the model and the collider are in place, since this is what lets OnReleased
    // accept a tap.
    type = static_cast<BagType>(iResType);
    if (const char* name = BagEventName(type, false)) {
        QelSdk::logEvent(name);
    }
}

void Prop::ResetCollider(engine::BoxCollider* iCollider, float iX, float iY, float iZ) {
    engine::GameObject* holder = box.Get();
    auto* own = holder != nullptr ? holder->GetComponent<engine::BoxCollider>() : nullptr;
    if (iCollider == nullptr || own == nullptr) {
        return;
    }
    const glm::vec3 centre = iCollider->Centre();
    const glm::vec3 size = iCollider->Size();
    own->SetCentre(glm::vec3(centre.x, size.y * 0.5f, centre.z));
    // The model's scale does not act on box, so it is multiplied in: a size of 2 at scale 1.5
    // becomes 3.
    own->SetSize(glm::vec3(iX * size.x, iY * size.y, iZ * size.z));
    engine::DestroyImmediate(iCollider);
}

void Prop::AutoClick() {
    auto data = std::make_shared<UIGemGoldBagLayerData>();
    data->type = type;
    UIMgr::OpenPanel(UIGemGoldBagLayer::NAME, data, PanelLevel::Common);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/click_btn");
    }
    if (const char* name = BagEventName(type, true)) {
        QelSdk::logEvent(name);
    }
}

void Prop::Remove() {
    ResourceStationManager::Instance().RemoveProp(GetGameObject()->InstanceId());
}

void Prop::OnReleased(const std::vector<engine::RaycastHit>& iHits) {
    // Until its model is there the bag is not shown, so it takes no tap.
    if (type == BagType::None || box.Get() == nullptr) {
        return;
    }
    for (const engine::RaycastHit& hit : iHits) {
        // All hits are tested, not just the nearest, so an object in front of the bag does not
        // block the tap.
        if (hit.collider->GetGameObject() == box.Get() && ConstValue::TOUCHED_ANIMALS) {
            // AutoClick reads type and so comes before Remove, which gives the bag up; the loop
            // must not go on after that.
            AutoClick();
            Remove();
            return;
        }
    }
}

void Prop::Update() {
    std::vector<engine::RaycastHit> hits;
    if (ReleaseTap::ReleasedHits(hits)) {
        OnReleased(hits);
    }
}

void Prop::OnDestroy() {
    // There is no loader when init was never called or found no row.
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

}  // namespace hx
