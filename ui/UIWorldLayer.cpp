/*
 * Lays out the island map and turns taps on it into previews, house loads or tips. OnOpen sets the
 * current island and its build house first, since LayoutHouses reads both to fill the items,
 * centre the view and, when the next house is due, start the unlock sequence. Item nodes are found
 * by their place in the island's list and cached by house id; the id also becomes the node's name,
 * which OnClickEvent parses back. _loadAsked lets one load or preview through per opening, and
 * toPreview tells OnClose to hold back the close callback.
 */
#include "ui/UIWorldLayer.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/LoadingController.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "economy/UIHouseHarvest.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "platform/QelSdk.h"
#include "ui/UIDialogLayer.h"
#include "ui/UIWorldViewLayer.h"
#include "ui/WorldLandmarks.h"
#include "world/BrickResourceManager.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/HouseHarvestItem.h"
#include "world/IslandController.h"
#include "world/PortalBtn.h"
#include "world/WorldHouseController.h"
#include "world/WorldItem.h"

namespace hx {

namespace {

constexpr const char* kTouch = "Audio/touch";

// Accepts nullptr, so a handle's Get() can be passed directly even when the object is gone or not
// set in the layout.
void SetActive(engine::GameObject* iGo, bool iActive) {
    if (iGo != nullptr) {
        iGo->SetActive(iActive);
    }
}

void ShowTip(PopTipsType iTip, std::optional<std::string> iArg = std::nullopt) {
    UIHelp::ShowTip(iTip, std::move(iArg), -30.0f);
}

// Accepts a piece only if the whole of it is one number: "12" gives 12, while "12a", " 12" and an
// empty piece give nothing, as does a value too large for int.
std::optional<int> ParseId(std::string_view iText) {
    int value = 0;
    const char* end = iText.data() + iText.size();
    const auto [ptr, ec] = std::from_chars(iText.data(), end, value);
    if (ec != std::errc() || ptr != end || iText.empty()) {
        return std::nullopt;
    }
    return value;
}

// The ids of a ";"-separated list that parse; a list whose first id is 0 is empty.
int CountIds(const std::string& iList) {
    int count = 0;
    bool first = true;
    std::size_t start = 0;
    // The bound includes the size itself, so an empty list or a trailing ";" yields one empty
    // piece, which is not counted. "3;4" gives 2, "3;" gives 1 and "3;x;4" gives 2.
    while (start <= iList.size()) {
        std::size_t end = iList.find(';', start);
        if (end == std::string::npos) {
            end = iList.size();
        }
        const std::optional<int> id = ParseId(std::string_view(iList).substr(start, end - start));
        // Only a leading 0 empties the list: "0;5" gives 0, while "5;0" gives 2.
        if (first && id && *id == 0) {
            return 0;
        }
        if (id) {
            ++count;
        }
        first = false;
        start = end + 1;
    }
    return count;
}

}  // namespace

// Adds up the three lists, each with its own rule for a leading 0. With "3;4", "0" and "7" the
// house has 2 + 0 + 1 = 3 places.
int UIWorldLayer::CountPlaces(const EntityData_HouseCfg& iRow) {
    return CountIds(iRow.FarmLandIDs) + CountIds(iRow.FisheryIDs) + CountIds(iRow.TourIDs);
}

void UIWorldLayer::InitUI(const UIDataPtr&) {
    UIHelp::EnsureSprites("WorldMap", "Texture/WorldMap/island");
}

void UIWorldLayer::OnOpen(const UIDataPtr& iData) {
    // Both flags belong to one opening; clearing them lets the map accept a load or preview again
    // and lets the close callback run.
    toPreview = false;
    _loadAsked = false;
    // Opening without data, or with data of another type, makes the cast give nullptr. The stored
    // callback is replaced only when the data brings a new one.
    if (const auto* data = dynamic_cast<const UIWorldLayerData*>(iData.get());
        data != nullptr && data->closeCallBack) {
        CacheCloseCallBack = data->closeCallBack;
    }
    BindButtons();
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.Trigger("GuideOpenUIWorldLayer");
    bus.Trigger(ListenerType::HideBuildScene, {EventArg(false)});
    // The marker stays hidden until UnlockRoutine has lifted the cloud and sends it on its walk.
    SetActive(layer_player.Get(), false);
    IslandController& islands = IslandController::Instance();
    // Both ids have to be set before LayoutHouses, which picks the houses by the island and treats
    // the build house apart from the others.
    curIslandId = islands.GetCurIslandId();
    curBuild = islands.GetIslandBuildHouseId(curIslandId);
    LayoutHouses();
    AddWeather();
}

void UIWorldLayer::BindButtons() {
    UIHelp::OnBtnClick(btn_houseHarvest.Get(), [this] { PressHouseHarvest(); });
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    // The 3D view of the same houses.
    if (engine::ui::Button* view = btn_view3d.Get()) {
        view->GetGameObject()->SetActive(true);
    }
    UIHelp::OnBtnClick(btn_view3d.Get(), [] {
        UIMgr::OpenPanel(UIWorldViewLayer::NAME, std::make_shared<UIWorldViewLayerData>(),
                         PanelLevel::Common);
    });
    UIHelp::OnBtnClick(btn_Museum.Get(), [] {
        QelSdk::logEvent("museum_click");
        // The museum's tip is given the level as its argument; the two tips below take none.
        ShowTip(PopTipsType::MuseumUnlock, world_landmarks::MuseumLevel());
    });
    UIHelp::OnBtnClick(btn_Volcano.Get(), [] {
        QelSdk::logEvent("volcano_click");
        ShowTip(PopTipsType::VolcanoUnlock);
    });
    UIHelp::OnBtnClick(btn_Airship.Get(), [] {
        QelSdk::logEvent("airship_click");
        ShowTip(PopTipsType::AirshipUnlock);
    });
    // The landmarks on the island report their object names like the house items.
    engine::GameObject* world = layer_world.Get();
    if (world == nullptr) {
        return;
    }
    // The landmark's name serves as the node name under the island and as the name reported on a
    // tap. A landmark without a node or button on this map is passed over.
    for (const world_landmarks::Landmark& mark : world_landmarks::kLandmarks) {
        engine::Transform* t = world->GetTransform().Find(std::string("island/") + mark.name);
        auto* button =
            t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
        if (button != nullptr) {
            // Copied into a string that the click handler owns, so the handler does not depend on
            // the loop variable.
            const std::string name = mark.name;
            UIHelp::OnBtnClick(button, [this, name] { OnClickEvent(name); });
        }
    }
}

// Prefers the anchored position and falls back to the local x and y for an object without a
// RectTransform.
glm::vec2 UIWorldLayer::LocalPos(engine::GameObject& iGo) const {
    // The items, clouds and marker stand on the island, which is centred in layer_world.
    if (auto* rect = iGo.GetComponent<engine::ui::RectTransform>()) {
        return rect->AnchoredPosition();
    }
    const glm::vec3 p = iGo.GetTransform().LocalPosition();
    return {p.x, p.y};
}

// Walks the island's houses in list order. Houses other than the build house just get their state;
// at the build house the view is centred, and the walk normally ends there, either with its
// building progress or with the hand-over to the next house. Rows after that point are not
// touched.
void UIWorldLayer::LayoutHouses() {
    const auto& houseTable = EntityData_HouseCfgMgr::Instance().Dict();
    if (houseTable.Empty()) {
        GameLog::Error(NAME, "HouseCfgMgr Error");
    }
    IslandController& islands = IslandController::Instance();
    GameData& data = GameDataManager::Instance().GetGameData();
    const HouseList houses = islands.GetIslandContainHouses(curIslandId);
    // The bounds start at 0, so the area always includes the island's origin. Items at (-300, 50)
    // and (200, -100) give -300, -100, 200, 50.
    float xMin = 0.0f, yMin = 0.0f, xMax = 0.0f, yMax = 0.0f;
    for (std::size_t i = 0; i < houses.size(); ++i) {
        const auto& [id, row] = houses[i];
        if (row == nullptr || row->Tag != ConstValue::NORMAL_HOUSE_TAG) {
            continue;
        }
        WorldItem* item = GetWorldItemFromCacheList(id, curIslandId);
        engine::GameObject* cloud = GetWorldItemCloudById(id, curIslandId);
        // A house takes part only if both its item and its cloud are found; the lookups log what
        // is missing.
        if (item == nullptr || cloud == nullptr) {
            continue;
        }
        houseHarvest[id].assign(1, '0');  // nothing yet
        houseMaterial[id] = 0;
        const glm::vec2 at = LocalPos(*item->GetGameObject());
        xMin = std::min(xMin, at.x);
        yMin = std::min(yMin, at.y);
        xMax = std::max(xMax, at.x);
        yMax = std::max(yMax, at.y);
        cloud->SetActive(false);
        item->clickEven = [this](const std::string& iName) { OnClickEvent(iName); };
        item->SetInfo(row->Name, id);
        ShowHarvest(id, *item);

        const HouseBuildState s = data.GetHouseBuildState(id);
        const int next = GetNextHouseId(id, houses);
        // For the last house GetNextHouseId returns the same id, so both states are equal and the
        // hand-over below cannot be chosen.
        const HouseBuildState t = next == id ? s : data.GetHouseBuildState(next);
        if (s == HouseBuildState::invlide) {
            cloud->SetActive(true);  // a house never reached stays under its cloud
        }
        // The close button is shown as soon as there is a house besides the build house; the
        // hand-over further down hides it again.
        if (id != curBuild) {
            SetActive(btn_close.Get() != nullptr ? btn_close->GetGameObject() : nullptr, true);
            item->SetState(s, 0.0f);
            continue;
        }
        LookatPoint(at);
        if (!(s == HouseBuildState::completed && t == HouseBuildState::invlide)) {
            // Finishing the island's last house opens the next island: the portal button is
            // refreshed if UnlockIsland reports success, and on the initial island the player is
            // also led to the portal.
            if (s == HouseBuildState::completed &&
                id == islands.GetCurIslandMaxHouseId(curIslandId)) {
                const int nextIsland =
                    IslandController::GetNextIsland(curIslandId, IslandController::IslandTable());
                if (islands.UnlockIsland(nextIsland)) {
                    if (engine::GameObject* portal = btn_Portal.Get()) {
                        if (auto* button = portal->GetComponent<PortalBtn>()) {
                            button->UpdateUI();
                        }
                    }
                    if (curIslandId == ConstValue::INITIAL_ISLAND_ID) {
                        GuidClickPortal();
                    }
                }
            }
            item->SetState(s, BrickResourceManager::GetCurrentBuildPercent(curBuild));
            break;
        }
        // The next house is still under its cloud: hand over to it.
        SetActive(btn_close.Get() != nullptr ? btn_close->GetGameObject() : nullptr, false);
        // The finished house is drawn as completed at once; its unlock animation follows in
        // UnlockRoutine.
        item->SetState(HouseBuildState::completed, 0.0f);
        WorldItem* nextItem = GetWorldItemFromCacheList(next, curIslandId);
        if (nextItem == nullptr) {
            continue;
        }
        // The walk ends before it reaches the next house's own row, so its item is given its
        // handler, name and id here.
        const auto nextRow = EntityData_HouseCfgMgr::Instance().GetDataByID(next);
        nextItem->clickEven = [this](const std::string& iName) { OnClickEvent(iName); };
        nextItem->SetInfo(nextRow != nullptr ? nextRow->Name : std::string(), next);
        engine::GameObject* nextCloud = GetWorldItemCloudById(next, curIslandId);
        // Without a cloud the hand-over stops before UnlockNextHouse, so the save is left
        // unchanged.
        if (nextCloud == nullptr) {
            continue;
        }
        nextCloud->SetActive(true);
        // The item shows the warning state although the save is set to building just below; a tap
        // on it therefore goes to LoadBuildHouse.
        nextItem->SetState(HouseBuildState::warnning, 0.0f);
        // Centres the view midway between the two houses so that the walk is in sight. Houses at
        // (100, 0) and (300, 80) give (200, 40).
        LookatPoint((at + LocalPos(*nextItem->GetGameObject())) * 0.5f);
        // The save is advanced before the animation starts, so leaving the map midway does not
        // lose the unlock.
        UnlockNextHouse(next);
        _unlockRunning = true;
        // Handles are passed because the routine runs over many frames, in which the items or the
        // cloud may be destroyed.
        StartRoutine(UnlockRoutine(engine::Handle<WorldItem>(item),
                                   engine::Handle<WorldItem>(nextItem),
                                   engine::Handle<engine::GameObject>(nextCloud)));
        break;
    }
    area = {xMin, yMin, xMax, yMax};
}

// Besides updating the item, this stores the amounts by house id; PressHouseHarvest later hands
// these stored values to the harvest panel.
void UIWorldLayer::ShowHarvest(int iHouseId, WorldItem& iItem) {
    const auto [gold, count] = getHouseHarvest(iHouseId);
    houseHarvest[iHouseId] = gold;
    // The bricks of the guests that make material wait beside the gold.
    HouseInfo* info = HouseController::GetHouseInfo(iHouseId, false);
    const int bricks = info != nullptr ? info->GetHarvestPointsInfo().GetHouseMaterial() : 0;
    houseMaterial[iHouseId] = bricks;
    iItem.ShowHarvestInfo(HouseHarvestItem::HarvestText(gold, bricks), count);
}

// Returns the gold as text and the workers at special work against the places. Two at work in a
// house with three places give "2/3"; without house info or a table row the missing numbers count
// as 0.
std::pair<std::string, std::string> UIWorldLayer::getHouseHarvest(int iHouseId) const {
    HouseInfo* info = HouseController::GetHouseInfo(iHouseId, false);
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(iHouseId);
    const std::string gold = info != nullptr ? info->GetHarvestPointsInfo().GetHouseGold() : "0";
    const int working = info != nullptr ? info->GetHarvestPointsInfo().GetHouseSpecialWork() : 0;
    const int places = row != nullptr ? CountPlaces(*row) : 0;
    return {gold, Format("{0}/{1}", working, places)};
}

void UIWorldLayer::UpdategetHouseHarvest() {
    const auto& table = EntityData_HouseCfgMgr::Instance().Dict();
    if (table.Empty()) {
        GameLog::Error(NAME, "HouseCfgMgr Error");
    }
    for (const auto& [id, row] : table) {
        // Looks in the cache alone. GetWorldItemFromCacheList would search this island's nodes for
        // houses of other islands too and log an error for those it cannot find.
        auto found = cacheAllModelUI.find(id);
        if (row == nullptr || found == cacheAllModelUI.end()) {
            continue;
        }
        if (WorldItem* item = found->second.Get()) {
            ShowHarvest(id, *item);
        }
    }
}

WorldItem* UIWorldLayer::GetWorldItemFromCacheList(int iHouseId, int iIslandId) {
    // A cached handle whose item has been destroyed is ignored, and the node is looked up and
    // cached again below.
    if (auto found = cacheAllModelUI.find(iHouseId); found != cacheAllModelUI.end()) {
        if (WorldItem* item = found->second.Get()) {
            return item;
        }
    }
    WorldItem* item = GetWorldItemById(iHouseId, iIslandId);
    if (item != nullptr) {
        // A click reports the item's name: the house id.
        item->GetGameObject()->SetName(std::to_string(iHouseId));
        cacheAllModelUI[iHouseId] = engine::Handle<WorldItem>(item);
        // The button keeps a handle, so a tap after the item is destroyed does nothing.
        const engine::Handle<WorldItem> handle(item);
        UIHelp::OnBtnClick(item->GetGameObject()->GetComponent<engine::ui::Button>(), [handle] {
            if (WorldItem* tapped = handle.Get()) {
                tapped->Click();
            }
        });
    }
    return item;
}

// Finds the item by the house's position in the island's list, not by its id. Each missing link,
// from layer_world to the node and its WorldItem, is logged and gives nullptr.
WorldItem* UIWorldLayer::GetWorldItemById(int iHouseId, int iIslandId) const {
    const std::string prefab = GetGameObject()->Name();
    engine::GameObject* world = layer_world.Get();
    if (world == nullptr) {
        GameLog::Error(
            NAME,
            Format("GetWorldItemById():layer_world未设定，请检查预制体设定!!(prefab:{0})", prefab));
        return nullptr;
    }
    int index = -1;
    std::string path;
    if (IslandController::Instance().GetIslandHouseIndex(iHouseId, iIslandId, &index)) {
        // Nodes are numbered from 1: index 2 leads to "island/item_3".
        path = Format("island/item_{0}", index + 1);
    }
    engine::Transform* t = path.empty() ? nullptr : world->GetTransform().Find(path);
    if (t == nullptr) {
        GameLog::Error(
            NAME,
            Format(
                "GetWorldItemById():找不到该房屋解锁节点，请检查预制体设定!!(prefab:{0} node:{1})",
                prefab, path));
        return nullptr;
    }
    auto* item = t->GetGameObject().GetComponent<WorldItem>();
    if (item == nullptr) {
        GameLog::Error(NAME,
                       Format("GetWorldItemById():房屋节点未挂接脚本WorldItem，请检查预制体设定!!("
                              "prefab:{0} node:{1})",
                              prefab, path));
    }
    return item;
}

engine::GameObject* UIWorldLayer::GetWorldItemCloudById(int iHouseId, int iIslandId) const {
    const std::string prefab = GetGameObject()->Name();
    engine::GameObject* world = layer_world.Get();
    if (world == nullptr) {
        GameLog::Error(
            NAME,
            Format("GetWorldItemCloudById():layer_world未设定，请检查预制体设定!!(prefab:{0})",
                   prefab));
        return nullptr;
    }
    int index = -1;
    std::string path;
    if (IslandController::Instance().GetIslandHouseIndex(iHouseId, iIslandId, &index)) {
        // Cloud nodes are numbered from 1001: index 2 leads to "img_cloud_1003". The order of the
        // clouds must therefore match that of the items.
        path = Format("island/layer_cloud/img_cloud_{0}", 1000 + index + 1);
    }
    engine::Transform* t = path.empty() ? nullptr : world->GetTransform().Find(path);
    if (t == nullptr) {
        GameLog::Error(NAME,
                       Format("GetWorldItemCloudById():"
                              "找不到该房屋头顶云解锁节点，请检查预制体设定!!(prefab:{0} node:{1})",
                              prefab, path));
        return nullptr;
    }
    return &t->GetGameObject();
}

// Returns the normal house after the given one in list order, skipping rows with another tag. With
// normal houses 1, 2 and 4 and a differently tagged 3, the next of 2 is 4. The last house, or an
// id not in the list, returns itself, which callers read as no next house.
int UIWorldLayer::GetNextHouseId(int iCurHouseId, const HouseList& iHouses) {
    bool passed = false;
    for (const auto& [id, row] : iHouses) {
        if (row == nullptr || row->Tag != ConstValue::NORMAL_HOUSE_TAG) {
            continue;
        }
        if (passed) {
            return id;
        }
        passed = id == iCurHouseId;
    }
    return iCurHouseId;
}

void UIWorldLayer::UnlockNextHouse(int iHouseId) {
    GameData& data = GameDataManager::Instance().GetGameData();
    // The highest house is only ever raised: with 5 stored, unlocking 3 leaves it at 5. The state
    // of the unlocked house is saved in either case.
    if (data.playerInfo.MaxHouseId() < iHouseId) {
        data.playerInfo.MaxHouseId(iHouseId);
    }
    data.SaveHouseState(iHouseId, HouseBuildState::building);
}

void UIWorldLayer::LookatPoint(glm::vec2 iLocal) {
    // layer_world's origin sits at the centre of the view when its position is 0: the point is
    // brought there.
    engine::GameObject* world = layer_world.Get();
    if (world == nullptr) {
        return;
    }
    if (auto* rect = world->GetComponent<engine::ui::RectTransform>()) {
        // The layer moves opposite to the point: to centre (120, -40) it goes to (-120, 40). The
        // position is not clamped to the map's edges here.
        rect->SetAnchoredPosition(-iLocal);
    }
}

void UIWorldLayer::GuidClickPortal() {
    // The scroll stops below: it stops with the portal in view, where the player can tap it.
    FocusPortal();
    EventListenerManager::Instance().Trigger(ListenerType::OnGuidConditionEvent,
                                             {EventArg(std::string("portal"))});
    const engine::Handle<UIWorldLayer> self(this);
    // The handle is passed as a parameter because a coroutine keeps its parameters for as long as
    // it runs. A capture would live in the temporary lambda, which is gone after this statement,
    // before the wait is over.
    StartRoutine([](engine::Handle<UIWorldLayer> iSelf) -> engine::Routine {
        co_await engine::Seconds{0.3f};
        if (UIWorldLayer* map = iSelf.Get()) {
            map->StopScroll();
        }
    }(self));
}

// Replaces the view that LayoutHouses had centred on the build house. Without the portal node the
// view stays where it was.
void UIWorldLayer::FocusPortal() {
    engine::GameObject* world = layer_world.Get();
    engine::Transform* portal =
        world != nullptr ? world->GetTransform().Find("island/item_10") : nullptr;
    if (portal != nullptr) {
        LookatPoint(LocalPos(portal->GetGameObject()));
    }
}

void UIWorldLayer::StopScroll() {
    if (engine::ui::ScrollRect* scroll = layer_areaScroll.Get()) {
        // Stopping ends a glide that is under way; disabling the scroll then keeps the player from
        // dragging the portal out of view.
        scroll->StopMovement();
        scroll->SetEnabled(false);
    }
}

void UIWorldLayer::AddWeather() {
    const std::string weather = IslandController::Instance().GetCurIslandWeather();
    // The index is a position in WeatherPerfab, so rain must come first and snow second. Other
    // weather adds nothing, and a list that is too short is passed over.
    std::size_t index = 0;
    if (weather == "Rain") {
        index = 0;
    } else if (weather == "Snow") {
        index = 1;
    } else {
        return;
    }
    if (index < WeatherPerfab.size()) {
        // The effect is placed under the panel itself and not under layer_world, so it stays put
        // when LookatPoint moves the map.
        if (engine::GameObject* effect = WeatherPerfab[index].Instantiate(*GetTransform())) {
            effect->SetActive(true);
        }
    }
}

void UIWorldLayer::LoadBuildHouse() {
    if (_loadAsked) {
        return;  // taps after the first ask load nothing more
    }
    // Shared with the preview branch of OnClickEvent: whichever comes first blocks the other until
    // the map is opened again.
    _loadAsked = true;
    LoadingController::Instance().LoadingHouse(true, nullptr);
}

// Receives the names of houses and landmarks alike. A landmark's name is not a number, so it ends
// after its tip; a house id goes on to act by the state its item shows.
void UIWorldLayer::OnClickEvent(const std::string& iName) {
    if (WorldHouseController::Instance().GetNewestHouse() == nullptr) {
        GameLog::Error(NAME, "OnClickEvent():GetNewestHouse Failed!!");
        return;
    }
    world_landmarks::ShowTip(iName);
    const std::optional<int> id = ParseId(iName);
    if (!id) {
        return;
    }
    WorldItem* item = GetWorldItemFromCacheList(*id, curIslandId);
    // An item that cannot be found counts as a house not reached: nothing is opened, but the event
    // at the end is still sent.
    const HouseBuildState state = item != nullptr ? item->CurState : HouseBuildState::invlide;
    switch (state) {
        case HouseBuildState::completed:
            // This leaves the switch and not the method, so a repeated tap still sends the final
            // event.
            if (_loadAsked) {
                break;
            }
            if (*id == 1001) {
                EventListenerManager::Instance().Trigger("GuideOpenUIPreviewLayer");
            }
            // Both flags are set before the preview is asked for, so that a map closed during that
            // call already holds back its close callback.
            toPreview = true;
            _loadAsked = true;
            HouseController::PreviewHouse(*id);
            break;
        case HouseBuildState::building: {
            const DogHouseController* loaded = BuildingManager::Instance().houseController();
            const int maxHouse = GameDataManager::Instance().GetGameData().playerInfo.MaxHouseId();
            // If the house loaded now is the highest one reached, closing the map is enough to
            // return to it; otherwise it has to be loaded first.
            if (loaded != nullptr && loaded->HouseId == maxHouse) {
                CloseSelf();
            } else {
                LoadBuildHouse();
            }
            break;
        }
        case HouseBuildState::lockState:
            ShowTip(PopTipsType::BuildingUnlock);
            break;
        case HouseBuildState::warnning:
            LoadBuildHouse();
            break;
        default:
            break;
    }
    EventListenerManager::Instance().Trigger("OnWarnningHouseClick");
}

void UIWorldLayer::PressHouseHarvest() {
    auto data = std::make_shared<UIHouseHarvestData>();
    // The panel gets copies of the amounts, so later changes on the map do not reach it through
    // these maps.
    data->houseHarvest = houseHarvest;
    data->houseMaterial = houseMaterial;
    const engine::Handle<UIWorldLayer> self(this);
    // The callback lets the harvest panel refresh the amounts on the map. It holds a handle, as
    // the map may be closed while that panel is still open.
    data->UpdateCallback = [self] {
        if (UIWorldLayer* map = self.Get()) {
            map->UpdategetHouseHarvest();
        }
    };
    UIMgr::OpenPanel(UIHouseHarvest::NAME, data, PanelLevel::Toast);
}

void UIWorldLayer::PressClose() {
    CloseSelf();
    DogHouseController* loaded = WorldHouseController::Instance().GetNewestHouse();
    // With no newest house, or in an event scene, the map closes without loading anything.
    if (loaded == nullptr || BuildingManager::Instance().isEventScene) {
        GameLog::Error(NAME, "OnRegisterEvent():btn_close:没有最新房屋对象!!");
        return;
    }
    // A load is needed only when the loaded house is not the one the island is building; otherwise
    // OnClose's event is enough to bring the scene back.
    if (loaded->HouseId != curBuild) {
        LoadBuildHouse();
    }
}

void UIWorldLayer::OnClose() {
    EventListenerManager::Instance().RemoveEventListener(this);
    // Counterpart of the same event with false in OnOpen; the two have to stay paired.
    EventListenerManager::Instance().Trigger(ListenerType::HideBuildScene, {EventArg(true)});
    // When the map closes for a preview the callback is not run and stays stored.
    if (CacheCloseCallBack && !toPreview) {
        std::function<void()> callback = std::move(CacheCloseCallBack);
        // The member is emptied before the call, because a moved-from std::function has no defined
        // content. The callback thus runs once at most and may itself store a new one.
        CacheCloseCallBack = nullptr;
        callback();
    }
}

// Plays the hand-over in order: finish text, the house's animation, the cloud, the marker's walk.
// Objects may vanish during a wait, so the handles are resolved after it and not carried across as
// plain pointers.
engine::Routine UIWorldLayer::UnlockRoutine(engine::Handle<WorldItem> iCurrent,
                                            engine::Handle<WorldItem> iNext,
                                            engine::Handle<engine::GameObject> iCloud) {
    // 1. The finish text of the finished house, in the tutorial's dialog.
    const auto row = EntityData_HouseCfgMgr::Instance().GetDataByID(curBuild);
    const std::string text =
        row != nullptr ? Localization::Instance().Get(row->FinishDiscrip) : std::string();
    if (UIDialogLayer* open = UIMgr::GetPanel<UIDialogLayer>()) {
        // A dialog that is already open takes the text as a further sentence, and the sequence
        // goes on without waiting for it to be read.
        open->AddSentence(text);
    } else {
        auto dialog = std::make_shared<UIDialogLayerData>();
        dialog->sentence = text;
        UIMgr::OpenPanel(UIDialogLayer::NAME, dialog, PanelLevel::Toast);
        // Two waits are needed: the second also ends when there is no dialog, so without the first
        // it would end at once if the panel had not appeared yet.
        co_await engine::Until{[] { return UIMgr::GetPanel<UIDialogLayer>() != nullptr; }};
        co_await engine::Until{[] {
            UIDialogLayer* d = UIMgr::GetPanel<UIDialogLayer>();
            return d == nullptr || d->CheckGuideStepEnd();
        }};
    }
    // 2. The finished house's unlock animation.
    if (WorldItem* current = iCurrent.Get()) {
        // Started on the item and not awaited, so the animation runs beside the steps below.
        current->StartRoutine(current->PlayUnlockAnima());
    }
    co_await engine::NextFrame{};
    // 3. The cloud lifts, then the marker walks over to the next house.
    WorldItem* current = iCurrent.Get();
    WorldItem* next = iNext.Get();
    engine::GameObject* cloud = iCloud.Get();
    engine::GameObject* player = layer_player.Get();
    // Stays 0 when the cloud has no animator, and the marker then sets off without a pause for the
    // clip.
    float clip = 0.0f;
    if (auto* animator = cloud != nullptr ? cloud->GetComponent<engine::Animator>() : nullptr) {
        animator->SetEnabled(true);
        animator->Play(kCloudClip, 0, 0.0f);
        clip = animator->GetClipLength(kCloudClip);
    }
    if (current == nullptr || next == nullptr || player == nullptr) {
        _unlockRunning = false;
        co_return;
    }
    const glm::vec2 from = LocalPos(*current->GetGameObject());
    const glm::vec2 to = LocalPos(*next->GetGameObject());
    auto* marker = player->GetComponent<engine::ui::RectTransform>();
    if (marker != nullptr) {
        // The marker is put on the finished house while it is still hidden, so it does not appear
        // elsewhere first.
        marker->SetAnchoredPosition(from);
    }
    SetActive(arrow.Get(), false);
    co_await engine::Seconds{clip};
    // Fetched again because the marker may have been destroyed while the clip played.
    player = layer_player.Get();
    if (player == nullptr) {
        co_return;
    }
    player->SetActive(true);
    // The time grows with the distance, which keeps the average speed the same for near and far
    // houses: 300 units at a speed of 150 take 2 seconds. PlayerMoveSpeed has to be above 0.
    const float seconds = glm::length(to - from) / PlayerMoveSpeed;
    // The completion handler captures this handle instead of the panel, so it stays valid if the
    // panel goes before the walk ends.
    const engine::Handle<engine::GameObject> arrowHandle = arrow;
    engine::TweenManager::Instance()
        .LocalMove(&player->GetTransform(), glm::vec3(to, 0.0f), seconds)
        .SetEase(engine::Ease::OutSine)
        .SetTarget(player)
        .OnComplete([arrowHandle] { SetActive(arrowHandle.Get(), true); });
    // Cleared when the walk begins, as the routine does not wait for the tween; the arrow appears
    // later, on arrival.
    _unlockRunning = false;
}

}  // namespace hx
