/*
 * Runs on messages from the event bus, a per-frame Update and delayed calls. bShowUI is the gate
 * of the board: ShowUIAnim opens it and fills the board through UpdateUI, CheckUIAnim closes it
 * and lets the last picture play out until its callback hides the canvas. Deliveries are paid in
 * AddCoin and then queued; StartCoinCycle and FinishCoinAnimCallback work the queue off one amount
 * at a time, with bPlaying keeping a second cycle from starting. For event scenes, station points
 * are written to the saved event record once and later read back by floor range.
 */
#include "tasks/Workbench.h"

#include <algorithm>
#include <cctype>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/LoggingBehaviour.h"
#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/WaitTimeManager.h"
#include "data/config/EntityData_achievementCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/anim/AnimatorController.h"
#include "engine/assets/AssetManager.h"
#include "engine/camera/SceneCamera.h"
#include "engine/input/Input.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/SpriteRegistry.h"
#include "engine/ui/Text.h"
#include "progression/ArchivementMgr.h"
#include "progression/GuideManager.h"
#include "ui/UIQuickBuildLayer.h"
#include "ui/UIWeakGuideClick.h"
#include "workers/WorkersFactory.h"
#include "world/BoxEffect.h"
#include "world/BuildingManager.h"
#include "world/CameraUtil.h"
#include "world/DogHouseController.h"
#include "world/FaceCamera.h"
#include "world/HouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

namespace {

constexpr const char* kCoinClip = "Effect_resourcePoint_ani";
// A sprite of the building-icon description file, to tell whether it has been read.
constexpr const char* kIconSprites = "Texture/BuildingIcon/ach_icon_1";

// The controller of the coin effect and of the board: one clip per state, played once.
std::shared_ptr<const engine::AnimatorController> BenchController() {
    // Parsed on the first call and shared by all benches. The lengths 1.6 and 2.0 are also the
    // fallbacks kCoinClipLength and kCheckClipLength, so a change here needs the same change
    // there, or the delays will differ when an animator is missing.
    static const std::shared_ptr<const engine::AnimatorController> controller = [] {
        std::string error;
        return engine::AnimatorController::Parse(
            R"({"clips": [{"name": "Effect_resourcePoint_ani", "length": 1.6},
                          {"name": "show", "length": 0.3}, {"name": "check", "length": 2.0}],
                "states": [{"name": "Effect_resourcePoint_ani", "clip": "Effect_resourcePoint_ani"},
                           {"name": "show", "clip": "show"}, {"name": "check", "clip": "check"}],
                "transitions": []})",
            &error);
    }();
    return controller;
}

void Sound(const char* iName) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound(iName);
    }
}

// A delayed call that reaches the workbench only while it exists.
void After(float iSeconds, Workbench* iBench, std::function<void(Workbench&)> iAction) {
    engine::Handle<Workbench> bench(iBench);
    // Callers subtract a fixed lead from a clip's length, and the clamp covers short clips: a 1.0
    // s check gives 1.0 - 1.1 = -0.1, which runs as 0.
    WaitTimeManager::WaitTime(std::max(0.0f, iSeconds), [bench, iAction] {
        if (Workbench* b = bench.Get()) {
            iAction(*b);
        }
    });
}

// Whether a transform or one of its parents has a name containing the fragment.
bool ParentNamed(engine::Transform* iTransform, std::string_view iFragment) {
    // The walk begins at the parent, so the transform's own name is not tested. The match is by
    // substring: a parent called "PropStand" counts as "Prop".
    for (engine::Transform* t = iTransform != nullptr ? iTransform->Parent() : nullptr;
         t != nullptr; t = t->Parent()) {
        if (t->GetGameObject().Name().find(iFragment) != std::string::npos) {
            return true;
        }
    }
    return false;
}

}  // namespace

void Workbench::EnsureIconSprites() {
    engine::ui::SpriteRegistry& sprites = engine::ui::SpriteRegistry::Instance();
    // One known sprite stands for the whole description file. As long as it is missing, for
    // example after a failed load, the next call tries again.
    if (sprites.Find(kIconSprites) != nullptr) {
        return;
    }
    const std::filesystem::path file = engine::AssetManager::Instance().Root() / "resources" /
                                       "Texture" / "BuildingIcon" / "sprites.json";
    std::string error;
    if (!sprites.LoadFile(file, &error)) {
        GameLog::Error("Workbench", "EnsureIconSprites():" + error);
    }
}

std::string Workbench::IconPath(const std::string& iIcon) {
    // An icon is a name within the icon folder: a name that climbs or leaves it is refused.
    if (iIcon.empty() || iIcon.find_first_of("/\\") != std::string::npos ||
        iIcon.find("..") != std::string::npos) {
        GameLog::Error("Workbench", "IconPath():无效图标名!(Icon:" + iIcon + ")");
        return {};
    }
    std::string icon = iIcon;
    std::transform(icon.begin(), icon.end(), icon.begin(),
                   [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
    std::string digits;
    for (char c : icon) {
        if (c != '_') {
            digits.push_back(c);
        }
    }
    // Underscores are left out of the number test only, not of the path: "3_2" is tested as "32"
    // and gives "Texture/BuildingIcon/buildiingicon_3_2", while "Ach_Icon_1" becomes
    // "Texture/BuildingIcon/ach_icon_1". A name of underscores alone leaves no digits and takes
    // the plain path.
    const bool whole = !digits.empty() && std::all_of(digits.begin(), digits.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    return whole ? "Texture/BuildingIcon/buildiingicon_" + icon : "Texture/BuildingIcon/" + icon;
}

engine::Animator* Workbench::AnimatorOf(const engine::Handle<engine::GameObject>& iGo) const {
    engine::GameObject* go = iGo.Get();
    return go != nullptr ? go->GetComponent<engine::Animator>() : nullptr;
}

void Workbench::Awake() {
    for (engine::GameObject* go : {anim.Get(), uiAnim.Get()}) {
        if (go != nullptr && go->GetComponent<engine::Animator>() == nullptr) {
            go->AddComponent<engine::Animator>(BenchController());
        }
    }
    EventListenerManager& bus = EventListenerManager::Instance();
    // The callbacks capture a bare this, which stays valid only because OnDestroy removes what is
    // registered under this owner.
    bus.AddEventListener("OnWorkBenchAnimation", this,
                         [this](const EventArgs& args) { AddCoin(args); });
    bus.AddEventListener("OnworkBenchUI", this, [this] { UpdateUI(); });
    bus.AddEventListener("OnShowworkBenchUI", this, [this] { ShowUIAnim(); });
    bus.AddEventListener("OnCheckWorkBenchUI", this, [this] { CheckUIAnim(); });
    // Step, build state and gold decide what the board shows; while bShowUI is false UpdateUI
    // ignores these messages.
    for (const char* name : {"OnStepIndexChanged", "OnBuildStateChange", "OnGoldChange"}) {
        bus.AddEventListener(name, this, [this] { UpdateUI(); });
    }
    brickQueue.clear();
}

void Workbench::Start() {
    EnsureIconSprites();
    FaceCamera::FaceAll(engine::SceneCamera::Main(), {canvas.Get()});
    bShowUI = false;
    SetAlpha(canvas, 0.0f);
    if (engine::GameObject* s = smoke.Get()) {
        s->SetActive(false);
    }
}

void Workbench::OnEnable() {
    SetAlpha(canvas, bShowUI ? 1.0f : 0.0f);
}

void Workbench::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

void Workbench::SetAlpha(const engine::Handle<engine::GameObject>& iGroup, float iAlpha) {
    engine::GameObject* go = iGroup.Get();
    if (go == nullptr) {
        return;
    }
    auto* group = go->GetComponent<engine::ui::CanvasGroup>();
    if (group == nullptr) {
        group = go->AddComponent<engine::ui::CanvasGroup>();
    }
    group->SetAlpha(iAlpha);
}

void Workbench::Update() {
    hx::Player* player = WorkersFactory::Instance().Player.Get();
    // Without a player the board is not placed and taps are not handled either.
    if (player == nullptr) {
        return;
    }
    if (engine::GameObject* board = canvas.Get()) {
        // The board follows the builder from frame to frame, 2.5 units above: a builder at height
        // 1 puts it at 3.5.
        board->GetTransform().SetPosition(player->GetTransform()->Position() +
                                          glm::vec3(0.0f, kBoardHeight, 0.0f));
    }
    HandleTap();
}

void Workbench::HandleTap() {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera == nullptr || !camera->GetGameObject()->ActiveInHierarchy()) {
        return;
    }
    const engine::Input& input = engine::Input::Current();
    if (!input.GetMouseButtonUp(0)) {
        // A frame without a release rearms the counter, which lets one release act only once even
        // if more than one Update sees it.
        _updateCallCount = 0;
        return;
    }
    if (_updateCallCount > 0) {
        return;
    }
    const engine::Ray ray = camera->ScreenPointToRay(input.MousePosition());
    // The hits along the whole ray are searched, so a touch board or prop takes the tap even when
    // it lies behind the workbench.
    for (const engine::RaycastHit& hit : engine::Physics::RaycastAll(*GetScene(), ray)) {
        engine::Transform* t = hit.collider != nullptr ? hit.collider->GetTransform() : nullptr;
        if (ParentNamed(t, "TouchBoard3D") || ParentNamed(t, "Prop")) {
            return;
        }
    }
    engine::RaycastHit first;
    if (!engine::Physics::Raycast(*GetScene(), ray, first) || first.collider == nullptr) {
        return;
    }
    // Only a tap counts: the camera's touch handler clears the flag once a press drags.
    if (!ConstValue::TOUCHED_ANIMALS) {
        return;
    }
    ++_updateCallCount;
    // The collider must sit on the bench's own object; one on a child does not count.
    if (first.collider->GetGameObject() != GetGameObject()) {
        return;
    }
    GuideManager& guide = GuideManager::Instance();
    if (guide.IsPlayingModule("gamestart") && guide.GetNextStep("gamestart") != 4) {
        return;
    }
    if (!WorkersFactory::Instance().GetPlayerBuilding()) {
        if (hx::Player* player = WorkersFactory::Instance().Player.Get()) {
            player->interruptCameraFocus(false);
            CameraUtil::LookAtTrans(camera, player->GetTransform()->Position(), 1.0f, -1.0f,
                                    engine::Ease::Linear);
        }
    }
    // In a finished event scene the tap ends here, after the camera move, without opening the
    // panel.
    if (BuildingManager::Instance().isEventScene &&
        GameDataManager::Instance().GetGameData().isEventFinishedBuild()) {
        return;
    }
    if (auto* hand = UIMgr::GetPanel<UIWeakGuideClick>()) {
        hand->HideWeakGuide();
    }
    if (UIManager* ui = UIManager::Instance()) {
        ui->OpenUI(UIQuickBuildLayer::NAME, PanelLevel::Common);
    }
}

void Workbench::UpdateUI() {
    hx::Player* player = WorkersFactory::Instance().Player.Get();
    if (player == nullptr || !bShowUI) {
        return;
    }
    // A builder scaled to zero height counts as hidden, and the price is hidden along with it.
    const bool visible = player->GetTransform()->LocalScale().y > 0.0f;
    SetAlpha(needGroup, visible ? 1.0f : 0.0f);
    SetAlpha(enoughGroup, 0.0f);
    GameData& data = GameDataManager::Instance().GetGameData();
    const std::optional<std::string> need = ArchivementMgr::GetCurNeedGold();
    if (!need || (BuildingManager::Instance().isEventScene && data.isEventFinishedBuild())) {
        return;
    }
    const bool busy = WorkersFactory::Instance().GetPlayerBuilding();
    // Gold is decimal text and must be compared as a big number; plain text order would put "900"
    // above "1000". Here 900 against 1000 shows the price, 1000 against 1000 goes on to the icon,
    // and a busy builder gets the price whatever the gold.
    if (NumberUtil::CmpBigInt(data.playerInfo.GetGold(), *need) < 0 || busy) {
        if (engine::GameObject* go = txt_count.Get()) {
            if (auto* text = go->GetComponent<engine::ui::Text>()) {
                text->SetText(NumberUtil::UnitFormat(*need));
            }
        }
        SetAlpha(enoughGroup, 0.0f);
        return;
    }
    SetAlpha(needGroup, 0.0f);
    SetAlpha(enoughGroup, 1.0f);
    auto row = EntityData_achievementCfgMgr::Instance().GetDataByID(
        ArchivementMgr::GetFirstCanArchiveID(HouseController::currentHouseId));
    // The group is already visible; a missing row or a refused icon name only leaves the sprite as
    // it was.
    if (row == nullptr) {
        return;
    }
    _shownIcon = IconPath(row->Icon);
    if (_shownIcon.empty()) {
        return;
    }
    if (engine::GameObject* go = img_symbol.Get()) {
        if (auto* image = go->GetComponent<engine::ui::Image>()) {
            image->SetSprite(_shownIcon);
        }
    }
}

void Workbench::ShowUIAnim() {
    if (bShowUI) {
        return;
    }
    if (engine::Animator* a = AnimatorOf(uiAnim)) {
        a->Play("show", 0, 1.0f);
    }
    // The flag has to be set before UpdateUI, which returns at once while it is false.
    bShowUI = true;
    SetAlpha(canvas, 1.0f);
    UpdateUI();
}

void Workbench::CheckUIAnim() {
    if (!bShowUI) {
        return;
    }
    float checkLength = kCheckClipLength;
    if (engine::Animator* a = AnimatorOf(uiAnim)) {
        a->Play("check", 0, 0.0f);
        checkLength = a->GetClipLength("check");
    }
    // Cleared while the board is still visible: gold and step messages can no longer replace the
    // price being checked off, and a second check message is ignored until the next ShowUIAnim.
    bShowUI = false;
    // With the 2.0 s clip the callback comes after 0.9 s, before the clip ends. The sounds below
    // run on their own constants and do not follow the clip length.
    After(checkLength - 1.1f, this, [](Workbench& b) { b.CheckUIAnimCallback(); });
    After(ConstValue::BRICK_FLY_DELAY_TIME, this,
          [](Workbench&) { Sound("Audio/build_start_get_material"); });
    After(ConstValue::BRICK_APPEAR_DELAY_TIME, this,
          [](Workbench&) { Sound("Audio/build_start_obtain_subject"); });
    After(ConstValue::CHECK_DELAY_TIME, this, [](Workbench&) { Sound("Audio/build_start_check"); });
    // The board checks off the step just paid for: the card claimed last.
    auto row =
        EntityData_achievementCfgMgr::Instance().GetDataByID(ArchivementMgr::GetPreviousAchiveId());
    if (row != nullptr) {
        if (engine::GameObject* go = txt_count.Get()) {
            if (auto* text = go->GetComponent<engine::ui::Text>()) {
                // Written directly, because UpdateUI is shut by now and would show the next step's
                // need.
                text->SetText(NumberUtil::UnitFormat(
                    GameDataManager::Instance().GetGameData().GetFinalBuildCost(*row)));
            }
        }
    }
}

void Workbench::CheckUIAnimCallback() {
    // The board has done its check: it fades while the brick boxes fly to the builder.
    SetAlpha(canvas, 0.0f);
    if (BoxEffect* boxes = effect.Get()) {
        boxes->MoveAnim();
    }
}

void Workbench::AddCoin(const EventArgs& iArgs) {
    std::string amount;
    // A string is taken as it is and an int only from 0 up; everything else leaves the amount
    // empty and fails the digit test, as do the strings "-5" and "12.5".
    if (!iArgs.empty() && iArgs[0].Is<std::string>()) {
        amount = iArgs[0].Get<std::string>();
    } else if (!iArgs.empty() && iArgs[0].Is<int>() && iArgs[0].Get<int>() >= 0) {
        amount = std::to_string(iArgs[0].Get<int>());
    }
    // A whole non-negative number only: anything else would be credited as garbage gold.
    const bool digits = !amount.empty() && std::all_of(amount.begin(), amount.end(), [](char c) {
        return std::isdigit(static_cast<unsigned char>(c)) != 0;
    });
    if (!digits) {
        LoggingBehaviour::E(this, "AddCoin():无效金币数量!(Args:{0} Amount:{1})", iArgs.size(),
                            amount);
        return;
    }
    // The gold is the player's the moment the delivery is handed in (a quit or a kill while its
    // coins wait loses nothing); the coin cycle only shows it.
    UIHelp::AddCoin(amount, "", false);
    brickQueue.push_back(amount);
    StartCoinCycle();
}

void Workbench::StartCoinCycle() {
    if (bPlaying) {
        return;
    }
    // Set before the delayed call is made, so deliveries during the cycle only join the queue;
    // FinishCoinAnimCallback clears it.
    bPlaying = true;
    if (engine::GameObject* s = smoke.Get()) {
        s->SetActive(true);
    }
    const float speed = 2.0f;
    float length = kCoinClipLength;
    if (engine::Animator* a = AnimatorOf(anim)) {
        a->SetSpeed(speed);
        a->Play(kCoinClip, 0, 0.0f);
        length = a->GetClipLength(kCoinClip);
    }
    Sound("Audio/process");
    // At double speed the 1.6 s clip lasts 0.8 s, and the callback comes 0.5 s before its end, at
    // 0.3 s.
    After(length / speed - 0.5f, this, [](Workbench& b) { b.FinishCoinAnimCallback(); });
}

void Workbench::FinishCoinAnimCallback() {
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        LoggingBehaviour::E(this, "FinishCoinAnimCallback():GetNewestHouse Failed!!");
        // The cycle ends; the amounts stay queued for the next delivery's cycle.
        bPlaying = false;
        return;
    }
    // Must be cleared before the restart at the end, where StartCoinCycle would otherwise return
    // at once.
    bPlaying = false;
    if (engine::GameObject* s = smoke.Get()) {
        s->SetActive(false);
    }
    if (!brickQueue.empty()) {
        // Copied, since pop_front destroys the element that a reference would name.
        const std::string amount = brickQueue.front();
        brickQueue.pop_front();
        // The coins appear at the newest house's bench, which need not be this one; this bench
        // serves when that house has none.
        Workbench* bench = house->WorkShop.Get();
        engine::Transform* marker =
            bench != nullptr ? bench->GetTransform()->Find("ResourcePoint_Ani/Resource") : nullptr;
        // Without the marker the coins pop at the workbench itself; the gold was paid on arrival.
        const glm::vec3 at = marker != nullptr
                                 ? marker->Position()
                                 : (bench != nullptr ? bench : this)->GetTransform()->Position();
        UIHelp::PopAddCoin(amount, at, false, false);
        Sound("Audio/coins");
    }
    // One amount per cycle: three deliveries arriving together pop about 0.3, 0.6 and 0.9 s after
    // the first start with the 1.6 s clip.
    if (!brickQueue.empty()) {
        StartCoinCycle();
    }
}

// Null when there is no record for the current event key; callers must check.
EventDataInfo* Workbench::EventRecord() {
    // The game data is looked up each time: a reloaded record would leave a kept one dangling.
    return GameDataManager::Instance().GetGameData().playerInfo.GetEventDataByKey(
        BuildingManager::Instance().CurEventKey);
}

void Workbench::RefreshEventResourcePoints(int iCurFloorNo) {
    if (!BuildingManager::Instance().isEventScene) {
        return;
    }
    EventDataInfo* record = EventRecord();
    if (record == nullptr) {
        LoggingBehaviour::E(this, "RefreshEventResourcePoints():活动副本数据不存在!(EventKey:{0})",
                            BuildingManager::Instance().CurEventKey);
        return;
    }
    engine::Transform* root = EventResourcePoints.Get();
    if (root == nullptr) {
        return;
    }
    auto recordPoints = [&](const char* iChild, ResourceStationType iType) {
        engine::Transform* group = root->Find(iChild);
        // A floor and type already in the record is skipped, so repeated calls neither double the
        // points nor replace saved ones.
        if (group == nullptr || record->IsFloorResourcePointsInfoExist(iCurFloorNo, iType)) {
            return;
        }
        ResourceStationPoint points;
        points.FloorNo = iCurFloorNo;
        points.Type = iType;
        for (std::size_t i = 0; i < group->ChildCount(); ++i) {
            engine::Transform* marker = group->GetChild(i);
            points.Points.push_back(marker->Position());
            marker->GetGameObject().SetActive(false);
        }
        record->AddFloorResourcePoints(&points);
    };
    recordPoints("Stones", ResourceStationType::STONE);
    if (iCurFloorNo > 0) {
        return;
    }
    recordPoints("Trees", ResourceStationType::WOOD);
}

std::optional<std::vector<ResourceStationPoint>> Workbench::GetResourceStationPointsOfEvent(
    int iCurFloorNo) {
    EventDataInfo* record = EventRecord();
    if (record == nullptr) {
        LoggingBehaviour::E(this,
                            "GetResourceStationPointsOfEvent():活动副本数据不存在!(EventKey:{0})",
                            BuildingManager::Instance().CurEventKey);
        // No record gives nullopt, while a record without points in range gives an empty list, so
        // callers can tell the two apart.
        return std::nullopt;
    }
    // Both ends are included: with RefreshFloorCount 5, floor 7 gives floors 2 to 7, and floor 3
    // gives 0 to 3 because the lower end stops at 0.
    const int lowest = std::max(0, iCurFloorNo - RefreshFloorCount);
    std::vector<ResourceStationPoint> out;
    for (const ResourceStationPoint& p : record->UnlockResourcePoints()) {
        if (p.FloorNo >= lowest && p.FloorNo <= iCurFloorNo) {
            out.push_back(p);
        }
    }
    // The stable sort keeps points of the same floor in the record's order.
    std::stable_sort(out.begin(), out.end(),
                     [](const ResourceStationPoint& a, const ResourceStationPoint& b) {
                         return a.FloorNo < b.FloorNo;
                     });
    return out;
}

}  // namespace hx
