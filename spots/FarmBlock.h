// A farm block: a grid of fields worked by one farmer. Least form: its house, its index, its
// farmer and birth point, its mark and the planting a farmer's plant task asks for; the fields'
// grid, the marks' icons and the harvest come with the farm.
#pragma once

#include <memory>

#include <glm/glm.hpp>

#include "data/config/EntityData_CropsCfg.h"
#include "spots/Crop.h"
#include "spots/UFarmBlockData.h"
#include "spots/WorkPlace.h"

namespace hx {

class FarmField;

class FarmBlock : public WorkPlace {
  public:
    // Where the block's mark stands: its centre at the mark height.
    glm::vec3 GetMarkPos() const;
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
