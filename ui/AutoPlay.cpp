/*
 * Plays the game through the screen: it looks at the panels and the saved data, picks one thing to
 * do and performs it as a tap or drag of finger_. Update looks again once kLookInterval has passed
 * and the finger is idle; Decide then tries its steps in order and stops at the first that acts.
 * Taps and drags go through TapAt and DragBetween to Acted, which restarts the stall clock if
 * progress_ is set, so a step has to set progress_ before it taps. Buttons and world objects are
 * tapped only where a raycast reaches them.
 */
#include "ui/AutoPlay.h"

#include <algorithm>
#include <array>
#include <optional>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/NumberUtil.h"
#include "core/Panel.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "data/config/EntityData_PlayerCfgMgr.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/DriftingBox.h"
#include "economy/DropBoxBtn.h"
#include "economy/Prop.h"
#include "economy/UIOffLineLayer.h"
#include "engine/app/App.h"
#include "engine/base/Log.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/RectTransform.h"
#include "merge/MergeController.h"
#include "merge/UIMergeLayer.h"
#include "progression/ArchivementMgr.h"
#include "progression/GuideManager.h"
#include "progression/UIGuideLayer.h"
#include "spots/FarmBlock.h"
#include "spots/FishPoint.h"
#include "ui/AutoPlayFinger.h"
#include "ui/UIDialogLayer.h"
#include "ui/UIIslandLayer.h"
#include "ui/UIQuickBuildLayer.h"
#include "ui/UIWorldLayer.h"
#include "workers/SpecialWorker.h"
#include "workers/WorkersFactory.h"
#include "world/Board3D.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/IslandController.h"
#include "world/ToQuickBuildBtn.h"
#include "world/TouchBoard3D.h"
#include "world/TouchUtil.h"
#include "world/UIBuildItem.h"

namespace hx {

namespace {

constexpr const char* kTag = "AutoPlay";
// How long the player waits for the offline earnings' video to be ready before taking them single.
constexpr double kVideoLoadWait = 10.0;

// The screens that wait for the player, with the buttons a player takes there, best first:
// free rewards and videos the sandbox grants before a plain close; never gems or purchases.
struct ScreenChoice {
    // The name UIMgr::GetPanel knows the panel by. CloseScreens also compares it with the name of
    // a panel's object, to keep the listed screens out of its general sweep.
    const char* panel;
    // Tried in this order; a button that is missing or cannot be tapped is passed over for the
    // next.
    std::vector<const char*> buttons;
    const char* why;
    // Whether taking it moves the game on (a boost only keeps it going).
    bool progress = true;
};

// The experience the player has earned since the first level: what every level passed took
// (a level-up subtracts its need) and what the current level holds.
long long EarnedExperience(PlayerDataInfo& iPlayer) {
    // At level 3 this adds the needs of levels 1 and 2 to the experience held now. A level without
    // a config row adds nothing, and the sum is cut to a whole number at the end.
    double earned = NumberUtil::DecimalToDouble(iPlayer.UserExp());
    for (int level = 1; level < iPlayer.UserLevel(); ++level) {
        if (auto row = EntityData_PlayerCfgMgr::Instance().GetDataByID(level)) {
            earned += NumberUtil::DecimalToDouble(row->exp);
        }
    }
    return static_cast<long long>(earned);
}

const std::vector<ScreenChoice>& ScreenChoices() {
    // CloseScreens walks this list from the top and makes one tap per look, so with two of these
    // screens open the one listed first is served first. The rows that end in false are boosts:
    // tapping them does not restart the stall clock.
    static const std::vector<ScreenChoice> choices = {
        {"UIUnlockWorkManLayer", {"btn_close"}, "the new worker's panel waits for a tap"},
        {"UILevelUpLayer", {"btn_close", "btn_closeAll"}, "the level-up popup waits for a tap"},
        {"UIOffLineLayer",
         {"btn_adGet", "btn_close"},
         "the offline earnings wait (a video doubles them)"},
        {"UISuperBuilderLayer", {"btn_adGet", "btn_close"}, "the super builder's offer (a video)"},
        {"UISupervisorWorkLayer",
         {"btn_adGet", "btn_close"},
         "the supervisor's offer (a video)",
         false},
        {"UISpeedUpPanelLayer", {"btn_adGet", "btn_close"}, "the speed-up offer (a video)", false},
        {"UIAwakeWorkerLayer", {"btn_adGet", "btn_close"}, "the wake-up offer (a video)", false},
        {"UIBonusLayer", {"btn_adGet", "btn_close"}, "the bonus offer (a video)"},
        {"UIFloatBoxLayer", {"btn_adGet", "btn_close"}, "the float box (a video)"},
        {"UIGoldenBoxLayer", {"btn_adGet", "btn_close"}, "the golden box (a video)"},
        {"UIGemGoldBagLayer", {"btn_adGet", "btn_freeGet", "btn_close"}, "the bag's reward"},
        {"UITipsLayer", {"btn_adGet", "btn_freeGet", "btn_close"}, "the hint popup's reward"},
        {"UIHouseHarvest",
         {"btn_adCollect", "btn_freeCollect", "btn_close"},
         "the houses' harvest"},
        {"UICollectionDrop", {"btn_adGet", "btn_claim", "btn_close"}, "the found pieces"},
        {"UIExploreRewardLayer", {"btn_claim", "btn_close"}, "the reward list waits for a tap"},
        {"UIChestResult", {"btn_claim"}, "the chest's rewards"},
        {"UIOpenChestLayer", {"btn_click", "btn_next"}, "the chest opening"},
        {"UINewGuestLayer", {"btn_close"}, "the new guest's card"},
        {"UICongratsLayer", {"btn_like", "btn_no"}, "the rating popup (10 gems)"},
        {"UIBuildTaskConfirm", {"btn_claim", "btn_close"}, "the build task card"},
        {"UIEventIsOver", {"btn_home"}, "the event is over"},
        {"UINewbieTaskLayer", {"btn_claim", "btn_close"}, "the mission's reward"},
        {"UIDailyTaskLayer", {"btn_claim", "btn_close"}, "the daily missions' rewards"},
        {"UIMessageBox", {"btn_close", "btn_middle"}, "a message box"},
    };
    return choices;
}

// Panels that stand on the island screen for good: never closed as a stray screen.
bool IsHudPanel(const std::string& iName) {
    // The size has to match the number of names: a slot left over would hold a null pointer, and
    // comparing a std::string with that is undefined. PanelsOpen leaves these names out of the
    // stall report too.
    static const std::array<const char*, 28> hud = {"UITopLayer",
                                                    "UIMenu",
                                                    "UIMergeLayer",
                                                    "UIBuyBtnLayer",
                                                    "UIShopBtnLayer",
                                                    "UISuperBuilderBtnLayer",
                                                    "UITaskBtnLayer",
                                                    "UIFriendMoleBtnLayer",
                                                    "UIInvestBtnLayer",
                                                    "UINoAdBtnLayer",
                                                    "UISpeedUpLayer",
                                                    "UIWeakGuideClick",
                                                    "UIBonusPercent",
                                                    "UIWorkerWaiting",
                                                    "UIGuideLayer",
                                                    "UITimeLineLayer",
                                                    "UILoading",
                                                    "UIToastLayer",
                                                    "UIEffectLayer",
                                                    "UIUnlockLayer",
                                                    "UIBuildFinishTip",
                                                    "UITip",
                                                    "UIDialogLayer",
                                                    "UIOnlyLook",
                                                    "UIWorkerToastLayer",
                                                    "UISpeedUpEffLayer",
                                                    "UISpeedUpGoldEffLayer",
                                                    "UIVisorEffLayer"};
    return std::find(hud.begin(), hud.end(), iName) != hud.end();
}

GameData& Data() {
    return GameDataManager::Instance().GetGameData();
}

// The first active object named iName at or under the transform, depth first.
engine::Transform* FindNamed(engine::Transform& iRoot, const std::string& iName) {
    // The root is taken as the caller gives it; only children are tested for being active.
    if (iRoot.GetGameObject().Name() == iName) {
        return &iRoot;
    }
    for (std::size_t i = 0; i < iRoot.ChildCount(); ++i) {
        engine::Transform* child = iRoot.GetChild(i);
        // A hidden child is skipped with everything below it, so it cannot stand in the way of a
        // visible object of the same name further on.
        if (child == nullptr || !child->GetGameObject().ActiveSelf()) {
            continue;
        }
        if (engine::Transform* found = FindNamed(*child, iName)) {
            return found;
        }
    }
    return nullptr;
}

// Looks at the first active object of that name only: if it carries no Button the result is
// nullptr, even when another object of the same name has one. A null root is allowed.
engine::ui::Button* ButtonUnder(engine::Transform* iRoot, const std::string& iName) {
    engine::Transform* t = iRoot != nullptr ? FindNamed(*iRoot, iName) : nullptr;
    return t != nullptr ? t->GetGameObject().GetComponent<engine::ui::Button>() : nullptr;
}

// Takes a null panel, so the result of UIMgr::GetPanel can be passed straight in.
engine::ui::Button* ButtonOf(Panel* iPanel, const std::string& iName) {
    return iPanel != nullptr && iPanel->GetGameObject() != nullptr
               ? ButtonUnder(&iPanel->GetGameObject()->GetTransform(), iName)
               : nullptr;
}

// Walks up the parents from iObject, which counts as under itself. A null object gives false, so
// the result of TopHit can be passed in unchecked.
bool IsUnder(const engine::GameObject* iObject, const engine::GameObject& iAncestor) {
    for (const engine::Transform* t = iObject != nullptr ? &iObject->GetTransform() : nullptr;
         t != nullptr; t = t->Parent()) {
        if (&t->GetGameObject() == &iAncestor) {
            return true;
        }
    }
    return false;
}

// Keeps one pixel away from the edges: on a screen 750 wide, x may run from 1 to 749.
bool OnScreen(glm::vec2 iAt) {
    const engine::Screen& screen = engine::Screen::Instance();
    return iAt.x >= 1.0f && iAt.y >= 1.0f && iAt.x <= static_cast<float>(screen.Width()) - 1.0f &&
           iAt.y <= static_cast<float>(screen.Height()) - 1.0f;
}

// The topmost UI object under the screen point, or nullptr.
engine::GameObject* TopHit(glm::vec2 iAt) {
    engine::ui::EventSystem* events = engine::ui::EventSystem::Current();
    if (events == nullptr) {
        return nullptr;
    }
    const std::vector<engine::ui::RaycastResult> hits = events->RaycastAll(iAt);
    // The front hit is taken as the topmost one; the reach tests for buttons, board slots and
    // world objects all depend on that order.
    return hits.empty() ? nullptr : hits.front().gameObject.Get();
}

// A point of the button's rectangle where a tap reaches it: its centre, else a point of its
// inner grid (a player taps the part of a button that shows).
std::optional<glm::vec2> TapPointOf(engine::ui::Button& iButton) {
    engine::GameObject* go = iButton.GetGameObject();
    // A button that is inactive, locked or almost invisible, or whose rectangle is under two
    // pixels in either direction, has no tap point, so the caller goes on to its next choice.
    if (go == nullptr || !go->ActiveInHierarchy() || !iButton.IsInteractable() ||
        engine::ui::CanvasGroup::CombinedAlpha(*go) < 0.05f) {
        return std::nullopt;
    }
    auto* rect = go->GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        return std::nullopt;
    }
    const engine::ui::Rect r = rect->ScreenRect();
    if (r.width < 2.0f || r.height < 2.0f) {
        return std::nullopt;
    }
    // Fractions of the rectangle, the centre first and the corners last. For a button at (100,
    // 200) of 200 by 100 pixels the first try is (200, 250) and the second (160, 250).
    static constexpr std::array<glm::vec2, 9> kPoints = {
        glm::vec2(0.5f, 0.5f), glm::vec2(0.3f, 0.5f), glm::vec2(0.7f, 0.5f),
        glm::vec2(0.5f, 0.3f), glm::vec2(0.5f, 0.7f), glm::vec2(0.2f, 0.2f),
        glm::vec2(0.8f, 0.2f), glm::vec2(0.2f, 0.8f), glm::vec2(0.8f, 0.8f)};
    for (const glm::vec2& f : kPoints) {
        const glm::vec2 at(r.x + r.width * f.x, r.y + r.height * f.y);
        // The hit may also be a child of the button, such as a label on it. A button covered by
        // something else at all of these points gets no tap.
        if (OnScreen(at) && IsUnder(TopHit(at), *go)) {
            return at;
        }
    }
    return std::nullopt;
}

// Names the open panels that are not part of the HUD, joined by commas, for the stall report.
std::string PanelsOpen() {
    std::string names;
    if (UIManager* ui = UIManager::Instance()) {
        for (Panel* panel : ui->GetCurrentAllPanel()) {
            if (panel != nullptr && panel->GetGameObject() != nullptr &&
                !IsHudPanel(panel->GetGameObject()->Name())) {
                names += (names.empty() ? "" : ",") + panel->GetGameObject()->Name();
            }
        }
    }
    return names.empty() ? "none" : names;
}

}  // namespace

// Gives nullptr when the player is switched off or no scene is current. The finger is attached
// here, and Update does no looking as long as finger_ is null.
AutoPlay* AutoPlay::Install(engine::App& app, bool ownInput) {
    if (!Enabled) {
        return nullptr;
    }
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr) {
        return nullptr;
    }
    engine::GameObject* go = scene->CreateObject("#AutoPlay#");
    // Keeps the component, and with it the clocks and counts, across a scene reload.
    go->SetSurvivesReload(true);
    auto* player = go->AddComponent<AutoPlay>();
    player->finger_ = AutoPlayFinger::Attach(app, ownInput);
    return player;
}

AutoPlay* AutoPlay::Find() {
    engine::Scene* scene = engine::Scene::Current();
    return scene != nullptr ? scene->FindFirst<AutoPlay>() : nullptr;
}

// longestIdle_ is brought up to date only when an action ends an idle spell, so the spell still
// running is compared as well. With 12 s stored and 20 s since the last progress the answer is 20.
double AutoPlay::LongestIdle() const {
    return std::max(longestIdle_, now_ - idleSince_);
}

void AutoPlay::Update() {
    // Unscaled time, so that the look interval and the stall clock do not follow the game's time
    // scale.
    const float dt = GetScene()->GetTime().UnscaledDeltaTime();
    now_ += dt;
    elapsed_ += dt;
    // elapsed_ goes on growing while the finger is busy, so a look that has fallen due comes as
    // soon as the finger is free. A new gesture is not started before the last one has ended.
    if (elapsed_ < kLookInterval || finger_ == nullptr || finger_->Busy()) {
        return;
    }
    elapsed_ = 0.0f;
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr || !data->isLoadKeyChar) {
        idleSince_ = now_;  // still loading: not a stall of the player
        return;
    }
    // Noted before Decide, so the log has the milestone ahead of the action that follows it.
    NoteMilestones();
    Decide();
    const double idle = now_ - idleSince_;
    // warned_ lets one idle spell count and warn once; Acted clears it when progress is made
    // again.
    if (idle >= kStallSeconds && !warned_) {
        warned_ = true;
        ++stalls_;
        engine::Log::Warning(Format("[{0}] nothing useful to do for {1} s: {2}", kTag,
                                    static_cast<int>(idle), SeenState()));
    }
}

// Books a tap or drag that was just handed to the finger: counts it, logs it with its reason and
// decides whether it ends the idle spell.
void AutoPlay::Acted(const std::string& iWhat, const std::string& iWhy) {
    ++actions_;
    const std::string key = iWhat;
    // Zero for a new action, then one more for each identical one, so the first kRepeatLimit in a
    // row still count as progress. The text of a tap holds its coordinates, so the same button
    // tapped at another point is a new action.
    repeats_ = key == lastAction_ ? repeats_ + 1 : 0;
    lastAction_ = key;
    GameLog::Info(kTag, Format("{0} s: {1}: {2}", static_cast<long>(now_), iWhat, iWhy));
    // The same tap over and over changes nothing on the screen: no progress.
    if (progress_ && repeats_ < kRepeatLimit) {
        // The spell that ends is recorded before idleSince_ moves; the other way round it would
        // measure zero.
        longestIdle_ = std::max(longestIdle_, now_ - idleSince_);
        idleSince_ = now_;
        warned_ = false;
    }
}

// Logs a new level, island or finished house once. The first level and island seen are stored
// without a line, as they were there when the player began to look. A rise of several levels
// between two looks gives one line with the last level.
void AutoPlay::NoteMilestones() {
    GameData& data = Data();
    const int level = data.playerInfo.UserLevel();
    if (level > seenLevel_) {
        if (seenLevel_ > 0) {
            GameLog::Info(kTag, Format("saw level {0} at {1} s, experience {2}", level,
                                       static_cast<long>(now_), EarnedExperience(data.playerInfo)));
        }
        seenLevel_ = level;
    }
    const int island = data.otherInfo.MaxIslandId;
    if (island > seenIsland_) {
        if (seenIsland_ > 0) {
            GameLog::Info(
                kTag, Format("saw island {0} reached at {1} s", island, static_cast<long>(now_)));
        }
        seenIsland_ = island;
    }
    const int house = data.playerInfo.MaxHouseId();
    if (house > seenHouse_) {
        seenHouse_ = house;
    }
    const DogHouseController* loaded = BuildingManager::Instance().houseController();
    // Zero unless the build is finished and a house is loaded. seenFinished_ keeps the last house
    // logged, so a finished house that stays for many looks is reported once.
    const int finished = data.isFinishedBuild && loaded != nullptr ? loaded->HouseId : 0;
    if (finished > 0 && finished != seenFinished_) {
        GameLog::Info(kTag, Format("saw house {0} finished at {1} s, experience {2}", finished,
                                   static_cast<long>(now_), EarnedExperience(data.playerInfo)));
        seenFinished_ = finished;
    }
}

std::string AutoPlay::SeenState() const {
    GameData& data = Data();
    std::string board;
    int empty = 0;
    if (WarPlatformInfo* info = data.GetMergeItemsInfo()) {
        for (const PlatformUnitInfo& slot : info->unitInfoList) {
            if (slot.ItemId <= 0) {
                ++empty;
                continue;
            }
            // A used token gets a star and a boxed one the word box: "3 5* 2box" is token 3
            // without a mark, token 5 in use and token 2 in its box. Empty slots are only counted.
            board += Format("{0}{1}{2}", board.empty() ? "" : " ", slot.ItemId,
                            slot.State == PlatformUnitState::Used    ? "*"
                            : slot.State == PlatformUnitState::InBox ? "box"
                                                                     : "");
        }
    }
    const std::optional<std::string> need = ArchivementMgr::GetCurNeedGold();
    GuideManager& guide = GuideManager::Instance();
    return Format(
        "gold {0}, next step costs {1}, builder {2}, token costs {3}, board [{4}] with {5} empty, "
        "panels {6}, tutorial {7}",
        data.playerInfo.GetGold(), need.value_or("none"),
        WorkersFactory::Instance().GetPlayerBuilding() ? "busy" : "free",
        MergeController::GetShortcutGoldCost(), board, empty, PanelsOpen(),
        guide.ISAnyGuidePlaying() ? guide.GetCurrentModule() : std::string("idle"));
}

// The order is the priority. The tutorial and open screens come first, as they can cover the
// controls the later steps tap. The board may buy a token before the build step is claimed,
// because SpareGoldBuysToken holds the cost of that step back. False means no step found anything
// to tap.
bool AutoPlay::Decide() {
    // An earlier look may have left this false.
    progress_ = true;
    return FollowTutorial() || CloseScreens() || MoveOn() || PlayBoard(false) || ClaimBuildStep() ||
           TakeFreeOffers() || CollectHarvests();
}

// Gives true only when it acted; a dialog or hand that cannot be tapped yet lets Decide try its
// other steps.
bool AutoPlay::FollowTutorial() {
    if (auto* dialog = UIMgr::GetPanel<UIDialogLayer>();
        dialog != nullptr && UIDialogLayer::Showing()) {
        return TapButton(dialog->ContinueButton(), "UIDialogLayer/btn_continue",
                         "the dialog waits for a tap");
    }
    auto* overlay = UIMgr::GetPanel<UIGuideLayer>();
    if (overlay == nullptr || overlay->CheckGuideStepEnd() || overlay->GetGameObject() == nullptr) {
        return false;
    }
    if (overlay->ShownType() == GuideType::drag) {
        // Limits the board to two kinds of drag, merging a pair or sending a token to the island,
        // so that no box, sale or purchase comes in between.
        return PlayBoard(true);
    }
    if (overlay->ShownType() == GuideType::click) {
        engine::Transform* hand = overlay->GetGameObject()->GetTransform().Find("step_click");
        if (hand == nullptr || !hand->GetGameObject().ActiveInHierarchy()) {
            return false;
        }
        // The hand's position is used directly as a screen point. What lies under it is not
        // tested, only that it is on the screen.
        const glm::vec2 at(hand->Position());
        return OnScreen(at) && TapAt(at, "the pointing hand", "the tutorial points there");
    }
    return false;
}

bool AutoPlay::CloseScreens() {
    for (const ScreenChoice& choice : ScreenChoices()) {
        Panel* panel = UIMgr::GetPanel(choice.panel);
        if (panel == nullptr) {
            if (std::string(choice.panel) == UIOffLineLayer::NAME) {
                videoLoadingSince_ = -1.0;  // the next offline panel waits its own time
            }
            continue;
        }
        if (std::string(choice.panel) == UIOffLineLayer::NAME) {
            // The video button shows once the store says a video is ready; a player waits
            // that moment (bounded) rather than taking the single earnings.
            engine::ui::Button* loading = ButtonOf(panel, "btn_adEnable");
            if (loading != nullptr && loading->GetGameObject()->ActiveInHierarchy()) {
                // The wait starts at the first look that finds this button; a negative value means
                // no wait is running. Seen first at 40 s, the panel is left alone until 50 s.
                // After that the choices below are tried, and the plain close is taken if the
                // video button cannot be tapped.
                if (videoLoadingSince_ < 0.0) {
                    videoLoadingSince_ = now_;
                }
                if (now_ - videoLoadingSince_ < kVideoLoadWait) {
                    continue;
                }
            }
        }
        for (const char* name : choice.buttons) {
            engine::ui::Button* button = ButtonOf(panel, name);
            if (button == nullptr) {
                continue;
            }
            // Stays empty for the other screens, which keeps the bookkeeping after the tap to the
            // offline earnings. Earnings that come as an empty text are turned into "0", so they
            // are logged as well.
            std::string gold;
            if (std::string(choice.panel) == UIOffLineLayer::NAME) {
                if (auto data = std::dynamic_pointer_cast<UIOffLineLayerData>(panel->Data())) {
                    gold = data->gold.empty() ? "0" : data->gold;
                }
            }
            // Set before the tap because Acted reads it during the tap.
            progress_ = choice.progress;
            if (TapButton(button, std::string(choice.panel) + "/" + name, choice.why)) {
                if (std::string(choice.panel) == UIOffLineLayer::NAME) {
                    videoLoadingSince_ = -1.0;
                }
                if (!gold.empty()) {
                    // Earnings of 500 count as 1000 when the video button was tapped and as 500
                    // with the plain close.
                    const std::string paid =
                        std::string(name) == "btn_adGet" ? NumberUtil::GalaxyMut(gold, "2") : gold;
                    offlineCollected_ = NumberUtil::GalaxyAdd(offlineCollected_, paid);
                    GameLog::Info(kTag, Format("collected offline earnings {0} at {1} s", paid,
                                               static_cast<long>(now_)));
                }
                return true;
            }
        }
    }
    // A listed screen whose buttons could not be tapped may have left this false, and the sweep
    // below should count as progress.
    progress_ = true;
    // Any other screen that came up over the island goes with its close button (the screens
    // above were given their own buttons; one of them may be waiting, as the offline earnings
    // wait for their video).
    static const std::array<const char*, 5> kPlayed = {"UIWorldLayer", "UIIslandLayer",
                                                       "UIPhotographLayer", "UIQuickBuildLayer",
                                                       "UIManagementLayer"};
    if (UIManager* ui = UIManager::Instance()) {
        for (Panel* panel : ui->GetCurrentAllPanel()) {
            engine::GameObject* go = panel != nullptr ? panel->GetGameObject() : nullptr;
            // Left alone are the HUD, the names in kPlayed, among them the screens MoveOn and
            // ClaimBuildStep handle, and the listed screens. Without the last test an offline
            // panel waiting for its video would be closed here.
            if (go == nullptr || IsHudPanel(go->Name()) ||
                std::find(kPlayed.begin(), kPlayed.end(), go->Name()) != kPlayed.end() ||
                std::any_of(ScreenChoices().begin(), ScreenChoices().end(),
                            [go](const ScreenChoice& c) { return go->Name() == c.panel; })) {
                continue;
            }
            if (TapButton(ButtonOf(panel, "btn_close"), go->Name() + "/btn_close",
                          "a screen the player has no use for")) {
                return true;
            }
        }
    }
    return false;
}

// Leads from a finished house to the next one, one tap per look: the photo screen, the map or
// island list, then the house. An open list or map ends the method in its own branch, so the HUD
// buttons further down are tried only with both gone.
bool AutoPlay::MoveOn() {
    // The finished house's photo screen: on to the map.
    if (TapButton("UIPhotographLayer", "btn_next", "the finished house's photo screen")) {
        return true;
    }
    GameData& data = Data();
    // The island list stands over the map.
    if (auto* list = UIMgr::GetPanel<UIIslandLayer>()) {
        int island = 0;
        int index = 0;
        IslandController::Instance().GetIslandHouseIndex(data.playerInfo.MaxHouseId(), island,
                                                         index);
        for (IslandItem* row : list->Items()) {
            // Only the row of the next house's island is taken, and only while the player is on
            // another island; otherwise the list is closed.
            if (row != nullptr && row->data.ID == island && island != data.otherInfo.IslandId &&
                TapButton(row->btn_Leave.Get(), Format("UIIslandLayer/island {0}", row->data.ID),
                          "the next house stands on this island")) {
                return true;
            }
        }
        progress_ = false;  // a close after a look moves nothing on
        return TapButton("UIIslandLayer", "btn_close", "nothing more on the island list");
    }
    if (auto* map = UIMgr::GetPanel<UIWorldLayer>()) {
        // The next house, once the cloud over it lifted and the marker stands there.
        const int next = data.playerInfo.MaxHouseId();
        const DogHouseController* loaded = BuildingManager::Instance().houseController();
        // When the next house is already the loaded one there is nowhere to travel, and this step
        // is skipped.
        if (loaded != nullptr && loaded->HouseId != next && map->arrow &&
            map->arrow->ActiveSelf()) {
            // The house objects on the map are named by their id, so house 12 is looked up as
            // layer_areaScroll/layer_world/island/12.
            engine::Transform* item = map->GetGameObject()->GetTransform().Find(
                "layer_areaScroll/layer_world/island/" + std::to_string(next));
            if (item != nullptr &&
                TapButton(item->GetGameObject().GetComponent<engine::ui::Button>(),
                          Format("UIWorldLayer/house {0}", next), "the next house to build")) {
                return true;
            }
        }
        if (map->UnlockRunning()) {
            return false;  // the unlock plays: wait
        }
        // The gold the finished houses gathered, collected at once.
        const auto& harvest = map->HouseHarvest();
        const bool waiting = std::any_of(harvest.begin(), harvest.end(), [](const auto& h) {
            return NumberUtil::CompareTwoStringNum(h.second, "0") > 0;
        });
        // harvestTaken_ remembers the map object whose harvest was tapped, so the same map is not
        // tapped again while its amounts still stand above zero. It is set only after a tap was
        // made, so a covered button gets another chance.
        if (waiting && harvestTaken_ != map->GetGameObject()->InstanceId() &&
            TapButton(map->btn_houseHarvest.Get(), "UIWorldLayer/btn_houseHarvest",
                      "the finished houses gathered gold")) {
            harvestTaken_ = map->GetGameObject()->InstanceId();
            return true;
        }
        // A new island: the portal leads to the island list (the HUD's portal does too).
        if (NextHouseElsewhere() && map->btn_Portal &&
            TapButton(ButtonUnder(&map->btn_Portal->GetTransform(), "btn_Portal"),
                      "UIWorldLayer/btn_Portal", "the next house stands on a new island")) {
            return true;
        }
        progress_ = false;  // a close after a look moves nothing on
        return TapButton(map->btn_close.Get(), "UIWorldLayer/btn_close", "nothing more on the map");
    }
    if (NextHouseElsewhere() &&
        TapButton("UIMenu", "btn_portal", "the next house stands on a new island")) {
        return true;
    }
    // A finished house with the next one waiting: the map shows the way.
    if (data.isFinishedBuild && !BuildingManager::Instance().isEventScene) {
        return TapButton("UIMenu", "btn_world", "the house is finished: the map shows the next");
    }
    return false;
}

// The lookup fills island and has to succeed before the comparison counts. With the next house on
// island 3 and the player on island 2 the answer is true; in an event scene it is false.
bool AutoPlay::NextHouseElsewhere() const {
    GameData& data = Data();
    int island = 0;
    int index = 0;
    return !BuildingManager::Instance().isEventScene &&
           IslandController::Instance().GetIslandHouseIndex(data.playerInfo.MaxHouseId(), island,
                                                            index) &&
           island != data.otherInfo.IslandId;
}

// Makes at most one move: open a box, merge a pair, sell, send a token out, buy one or draw a
// guest, in that order. Merging comes before selling, so a token is sold only when no pair can be
// dragged. With iGatedOnly just merging and sending out are allowed.
bool AutoPlay::PlayBoard(bool iGatedOnly) {
    auto* board = UIMgr::GetPanel<UIMergeLayer>();
    WarPlatformInfo* info = Data().GetMergeItemsInfo();
    if (board == nullptr || info == nullptr || board->GetGameObject() == nullptr ||
        !board->GetGameObject()->ActiveInHierarchy()) {
        return false;
    }
    // The smaller of both counts, so an index is valid for the panel and for the saved list.
    const int slots = std::min(board->SlotCount(), static_cast<int>(info->unitInfoList.size()));
    // A finger reaches a slot only where the board shows on top.
    const auto reaches = [board](int iSlot) {
        return IsUnder(TopHit(board->GetGridPosById(iSlot)), *board->GetGameObject());
    };
    auto slot = [info](int i) -> PlatformUnitInfo& {
        return info->unitInfoList[static_cast<std::size_t>(i)];
    };
    // Boxes open with a tap.
    if (!iGatedOnly) {
        for (int i = 0; i < slots; ++i) {
            if (slot(i).State == PlatformUnitState::InBox && reaches(i)) {
                return TapAt(board->GetGridPosById(i), Format("the box on slot {0}", i),
                             "a box waits on the board");
            }
        }
    }
    // Two equal tokens merge into the next worker.
    for (int a = 0; a < slots; ++a) {
        const PlatformUnitInfo& from = slot(a);
        // Idle and used tokens both merge, boxed ones do not. With tokens 3, 5 and 3 on slots 0 to
        // 2, slot 0 is dragged onto slot 2, provided the merge rules allow it.
        if (from.ItemId <= 0 ||
            (from.State != PlatformUnitState::Idle && from.State != PlatformUnitState::Used) ||
            !MergeController::CanMergeNextItem(from.ItemId) || !reaches(a)) {
            continue;
        }
        for (int b = 0; b < slots; ++b) {
            const PlatformUnitInfo& to = slot(b);
            if (b == a || to.ItemId != from.ItemId ||
                (to.State != PlatformUnitState::Idle && to.State != PlatformUnitState::Used) ||
                !MergeController::CheckCanOperate(PlatformItemOperation::mergeDrag, a, b)) {
                continue;
            }
            return DragBetween(board->GetGridPosById(a), board->GetGridPosById(b),
                               Format("token {0} from slot {1} onto slot {2}", from.ItemId, a, b),
                               "two equal tokens merge");
        }
    }
    // A full board where nothing merges: the lowest token below the one the buy button offers
    // (the button never offers it again) is sold, so the token bought next or the box waiting
    // in the queue finds a slot.
    if (!iGatedOnly && SellSpareToken()) {
        return true;
    }
    // An idle token goes to the island as a worker.
    if (!Data().isFinishedBuild) {
        for (int i = 0; i < slots; ++i) {
            const PlatformUnitInfo& s = slot(i);
            // Only an idle token is sent out; one in use can still merge above. The -1 stands
            // where a merge names its target slot, as this drop ends on the island and not on a
            // slot.
            if (s.ItemId > 0 && s.State == PlatformUnitState::Idle && reaches(i) &&
                MergeController::CheckCanOperate(PlatformItemOperation::useDrag, i, -1)) {
                return DragBetween(board->GetGridPosById(i), glm::vec2(375.0f, 800.0f),
                                   Format("token {0} from slot {1} onto the island", s.ItemId, i),
                                   "an idle worker can work on the island");
            }
        }
    }
    if (iGatedOnly) {
        return false;
    }
    // A worker token the gold covers beside the next build step, into a free slot.
    if (!MergeController::GetEmptySpace().empty() && SpareGoldBuysToken()) {
        if (TapButton("UIBuyBtnLayer", "btn_buy",
                      "the gold covers a worker token beside the next build step")) {
            return true;
        }
    }
    return TapButton("UIBuyBtnLayer", "btn_acquireGuest", "the full energy bar draws a guest");
}

bool AutoPlay::SpareGoldBuysToken() const {
    // The build comes first: a token is bought with the gold beyond the next step's cost.
    std::string keep = "0";
    const int id = ArchivementMgr::GetFirstCanArchiveID(HouseController::GetCurrentHouseId());
    // The cost is held back even while WhyCannotReserve would refuse the step, so the gold is
    // saved for it. Without an open step keep stays "0" and the token price alone decides.
    if (const auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(id);
        row != nullptr && !ArchivementMgr::IsArchived(id) && !Data().isFinishedBuild) {
        keep = Data().GetFinalBuildCost(*row);
    }
    // With a next step of 1000 and a token price of 200 the gold has to reach 1200: 1150 gives
    // false, exactly 1200 gives true.
    return NumberUtil::CmpBigInt(
               Data().playerInfo.GetGold(),
               NumberUtil::GalaxyAdd(keep, MergeController::GetShortcutGoldCost())) >= 0;
}

// Frees one slot of a full board. PlayBoard calls it after its search for pairs found nothing to
// drag; called earlier, it could sell one half of a pair.
bool AutoPlay::SellSpareToken() {
    auto* board = UIMgr::GetPanel<UIMergeLayer>();
    WarPlatformInfo* info = Data().GetMergeItemsInfo();
    if (board == nullptr || info == nullptr || !MergeController::GetEmptySpace().empty()) {
        return false;
    }
    const int offered = MergeController::getNormalBuyItemID();
    if (!SpareGoldBuysToken() && info->tempItemList.empty()) {
        return false;  // a free slot would stay empty
    }
    const int slots = std::min(board->SlotCount(), static_cast<int>(info->unitInfoList.size()));
    // The box that lands next (the queue gives its newest first) merges with its twin: that
    // twin is sold last.
    const int landing = info->tempItemList.empty() ? -1 : info->tempItemList.back().first;
    // A pair compares its first part first, and false sorts before true. With tokens 2, 3 and 4 on
    // the board and a 2 landing next, the 3 has the lowest rank; the 2 is chosen only if nothing
    // else can be sold.
    const auto rank = [landing](const PlatformUnitInfo& s) {
        return std::pair(s.ItemId == landing, s.ItemId);
    };
    int lowest = -1;
    for (int i = 0; i < slots; ++i) {
        const PlatformUnitInfo& s = info->unitInfoList[static_cast<std::size_t>(i)];
        if (s.State == PlatformUnitState::InBox) {
            return false;  // a box opens first
        }
        // Tokens with the offered id or a higher one are kept.
        const bool sellable =
            s.ItemId > 0 && s.ItemId < offered &&
            (s.State == PlatformUnitState::Idle || s.State == PlatformUnitState::Used);
        // The strict comparison keeps the first slot among equal tokens. The lowest slot so far is
        // looked up only once there is one, since lowest starts at -1.
        if (sellable &&
            (lowest < 0 || rank(s) < rank(info->unitInfoList[static_cast<std::size_t>(lowest)]))) {
            lowest = i;
        }
    }
    // The index is tested first, as the two checks after it need a valid slot.
    if (lowest < 0 ||
        !MergeController::CheckCanOperate(PlatformItemOperation::recycle, lowest, -1) ||
        !IsUnder(TopHit(board->GetGridPosById(lowest)), *board->GetGameObject())) {
        return false;
    }
    // The recycle area shows in the buy button's place while a token is dragged.
    engine::Transform* trash =
        board->GetGameObject()->GetTransform().Find("destroy_platform/btn_trash");
    auto* rect = trash != nullptr ? trash->GetGameObject().GetComponent<engine::ui::RectTransform>()
                                  : nullptr;
    // The area need not be showing before the drag begins, so only its rectangle is asked for, not
    // whether it is active or on top.
    if (rect == nullptr) {
        return false;
    }
    const engine::ui::Rect r = rect->ScreenRect();
    const int id = info->unitInfoList[static_cast<std::size_t>(lowest)].ItemId;
    return DragBetween(board->GetGridPosById(lowest),
                       glm::vec2(r.x + r.width * 0.5f, r.y + r.height * 0.5f),
                       Format("token {0} from slot {1} onto the recycle area", id, lowest),
                       "the full board has no pair and the buy button no longer offers it");
}

// Works over several looks: without the quick-build panel it taps the build sign, and with the
// panel open it taps the claim button there. A panel left open with no step to pay for is closed.
bool AutoPlay::ClaimBuildStep() {
    const int id = ArchivementMgr::GetFirstCanArchiveID(HouseController::GetCurrentHouseId());
    const auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(id);
    // The row is tested first because the cost is worked out from it. Gold equal to the cost is
    // enough.
    const bool affordable =
        row != nullptr && !ArchivementMgr::IsArchived(id) &&
        !ArchivementMgr::WhyCannotReserve(id) &&
        NumberUtil::CmpBigInt(Data().playerInfo.GetGold(), Data().GetFinalBuildCost(*row)) >= 0;
    if (auto* quick = UIMgr::GetPanel<UIQuickBuildLayer>()) {
        if (affordable && quick->Item() != nullptr &&
            TapButton(quick->Item()->btnArchive.Get(), "UIQuickBuildLayer/btn_claim",
                      "the gold covers the next build step")) {
            return true;
        }
        progress_ = false;  // a close after a look moves nothing on
        return TapButton("UIQuickBuildLayer", "btn_close", "the build board has nothing to claim");
    }
    if (!affordable) {
        return false;
    }
    engine::Scene* scene = engine::Scene::Current();
    ToQuickBuildBtn* sign = scene != nullptr ? scene->FindFirst<ToQuickBuildBtn>() : nullptr;
    // The last argument is false, so the sign has to be the first collider along the ray.
    return sign != nullptr && TapWorld(sign->GetGameObject(), "the build sign",
                                       "the gold covers the next build step", false);
}

bool AutoPlay::TakeFreeOffers() {
    // Free worker boxes waiting at the board's drop-box button.
    if (Panel* board = UIMgr::GetPanel("UIMergeLayer");
        board != nullptr && !MergeController::GetEmptySpace().empty()) {
        // Boxes are taken only while the board has an empty slot, and only if the button's count
        // is above zero.
        engine::Transform* drop = board->GetGameObject()->GetTransform().Find("DropBoxBtn");
        auto* boxes = drop != nullptr ? drop->GetGameObject().GetComponent<DropBoxBtn>() : nullptr;
        if (boxes != nullptr && boxes->TextContent() > 0 &&
            TapButton(ButtonUnder(drop, "btn"), "UIMergeLayer/DropBoxBtn",
                      "a free worker box waits")) {
            return true;
        }
    }
    // The offers a video pays for: a step of the super builder and the bonus balloon's gold,
    // then what only keeps the island going (waking resting workers, the speed-up).
    if (TapButton("UISuperBuilderBtnLayer", "btn_superBuilder",
                  "the super builder offers a step for a video") ||
        TapButton("UIBonusPercent", "btn_bonus", "the bonus balloon floats by")) {
        return true;
    }
    // From here on a tap only keeps things going, so it does not end an idle spell.
    progress_ = false;
    if (Data().playerInfo.IsAnimalRest() &&
        (TapButton("UIMergeLayer", "btn_awake", "the workers rest: a video wakes them") ||
         TapButton("UISuperBuilderBtnLayer", "btn_supervisor",
                   "the workers rest: the supervisor keeps them going"))) {
        return true;
    }
    return TapButton("UISpeedUpLayer", "btn_speedUp", "the speed-up is free for a video");
}

bool AutoPlay::CollectHarvests() {
    // The scene is searched only every few looks: marks and bags stay for a while.
    if (now_ - harvestLook_ < kHarvestLookInterval) {
        return false;
    }
    // Stamped before the search, so a search that finds nothing waits out the interval too.
    harvestLook_ = now_;
    engine::Scene* scene = engine::Scene::Current();
    if (scene == nullptr || BuildingManager::Instance().isEventScene) {
        return false;
    }
    // A mark counts only while it is touchable, and its Board object must carry the box collider
    // TapWorld aims at. The true lets the mark lie behind other colliders on the ray.
    const auto tapMark = [this](TouchBoard3D* iMark, const std::string& iWhat) {
        Board3D* board = iMark != nullptr ? iMark->TouchBoard.Get() : nullptr;
        return board != nullptr && iMark->IsTouchable() &&
               TapWorld(board->Board.Get(), iWhat, "a ripe harvest waits", true);
    };
    for (FarmBlock* block : scene->FindAll<FarmBlock>()) {
        if (block->HarvestMarkVisible() &&
            tapMark(block->HarvestMark(), "the farm's harvest mark")) {
            return true;
        }
    }
    for (FishPoint* point : scene->FindAll<FishPoint>()) {
        if (point->HarvestMarkVisible() &&
            tapMark(point->HarvestMark(), "the fishing point's catch")) {
            return true;
        }
    }
    for (SpecialWorker* guest : scene->FindAll<SpecialWorker>()) {
        engine::GameObject* icon = guest->harvestIcon.Get();
        if (icon != nullptr && icon->ActiveInHierarchy() &&
            tapMark(icon->GetComponent<TouchBoard3D>(), "the tourist's coin")) {
            return true;
        }
    }
    // Bags dropped by chopped trees and stones, and the drifting treasure box.
    for (Prop* bag : scene->FindAll<Prop>()) {
        if (bag->type != BagType::None &&
            TapWorld(bag->box.Get(), "the bag on the island", "a bag lies on the island", true)) {
            return true;
        }
    }
    if (DriftingBox* drifting = DriftingBox::Find()) {
        if (TapWorld(drifting->boxGO.Get(), "the drifting box", "a treasure box floats by",
                     false)) {
            return true;
        }
    }
    // Now and then the map, for the gold the finished houses gathered.
    if (now_ - mapLook_ >= kMapLookInterval && !Data().isFinishedBuild &&
        Data().playerInfo.MaxHouseId() > ConstValue::MIN_HOUSE_ID) {
        // Stamped before the tap, so a button that is covered is also tried again only after the
        // interval.
        mapLook_ = now_;
        progress_ = false;
        return TapButton("UIMenu", "btn_world", "a look at the map for the houses' harvest");
    }
    return false;
}

// A missing panel or button ends as a null button, which the other overload turns into false. Both
// names go into the log text, as in "UIMenu/btn_world".
bool AutoPlay::TapButton(const std::string& iPanel, const std::string& iButton,
                         const std::string& iWhy) {
    return TapButton(ButtonOf(UIMgr::GetPanel(iPanel), iButton), iPanel + "/" + iButton, iWhy);
}

// False when the button cannot be reached, which is how the callers move on to their next choice.
bool AutoPlay::TapButton(engine::ui::Button* iButton, const std::string& iWhat,
                         const std::string& iWhy) {
    if (iButton == nullptr) {
        return false;
    }
    const std::optional<glm::vec2> at = TapPointOf(*iButton);
    return at.has_value() && TapAt(*at, "tap " + iWhat, iWhy);
}

// Taps the centre of the target's box collider as the main camera sees it, after checking that the
// tap would arrive there. False means nothing was tapped.
bool AutoPlay::TapWorld(engine::GameObject* iTarget, const std::string& iWhat,
                        const std::string& iWhy, bool iAnyHit) {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    auto* collider = iTarget != nullptr ? iTarget->GetComponent<engine::BoxCollider>() : nullptr;
    if (camera == nullptr || collider == nullptr || !iTarget->ActiveInHierarchy() ||
        !camera->GetGameObject()->ActiveInHierarchy()) {
        return false;
    }
    const glm::vec3 screen = camera->WorldToScreenPoint(collider->WorldBox().Centre());
    const glm::vec2 at(screen);
    // A point that is not in front of the camera has no useful x and y, so it is turned away with
    // those off the screen.
    if (screen.z <= 0.0f || !OnScreen(at)) {
        return false;
    }
    // Nothing of the UI above the scene's input surface, and the object first along the ray.
    engine::GameObject* top = TopHit(at);
    // TouchUtil marks the scene's input surface; if another object is on top, or none at all, the
    // scene would not get the tap.
    if (top == nullptr || top->GetComponent<TouchUtil>() == nullptr) {
        return false;
    }
    const engine::Scene& scene = camera->GetGameObject()->GetScene();
    const engine::Ray ray = camera->ScreenPointToRay(at);
    bool reached = false;
    // With iAnyHit the collider may lie behind others on the ray; without it, it has to be the
    // first one hit.
    if (iAnyHit) {
        for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(scene, ray)) {
            reached = reached || hit.collider == collider;
        }
    } else {
        engine::RaycastHit first;
        reached = engine::Physics::Raycast(scene, ray, first) && first.collider == collider;
    }
    if (!reached) {
        return false;
    }
    return TapAt(at, "tap " + iWhat, iWhy);
}

// Does not test the point, which is left to the callers, and returns true so that they can hand
// the result on. The coordinates in the text are part of what Acted compares to find repeats.
bool AutoPlay::TapAt(glm::vec2 iAt, const std::string& iWhat, const std::string& iWhy) {
    finger_->Tap(iAt);
    Acted(Format("{0} at ({1}, {2})", iWhat, static_cast<int>(iAt.x), static_cast<int>(iAt.y)),
          iWhy);
    return true;
}

// The callers' texts name slots in place of coordinates, so the same token dragged between the
// same slots counts as a repeat in Acted.
bool AutoPlay::DragBetween(glm::vec2 iFrom, glm::vec2 iTo, const std::string& iWhat,
                           const std::string& iWhy) {
    finger_->Drag(iFrom, iTo);
    Acted("drag " + iWhat, iWhy);
    return true;
}

}  // namespace hx
