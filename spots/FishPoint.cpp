/*
 * Runs one fishing place from set-up to release: it builds the model and its two marks, polls the
 * fish's growth while a fisher sits, pays the catch, and handles a friend's point that can only be
 * stolen from. StartFish writes the record and raises IsStartFishing; Update then derives Stage
 * from that record each frame and reports it through _onMatured. OnCollect hands the ripe catch to
 * Fishery, HarvestFish pays it and Recall empties the place. IsStartFishing, StartHarvest and
 * _recalling together keep one catch from being paid twice. InitByData has to run first, since the
 * other methods rely on the ids, data and handles it stores.
 */
#include "spots/FishPoint.h"

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/LoggingBehaviour.h"
#include "core/NumberUtil.h"
#include "core/PanelLevel.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_CropsCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/HarvestPointsInfo.h"
#include "data/save/HouseInfo.h"
#include "economy/EarningController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "spots/Fishery.h"
#include "spots/HarvestRecords.h"
#include "spots/SpotUtil.h"
#include "workers/SpecialWorker.h"
#include "workers/UISpecialDispatchLayer.h"
#include "world/BuildingManager.h"
#include "world/HouseController.h"
#include "world/Mark3D.h"
#include "world/TemplateAsset.h"
#include "world/TouchBoard3D.h"

namespace hx {

namespace {

// Rows of the crop table are looked up by id and produce type together, so each fish lookup here
// must go through FishRow; an id alone does not select a row.
constexpr int kFishProduce = 1;

std::int64_t Now() {
    return EarningController::Instance().Now();
}

bool IsEventScene() {
    return BuildingManager::Instance().isEventScene;
}

std::shared_ptr<EntityData_CropsCfg> FishRow(int iFishId) {
    return EntityData_CropsCfgMgr::Instance().GetDataByIDAndProduceType(iFishId, kFishProduce);
}

// Gives null for a missing root as well as a missing child, so a model without one of the named
// children leaves that handle empty and its users have to test it.
engine::GameObject* FindChild(engine::Transform* iRoot, const char* iName) {
    engine::Transform* found = iRoot != nullptr ? iRoot->Find(iName) : nullptr;
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Point data

void UFishPointData::Init(bool iIsSelf, const HarvestPointUnit* iRecord) {
    IsSelf = iIsSelf;
    // Cleared first so that a second Init with a null record does not keep the earlier one. What
    // is stored is a copy: on the own island GetFishStage reads the house's live record, not this
    // one.
    HarvestInfo.reset();
    if (iRecord != nullptr) {
        HarvestInfo = *iRecord;
    }
}

void UFishPointData::ApplyServerData(int iIndex, const std::string& iPlatformUid,
                                     const SnsOperatedRecord* iRecord) {
    // No shared record leaves all fields as they were, including the platform uid and the stolen
    // count.
    if (iRecord == nullptr) {
        return;
    }
    const auto guest =
        EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iRecord->specialWorkerId);
    if (guest == nullptr) {
        E("CreateHarvestInfoByServerData():没有相应工人数据！请检查Excel表格!!(Worker Id:{0})",
          iRecord->specialWorkerId);
        // An unknown guest drops only the harvest record; the uid and the stolen count below are
        // still taken over. With HarvestInfo empty, GetFishStage gives None and
        // GetFriendHarvestInfo refuses the steal.
        HarvestInfo.reset();
    } else {
        HarvestPointUnit unit;
        unit.Index = iIndex;
        unit.WorkerId = iRecord->specialWorkerId;
        // The shared record is read for the guest, not for a fish, so the fish id comes from the
        // guest's row. GetFishStage later uses it to find the crop row.
        unit.EntityId = guest->RelevantID;
        unit.BeginTime = iRecord->startWorkingTime;
        unit.Type = HarvestType::Fish;
        HarvestInfo = unit;
    }
    // An empty uid keeps the one already set. CanFriendSteal refuses a point whose uid is empty,
    // so the uid must have arrived before the steal mark can show.
    if (!iPlatformUid.empty()) {
        PlatformUid = iPlatformUid;
    }
    // A negative count from the server reads as none.
    StolenCount = std::max(0, iRecord->haveStolenCount);
}

std::int64_t UFishPointData::GetFishingDeltaTime() const {
    return HarvestInfo ? HarvestInfo->GetDeltaTime(0) : 0;
}

// ---------------------------------------------------------------------------------------------
// Stages

GrowthStage FishPoint::GetFishStage(int iFishId, std::int64_t iBeginTime, std::int64_t& oSeconds) {
    const auto row = FishRow(iFishId);
    // Written before the row is checked, so the caller gets a value even when the fish is unknown
    // and the stage is None.
    oSeconds = Now() - iBeginTime;
    if (row == nullptr) {
        GameLog::Error("FishPoint",
                       Format("GetFishStage():没有该鱼数据！请检测作物表!!(id:{0})", iFishId));
        return GrowthStage::None;
    }
    // A begin time ahead of the clock is no time at all.
    std::int64_t elapsed = 0;
    const GrowthStage stage =
        Crop::GetCropGrowthStage(row.get(), iBeginTime, 0, std::max(Now(), iBeginTime), elapsed);
    return stage;
}

GrowthStage FishPoint::GetFishStage(const EntityData_CropsCfg* iFish, int iHouseId, int iIndex) {
    // The overload for the own island: the begin time comes from the house's saved fish record at
    // iIndex. No house, no record, a begin time of 0 or less, or a null fish all give None.
    HouseInfo* house = HouseController::GetHouseInfo(iHouseId, true);
    if (house == nullptr) {
        GameLog::Warning("FishPoint", Format("InitById():房子存档数据不存在(ID:{0})", iHouseId));
        return GrowthStage::None;
    }
    const HarvestPointUnit* record =
        house->GetHarvestPointsInfo().FindPoint(HarvestType::Fish, iIndex);
    if (record == nullptr || record->Type != HarvestType::Fish || record->BeginTime <= 0 ||
        iFish == nullptr) {
        return GrowthStage::None;
    }
    std::int64_t elapsed = 0;
    // The clock is never taken as earlier than the begin time: with a begin time of 1000 and a
    // clock of 990, the stage is computed as at 1000, that is with zero elapsed time instead of
    // -10.
    return Crop::GetCropGrowthStage(iFish, record->BeginTime, 0,
                                    std::max(Now(), std::int64_t{record->BeginTime}), elapsed);
}

GrowthStage FishPoint::GetFishStage() {
    if (UData == nullptr) {
        return GrowthStage::None;
    }
    // A friend's fish has no record in the player's house, so its stage comes from the copy in
    // UData and needs no fisher. On the own island the fisher decides which fish it is and the
    // house record says since when.
    if (!UData->IsSelf) {
        if (!UData->HarvestInfo) {
            return GrowthStage::None;
        }
        std::int64_t seconds = 0;
        return GetFishStage(UData->HarvestInfo->EntityId, UData->HarvestInfo->BeginTime, seconds);
    }
    SpecialWorker* fisher = Fisher();
    if (fisher == nullptr) {
        return GrowthStage::None;
    }
    const auto fish = FishRow(fisher->RelevantID());
    if (fish == nullptr) {
        LoggingBehaviour::E(this, "GetFishStage():没有鱼信息！请检查Excel表!(FishID:{0})",
                            fisher->RelevantID());
        return GrowthStage::None;
    }
    // Without the house's save data nothing can be computed, so the last known stage stands and
    // Update sees no change.
    if (HarvestInfo() == nullptr) {
        return Stage;
    }
    return GetFishStage(fish.get(), HouseId, Index);
}

// ---------------------------------------------------------------------------------------------
// Set-up

HarvestPointsInfo* FishPoint::HarvestInfo() const {
    // Looked up on each call and not cached, so callers must be ready for null whenever the house
    // has no save data. It depends on HouseId, which InitByData therefore sets before its first
    // call.
    HouseInfo* house = HouseController::GetHouseInfo(HouseId, true);
    return house != nullptr ? &house->GetHarvestPointsInfo() : nullptr;
}

void FishPoint::InitByData(int iHouseId, std::shared_ptr<EntityData_FishingSpotCfg> iRow,
                           std::shared_ptr<UFishPointData> iData, int iIndex,
                           OnFishMatured iOnMatured) {
    HouseId = iHouseId;
    Index = iIndex;
    SData = std::move(iRow);
    UData = std::move(iData);
    _onMatured = std::move(iOnMatured);
    // Missing save data is only logged; the model and marks are still built, and the methods that
    // need the record test for it themselves.
    if (HarvestInfo() == nullptr) {
        LoggingBehaviour::W(this, "InitByData():房子存档数据不存在(ID:{0})", iHouseId);
    }
    // The model: chair, sit anchor, basket and the direction the seated fisher faces.
    engine::GameObject* model =
        TemplateAsset::Make("FishPoint", kBundle, kTemplate, GetTransform(), nullptr, "Load()");
    // If the template fails to load, the handles keep their state and set-up goes on: GetMarkPos
    // then falls back to the origin, and the sit position below takes its error branch.
    engine::Transform* root = model != nullptr ? &model->GetTransform() : nullptr;
    if (root != nullptr) {
        root->SetLocalPosition(glm::vec3(0.0f));
        Chair = engine::Handle<engine::GameObject>(FindChild(root, "Chair"));
        SitPos = engine::Handle<engine::GameObject>(FindChild(root, "SitPos"));
        YuLou = engine::Handle<engine::GameObject>(FindChild(root, "Yulou"));
        FaceDestDir = engine::Handle<engine::GameObject>(FindChild(root, "FaceDestDir"));
        FisherBornPosTrans =
            engine::Handle<engine::GameObject>(FindChild(root, "FisherBornPosTrans"));
    }
    if (engine::GameObject* sit = SitPos.Get()) {
        // Stored as a world position, lowered by 0.75 from the anchor: an anchor at height 1.0
        // seats the fisher at 0.25. Update holds the fisher at exactly this point, so moving the
        // model later would not move the seat.
        _sitPos = sit->GetTransform().Position() - glm::vec3(0.0f, 0.75f, 0.0f);
    } else {
        LoggingBehaviour::E(this, "RefreshSitPos():未设置坐下位置，请确认渔点预制体设定!");
        _sitPos = glm::vec3(0.0f);
    }
    // The fisher is born at the point's height.
    if (IsEventScene() && FisherBornPosTrans.Get() != nullptr) {
        // Only the height is set here; x and z of BornPos are left as they are. In the event scene
        // the template's own anchor gives the height when it exists, otherwise the point's
        // transform does.
        BornPos.y = FisherBornPosTrans.Get()->GetTransform().Position().y;
    } else {
        BornPos.y = GetTransform()->Position().y;
    }
    // Last on purpose: the marks are placed from Chair, and the choice between a collect mark and
    // a steal mark reads UData.
    CreateMarks();
}

glm::vec3 FishPoint::GetMarkPos() const {
    const engine::GameObject* chair = Chair.Get();
    if (chair == nullptr) {
        return glm::vec3(0.0f);
    }
    const glm::vec3 p = chair->GetTransform().Position();
    // Follows the chair in x and z but uses a fixed height, so a raised chair does not raise the
    // position. Both marks are created here, each then overriding its local height, and a steal is
    // reported at this position.
    return {p.x, 0.35f, p.z};
}

std::string FishPoint::IconOfFish(int iFishId) const {
    const auto fish = FishRow(iFishId);
    return fish != nullptr ? fish->Icon : std::string();
}

void FishPoint::CreateMarks() {
    // Each mark is built only while its handle is empty, so calling this again replaces a lost
    // mark without doubling a live one.
    if (_fishMark.Get() == nullptr) {
        // The tap callback holds a handle and not a bare pointer, because the mark can still be
        // tapped when the point is gone; the cast then gives null and the tap does nothing.
        engine::Handle<engine::Component> self(this);
        const float scale = IsEventScene() ? 0.6f : 0.8f;
        engine::GameObject* mark = Mark3D::Load(
            Root(), GetMarkPos(), glm::vec3(scale), MarkType::Fishery,
            [self](MarkType iType) {
                auto* point = dynamic_cast<FishPoint*>(self.Get());
                if (point == nullptr) {
                    return;
                }
                if (iType != MarkType::Fishery) {
                    LoggingBehaviour::E(point, "OnFishMarkTouched():非渔点类型!!!(Type:{0})",
                                        static_cast<int>(iType));
                    return;
                }
                point->OpenDispatch();
            },
            "Mark3D");
        if (mark != nullptr) {
            glm::vec3 local = mark->GetTransform().LocalPosition();
            local.y = 0.9f;
            mark->GetTransform().SetLocalPosition(local);
            // Marks start hidden, with the matching flag false; ShowFishMark and ShowHarvestMark
            // are what reveal them.
            mark->SetActive(false);
            _fishMark = engine::Handle<engine::GameObject>(mark);
        }
        _fishMarkVisible = false;
    }
    if (_harvestMark.Get() == nullptr) {
        std::string icon;
        // The seated fisher's fish wins over the one in the record. With neither, the mark is made
        // without a fish icon, and Fisher() or ResetIconByWorker sets it once a worker is known.
        if (SpecialWorker* fisher = Fisher()) {
            icon = IconOfFish(fisher->RelevantID());
        } else if (UData != nullptr && UData->HarvestInfo && UData->HarvestInfo->EntityId != 0) {
            icon = IconOfFish(UData->HarvestInfo->EntityId);
            if (icon.empty()) {
                LoggingBehaviour::E(
                    this,
                    "CreateHarvestMark():该作物不存在！请检查鱼表(EntityData_Fish 作物ID:{0})!",
                    UData->HarvestInfo->EntityId);
                return;
            }
        }
        CreateHarvestMark(icon);
    }
}

void FishPoint::CreateHarvestMark(const std::string& iIcon) {
    engine::Handle<engine::Component> self(this);
    // A point without data counts as the own one. The own mark collects, a friend's mark steals
    // and also carries the stolen count, so UData may be read without a check in the other branch.
    const bool own = UData == nullptr || UData->IsSelf;
    engine::GameObject* mark = nullptr;
    if (own) {
        mark = TouchBoard3D::Load(
            Root(),
            [self] {
                if (auto* point = dynamic_cast<FishPoint*>(self.Get())) {
                    point->OnCollect();
                }
            },
            GetMarkPos(), iIcon);
        if (mark == nullptr) {
            LoggingBehaviour::E(this, "CreateHarvestMark():TouchBoard3D.Load Failed!");
            return;
        }
    } else {
        mark = StealMark::Load(
            Root(),
            [self] {
                if (auto* point = dynamic_cast<FishPoint*>(self.Get())) {
                    point->OnStealByMark();
                }
            },
            GetMarkPos(), UData->StolenCount, iIcon);
        if (mark == nullptr) {
            LoggingBehaviour::E(this, "CreateHarvestMark():StealMark.Load Failed!");
            return;
        }
    }
    // Either kind of mark must carry a TouchBoard3D, since HarvestMark() looks for that component
    // to change the icon. A mark without it is destroyed at once and the handle stays empty, so a
    // later CreateMarks tries again.
    if (mark->GetComponent<TouchBoard3D>() == nullptr) {
        LoggingBehaviour::E(this, "CreateHarvestMark():预制体上没有挂接脚本(TouchBoard3D)!!");
        engine::DestroyImmediate(mark);
        return;
    }
    mark->SetActive(false);
    mark->SetName("HarvestMark");
    glm::vec3 local = mark->GetTransform().LocalPosition();
    mark->GetTransform().SetLocalPosition(glm::vec3(local.x, 2.0f, 0.45f));
    _harvestMark = engine::Handle<engine::GameObject>(mark);
    _harvestMarkVisible = false;
}

TouchBoard3D* FishPoint::HarvestMark() const {
    engine::GameObject* mark = _harvestMark.Get();
    return mark != nullptr ? mark->GetComponent<TouchBoard3D>() : nullptr;
}

// ---------------------------------------------------------------------------------------------
// Marks

bool FishPoint::ShowHarvestMark(bool iVisible) {
    engine::GameObject* mark = _harvestMark.Get();
    bool visible = iVisible;
    // A finished building hides the mark whatever was asked. On a friend's point the argument is
    // ignored too and the steal rules decide. Only on the own island does iVisible count.
    if (BuildingCompleted) {
        visible = false;
    } else if (UData != nullptr && !UData->IsSelf) {
        visible = CanFriendSteal();
    }
    if (mark != nullptr && mark->ActiveSelf() != visible) {
        mark->SetActive(visible);
    }
    // The result tells whether a mark is really on show, so asking for true without a mark object
    // returns false.
    _harvestMarkVisible = mark != nullptr && visible;
    return _harvestMarkVisible;
}

bool FishPoint::ShowFishMark(bool iVisible) {
    bool visible = iVisible;
    // A finished building or a seated fisher always hides the offer; only then does the event
    // scene force it on. So in the event scene iVisible = false still shows the mark of an empty
    // point.
    if (BuildingCompleted || Fisher() != nullptr) {
        visible = false;
    } else if (IsEventScene()) {
        visible = true;
    }
    if (engine::GameObject* mark = _fishMark.Get(); mark != nullptr) {
        if (mark->ActiveSelf() != visible) {
            mark->SetActive(visible);
        }
    }
    _fishMarkVisible = _fishMark.Get() != nullptr && visible;
    return _fishMarkVisible;
}

bool FishPoint::CanFriendSteal() const {
    if (UData == nullptr || UData->IsSelf || UData->PlatformUid.empty()) {
        return false;
    }
    SocialContactManager& social = SocialContactManager::Instance();
    const FriendSnsData* friendData = social.GetFriendSnsDataByPlatformUid(UData->PlatformUid);
    if (friendData == nullptr) {
        return false;
    }
    const auto& records = friendData->FishStolenRecords;
    // The friend's list may be shorter than the number of points: with 3 records, Index 3 passes
    // null on instead of reading past the end. The decision itself stays with
    // SocialContactManager, and the status it reports is not used here.
    const SnsOperatedRecord* record = Index >= 0 && static_cast<std::size_t>(Index) < records.size()
                                          ? &records[static_cast<std::size_t>(Index)]
                                          : nullptr;
    int status = 0;
    return social.CanFriendRealStealPoint(UData->PlatformUid, HouseId, Index, record,
                                          HarvestType::Fish, status);
}

void FishPoint::HideStealMark() {
    engine::GameObject* mark = _harvestMark.Get();
    // The StealMark test leaves an own collect mark untouched, so this can be called on any point.
    if (mark != nullptr && mark->GetComponent<StealMark>() != nullptr) {
        mark->SetActive(false);
        _harvestMarkVisible = false;
    }
}

void FishPoint::ResetIconByWorker(SpecialWorker* iFisher) {
    TouchBoard3D* mark = HarvestMark();
    if (mark == nullptr || iFisher == nullptr) {
        return;
    }
    const auto fish = FishRow(iFisher->RelevantID());
    if (fish == nullptr) {
        LoggingBehaviour::E(this, "ResetIconByWorker():鱼数据不存在！请检查Excel表!!(ID:{0})",
                            iFisher->RelevantID());
        return;
    }
    mark->SetIcon(fish->Icon);
}

void FishPoint::OpenDispatch() const {
    auto data = std::make_shared<UISpecialDispatchLayerData>();
    // The worker type and the index tell the panel what is being staffed; without the index it
    // could not know which fishing place was tapped.
    data->_type = WorkerType::Fisher;
    data->WorkIndex = Index;
    UIMgr::OpenPanel<UISpecialDispatchLayer>(PanelLevel::Common, data);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/click_btn");
    }
}

void FishPoint::Fisher(SpecialWorker* iFisher) {
    if (iFisher != nullptr) {
        const auto fish = FishRow(iFisher->RelevantID());
        // Checked before SetWorker: a fisher whose fish is unknown is not seated, and the former
        // worker, icon and FishData all stay unchanged.
        if (fish == nullptr) {
            LoggingBehaviour::E(this,
                                "Fisher:该鱼不存在！请检查作物表(EntityData_Crops 作物ID:{0})!",
                                iFisher->RelevantID());
            return;
        }
        SetWorker(iFisher);
        if (TouchBoard3D* mark = HarvestMark()) {
            mark->SetIcon(fish->Icon);
        }
        FishData = fish;
    } else {
        SetWorker(nullptr);
        ShowHarvestMark(false);
    }
    // Runs for seating and for clearing, since either one changes which marks may be offered.
    if (Fishery* fishery = Fishery::Instance()) {
        fishery->RefreshMarks();
    }
}

// ---------------------------------------------------------------------------------------------
// Fishing, collecting, recalling

void FishPoint::Update() {
    if (_released) {
        return;
    }
    SpecialWorker* fisher = Fisher();
    // Polling stops while StartHarvest is up, so a catch that is just being paid is not reported
    // as ripe again before its payout has ended.
    if (IsStartFishing && !StartHarvest) {
        const GrowthStage last = Stage;
        Stage = GetFishStage();
        // Called on every polled frame with a stage above None, not just when the stage changes,
        // so the receiver must cope with repeated calls. The refresh of the marks below does wait
        // for a change.
        if (Stage > GrowthStage::None && _onMatured) {
            _onMatured(Stage, this, FishData.get());
        }
        if (Stage != last) {
            if (Fishery* fishery = Fishery::Instance()) {
                fishery->RefreshMarks();
            }
        }
    }
    // The seated fisher stays on the chair.
    if (IsStartFishing && fisher != nullptr && fisher->GetTransform() != nullptr &&
        fisher->GetTransform()->Position() != _sitPos) {
        fisher->GetTransform()->SetPosition(_sitPos);
    }
}

void FishPoint::StartFish() {
    StartHarvest = false;
    IsStartFishing = true;
    // The record has to be written before the stage is read: GetFishStage takes the begin time
    // from it and would give None for a newly seated fisher.
    Save();
    Stage = GetFishStage();
    if (Fishery* fishery = Fishery::Instance()) {
        fishery->RefreshMarks();
    }
}

void FishPoint::Save() {
    if (UData == nullptr || !UData->IsSelf) {
        return;
    }
    HarvestPointsInfo* harvest = HarvestInfo();
    SpecialWorker* fisher = Fisher();
    if (harvest == nullptr) {
        LoggingBehaviour::E(this, "Save():没有存档信息!");
        return;
    }
    if (fisher == nullptr) {
        return;
    }
    // A fisher sitting down again after a catch keeps the begin time the catch has just reset.
    if (harvest->IsFishInfoExist(Index, fisher->RelevantID())) {
        // Both the fish and the worker must match to keep the record. If worker 7 sits where
        // worker 5 fished the same fish, the ids differ and a new record is saved for worker 7.
        const HarvestPointUnit* point = harvest->FindPoint(HarvestType::Fish, Index);
        if (point != nullptr && point->WorkerId == fisher->ID()) {
            return;
        }
    }
    harvest->SaveFishInfo(fisher->ID(), fisher->RelevantID(), Index);
}

void FishPoint::OnCollect() {
    if (UData != nullptr && !UData->IsSelf) {
        return;
    }
    // One catch per ripe fish: the taps after the first find the fisher no longer fishing.
    SpecialWorker* fisher = Fisher();
    if (!IsHarvestable() || !IsStartFishing || StartHarvest || _recalling || fisher == nullptr) {
        return;
    }
    Fishery* fishery = Fishery::Instance();
    if (fishery == nullptr) {
        return;
    }
    // Lowered before FishEnd so that a second tap during the call fails the test above. If Fishery
    // turns the request down, the flag goes back up and the fish keeps being polled.
    IsStartFishing = false;
    ShowHarvestMark(false);
    if (!fishery->FishEnd(fisher, this)) {
        IsStartFishing = true;
    }
}

bool FishPoint::GetNewestHarvestInfo(std::string& oGold, int& oMaterial) {
    HouseInfo* house = HouseController::GetHouseInfo(HouseId, true);
    if (house == nullptr) {
        LoggingBehaviour::E(this, "GetNewestHarvestInfo():没有该房屋的存档信息!!!(HouseId:{0})",
                            HouseId);
        return false;
    }
    // The record takes the friends' share off (once) and restarts its clock.
    if (!house->GetHarvestPointsInfo().HarvestFish(Index, oGold, oMaterial)) {
        LoggingBehaviour::E(this, "GetNewestHarvestInfo():收割渔点失败!!!(HouseId:{0})", HouseId);
        return false;
    }
    return true;
}

void FishPoint::HarvestFish() {
    // A recall pays the record itself, so a collect that ends while one is running must not pay as
    // well.
    if (HarvestInfo() == nullptr || _recalling) {
        return;
    }
    std::string gold = "0";
    int material = -1;
    if (GetNewestHarvestInfo(gold, material)) {
        // Gold is a decimal string and is compared as a number. Either reward alone is enough:
        // gold "0" with 2 materials still pays, logs and triggers the event, while "0" with -1
        // does none of these.
        const bool paysGold = NumberUtil::CompareDecimal(gold, "0") > 0;
        if (paysGold || material > 0) {
            if (IsEventScene()) {
                QelSdkEvent payload;
                payload.type = BuildingManager::Instance().CurEventKey;
                QelSdk::logEvent("event_collect_fishing_reward", payload);
            } else {
                UIHelp::LogEventByTypeHouseId("collect_fishing_reward");
            }
            if (paysGold) {
                UIHelp::AddCoin(gold, "", false);
            }
            if (material > 0) {
                UIHelp::AddMaterial(material);
            }
            // Raised only when something was paid; it keeps Update from polling until the next
            // frame clears it.
            StartHarvest = true;
            UpdateHarvestInfo(gold, material);
            EventListenerManager::Instance().Trigger(ListenerType::OnHarvestFish);
        }
    }
    // Runs even when nothing was paid or the record could not be read, so Stage still falls back
    // to None and the next poll starts afresh.
    EndPayoutNextFrame();
}

void FishPoint::EndPayoutNextFrame() {
    // Two guards are needed: StartRelease resets _alive at once, while the handle may still find
    // the component until the object is really destroyed.
    std::weak_ptr<int> alive = _alive;
    engine::Handle<engine::Component> self(this);
    WaitTimeManager::WaitTime(0.0f, [alive, self] {
        auto* point = dynamic_cast<FishPoint*>(self.Get());
        if (alive.expired() || point == nullptr) {
            return;
        }
        point->Stage = GrowthStage::None;
        point->StartHarvest = false;
    });
}

void FishPoint::UpdateHarvestInfo(const std::string& iGold, int iMaterial) {
    // Only the pop-ups are shown here, 2 units above the point. The coins and materials were
    // already added by HarvestFish or Recall, so calling this alone gives the player nothing.
    const glm::vec3 at = GetTransform()->Position() + glm::vec3(0.0f, 2.0f, 0.0f);
    if (NumberUtil::CompareDecimal(iGold, "0") > 0) {
        UIHelp::PopAddCoin(iGold, at, false, false);
    }
    if (iMaterial > 0) {
        UIHelp::PopAddBrick(std::to_string(iMaterial), at);
    }
}

void FishPoint::Recall(std::function<void(SpecialWorker*)> iOnDone) {
    SpecialWorker* fisher = Fisher();
    // Stays up until the delayed step below; meanwhile OnCollect and HarvestFish refuse, so the
    // interrupted fisher cannot cause a second payout.
    _recalling = true;
    // The record pays what it accrued (a record of another guest at this index is left alone)
    // and is emptied; the catch a collect started is not paid again.
    if (HarvestPointsInfo* harvest = HarvestInfo(); harvest != nullptr && fisher != nullptr) {
        std::string gold;
        int material = 0;
        if (harvest_records::Remove(*harvest, HarvestType::Fish, Index, fisher->ID(), gold,
                                    material)) {
            // The threshold is a whole coin here: gold "0.4" without material adds nothing and
            // shows no pop-up, while "1" is paid.
            const bool paysGold = NumberUtil::CompareDecimal(gold, "1") >= 0;
            if (paysGold) {
                UIHelp::AddCoin(gold, "", false);
            }
            if (material > 0) {
                UIHelp::AddMaterial(material);
            }
            if (paysGold || material > 0) {
                StartHarvest = true;
                UpdateHarvestInfo(gold, material);
                EventListenerManager::Instance().Trigger(ListenerType::OnHarvestFish);
            }
        }
    }
    if (fisher == nullptr) {
        LoggingBehaviour::I(this, "Recall():没有渔夫可召回!!!");
    } else {
        fisher->InterrupteCurTask();
    }
    // The point is freed on the next frame, once the interrupted task has stopped.
    std::weak_ptr<int> alive = _alive;
    engine::Handle<engine::Component> self(this);
    // The worker is held by handle because it may be gone by the next frame; iOnDone then receives
    // null, as it also does when there was no fisher at all.
    engine::Handle<engine::Component> held(fisher);
    WaitTimeManager::WaitTime(0.0f, [alive, self, held, iOnDone] {
        auto* point = dynamic_cast<FishPoint*>(self.Get());
        auto* worker = dynamic_cast<SpecialWorker*>(held.Get());
        if (!alive.expired() && point != nullptr) {
            point->SetWorker(nullptr);
            point->ShowHarvestMark(false);
            point->IsStartFishing = false;
            point->StartHarvest = false;
            point->Stage = GrowthStage::None;
            point->_recalling = false;
        }
        // Outside the check on the point, so whoever asked for the recall is answered even if the
        // point was released in the meantime.
        if (iOnDone) {
            iOnDone(worker);
        }
    });
}

bool FishPoint::RockYuLou() {
    engine::GameObject* basket = YuLou.Get();
    engine::Animator* animator =
        basket != nullptr ? basket->GetComponent<engine::Animator>() : nullptr;
    // False tells the caller that nothing was played, because the model has no basket or the
    // basket has no animator.
    if (animator == nullptr) {
        return false;
    }
    animator->Rebind();
    return true;
}

// ---------------------------------------------------------------------------------------------
// A friend's point

bool FishPoint::GetFriendHarvestInfo(std::string& oGold, int& oMaterial) {
    // The outputs get "0" and 0 first, so each refusal below leaves a valid empty reward. Only a
    // steal already made today shows a tip; missing friend data or a missing fisher is logged, and
    // a point closed by the rules is refused silently.
    oGold.assign(1, '0');
    oMaterial = 0;
    SocialContactManager& social = SocialContactManager::Instance();
    const std::string uid = UData != nullptr ? UData->PlatformUid : std::string();
    if (social.HadStolenFish(uid, HouseId, Index)) {
        UIHelp::ShowTip(PopTipsType::StolenToday, std::string("30"), -30.0f);
        return false;
    }
    const FriendSnsData* friendData = social.GetFriendSnsDataByPlatformUid(uid);
    if (friendData == nullptr) {
        LoggingBehaviour::E(this, "GetNewestHarvestInfo():好友数据不存在!!(PlatformUid:{0})", uid);
        return false;
    }
    SpecialWorker* fisher = Fisher();
    if (fisher == nullptr || UData == nullptr || !UData->HarvestInfo) {
        LoggingBehaviour::E(this, "GetNewestHarvestInfo():渔夫不存在!(ID:{0} Index:{1})", ID(),
                            Index);
        return false;
    }
    // A point the rules keep closed (growing, or stolen from too often) gives nothing.
    if (!CanFriendSteal()) {
        return false;
    }
    // The value is computed from the friend's level, the guest, the fish and its begin time, which
    // is why the fisher and the record had to be checked first. Material stays 0: a steal gives
    // gold only.
    oGold = EarningController::Instance().GetStealGainValue(
        friendData->UserLevel, HouseId, Index, fisher->ID(), UData->HarvestInfo->EntityId,
        UData->HarvestInfo->BeginTime, 100);
    return true;
}

void FishPoint::TrySteal(spot_util::StolenCallback iDone) {
    std::string gold = "0";
    int material = 0;
    // Evaluated before the mark is hidden, and the mark goes away whether or not the steal is
    // allowed. A refusal still answers iDone with "0", so a caller that sums several points is not
    // left waiting for this one.
    const bool ok = UData != nullptr && !UData->IsSelf && GetFriendHarvestInfo(gold, material);
    HideStealMark();
    if (!ok) {
        if (iDone) {
            iDone("0");
        }
        return;
    }
    spot_util::TakeFriendSteal(
        "FishPoint", gold, material, GetMarkPos(),
        [this](StealGainType iKind, const std::string& iAmount, spot_util::StealAnswer iAnswer) {
            SpecialWorker* fisher = Fisher();
            // A missing fisher is sent as worker id 0. The return value says only whether the
            // request went out; the outcome arrives through iAnswer.
            if (SocialContactManager::Instance().StealFish(
                    HouseId, fisher != nullptr ? fisher->ID() : 0, Index, UData->PlatformUid, iKind,
                    iAmount, std::move(iAnswer))) {
                return true;
            }
            LoggingBehaviour::E(this, "TrySteal(): 偷取请求发送失败！");
            return false;
        },
        std::move(iDone));
}

void FishPoint::OnStealByMark() {
    TrySteal(spot_util::ShowStolenGold);
}

// ---------------------------------------------------------------------------------------------
// Release

void FishPoint::StartRelease() {
    if (_released) {
        return;
    }
    _released = true;
    // Dropped before anything is destroyed, so the delayed steps of EndPayoutNextFrame and Recall
    // leave this point alone. The _released flag makes a second call harmless and stops Update for
    // the rest of the object's life.
    _alive.reset();
    if (engine::GameObject* mark = _fishMark.Get()) {
        engine::Destroy(mark);
    }
    if (engine::GameObject* mark = _harvestMark.Get()) {
        engine::Destroy(mark);
    }
    if (engine::GameObject* self = GetGameObject()) {
        engine::Destroy(self);
    }
}

void FishPoint::OnDestroy() {
    // Covers a point destroyed along with its scene or parent without StartRelease; after a normal
    // release, resetting again changes nothing.
    _alive.reset();
}

}  // namespace hx
