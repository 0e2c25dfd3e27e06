/*
 * Puts a column of test buttons on the debug canvas and keeps running counters of purchases,
 * merges and gold spent. Awake loads the counters, subscribes to game events that raise them, and
 * calls Build, which makes one button per label. A label is the key to everything: Action turns it
 * into the function to run, for the button as well as for Press. The flags hide and uiHidden
 * decide what is drawn, and Refresh applies them. The counters are written to the key-value store
 * at each change, and the save slots keep their own copies under suffixed keys.
 */
#include "core/TestScipt.h"

#include <ctime>

#include "core/DebugCanvas.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/LoadingController.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "data/save/HouseInfo.h"
#include "data/save/PlatformUnitState.h"
#include "data/save/StorageUtil.h"
#include "data/save/WarPlatformInfo.h"
#include "economy/DriftingBox.h"
#include "economy/EarningController.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "merge/MergeController.h"
#include "progression/ArchivementMgr.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

constexpr const char* kTag = "TestScipt";
constexpr int kEventHouse = 1110;
// These two serve as the strip's label and also as its object name, by which Button finds it.
constexpr const char* kCollapse = "<";
constexpr const char* kExpand = ">";

PlayerDataInfo& Player() {
    return GameDataManager::Instance().GetGameData().playerInfo;
}

engine::KeyValueStore* Store() {
    return StorageUtil::Store();
}

// iBase followed by the number ("save_record" 1 -> "save_record1"); appended in place, which
// keeps GCC 12's -Wrestrict false alarm on literal + string away.
std::string WithNumber(std::string iBase, int iNumber) {
    iBase += std::to_string(iNumber);
    return iBase;
}

}  // namespace

// A 1 followed by 59 zeros, 60 digits in all; it is kept as text because no built-in integer type
// holds such a number.
std::string TestScipt::RichGold() {
    return "1" + std::string(59, '0');
}

// The order here is the order of the rows in the column. Each text has to match a comparison in
// Action exactly, or its button gets an empty function and Press returns false.
const std::vector<std::string>& TestScipt::ButtonLabels() {
    static const std::vector<std::string> labels{"快速建完",
                                                 "加金币",
                                                 "存档1",
                                                 "存档2",
                                                 "存档3",
                                                 "读档1",
                                                 "读档2",
                                                 "读档3",
                                                 "打印信息",
                                                 "加速功能",
                                                 "活动副本",
                                                 "添加等级",
                                                 "隐藏/显示上半部分UI",
                                                 "隐藏左右两列UI",
                                                 "隐藏广告口",
                                                 "暂停/恢复游戏",
                                                 "去除/恢复彩带",
                                                 "冒险券+10"};
    return labels;
}

// Hiding the side columns and ShowHud both walk this list, so a panel added here is hidden and
// brought back alike.
const std::vector<std::string>& TestScipt::HudPanels() {
    static const std::vector<std::string> panels{"UIMenu",           "UINoAdBtnLayer",
                                                 "UIInvestBtnLayer", "UIPreviewLayer",
                                                 "UITaskBtnLayer",   "UIEvent"};
    return panels;
}

// The counter setters change the member first and then the store, so counting goes on in memory
// when there is no store.
void TestScipt::totalEgg(int v) {
    _totalEgg = v;
    if (engine::KeyValueStore* store = Store()) {
        store->SetInt("totalEgg", v);
    }
}

void TestScipt::totalMerge(int v) {
    _totalMerge = v;
    if (engine::KeyValueStore* store = Store()) {
        store->SetInt("totalMerge", v);
    }
}

void TestScipt::totalWatchAd(int v) {
    _totalWatchAd = v;
    if (engine::KeyValueStore* store = Store()) {
        store->SetInt("totalWatchAd", v);
    }
}

void TestScipt::totalCost(std::string v) {
    _totalCost = std::move(v);
    // An empty total becomes "0", so that GalaxyAdd is handed a number to add to.
    if (_totalCost.empty()) {
        _totalCost.push_back('0');
    }
    if (engine::KeyValueStore* store = Store()) {
        store->SetString("totalCost", _totalCost);
    }
}

// Fills the members directly instead of through the setters, which would write each value straight
// back. Without a store the members keep the values they have.
void TestScipt::ReadCounters() {
    engine::KeyValueStore* store = Store();
    if (store == nullptr) {
        return;
    }
    _totalEgg = store->GetInt("totalEgg", 0);
    _totalMerge = store->GetInt("totalMerge", 0);
    _totalWatchAd = store->GetInt("totalWatchAd", 0);
    _totalCost = store->GetString("totalCost", "0");
    if (_totalCost.empty()) {
        _totalCost.push_back('0');
    }
}

void TestScipt::Awake() {
    // The stored counts have to be in place before the listeners are: an event counted first would
    // start from the wrong number and overwrite the stored one.
    ReadCounters();
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener("OnBuyItem", this, [this](const EventArgs& iArgs) {
        // A missing or non-integer argument becomes slot -1, which OnBuyItem still counts as a
        // purchase but cannot price.
        OnBuyItem(!iArgs.empty() && iArgs[0].Is<int>() ? iArgs[0].Get<int>() : -1);
    });
    bus.AddEventListener("OnMergeItem", this,
                         EventListenerManager::Callback([this] { totalMerge(_totalMerge + 1); }));
    bus.AddEventListener("OnArchiveAward", this, [this](const EventArgs& iArgs) {
        const int id = !iArgs.empty() && iArgs[0].Is<int>() ? iArgs[0].Get<int>() : -1;
        auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(id);
        // An id without a row in the achievement table, -1 included, adds no cost.
        if (row != nullptr) {
            totalCost(NumberUtil::GalaxyAdd(
                _totalCost, GameDataManager::Instance().GetGameData().GetFinalBuildCost(*row)));
        }
    });
    for (const char* name : {"OnUpdateMaxItem", "OnStepFinished", "OnAdWatched"}) {
        bus.AddEventListener(name, this, EventListenerManager::Callback([] {}));
    }
    Build();
}

void TestScipt::OnDestroy() {
    // The callbacks capture this, so they have to leave the bus before the object goes; removal by
    // owner takes them off together.
    EventListenerManager::Instance().RemoveEventListener(this);
}

void TestScipt::OnBuyItem(int iSlot) {
    // The purchase is counted before the slot is checked, so the egg count rises even when no
    // price can be found.
    totalEgg(_totalEgg + 1);
    GameData& data = GameDataManager::Instance().GetGameData();
    WarPlatformInfo* board = data.GetMergeItemsInfo();
    if (board == nullptr || iSlot < 0 || iSlot >= static_cast<int>(board->unitInfoList.size())) {
        return;
    }
    // The price comes from the item in the slot at the time of the event. It stays in curCost,
    // which InfoText prints as the current purchase price.
    curCost =
        MergeController::GetGoldCost(board->unitInfoList[static_cast<std::size_t>(iSlot)].ItemId);
    totalCost(NumberUtil::GalaxyAdd(_totalCost, curCost));
}

void TestScipt::Build() {
    engine::Scene& scene = GetGameObject()->GetScene();
    engine::GameObject* canvas = DebugCanvas::Get(scene);
    engine::GameObject* column = scene.CreateObject("TestSciptColumn");
    column->GetTransform().SetParent(&canvas->GetTransform(), false);
    column->AddComponent<engine::ui::RectTransform>()->Stretch();
    _column = engine::Handle<engine::GameObject>(column);
    const auto& labels = ButtonLabels();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        // Rows are spaced evenly: row 0 sits at kColumnY and row 3 at kColumnY + 3 * kRowStep.
        // With the 18 labels above, totalHeight comes to 18 * kRowStep.
        const float y = kColumnY + kRowStep * static_cast<float>(i);
        engine::ui::Button* button = DebugCanvas::MakeButton(
            column->GetTransform(), labels[i], {kColumnX, y}, {100.0f, 40.0f}, Action(labels[i]));
        _buttons.emplace_back(labels[i], engine::Handle<engine::ui::Button>(button));
    }
    totalHeight = kRowStep * static_cast<float>(labels.size());
    // The strip hangs on the canvas and not in the column: as a child of the column it would
    // vanish with it when folded, leaving nothing to unfold it with.
    engine::ui::Button* strip = DebugCanvas::MakeButton(canvas->GetTransform(), kCollapse,
                                                        {0.0f, kColumnY}, {30.0f, 40.0f}, [this] {
                                                            uiHidden = !uiHidden;
                                                            Refresh();
                                                        });
    _strip = engine::Handle<engine::GameObject>(strip->GetGameObject());
    _built = true;
    Refresh();
}

void TestScipt::Refresh() {
    // The two flags differ in reach: uiHidden folds the column and leaves the strip, while hide
    // takes away both.
    const bool visible = !hide && !uiHidden;
    if (engine::GameObject* column = _column.Get()) {
        column->SetActive(visible);
    }
    if (engine::GameObject* strip = _strip.Get()) {
        strip->SetActive(!hide);
        if (auto* button = strip->GetComponent<engine::ui::Button>()) {
            DebugCanvas::SetLabel(*button, uiHidden ? kExpand : kCollapse);
            // The name follows the label, so Button("<") finds the strip only while the column is
            // unfolded and Button(">") only while it is folded.
            strip->SetName(uiHidden ? kExpand : kCollapse);
        }
    }
    // Remembered so that Update can tell when the flags no longer match what is on screen.
    _drawnVisible = visible;
}

void TestScipt::Update() {
    // With hide set the strip is gone as well, so a release in this corner is the way back to the
    // buttons.
    if (DebugCanvas::ReleasedInLowerLeft(kCornerSize)) {
        ShowHud();
    }
    // Picks up a flag that was changed without a call to Refresh, and skips the work on frames
    // where the column's visibility is unchanged.
    if (_drawnVisible != (!hide && !uiHidden)) {
        Refresh();
    }
}

// Clears hide but not uiHidden, so a column that was folded before comes back folded, with just
// its strip showing.
void TestScipt::ShowHud() {
    hide = false;
    for (const std::string& panel : HudPanels()) {
        UIMgr::ShowPanel(panel);
    }
    Refresh();
}

engine::ui::Button* TestScipt::Button(const std::string& iLabel) const {
    for (const auto& [label, button] : _buttons) {
        if (label == iLabel) {
            return button.Get();
        }
    }
    // The strip is not in _buttons, so it is looked up by its present name after the labels.
    if (engine::GameObject* strip = _strip.Get(); strip != nullptr && strip->Name() == iLabel) {
        return strip->GetComponent<engine::ui::Button>();
    }
    return nullptr;
}

// Runs a label's function without going through its button, so it works while the column is hidden
// too. The strip's "<" and ">" have no entry in Action and give false.
bool TestScipt::Press(const std::string& iLabel) {
    std::function<void()> action = Action(iLabel);
    if (!action) {
        return false;
    }
    action();
    return true;
}

void TestScipt::ToggleTimeScale(float iScale) {
    engine::Time& time = engine::Time::Current();
    // Going back leads to 1, not to the scale before: at 5, the pause button sets 0, and pressing
    // it again sets 1.
    time.SetTimeScale(time.TimeScale() == iScale ? 1.0f : iScale);
}

// Slot 2 puts the game under save_record2 and the counters under totalEgg_2, totalMerge_2,
// totalWatchAd_2 and totalCost_2. The game is saved first, so a failure leaves the slot's earlier
// counters untouched.
void TestScipt::SaveSlot(int iSlot) {
    const std::string suffix = WithNumber("_", iSlot);
    if (!StorageUtil::SaveCurLocalData(WithNumber("save_record", iSlot))) {
        GameLog::Error(kTag, WithNumber("存档", iSlot) + ": the game could not be saved");
        return;
    }
    if (engine::KeyValueStore* store = Store()) {
        store->SetInt("totalEgg" + suffix, _totalEgg);
        store->SetInt("totalMerge" + suffix, _totalMerge);
        store->SetInt("totalWatchAd" + suffix, _totalWatchAd);
        store->SetString("totalCost" + suffix, _totalCost);
        store->Flush();
    }
}

void TestScipt::LoadSlot(int iSlot) {
    const std::string key = WithNumber("save_record", iSlot);
    engine::KeyValueStore* store = Store();
    // An empty slot would restart the game into a new player: refused, nothing changes.
    if (store == nullptr || store->GetString(key).empty()) {
        GameLog::Error(kTag, WithNumber("读档", iSlot) + ": slot " + key + " is empty");
        return;
    }
    const std::string suffix = WithNumber("_", iSlot);
    // The setters also write the keys without a suffix, which ReadCounters reads at the next
    // Awake, so the slot's counts carry over if the load builds this component anew. They are
    // restored before the load for that reason.
    totalEgg(store->GetInt("totalEgg" + suffix, 0));
    totalMerge(store->GetInt("totalMerge" + suffix, 0));
    totalWatchAd(store->GetInt("totalWatchAd" + suffix, 0));
    totalCost(store->GetString("totalCost" + suffix, "0"));
    StorageUtil::LoadSavedLocalData(key);
}

// Gathers the figures at the moment of the call. Where a table has no matching row, the worker
// level reads 0 and the building stage -1.
std::string TestScipt::InfoText() const {
    GameData& data = GameDataManager::Instance().GetGameData();
    auto man = EntityData_ManCfgMgr::Instance().GetDataByID(data.playerInfo.MaxItemId());
    const int houseId = HouseController::GetCurrentHouseId();
    const auto due = EntityData_achievementCfgMgr::Instance().GetDataByID(
        ArchivementMgr::GetFirstCanArchiveID(houseId));
    const int condition = due != nullptr ? due->Condition : -1;
    // The format gives 19 characters, which fit with the closing zero; if the local time cannot be
    // had, the text stays empty.
    char now[32] = "";
    const std::time_t t = std::time(nullptr);
    std::tm local{};
    if (localtime_r(&t, &local) != nullptr) {
        std::strftime(now, sizeof now, "%Y-%m-%d %H:%M:%S", &local);
    }
    return Format(
        "当前MAX工人等级:{0}\n建造阶段编号:{1}\n累计买蛋次数:{2}\n累计合成次数:{3}"
        "\n累计花费金币总数:{4}\n当前购买价:{5}\n当前秒收益:{6}\n当前系统时间:{7}",
        man != nullptr ? man->Level : 0, condition, _totalEgg, _totalMerge, _totalCost, curCost,
        EarningController::Instance().GetPlatformGoldPerSecByState(PlatformUnitState::None),
        std::string(now));
}

// Builds a new function at each call and runs nothing itself. The functions look up managers,
// panels and flags when they are pressed, so the ones Build hands to the buttons do not go stale.
std::function<void()> TestScipt::Action(const std::string& iLabel) {
    if (iLabel == "快速建完") {
        return [] {
            if (DogHouseController* house = WorldHouseController::Instance().GetNewestHouse()) {
                house->QuickBuildFinished();
                ArchivementMgr::ReArchiveAll();
            } else {
                GameLog::Error(kTag, "快速建完: no house is loaded");
            }
        };
    }
    if (iLabel == "加金币") {
        return [] {
            // Gold and gems are set to fixed amounts, not added to, so a second press changes
            // nothing more.
            Player().SetGold(RichGold());
            Player().Gem(1000000);
        };
    }
    for (int slot = 1; slot <= 3; ++slot) {
        if (iLabel == WithNumber("存档", slot)) {
            // slot is captured by value, since the loop variable is gone by the time the button is
            // pressed.
            return [this, slot] { SaveSlot(slot); };
        }
        if (iLabel == WithNumber("读档", slot)) {
            return [this, slot] { LoadSlot(slot); };
        }
    }
    if (iLabel == "打印信息") {
        return [this] { GameLog::Error(kTag, InfoText()); };
    }
    if (iLabel == "加速功能") {
        return [this] { ToggleTimeScale(5.0f); };
    }
    if (iLabel == "暂停/恢复游戏") {
        return [this] { ToggleTimeScale(0.0f); };
    }
    if (iLabel == "活动副本") {
        return [] {
            auto events = Player().GetValidEventDatas();
            // Only the first valid event is used; its ID and begin time go along with the fixed
            // house kEventHouse.
            if (events.empty() || events.front().second == nullptr) {
                GameLog::Error(kTag, "活动副本: there is no valid timed event");
                return;
            }
            const EventDataInfo& event = *events.front().second;
            LoadingController::Instance().LoadEventScene(kEventHouse, event.ID, event.BeginTime,
                                                         nullptr);
        };
    }
    if (iLabel == "添加等级") {
        return [] {
            // The level is raised before the panel opens, so the new level is already in the
            // player's data by then.
            Player().UserLevel(Player().UserLevel() + 1);
            UIMgr::OpenPanel("UILevelUpLayer", PanelLevel::Const);
        };
    }
    if (iLabel == "隐藏/显示上半部分UI") {
        return [this] {
            // The flag follows the presses of this button and not the panel's real state: the
            // first press hides, the second shows.
            _topHidden = !_topHidden;
            _topHidden ? UIMgr::HidePanel("UITopLayer") : UIMgr::ShowPanel("UITopLayer");
        };
    }
    if (iLabel == "隐藏左右两列UI") {
        return [this] {
            for (const std::string& panel : HudPanels()) {
                UIMgr::HidePanel(panel);
            }
            // This column goes away together with the panels, and ShowHud brings both back.
            hide = true;
            Refresh();
        };
    }
    if (iLabel == "隐藏广告口") {
        return [] {
            UIMgr::HidePanel("UIBonusPercent");
            UIMgr::HidePanel("UISpeedUpLayer");
            DriftingBox::ClearIfAny();
            // The function captures nothing, so isShowAd is a static member and the setting is
            // shared beyond this one component.
            isShowAd = false;
        };
    }
    if (iLabel == "去除/恢复彩带") {
        return [this] {
            Panel* photo = UIMgr::GetPanel("UIPhotographLayer");
            engine::Transform* ribbon =
                photo != nullptr ? photo->GetTransform()->Find("Effect_Congratulations") : nullptr;
            // Covers both a closed panel and one without that child. Returning before the flag
            // flips keeps it in step with the ribbon.
            if (ribbon == nullptr) {
                GameLog::Error(kTag, "去除/恢复彩带: the photograph panel is not open");
                return;
            }
            _ribbonHidden = !_ribbonHidden;
            ribbon->GetGameObject().SetActive(!_ribbonHidden);
        };
    }
    if (iLabel == "冒险券+10") {
        return [] {
            ExploreDataInfo& explore = GameDataManager::Instance().GetGameData().exploreDataInfo;
            explore.ExploreTicket(explore.ExploreTicket() + 10);
            // Besides adding ten tickets, a press runs through the whole collection table and
            // calls AchiveACollection for each row's id.
            for (const auto& [id, row] : EntityData_CollectionCfgMgr::Instance().Dict()) {
                UIHelp::AchiveACollection(id, "1111111");
            }
        };
    }
    // An empty function marks an unknown label; Press tests for it before calling.
    return nullptr;
}

}  // namespace hx
