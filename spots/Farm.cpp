#include <cmath>

#include "core/LoggingBehaviour.h"
#include "core/TimeUtil.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "spots/Crop.h"
#include "spots/FarmBlock.h"
#include "spots/FarmField.h"
#include "spots/FishPoint.h"

namespace hx {

hx::GrowthStage Crop::GetCropGrowthStage(const EntityData_CropsCfg* iRow, std::int64_t iBeginTime,
                                         int iWateringCount, std::int64_t iNow,
                                         std::int64_t& oElapsed) {
    oElapsed =
        iNow + static_cast<std::int64_t>(iWateringCount) * FRIEND_WATER_BUFFTIME - iBeginTime;
    if (iRow == nullptr) {
        return hx::GrowthStage::None;
    }
    // Each stage time counts from the begin time; they are not added up.
    if (oElapsed >= iRow->RipeningTime) {
        return hx::GrowthStage::Ripening;
    }
    if (oElapsed >= iRow->MaturityTime) {
        return hx::GrowthStage::Maturity;
    }
    if (oElapsed >= iRow->GrowthTime) {
        return hx::GrowthStage::Growth;
    }
    return hx::GrowthStage::None;
}

hx::GrowthStage Crop::GetCropGrowthStage(const EntityData_CropsCfg* iRow,
                                         const UFarmBlockData* iBlockData, float& oOffsetY,
                                         float& oScale, bool iAutoGrowth, std::int64_t iNow) {
    oOffsetY = 0.0f;
    oScale = 1.0f;
    if (iRow == nullptr || iBlockData == nullptr || iBlockData->HarvestInfo == nullptr ||
        iBlockData->HarvestInfo->BeginTime <= 0) {
        return hx::GrowthStage::None;
    }
    const std::int64_t now = iNow >= 0 ? iNow : TimeUtil::GetTimeStamp();
    std::int64_t elapsed = 0;
    const hx::GrowthStage stage = GetCropGrowthStage(iRow, iBlockData->HarvestInfo->BeginTime,
                                                     iBlockData->WateringCount, now, elapsed);
    // The progress is divided by the next stage's time itself (not the stage's length); a
    // time of 0 in the row gives no progress instead of a division by zero.
    auto progress = [elapsed](double from, int over) {
        return over > 0 ? static_cast<float>((static_cast<double>(elapsed) - from) / over) : 0.0f;
    };
    switch (stage) {
        case hx::GrowthStage::Growth:
            oOffsetY = iRow->GrowthOffsetY;
            oScale = iRow->GrowthScale;
            if (iAutoGrowth) {
                const float c = progress(iRow->GrowthTime, iRow->MaturityTime);
                oOffsetY += c * (iRow->MaturityOffsetY - iRow->GrowthOffsetY);
                oScale += c * (iRow->MaturityScale - iRow->GrowthScale);
            }
            break;
        case hx::GrowthStage::Maturity:
            oOffsetY = iRow->MaturityOffsetY;
            oScale = iRow->MaturityScale;
            if (iAutoGrowth) {
                const float c = progress(static_cast<double>(iRow->MaturityTime) + iRow->GrowthTime,
                                         iRow->RipeningTime);
                oOffsetY += c * (iRow->RipeningOffsetY - iRow->MaturityOffsetY);
                oScale += c * (iRow->RipeningScale - iRow->MaturityScale);
            }
            break;
        case hx::GrowthStage::Ripening:
            oOffsetY = iRow->RipeningOffsetY;
            oScale = iRow->RipeningScale;
            break;
        case hx::GrowthStage::None:
            break;
    }
    return stage;
}

FarmField* Crop::Field() const {
    return dynamic_cast<FarmField*>(_field.Get());
}

void Crop::InitByData(std::shared_ptr<EntityData_CropsCfg> iRow, int iHouseId, FarmField* iField,
                      MaturedCallback iOnMatured, std::shared_ptr<UFarmBlockData> iBlockData,
                      bool iIsSelf) {
    Data = std::move(iRow);
    _houseId = iHouseId;
    _field = engine::Handle<engine::Component>(iField);
    _onMatured = std::move(iOnMatured);
    UBlockData = std::move(iBlockData);
    IsSelf = iIsSelf;
}

hx::GrowthStage Crop::GetCurGrowthStage() {
    _curScale = 1.0f;
    _curPosOffsetY = 0.0f;
    if (UBlockData == nullptr) {
        return GrowthStage;
    }
    return GetCropGrowthStage(Data.get(), UBlockData.get(), _curPosOffsetY, _curScale, AutoGrowth);
}

void Crop::UpdateGrowThInfo() {
    const hx::GrowthStage stage = GetCurGrowthStage();
    if (stage > hx::GrowthStage::None && _onMatured) {
        _onMatured(stage, Field(), Data);
    }
    ResetPos();
}

void Crop::ResetPos() {
    if (AutoGrowth) {
        GetTransform()->SetLocalPosition(glm::vec3(0.0f, _curPosOffsetY, 0.0f));
        GetTransform()->SetLocalScale(glm::vec3(_curScale));
    }
}

void Crop::Update() {
    if (IsGrowthStarting && !StartHarvest) {
        UpdateGrowThInfo();
    }
}

hx::Crop* FarmField::Crop() const {
    return dynamic_cast<hx::Crop*>(_crop.Get());
}

FarmBlock* FarmField::Block() const {
    return dynamic_cast<FarmBlock*>(_farmBlock.Get());
}

void FarmField::Block(FarmBlock* iBlock) {
    _farmBlock = engine::Handle<engine::Component>(iBlock);
}

glm::vec3 FarmField::CenterPos() const {
    const engine::Transform* origin = Origin.Get();
    return origin != nullptr ? origin->Position() : GetTransform()->Position();
}

void FarmField::Plant(hx::Crop* iCrop, float iOffsetY, float iScale) {
    engine::Transform* origin = Origin.Get();
    if (origin == nullptr) {
        LoggingBehaviour::E(this, "Plant():当前农田没有设置根结点!");
        return;
    }
    if (iCrop == nullptr) {
        return;
    }
    _crop = engine::Handle<engine::Component>(iCrop);
    iCrop->GetTransform()->SetParent(origin, false);
    iCrop->GetTransform()->SetLocalPosition(glm::vec3(0.0f, iOffsetY, 0.0f));
    iCrop->GetTransform()->SetLocalScale(glm::vec3(iScale));
    iCrop->UpdateGrowThInfo();
    iCrop->StartGrowth();
}

void FarmBlock::OnCropMatured(hx::GrowthStage iStage, FarmField* iField,
                              const std::shared_ptr<EntityData_CropsCfg>& iRow) {
    (void)iField;
    (void)iRow;
    _lastReported = iStage;
}

void FarmBlock::Plant(FarmField* iField, Crop* iCrop, float iOffsetY, float iScale) {
    if (iField != nullptr) {
        iField->Plant(iCrop, iOffsetY, iScale);
    }
}

bool FishPoint::RockYuLou() {
    engine::GameObject* basket = YuLou.Get();
    engine::Animator* animator =
        basket != nullptr ? basket->GetComponent<engine::Animator>() : nullptr;
    if (animator == nullptr) {
        return false;
    }
    animator->Rebind();
    return true;
}

}  // namespace hx
