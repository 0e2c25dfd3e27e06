/*
 * Plays the tutorials. Init groups the guide table's rows into modules and listens for the
 * condition event, which names the module to start. The module then runs as a routine on a
 * separate runner object: it shows its units group by group and waits until the checkers of a
 * group are done before the next one. Progress is kept in GuideInfo, from which an interrupted
 * module resumes. One module runs at a time, and Init has to come before the first condition event
 * because unknown module names are ignored.
 */
#include "progression/GuideManager.h"

#include <algorithm>
#include <cctype>
#include <charconv>
#include <iterator>
#include <limits>
#include <utility>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/PanelMarkers.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_GuideCfgMgr.h"
#include "data/save/BOXType.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/UIBonusPercent.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/storage/KeyValueStore.h"
#include "merge/MergeController.h"
#include "merge/UIMergeLayer.h"
#include "platform/QelSdk.h"
#include "progression/GuideTypes.h"
#include "progression/RedPointController.h"
#include "progression/UIGuideLayer.h"
#include "progression/UIOnlyLook.h"
#include "ui/UIDialogLayer.h"
#include "ui/UITimeLineLayer.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

std::unique_ptr<GuideManager> GuideManager::instance_;

namespace {

constexpr const char* kGameStart = "gamestart";
// Compared with the module name from the event, which is also the table's StepCondition, so this
// exact spelling has to match the table.
constexpr const char* kFriendSocial = "firendsocial";
constexpr int kFriendSocialHouse = 1002;

bool EqualsNoCase(const std::string& iText, std::string_view iWord) {
    // The lengths are compared first because std::equal reads as many characters from the word as
    // the text has.
    return iText.size() == iWord.size() &&
           std::equal(iText.begin(), iText.end(), iWord.begin(), [](char a, char b) {
               // The cast matters: std::tolower is undefined for negative values other than EOF,
               // which a plain char can hold.
               return std::tolower(static_cast<unsigned char>(a)) ==
                      std::tolower(static_cast<unsigned char>(b));
           });
}

// Accepts a text only if all of it is a number that fits an int: "12" and "-3" pass, while "",
// "12a", " 12" and "+12" give nothing.
std::optional<int> ParseInt(const std::string& iText) {
    int value = 0;
    const char* end = iText.data() + iText.size();
    auto [ptr, ec] = std::from_chars(iText.data(), end, value);
    if (iText.empty() || ec != std::errc() || ptr != end) {
        return std::nullopt;
    }
    return value;
}

// The pieces of the text between the separators (empty pieces kept).
std::vector<std::string> Pieces(const std::string& iText, char iSeparator) {
    // Splitting "a--b" at '-' gives "a", "" and "b". The result has at least one piece: a text
    // without the separator comes back whole, and an empty text as one empty piece.
    std::vector<std::string> out;
    std::size_t start = 0;
    for (;;) {
        const std::size_t at = iText.find(iSeparator, start);
        out.push_back(
            iText.substr(start, at == std::string::npos ? std::string::npos : at - start));
        if (at == std::string::npos) {
            return out;
        }
        start = at + 1;
    }
}

// The store's integer under the key, or nothing when the key is absent or holds another kind.
std::optional<int> StoredInt(const engine::KeyValueStore& iStore, const std::string& iKey) {
    if (!iStore.HasKey(iKey)) {
        return std::nullopt;
    }
    // Read twice with different defaults: a stored 5 comes back as 5 both times, while a value
    // that is not an integer yields the defaults 0 and 1, which differ.
    const int a = iStore.GetInt(iKey, 0);
    const int b = iStore.GetInt(iKey, 1);
    if (a != b) {
        return std::nullopt;
    }
    return a;
}

UIManager* Ui() {
    return engine::Scene::Current() != nullptr ? UIManager::Instance() : nullptr;
}

bool IsOpen(const std::string& iName) {
    UIManager* ui = Ui();
    return ui != nullptr && ui->IsOpen(iName);
}

Panel* LivePanel(const std::string& iName) {
    UIManager* ui = Ui();
    return ui != nullptr ? ui->GetUI(iName) : nullptr;
}

// The panel exists, or its opening is no longer under way (its template failed to load).
bool ExistsOrFailed(const std::string& iName) {
    // False in one state only: the panel counts as open but does not exist yet. The waits below
    // can therefore end on success and on failure alike.
    return LivePanel(iName) != nullptr || !IsOpen(iName);
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Life

GuideManager::GuideManager() = default;

// The bus registration goes in ResetInstance: at exit the bus may be gone before the manager.
GuideManager::~GuideManager() = default;

GuideManager& GuideManager::Instance() {
    if (!instance_) {
        instance_ = std::make_unique<GuideManager>();
    }
    // Asked for on each access, so a manager created before there was a scene gets its runner as
    // soon as one exists.
    instance_->Runner();
    return *instance_;
}

void GuideManager::ResetInstance() {
    if (!instance_) {
        return;
    }
    // The routines use the manager through this, so they are stopped and their object destroyed
    // before the manager is freed. The bus registration is taken off while the pointer that
    // identifies it is still valid.
    if (GuideRunner* runner = instance_->runner_.Get()) {
        runner->StopAllRoutines();
        engine::DestroyImmediate(runner->GetGameObject());
    }
    EventListenerManager::Instance().RemoveEventListener(instance_.get());
    instance_.reset();
}

GuideRunner* GuideManager::Runner() {
    // The handle reads null once the runner object is destroyed, in which case a new one is made.
    // Callers must expect null when there is no scene.
    if (GuideRunner* runner = runner_.Get()) {
        return runner;
    }
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::GameObject* object = scene->CreateObject(kRunnerObject);
    // Lets a running module outlive a reload of the scene.
    object->SetSurvivesReload(true);
    runner_ = object->AddComponent<GuideRunner>();
    return runner_.Get();
}

// ---------------------------------------------------------------------------------------------
// Modules and saved progress

void GuideManager::Init() {
    // Rebuilt from empty, so a second call does not add the rows twice.
    event2GuideData.clear();
    GuideData* current = nullptr;
    for (const auto& [id, row] : EntityData_GuideCfgMgr::Instance().Dict()) {
        if (!row) {
            continue;
        }
        const std::string& name = row->StepCondition;
        // Adjacent rows of one module skip the lookup. For rows of modules A, A, B, A, the last
        // one takes the branch below: it is logged and still joins A.
        if (current != nullptr && current->condition == name) {
            current->unitList.push_back(*row);
            continue;
        }
        auto found = event2GuideData.find(name);
        if (found != event2GuideData.end()) {
            E("Init(): row {0} of module {1} stands apart from the module's other rows; it is "
              "added to that module",
              row->ID, name);
            current = &found->second;
        } else {
            current = &event2GuideData[name];
            current->condition = name;
        }
        current->unitList.push_back(*row);
    }
    for (auto& [name, module] : event2GuideData) {
        // StartGuidStep forms its groups from neighbouring units with equal stepSeqId, so the list
        // has to be sorted. The sort is stable to keep the table's order within a group.
        std::stable_sort(module.unitList.begin(), module.unitList.end(),
                         [](const EntityData_GuideCfg& a, const EntityData_GuideCfg& b) {
                             return a.stepSeqId < b.stepSeqId;
                         });
    }
    EventListenerManager& bus = EventListenerManager::Instance();
    // Without this a repeated Init would leave two registrations, and each condition event would
    // be handled twice.
    if (listening_) {
        bus.RemoveEventListener(this);
    }
    bus.AddEventListener(ListenerType::OnGuidConditionEvent, this,
                         [this](const EventArgs& iParam) { OnGuidConditionEvent(iParam); });
    listening_ = true;
}

// Takes progress from the key-value store into GuideInfo for the names in kGuideStartEventNames. A
// key that is absent or not an integer leaves the existing entry alone, whereas the current module
// becomes empty when its key is absent.
void GuideManager::ResaveGuideInfo(const engine::KeyValueStore& iStore) {
    GuideInfo.GuideCurrentModule =
        iStore.HasKey("GuideCurrentModule") ? iStore.GetString("GuideCurrentModule") : "";
    for (std::string_view view : kGuideStartEventNames) {
        const std::string name(view);
        if (std::optional<int> v = StoredInt(iStore, Format("CompleteModule{0}", name))) {
            // Only 1 means complete; another integer is recorded as not complete.
            GuideInfo.CompleteModule[name] = *v == 1;
        }
        if (std::optional<int> v = StoredInt(iStore, Format("Guide_DoingStep_{0}", name))) {
            GuideInfo.Guide_DoingStep[name] = *v;
        }
        if (std::optional<int> v = StoredInt(iStore, Format("Guide_CompleteStep_{0}", name))) {
            GuideInfo.Guide_CompleteStep[name] = *v;
        }
    }
}

bool GuideManager::IsCompleteModule(const std::string& iKey) const {
    auto found = GuideInfo.CompleteModule.find(iKey);
    return found != GuideInfo.CompleteModule.end() && found->second;
}

// Steps are indices into the module's sorted unit list, not stepSeqId values. A saved step 3 gives
// 4, and a module without a saved step starts at 0; the result is the start index for
// StartGuidStep.
int GuideManager::GetNextStep(const std::string& iKey) const {
    auto found = GuideInfo.Guide_CompleteStep.find(iKey);
    return found != GuideInfo.Guide_CompleteStep.end() ? found->second + 1 : 0;
}

// Steps are completed in order, so the last one covers those before it: with 4 saved, steps 0 to 4
// are complete and 5 is not.
bool GuideManager::IsCompleteStep(const std::string& iKey, int iStep) const {
    auto found = GuideInfo.Guide_CompleteStep.find(iKey);
    return found != GuideInfo.Guide_CompleteStep.end() && found->second >= iStep;
}

// True as soon as a unit has been recorded as shown, and still true after the module ends;
// IsPlayingModule tells whether it runs now.
bool GuideManager::IsModuleStart(const std::string& iKey) const {
    return GuideInfo.Guide_DoingStep.count(iKey) != 0;
}

bool GuideManager::IsPlayingModule(const std::string& iKey) const {
    return running_.count(iKey) != 0;
}

bool GuideManager::ISAnyGuidePlaying() const {
    return !running_.empty();
}

std::string GuideManager::GetCurrentModule() const {
    return GuideInfo.GuideCurrentModule;
}

void GuideManager::SetCurrentModule(const std::string& iKey) {
    GuideInfo.GuideCurrentModule = iKey;
}

void GuideManager::DoingStep(const std::string& iKey, int iStep) {
    GuideInfo.Guide_DoingStep[iKey] = iStep;
}

// Overwrites the saved step even with a lower one, and the result is true in every case.
bool GuideManager::CompleteStep(const std::string& iKey, int iStep) {
    GuideInfo.Guide_CompleteStep[iKey] = iStep;
    return true;
}

void GuideManager::CompleteModule(const std::string& iKey) {
    // Both the running entry and the current module are cleared before OnGuideComplete goes out. A
    // listener may start the next module from that event: it must not be refused by the check on
    // running_, nor have its name wiped afterwards.
    running_.erase(iKey);
    GuideInfo.GuideCurrentModule.clear();
    GuideInfo.CompleteModule[iKey] = true;
    EventListenerManager::Instance().Trigger(ListenerType::OnGuideComplete, {iKey});
    // Undoes the PauseBox(true) made when this module started.
    if (iKey == kGameStart) {
        if (auto* merge = dynamic_cast<UIMergeLayer*>(LivePanel(UIMergeLayer::NAME))) {
            merge->PauseBox(false);
        }
    }
}

void GuideManager::StopGuideRoutines() {
    GuideRunner* runner = runner_.Get();
    // Emptied before the events go out, so listeners already see no guide playing, and the loop
    // walks a copy they cannot change. GuideInfo is not touched: the modules stay incomplete and
    // can resume from their saved step.
    const auto running = std::exchange(running_, {});
    for (const auto& [name, id] : running) {
        // Raised once for each running module, so not at all when none runs.
        EventListenerManager::Instance().Trigger(ListenerType::OnForceStopGuide);
        if (runner != nullptr) {
            runner->StopRoutine(id);
        }
    }
    if (runner != nullptr) {
        runner->StopAllRoutines();
    }
    checkerList.clear();
    outChecker = {};
}

// ---------------------------------------------------------------------------------------------
// Checkers and the board gate

GuideManager::CheckerRef GuideManager::MakeChecker(IGuideChecker* iChecker) {
    CheckerRef ref;
    ref.checker = iChecker;
    // The interface pointer cannot tell when its panel is destroyed, so a handle to the same
    // object is kept beside it. A checker that is not a Panel leaves the handle null.
    ref.panel = engine::Handle<Panel>(dynamic_cast<Panel*>(iChecker));
    return ref;
}

GuideManager::CheckerRef GuideManager::PanelChecker(const std::string& iName) {
    // A missing panel and a panel that is no IGuideChecker both give a null checker.
    return MakeChecker(dynamic_cast<IGuideChecker*>(LivePanel(iName)));
}

bool GuideManager::CheckerRef::Done() const {
    // A checker whose panel is gone counts as done; otherwise closing the panel would leave the
    // module waiting forever.
    return !Live() || checker->CheckGuideStepEnd();
}

bool GuideManager::IsCheckerDone(const std::string& iPanelName) {
    return PanelChecker(iPanelName).Done();
}

bool GuideManager::HasCurStepClear() const {
    // The guide's own overlays are passed over, so this tells whether everything else the step
    // waits for has ended. It is true for an empty list.
    return std::all_of(checkerList.begin(), checkerList.end(), [](const CheckerRef& c) {
        return !c.Live() || dynamic_cast<UIGuideLayer*>(c.checker) != nullptr ||
               dynamic_cast<UIOnlyLook*>(c.checker) != nullptr || c.checker->CheckGuideStepEnd();
    });
}

std::vector<IGuideChecker*> GuideManager::CurrentCheckers() const {
    std::vector<IGuideChecker*> out;
    for (const CheckerRef& c : checkerList) {
        if (c.Live()) {
            out.push_back(c.checker);
        }
    }
    return out;
}

IGuideChecker* GuideManager::OutChecker() const {
    return outChecker.Live() ? outChecker.checker : nullptr;
}

void GuideManager::TrigPlatitemOperation(const std::vector<std::string>& iOperate) {
    EventListenerManager& bus = EventListenerManager::Instance();
    // An empty table cell reads as one empty entry: no entries.
    std::vector<std::string> entries;
    std::copy_if(iOperate.begin(), iOperate.end(), std::back_inserter(entries),
                 [](const std::string& e) { return !e.empty(); });
    // The first entry alone decides between clearing, a general set without arguments and the list
    // form. In the list form each entry becomes one event: "a-b" is sent with the two arguments
    // "a" and "b".
    if (entries.empty() || EqualsNoCase(entries[0], "false")) {
        bus.Trigger(ListenerType::OnCleanPlatformItemOperation);
        return;
    }
    if (EqualsNoCase(entries[0], "true")) {
        bus.Trigger(ListenerType::OnSetPlatformItemOperation);
        return;
    }
    for (const std::string& entry : entries) {
        EventArgs pieces;
        for (const std::string& piece : Pieces(entry, '-')) {
            pieces.emplace_back(piece);
        }
        bus.Trigger(ListenerType::OnSetPlatformItemOperation, pieces);
    }
}

// ---------------------------------------------------------------------------------------------
// Starting a module

bool GuideManager::FriendSocialAllowed() const {
    if (!RedPointController::UpdateLockFriendRank()) {
        return false;
    }
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        return false;
    }
    GameData& data = GameDataManager::Instance().GetGameData();
    // The house must be both the player's highest and the newest one; either alone is not enough.
    // After that, at least one farmer has to be working in it.
    if (data.playerInfo.MaxHouseId() != kFriendSocialHouse ||
        house->HouseId != kFriendSocialHouse) {
        return false;
    }
    return !data.specialGuestInfo.GetWorkingList(WorkerType::Farmer, kFriendSocialHouse)
                .workingList.empty();
}

void GuideManager::OnGuidConditionEvent(const EventArgs& iParam) {
    if (BuildingManager::Instance().isEventScene) {
        return;
    }
    std::string name;
    // An argument of another type leaves the name empty, and the request is then refused like an
    // unknown module.
    if (!iParam.empty() && iParam[0].Is<std::string>()) {
        name = iParam[0].Get<std::string>();
    }
    // A request made while a module runs is dropped, not queued: the condition has to be raised
    // again later.
    if (name.empty() || !running_.empty() || event2GuideData.count(name) == 0 ||
        IsCompleteModule(name)) {
        return;
    }
    if (name == kGameStart) {
        if (auto* merge = dynamic_cast<UIMergeLayer*>(LivePanel(UIMergeLayer::NAME))) {
            merge->PauseBox(true);
        }
    }
    if (name == kFriendSocial) {
        if (!FriendSocialAllowed()) {
            return;
        }
        GameDataManager::Instance().GetGameData().otherInfo.GuideClickFriend = false;
    }
    GuideRunner* runner = Runner();
    if (runner == nullptr) {
        E("OnGuidConditionEvent(): no scene to run module {0} in", name);
        return;
    }
    GuideInfo.GuideCurrentModule = name;
    if (Ui() != nullptr) {
        UIMgr::CloseAllBut<IBaseUI>();
        UIMgr::ShowAllBut<IBtnUI>();
    }
    if (auto* bonus = dynamic_cast<UIBonusPercent*>(LivePanel(UIBonusPercent::NAME))) {
        // Paired with the Resume at the end of StartGuidStep.
        bonus->Pause();
    }
    const engine::RoutineId id =
        runner->StartRoutine(StartGuidStep(event2GuideData[name], GetNextStep(name)));
    // Recorded only when the routine really started, since an entry in running_ blocks every later
    // module until it is removed.
    if (id) {
        running_[name] = id;
    }
    EventListenerManager::Instance().Trigger(ListenerType::StartGuide);
}

// ---------------------------------------------------------------------------------------------
// The step sequence

engine::Routine GuideManager::StartGuidStep(GuideData iData, int iStartIndex) {
    const std::string name = iData.condition;
    const int count = static_cast<int>(iData.unitList.size());
    int lastGroup = -1;
    bool groupOpen = false;
    // Gives OnGuidConditionEvent a frame to enter the routine in running_. Even a module with
    // nothing left to play then reaches CompleteModule after that entry exists, so the erase there
    // finds it.
    co_await engine::NextFrame{};
    checkerList.clear();
    int i = iStartIndex;
    // Happens when the saved step is below -1: a saved -3 gives the start index -2, which is
    // raised to 0.
    if (i < 0) {
        W("StartGuidStep(): module {0} has the saved step {1}; it starts at its first unit", name,
          i - 1);
        i = 0;
    }
    // A module resumed after a restart shows what its earlier units set up (the button its
    // tap points at, the fire its dialog names) before its next group asks for input: the
    // messages of its earlier units are sent again.
    for (int earlier = 0; i < count && earlier < i; ++earlier) {
        const EntityData_GuideCfg& unit = iData.unitList[static_cast<std::size_t>(earlier)];
        if (unit.stepOpType == "sendMsg" && !unit.param.empty()) {
            I("StartGuidStep(): module {0} resumes at unit {1}; unit {2} sends {3} again", name, i,
              earlier, unit.param);
            EventListenerManager::Instance().Trigger(unit.param);
        }
    }
    // Runs up to and including count, because the last group is awaited and saved in a pass
    // without a new unit. With 3 units and a start index of 3, that single pass saves step 2,
    // finds no checkers and ends. A start index beyond count skips the loop and completes the
    // module.
    while (i <= count) {
        if (i < count && (!groupOpen || lastGroup == iData.unitList[i].stepSeqId)) {
            const EntityData_GuideCfg& unit = iData.unitList[static_cast<std::size_t>(i)];
            lastGroup = unit.stepSeqId;
            groupOpen = true;
            outChecker = {};
            co_await DisplayStepUnit(unit);
            // Records the unit last shown; the restart point comes from CompleteStep instead.
            DoingStep(name, i);
            // Units such as "sendMsg" or "closePanel" leave no checker, so a group made up of them
            // passes without waiting.
            if (outChecker.checker != nullptr) {
                checkerList.push_back(outChecker);
            }
            ++i;
            continue;
        }
        const bool hasLast = i - 1 >= 0 && i - 1 < count;
        // The last unit of the group decides when the step is saved. Without needSave it is saved
        // before the wait, so a module broken off during the wait resumes after this group. With
        // needSave it is saved once the checkers are done, and the group is played again if broken
        // off earlier.
        const bool needSave = hasLast && iData.unitList[static_cast<std::size_t>(i - 1)].needSave;
        if (hasLast && !needSave) {
            CompleteStep(name, i - 1);
        }
        // An empty list is done at once. The references are tested anew at each check, so a panel
        // closed meanwhile also ends the wait.
        co_await engine::Until{[this] {
            return std::all_of(checkerList.begin(), checkerList.end(),
                               [](const CheckerRef& c) { return c.Done(); });
        }};
        if (hasLast && needSave) {
            CompleteStep(name, i - 1);
        }
        if (hasLast) {
            QelSdkEvent payload;
            // Uses the index of the group's last unit: after units 3 and 4 of "gamestart" the type
            // is "gamestart_4".
            payload.type = Format("{0}_{1}", name, i - 1);
            QelSdk::logEvent("tutorial_step", payload);
        }
        EventListenerManager::Instance().Trigger(ListenerType::OnCleanPlatformItemOperation);
        checkerList.clear();
        groupOpen = false;
        if (i >= count) {
            break;
        }
    }
    CompleteModule(name);
    if (auto* bonus = dynamic_cast<UIBonusPercent*>(LivePanel(UIBonusPercent::NAME))) {
        bonus->Resume();
    }
    EventListenerManager::Instance().Trigger(ListenerType::OnCleanPlatformItemOperation);
}

// Shows one unit and leaves in outChecker what its group must wait for, or a null checker. The
// wait here lasts until the panel exists, not until the player is finished with it; that part
// belongs to StartGuidStep. An unknown kind applies its operate entries and then just takes a
// frame.
engine::Routine GuideManager::DisplayStepUnit(EntityData_GuideCfg iData) {
    TrigPlatitemOperation(iData.operate);
    outChecker = {};
    // Refers into the routine's own copy of the row, so it stays valid across the waits below.
    const std::string& kind = iData.stepOpType;
    std::string awaited;  // the panel the unit waits for, when any
    std::string checkerOf;
    if (kind == "dialog") {
        // A dialog that is already open gets one more sentence and no second checker: the unit
        // that opened it supplied the one its group waits for. If the dialog is still loading, the
        // sentence has to wait for the panel; if loading fails, it is dropped.
        if (IsOpen(UIDialogLayer::NAME)) {
            if (LivePanel(UIDialogLayer::NAME) == nullptr) {
                co_await engine::Until{[] { return ExistsOrFailed(UIDialogLayer::NAME); }};
            }
            if (auto* dialog = dynamic_cast<UIDialogLayer*>(LivePanel(UIDialogLayer::NAME))) {
                dialog->AddSentence(iData.param);
            }
        } else {
            auto data = std::make_shared<UIDialogLayerData>();
            data->sentence = iData.param;
            UIMgr::OpenPanel(UIDialogLayer::NAME, data, PanelLevel::Toast);
            awaited = checkerOf = UIDialogLayer::NAME;
        }
    } else if (kind == "click" || kind == "drag" || kind == "block") {
        auto data = std::make_shared<UIGuideLayerData>();
        data->guideType = kind == "click"  ? GuideType::click
                          : kind == "drag" ? GuideType::drag
                                           : GuideType::block;
        data->data = iData;
        UIMgr::OpenPanel(UIGuideLayer::NAME, data, PanelLevel::Toast);
        awaited = checkerOf = UIGuideLayer::NAME;
    } else if (kind == "onlyLook") {
        auto data = std::make_shared<UIOnlyLookData>();
        data->guideType = GuideType::click;
        data->data = iData;
        UIMgr::OpenPanel(UIOnlyLook::NAME, data, PanelLevel::Toast);
        awaited = checkerOf = UIOnlyLook::NAME;
    } else if (kind == "openPanel") {
        // Left alone only if it is open, already exists and is a checker; in all other cases
        // OpenPanel is called.
        if (!(IsOpen(iData.param) &&
              dynamic_cast<IGuideChecker*>(LivePanel(iData.param)) != nullptr)) {
            UIMgr::OpenPanel(iData.param, PanelLevel::Common);
        }
        awaited = checkerOf = iData.param;
    } else if (kind == "waitChecker") {
        // Waits for a panel that is already open and never opens one; if it is closed, the unit
        // passes without a checker.
        if (IsOpen(iData.param)) {
            awaited = checkerOf = iData.param;
        }
    } else if (kind == "closePanel") {
        UIMgr::ClosePanel(iData.param);
    } else if (kind == "sendMsg") {
        EventListenerManager::Instance().Trigger(iData.param);
    } else if (kind == "dropBox" || kind == "dropItem") {
        const std::optional<int> id = ParseInt(iData.param);
        if (!id) {
            E("DisplayStepUnit(): row {0} ({1}) has the token id \"{2}\", not a number; the unit "
              "does nothing",
              iData.ID, kind, iData.param);
        } else {
            if (kind == "dropBox") {
                MergeController::GiveBoxItem(*id, BOXType::Normal);
            } else {
                MergeController::GiveItem(*id);
            }
            // The item is given first; the unit then holds the sequence until the merge panel
            // exists, so later units can point at it.
            co_await engine::Until{[] { return LivePanel(UIMergeLayer::NAME) != nullptr; }};
        }
    } else if (kind == "timeLine") {
        UIMgr::OpenPanel(UITimeLineLayer::NAME, UITimeLineLayerData::FromParam(iData.param),
                         PanelLevel::Toast);
        awaited = checkerOf = UITimeLineLayer::NAME;
    }
    if (!awaited.empty()) {
        if (LivePanel(awaited) == nullptr) {
            // The name is captured by reference, which works because it lives in the routine's
            // frame while the routine is suspended.
            co_await engine::Until{[&awaited] { return ExistsOrFailed(awaited); }};
        }
        // "waitChecker" is left out because its panel may simply have been closed by the player
        // during the wait.
        if (LivePanel(awaited) == nullptr && kind != "waitChecker") {
            E("DisplayStepUnit(): row {0} ({1}) could not open the panel {2}; nothing to wait on",
              iData.ID, kind, awaited);
        }
        // If the panel failed to load or is no checker, this is a null checker and the module
        // moves on instead of stalling.
        outChecker = PanelChecker(checkerOf);
    }
    // Each unit takes at least one frame, even one that merely sends a message.
    co_await engine::NextFrame{};
}

}  // namespace hx
