// A crop on a farm field: a component on each crop model. Its growth stage follows from the
// block's harvest record (begin time, friends' waterings) and the three stage times of its row;
// while growing it works the stage out every frame and reports it to its block.
// Least form: the growth model, binding and the per-frame report; harvesting and the tap test
// come with the farm.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>

#include "core/ClassExtension.h"
#include "data/config/EntityData_CropsCfg.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "spots/UFarmBlockData.h"

namespace hx {

class FarmField;

enum class GrowthStage : int { None = 0, Growth = 1, Maturity = 2, Ripening = 3 };

class Crop : public engine::Component {
  public:
    using MaturedCallback = std::function<void(hx::GrowthStage, FarmField*,
                                               const std::shared_ptr<EntityData_CropsCfg>&)>;

    // Seconds a friend's watering brings a crop forward.
    static constexpr int FRIEND_WATER_BUFFTIME = 600;

    // The stage reached iNow (Unix seconds) by a crop begun at iBeginTime with iWateringCount
    // friends' waterings; oElapsed gets the seconds counted. None without a row.
    static hx::GrowthStage GetCropGrowthStage(const EntityData_CropsCfg* iRow,
                                              std::int64_t iBeginTime, int iWateringCount,
                                              std::int64_t iNow, std::int64_t& oElapsed);
    // The stage with the model's height offset and scale: None (offset 0, scale 1) without a
    // block record, without a harvest record or before a begin time; with iAutoGrowth the two
    // follow the stage's progress. iNow defaults to the current Unix time.
    static hx::GrowthStage GetCropGrowthStage(const EntityData_CropsCfg* iRow,
                                              const UFarmBlockData* iBlockData, float& oOffsetY,
                                              float& oScale, bool iAutoGrowth,
                                              std::int64_t iNow = -1);

    std::shared_ptr<EntityData_CropsCfg> Data;
    std::shared_ptr<UFarmBlockData> UBlockData;
    bool IsSelf = true;
    bool IsGrowthStarting = false;
    bool StartHarvest = false;
    hx::GrowthStage GrowthStage = hx::GrowthStage::Growth;
    bool AutoGrowth = false;

    int ID() const { return Data != nullptr ? Data->ID : -1; }
    int HouseId() const { return _houseId; }
    FarmField* Field() const;

    void InitByData(std::shared_ptr<EntityData_CropsCfg> iRow, int iHouseId, FarmField* iField,
                    MaturedCallback iOnMatured, std::shared_ptr<UFarmBlockData> iBlockData,
                    bool iIsSelf);
    void StartGrowth() { IsGrowthStarting = true; }
    // One growth update: works the stage out, reports a stage above None, places the model.
    void UpdateGrowThInfo();
    hx::GrowthStage GetCurGrowthStage();
    void ResetPos();

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(AutoGrowth);
        v.Property(
            "GrowthStage", [this] { return static_cast<int>(GrowthStage); },
            [this](int x) { GrowthStage = static_cast<hx::GrowthStage>(x); });
    }

  protected:
    void Update() override;

  private:
    int _houseId = -1;
    float _curScale = 1.0f;
    float _curPosOffsetY = 0.0f;
    MaturedCallback _onMatured;
    engine::Handle<engine::Component> _field;
};

}  // namespace hx
