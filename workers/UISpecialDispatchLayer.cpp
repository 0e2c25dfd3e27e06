/*
 * Runs the panel that assigns special guests of one work type to the newest house and recalls
 * them. OnInit takes the type and place from the opening data, turns the camera, hides the button
 * panels and builds the slots and tabs. InitData is the shared refresh: it reads the guest record
 * again and refills counts, income, slots and rows, after a tab change or an
 * OnRefreshDispatchLayer event. Rows report back to OnAssignedOrRecalled, which makes or releases
 * the workers in the scene. OnDestroy restores camera and buttons if OnInit had reached its end.
 */
#include "workers/UISpecialDispatchLayer.h"

#include <algorithm>
#include <utility>

#include "core/ArrayUtil.h"
#include "core/AudioManager.h"
#include "core/EventArg.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/LoggingBehaviour.h"
#include "core/NumberUtil.h"
#include "core/PanelMarkers.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_AvatarCfgMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/GuestInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "economy/EarningController.h"
#include "engine/assets/AssetLoader.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "platform/QelSdk.h"
#include "platform/UIInvestLayer.h"
#include "spots/FarmLand.h"
#include "spots/Fishery.h"
#include "spots/TourSpotController.h"
#include "workers/UIShopLayer.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/CameraUtil.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

// InitNormalPanel uses the row height both to place the rows and to size the scrolled content, so
// the two agree only while they share this constant.
constexpr float kRowHeight = 150.0f;
constexpr float kSlotSpacing = 118.0f;

// What differs between the tabs: the toggle's object name in the strip, the event logged when the
// panel opens on the tab, the event logged when the player switches to it, and the tip for a tab
// with no place to work.
struct TabInfo {
    WorkerType type;
    const char* toggle;
    const char* openEvent;
    const char* switchEvent;
    PopTipsType lockedTip;
};

// The order matters: OnInit pairs these entries by index with the house row's farm, fishery and
// tour lists, RefreshTabList ranks by the same index, and onToggleChanged lays the tabs out in it.
constexpr TabInfo kTabs[] = {
    {WorkerType::Farmer, "FarmToggle", "farming_click", "assign_page_farming_click",
     PopTipsType::FarmingLocked},
    {WorkerType::Fisher, "FishToggle", "fishing_click", "assign_page_fishing_click",
     PopTipsType::FishingLocked},
    {WorkerType::Passenger, "TourToggle", "touring_click", "assign_page_touring_click",
     PopTipsType::TouringLocked},
};

// A type without an entry reads as the farm tab.
const TabInfo& TabOf(WorkerType iType) {
    for (const TabInfo& tab : kTabs) {
        if (tab.type == iType) {
            return tab;
        }
    }
    return kTabs[0];
}

void Play(const char* iSound) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(iSound);
    }
}

void Shown(engine::GameObject* iObject, bool iShown) {
    if (iObject != nullptr) {
        iObject->SetActive(iShown);
    }
}

// Null passes through: a missing root or path gives null, which Shown and RectOf accept, so
// lookups can be chained without a check at each step.
engine::GameObject* ChildOf(engine::GameObject* iRoot, const char* iPath) {
    engine::Transform* t = iRoot != nullptr ? iRoot->GetTransform().Find(iPath) : nullptr;
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

engine::ui::RectTransform* RectOf(engine::GameObject* iObject) {
    return iObject != nullptr ? iObject->GetComponent<engine::ui::RectTransform>() : nullptr;
}

// A guest whose config row is missing counts as quality 0 in the row sorting.
int QualityOf(const GuestInfo* iGuest) {
    const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iGuest->Id());
    return row != nullptr ? row->Quality : 0;
}

// OnInit and OnDestroy pass this same test to HideAllBtn and ShowAllBtn, so the kind of panel
// hidden at opening is the kind shown again at the end.
bool IsBtnUI(Panel& iPanel) {
    return dynamic_cast<IBtnUI*>(&iPanel) != nullptr;
}

}  // namespace

UISpecialDispatchLayer::UISpecialDispatchLayer()
    : _loader(std::make_unique<engine::AssetLoader>()) {}

// Defined here rather than inline because destroying the owned loader needs the complete
// AssetLoader type.
UISpecialDispatchLayer::~UISpecialDispatchLayer() = default;

// The paths are relative to the panel's root and must match its object tree. The objects looked up
// with ChildOf may be missing, so the code that uses them tests for null.
void UISpecialDispatchLayer::BindWidgets() {
    engine::GameObject& root = *GetGameObject();
    if (engine::GameObject* tabs = ChildOf(&root, "img_box/Tabs")) {
        Tabs = engine::Handle<engine::GameObject>(tabs);
    }
    FarmToggle = engine::Handle<engine::ui::Toggle>(
        BindChild<engine::ui::Toggle>(root, "img_box/Tabs/FarmToggle"));
    FishToggle = engine::Handle<engine::ui::Toggle>(
        BindChild<engine::ui::Toggle>(root, "img_box/Tabs/FishToggle"));
    TourToggle = engine::Handle<engine::ui::Toggle>(
        BindChild<engine::ui::Toggle>(root, "img_box/Tabs/TourToggle"));
    btn_close = engine::Handle<engine::ui::Button>(
        BindChild<engine::ui::Button>(root, "img_box/btn_close"));
    btn_jump =
        engine::Handle<engine::ui::Button>(BindChild<engine::ui::Button>(root, "img_box/btn_jump"));
    btn_hire =
        engine::Handle<engine::ui::Button>(BindChild<engine::ui::Button>(root, "img_box/btn_hire"));
    img_icon =
        engine::Handle<engine::ui::Image>(BindChild<engine::ui::Image>(root, "img_box/img_icon"));
    txt_type =
        engine::Handle<engine::ui::Text>(BindChild<engine::ui::Text>(root, "img_box/txt_type"));
    txt_num =
        engine::Handle<engine::ui::Text>(BindChild<engine::ui::Text>(root, "img_box/txt_num"));
    txt_coin =
        engine::Handle<engine::ui::Text>(BindChild<engine::ui::Text>(root, "img_box/txt_coin"));
    txt_empty =
        engine::Handle<engine::ui::Text>(BindChild<engine::ui::Text>(root, "img_box/txt_empty"));
    dispatchLayout = engine::Handle<engine::GameObject>(ChildOf(&root, "img_box/dispatchLayout"));
    workerList = engine::Handle<engine::GameObject>(ChildOf(&root, "img_box/workerList"));
    workerContent =
        engine::Handle<engine::GameObject>(ChildOf(&root, "img_box/workerList/Content"));
}

// Types other than Fisher and Passenger fall to the farm toggle, in line with the fallback in
// TabOf.
engine::ui::Toggle* UISpecialDispatchLayer::Tab(WorkerType iType) const {
    switch (iType) {
        case WorkerType::Fisher:
            return FishToggle.Get();
        case WorkerType::Passenger:
            return TourToggle.Get();
        default:
            return FarmToggle.Get();
    }
}

// Without a newest house it stops right after binding: nothing is hidden, no listener is added and
// _opened keeps its value, so OnDestroy has nothing to undo. Otherwise the order counts: type and
// place first, since the camera, the tabs and InitData read them, then the slots, which InitData
// fills.
void UISpecialDispatchLayer::OnInit(const UIDataPtr& iData) {
    BindWidgets();
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "OnInit():GetNewestHouse Failed!!");
        return;
    }
    auto data = std::dynamic_pointer_cast<UISpecialDispatchLayerData>(iData);
    if (data == nullptr) {
        data = std::make_shared<UISpecialDispatchLayerData>();
    }
    _type = data->_type;
    // Only the three kinds that have a tab are accepted; another value becomes Farmer, so the
    // later lookups by type agree with the selected tab.
    if (_type != WorkerType::Fisher && _type != WorkerType::Farmer &&
        _type != WorkerType::Passenger) {
        _type = WorkerType::Farmer;
    }
    _workIndex = data->WorkIndex;

    // The place the camera turns to.
    glm::vec3 target(0.0f);
    // The target stays zero when the manager or the place is missing, or when the tour spot is not
    // unlocked, and zero is later read as no target. House 1010 gets its farm point lowered by 5
    // units.
    if (_type == WorkerType::Farmer) {
        if (FarmLand* farm = FarmLand::Instance()) {
            if (FarmBlock* block = farm->GetFarmBlockByIndex(_workIndex)) {
                target = block->GetMarkPos();
                if (house->HouseId == 1010) {
                    target.y -= 5.0f;
                }
            }
        }
    } else if (_type == WorkerType::Fisher) {
        if (Fishery* fishery = Fishery::Instance()) {
            if (FishPoint* point = fishery->GetFishPoint(_workIndex)) {
                target = point->Root()->Position();
            }
        }
    } else if (TourSpotController::Instance().IsUnlocked(house->HouseId, _workIndex)) {
        target = TourSpotController::Instance().GetTourSpotByIndex(house->HouseId, _workIndex);
    }

    const TabInfo& tab = TabOf(_type);
    // In the event scene the name gets a prefix, so farming_click is logged as event_farming_click
    // and carries the current event key instead of going through the house id helper.
    if (BuildingManager::Instance().isEventScene) {
        QelSdkEvent event;
        event.type = BuildingManager::Instance().CurEventKey;
        QelSdk::logEvent(Format("event_{0}", tab.openEvent), event);
    } else {
        UIHelp::LogEventByTypeHouseId(tab.openEvent);
    }
    if (hx::Player* player = WorkersFactory::Instance().Player.Get()) {
        player->interruptCameraFocus(true);
    }

    // A tab shows only when the house lists places of its kind.
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(house->HouseId);
    // Same order as kTabs, because the loop reads lists[i] and kTabs[i] together. A list whose
    // first id is 0 hides its tab just as a list without ids does.
    const std::string lists[3] = {row != nullptr ? row->FarmLandIDs : "",
                                  row != nullptr ? row->FisheryIDs : "",
                                  row != nullptr ? row->TourIDs : ""};
    for (int i = 0; i < 3; ++i) {
        const auto ids = ArrayUtil::GetListBySplitStr(lists[i]);
        if (engine::ui::Toggle* toggle = Tab(kTabs[i].type)) {
            Shown(toggle->GetGameObject(), ids && !ids->empty() && ids->front() != 0);
        }
    }

    // A zero vector means no place was found, and the camera then stays where it is.
    if (target != glm::vec3(0.0f)) {
        MoveCamera(target);
    }
    if (UIManager* manager = UIManager::Instance()) {
        manager->HideAllBtn(IsBtnUI);
    }

    // The portrait slots, made once.
    const int slots = BuildingManager::Instance().isEventScene ? 10 : 5;
    if (engine::GameObject* layout = dispatchLayout.Get(); layout != nullptr && headItem) {
        for (int i = 0; i < slots; ++i) {
            engine::GameObject* slot = headItem.Instantiate(layout->GetTransform());
            if (slot == nullptr) {
                continue;
            }
            slot->GetTransform().SetLocalScale(glm::vec3(1.0f));
            if (auto* rect = RectOf(slot)) {
                // Five slots to a row, centred on x = 0: slot 0 lands at -236, slot 2 at 0 and
                // slot 4 at 236. Slot 7 has 7 % 5 = 2, so it sits at x = 0 in the second row, at y
                // = -118.
                const float x = (static_cast<float>(i % 5) - 2.0f) * kSlotSpacing;
                const float y = i < 5 ? 0.0f : -kSlotSpacing;
                rect->SetAnchoredPosition(glm::vec2(x, y));
            }
            Shown(slot, false);
            _slots.emplace_back(slot);
        }
    }
    // Must match _slots in length before InitData runs, since InitAssignedPanel writes _slotGuests
    // by slot index. A 0 stands for a free slot.
    _slotGuests.assign(_slots.size(), 0);

    // Tab visibility was settled above, and the layout done in here skips inactive tabs; hiding a
    // tab afterwards would leave a gap in the strip until the next layout.
    InitTabList(Tab(_type));
    RefreshTabList();
    InitData();
    // Registered under this panel as owner, which is how OnDestroy removes it. Without that
    // removal the bus would keep a callback to a destroyed panel.
    EventListenerManager::Instance().AddEventListener(ListenerType::OnRefreshDispatchLayer, this,
                                                      [this] { InitData(); });
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    // The handlers bound with false, this one and the lock buttons below, play the click sound
    // themselves.
    UIHelp::OnBtnClick(
        btn_jump.Get(), [this] { OnJumpBtnClick(); }, false);
    UIHelp::OnBtnClick(btn_hire.Get(), [this] { OnHireClick(); });
    for (const TabInfo& info : kTabs) {
        if (engine::ui::Toggle* toggle = Tab(info.type)) {
            engine::GameObject* lock = ChildOf(toggle->GetGameObject(), "Normal/Button");
            auto* button = lock != nullptr ? lock->GetComponent<engine::ui::Button>() : nullptr;
            const int kind = static_cast<int>(info.type);
            UIHelp::OnBtnClick(
                button, [this, kind] { OnBtnLockClick(kind); }, false);
        }
    }
    // Set only once the camera, the hidden buttons and the listeners are all in place, since
    // OnDestroy takes it as the sign that there is something to restore.
    _opened = true;
    EventListenerManager::Instance().Trigger("GuideOpenUIHouseLayer");
}

// The target is stored even when there is no active main camera, but _cameraMoved is set only when
// a move really starts. The camera is aimed kCameraDrop below the target, and the move runs at
// linear speed.
void UISpecialDispatchLayer::MoveCamera(const glm::vec3& iTarget) {
    _target = iTarget;
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera == nullptr || camera->GetGameObject() == nullptr ||
        !camera->GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    _cameraMoved = true;
    CameraUtil::LookAtTrans(camera, iTarget - glm::vec3(0.0f, kCameraDrop, 0.0f), cameraMoveSpeed,
                            -1.0f, engine::Ease::Linear);
}

// Wires the toggles and puts them into a known state. Old listeners are removed first, so a second
// call does not make one click run twice. The states are then set without notifying: all off, then
// the selected one on, so the setup itself never runs OnToggleActive. A null selection leaves
// every tab off.
void UISpecialDispatchLayer::InitTabList(engine::ui::Toggle* iSelected) {
    for (const TabInfo& info : kTabs) {
        engine::ui::Toggle* toggle = Tab(info.type);
        if (toggle == nullptr) {
            continue;
        }
        toggle->OnValueChanged().RemoveAllListeners();
        // The listener holds a handle rather than the raw pointer, so it can tell when the toggle
        // is gone and do nothing.
        engine::Handle<engine::ui::Toggle> handle(toggle);
        toggle->OnValueChanged().AddListener([this, handle](bool iOn) {
            engine::ui::Toggle* t = handle.Get();
            if (t == nullptr) {
                return;
            }
            if (iOn) {
                OnToggleActive(t);
            }
            onToggleChanged(t, iOn);
        });
    }
    for (const TabInfo& info : kTabs) {
        if (engine::ui::Toggle* toggle = Tab(info.type)) {
            toggle->SetIsOnWithoutNotify(false);
            onToggleChanged(toggle, false);
        }
    }
    if (iSelected != nullptr) {
        iSelected->SetIsOnWithoutNotify(true);
        onToggleChanged(iSelected, true);
    }
}

// Updates one tab's labels and width, then lays out the whole strip again, because a wider or
// narrower tab moves those after it.
void UISpecialDispatchLayer::onToggleChanged(engine::ui::Toggle* iToggle, bool iOn) {
    engine::GameObject* tab = iToggle->GetGameObject();
    Shown(ChildOf(tab, "Normal/txt_title"), iOn);
    // A tab that is off keeps its short name, so it never stands unlabelled.
    Shown(ChildOf(tab, "Normal/txt_short"), !iOn);
    if (auto* rect = RectOf(tab)) {
        rect->SetSizeDelta(glm::vec2(iOn ? 170.0f : 100.0f, rect->SizeDelta().y));
    }
    // The tabs stand side by side in their order.
    float x = 0.0f;
    for (const TabInfo& info : kTabs) {
        engine::ui::Toggle* t = Tab(info.type);
        auto* r = t != nullptr ? RectOf(t->GetGameObject()) : nullptr;
        if (r == nullptr || !t->GetGameObject()->ActiveSelf()) {
            continue;
        }
        // x is the running left edge, and half the width is added to place the tab by its middle.
        // With farm selected and all three shown, the widths 170, 100 and 100 with gaps of 8 give
        // 85, 228 and 336.
        r->SetAnchoredPosition(glm::vec2(x + r->SizeDelta().x * 0.5f, r->AnchoredPosition().y));
        x += r->SizeDelta().x + 8.0f;
    }
}

bool UISpecialDispatchLayer::TabShown(WorkerType iType) const {
    engine::ui::Toggle* toggle = Tab(iType);
    return toggle != nullptr && toggle->GetGameObject()->ActiveSelf();
}

// Reads the lock image that RefreshTabList switched, not the house's limit, so it tells what the
// strip shows. A tab without a lock image reads as unlocked.
bool UISpecialDispatchLayer::TabLocked(WorkerType iType) const {
    engine::ui::Toggle* toggle = Tab(iType);
    engine::GameObject* lock =
        toggle != nullptr ? ChildOf(toggle->GetGameObject(), "Normal/toggle/img_lock") : nullptr;
    return lock != nullptr && lock->ActiveSelf();
}

// Ranks are collected in child order but read back by kTabs index, so the strip's children must
// stand in the table's order when this is called.
void UISpecialDispatchLayer::RefreshTabList() {
    engine::GameObject* strip = Tabs.Get();
    if (strip == nullptr) {
        return;
    }
    // Locked kinds move behind the unlocked ones, each group in the order farm, fish, tour.
    std::vector<int> positions;
    engine::Transform& t = strip->GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->GetGameObject();
        bool locked = true;
        int position = 0;
        for (int k = 0; k < 3; ++k) {
            if (child.Name() == kTabs[k].toggle) {
                // A kind with a limit below 1 is locked. Unlocked kinds rank 1 to 3 and locked
                // ones 10 to 12, so the groups cannot mix: with only farm locked the ranks are 10,
                // 2 and 3, which sort to fish, tour, farm.
                locked = HouseController::GetLimitNumByType(kTabs[k].type) < 1;
                position = locked ? 10 + k : 1 + k;
            }
        }
        Shown(ChildOf(&child, "Normal/toggle/img_lock"), locked);
        Shown(ChildOf(&child, "Normal/Button"), locked);
        positions.push_back(position);
    }
    std::vector<std::pair<int, engine::ui::Toggle*>> order;
    for (int k = 0; k < 3 && k < static_cast<int>(positions.size()); ++k) {
        order.emplace_back(positions[static_cast<std::size_t>(k)], Tab(kTabs[k].type));
    }
    std::stable_sort(order.begin(), order.end(),
                     [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 0; i < order.size(); ++i) {
        if (order[i].second != nullptr) {
            order[i].second->GetTransform()->SetSiblingIndex(static_cast<int>(i));
        }
    }
    // Lays the strip out again with the selected tab in its present state.
    if (engine::ui::Toggle* selected = Tab(_type)) {
        onToggleChanged(selected, selected->IsOn());
    }
}

// Runs when a tab turns on. A click on the current type ends early, so nothing is logged or
// rebuilt. A new type is taken over only if it has a place to work; the first such place, index 0,
// becomes the camera target, and InitData refills the panel for the new type.
void UISpecialDispatchLayer::OnToggleActive(engine::ui::Toggle* iToggle) {
    Play("Audio/click_btn");
    WorkerType kind = WorkerType::Farmer;
    for (const TabInfo& info : kTabs) {
        if (Tab(info.type) == iToggle) {
            kind = info.type;
        }
    }
    if (kind == _type) {
        return;
    }
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    glm::vec3 target(0.0f);
    bool open = false;
    if (kind == WorkerType::Farmer) {
        FarmLand* farm = FarmLand::Instance();
        // Being open depends on the farm having blocks, not on finding block 0. If that lookup
        // fails the tab still switches and only the camera move is skipped. Fishing below follows
        // the same pattern.
        if (farm != nullptr && !farm->Empty()) {
            open = true;
            if (FarmBlock* block = farm->GetFarmBlockByIndex(0)) {
                target = block->GetMarkPos();
            }
        }
    } else if (kind == WorkerType::Fisher) {
        Fishery* fishery = Fishery::Instance();
        if (fishery != nullptr && !fishery->FishPointIds().empty()) {
            open = true;
            if (FishPoint* point = fishery->GetFishPoint(0)) {
                target = point->Root()->Position();
            }
        }
    } else if (TourSpotController::Instance().GetTourSpotCount() > 0 && house != nullptr) {
        open = true;
        target = TourSpotController::Instance().GetTourSpotByIndex(house->HouseId, 0);
    }
    if (!open) {
        // Refused before _type changes, so the type and the lists on screen still belong to the
        // old tab, which is selected again without notifying.
        UIHelp::ShowTip(TabOf(kind).lockedTip);
        // The selection stays where it was.
        InitTabList(Tab(_type));
        return;
    }
    _type = kind;
    QelSdkEvent event;
    event.type = house != nullptr ? std::to_string(house->HouseId) : std::string();
    QelSdk::logEvent(TabOf(kind).switchEvent, event);
    if (target != glm::vec3(0.0f)) {
        MoveCamera(target);
    }
    InitData();
}

// Takes the worker type as a number: 1 gives the fishing tip, 3 the touring tip and anything else
// the farming tip. It only informs and leaves the selection alone.
void UISpecialDispatchLayer::OnBtnLockClick(int iType) {
    Play("Audio/click_btn");
    UIHelp::ShowTip(iType == 1   ? PopTipsType::FishingLocked
                    : iType == 3 ? PopTipsType::TouringLocked
                                 : PopTipsType::FarmingLocked);
}

// The same house limit that locks a tab when it is below 1; here it caps the visible slots and is
// the second number of the count text.
int UISpecialDispatchLayer::Limit() const {
    return HouseController::GetLimitNumByType(_type);
}

// Can be called again at any time after the slots exist: it reads the record anew and overwrites
// what it shows. A type without a stored list is treated as an empty list, which gives a count of
// 0, an income of 0/s and the empty message in place of the rows.
void UISpecialDispatchLayer::InitData() {
    engine::ui::Image* icon = img_icon.Get();
    // Types count from 1 and the arrays from 0. With fishing as 1 the index is 0, which picks the
    // first icon and the text Fishing. An index outside the range hides the icon and clears the
    // text instead of reading past the end.
    const int typeIndex = static_cast<int>(_type) - 1;
    bool iconShown = false;
    if (icon != nullptr && typeIndex >= 0 && typeIndex < static_cast<int>(iconList.size())) {
        icon->SetSprite(iconList[static_cast<std::size_t>(typeIndex)]);
        iconShown = icon->CurrentSprite() != nullptr;
    }
    if (icon != nullptr) {
        Shown(icon->GetGameObject(), iconShown);
    }
    if (engine::ui::Text* type = txt_type.Get()) {
        static const char* const kNames[] = {"Fishing", "Farming", "Touring"};
        type->SetText(typeIndex >= 0 && typeIndex < 3 ? kNames[typeIndex] : "");
    }
    SpecialGuestInfo& guests = GameDataManager::Instance().GetGameData().specialGuestInfo;
    const SpecialWorkingList list = guests.GetWorkingList(_type).value_or(SpecialWorkingList{});
    if (engine::ui::Text* num = txt_num.Get()) {
        num->SetText(Format("{0}/{1}", list.workingList.size(), Limit()));
    }
    // Counts both waiting and working guests, so a house whose guests are all at work still shows
    // its rows.
    const bool empty = list.normalList.empty() && list.workingList.empty();
    Shown(txt_empty.Get() != nullptr ? txt_empty.Get()->GetGameObject() : nullptr, empty);
    Shown(workerList.Get(), !empty);
    std::string coin = "0";
    if (!empty) {
        const int houseId = HouseController::GetCurrentHouseId();
        for (GuestInfo* guest : list.workingList) {
            // A working guest without a valid place is given place 0 before the income is worked
            // out. This changes the guest object itself, so a refresh can alter the record and not
            // just the display.
            if (guest->WorkIndex() < 0) {
                guest->WorkIndex(0);
            }
            // The sum is kept as text and added with GalaxyAdd; it is shortened by UnitFormat only
            // once, for display, so no rounding enters the running total.
            coin = NumberUtil::GalaxyAdd(
                coin, EarningController::Instance().CalculateGoldPerSec(
                          guest->Id(), houseId, guest->WorkIndex(), WorkerType::Unkown));
        }
    }
    if (engine::ui::Text* text = txt_coin.Get()) {
        text->SetText(Format("{0}/s", empty ? std::string("0") : NumberUtil::UnitFormat(coin)));
    }
    InitAssignedPanel(list.workingList);
    InitNormalPanel(list.allWorkerList);
}

// Works in two passes. The first turns every slot into a free one, with a dimmed default head and
// no guest id, and shows only those below the limit. The second writes the working guests over
// them, so a slot whose guest was recalled keeps nothing of the old portrait.
void UISpecialDispatchLayer::InitAssignedPanel(const std::vector<GuestInfo*>& iWorking) {
    const int limit = Limit();
    Localization& texts = Localization::Instance();
    for (std::size_t i = 0; i < _slots.size(); ++i) {
        engine::GameObject* slot = _slots[i].Get();
        if (slot == nullptr) {
            continue;
        }
        Shown(slot, static_cast<int>(i) < limit);
        _slotGuests[i] = 0;
        engine::GameObject* head = ChildOf(slot, "Image/headImg");
        if (auto* image = head != nullptr ? head->GetComponent<engine::ui::Image>() : nullptr) {
            head->GetTransform().SetLocalScale(glm::vec3(1.0f));
            glm::vec4 colour = image->Colour();
            colour.a = 0.5f;
            image->SetColour(colour);
            if (!defaultIcon.empty()) {
                image->SetSprite(defaultIcon);
            }
            head->GetTransform().SetLocalPosition(glm::vec3(0.0f, -10.0f, 0.0f));
        }
        if (auto* label = ChildOf(slot, "Image/txt_name")) {
            if (auto* text = label->GetComponent<engine::ui::Text>()) {
                text->SetText("Free");
            }
        }
    }
    // Stops at the shorter of the two lists. A guest without a config row leaves its slot free and
    // does not move the others up, so slot i still matches entry i of the working list.
    for (std::size_t i = 0; i < iWorking.size() && i < _slots.size(); ++i) {
        engine::GameObject* slot = _slots[i].Get();
        const auto row =
            EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(iWorking[i]->Id());
        if (slot == nullptr || row == nullptr) {
            continue;
        }
        _slotGuests[i] = iWorking[i]->Id();
        engine::GameObject* head = ChildOf(slot, "Image/headImg");
        if (auto* image = head != nullptr ? head->GetComponent<engine::ui::Image>() : nullptr) {
            const auto avatar = EntityData_AvatarCfgMgr::Instance().GetDataByID(row->AvatarIcon);
            // Without an avatar entry the default head set in the first pass stays, though at full
            // opacity and size.
            if (avatar != nullptr && !avatar->avatarIcon.empty()) {
                image->SetSprite(avatar->avatarIcon);
            }
            head->GetTransform().SetLocalScale(glm::vec3(1.2f));
            glm::vec4 colour = image->Colour();
            colour.a = 1.0f;
            image->SetColour(colour);
            head->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        }
        // The guest's name is written on the slot, so a slot is never an unlabelled square.
        if (auto* label = ChildOf(slot, "Image/txt_name")) {
            if (auto* text = label->GetComponent<engine::ui::Text>()) {
                text->SetText(texts.Get(row->Name));
            }
        }
    }
}

// Builds the rows for the type's guests. Row objects are kept between calls and matched by guest
// id; new ones are made from the template only for guests that have none yet.
void UISpecialDispatchLayer::InitNormalPanel(const std::vector<GuestInfo*>& iAll) {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "InitNormalPanel():GetNewestHouse Failed!!");
        return;
    }
    engine::GameObject* content = workerContent.Get();
    if (content == nullptr) {
        return;
    }
    // Rows of this type are kept for reuse, the others hidden.
    std::vector<SpecialDispatchItem*> kept;
    engine::Transform& t = content->GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        auto* item = t.GetChild(i)->GetGameObject().GetComponent<SpecialDispatchItem>();
        if (item == nullptr) {
            continue;
        }
        // A row's type comes from the config of the guest it was last set up with. Rows of other
        // types are hidden rather than destroyed, so going back to their tab finds them again.
        const auto row = EntityData_SpecialGuestInfoCfgMgr::Instance().GetDataByID(item->GetId());
        const bool same = row != nullptr && row->Type == static_cast<int>(_type);
        Shown(item->GetGameObject(), same);
        if (same) {
            kept.push_back(item);
        } else {
            Shown(item->GetGameObject(), false);
        }
    }
    std::vector<GuestInfo*> sorted = iAll;
    std::stable_sort(sorted.begin(), sorted.end(),
                     [](GuestInfo* a, GuestInfo* b) { return QualityOf(a) > QualityOf(b); });
    // Guests working in this house come first, then the unassigned, then those in other houses,
    // each group keeping the quality order. Take D (quality 4, free), A (3, elsewhere), C (2,
    // here) and B (1, here): the result is C, B, D, A. House id 0 means unassigned.
    std::vector<GuestInfo*> joined;
    for (GuestInfo* g : sorted) {
        if (g->WorkHouseId() == house->HouseId) {
            joined.push_back(g);
        }
    }
    for (GuestInfo* g : sorted) {
        if (g->WorkHouseId() == 0) {
            joined.push_back(g);
        }
    }
    for (GuestInfo* g : sorted) {
        if (g->WorkHouseId() != 0 && g->WorkHouseId() != house->HouseId) {
            joined.push_back(g);
        }
    }
    for (std::size_t i = 0; i < joined.size(); ++i) {
        GuestInfo* guest = joined[i];
        auto found = std::find_if(kept.begin(), kept.end(), [guest](SpecialDispatchItem* item) {
            return item->GetId() == guest->Id();
        });
        SpecialDispatchItem* item = found != kept.end() ? *found : nullptr;
        if (item == nullptr && itemTemplate) {
            engine::GameObject* made = itemTemplate.Instantiate(t);
            item = made != nullptr ? made->GetComponent<SpecialDispatchItem>() : nullptr;
            if (item != nullptr) {
                Shown(made, true);
                made->GetTransform().SetLocalScale(glm::vec3(1.0f));
            }
        }
        if (item == nullptr) {
            continue;
        }
        // The child order follows the list as well, because Rows() returns the rows in child
        // order.
        item->GetTransform()->SetSiblingIndex(static_cast<int>(i));
        if (auto* rect = RectOf(item->GetGameObject())) {
            // Offsets run down from the content's top to each row's middle: row 0 at -75, row 1 at
            // -225, row 2 at -375.
            rect->SetAnchoredPosition(
                glm::vec2(0.0f, -kRowHeight * 0.5f - kRowHeight * static_cast<float>(i)));
        }
        // Reused rows are set up again too, so they take the current place index and guest state.
        // The callback leads back to OnAssignedOrRecalled.
        item->Init(
            guest, SpecialDispatchType::Recall, _type, _workIndex,
            [this](int iId, SpecialDispatchType iType) { OnAssignedOrRecalled(iId, iType); });
    }
    if (auto* rect = RectOf(content)) {
        // Three rows give a height of 450; the width is left as it was.
        rect->SetSizeDelta(
            glm::vec2(rect->SizeDelta().x, kRowHeight * static_cast<float>(joined.size())));
    }
}

// Hidden rows of other types are still children of the content, so only active ones are returned.
std::vector<SpecialDispatchItem*> UISpecialDispatchLayer::Rows() const {
    std::vector<SpecialDispatchItem*> out;
    engine::GameObject* content = workerContent.Get();
    if (content == nullptr) {
        return out;
    }
    engine::Transform& t = content->GetTransform();
    for (std::size_t i = 0; i < t.ChildCount(); ++i) {
        engine::GameObject& child = t.GetChild(i)->GetGameObject();
        auto* item = child.GetComponent<SpecialDispatchItem>();
        if (item != nullptr && child.ActiveSelf()) {
            out.push_back(item);
        }
    }
    return out;
}

int UISpecialDispatchLayer::ShownSlotCount() const {
    return static_cast<int>(std::count_if(_slots.begin(), _slots.end(), [](const auto& s) {
        return s.Get() != nullptr && s.Get()->ActiveSelf();
    }));
}

// Gives 0 for a free slot and for an index out of range alike.
int UISpecialDispatchLayer::SlotGuest(int i) const {
    return i >= 0 && i < static_cast<int>(_slotGuests.size())
               ? _slotGuests[static_cast<std::size_t>(i)]
               : 0;
}

std::string UISpecialDispatchLayer::CountText() const {
    engine::ui::Text* text = txt_num.Get();
    return text != nullptr ? text->GetText() : std::string();
}

std::string UISpecialDispatchLayer::CoinText() const {
    engine::ui::Text* text = txt_coin.Get();
    return text != nullptr ? text->GetText() : std::string();
}

// Brings the scene in line with a row's choice. A recall releases the guest's worker and ends
// there. An assignment makes a worker at its starting point, hands it to the work places and saves
// the place it was given. Each early return leaves the guest's saved place untouched.
void UISpecialDispatchLayer::OnAssignedOrRecalled(int iGuestId, SpecialDispatchType iType) {
    WorkersFactory& factory = WorkersFactory::Instance();
    if (iType == SpecialDispatchType::Recall) {
        factory.ReleaseSpecialWorkersById(iGuestId);
        return;
    }
    // Touring guests get no worker from here.
    if (_type != WorkerType::Farmer && _type != WorkerType::Fisher) {
        return;
    }
    // A guest whose worker is already alive is left alone, so a repeated assignment does not make
    // a second one.
    if (factory.IsWorkerAlive(iGuestId)) {
        return;
    }
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "OnAssignedOrRecalled():当前房屋无效或者为null!");
        return;
    }
    WorkPlaces* places = WorkPlaces::Current(_type);
    // The house's starting point is the default. In the event scene the place's own point replaces
    // it, and a missing place ends the assignment before any worker is made.
    glm::vec3 born = house->GetBornPos(_type, _workIndex);
    if (BuildingManager::Instance().isEventScene && places != nullptr) {
        WorkPlace* place = places->PlaceAt(_workIndex);
        if (place == nullptr) {
            LoggingBehaviour::E(this,
                                "OnAssignedOrRecalled():工作点不存在!!(House Id:{0} Index:{1})",
                                house->HouseId, _workIndex);
            return;
        }
        born = place->BornPos;
    }
    SpecialWorker* worker = factory.CreateSpecialWorkerById(iGuestId, born, _workIndex, true);
    if (worker == nullptr) {
        // The record keeps the assignment: the next load makes the worker again.
        LoggingBehaviour::E(this,
                            _type == WorkerType::Farmer
                                ? "OnAssignedOrRecalled():生成农民失败!(id:{0} index:{1})"
                                : "OnAssignedOrRecalled():生成渔夫失败!(id:{0} index:{1})",
                            iGuestId, _workIndex);
        return;
    }
    if (places == nullptr) {
        return;
    }
    // The place handed back is the one to save, as it need not be the one asked for.
    const int index = places->StartAssignment(worker, _workIndex, true);
    // A place of -1 is not saved: the record keeps the assignment for the next load.
    if (index >= 0) {
        worker->SaveWorkIndex(index);
    }
}

void UISpecialDispatchLayer::OnHireClick() {
    UIMgr::OpenPanel(UIInvestLayer::NAME, PanelLevel::Common);
}

void UISpecialDispatchLayer::OnJumpBtnClick() {
    Play("Audio/click_btn");
    UIManager* manager = UIManager::Instance();
    // A shop that is already open is only brought up with ShowPanel instead of being opened a
    // second time.
    if (manager == nullptr || !manager->IsOpen(UIShopLayer::NAME)) {
        UIMgr::OpenPanel<UIShopLayer>(PanelLevel::AnimationOnPage, nullptr);
    } else {
        UIMgr::ShowPanel(UIShopLayer::NAME);
    }
    // The shop's template may still be on its way: its islanders page is shown once it is there.
    auto show = std::make_shared<std::function<void(int)>>();
    *show = [show](int iTries) {
        if (UIShopLayer* shop = UIMgr::GetPanel<UIShopLayer>()) {
            shop->ShowSpecialTab();
            return;
        }
        // Looks at once, then up to 200 more times at 0.05 second steps, so it waits about 10
        // seconds in total. After that it gives up without a message and the shop keeps the page
        // it has.
        if (iTries > 0) {
            WaitTimeManager::WaitTime(0.05f, [show, iTries] { (*show)(iTries - 1); });
        }
    };
    (*show)(200);
}

// The index is copied first because CloseSelf may destroy the panel, after which its members must
// not be read. The factory call comes after closing and uses only that copy.
void UISpecialDispatchLayer::PressClose() {
    const int index = _workIndex;
    CloseSelf();
    WorkersFactory::Instance().CreateAllSpecialWorkers(index);
}

// Undoes what OnInit changed outside the panel: the camera returns at the speed it came with, and
// the hidden button panels are shown again. The refresh and guide events follow. The loader and
// the bus entry are given up even when OnInit stopped early, and the base class runs last.
void UISpecialDispatchLayer::OnDestroy() {
    EventListenerManager& bus = EventListenerManager::Instance();
    if (_opened) {
        engine::SceneCamera* camera = engine::SceneCamera::Main();
        if (camera != nullptr && camera->GetGameObject() != nullptr &&
            camera->GetGameObject()->ActiveInHierarchy()) {
            CameraUtil::ResumeCamera(camera, cameraMoveSpeed, engine::Ease::Linear);
        }
        if (UIManager* manager = UIManager::Instance()) {
            manager->ShowAllBtn(IsBtnUI);
        }
        bus.Trigger(ListenerType::OnRefreshShowAssignedEffect);
        GameData& data = GameDataManager::Instance().GetGameData();
        // Sent only when the guide's friend step was clicked and the farm has not been watered
        // yet.
        if (data.otherInfo.GuideClickFriend && !data.playerInfo.IsFarmWatered) {
            bus.Trigger("OnGuidConditionEvent", {EventArg(std::string("firendsocial"))});
        }
    }
    // Ownership moves to Recycle, which leaves _loader empty, so the destructor has no loader left
    // to free.
    if (_loader) {
        engine::AssetLoader::Recycle(std::move(_loader));
    }
    bus.RemoveEventListener(this);
    Panel::OnDestroy();
}

}  // namespace hx
