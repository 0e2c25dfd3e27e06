// A bag lying on the island where a station fell: a coin bag, a gem bag or a speed-up fruit.
// init loads the bag's model (its building-resource row names it) under the tappable holder
// `box`, whose box collider takes the model's; a tap on the holder (not a drag) opens the bag
// panel for its kind and takes the bag off the island.
#pragma once

#include <memory>
#include <vector>

#include "engine/assets/AssetLoader.h"
#include "engine/base/Object.h"
#include "engine/physics/RaycastHit.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"

namespace engine {
class BoxCollider;
class GameObject;
}  // namespace engine

namespace hx {

// The kind of bag: the ResType of its building-resource row.
enum class BagType { None = 0, Gold = 91, Gem = 92, SpeedUp = 93 };

class Prop : public engine::Component {
  public:
    static constexpr const char* kBundle = "resourcestation_prefab";

    engine::Handle<engine::GameObject> box;
    engine::Handle<engine::GameObject> model;
    BagType type = BagType::None;

    Prop();
    ~Prop() override;

    // Loads the model of the building-resource row iPropId under `box` (on a later frame).
    void init(int iPropId);
    int PropId() const { return _propId; }
    // Moves the model's box collider onto `box`, scaled, and drops the model's own.
    void ResetCollider(engine::BoxCollider* iCollider, float iX, float iY, float iZ);
    // Opens the bag panel for this bag's kind.
    void AutoClick();
    // The tap test of one frame over the hits of this frame's release, nearest first.
    void OnReleased(const std::vector<engine::RaycastHit>& iHits);

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(box);
        HX_FIELD(model);
    }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    void OnModelLoaded(bool iOk, const engine::AssetPtr& iAsset, int iResType);
    // Takes this bag off the island (the station manager forgets and destroys it).
    void Remove();

    int _propId = 0;
    std::unique_ptr<engine::AssetLoader> _loader;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
};

}  // namespace hx
