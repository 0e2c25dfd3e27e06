/*
 * Runs the editor in which the player tries ornaments on the slots of one house and keeps or drops
 * them. OnOpen copies the saved arrangement into tab_ornament and builds the rows and tabs; events
 * then change that copy or the selected slot, and UpdateUI redraws from both. Only OnClickOk
 * writes the copy back to the house record. The buttons are obeyed while bClick is set, from the
 * frame after opening until closing starts. Finish does the final clean-up once, whether it is
 * reached through OnClose or OnDestroy.
 */
#include "ui/UIOrnamentsLayer.h"

#include <algorithm>
#include <memory>
#include <string>

#include "core/AudioManager.h"
#include "core/EventArg.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/PanelMarkers.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "core/UITextsType.h"
#include "data/config/EntityData_OrnamentCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "engine/anim/Animator.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/Transform.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/MeshRenderer.h"
#include "platform/QelSdk.h"
#include "ui/OrnamentsItem.h"
#include "ui/OrnamentsTab.h"
#include "ui/UIOrnamentsLayerData.h"
#include "workers/Player.h"
#include "workers/WorkersFactory.h"
#include "world/CameraUtil.h"
#include "world/HouseController.h"
#include "world/HouseMesh.h"
#include "world/OrnamentManager.h"

namespace hx {

namespace {

// A row takes 190 + 16 = 206 units and a tab 150 + 12 = 162. The widths have to agree with the row
// and tab templates, whose real size is not read here.
constexpr float kRowWidth = 190.0f;
constexpr float kRowGap = 16.0f;
constexpr float kTabWidth = 150.0f;
constexpr float kTabGap = 12.0f;

// A missing child is logged and comes back as null, which PlaceAt and Widen accept.
engine::GameObject* ChildOf(engine::GameObject& iRoot, const std::string& iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    if (t == nullptr) {
        GameLog::Error(UIOrnamentsLayer::NAME, "layout has no " + iPath);
    }
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

// Sets x only; the height at which the template was laid out is kept.
void PlaceAt(engine::GameObject* iObject, float iX) {
    if (auto* rect =
            iObject != nullptr ? iObject->GetComponent<engine::ui::RectTransform>() : nullptr) {
        rect->SetAnchoredPosition({iX, rect->AnchoredPosition().y});
    }
}

void Widen(engine::GameObject* iContent, float iWidth) {
    if (auto* rect =
            iContent != nullptr ? iContent->GetComponent<engine::ui::RectTransform>() : nullptr) {
        rect->SetSizeDelta({iWidth, rect->SizeDelta().y});
    }
}

// The main camera when it exists on an active object.
engine::SceneCamera* ActiveMainCamera() {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera == nullptr || camera->GetGameObject() == nullptr ||
        !camera->GetGameObject()->ActiveInHierarchy()) {
        return nullptr;
    }
    return camera;
}

// Where the camera looks at a model: its first drawn mesh, else its first house shape, else the
// model itself.
glm::vec3 FocusOf(engine::GameObject& iModel) {
    if (auto* mesh = iModel.GetComponentInChildren<engine::MeshRenderer>()) {
        return mesh->GetTransform()->Position();
    }
    if (auto* shape = iModel.GetComponentInChildren<HouseMesh>()) {
        return shape->GetTransform()->Position();
    }
    return iModel.GetTransform().Position();
}

}  // namespace

// Runs from OnOpen, so the widget handles are empty until the panel is opened, and a query such as
// ListShown answers false before that.
void UIOrnamentsLayer::BindWidgets() {
    engine::GameObject& root = *GetGameObject();
    const std::string box = "layer_bottom/img_box/";
    animator = engine::Handle<engine::Animator>(root.GetComponent<engine::Animator>());
    itemContent =
        engine::Handle<engine::GameObject>(ChildOf(root, box + "scroll_View/itemContent"));
    tabeContent = engine::Handle<engine::GameObject>(ChildOf(root, box + "tabeContent"));
    scroll_View = engine::Handle<engine::GameObject>(ChildOf(root, box + "scroll_View"));
    txt_req = engine::Handle<engine::ui::Text>(BindChild<engine::ui::Text>(root, box + "txt_req"));
    btn_shop =
        engine::Handle<engine::ui::Button>(BindChild<engine::ui::Button>(root, box + "btn_shop"));
    btn_back =
        engine::Handle<engine::ui::Button>(BindChild<engine::ui::Button>(root, box + "btn_back"));
    btn_ok =
        engine::Handle<engine::ui::Button>(BindChild<engine::ui::Button>(root, box + "btn_ok"));
}

// The order matters: the slot count comes before the tabs, and the working copy, rows and tabs
// before the first UpdateUI. The guard makes a second call do nothing, so rows, tabs and listeners
// are not added twice.
void UIOrnamentsLayer::OnOpen(const UIDataPtr& iData) {
    if (_opened) {
        return;
    }
    _opened = true;
    BindWidgets();
    if (auto data = std::dynamic_pointer_cast<UIOrnamentsLayerData>(iData)) {
        config = data->Config();
    } else {
        GameLog::Error(NAME, "OnOpen():no UIOrnamentsLayerData, the editor shows no house");
    }
    // The shorter of the build-index and type lists counts (with an error naming the house).
    _slots = static_cast<int>(OrnamentManager::GetSlotTypes(config).size());

    // 1. The camera stops following the builder.
    if (hx::Player* player = WorkersFactory::Instance().Player.Get()) {
        player->interruptCameraFocus(true);
    }
    // 2. The show.
    StopAllRoutines();
    StartRoutine(Appear());
    // 3. Buttons and listeners.
    UIHelp::OnBtnClick(btn_shop.Get(), [this] { OnClickShop(); });
    UIHelp::OnBtnClick(btn_back.Get(), [this] { OnClickBack(); });
    UIHelp::OnBtnClick(btn_ok.Get(), [this] { OnClickOk(); });
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener(ListenerType::OnRefreshOrnamentUI, this,
                         [this] { OnRefreshOrnamentUI(); });
    bus.AddEventListener(ListenerType::OnSelectOrnamentTab, this, [this](const EventArgs& iArgs) {
        // An event without arguments, or whose first one is not an int, is dropped.
        const int* slot = iArgs.empty() ? nullptr : std::get_if<int>(&iArgs[0]);
        if (slot != nullptr) {
            OnSelectOrnamentTab(*slot);
        }
    });
    bus.AddEventListener(ListenerType::OnSelectOrnamentItem, this, [this](const EventArgs& iArgs) {
        // The slot comes first and the ornament id second: {2, 1005} puts ornament 1005 on slot 2.
        const int* slot = iArgs.size() < 2 ? nullptr : std::get_if<int>(&iArgs[0]);
        const int* id = iArgs.size() < 2 ? nullptr : std::get_if<int>(&iArgs[1]);
        if (slot != nullptr && id != nullptr) {
            OnSelectOrnamentItem(*slot, *id);
        }
    });
    // 4. The working copy of the saved arrangement.
    if (HouseInfo* house = HouseController::GetHouseInfo(config.ID, true)) {
        // Tried ornaments change only this copy until OK assigns it back. Without a house record
        // it starts empty.
        tab_ornament = house->OrnamentIds();
    }
    // 5. The house's ornaments by type, one hidden row each.
    engine::GameObject* rows = itemContent.Get();
    // The rows form one pool shared by all types. A house with 3 ornaments of one type and 5 of
    // another gets 8 rows, and UpdateList reuses the first 3 or 5 of them for the selected slot.
    for (const auto& [id, row] : EntityData_OrnamentCfgMgr::Instance().Dict()) {
        if (row == nullptr || row->HouseID != config.ID) {
            continue;
        }
        // Filed before the row is made, so an id stays listed even when its row fails; UpdateList
        // therefore limits its count to the rows that exist.
        ornamentDic[row->Type].push_back(row->ID);
        engine::GameObject* made = rows != nullptr && itemTemplate
                                       ? itemTemplate.Instantiate(rows->GetTransform())
                                       : nullptr;
        auto* item = made != nullptr ? made->GetComponent<OrnamentsItem>() : nullptr;
        if (item == nullptr) {
            GameLog::Error(NAME, "OnOpen():the row template has no OrnamentsItem");
            continue;
        }
        made->GetTransform().SetLocalScale(glm::vec3(1.0f));
        made->SetActive(false);
        item->SetOwner(this);
        ornamentsItems.emplace_back(item);
    }
    // 6. One tab per slot.
    engine::GameObject* tabs = tabeContent.Get();
    for (int i = 0; i < _slots; ++i) {
        engine::GameObject* made = tabs != nullptr && tabTemplate
                                       ? tabTemplate.Instantiate(tabs->GetTransform())
                                       : nullptr;
        auto* tab = made != nullptr ? made->GetComponent<OrnamentsTab>() : nullptr;
        if (tab == nullptr) {
            GameLog::Error(NAME, "OnOpen():the tab template has no OrnamentsTab");
            continue;
        }
        made->GetTransform().SetLocalScale(glm::vec3(1.0f));
        // Half a tab, then one step of 162 per slot: x is 75, 237 and 399 for slots 0, 1 and 2.
        PlaceAt(made, kTabWidth * 0.5f + static_cast<float>(i) * (kTabWidth + kTabGap));
        tab->SetOwner(this);
        ornamentsTabs.emplace_back(tab);
    }
    // Three slots give 486, which leaves one gap of 12 after the last tab.
    Widen(tabs, static_cast<float>(_slots) * (kTabWidth + kTabGap));
    // 7. The first slot drawn.
    UpdateUI();
}

// One clip serves both directions: speed 1 from 0 opens the panel, speed -1 from 1 plays the clip
// backwards from its end. This relies on the animator using its "speed" parameter for that state.
void UIOrnamentsLayer::PlayAppear(float iSpeed, float iFrom) {
    if (engine::Animator* a = animator.Get()) {
        a->Play(kAppear, 0, iFrom);
        a->SetFloat("speed", iSpeed);
    }
}

engine::Routine UIOrnamentsLayer::Appear() {
    // Finish undoes this with ShowAllBut for the same marker, so the two must keep naming the same
    // one.
    UIMgr::HideAllBut<IBtnUI>();
    PlayAppear(1.0f, 0.0f);
    co_await engine::NextFrame{};
    // Closing may have begun during the awaited frame; the buttons must not come alive again then.
    if (!_closing) {
        bClick = true;
    }
}

engine::Routine UIOrnamentsLayer::Closing() {
    bClick = false;
    PlayAppear(-1.0f, 1.0f);
    const engine::Animator* a = animator.Get();
    // Lets the backward clip play out before the panel goes. Without an animator the wait is 0
    // seconds.
    co_await engine::Seconds{a != nullptr ? a->GetClipLength(kAppear) : 0.0f};
    CloseSelf();
}

// _closing tells OnClose that back or OK has already dealt with the camera and the ornaments.
// bClick is cleared at once so that a second tap during the clip does nothing, and stopping the
// routines keeps a pending Appear from setting it again.
void UIOrnamentsLayer::StartClose() {
    _closing = true;
    bClick = false;
    StopAllRoutines();
    StartRoutine(Closing());
}

// _slots is the length of the shorter config list, so the same bound protects OrnamentTrigger here
// and OrnamentID in TypeOf. An index outside the slots gives 0.
int UIOrnamentsLayer::TriggerOf(int iSlot) const {
    return iSlot >= 0 && iSlot < _slots ? config.OrnamentTrigger[static_cast<std::size_t>(iSlot)]
                                        : 0;
}

int UIOrnamentsLayer::TypeOf(int iSlot) const {
    return iSlot >= 0 && iSlot < _slots ? config.OrnamentID[static_cast<std::size_t>(iSlot)] : 0;
}

// Redraws from selectedTabeindex, tab_ornament and the house record, on opening and after each
// accepted event. UpdateList fills the rows first; UpdateRequirement then decides whether the list
// holding them is visible.
void UIOrnamentsLayer::UpdateUI() {
    TurnCamera();
    UpdateTabs();
    UpdateList();
    UpdateRequirement();
}

void UIOrnamentsLayer::TurnCamera() {
    engine::SceneCamera* camera = ActiveMainCamera();
    if (camera == nullptr) {
        return;
    }
    // A slot with no ornament model has nothing to look at, so the camera goes back to its usual
    // view instead.
    if (engine::GameObject* model = OrnamentManager::Instance().GetOneOrnament(selectedTabeindex)) {
        CameraUtil::LookAtTrans(camera, FocusOf(*model), cameraMoveSpeed, -1.0f,
                                engine::Ease::Linear);
    } else {
        CameraUtil::ResumeCamera(camera, cameraMoveSpeed, engine::Ease::Linear);
    }
}

// Back and OK pass 1 and a close from outside passes cameraMoveSpeed. Without an active main
// camera nothing happens.
void UIOrnamentsLayer::ResumeCamera(float iDuration) {
    if (engine::SceneCamera* camera = ActiveMainCamera()) {
        CameraUtil::ResumeCamera(camera, iDuration, engine::Ease::Linear);
    }
}

void UIOrnamentsLayer::UpdateTabs() {
    for (int i = 0; i < static_cast<int>(ornamentsTabs.size()); ++i) {
        if (OrnamentsTab* tab = ornamentsTabs[static_cast<std::size_t>(i)].Get()) {
            tab->GetGameObject()->SetActive(true);
            // Each tab is told the selected slot as well as its own, so one pass updates both the
            // tab left and the tab entered.
            tab->init(i, TriggerOf(i), TypeOf(i), selectedTabeindex);
        }
    }
}

void UIOrnamentsLayer::UpdateList() {
    // All rows are hidden first. Going from a type with 5 ornaments to one with 3 would otherwise
    // leave rows 3 and 4 of the old type on show.
    for (const auto& item : ornamentsItems) {
        if (OrnamentsItem* row = item.Get()) {
            row->GetGameObject()->SetActive(false);
        }
    }
    // A slot whose type has no ornament of the house lists nothing.
    const auto found = ornamentDic.find(TypeOf(selectedTabeindex));
    // The slot check is needed besides the lookup: TypeOf gives 0 outside the slots, and 0 could
    // be a key of ornamentDic. The smaller size wins, so 8 ids with only 5 rows list the first 5.
    const std::size_t count = found != ornamentDic.end() && selectedTabeindex < _slots
                                  ? std::min(found->second.size(), ornamentsItems.size())
                                  : 0;
    for (std::size_t k = 0; k < count; ++k) {
        OrnamentsItem* row = ornamentsItems[k].Get();
        if (row == nullptr) {
            continue;
        }
        const int id = found->second[k];
        row->GetGameObject()->SetActive(true);
        // x is 16 + 95 = 111 for the first row, then 317 and 523, in steps of 206.
        PlaceAt(row->GetGameObject(),
                kRowGap + kRowWidth * 0.5f + static_cast<float>(k) * (kRowWidth + kRowGap));
        // Collects the ids over the whole visit, across slots; Finish uses them to clear the flags
        // in OrnamentsDic.
        showedId[id] = 1;
        row->init(id, selectedTabeindex, tab_ornament);
    }
    // Three rows give 16 + 618 = 634, which leaves a gap of 16 at both ends; an empty list is 16
    // wide.
    Widen(itemContent.Get(), kRowGap + static_cast<float>(count) * (kRowWidth + kRowGap));
}

void UIOrnamentsLayer::UpdateRequirement() {
    const HouseInfo* house = HouseController::GetHouseInfo(config.ID, true);
    const int built = house != nullptr ? house->BuildIndex() : 0;
    engine::ui::Text* text = txt_req.Get();
    // The comparison is strict: a slot with trigger 4 is still locked at build index 4 and opens
    // at 5. A house without a record counts as index 0. With no slots there is no step to name, so
    // the text is hidden.
    if (_slots == 0 || TriggerOf(selectedTabeindex) < built) {
        SetShown(text != nullptr ? text->GetGameObject() : nullptr, false);
        SetShown(scroll_View.Get(), true);
        return;
    }
    const std::vector<int> steps = HouseController::GetOrnamentUnlockStepList(config.ID);
    std::string step;
    // The step list is fetched separately from the config's slots and may be shorter; the message
    // then appears with an empty step and the gap is logged.
    if (selectedTabeindex < static_cast<int>(steps.size())) {
        step = std::to_string(steps[static_cast<std::size_t>(selectedTabeindex)]);
    } else {
        GameLog::Error(NAME, Format("UpdateRequirement():house {0} has no ornament step for "
                                    "slot {1}",
                                    config.ID, selectedTabeindex));
    }
    if (text != nullptr) {
        text->SetText(Localization::Instance().Get(
            UIHelp::GetUITextById(UITextsType::OrnamentUnlock), {step}));
        text->GetGameObject()->SetActive(true);
    }
    SetShown(scroll_View.Get(), false);
}

void UIOrnamentsLayer::OnSelectOrnamentTab(int iIndex) {
    // Choosing the current tab again is ignored, so it does not start another camera move. The
    // range check keeps selectedTabeindex a valid slot.
    if (iIndex == selectedTabeindex || iIndex < 0 || iIndex >= _slots) {
        return;
    }
    selectedTabeindex = iIndex;
    UpdateUI();
}

// Touches the working copy, not the house record. _previewed makes OnClose reload the house's
// ornaments if the panel is closed other than by back or OK.
void UIOrnamentsLayer::OnSelectOrnamentItem(int iIndex, int iOrnamentId) {
    tab_ornament[iIndex] = iOrnamentId;
    _previewed = true;
    UpdateUI();
}

void UIOrnamentsLayer::OnRefreshOrnamentUI() {
    UpdateUI();
}

void UIOrnamentsLayer::OnClickShop() {
    if (!bClick) {
        return;
    }
    UIMgr::OpenPanel("UIInvestLayer", PanelLevel::PopUI);
}

// tab_ornament is simply dropped: the record was never changed, so the reload brings back the
// saved arrangement.
void UIOrnamentsLayer::OnClickBack() {
    if (!bClick) {
        return;
    }
    ResumeCamera(1.0f);
    OrnamentManager::Instance().LoadAllOrnaments(false);
    StartClose();
}

void UIOrnamentsLayer::OnClickOk() {
    if (!bClick) {
        return;
    }
    ResumeCamera(1.0f);
    if (HouseInfo* house = HouseController::GetHouseInfo(config.ID, true)) {
        // Saved before LoadAllOrnaments, since a reload ahead of it would still work from the old
        // arrangement.
        house->OrnamentIds() = tab_ornament;
    } else {
        GameLog::Error(NAME, Format("OnClickOk():no record of house {0}", config.ID));
    }
    OrnamentManager::Instance().LoadAllOrnaments(false);
    StartClose();
    QelSdkEvent event;
    event.type = std::to_string(config.ID);
    QelSdk::logEvent("ornaments_save_click", event);
}

// Reached from both OnClose and OnDestroy, and _finished lets only the first call through. A panel
// that was never opened has hidden no other panels, so it has nothing to restore.
void UIOrnamentsLayer::Finish() {
    if (!_opened || _finished) {
        return;
    }
    _finished = true;
    bClick = false;
    std::map<int, bool>& owned = GameDataManager::Instance().GetGameData().otherInfo.OrnamentsDic;
    for (const auto& [id, shown] : showedId) {
        // find rather than operator[], so an ornament that was shown but has no entry does not
        // gain one.
        if (auto it = owned.find(id); it != owned.end() && it->second) {
            it->second = false;
        }
    }
    // Sent after the flags are cleared, so listeners that read them see the new state.
    EventListenerManager::Instance().Trigger(ListenerType::OnGetNewOrnament);
    UIMgr::ShowAllBut<IBtnUI>();
}

void UIOrnamentsLayer::OnClose() {
    // Closed from outside (not by back or OK): the tried ornaments must not stay on the house.
    if (_opened && !_closing) {
        ResumeCamera(cameraMoveSpeed);
        // If nothing was tried, the house still wears its saved ornaments and needs no reload.
        if (_previewed) {
            OrnamentManager::Instance().LoadAllOrnaments(false);
        }
    }
    Finish();
}

// Covers a panel destroyed without OnClose; after an OnClose, Finish returns at once.
void UIOrnamentsLayer::OnDestroy() {
    Panel::OnDestroy();
    Finish();
}

// Tests the row's own switch, so the rows of a locked slot are returned even while scroll_View
// hides them.
std::vector<OrnamentsItem*> UIOrnamentsLayer::ShownItems() const {
    std::vector<OrnamentsItem*> out;
    for (const auto& item : ornamentsItems) {
        OrnamentsItem* row = item.Get();
        if (row != nullptr && row->GetGameObject()->ActiveSelf()) {
            out.push_back(row);
        }
    }
    return out;
}

std::vector<OrnamentsTab*> UIOrnamentsLayer::Tabs() const {
    std::vector<OrnamentsTab*> out;
    for (const auto& tab : ornamentsTabs) {
        if (OrnamentsTab* t = tab.Get()) {
            out.push_back(t);
        }
    }
    return out;
}

// After UpdateUI this and ListShown are opposites, provided the layout has both widgets.
bool UIOrnamentsLayer::RequirementShown() const {
    const engine::ui::Text* text = txt_req.Get();
    return text != nullptr && text->GetGameObject()->ActiveSelf();
}

std::string UIOrnamentsLayer::RequirementText() const {
    const engine::ui::Text* text = txt_req.Get();
    return text != nullptr ? text->GetText() : std::string();
}

bool UIOrnamentsLayer::ListShown() const {
    const engine::GameObject* view = scroll_View.Get();
    return view != nullptr && view->ActiveSelf();
}

}  // namespace hx
