/*
 * Runs one farm plot: it builds the grid of fields and the marks above it, follows crop growth,
 * and pays out harvests. Init must come first, since the grid size, the field template and the
 * marks depend on the config row it loads. Crops report growth through a callback into
 * OnCropMatured; a tap on the harvest mark enters Harvest, which leads to HarvestFields, then
 * PayAndClearFields, then HarvestFieldAt one field at a time. A recall enters RemoveFields and
 * joins the same payout path. The _startHarvest flag, the _recalls counter and UData->HarvestInfo
 * tie these delayed steps together.
 */
#include "spots/FarmBlock.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <random>
#include <string>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/NumberUtil.h"
#include "core/PanelLevel.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_CropsCfgMgr.h"
#include "data/config/EntityData_FarmLandCfgMgr.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "progression/GuideManager.h"
#include "spots/FarmField.h"
#include "spots/FarmLand.h"
#include "spots/SpotUtil.h"
#include "workers/SpecialWorker.h"
#include "workers/UISpecialDispatchLayer.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/HouseController.h"
#include "world/Mark3D.h"
#include "world/TouchBoard3D.h"

namespace hx {

namespace {

// Produce type passed with the crop id whenever this code looks up a crop row for its icon.
constexpr int kFieldCrop = 2;
// Height GetMarkPos returns for every block, whatever the height of the ground or of the computed
// centre.
constexpr float kMarkHeight = 1.991f;

// Both ends are included, so RandomDraw(9998) has 9999 possible results, 0 to 9998. The engine is
// a function static, seeded once and shared by all callers, so repeated draws continue one
// sequence.
int RandomDraw(int iMax) {
    static std::mt19937 engine{std::random_device{}()};
    return std::uniform_int_distribution<int>(0, iMax)(engine);
}

// The first house's tutorial holds the plant marks back until its first step is done.
bool GuideHoldsPlantMark() {
    GuideManager& guide = GuideManager::Instance();
    const bool stepDone =
        guide.IsCompleteModule("energyfull") || guide.IsCompleteStep("energyfull", 1);
    // Tests the highest house id, not the house of the calling block, so the hold ends for all
    // blocks as soon as that highest id is no longer 1001.
    return !stepDone && BuildingManager::Instance().GetMaxHouseId() == 1001;
}

}  // namespace

// Covers a block destroyed while it still holds its loader; StartRelease normally hands it back
// earlier.
FarmBlock::~FarmBlock() {
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
}

// ---------------------------------------------------------------------------------------------
// Building

void FarmBlock::Init(const FarmBlockPosInfo& iPlacement, int iHouseId, int iIndex, int iId,
                     std::shared_ptr<UFarmBlockData> iData) {
    HouseId = iHouseId;
    Index = iIndex;
    ID = iId;
    UData = std::move(iData);
    // Stored unadjusted first because GetFarmerBornPosY returns BornPos.y outside event scenes;
    // the final value is written once the centre is known.
    BornPos = iPlacement.BornPos;
    // A row already assigned before Init is kept, so the lookup by id is only the fallback.
    if (SData == nullptr) {
        SData = EntityData_FarmLandCfgMgr::Instance().GetDataByID(iId);
    }
    if (SData == nullptr) {
        E("Init():农场Block数据不存在，请确认Excel!!(Block Id:{0})", iId);
        return;
    }
    engine::GameObject* self = GetGameObject();
    self->SetName(Format("Block_{0}", iId));
    const std::string field =
        SData->FieldPrefab + (BuildingManager::Instance().isEventScene ? "_Event" : "");
    // The loop order must match GetFieldIndex, iW + iL * Width(), because GetFiled uses that
    // number as a position in _fields. With a width of 3, cell w=1, l=1 is made fifth and has
    // index 1 + 1 * 3 = 4.
    for (int l = 0; l < Length(); ++l) {
        for (int w = 0; w < Width(); ++w) {
            if (FarmField* made = CreateField(field, GetFieldIndex(w, l))) {
                made->InitPos(w, l);
                _fields.emplace_back(made);
            }
        }
    }
    engine::Transform* t = GetTransform();
    t->SetPosition(iPlacement.Pos);
    t->SetLocalRotation(iPlacement.Rotation);
    t->SetLocalScale(iPlacement.Scale);
    // Has to follow the placement above: the centre comes from the fields' extents or, without
    // fields, from the block's own position.
    InitCenterPos();
    BornPos = glm::vec3(iPlacement.BornPos.x, GetFarmerBornPosY(), iPlacement.BornPos.z);
    // A block without user data counts as the player's own, here and in the harvest and save
    // paths. Only an own block gets a plant mark.
    const bool own = UData == nullptr || UData->IsSelf;
    if (own && _plantMark.Get() == nullptr) {
        CreatePlantMark();
    }
    // The handle check keeps a second Init from stacking another mark on the block.
    if (_harvestMark.Get() == nullptr) {
        CreateHarvestMark(nullptr);
    }
}

// Loads the template, instantiates it under the block and wires the field's growth reports to
// OnCropMatured. Each failure is logged and gives null, which Init leaves out of _fields.
FarmField* FarmBlock::CreateField(const std::string& iTemplate, int iFieldIndex) {
    // The loader is allocated on the first field and then shared by the rest; the block keeps it
    // until StartRelease or its destructor.
    if (!_loader) {
        _loader = engine::AssetLoader::Allocate();
    }
    const engine::AssetPtr asset = _loader->Load(kFieldBundle, iTemplate);
    std::optional<engine::Template> tpl =
        asset != nullptr ? engine::Template::Parse(asset->Bytes()) : std::nullopt;
    engine::GameObject* go = tpl ? engine::Instantiate(*tpl, *GetScene(), GetTransform()) : nullptr;
    if (go == nullptr) {
        E("CreateField():Instantiate Failed!!!(Prefab:{0})", iTemplate);
        return nullptr;
    }
    go->SetName(Format("{0}_{1}", iTemplate, iFieldIndex));
    auto* field = go->GetComponent<FarmField>();
    if (field == nullptr) {
        E("CreateField():预制体上没有挂接脚本(FarmField)!!!(Prefab:{0})", iTemplate);
        return nullptr;
    }
    // The callback holds a handle instead of a raw pointer and resolves it at each call. When the
    // handle gives nothing, the cast gives null and the report is dropped. The mark callbacks
    // below use the same pattern.
    engine::Handle<engine::Component> self(this);
    field->InitByHarvestInfo(
        HouseId, this, iFieldIndex,
        [self](hx::GrowthStage s, FarmField* f, const std::shared_ptr<EntityData_CropsCfg>& r) {
            if (auto* block = dynamic_cast<FarmBlock*>(self.Get())) {
                block->OnCropMatured(s, f, r);
            }
        },
        UData, UData == nullptr || UData->IsSelf);
    return field;
}

// Takes the middle of the box around all fields, not the average of their centres. Two fields
// spanning x 0 to 1 and 1 to 3 give lo 0, hi 3 and a centre of 1.5, where averaging would give
// 1.25.
void FarmBlock::InitCenterPos() {
    // The zero vector stands for "not computed yet", so a centre that is already set is kept on
    // later calls.
    if (BlockCenterPos != glm::vec3(0.0f)) {
        return;
    }
    const std::vector<FarmField*> fields = Fields();
    if (fields.empty()) {
        BlockCenterPos = GetTransform()->Position();
    } else {
        glm::vec3 lo = fields.front()->MinPos();
        glm::vec3 hi = fields.front()->MaxPos();
        for (const FarmField* f : fields) {
            lo = glm::min(lo, f->MinPos());
            hi = glm::max(hi, f->MaxPos());
        }
        BlockCenterPos = (lo + hi) * 0.5f;
    }
    // The coin and brick pops use this raised point as it is, while GetMarkPos takes only its x
    // and z.
    MarkCenterPos = BlockCenterPos + glm::vec3(0.0f, 3.0f, 0.0f);
}

// Size[0] is the width and Size[1] the length. A missing row, a missing entry or a negative number
// reads as 0, so callers get an empty grid instead of an invalid one.
int FarmBlock::Width() const {
    return SData != nullptr && !SData->Size.empty() ? std::max(0, SData->Size[0]) : 0;
}

int FarmBlock::Length() const {
    return SData != nullptr && SData->Size.size() > 1 ? std::max(0, SData->Size[1]) : 0;
}

// Resolves the handles anew on each call and skips those that no longer give a field. The result
// can therefore be shorter than _fields, and its positions must not be used as grid indices;
// GetFiled indexes the handles for that reason.
std::vector<FarmField*> FarmBlock::Fields() const {
    std::vector<FarmField*> out;
    for (const auto& handle : _fields) {
        if (auto* field = dynamic_cast<FarmField*>(handle.Get())) {
            out.push_back(field);
        }
    }
    return out;
}

FarmField* FarmBlock::FirstField() const {
    return _fields.empty() ? nullptr : dynamic_cast<FarmField*>(_fields.front().Get());
}

// The range check works on the combined index only, so iW and iL are expected to lie inside the
// grid: with a width of 3, w=3, l=0 gives index 3, which is the cell w=0, l=1.
FarmField* FarmBlock::GetFiled(int iW, int iL) const {
    const int index = GetFieldIndex(iW, iL);
    return index >= 0 && index < static_cast<int>(_fields.size())
               ? dynamic_cast<FarmField*>(_fields[static_cast<std::size_t>(index)].Get())
               : nullptr;
}

// Needs both a crop standing in a field and a harvest record; the id comes from the record, not
// from the crop.
int FarmBlock::CropId() const {
    return IsCropExist() && UData != nullptr && UData->HarvestInfo != nullptr
               ? UData->HarvestInfo->EntityId
               : -1;
}

glm::vec3 FarmBlock::GetMarkPos() const {
    // Before the centre is computed MarkCenterPos is still zero, and the block's own x and z take
    // its place.
    if (MarkCenterPos == glm::vec3(0.0f)) {
        const glm::vec3 p = GetTransform()->Position();
        return {p.x, kMarkHeight, p.z};
    }
    return {MarkCenterPos.x, kMarkHeight, MarkCenterPos.z};
}

// In an event scene the farmer stands 0.75 below the block centre, so a centre at y 2 gives 1.25;
// elsewhere the placement's height is kept.
float FarmBlock::GetFarmerBornPosY() const {
    return BuildingManager::Instance().isEventScene ? BlockCenterPos.y - 0.75f : BornPos.y;
}

// ---------------------------------------------------------------------------------------------
// Field queries

bool FarmBlock::IsFieldIdle(const FarmField* iField) const {
    return iField != nullptr && (iField->Crop() == nullptr || iField->FarmerId < 0);
}

FarmField* FarmBlock::GetIdleField(const SpecialWorker* iFarmer) {
    for (FarmField* field : Fields()) {
        if (IsFieldIdle(field)) {
            // The claim is written during the search, so this is not a plain query: the returned
            // field already carries the farmer's id, or -1 without a farmer.
            field->FarmerId = iFarmer != nullptr ? iFarmer->ID() : -1;
            return field;
        }
    }
    return nullptr;
}

// True for a block with no live field, because all_of holds on an empty range, while IsCropExist
// and IsIdleFieldExist are both false there.
bool FarmBlock::IsAllFieldPlanted() const {
    const std::vector<FarmField*> fields = Fields();
    return std::all_of(fields.begin(), fields.end(),
                       [](const FarmField* f) { return f->Crop() != nullptr; });
}

bool FarmBlock::IsCropExist() const {
    const std::vector<FarmField*> fields = Fields();
    return std::any_of(fields.begin(), fields.end(),
                       [](const FarmField* f) { return f->Crop() != nullptr; });
}

// Looks at crops alone and ignores FarmerId, unlike IsFieldIdle, so a planted field without a
// farmer does not count here.
bool FarmBlock::IsIdleFieldExist() const {
    const std::vector<FarmField*> fields = Fields();
    return std::any_of(fields.begin(), fields.end(),
                       [](const FarmField* f) { return f->Crop() == nullptr; });
}

FarmField* FarmBlock::GetRandomFieldForMaintain(const FarmField* iCurrent) const {
    const int width = Width();
    const int length = Length();
    // Guards the modulo operations below against a division by zero when the grid is empty.
    if (width <= 0 || length <= 0) {
        return nullptr;
    }
    if (width == 1 && length == 1) {
        return FirstField();
    }
    int w = RandomDraw(9998) % width;
    const int l = RandomDraw(9998) % length;
    // When the draw hits the current cell, the column moves on by one and wraps: with a width of
    // 3, column 2 becomes 0. The row is left as drawn.
    if (iCurrent != nullptr && iCurrent->WIndex == w && iCurrent->LIndex == l) {
        w = (w + 1) % width;
    }
    return GetFiled(w, l);
}

// ---------------------------------------------------------------------------------------------
// Marks

void FarmBlock::CreatePlantMark() {
    const bool eventScene = BuildingManager::Instance().isEventScene;
    engine::Handle<engine::Component> self(this);
    engine::GameObject* mark = Mark3D::Load(
        GetTransform(), GetMarkPos(), glm::vec3(eventScene ? 0.6f : 0.8f), MarkType::FarmLand,
        [self](MarkType type) {
            if (auto* block = dynamic_cast<FarmBlock*>(self.Get())) {
                block->OnPlantMarkTouched(static_cast<int>(type));
            }
        },
        "Mark3D");
    if (mark != nullptr) {
        // Only the local height is replaced; x and z stay where Load put the mark.
        glm::vec3 local = mark->GetTransform().LocalPosition();
        local.y = 1.1f;
        mark->GetTransform().SetLocalPosition(local);
        _plantMark = engine::Handle<engine::GameObject>(mark);
        // The cached flag starts from the object's real state, since ShowPlantMark calls SetActive
        // only when the wanted state differs from the flag.
        _plantMarkVisible = mark->ActiveSelf();
    }
}

// Opens the dispatch panel for farmers and passes this block's Index, so the choice made there
// refers to this plot.
void FarmBlock::OnPlantMarkTouched(int iType) {
    if (iType != static_cast<int>(MarkType::FarmLand)) {
        E("OnPlantMarkTouched():非农场类型!!!(Type:{0})", iType);
        return;
    }
    auto data = std::make_shared<UISpecialDispatchLayerData>();
    data->_type = WorkerType::Farmer;
    data->WorkIndex = Index;
    UIMgr::OpenPanel<UISpecialDispatchLayer>(PanelLevel::Common, data);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/click_btn");
    }
}

// Builds the collect mark for an own block or the steal mark for a friend's, hidden until
// ShowHarvestMark turns it on. It needs UData to choose between the two, so a block without user
// data gets no harvest mark.
void FarmBlock::CreateHarvestMark(const SpecialWorker* iFarmer) {
    if (UData == nullptr) {
        E("CreateHarvestMark():农田块用户数据无效或null!(Id:{0} Index:{1})", ID, Index);
        return;
    }
    // The farmer's crop comes first and the saved record's second. If both are missing the id
    // stays 0, the row lookup is skipped and the mark is still made; ResetIconByWorker sets the
    // icon once a farmer arrives.
    int crop = iFarmer != nullptr ? iFarmer->RelevantID() : 0;
    if (crop == 0 && UData->HarvestInfo != nullptr) {
        crop = UData->HarvestInfo->EntityId;
    }
    std::string icon;
    if (crop != 0) {
        const auto row =
            EntityData_CropsCfgMgr::Instance().GetDataByIDAndProduceType(crop, kFieldCrop);
        if (row == nullptr) {
            E("CreateHarvestMark():该作物不存在！请检查作物表(EntityData_Crops 作物ID:{0})!", crop);
            return;
        }
        icon = row->Icon;
    }
    engine::Handle<engine::Component> self(this);
    engine::GameObject* board = nullptr;
    if (UData->IsSelf) {
        board = TouchBoard3D::Load(
            GetTransform(),
            [self] {
                if (auto* block = dynamic_cast<FarmBlock*>(self.Get())) {
                    block->Harvest();
                }
            },
            GetMarkPos(), icon);
    } else {
        board = StealMark::Load(
            GetTransform(),
            [self] {
                if (auto* block = dynamic_cast<FarmBlock*>(self.Get())) {
                    block->TryStealByMark();
                }
            },
            GetMarkPos(), UData->StolenCount, icon);
        if (board == nullptr) {
            E("CreateHarvestMark():StealMark.Load Failed!");
        }
    }
    if (board == nullptr) {
        E("CreateHarvestMark():TouchBoard3D.Load Failed!");
        return;
    }
    // The object is hidden here and the flag is set to false at the end, so the two agree before
    // the first ShowHarvestMark call.
    board->SetActive(false);
    board->SetName("TouchBoard3D(Clone)");
    auto* touch = board->GetComponent<TouchBoard3D>();
    if (touch == nullptr) {
        E("CreateHarvestMark():预制体上没有挂接脚本(TouchBoard3D)!!");
        return;
    }
    glm::vec3 local = board->GetTransform().LocalPosition();
    local.y = 2.2f;
    board->GetTransform().SetLocalPosition(local);
    _harvestMark = engine::Handle<engine::Component>(touch);
    _harvestMarkVisible = false;
}

TouchBoard3D* FarmBlock::HarvestMark() const {
    return dynamic_cast<TouchBoard3D*>(_harvestMark.Get());
}

bool FarmBlock::ShowHarvestMark(bool iVisible) {
    TouchBoard3D* mark = HarvestMark();
    if (UData == nullptr || UData->IsSelf) {
        // A completed building overrides the caller: the mark stays hidden whatever iVisible says.
        const bool target = BuildingCompleted ? false : iVisible;
        // SetActive runs only on a change, so frequent refreshes cost nothing. Code that toggles
        // the mark elsewhere would put the flag out of step with the object.
        if (mark != nullptr && target != _harvestMarkVisible) {
            mark->GetGameObject()->SetActive(target);
        }
        _harvestMarkVisible = mark != nullptr && target;
        return _harvestMarkVisible;
    }
    // A friend's block shows its steal mark while it has its farmer and the steal rules allow a
    // steal now.
    const bool target = !BuildingCompleted && Worker() != nullptr && CanFriendSteal();
    if (mark != nullptr && target != _harvestMarkVisible) {
        mark->GetGameObject()->SetActive(target);
    }
    _harvestMarkVisible = mark != nullptr && target;
    return _harvestMarkVisible;
}

// The checks run by priority: a completed building, then the tutorial hold, then a working farmer,
// and only then the caller's wish. iIgnoreGuide skips the tutorial hold and nothing else.
bool FarmBlock::ShowPlantMark(bool iVisible, bool iIgnoreGuide) {
    engine::GameObject* mark = _plantMark.Get();
    // Changes the object and the flag together; without a mark the flag stays false, so the return
    // value never claims a visible mark that does not exist.
    auto set = [this, mark](bool v) {
        if (mark != nullptr) {
            mark->SetActive(v);
        }
        _plantMarkVisible = mark != nullptr && v;
    };
    if (BuildingCompleted) {
        set(false);
        return false;
    }
    if (!iIgnoreGuide && GuideHoldsPlantMark()) {
        if (mark != nullptr) {
            mark->SetActive(false);
        }
        return false;
    }
    if (Worker() != nullptr) {
        if (_plantMarkVisible) {
            set(false);
        }
        return false;
    }
    // An event scene shows the mark on every block that gets this far, even with crops standing.
    // Elsewhere leftover crops keep it hidden although the farmer has gone.
    const bool target =
        BuildingManager::Instance().isEventScene ? true : iVisible && !IsCropExist();
    if (target != _plantMarkVisible) {
        set(target);
    }
    return _plantMarkVisible;
}

// ---------------------------------------------------------------------------------------------
// The farmer

void FarmBlock::OnWorkerChanged() {
    SpecialWorker* farmer = Worker();
    for (FarmField* field : Fields()) {
        field->FarmerId = farmer != nullptr ? farmer->ID() : -1;
    }
    if (farmer != nullptr) {
        ResetIconByWorker(farmer);
    } else {
        ShowHarvestMark(false);
    }
    // The current farm land may be absent or belong to another house, so it is asked to refresh
    // only when its HouseId matches. The same test guards the other calls that act on this house's
    // land.
    if (FarmLand* farm = FarmLand::Instance(); farm != nullptr && farm->HouseId == HouseId) {
        farm->RefreshMarks();
    }
}

void FarmBlock::ResetIconByWorker(const SpecialWorker* iFarmer) {
    if (iFarmer == nullptr) {
        return;
    }
    const auto row = EntityData_CropsCfgMgr::Instance().GetDataByIDAndProduceType(
        iFarmer->RelevantID(), kFieldCrop);
    if (row == nullptr) {
        E("ResetIconByWorker():农作物数据不存在！请检查Excel表!!(ID:{0})", iFarmer->RelevantID());
        return;
    }
    if (TouchBoard3D* mark = HarvestMark()) {
        mark->SetIcon(row->Icon);
    }
}

void FarmBlock::CreateFarmer() {
    if (UData == nullptr || UData->HarvestInfo == nullptr || UData->HarvestInfo->WorkerId <= 0) {
        return;
    }
    // The record stores the guest id of the worker; a value of 0 or less means nobody works here
    // and has already returned above.
    const int guest = UData->HarvestInfo->WorkerId;
    SpecialWorker* live = nullptr;
    // A worker who already exists is attached directly, which avoids making a second one for the
    // same guest.
    if (WorkersFactory::Instance().IsSpecialWorkerExist(guest, live) && live != nullptr) {
        SetWorker(live);
        return;
    }
    SpecialWorker* made = WorkersFactory::Instance().CreateSpecialWorkerById(
        guest, BornPos, UData->HarvestInfo->Index, UData->IsSelf);
    if (made == nullptr) {
        E("CreateFarmer():生成农民失败!(id:{0} index:{1})", guest, UData->HarvestInfo->Index);
        return;
    }
    if (FarmLand* farm = FarmLand::Instance()) {
        // The land decides the final work index, which may be stored only for the player's own
        // farmer, not for a friend's.
        const int index = farm->StartAssignment(made, UData->HarvestInfo->Index, false);
        if (UData->IsSelf) {
            made->SaveWorkIndex(index);
        }
    }
}

// ---------------------------------------------------------------------------------------------
// Growth

void FarmBlock::OnCropMatured(hx::GrowthStage iStage, FarmField* iField,
                              const std::shared_ptr<EntityData_CropsCfg>& iRow) {
    // Reports are ignored during a harvest. The fields are cleared over several frames, and a late
    // report would otherwise set the stage that Harvest has just reset and let the model be
    // swapped again.
    if (_startHarvest) {
        return;
    }
    // Swaps the model only when the crop's own stage differs from the reported one, so repeated
    // reports do not rebuild it.
    if (iField != nullptr && iField->Crop() != nullptr && iField->Crop()->GrowthStage != iStage) {
        iField->ResetCrop(iRow, iStage);
    }
    // GrowthStage is both a member and an enum: alone it reads the member, while before :: it
    // names the type. The marks refresh only when the block's stage changes, so if four crops
    // report the same new stage in turn, the first causes one refresh and the other three none.
    if (iStage != GrowthStage) {
        GrowthStage = iStage;
        if (FarmLand* farm = FarmLand::Instance(); farm != nullptr && farm->HouseId == HouseId) {
            farm->RefreshMarks();
        }
    }
}

void FarmBlock::Plant(FarmField* iField, Crop* iCrop, float iOffsetY, float iScale) {
    if (iField != nullptr) {
        iField->Plant(iCrop, iOffsetY, iScale);
    }
}

void FarmBlock::ResetGrowthStage() {
    for (FarmField* field : Fields()) {
        field->ResetGrowthStage();
    }
    GrowthStage = GrowthStage::None;
}

// ---------------------------------------------------------------------------------------------
// Harvests

void FarmBlock::After(float iSeconds, std::function<void()> iAction) {
    std::weak_ptr<int> alive = _alive;
    WaitTimeManager::WaitTime(iSeconds, [alive, action = std::move(iAction)] {
        if (!alive.expired() && action) {
            action();
        }
    });
}

void FarmBlock::Harvest() {
    // The flag blocks a second tap while a harvest runs, and the stage test rejects a tap before
    // maturity.
    if (_startHarvest ||
        (GrowthStage != GrowthStage::Maturity && GrowthStage != GrowthStage::Ripening)) {
        return;
    }
    // Set before the stages are reset, so that a growth report arriving in between is already
    // ignored by OnCropMatured.
    _startHarvest = true;
    ResetGrowthStage();
    // The land takes over when it shows this house; otherwise the block harvests itself.
    if (FarmLand* farm = FarmLand::Instance(); farm != nullptr && farm->HouseId == HouseId) {
        farm->Harvest(Index);
    } else {
        HarvestFields();
    }
}

void FarmBlock::HarvestFields(std::function<void()> iDone) {
    // A friend's block is never paid through this path; the flag that Harvest may have set is
    // cleared again.
    if (UData != nullptr && !UData->IsSelf) {
        _startHarvest = false;
        return;
    }
    // Set here as well because this routine is public and can be entered without going through
    // Harvest.
    _startHarvest = true;
    if (FarmLand* farm = FarmLand::Instance(); farm != nullptr && farm->HouseId == HouseId) {
        farm->RefreshMarks();
    }
    // A recall is final: once one has begun, the harvest's end saves no record of the farmer.
    const int recalls = _recalls;
    auto save = [this, recalls] {
        if (_recalls == recalls) {
            Save();
        }
    };
    After(0.0f, [this, iDone, save] {
        // Every way out clears the harvest flag, so growth reports count again.
        if (UData == nullptr || UData->HarvestInfo == nullptr) {
            E("HarvestFields():没有该房屋的收割存档信息!!!(HouseId:{0})", HouseId);
            _startHarvest = false;
            if (iDone) {
                iDone();
            }
            return;
        }
        std::string gold;
        int material = 0;
        // This call already takes the gain out of the record, so a successful result must be paid.
        // When there is nothing to collect the block is still saved and iDone still runs.
        if (!GetNewestHarvestInfo(gold, material)) {
            save();
            _startHarvest = false;
            if (iDone) {
                iDone();
            }
            return;
        }
        PayAndClearFields(gold, material, false, [this, iDone, save] {
            save();
            _startHarvest = false;
            if (iDone) {
                iDone();
            }
        });
    });
}

void FarmBlock::RemoveFields(std::function<void()> iDone) {
    if (UData != nullptr && !UData->IsSelf) {
        if (iDone) {
            iDone();
        }
        return;
    }
    // Raised at once, not in the delayed part, so that a harvest already under way sees the
    // recall.
    ++_recalls;
    if (FarmLand* farm = FarmLand::Instance(); farm != nullptr && farm->HouseId == HouseId) {
        farm->RefreshMarks();
    }
    After(0.0f, [this, iDone] {
        HarvestPointsInfo* harvest = spot_util::HarvestOf(HouseId);
        if (harvest == nullptr) {
            E("Save():没有该房屋的收割存档信息!!!(HouseId:{0})", HouseId);
            if (iDone) {
                iDone();
            }
            return;
        }
        std::string gold = "0";
        int material = 0;
        const HarvestPointUnit* point = harvest->FindPoint(HarvestType::Farm, Index);
        // The record must belong to the farmer who is leaving. If it names someone else, the
        // short-circuit test below leaves that record alone, and the fields are cleared with a
        // payout of zero.
        const bool worked = point != nullptr && point->WorkerId == WorkerGuestId();
        if (!worked || !harvest->RemoveFarmAtIndex(Index, gold, material)) {
            _startHarvest = false;
            if (UData != nullptr) {
                UData->HarvestInfo = nullptr;
            }
            PayAndClearFields("0", 0, true, iDone);
            return;
        }
        if (UData != nullptr) {
            // The removed record must not stay visible through UData, or CropId and later harvests
            // would still see it.
            UData->HarvestInfo = nullptr;
        }
        PayAndClearFields(gold, material, true, [this, iDone] {
            _startHarvest = false;
            if (iDone) {
                iDone();
            }
        });
    });
}

void FarmBlock::PayAndClearFields(const std::string& iGold, int iMaterial, bool iFinal,
                                  std::function<void()> iDone) {
    // Gold is a decimal string and is compared by value, so "0" and "0.0" both count as no gold.
    const bool paysGold = NumberUtil::CompareDecimal(iGold, "0") > 0;
    const int material = std::max(0, iMaterial);
    // "OnHarvestFarm" only for a harvest that paid something.
    if (paysGold) {
        // The whole amount is credited here in one call, before any field is cleared; the shares
        // worked out below only divide what is shown. Rounding in them does not change the
        // payment.
        UIHelp::AddCoin(iGold, "", false);
    }
    if (material > 0) {
        UIHelp::AddMaterial(material);
    }
    if (paysGold || material > 0) {
        EventListenerManager::Instance().Trigger("OnHarvestFarm");
    }
    // All crops are flagged before the first field is cleared, because the last field may wait
    // many frames for its turn.
    for (FarmField* field : Fields()) {
        if (hx::Crop* crop = field->Crop()) {
            crop->StartHarvest = true;
        }
    }
    // Divides by the grid size, not by the number of live fields, so each share stays the same if
    // a field is missing.
    const FieldShares shares = SharesOf(iGold, material, Width() * Length(), iFinal);
    if (shares.PopGold) {
        UIHelp::PopAddCoin(iGold, MarkCenterPos, false, false);
    }
    if (shares.PopMaterial) {
        UIHelp::PopAddBrick(std::to_string(material), MarkCenterPos);
    }
    HarvestFieldAt(0, shares.Gold, shares.Material, std::move(iDone));
}

FarmBlock::FieldShares FarmBlock::SharesOf(const std::string& iGold, int iMaterial, int iFields,
                                           bool iFinal) {
    FieldShares out;
    const double gold = NumberUtil::DecimalToDouble(iGold);
    const int material = std::max(0, iMaterial);
    out.Material = iFields > 0 ? material / iFields : 0;
    if (iFinal) {
        // The cast cuts the fraction: 20 gold over 9 fields shows 2 each with no pop, while 5 gold
        // over 9 gives 0 each, so the whole 5 pops once at the mark. An amount below 1 shows
        // nothing on this path.
        const long long whole = iFields > 0 ? static_cast<long long>(gold / iFields) : 0;
        out.Gold = std::to_string(whole);
        out.PopGold = gold >= 1.0 && whole <= 0;
        out.PopMaterial = material >= 1 && out.Material <= 0;
    } else {
        out.Gold = iFields > 0 ? UIHelp::CvtDouble(gold / iFields, true) : std::string("0");
        // Fewer coins than fields pops the total once: 5 over 9 does, 9 over 9 does not. Unlike
        // the final payout, a fraction such as 0.5 pops too.
        out.PopGold = gold > 0.0 && gold < iFields;
        out.PopMaterial = material >= 1 && material < iFields;
    }
    return out;
}

void FarmBlock::HarvestFieldAt(std::size_t iField, std::string iGold, int iMaterial,
                               std::function<void()> iDone) {
    // Ends the chain. With six fields, indices 0 to 5 harvest and index 6 runs iDone after one
    // more wait. StartRelease empties _fields, so a chain still running then ends at its next
    // step.
    if (iField >= _fields.size()) {
        After(0.0f, std::move(iDone));
        return;
    }
    // A field that is gone is skipped but still uses its turn, so the chain reaches the end in any
    // case.
    if (auto* field = dynamic_cast<FarmField*>(_fields[iField].Get())) {
        field->Harvest(iGold, iMaterial);
    }
    // One field a frame.
    After(0.0f, [this, iField, iGold, iMaterial, iDone] {
        HarvestFieldAt(iField + 1, iGold, iMaterial, iDone);
    });
}

// For an own block this is no plain query: HarvestFarm collects from the record, so a second call
// does not return the same gain. Both outputs are reset to zero first, so the own-block failures
// up to that call leave "0" and 0.
bool FarmBlock::GetNewestHarvestInfo(std::string& oGold, int& oMaterial) {
    if (UData != nullptr && !UData->IsSelf) {
        return GetFriendHarvestInfo(oGold, oMaterial);
    }
    oGold.assign(1, '0');
    oMaterial = 0;
    if (UData == nullptr || UData->HarvestInfo == nullptr) {
        return false;
    }
    if (HouseController::GetHouseInfo(HouseId, true) == nullptr) {
        E("GetNewestHarvestInfo():没有该房屋的存档信息!!!(HouseId:{0})", HouseId);
        return false;
    }
    HarvestPointsInfo* harvest = spot_util::HarvestOf(HouseId);
    if (harvest == nullptr) {
        E("GetNewestHarvestInfo():没有该房屋的收割存档信息!!!(HouseId:{0})", HouseId);
        return false;
    }
    // The record's harvest takes the steal cut once (shared with recalls and collect-all).
    if (!harvest->HarvestFarm(Index, oGold, oMaterial)) {
        E("GetNewestHarvestInfo():收割农场失败!!!(HouseId:{0})", HouseId);
        return false;
    }
    oMaterial = std::max(0, oMaterial);
    return true;
}

float FarmBlock::GetStolenPercent() const {
    // Each theft adds a tenth, up to one half: 3 thefts give 0.3, and 5 or more give 0.5. Without
    // user data it is 0.
    return UData != nullptr ? std::min(0.1f * static_cast<float>(UData->StolenCount), 0.5f) : 0.0f;
}

// Needs an own block and a farmer with a config row; otherwise it returns false without a log, as
// after the farmer has left.
bool FarmBlock::Save() {
    SpecialWorker* farmer = Worker();
    if ((UData != nullptr && !UData->IsSelf) || farmer == nullptr || farmer->cfg == nullptr) {
        return false;
    }
    if (HouseController::GetHouseInfo(HouseId, true) == nullptr) {
        E("Save():没有该房屋的存档信息!!!(HouseId:{0})", HouseId);
        return false;
    }
    HarvestPointsInfo* harvest = spot_util::HarvestOf(HouseId);
    if (harvest == nullptr) {
        E("Save():没有该房屋的收割存档信息!!!(HouseId:{0})", HouseId);
        return false;
    }
    if (!harvest->SaveFarmInfo(farmer->ID(), farmer->RelevantID(), Index)) {
        return false;
    }
    // UData holds a copy of the record, so it has to be fetched again after each write or the
    // fields would go on reading the old one.
    RefreshHarvestInfo();
    return true;
}

void FarmBlock::RefreshHarvestInfo() {
    if (UData == nullptr) {
        return;
    }
    HarvestPointsInfo* harvest = spot_util::HarvestOf(HouseId);
    const HarvestPointUnit* point =
        harvest != nullptr ? harvest->FindPoint(HarvestType::Farm, Index) : nullptr;
    // Makes a new object instead of changing the old one, so code that kept the earlier pointer
    // still sees the earlier values. A missing point, or one of another type, clears the record.
    UData->HarvestInfo = point != nullptr && point->Type == HarvestType::Farm
                             ? std::make_shared<HarvestPointUnit>(*point)
                             : nullptr;
}

// Releases the fields first, while their handles are still in _fields, and then removes the marks,
// the water effect and the loader. Steps already queued through After can still run until the
// block is destroyed.
void FarmBlock::StartRelease() {
    for (FarmField* field : Fields()) {
        field->StartRelease();
    }
    _fields.clear();
    if (engine::GameObject* mark = _plantMark.Get()) {
        engine::Destroy(mark);
    }
    if (TouchBoard3D* mark = HarvestMark()) {
        engine::Destroy(mark->GetGameObject());
    }
    if (engine::GameObject* kettle = _waterEffect.Get()) {
        engine::Destroy(kettle);
    }
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
    _released = true;
}

}  // namespace hx
