// A farm block: a grid of fields worked by one farmer. Least form: its house, its index and the
// planting a farmer's plant task asks for; the fields' grid, the farmer, the marks and the
// harvest come with the farm.
#pragma once

#include <memory>

#include "data/config/EntityData_CropsCfg.h"
#include "engine/scene/Component.h"
#include "spots/Crop.h"
#include "spots/UFarmBlockData.h"

namespace hx {

class FarmField;

class FarmBlock : public engine::Component {
  public:
    int HouseId = -1;
    int Index = -1;
    std::shared_ptr<UFarmBlockData> UData;

    // The growth report of the block's crops; keeps the stage reported last (the model swap and
    // the marks that follow a stage change come with the farm).
    void OnCropMatured(GrowthStage iStage, FarmField* iField,
                       const std::shared_ptr<EntityData_CropsCfg>& iRow);
    GrowthStage LastReportedStage() const { return _lastReported; }
    // Plants the crop on the field.
    void Plant(FarmField* iField, Crop* iCrop, float iOffsetY, float iScale);

  private:
    GrowthStage _lastReported = GrowthStage::None;
};

}  // namespace hx
