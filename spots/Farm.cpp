/*
 * Works out how far a farm crop has grown, keeps the matching model planted on its field, and
 * opens the worker panel when a field or plant mark is tapped. A field makes a crop model from the
 * block's record, binds it and plants it; from then on the crop recomputes its stage each frame
 * and passes it to a callback. Field and crop share one block record, so a change to it shows at
 * the crop's next update. They point at each other through handles that are resolved at each use
 * and may give null. A crop must be bound before it is planted, because planting runs its first
 * update.
 */
#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "core/Format.h"
#include "core/LoggingBehaviour.h"
#include "core/PanelLevel.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_CropsCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/RaycastHit.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "progression/GuideManager.h"
#include "spots/Crop.h"
#include "spots/FarmBlock.h"
#include "spots/FarmField.h"
#include "spots/FarmPlantMark.h"
#include "spots/SpotMark.h"
#include "spots/SpotUtil.h"
#include "workers/UISpecialDispatchLayer.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

// Tests the thresholds from the latest stage down, so the first one reached wins. With stage times
// 60, 300 and 900, a crop begun at 1000 with one watering has 1100 + 600 - 1000 = 700 seconds at
// time 1100, which is Maturity.
hx::GrowthStage Crop::GetCropGrowthStage(const EntityData_CropsCfg* iRow, std::int64_t iBeginTime,
                                         int iWateringCount, std::int64_t iNow,
                                         std::int64_t& oElapsed) {
    // Widened before multiplying, so a large count cannot overflow int. Computed ahead of the row
    // check, so oElapsed is written on every path.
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
    // Also reached with a negative elapsed time, when the begin time still lies ahead of iNow.
    return hx::GrowthStage::None;
}

hx::GrowthStage Crop::GetCropGrowthStage(const EntityData_CropsCfg* iRow,
                                         const UFarmBlockData* iBlockData, float& oOffsetY,
                                         float& oScale, bool iAutoGrowth, std::int64_t iNow) {
    // Set before any return, so a caller that ignores the stage still gets a neutral placement;
    // stage None leaves these values as they are.
    oOffsetY = 0.0f;
    oScale = 1.0f;
    if (iRow == nullptr || iBlockData == nullptr || iBlockData->HarvestInfo == nullptr ||
        iBlockData->HarvestInfo->BeginTime <= 0) {
        return hx::GrowthStage::None;
    }
    const std::int64_t now = iNow >= 0 ? iNow : EarningController::Instance().Now();
    std::int64_t elapsed = 0;
    const hx::GrowthStage stage = GetCropGrowthStage(iRow, iBlockData->HarvestInfo->BeginTime,
                                                     iBlockData->WateringCount, now, elapsed);
    // The progress is divided by the next stage's time itself (not the stage's length); a
    // time of 0 in the row gives no progress instead of a division by zero.
    auto progress = [elapsed](double from, int over) {
        // In the Growth stage, with GrowthTime 100, MaturityTime 400 and 250 seconds elapsed, this
        // gives (250 - 100) / 400 = 0.375, so offset and scale move 37.5% of the way to their
        // Maturity values.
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
        // No stage follows to blend towards, so iAutoGrowth makes no difference here.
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

// Only binds the crop. IsGrowthStarting is left alone, so the frame update stays idle until
// StartGrowth.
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

// Resets the placement, then refills it from the block's record. The result is returned, not
// stored: the GrowthStage member is written by ResetCrop and ResetGrowthStage, and it is the
// answer only when there is no block record.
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
    // Reported on every update while the stage is above None, not just when it changes, so the
    // receiver must cope with the same stage again and again. Field() may be null in the report.
    if (stage > hx::GrowthStage::None && _onMatured) {
        _onMatured(stage, Field(), Data);
    }
    ResetPos();
}

void Crop::ResetPos() {
    // Without AutoGrowth the model keeps the height and scale that Plant gave it.
    if (AutoGrowth) {
        GetTransform()->SetLocalPosition(glm::vec3(0.0f, _curPosOffsetY, 0.0f));
        GetTransform()->SetLocalScale(glm::vec3(_curScale));
    }
}

void Crop::Update() {
    // Clearing IsGrowthStarting or setting StartHarvest stops both the reports and the placement.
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

// Gives -1 without a block, the same WorkIndex that FarmPlantMark puts in its panel data.
int FarmField::BlockIndex() const {
    const FarmBlock* block = Block();
    return block != nullptr ? block->Index : -1;
}

// The stage last stored in the crop, not one worked out now. An empty field gives None, which the
// tap test in Update accepts just as it accepts Growth.
hx::GrowthStage FarmField::GrowthStage() const {
    const hx::Crop* crop = Crop();
    return crop != nullptr ? crop->GrowthStage : hx::GrowthStage::None;
}

glm::vec3 FarmField::CenterPos() const {
    const engine::Transform* origin = Origin.Get();
    return origin != nullptr ? origin->Position() : GetTransform()->Position();
}

glm::vec3 FarmField::MinPos() const {
    return LB.Get() != nullptr ? LB.Get()->Position() : glm::vec3(0.0f);
}

glm::vec3 FarmField::MaxPos() const {
    return RT.Get() != nullptr ? RT.Get()->Position() : glm::vec3(0.0f);
}

// Width along x and depth along z, from two opposite corners. A missing corner counts as the zero
// point, so the size means something only when both are set.
glm::vec2 FarmField::Size() const {
    const glm::vec3 lo = MinPos();
    const glm::vec3 hi = MaxPos();
    return {hi.x - lo.x, hi.z - lo.z};
}

// Compares the distance to each corner that is set. Without LB the answer is the zero point even
// if other corners exist; on a tie the corner earlier in the list stays.
glm::vec3 FarmField::GetClosePos(const glm::vec3& iPos) const {
    if (LB.Get() == nullptr) {
        return glm::vec3(0.0f);
    }
    glm::vec3 best{0.0f};
    float bestDistance = -1.0f;
    for (const engine::Handle<engine::Transform>* corner : {&LB, &RB, &RT, &LT}) {
        if (corner->Get() == nullptr) {
            continue;
        }
        const glm::vec3 p = corner->Get()->Position();
        const float d = glm::length(p - iPos);
        // A negative bestDistance means no corner has been measured yet, so the first one found is
        // always taken.
        if (bestDistance < 0.0f || d < bestDistance) {
            best = p;
            bestDistance = d;
        }
    }
    return best;
}

// A record alone does not make a crop: it must be of the Farm type and name a positive EntityId.
// InitByHarvestInfo relies on this before it reads HarvestInfo.
bool FarmField::IsCropExist(const UFarmBlockData* iData) {
    return iData != nullptr && iData->HarvestInfo != nullptr &&
           iData->HarvestInfo->Type == HarvestType::Farm && iData->HarvestInfo->EntityId > 0;
}

void FarmField::InitByHarvestInfo(int iHouseId, FarmBlock* iBlock, int iFieldIndex,
                                  Crop::MaturedCallback iOnMatured,
                                  std::shared_ptr<UFarmBlockData> iData, bool iIsSelf) {
    // The binding is done before the crop check, so an empty field still knows its block, house
    // and callback when ResetCrop plants on it later.
    Block(iBlock);
    HouseId = iHouseId;
    FieldIndex = iFieldIndex;
    _onMatured = std::move(iOnMatured);
    UData = std::move(iData);
    IsSelf = iIsSelf;
    if (!IsCropExist(UData.get())) {
        return;
    }
    FarmerId = UData->HarvestInfo->WorkerId;
    const auto row = EntityData_CropsCfgMgr::Instance().GetDataByIDAndProduceType(
        UData->HarvestInfo->EntityId, 2);
    if (row == nullptr) {
        LoggingBehaviour::E(this, "InitBySaveData():作物ID不存在!!请检查Excel表数据!(ID:{0})",
                            UData->HarvestInfo->EntityId);
        return;
    }
    float offset = 0.0f;
    float scale = 1.0f;
    // Automatic growth is off here, so offset and scale are the stage's fixed values. The stage
    // picks the model and placement but is not written to the crop's GrowthStage.
    const hx::GrowthStage stage =
        Crop::GetCropGrowthStage(row.get(), UData.get(), offset, scale, false);
    // None shares the Growth model, so a crop that has not reached its first stage time is still
    // shown, at offset 0 and scale 1.
    const std::string& model = stage == hx::GrowthStage::Ripening   ? row->RipeningPrefab
                               : stage == hx::GrowthStage::Maturity ? row->MaturityPrefab
                                                                    : row->Prefab;
    if (hx::Crop* crop = MakeCrop(row, model, "InitBySaveData()")) {
        Plant(crop, offset, scale);
    }
}

// Loads, instantiates and binds a crop model but does not attach it to the field; that is Plant's
// part. Every failure is logged under the caller's name in iWhat and gives null.
hx::Crop* FarmField::MakeCrop(const std::shared_ptr<EntityData_CropsCfg>& iRow,
                              const std::string& iModel, const char* iWhat) {
    // Allocated on first need and kept for the field's later models, until StartRelease or
    // OnDestroy recycles it.
    if (!_loader) {
        _loader = engine::AssetLoader::Allocate();
    }
    const engine::AssetPtr asset = _loader->Load(kCropBundle, iModel);
    std::optional<engine::Template> tpl =
        asset != nullptr ? engine::Template::Parse(asset->Bytes()) : std::nullopt;
    // A failed load or parse leaves tpl empty, so those failures and a failed instantiation all
    // end in the one check below.
    engine::GameObject* go = tpl ? engine::Instantiate(*tpl, *GetScene(), nullptr) : nullptr;
    if (go == nullptr) {
        LoggingBehaviour::E(this, std::string(iWhat) + ":Instantiate Failed!!!(Prefab:{0})",
                            iModel);
        return nullptr;
    }
    auto* crop = go->GetComponent<hx::Crop>();
    if (crop == nullptr) {
        // Nothing refers to the new object yet, so it has to be destroyed here or it would stay in
        // the scene.
        engine::Destroy(go);
        LoggingBehaviour::E(this, std::string(iWhat) + ":没有挂接脚本(Crop)!!!(Prefab:{0})",
                            iModel);
        return nullptr;
    }
    const FarmBlock* block = Block();
    // The field's own HouseId wins unless it is negative: -1 with a block of house 1003 gives
    // 1003, and -1 without a block stays -1.
    const int house = HouseId >= 0 || block == nullptr ? HouseId : block->HouseId;
    Crop::MaturedCallback report = _onMatured;
    // A field that was given no callback reports to its block. The lambda keeps a handle and
    // resolves it at each report, so a block that no longer resolves is skipped.
    if (!report && block != nullptr) {
        engine::Handle<engine::Component> owner(const_cast<FarmBlock*>(block));
        report = [owner](hx::GrowthStage s, FarmField* f,
                         const std::shared_ptr<EntityData_CropsCfg>& r) {
            if (auto* b = dynamic_cast<FarmBlock*>(owner.Get())) {
                b->OnCropMatured(s, f, r);
            }
        };
    }
    // The crop gets the same record object the field holds, so new waterings in it count without
    // binding again.
    crop->InitByData(iRow, house, this, std::move(report), UData, IsSelf);
    return crop;
}

// Places the field by its centre: half a cell plus one whole cell per index. With corners at local
// x -1 and 1 the cell is 2 wide, so iW 3 gives 1 + 6 = 7.
void FarmField::InitPos(int iW, int iL) {
    WIndex = iW;
    LIndex = iL;
    // The cell's size from the template's corners, before the block is placed.
    const glm::vec3 lo = LB.Get() != nullptr ? LB.Get()->LocalPosition() : glm::vec3(0.0f);
    const glm::vec3 hi = RT.Get() != nullptr ? RT.Get()->LocalPosition() : glm::vec3(0.0f);
    const float sx = hi.x - lo.x;
    const float sz = hi.z - lo.z;
    GetTransform()->SetLocalPosition(glm::vec3(sx * 0.5f + sx * static_cast<float>(iW), 0.0f,
                                               sz * 0.5f + sz * static_cast<float>(iL)));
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
    // Set before the update below, whose callback may ask the field for its crop. A crop already
    // held is not destroyed here, which is why ResetCrop calls RemoveCrop first.
    _crop = engine::Handle<engine::Component>(iCrop);
    // Parented first, because the local position and scale that follow count from the new parent.
    iCrop->GetTransform()->SetParent(origin, false);
    iCrop->GetTransform()->SetLocalPosition(glm::vec3(0.0f, iOffsetY, 0.0f));
    iCrop->GetTransform()->SetLocalScale(glm::vec3(iScale));
    // Reports the stage at once instead of a frame later. With AutoGrowth on, it also replaces the
    // offset and scale just set. Growth has not been started on a fresh crop at this point, so a
    // Harvest called from this report does nothing.
    iCrop->UpdateGrowThInfo();
    iCrop->StartGrowth();
}

// Swaps the crop for the model of the given stage, with that stage's fixed height and scale; None
// is treated as Growth. A null row leaves the present crop standing.
void FarmField::ResetCrop(const std::shared_ptr<EntityData_CropsCfg>& iRow,
                          hx::GrowthStage iStage) {
    if (iRow == nullptr) {
        return;
    }
    // The old crop goes before the new one is made, so a model that fails to load leaves the field
    // empty.
    RemoveCrop();
    const std::string& model = iStage == hx::GrowthStage::Ripening   ? iRow->RipeningPrefab
                               : iStage == hx::GrowthStage::Maturity ? iRow->MaturityPrefab
                                                                     : iRow->Prefab;
    const float scale = iStage == hx::GrowthStage::Ripening   ? iRow->RipeningScale
                        : iStage == hx::GrowthStage::Maturity ? iRow->MaturityScale
                                                              : iRow->GrowthScale;
    const float height = iStage == hx::GrowthStage::Ripening   ? iRow->RipeningOffsetY
                         : iStage == hx::GrowthStage::Maturity ? iRow->MaturityOffsetY
                                                               : iRow->GrowthOffsetY;
    hx::Crop* crop = MakeCrop(iRow, model, "ResetCrop()");
    if (crop == nullptr) {
        return;
    }
    // Stored before planting, so the callback of Plant's first update already reads the new stage
    // through the field.
    crop->GrowthStage = iStage;
    Plant(crop, height, scale);
}

// Clears only the stored stage. The model stays, and a crop with a block record goes on working
// its stage out from that.
void FarmField::ResetGrowthStage() {
    if (hx::Crop* crop = Crop()) {
        crop->GrowthStage = hx::GrowthStage::None;
    }
}

void FarmField::RemoveCrop() {
    if (hx::Crop* crop = Crop()) {
        engine::Destroy(crop->GetGameObject());
    }
    // Emptied right away, so Crop() gives null from here on, whenever the engine actually removes
    // the object.
    _crop = {};
}

void FarmField::Harvest(const std::string& iGold, int iMaterial) {
    hx::Crop* crop = Crop();
    if (crop == nullptr || !crop->IsGrowthStarting) {
        return;
    }
    // Cleared first, so a second Harvest on the same crop returns at the check above and shows no
    // gain twice.
    crop->IsGrowthStarting = false;
    // Gold arrives as text and is compared as text, so the popup is left out only for exactly "0".
    if (iGold != "0") {
        UIHelp::PopAddCoin(iGold, CenterPos(), false, false);
    }
    if (iMaterial > 0) {
        UIHelp::PopAddBrick(Format("{0}", iMaterial), Origin.Get());
    }
    RemoveCrop();
}

void FarmField::ShowFarmersUi() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "ShowFarmersUi():GetNewestHouse Failed!!");
        return;
    }
    const PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    // The panel stays shut only while all four conditions hold. A player whose MaxHouseId is 1002
    // gets it, whatever the guide or the energy flag says.
    if (!GuideManager::Instance().IsModuleStart("energyfull") && player.MaxHouseId() <= 1001 &&
        house->HouseId == 1001 && !player.IsAddMaxEnergy) {
        return;
    }
    auto data = std::make_shared<UISpecialDispatchLayerData>();
    data->_type = WorkerType::Farmer;
    data->WorkIndex = BlockIndex();
    UIMgr::OpenPanel<UISpecialDispatchLayer>(PanelLevel::Common, data);
}

void FarmField::Update() {
    const engine::Input& input = engine::Input::Current();
    // Resetting the tap here keeps a press begun while the field takes no taps from counting once
    // it does again.
    if (!IsSelf || GrowthStage() > hx::GrowthStage::Growth) {
        _tap.Reset();
        return;
    }
    if (!_tap.Released() || UIMgr::GetPanel<UISpecialDispatchLayer>() != nullptr ||
        spot_util::OverPanel(input.MousePosition())) {
        return;
    }
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    engine::RaycastHit hit;
    // The camera is tested first because the ray is built from it. The hit must be on this field's
    // own object: a collider on another object, even a child such as the crop, does not count.
    if (camera == nullptr ||
        !engine::Physics::Raycast(*GetScene(), camera->ScreenPointToRay(input.MousePosition()),
                                  hit) ||
        hit.collider == nullptr || hit.collider->GetGameObject() != GetGameObject()) {
        return;
    }
    LoggingBehaviour::I(this, "Update():派发工人！！");
    ShowFarmersUi();
}

// Takes the field down in order: its crop, its loader, then its own object.
void FarmField::StartRelease() {
    RemoveCrop();
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
    _released = true;
    engine::Destroy(GetGameObject());
}

void FarmField::OnDestroy() {
    // Covers a field destroyed without StartRelease, whose loader still has to be recycled.
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

// ---------------------------------------------------------------------------------------------
// Block records

void UFarmBlockData::Init(bool iIsSelf, std::shared_ptr<HarvestPointUnit> iHarvestInfo) {
    // Must be set before ApplyServerData and GetPlantDeltaTime, which both choose their course by
    // it.
    IsSelf = iIsSelf;
    HarvestInfo = std::move(iHarvestInfo);
}

// Takes over a shared record; a null one changes nothing. The stolen and watering counts are taken
// on every island, the harvest record only on another player's.
void UFarmBlockData::ApplyServerData(int iIndex, const std::string& iPlatformUid,
                                     const SnsOperatedRecord* iRecord) {
    if (iRecord == nullptr) {
        return;
    }
    // The own island keeps its saved record: the shared one may be older (a recalled guest
    // would come back with it).
    if (!IsSelf) {
        // Replaced on each call. An unknown worker gives null here, which IsCropExist reads as a
        // field without a crop.
        HarvestInfo = CreateHarvestInfoByServerData(iIndex, iRecord->specialWorkerId,
                                                    iRecord->startWorkingTime);
    }
    // An empty id keeps the one already known.
    if (!iPlatformUid.empty()) {
        PlatformUid = iPlatformUid;
    }
    // Negative counts become 0; a negative watering count would otherwise set the crop back by 600
    // seconds each.
    StolenCount = std::max(0, iRecord->haveStolenCount);
    WateringCount = std::max(0, iRecord->haveWateringCount);
}

std::shared_ptr<HarvestPointUnit> UFarmBlockData::CreateHarvestInfoByServerData(
    int iIndex, int iWorkerId, std::int64_t iStartTime) {
    const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iWorkerId);
    if (row == nullptr) {
        E("CreateHarvestInfoByServerData():特殊工人数据不存在!!(WorkerId:{0})", iWorkerId);
        return nullptr;
    }
    auto info = std::make_shared<HarvestPointUnit>();
    info->Index = iIndex;
    info->WorkerId = iWorkerId;
    // The worker's row decides the crop: its RelevantID becomes the EntityId that
    // InitByHarvestInfo looks up among the crops.
    info->EntityId = row->RelevantID;
    info->BeginTime = static_cast<decltype(info->BeginTime)>(iStartTime);
    info->Type = HarvestType::Farm;
    return info;
}

// Gives 0 without a harvest record. Waterings count here only on another player's block: 3 of them
// add 1800 seconds, while on the own block they add none.
std::int64_t UFarmBlockData::GetPlantDeltaTime(std::int64_t iNow) const {
    if (HarvestInfo == nullptr) {
        return 0;
    }
    const std::int64_t now = iNow >= 0 ? iNow : EarningController::Instance().Now();
    const long long extra =
        IsSelf ? 0 : static_cast<long long>(WateringCount) * Crop::FRIEND_WATER_BUFFTIME;
    return HarvestInfo->GetDeltaTime(extra, now);
}

// ---------------------------------------------------------------------------------------------
// Plant mark

void FarmPlantMark::Update() {
    const engine::Input& input = engine::Input::Current();
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera == nullptr) {
        return;
    }
    if (!_tap.Released()) {
        return;
    }
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(*GetScene(), camera->ScreenPointToRay(input.MousePosition()),
                                  hit) ||
        hit.collider == nullptr) {
        return;
    }
    // Checked before the object comparison, so the message is logged for a tap over a panel
    // whichever collider lies behind it.
    if (spot_util::OverPanel(input.MousePosition())) {
        LoggingBehaviour::I(this, "Update():当前触摸在UI上");
        return;
    }
    if (hit.collider->GetGameObject() != GetGameObject()) {
        return;
    }
    LoggingBehaviour::I(this, "Update():派发工人！！");
    auto data = std::make_shared<UISpecialDispatchLayerData>();
    data->_type = WorkerType::Farmer;
    // The mark belongs to no particular block, so it passes -1 where FarmField passes its block's
    // index.
    data->WorkIndex = -1;
    UIMgr::OpenPanel<UISpecialDispatchLayer>(PanelLevel::Common, data);
}

}  // namespace hx
