// One field of a farm block: a component on the field template. It knows its planting point
// (Origin) and its four corners, its grid cell, the farmer working it and its crop, restores the
// crop of the block's saved record, swaps the crop's model as it grows, pops its share of a
// harvest, and opens the farmer dispatch panel when the player taps it while it has no crop or
// a young one.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include <glm/glm.hpp>

#include "data/config/EntityData_CropsCfg.h"
#include "engine/assets/AssetLoader.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/Transform.h"
#include "spots/Crop.h"
#include "spots/SpotUtil.h"
#include "spots/UFarmBlockData.h"

namespace hx {

class FarmBlock;

class FarmField : public engine::Component {
  public:
    // Crop models are looked up in every bundle, as the plant task does (the shipped ones are in
    // "crops_prefab").
    static constexpr const char* kCropBundle = "";

    engine::Handle<engine::Transform> Origin;
    // The four corners: LB the minimum, RT the maximum corner.
    engine::Handle<engine::Transform> LB;
    engine::Handle<engine::Transform> RB;
    engine::Handle<engine::Transform> RT;
    engine::Handle<engine::Transform> LT;
    bool IsSelf = true;
    int HouseId = -1;
    int FieldIndex = -1;
    int WIndex = -1;
    int LIndex = -1;
    int FarmerId = -1;
    std::shared_ptr<UFarmBlockData> UData;

    hx::Crop* Crop() const;
    FarmBlock* Block() const;
    void Block(FarmBlock* iBlock);
    int BlockIndex() const;
    hx::GrowthStage GrowthStage() const;
    // The world position of Origin (the field's own position without one).
    glm::vec3 CenterPos() const;
    glm::vec3 MinPos() const;
    glm::vec3 MaxPos() const;
    // RT - LB on x and z, from world positions.
    glm::vec2 Size() const;
    // The corner nearest to the position (missing corners skipped, a tie keeps the earlier);
    // the origin without LB.
    glm::vec3 GetClosePos(const glm::vec3& iPos) const;

    // Binds the field to its block and restores the crop the block's record holds.
    void InitByHarvestInfo(int iHouseId, FarmBlock* iBlock, int iFieldIndex,
                           Crop::MaturedCallback iOnMatured, std::shared_ptr<UFarmBlockData> iData,
                           bool iIsSelf);
    // Grid cell (w, l): the field sits at its cell within the block object.
    void InitPos(int iW, int iL);
    static bool IsCropExist(const UFarmBlockData* iData);
    // Puts the crop under Origin at the height offset and scale, updates it once and starts its
    // growth; a field without Origin logs and plants nothing.
    void Plant(hx::Crop* iCrop, float iOffsetY, float iScale);
    // Replaces the crop by the model of the stage.
    void ResetCrop(const std::shared_ptr<EntityData_CropsCfg>& iRow, hx::GrowthStage iStage);
    void ResetGrowthStage();
    void RemoveCrop();
    // Pops the shares (display only) and removes the crop; nothing unless a crop grows here.
    void Harvest(const std::string& iGold, int iMaterial);
    void ShowFarmersUi();
    void StartRelease();

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(Origin);
        HX_FIELD(LB);
        HX_FIELD(RB);
        HX_FIELD(RT);
        HX_FIELD(LT);
    }

  protected:
    void Update() override;
    void OnDestroy() override;

  private:
    // Loads and binds the model of the stage; none (logged with iWhat) when it cannot.
    hx::Crop* MakeCrop(const std::shared_ptr<EntityData_CropsCfg>& iRow, const std::string& iModel,
                       const char* iWhat);

    engine::Handle<engine::Component> _crop;
    engine::Handle<engine::Component> _farmBlock;
    Crop::MaturedCallback _onMatured;
    std::unique_ptr<engine::AssetLoader> _loader;
    bool _released = false;
    spot_util::TapGesture _tap;
};

}  // namespace hx
