/*
 * Drives one dispatch row from tap to saved record. Init stores the guest id, place and callback,
 * and UpdateContent draws from them; the row keeps only the id and looks the guest's record up
 * again at each use. An assign tap goes through OnAssignClick either straight to AssignOrRecall or
 * through the confirmation panel and ConfirmAssign, which ends there too. A recall clears the
 * house in the record first, then lets the work place or the tour spots hand the worker back for
 * release. Refresh events go out on the bus only after the record has changed, so listeners read
 * the new state.
 */
#include "workers/SpecialDispatchItem.h"

#include <utility>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/LoggingBehaviour.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UITextsType.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/GuestInfo.h"
#include "data/save/HouseInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/EarningController.h"
#include "engine/assets/AssetLoader.h"
#include "engine/assets/AssetPath.h"
#include "engine/scene/Transform.h"
#include "engine/ui/RectTransform.h"
#include "spots/HarvestRecords.h"
#include "spots/TourSpotController.h"
#include "spots/WorkPlaces.h"
#include "workers/UISpecialDispatchConfirm.h"
#include "workers/WorkersFactory.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

// Gives an empty handle when the path or the component is missing, so a row with a reduced layout
// still works as long as each user checks Get().
template <class T>
engine::Handle<T> Child(engine::GameObject& iRoot, const char* iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    T* found = t != nullptr ? t->GetGameObject().GetComponent<T>() : nullptr;
    return engine::Handle<T>(found);
}

engine::Handle<engine::GameObject> ChildObject(engine::GameObject& iRoot, const char* iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    return engine::Handle<engine::GameObject>(t != nullptr ? &t->GetGameObject() : nullptr);
}

void Shown(engine::GameObject* iObject, bool iShown) {
    if (iObject != nullptr) {
        iObject->SetActive(iShown);
    }
}

// Switches the widget's whole object rather than the one component, so what is attached to that
// object goes with it.
template <class T>
void Shown(const engine::Handle<T>& iWidget, bool iShown) {
    if (T* w = iWidget.Get()) {
        Shown(w->GetGameObject(), iShown);
    }
}

void SetText(const engine::Handle<engine::ui::Text>& iText, const std::string& iValue) {
    if (engine::ui::Text* t = iText.Get()) {
        t->SetText(iValue);
    }
}

// The key's translation, the key itself when it has none.
std::string Translate(const std::string& iKey, const std::vector<std::string>& iArgs = {}) {
    return Localization::Instance().Get(iKey, iArgs);
}

void Play(const char* iSound) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(iSound);
    }
}

// Gives the config name untranslated, or the id as digits when the house has no row;
// UpdateButtonState translates the result itself.
std::string HouseName(int iHouseId) {
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(iHouseId);
    return row != nullptr ? row->Name : std::to_string(iHouseId);
}

// The table is static so that the returned pointer stays valid after the call. Types other than
// Farmer and Fisher use the tourist row, and words other than "assign" use the recall column:
// Fisher with "recall" reads names[1][1], "fisher_recall_click".
const char* EventOf(WorkerType iType, const char* iWhat) {
    static const std::string names[3][2] = {{"farmer_assign_click", "farmer_recall_click"},
                                            {"fisher_assign_click", "fisher_recall_click"},
                                            {"tourist_assign_click", "tourist_recall_click"}};
    const int row = iType == WorkerType::Farmer ? 0 : iType == WorkerType::Fisher ? 1 : 2;
    return names[row][std::string_view(iWhat) == "assign" ? 0 : 1].c_str();
}

// Whether a sprite of the name can be shown (a plain asset name the sprites hold).
bool ShowSprite(const engine::Handle<engine::ui::Image>& iImage, const std::string& iName) {
    engine::ui::Image* image = iImage.Get();
    if (image == nullptr) {
        return false;
    }
    const bool usable = !iName.empty() && engine::AssetPath::CheckName(iName).empty();
    image->SetSprite(usable ? iName : std::string());
    // A well-formed name can still have no sprite, so the image is asked again after the change.
    // The result also tells UpdateGuestInfo whether to show the icon's background.
    const bool shown = usable && image->CurrentSprite() != nullptr;
    if (shown) {
        image->SetNativeSize();
    }
    Shown(image->GetGameObject(), shown);
    return shown;
}

}  // namespace

// The keys are the config's Quality values, and the names are passed through Translate before they
// are shown. Colours are written as 0 to 255 channels divided by 255, so 107 becomes about 0.42. A
// quality without an entry leaves the rarity label untouched.
SpecialDispatchItem::SpecialDispatchItem() {
    _rareDic[1] = {"Rare", glm::vec4(107.0f / 255.0f, 197.0f / 255.0f, 233.0f / 255.0f, 1.0f)};
    _rareDic[2] = {"Epic", glm::vec4(172.0f / 255.0f, 106.0f / 255.0f, 214.0f / 255.0f, 1.0f)};
    _rareDic[3] = {"Legendary", glm::vec4(245.0f / 255.0f, 190.0f / 255.0f, 11.0f / 255.0f, 1.0f)};
    assetLoader = std::make_unique<engine::AssetLoader>();
}

// Defined here because the header only forward-declares AssetLoader, and unique_ptr needs the
// complete type to delete it.
SpecialDispatchItem::~SpecialDispatchItem() = default;

// Called from both Awake and UpdateContent, because Init may reach the row before Awake does.
// Whichever comes first does the search; the flag turns the other call into a no-op.
void SpecialDispatchItem::BindWidgets() {
    if (_bound) {
        return;
    }
    _bound = true;
    engine::GameObject& root = *GetGameObject();
    img_bg = Child<engine::ui::Image>(root, "img_bg");
    headImg = Child<engine::ui::Image>(root, "headImg");
    txt_name = Child<engine::ui::Text>(root, "info/txt_name");
    img_rare = Child<engine::ui::Image>(root, "info/img_rare");
    txt_rare = Child<engine::ui::Text>(root, "info/img_rare/txt_rare");
    img_prop_bg = Child<engine::ui::Image>(root, "info/img_prop_bg");
    img_prop = Child<engine::ui::Image>(root, "info/img_prop_bg/img_prop");
    txt_level = Child<engine::ui::Text>(root, "txt_level");
    img_gold = Child<engine::ui::Image>(root, "info/img_gold");
    img_mat = Child<engine::ui::Image>(root, "info/img_mat");
    txt_coin_rate = Child<engine::ui::Text>(root, "info/txt_coin_rate");
    btn_assign = Child<engine::ui::Button>(root, "btn_assign");
    btn_recall = Child<engine::ui::Button>(root, "btn_recall");
    // Both panels are children of btn_assign, so they matter only while that button is the one on
    // show.
    pnl_idle = ChildObject(root, "btn_assign/pnl_idle");
    pnl_working = ChildObject(root, "btn_assign/pnl_working");
    txt_working = Child<engine::ui::Text>(root, "btn_assign/pnl_working/Text");
}

void SpecialDispatchItem::Awake() {
    BindWidgets();
    // Without the assign button neither click is registered.
    if (btn_assign.Get() == nullptr) {
        return;
    }
    UIHelp::OnBtnClick(btn_assign.Get(), [this] { OnAssignClick(); });
    UIHelp::OnBtnClick(btn_recall.Get(), [this] { OnRecallClick(); });
}

void SpecialDispatchItem::Init(GuestInfo* iInfo, SpecialDispatchType iType, WorkerType iWorkerType,
                               int iWorkIndex, AssignedOrRecall iOnAssignedOrRecall) {
    // Only the id is kept, never the pointer; a null guest becomes id 0. All fields must be set
    // before UpdateContent, which reads the id for every lookup and workIndex for the earnings.
    specialWorkerId = iInfo != nullptr ? iInfo->Id() : 0;
    type = iType;
    workerType = iWorkerType;
    workIndex = iWorkIndex;
    _onAssignedOrRecall = std::move(iOnAssignedOrRecall);
    UpdateContent();
}

void SpecialDispatchItem::UpdateContent() {
    BindWidgets();
    UpdateButtonState();
    UpdateGuestInfo();
}

// Picks the button by comparing the guest's house with the newest one. With newest house 3, a
// guest in house 3 gets the recall button, a guest in house 0 gets assign with the idle panel, and
// a guest in house 2 gets assign with the working panel naming house 2. A missing record counts as
// house 0.
void SpecialDispatchItem::UpdateButtonState() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    GuestInfo* info = SpecialGuestInfo::GetDataById(specialWorkerId);
    // With no house to compare against, the buttons keep their previous state.
    if (house == nullptr) {
        LoggingBehaviour::E(this, "UpdateButtonState():GetNewestHouse Failed!!");
        return;
    }
    const int workHouse = info != nullptr ? info->WorkHouseId() : 0;
    Shown(btn_assign, workHouse != house->HouseId);
    Shown(btn_recall, workHouse == house->HouseId);
    Shown(img_bg, false);
    Shown(pnl_idle.Get(), workHouse == 0);
    Shown(pnl_working.Get(), workHouse != 0);
    if (workHouse != 0) {
        SetText(txt_working, Translate(UIHelp::GetUITextById(UITextsType::WorkIn),
                                       {Translate(HouseName(workHouse))}));
    }
}

void SpecialDispatchItem::UpdateGuestInfo() {
    const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(specialWorkerId);
    GuestInfo* info = SpecialGuestInfo::GetDataById(specialWorkerId);
    // Config row and saved record are both needed; if either is missing, the texts and icons stay
    // as they were.
    if (row == nullptr || info == nullptr) {
        return;
    }
    SetText(txt_level,
            Translate(UIHelp::GetUITextById(UITextsType::Lv), {std::to_string(info->ExpLevel())}));
    SetText(txt_name, Translate(row->Name));
    if (auto rare = _rareDic.find(row->Quality); rare != _rareDic.end()) {
        if (engine::ui::Image* label = img_rare.Get()) {
            label->SetColour(rare->second.color);
            // Legendary is the longest of the three names, so its badge gets a size of its own.
            // The y position is read back and reused, so that only x moves.
            if (row->Quality == 3) {
                if (auto* rect =
                        label->GetGameObject()->GetComponent<engine::ui::RectTransform>()) {
                    rect->SetSizeDelta(glm::vec2(90.0f, 24.0f));
                    rect->SetAnchoredPosition(glm::vec2(26.6f, rect->AnchoredPosition().y));
                }
            }
        }
        SetText(txt_rare, Translate(rare->second.name));
    }
    ShowSprite(headImg, row->Avatar);
    // The produce icon stands on its own background; without the sprite both are left out.
    const bool prop = ShowSprite(img_prop, "CropsItem/" + row->SpecIcon);
    Shown(img_prop_bg, prop);

    // The rate is worked out for the current house and the panel's work index, so it shows what
    // the guest earns at this place and not where it may be working now.
    const int houseId = HouseController::GetCurrentHouseId();
    EarningController& earnings = EarningController::Instance();
    std::string rate;
    // Produce 1 means the guest yields material; other values are shown as gold. The flag picks
    // both the calculation and the icon, so exactly one of the two icons is on and it matches the
    // number.
    const bool material = row->Produce == 1;
    if (material) {
        rate = UIHelp::CvtDouble(
            earnings.CalculateBrickPerSec(specialWorkerId, houseId, workIndex, WorkerType::Unkown));
    } else {
        rate = NumberUtil::UnitFormat(
            earnings.CalculateGoldPerSec(specialWorkerId, houseId, workIndex, WorkerType::Unkown));
    }
    Shown(img_mat, material);
    Shown(img_gold, !material);
    SetText(txt_coin_rate, Format(" {0}/s", rate));
}

// The guide event and the click log come before the checks, so a refused tap is reported too. The
// log uses the work type in the guest's record, falling back to the panel's type when there is no
// record.
void SpecialDispatchItem::OnAssignClick() {
    EventListenerManager::Instance().Trigger("GuideOnAssign");
    GuestInfo* info = SpecialGuestInfo::GetDataById(specialWorkerId);
    UIHelp::LogEventByTypeHouseId(
        EventOf(info != nullptr ? info->WorkType() : workerType, "assign"));
    // The limit is checked again on every tap, so quick taps cannot pass it.
    auto list =
        GameDataManager::Instance().GetGameData().specialGuestInfo.GetWorkingList(workerType);
    // A missing list counts as nobody working. The comparison is "at least", so with a limit of 3
    // a guest is let through while two are working and refused once three are.
    const std::size_t working = list ? list->workingList.size() : 0;
    if (static_cast<int>(working) >= HouseController::GetLimitNumByType(workerType)) {
        UIHelp::ShowTip(PopTipsType::AssignedFull);
        return;
    }
    // An idle guest has nothing to collect and needs no confirmation. A missing record also goes
    // this way, as AssignOrRecall logs it and stops.
    if (info == nullptr || info->WorkHouseId() <= 0) {
        AssignOrRecall();
        return;
    }
    auto data = std::make_shared<UISpecialDispatchConfirmData>();
    const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(specialWorkerId);
    data->name = row != nullptr ? row->Name : std::to_string(specialWorkerId);
    data->houseName = HouseName(info->WorkHouseId());
    // The panel may close after this row is destroyed, so the callback holds a handle and does
    // nothing once the row is gone.
    engine::Handle<SpecialDispatchItem> self(this);
    data->closeCallBack = [self] {
        if (SpecialDispatchItem* item = self.Get()) {
            item->ConfirmAssign();
        }
    };
    UIMgr::OpenPanel<UISpecialDispatchConfirm>(PanelLevel::Common, data);
}

// The payout has to come before AssignOrRecall, because that overwrites the house, the work type
// and, for tourists, the index by which the old harvest is found.
void SpecialDispatchItem::ConfirmAssign() {
    GuestInfo* info = SpecialGuestInfo::GetDataById(specialWorkerId);
    if (info == nullptr) {
        AssignOrRecall();
        return;
    }
    const int oldHouse = info->WorkHouseId();
    // If the old house has no saved info there is nothing to pay out, and the move still goes
    // ahead.
    if (HouseInfo* house = HouseController::GetHouseInfo(oldHouse, true)) {
        std::string gold;
        int material = 0;
        const WorkerType kind = info->WorkType();
        // The harvest kind follows the recorded work type, not the panel's, since the accrued
        // amount belongs to the old job.
        const HarvestType harvest = kind == WorkerType::Fisher   ? HarvestType::Fish
                                    : kind == WorkerType::Farmer ? HarvestType::Farm
                                                                 : HarvestType::Tour;
        // Takes the guest's entry out of the old house and fills gold and material, which start
        // empty and zero, with what is to be paid.
        harvest_records::Remove(house->GetHarvestPointsInfo(), harvest, info->WorkIndex(),
                                specialWorkerId, gold, material);
        // The coin sound plays even when nothing had accrued.
        UIHelp::AddCoin(gold);
        UIHelp::AddMaterial(material);
    }
    AssignOrRecall();
}

// Writes the guest into the newest house; both the direct and the confirmed path end here, while
// recalls are handled by OnRecallClick. Every check that can refuse comes before the first write,
// so a refusal leaves the record as it was.
void SpecialDispatchItem::AssignOrRecall() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "AssignOrRecall():GetNewestHouse Failed!!");
        return;
    }
    GuestInfo* info = SpecialGuestInfo::GetDataById(specialWorkerId);
    if (info == nullptr) {
        LoggingBehaviour::E(this, "AssignOrRecall():非法特殊工人!!(id:{0})!", specialWorkerId);
        return;
    }
    if (workerType == WorkerType::Passenger) {
        // A tourist needs a free spot; without one nothing changes.
        const int spot = TourSpotController::Instance().StartAssignment(specialWorkerId);
        // Spot 0 is valid; only a negative result means that none was free.
        if (spot < 0) {
            UIHelp::ShowTip(PopTipsType::AssignedFull);
            return;
        }
        info->WorkHouseId(house->HouseId);
        info->WorkType(workerType);
        // The spot must be saved, because a later recall passes it to StartRecall and
        // ConfirmAssign uses it to find the tourist's harvest.
        info->WorkIndex(spot);
    } else {
        info->WorkHouseId(house->HouseId);
        info->WorkType(workerType);
    }
    // The day's first farmer assignment stamps the plant time, once the assignment goes ahead.
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    // A stamp made earlier today is not below today's start, so later assignments on the same day
    // leave it alone.
    if (workerType == WorkerType::Farmer && player.LastPlantTime < TimeUtil::GetTodayZero()) {
        player.LastPlantTime = static_cast<int>(TimeUtil::GetTimeStamp());
    }
    Play("Audio/assign_success");
    // The callback is told the state the row changes to: a Recall row reports Assigned, and an
    // Assigned row reports Recall. The test matters because calling an empty std::function throws.
    if (_onAssignedOrRecall) {
        _onAssignedOrRecall(specialWorkerId, type == SpecialDispatchType::Recall
                                                 ? SpecialDispatchType::Assigned
                                                 : SpecialDispatchType::Recall);
    }
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.Trigger(ListenerType::OnRefreshShowAssignedEffect);
    bus.Trigger(ListenerType::OnRefreshDispatchLayer);
    TourSpotController::Instance().AssignedWorkers();
}

void SpecialDispatchItem::OnRecallClick() {
    GuestInfo* info = SpecialGuestInfo::GetDataById(specialWorkerId);
    UIHelp::LogEventByTypeHouseId(
        EventOf(info != nullptr ? info->WorkType() : workerType, "recall"));
    if (info == nullptr) {
        LoggingBehaviour::E(this, "RegisterEvent():工人存档信息不存在!(ID:{0})", specialWorkerId);
        return;
    }
    // House 0 is what UpdateButtonState reads as idle. The work index is left in the record,
    // because the tourist branch below still needs it.
    info->WorkHouseId(0);
    // Accepts a null worker, or one whose object is gone, and does nothing then. The index is
    // reset to -1 before the release, while the worker is still in use by this code.
    auto release = [](SpecialWorker* iWorker) {
        if (iWorker == nullptr || iWorker->Self() == nullptr) {
            return;
        }
        iWorker->SaveWorkIndex(-1);
        WorkersFactory::Instance().ReleaseWorker(iWorker->Self()->InstanceId());
    };
    EventListenerManager& bus = EventListenerManager::Instance();
    if (workerType == WorkerType::Farmer || workerType == WorkerType::Fisher) {
        // Captures the release step by value and not the row, so it can run later, even after the
        // row is gone. The panel refresh sits inside it so that it follows the worker's release.
        auto done = [release](SpecialWorker* iWorker, int) {
            release(iWorker);
            EventListenerManager::Instance().Trigger(ListenerType::OnRefreshDispatchLayer);
        };
        if (WorkPlaces* places = WorkPlaces::Current(workerType)) {
            places->StartRecall(specialWorkerId, done);
        }
    } else {
        TourSpotController::Instance().StartRecall(specialWorkerId, info->WorkIndex(), release);
        bus.Trigger(ListenerType::OnRefreshDispatchLayer);
    }
    bus.Trigger(ListenerType::OnRefreshShowAssignedEffect);
}

}  // namespace hx
