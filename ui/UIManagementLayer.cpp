/*
 * Runs the management panel of one house, with a tab for its build goals and progress and a tab
 * for the sources of income. InitUI settles the house id, sets up the tabs and buttons and then
 * listens for two events; switching a tab on refills its view from the save and the controllers.
 * InitStatesView adds up the income row by row in member totals before it writes the summary.
 * Layout objects are looked up by name, and a missing one is skipped or logged. The buttons share
 * a closing flag, so that the first press which starts the closing disables the rest.
 */
#include "ui/UIManagementLayer.h"

#include <algorithm>
#include <cmath>
#include <iomanip>
#include <sstream>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListViewCtrl.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "core/UIProgressBar.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/config/EntityData_SpecialGuestInfoCfgMgr.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventPurchaseInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseBuildState.h"
#include "data/save/HouseInfo.h"
#include "data/save/SpecialGuestInfo.h"
#include "data/save/WorkerType.h"
#include "economy/EarningController.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/ui/ToggleGroup.h"
#include "net/SocialContactManager.h"
#include "platform/QelSdk.h"
#include "platform/UISetUpLayerData.h"
#include "progression/ArchivementMgr.h"
#include "progression/UIEventPackage.h"
#include "ui/UIManagementLayerData.h"
#include "ui/UIOrnamentsLayerData.h"
#include "workers/Player.h"
#include "workers/UIShopLayer.h"
#include "workers/UISpecialDispatchLayer.h"
#include "world/BrickResourceManager.h"
#include "world/BuildingManager.h"
#include "world/HouseController.h"
#include "world/IslandController.h"

namespace hx {

namespace {

constexpr const char* kClass = "UIManagementLayer";
// Houses that count on the states tab: being built or completed.
constexpr int kBuiltMask =
    static_cast<int>(HouseBuildState::building) | static_cast<int>(HouseBuildState::completed);
// Gap between the stacked rows of the states tab.
constexpr float kRowGap = 8.0f;

bool Contains(const std::string& iText, const char* iWord) {
    return iText.find(iWord) != std::string::npos;
}

std::string PerSec(const std::string& iAmount) {
    return iAmount + "/s";
}

// Expects a percentage, so callers scale a fraction such as 0.25 to 25 first.
std::string Gain(double iPercent) {
    return Format("+{0}%", UIHelp::CvtDouble(iPercent));
}

bool OwnsSkinProduct(const GameData& iData) {
    const auto& bought = iData.playerInfo.PurchaseRecord;
    return std::find(bought.begin(), bought.end(), Player::kSkinProduct) != bought.end();
}

// A missing purchase entry for the current event counts as not bought.
bool EventPackBought(GameData& iData) {
    const EventPurchaseInfo* pack = iData.playerInfo.GetCurEventPurchaseInfo();
    return pack != nullptr && pack->IncomeBuff;
}

}  // namespace

// Rounds halves away from zero, as the "#0.0" format does.
std::string UIManagementLayer::PercentText(double iFraction) {
    // Takes a fraction: 0.4567 becomes 456.7, rounds to 457 and prints as "45.7%". The fixed
    // format keeps the decimal of round values, so 0.5 gives "50.0%".
    std::ostringstream text;
    text << std::fixed << std::setprecision(1) << std::round(iFraction * 1000.0) / 10.0 << '%';
    return text.str();
}

// Until InitUI has set mData, the answer is the house the player is currently in.
int UIManagementLayer::HouseId() const {
    return mData != nullptr ? mData->HouseId : HouseController::currentHouseId;
}

// Searches the tree below the panel on each call, so a name used here should occur once in the
// layout. The result is null for an unknown name and callers have to check it. The cast is there
// because this method is const while the object is fetched through a non-const call.
engine::GameObject* UIManagementLayer::Child(const std::string& iName) const {
    engine::GameObject* self = const_cast<UIManagementLayer*>(this)->GetGameObject();
    engine::Transform* found = self != nullptr ? FindDeep(self->GetTransform(), iName) : nullptr;
    return found != nullptr ? &found->GetGameObject() : nullptr;
}

// A missing object or text component gives an empty string, the same as an empty label.
std::string UIManagementLayer::TextOf(const std::string& iName) const {
    engine::GameObject* go = Child(iName);
    const auto* text = go != nullptr ? go->GetComponent<engine::ui::Text>() : nullptr;
    return text != nullptr ? text->GetText() : std::string();
}

// Tests the whole chain of parents: a row that is switched on inside a hidden tab view counts as
// not shown.
bool UIManagementLayer::Shows(const std::string& iName) const {
    engine::GameObject* go = Child(iName);
    return go != nullptr && go->ActiveInHierarchy();
}

// A name missing from the layout is logged and skipped, so the remaining texts of a view are still
// written.
void UIManagementLayer::SetText(const std::string& iName, const std::string& iText) {
    engine::GameObject* go = Child(iName);
    auto* text = go != nullptr ? go->GetComponent<engine::ui::Text>() : nullptr;
    if (text == nullptr) {
        GameLog::Error(kClass, "layout has no text " + iName);
        return;
    }
    text->SetText(iText);
}

void UIManagementLayer::SetShown(const std::string& iName, bool iOn) {
    if (engine::GameObject* go = Child(iName)) {
        go->SetActive(iOn);
    } else {
        GameLog::Error(kClass, "layout has no " + iName);
    }
}

ListViewCtrl* UIManagementLayer::BuildList() const {
    engine::GameObject* view = Child("BuildView");
    return view != nullptr ? view->GetComponent<ListViewCtrl>() : nullptr;
}

void UIManagementLayer::InitUI(const UIDataPtr& iData) {
    // The cast gives null both for no data and for data of another type. In either case a fresh
    // object takes its place, and _data is pointed at it too so that both refer to the same one.
    mData = std::dynamic_pointer_cast<UIManagementLayerData>(iData);
    if (mData == nullptr) {
        mData = std::make_shared<UIManagementLayerData>();
        _data = mData;
    }
    // An id of 0 or below stands for the current house. Storing the result pins the panel to that
    // house even if the current one changes while it is open. The write goes into the data object
    // the caller passed.
    if (mData->HouseId <= 0) {
        mData->HouseId = HouseController::currentHouseId;
    }
    anim = engine::Handle<engine::Animator>(GetGameObject()->GetComponent<engine::Animator>());
    if (engine::GameObject* templ = Child("template")) {
        templ->SetActive(false);
    }
    // Switching the first tab on in here already fills a view, so the house id has to be settled
    // before this call.
    InitTabs();
    BindButtons();
    EventListenerManager& bus = EventListenerManager::Instance();
    // A build step refreshes the header and progress but leaves the goal list and its scroll
    // position as they are.
    bus.AddEventListener(ListenerType::OnStepIndexChanged, this, [this] { InitBuildStateView(); });
    bus.AddEventListener(ListenerType::OnRefreshSpecialWorkerData, this,
                         [this] { InitIslanderState(); });
}

void UIManagementLayer::InitTabs() {
    engine::GameObject* group = Child("Tabs");
    ToggleGroupLayer* layer = group != nullptr ? group->GetComponent<ToggleGroupLayer>() : nullptr;
    engine::ui::ToggleGroup* toggles = layer != nullptr ? layer->toggleGroups.Get() : nullptr;
    if (toggles == nullptr) {
        GameLog::Error(kClass, "InitTabs():the layout has no tab group");
        return;
    }
    // Drops the listener of an earlier run; otherwise one tab change would call OnTabChanged
    // twice.
    if (ToggleGroupLayer* old = tabs.Get(); old != nullptr && tabListener != 0) {
        old->onValueChanged.RemoveListener(tabListener);
    }
    tabs = engine::Handle<ToggleGroupLayer>(layer);
    layer->Subscribe();
    tabListener = layer->onValueChanged.AddListener(
        [this](engine::ui::Toggle* iToggle, bool iOn) { OnTabChanged(iToggle, iOn); });
    // Every tab of the group gets its view and title view (a view found only for the tab that
    // is on at opening would leave the other tab's view showing under it).
    engine::GameObject* views = Child("View");
    std::vector<engine::ui::Toggle*> order;
    for (const auto& handle : toggles->Toggles()) {
        engine::ui::Toggle* toggle = handle.Get();
        if (toggle == nullptr) {
            continue;
        }
        order.push_back(toggle);
        const std::string& name = toggle->GetGameObject()->Name();
        if (views == nullptr) {
            continue;
        }
        // The tab object's name is the key to its views: a tab named "Build" looks for "BuildView"
        // and "BuildTitleView" directly under "View". A tab may lack either one and is then left
        // out of that map.
        if (engine::Transform* v = views->GetTransform().Find(name + "View")) {
            viewDic[name] = engine::Handle<engine::GameObject>(&v->GetGameObject());
        }
        if (engine::Transform* t = views->GetTransform().Find(name + "TitleView")) {
            titleViewDic[name] = engine::Handle<engine::GameObject>(&t->GetGameObject());
        }
    }
    if (order.empty()) {
        return;
    }
    // Every view starts hidden; switching the first tab on shows its own.
    for (auto* dic : {&viewDic, &titleViewDic}) {
        for (auto& [name, view] : *dic) {
            if (engine::GameObject* go = view.Get()) {
                go->SetActive(false);
            }
        }
    }
    // Everything goes off first so that switching the first tab on is a real change, even if the
    // layout was saved with it on. That change is what reaches OnTabChanged and fills the view.
    toggles->SetAllTogglesOff(true);
    order.front()->SetIsOn(true);
}

// Runs for the tab that goes off as well as for the one that goes on. The one going on is filled
// first and made visible afterwards, so the fill code works on a view that is still hidden.
void UIManagementLayer::OnTabChanged(engine::ui::Toggle* iToggle, bool iOn) {
    if (iToggle == nullptr) {
        return;
    }
    const std::string name = iToggle->GetGameObject()->Name();
    if (iOn) {
        bool known = true;
        // The name is matched by substring, with "Build" tested first. A tab matching neither word
        // gets no refill and no sound, but its views and label colour still follow the switch.
        if (Contains(name, "Build")) {
            InitBuildView();
            QelSdk::logEvent("management_build_click");
        } else if (Contains(name, "States")) {
            InitStatesView();
            QelSdk::logEvent("management_states_click");
        } else {
            known = false;
        }
        if (known) {
            if (AudioManager* audio = AudioManager::Instance()) {
                audio->PlaySound("Audio/click_btn");
            }
        }
    }
    for (auto* dic : {&viewDic, &titleViewDic}) {
        auto it = dic->find(name);
        if (it != dic->end()) {
            if (engine::GameObject* view = it->second.Get()) {
                view->SetActive(iOn);
            }
        }
    }
    // The label is a child named after its tab, such as "BuildText" for "Build".
    engine::Transform* label = iToggle->GetTransform()->Find(name + "Text");
    auto* text =
        label != nullptr ? label->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
    if (text != nullptr) {
        text->SetColour(iOn ? _tabTxtActived : _tabTxtUnActived);
    }
}

// Shows or hides the view stored under the toggle's name and recolours the label. Unlike
// OnTabChanged it refills nothing and looks for a label simply named "Text".
void UIManagementLayer::OnBotToggleChanged(engine::ui::Toggle* iToggle, bool iOn) {
    if (iToggle == nullptr) {
        return;
    }
    const std::string name = iToggle->GetGameObject()->Name();
    auto it = botViewDic.find(name);
    if (it != botViewDic.end()) {
        if (engine::GameObject* view = it->second.Get()) {
            view->SetActive(iOn);
        }
    }
    engine::Transform* label = iToggle->GetTransform()->Find("Text");
    auto* text =
        label != nullptr ? label->GetGameObject().GetComponent<engine::ui::Text>() : nullptr;
    if (text != nullptr) {
        text->SetColour(iOn ? _botTabTxtActived : _botTabTxtUnActived);
    }
}

void UIManagementLayer::InitBuildView() {
    std::vector<int> keys;
    for (const auto& [id, row] : EntityData_achievementCfgMgr::Instance().Dict()) {
        // Uses the panel's own house, which need not be the one the player is in.
        if (row != nullptr && row->HouseID == HouseId()) {
            keys.push_back(id);
        }
    }
    if (ListViewCtrl* list = BuildList()) {
        list->Initialize(keys, nullptr, true, true, nullptr);
        const int first = ArchivementMgr::GetFirstCanArchiveID(HouseId());
        // The list scrolls by position while the manager returns an id. With keys 301, 302, 303
        // and a first id of 302, the list goes to position 1; an id that is not among the keys
        // leads to the top.
        const auto at = std::find(keys.begin(), keys.end(), first);
        list->GotoIndexTop(at != keys.end() ? static_cast<int>(at - keys.begin()) : 0);
    } else {
        GameLog::Error(kClass, "InitBuildView():the layout has no build list");
    }
    // Runs even without a list, so the header and progress are still filled.
    InitBuildStateView();
}

// Also called by the step event, so it must stay repeatable: it overwrites texts and adds nothing
// up. A house missing from the table leaves the view unchanged.
void UIManagementLayer::InitBuildStateView() {
    const auto house = EntityData_HouseCfgMgr::Instance().GetDataByID(HouseId());
    if (house == nullptr) {
        return;
    }
    Localization& texts = Localization::Instance();
    SetText("SceneName", texts.Get(house->Name));
    const float built = BrickResourceManager::GetCurrentBuildPercent();
    if (engine::GameObject* slider = Child("BuildSlider")) {
        if (auto* bar = slider->GetComponent<UIProgressBar>()) {
            // The bar gets the fraction and the text gets it as a percentage.
            bar->UpdateDetail(built, PercentText(built));
        }
    }
    if (engine::GameObject* title = Child("BuildTitleView")) {
        engine::Transform* des = title->GetTransform().Find("des");
        if (auto* text =
                des != nullptr ? des->GetGameObject().GetComponent<engine::ui::Text>() : nullptr) {
            text->SetText(texts.Get(house->Discrip));
        }
    }
    // The total is a factor, so 1.5 becomes 150 - 100 = 50, and a factor of 1 shows as no gain.
    SetText("txt_totalBuff",
            Format("+ {0}%",
                   UIHelp::CvtDouble(
                       ArchivementMgr::CalculateTotalBuffByHouseId(HouseId()) * 100.0 - 100.0)));
}

void UIManagementLayer::InitStatesView() {
    // The rows below add to these members, so they start from zero here; otherwise each switch to
    // the tab would pile the income on top of the last sum.
    totalGoldPerSec = 0.0;
    maxIslanders = 0;
    totalIslanders = 0;
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        GameLog::Error(kClass, "InitStatesView():no saved game");
        return;
    }
    EarningController& earning = EarningController::Instance();

    // Workers out on the island: the used board slots holding a worker.
    int used = 0;
    int slots = 0;
    // Without a board both numbers stay 0 and the text reads "0/0".
    if (const WarPlatformInfo* board = data->GetMergeItemsInfo()) {
        slots = static_cast<int>(board->unitInfoList.size());
        for (const PlatformUnitInfo& slot : board->unitInfoList) {
            // A slot counts when its item id is above 1000 and its state is Used. With 8 slots of
            // which 3 pass both tests, the text is "3/8".
            used += slot.ItemId > 1000 && slot.State == PlatformUnitState::Used ? 1 : 0;
        }
    }
    SetText("WorkerCntTxt", Format("{0}/{1}", used, slots));
    const std::string collect = earning.GetCollectGoldPerSec();
    SetText("CollectGoldTxt", PerSec(NumberUtil::UnitFormat(collect)));
    // The amount arrives as a decimal string. The label formats that string directly, while the
    // sum works on its double value.
    totalGoldPerSec += NumberUtil::DecimalToDouble(collect);

    // Tour, farm and fish places of the island's built houses.
    struct Spot {
        int unlocked = 0;
        int staffed = 0;
        double income = 0.0;
    };
    Spot tour;
    Spot farm;
    Spot fish;
    // Adds the points of one house to a running sum, so it can be called for house after house. A
    // point of type None holds nobody and is skipped; the others count as staffed and contribute
    // their worker's income.
    auto count = [&](Spot& ioSpot, const std::vector<HarvestPointUnit>& iPoints, int iHouse) {
        for (const HarvestPointUnit& point : iPoints) {
            if (point.Type == HarvestType::None) {
                continue;
            }
            ++ioSpot.staffed;
            ioSpot.income += NumberUtil::DecimalToDouble(
                earning.CalculateGoldPerSec(point.WorkerId, iHouse, -1, WorkerType::Unkown));
        }
    };
    IslandController& islands = IslandController::Instance();
    for (const auto& [houseId, row] : islands.GetIslandContainHouses(data->otherInfo.IslandId)) {
        // The state is tested as bits: a house is skipped when it has neither the building nor the
        // completed bit. The inner parentheses matter, since == binds tighter than & in C++.
        if ((static_cast<int>(data->GetHouseBuildState(houseId)) & kBuiltMask) == 0) {
            continue;
        }
        tour.unlocked += HouseController::GetUnlockedTourPoints(houseId);
        farm.unlocked += HouseController::GetUnlockedFarmPoints(houseId);
        fish.unlocked += HouseController::GetUnlockedFishPoints(houseId);
        // A built house without a saved entry still adds its unlocked places above, but no staffed
        // ones.
        if (HouseInfo* house = data->islandInfo.GetHouse(houseId)) {
            HarvestPointsInfo& points = house->GetHarvestPointsInfo();
            count(tour, points.TourPoints, houseId);
            count(farm, points.FarmPoints, houseId);
            count(fish, points.FishPoints, houseId);
        }
    }
    // The entries refer to the sums instead of copying them, and pair each with the prefix of its
    // layout names. "Tour" leads to TourCntTxt, TourGoldTxt, TourNotUse and StateTourItem.
    const struct {
        const Spot& spot;
        const char* prefix;
    } rows[] = {{tour, "Tour"}, {farm, "Farm"}, {fish, "Fish"}};
    for (const auto& r : rows) {
        const std::string p = r.prefix;
        SetText(p + "CntTxt", Format("{0}/{1}", r.spot.staffed, r.spot.unlocked));
        SetText(p + "GoldTxt", PerSec(UIHelp::CvtDouble(r.spot.income)));
        // Two separate cases: unlocked places without staff show the "NotUse" mark, while a kind
        // with no unlocked place loses its whole row.
        SetShown(p + "NotUse", r.spot.staffed == 0);
        SetShown("State" + p + "Item", r.spot.unlocked > 0);
        totalGoldPerSec += r.spot.income;
        maxIslanders += r.spot.unlocked;
        totalIslanders += r.spot.staffed;
    }

    // This call writes the islander row but leaves the totals alone, so the special income is
    // added separately here. That also lets the event listener repeat the call without counting
    // the income twice.
    InitIslanderState();
    totalGoldPerSec += earning.CalculateSpecialIdlePerSec();

    // Covers the tour, farm and fish places; the workers on the board and the special islanders
    // are not in these two numbers.
    SetText("StatesIslandersTxt", Format("{0}/{1}", totalIslanders, maxIslanders));
    SetText("StatesIncomeTxt", PerSec(UIHelp::CvtDouble(totalGoldPerSec)));
    // The total boost is a factor too: 1.5 shows as 50%.
    SetText("StatesBoostTxt", UIHelp::CvtDouble(earning.GetTotalBuff() * 100.0 - 100.0) + "%");
    InitBoostView();
    // Has to come last, because the calls above decide which rows are active.
    StackStateRows();
}

// Runs as part of the states tab and again when special worker data changes. Without a saved game
// the row keeps its texts.
void UIManagementLayer::InitIslanderState() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return;
    }
    const int unlocked = data->specialGuestInfo.GetUnlockGuestCount();
    const auto guests = EntityData_SpecialGuestInfoCfgMgr::Instance().Dict().Size();
    SetText("IslanderCntTxt", Format("{0}/{1}", unlocked, guests));
    SetText("IslanderGoldTxt",
            PerSec(UIHelp::CvtDouble(EarningController::Instance().CalculateSpecialIdlePerSec())));
    SetShown("IslanderNotUse", unlocked == 0);
}

void UIManagementLayer::InitBoostView() {
    GameData& data = GameDataManager::Instance().GetGameData();
    EarningController& earning = EarningController::Instance();
    IslandController& islands = IslandController::Instance();
    const bool eventScene = BuildingManager::Instance().isEventScene;

    SetText("BuildCntTxt",
            std::to_string(islands.GetHousesByCondition(data.otherInfo.IslandId, kBuiltMask)));
    // The house boost is a factor, so 1 is taken off before scaling: 1.2 gives 20. The other
    // boosts in this method are plain fractions, where 0.2 gives 20.
    SetText("BuildBuffTxt", Gain((earning.GetHouseBuff() - 1.0) * 100.0));

    const int limit = ConstValue::TOTAL_INVITE_FRIEND_COUNT;
    // Friends beyond the limit are not counted, so the text cannot show more friends than its
    // second number.
    const int friends = std::min(SocialContactManager::Instance().GetFbFriendCount(), limit);
    SetText("FriendCntTxt", Format("{0}/{1}", friends, limit));
    SetText("FriendBuffTxt", Gain(earning.GetFriendBuff() * 100.0));
    SetShown("FriendNotUse", friends == 0);

    SetShown("BoostOrnaItem", !eventScene);
    // In an event scene the row is hidden and its texts are left untouched.
    if (!eventScene) {
        const auto owned = data.otherInfo.OrnamentsDic.size();
        SetText("OrnaCntTxt", std::to_string(owned));
        // Rounding the fraction to hundredths gives a whole percentage: 0.256 becomes 26 / 100 =
        // 0.26 and shows as 26.
        SetText("OrnaBuffTxt", Gain(std::round(earning.GetOrnaBuff() * 100.0) / 100.0 * 100.0));
        SetShown("OrnaNotUse", owned == 0);
    }

    // One owned avatar is left out of the count, so a list of four shows 3. The size is cast to
    // int before the subtraction because an unsigned 0 - 1 would wrap to a huge number; an empty
    // list gives -1, which max lifts to 0.
    const int skins = std::max(0, static_cast<int>(data.playerInfo.OwnedAvatarList.size()) - 1);
    SetText("SkinCntTxt", std::to_string(skins));
    SetText("SkinBuffTxt", Gain(earning.GetSkinBuff() * 100.0));
    // Owning the skin product is enough to clear the mark, even with no further avatar in the
    // list.
    SetShown("SkinNotUse", skins == 0 && !OwnsSkinProduct(data));

    SetShown("BoostEventItem", eventScene);
    if (eventScene) {
        const bool bought = EventPackBought(data);
        SetText("EventCntTxt", bought ? "1" : "0");
        SetText("EventBuffTxt", Gain(earning.GetEventPurchaseBuff() * 100.0));
        SetShown("EventNotUse", !bought);
    }

    const int unlockedIslands = islands.GetUnlockedIslandCnt();
    // The row needs at least two unlocked islands and does not appear in an event scene.
    const bool reborn = unlockedIslands >= 2 && !eventScene;
    SetShown("BoostRebornItem", reborn);
    if (reborn) {
        SetText("RebornCntTxt", std::to_string(unlockedIslands));
        SetText("RebornBuffTxt", Gain(earning.GetRebornBuff() * 100.0));
        SetShown("RebornNotUse", unlockedIslands <= 0);
    }
}

// The rows of the states list stand one under the other; hidden rows leave no gap.
void UIManagementLayer::StackStateRows() {
    engine::GameObject* view = Child("StatesView");
    auto* scroll = view != nullptr ? view->GetComponent<engine::ui::ScrollRect>() : nullptr;
    engine::ui::RectTransform* content = scroll != nullptr ? scroll->Content() : nullptr;
    if (content == nullptr) {
        return;
    }
    engine::Transform* parent = content->GetTransform();
    // Starts one gap below the top and moves down. Rows 100 and 60 high land at -58 and -146, y
    // ends at -184, and the content becomes 184 high.
    float y = -kRowGap;
    for (std::size_t i = 0; i < parent->ChildCount(); ++i) {
        engine::Transform* row = parent->GetChild(i);
        auto* rect = row != nullptr ? row->GetGameObject().GetComponent<engine::ui::RectTransform>()
                                    : nullptr;
        // Asks for the row's own active flag, not the one of the hierarchy: this runs while the
        // view is still hidden by the tab switch, when a hierarchy test would skip all rows and
        // collapse the content.
        if (rect == nullptr || !row->GetGameObject().ActiveSelf()) {
            continue;
        }
        const float height = rect->SizeDelta().y;
        // Half the height is taken off because the position refers to the middle of the row; x
        // stays as the layout has it.
        rect->SetAnchoredPosition(glm::vec2(rect->AnchoredPosition().x, y - height * 0.5f));
        y -= height + kRowGap;
    }
    content->SetSizeDelta(glm::vec2(content->SizeDelta().x, -y));
}

// Binds an action to a named button and ignores presses once the panel is closing. The flag is
// read before the action starts, so an action may call CloseAnim first and still carry on with its
// remaining steps.
void UIManagementLayer::Go(const std::string& iButton, std::function<void()> iAction) {
    engine::GameObject* go = Child(iButton);
    auto* button = go != nullptr ? go->GetComponent<engine::ui::Button>() : nullptr;
    if (button == nullptr) {
        GameLog::Error(kClass, "layout has no button " + iButton);
        return;
    }
    UIHelp::OnBtnClick(button, [this, action = std::move(iAction)] {
        if (!_closing) {
            action();
        }
    });
}

void UIManagementLayer::BindButtons() {
    for (const char* name : {"btn_close", "btn_build_go", "btn_go"}) {
        Go(name, [this] { CloseAnim(); });
    }
    // A shop that is not open gets its islander choice through the opening data. One that is
    // already open would not read new data here, so it is brought up and switched by a direct
    // call.
    Go("btn_islander", [this] {
        CloseAnim();
        UIManager* ui = UIManager::Instance();
        if (ui == nullptr || !ui->IsOpen(UIShopLayer::NAME)) {
            auto shop = std::make_shared<UIShopLayerData>();
            shop->boolActivedIslanders = true;
            UIMgr::OpenPanel(UIShopLayer::NAME, shop, PanelLevel::AnimationOnPage);
            return;
        }
        UIMgr::ShowPanel(UIShopLayer::NAME);
        if (auto* shop = UIMgr::GetPanel<UIShopLayer>()) {
            shop->OnSpecialToggleActive();
        }
    });
    Go("btn_skin_go", [this] {
        CloseAnim();
        // With the skin product already bought, the button just closes this panel.
        if (!OwnsSkinProduct(GameDataManager::Instance().GetGameData())) {
            UIMgr::OpenPanel("UIInvestLayer", PanelLevel::PopUI);
        }
    });
    Go("btn_event_go", [this] {
        CloseAnim();
        // The offer is checked at the press, not when the panel opened, so an offer that has ended
        // since then opens nothing.
        if (UIEventPackage::Offered()) {
            UIMgr::OpenPanel(UIEventPackage::NAME, PanelLevel::Common);
        }
    });
    Go("btn_friend_go", [this] {
        auto setUp = std::make_shared<UISetUpLayerData>();
        setUp->isNormalToggle = false;
        UIMgr::OpenPanel("UISetUpLayer", setUp, PanelLevel::PopUI);
        CloseAnim();
    });
    Go("btn_orna_go", [this] {
        CloseAnim();
        UIOrnamentsLayerData::OpenForShownHouse(kClass);
    });
    const std::pair<const char*, WorkerType> dispatch[] = {{"btn_farm", WorkerType::Farmer},
                                                           {"btn_fish", WorkerType::Fisher},
                                                           {"btn_tour", WorkerType::Passenger}};
    for (const auto& [name, type] : dispatch) {
        // The lambda needs a plain variable to capture, since C++ before C++20 does not allow
        // capturing a structured binding. The copy also outlives the loop.
        const WorkerType kind = type;
        Go(name, [this, kind] {
            CloseAnim();
            GoToSpecialDispatch(kind);
        });
    }
    Go("btn_reborn_go", [this] {
        CloseAnim();
        UIMgr::OpenPanel("UIIslandLayer", nullptr, PanelLevel::PopUI);
    });
}

// The flag is set before the clip starts, so further calls during the animation return at once and
// the closing is started a single time.
void UIManagementLayer::CloseAnim() {
    if (_closing) {
        return;
    }
    _closing = true;
    CloseAfterClip(anim.Get(), kCloseClip);
}

// Opens the dispatch panel at work index 0 for the given worker type; the farm, fish and tour
// buttons share it.
void UIManagementLayer::GoToSpecialDispatch(WorkerType iType) {
    auto data = std::make_shared<UISpecialDispatchLayerData>();
    data->WorkIndex = 0;
    data->_type = iType;
    UIMgr::OpenPanel(UISpecialDispatchLayer::NAME, data, PanelLevel::Common);
}

void UIManagementLayer::ShowTopState() {
    EventListenerManager::Instance().Trigger(ListenerType::OnChangeTopUI, {EventArg(2)});
}

void UIManagementLayer::SendEvent() {
    QelSdk::logEvent("management_states_go_click");
}

void UIManagementLayer::OnDestroy() {
    Panel::OnDestroy();
    // The tab layer may be gone before the panel, in which case the handle is null and there is
    // nothing to remove.
    if (ToggleGroupLayer* layer = tabs.Get(); layer != nullptr && tabListener != 0) {
        layer->onValueChanged.RemoveListener(tabListener);
    }
    // Zero marks that no listener is held, the same value InitTabs tests before it removes an old
    // one.
    tabListener = 0;
}

}  // namespace hx
