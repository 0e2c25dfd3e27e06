// One field of a farm block: where a crop is planted (its Origin marker) and the block's record.
// Least form: planting and the centre the farmer sows at; the corners, the grid, the model swap
// at a stage change, harvesting and the tap come with the farm.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "spots/UFarmBlockData.h"

namespace hx {

class Crop;
class FarmBlock;

class FarmField : public engine::Component {
  public:
    engine::Handle<engine::Transform> Origin;
    // The four corners: LB the minimum, RT the maximum corner.
    engine::Handle<engine::Transform> LB;
    engine::Handle<engine::Transform> RB;
    engine::Handle<engine::Transform> RT;
    engine::Handle<engine::Transform> LT;
    bool IsSelf = true;
    int HouseId = -1;
    int FieldIndex = -1;
    int FarmerId = -1;
    std::shared_ptr<UFarmBlockData> UData;

    hx::Crop* Crop() const;
    FarmBlock* Block() const;
    void Block(FarmBlock* iBlock);
    // The world position of Origin (the field's own position without one).
    glm::vec3 CenterPos() const;
    // Puts the crop under Origin at the height offset and scale, updates it once and starts its
    // growth; a field without Origin logs and plants nothing.
    void Plant(hx::Crop* iCrop, float iOffsetY, float iScale);

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Origin);
        HX_FIELD(LB);
        HX_FIELD(RB);
        HX_FIELD(RT);
        HX_FIELD(LT);
    }

  private:
    engine::Handle<engine::Component> _crop;
    engine::Handle<engine::Component> _farmBlock;
};

}  // namespace hx
