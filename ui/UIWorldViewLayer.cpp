/*
 * Renders the separately loaded world scene into a texture shown by the Operation image, hangs a
 * state tag on the houses that have a model there, and turns taps into tips, a house preview,
 * closing, or the load of the next house. Opening runs as a chain: OnOpen covers the screen with
 * the cloud, SetUp wires the controls and starts LoadScene, which aims the camera and hands over
 * to InitModels, and Reveal lifts the cloud. Update notes the house under each press, and
 * OnClickScene acts only if the tap ends on the same one. OnDestroy undoes the chain: it gives
 * back the loader and texture, unloads the scene, shows the build scene again and runs the close
 * callback unless a preview was started.
 */
#include "ui/UIWorldViewLayer.h"

#include <charconv>
#include <optional>
#include <utility>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/LoadingController.h"
#include "core/Localization.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/config/EntityData_HouseCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/assets/AssetLoader.h"
#include "engine/input/Input.h"
#include "engine/input/Screen.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneLoading.h"
#include "engine/template/Template.h"
#include "platform/QelSdk.h"
#include "progression/RedPointController.h"
#include "ui/WorldLandmarks.h"
#include "world/BrickResourceManager.h"
#include "world/Cloud.h"
#include "world/DogHouseController.h"
#include "world/FaceCamera.h"
#include "world/HouseController.h"
#include "world/IslandController.h"
#include "world/TouchControl.h"
#include "world/WorldHouseController.h"
#include "world/WorldViewModelUI.h"

namespace hx {

namespace {

// A missing child is logged and comes back as null, which ShowObject accepts, so a gap in the
// layout does not stop the panel from opening.
engine::GameObject* ChildObject(engine::GameObject& iRoot, const char* iPath) {
    engine::Transform* t = iRoot.GetTransform().Find(iPath);
    if (t == nullptr) {
        GameLog::Error(iRoot.Name(), std::string("layout has no ") + iPath);
        return nullptr;
    }
    return &t->GetGameObject();
}

void ShowObject(engine::GameObject* iGo, bool iShown) {
    if (iGo != nullptr) {
        iGo->SetActive(iShown);
    }
}

GameData& Saved() {
    return GameDataManager::Instance().GetGameData();
}

// The normal house after iHouseId in the house table's order; iHouseId when there is none.
int NextNormalHouse(int iHouseId) {
    // Becomes true on the row of iHouseId, so the next row with Tag 0 is the answer. With 1001
    // (Tag 0), 1002 (Tag 1) and 1003 (Tag 0), the house after 1001 is 1003. If iHouseId itself has
    // another tag, the flag is never set and the id comes back unchanged.
    bool passed = false;
    for (const auto& [id, row] : EntityData_HouseCfgMgr::Instance().Dict()) {
        if (row == nullptr || row->Tag != 0) {
            continue;
        }
        if (passed) {
            return id;
        }
        passed = id == iHouseId;
    }
    return iHouseId;
}

}  // namespace

UIWorldViewLayer::UIWorldViewLayer() = default;

// Hands the loader back if it is still held when the object dies; OnDestroy does the same earlier
// on the usual way out.
UIWorldViewLayer::~UIWorldViewLayer() {
    if (loader_) {
        engine::AssetLoader::Recycle(std::move(loader_));
    }
}

// Relies on ids rising in build order. If the newest house is 1005 and the table runs on without
// gaps, 1004 is completed and 1007 invlide in either case. While 1005 is unfinished it is building
// and 1006 is lockState; once finished, 1005 is completed and 1006 is warnning, the state whose
// tap moves the game on.
HouseBuildState UIWorldViewLayer::StateFor(int iHouseId, int iMaxHouseId, bool iFinished) {
    if (iHouseId < iMaxHouseId) {
        return HouseBuildState::completed;
    }
    if (iHouseId == iMaxHouseId) {
        return iFinished ? HouseBuildState::completed : HouseBuildState::building;
    }
    if (iHouseId == NextNormalHouse(iMaxHouseId) && iHouseId != iMaxHouseId) {
        return iFinished ? HouseBuildState::warnning : HouseBuildState::lockState;
    }
    return HouseBuildState::invlide;
}

// Only looks up the parts. Clicks are wired in SetUp, and later code tests each handle before use
// because a part may not have been found.
void UIWorldViewLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    Operation = BindChild<engine::ui::RawImage>(root, "Operation");
    layer_info = ChildObject(root, "layer_info");
    btn_close = BindChild<engine::ui::Button>(root, "layer_info/btn_close");
    btn_explore = BindChild<engine::ui::Button>(root, "layer_info/btn_explore");
    txt_exploreCount = BindChild<engine::ui::Text>(
        root, "layer_info/btn_explore/img_exploreCount/txt_exploreCount");
    btn_Museum = BindChild<engine::ui::Button>(root, "layer_info/btn_Museum");
    btn_Volcano = BindChild<engine::ui::Button>(root, "layer_info/btn_Volcano");
    btn_Airship = BindChild<engine::ui::Button>(root, "layer_info/btn_Airship");
    btn_Event = BindChild<engine::ui::Button>(root, "layer_info/btn_Event");
    cloud = BindChild<Cloud>(root, "cloud");
}

void UIWorldViewLayer::OnOpen(const UIDataPtr& iData) {
    data_ = std::dynamic_pointer_cast<UIWorldViewLayerData>(iData);
    // LoadScene reads TargetModel without a null check, so absent input or input of another type
    // is replaced by defaults.
    if (data_ == nullptr) {
        data_ = std::make_shared<UIWorldViewLayerData>();
    }
    toPreview = false;
    // Replaced only when the new input brings a callback. The one kept back by OnDestroy during a
    // preview therefore survives a reopening without one.
    if (data_->closeCallBack) {
        CacheCloseCallBack = data_->closeCallBack;
    }
    if (UIMgr::GetPanel("UITopLayer") == nullptr) {
        UIMgr::OpenPanel("UITopLayer", PanelLevel::Const);
    }
    // The buttons stay hidden until Reveal, so nothing can be pressed on a half-built view.
    ShowObject(layer_info.Get(), false);
    if (Cloud* c = cloud.Get()) {
        // The panel may be gone by the time the cloud has closed; the handle then yields null and
        // SetUp is not called on a dead object.
        const engine::Handle<engine::Component> self(this);
        c->ShowCloud([self, this] {
            if (self.Get() != nullptr) {
                SetUp();
            }
        });
    } else {
        SetUp();
    }
}

void UIWorldViewLayer::SetUp() {
    // A second run would add the listeners again, take another texture and load the scene twice.
    if (setUp_) {
        return;
    }
    setUp_ = true;
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.Trigger("GuideOpenUIWorldLayer");
    const engine::Screen& screen = engine::Screen::Instance();
    // Has the size of the screen, the space in which HouseAt later turns tap positions into camera
    // rays. It is borrowed and must go back through ReleaseTemporary in OnDestroy.
    renderTexture = engine::RenderTexture::GetTemporary(screen.Width(), screen.Height(), 32);
    if (engine::ui::RawImage* op = Operation.Get()) {
        touchControl = op->GetGameObject()->GetComponent<TouchControl>();
    }
    // Must exist before LoadScene starts, because InitModels loads the name tag through it.
    loader_ = engine::AssetLoader::Allocate();
    StopAllRoutines();
    StartRoutine(LoadScene());
    // The whole picture acts as one button. The click carries no position, so the pointer is read
    // at the moment of the click and passed on as the end of the tap.
    if (engine::ui::RawImage* op = Operation.Get()) {
        auto* button = op->GetGameObject()->GetOrAddComponent<engine::ui::Button>();
        button->OnClick().RemoveAllListeners();
        UIHelp::OnBtnClick(
            button, [this] { OnClickScene(engine::Input::Current().MousePosition()); }, false);
    }
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    UpdateRedPoint();
    bus.AddEventListener(ListenerType::HideWorldScene, this,
                         EventListenerManager::CallbackPrm([this](const EventArgs& args) {
                             // The flag means "show": true makes the world scene visible, whatever
                             // the event's name suggests. A missing argument or one of another
                             // type changes nothing.
                             const bool* show =
                                 args.empty() ? nullptr : std::get_if<bool>(&args[0]);
                             if (show != nullptr) {
                                 ShowObject(worldGo.Get(), *show);
                             }
                         }));
    bus.AddEventListener(ListenerType::OnChangeTopLayerExplore, this,
                         EventListenerManager::CallbackPrm([this](const EventArgs&) {
                             // Counterpart of PressExplore, which hides the world scene when it
                             // opens the explore panel. Tickets may have changed meanwhile, so the
                             // red point and lock are refreshed too.
                             ShowObject(worldGo.Get(), true);
                             UpdateRedPoint();
                         }));
    UIHelp::OnBtnClick(
        btn_explore.Get(), [this] { PressExplore(); }, false);
    const std::pair<engine::ui::Button*, std::pair<const char*, PopTipsType>> landmarks[] = {
        {btn_Museum.Get(), {"museum_click", PopTipsType::MuseumUnlock}},
        {btn_Volcano.Get(), {"volcano_click", PopTipsType::VolcanoUnlock}},
        {btn_Airship.Get(), {"airship_click", PopTipsType::AirshipUnlock}},
        {btn_Event.Get(), {"event_click", PopTipsType::EventUnlock}},
    };
    for (const auto& [button, action] : landmarks) {
        const auto [event, tip] = action;
        // Event and tip are copied into the lambda because the table is local and the clicks come
        // after SetUp has returned.
        UIHelp::OnBtnClick(button, [event = event, tip = tip] {
            QelSdk::logEvent(event);
            if (tip == PopTipsType::MuseumUnlock) {
                UIHelp::ShowTip(tip, world_landmarks::MuseumLevel(), -30.0f);
            } else {
                UIHelp::ShowTip(tip, std::nullopt, -30.0f);
            }
        });
    }
}

void UIWorldViewLayer::PressExplore() {
    QelSdk::logEvent("explore_ui_click");
    // True means explore is unlocked. While it is locked only a tip with the required level
    // appears, and the world scene stays visible because no panel opens over it.
    if (!RedPointController::UpdateLockExploreTicket()) {
        UIHelp::ShowTip(PopTipsType::ExploreUnlock,
                        std::to_string(ConstValue::GetUnlockLevel(FuncUnLockType::Explore)),
                        -30.0f);
        return;
    }
    UIMgr::OpenPanel("UIExploreLayer", PanelLevel::PopUI);
    ShowObject(worldGo.Get(), false);
}

// Each failure here still ends in Reveal; otherwise the player would stay under the cloud with the
// close button hidden.
engine::Routine UIWorldViewLayer::LoadScene() {
    load_ = engine::SceneLoading::LoadAdditive(GetGameObject()->GetScene(), kSceneName);
    // OnDestroy resets load_, so the routine needs a reference of its own while it waits.
    const std::shared_ptr<engine::SceneLoadOperation> op = load_;
    // A plain pointer in the wait: the local keeps the operation alive.
    const engine::SceneLoadOperation* pending = op.get();
    co_await engine::Until{[pending] { return pending->IsDone(); }};
    engine::GameObject* root = op->Succeeded() ? op->FindRoot("worldviewPrefab") : nullptr;
    if (root == nullptr) {
        GameLog::Error(NAME,
                       "LoadScene():the world scene did not load: " +
                           (op->Succeeded() ? std::string("no worldviewPrefab") : op->Error()));
        Reveal();
        co_return;
    }
    // Stored before the camera is looked for, so the show and hide events reach the scene even if
    // the camera is missing.
    worldGo = root;
    root->SetActive(true);
    engine::Transform* cameraT = root->GetTransform().Find("Camera");
    engine::SceneCamera* camera =
        cameraT != nullptr ? cameraT->GetGameObject().GetComponent<engine::SceneCamera>() : nullptr;
    if (camera == nullptr) {
        GameLog::Error(NAME, "LoadScene():the world scene has no Camera");
        Reveal();
        co_return;
    }
    if (data_->TargetModel > 0) {
        if (engine::Transform* model = root->GetTransform().Find(
                Format("modelTemplate/modelContainer/model_{0}", data_->TargetModel))) {
            // The model onto the camera's view axis, at the same depth.
            const glm::vec3 f = cameraT->Forward();
            const glm::vec3 m = model->Position();
            // The distance from camera to model measured along the view direction. With f (0, 0,
            // 1), the camera at (0, 0, -10) and the model at (3, 0, 5), d is 15 and the new
            // position is (3, 0, -10): the camera slides sideways while height of view and zoom
            // stay as they were.
            const float d = glm::dot(cameraT->Position() - m, -f);
            cameraT->SetPosition(m - d * f);
        }
    }
    // Camera and image share the texture from here on; the white tint lets the picture through in
    // its own colours.
    camera->SetTargetTexture(renderTexture.Get());
    if (engine::ui::RawImage* op2 = Operation.Get()) {
        op2->SetRenderTexture(renderTexture.Get());
        op2->SetColour(glm::vec4(1.0f));
    }
    // The drag control can get its target only now, since the camera arrives with the loaded
    // scene.
    if (TouchControl* touch = touchControl.Get()) {
        touch->SetTarget(cameraT);
    }
    co_await InitModels(root);
}

engine::Routine UIWorldViewLayer::InitModels(engine::GameObject* iRoot) {
    // The loop below waits a frame after each tag, and the scene can be unloaded in between. The
    // handle shows that, where the plain pointer would dangle.
    const engine::Handle<engine::GameObject> rootHandle(iRoot);
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        GameLog::Error(NAME, "InitModels():GetNewestHouse Failed!!");
        // Without a house scene there is nothing to tag; the view opens all the same.
        Reveal();
        co_return;
    }
    if (EntityData_HouseCfgMgr::Instance().Dict().Empty()) {
        Reveal();
        co_return;
    }
    engine::Transform* cameraT = iRoot->GetTransform().Find("Camera");
    // LoadScene has already made sure that Camera exists. Taps are ignored until this handle is
    // set, because OnPointerDown, OnClickScene and HouseAt all test it first.
    scenenCamera = cameraT->GetGameObject().GetComponent<engine::SceneCamera>();
    engine::Transform* models = iRoot->GetTransform().Find("modelTemplate/modelContainer");
    engine::Transform* tags = iRoot->GetTransform().Find("modelTemplate/uiContainer");
    engine::AssetPtr asset = loader_ ? loader_->Load("", kTagAsset) : nullptr;
    std::optional<engine::Template> tpl;
    if (asset != nullptr) {
        std::string error;
        tpl = engine::Template::Parse(asset->Bytes(), &error);
        if (!tpl) {
            GameLog::Error(NAME, "InitModels():" + std::string(kTagAsset) + ": " + error);
        }
    }
    if (models == nullptr || tags == nullptr || !tpl) {
        GameLog::Error(NAME, "InitModels():the world scene or its name tag is incomplete");
        Reveal();
        co_return;
    }
    GameData& data = Saved();
    const int b = data.playerInfo.MaxHouseId();
    const float p = BrickResourceManager::GetCurrentBuildPercent();
    // The saved flag counts only if the newest house is also the one loaded. With 1005 newest but
    // 1003 loaded, finished is false, so 1005 is tagged building and the house after it lockState.
    const bool finished = data.isFinishedBuild && LoadingController::Instance().LoadHouseId() == b;
    // False hides the build scene. The flag set next makes OnDestroy send true only if this point
    // was reached, so the early exits above leave the build scene alone.
    EventListenerManager::Instance().Trigger(ListenerType::HideBuildScene, {EventArg(false)});
    hidBuildScene_ = true;
    Localization& texts = Localization::Instance();
    for (const auto& [id, row] : EntityData_HouseCfgMgr::Instance().Dict()) {
        if (rootHandle.Get() == nullptr) {
            co_return;
        }
        // The table may list houses that have no model in this scene; they get no tag and cannot
        // be tapped.
        engine::Transform* model = models->Find(Format("model_{0}", id));
        if (row == nullptr || model == nullptr) {
            continue;
        }
        engine::GameObject* tagGo = engine::Instantiate(*tpl, tags);
        if (tagGo == nullptr) {
            continue;
        }
        if (engine::Transform* canvas = tagGo->GetTransform().Find("worlduicanvas")) {
            FaceCamera::FaceAll(scenenCamera.Get(), {&canvas->GetGameObject()});
        }
        tagGo->GetTransform().SetLocalPosition(glm::vec3(0.0f));
        tagGo->GetTransform().SetLocalScale(glm::vec3(-1.0f, 1.0f, 1.0f));
        tagGo->SetName(Format("ui_{0}", id));
        auto* tag = tagGo->GetComponent<WorldViewModelUI>();
        if (tag == nullptr) {
            continue;
        }
        // TagOf reads this map, so only houses entered here can be updated or react to a tap.
        cacheAllModelUI[id] = tag;
        tag->SetInfo(texts.Get(row->Name), &model->GetGameObject());
        // Only the newest house carries the real build percent; the others are passed 0 and show
        // their state alone.
        tag->SetState(StateFor(id, b, finished), id == b ? p : 0.0f);
        // One tag per frame spreads the cost of creating them over the time the cloud hides the
        // view.
        co_await engine::NextFrame{};
    }
    co_await engine::NextFrame{};
    Reveal();
}

// Common end of the opening, reached on success and on failure. The one exit without it is in
// InitModels, when the scene root has vanished during the loop.
void UIWorldViewLayer::Reveal() {
    ShowObject(layer_info.Get(), true);
    if (Cloud* c = cloud.Get()) {
        c->HideCloud();
    }
    ready_ = true;
}

// Null both for a house that never got a tag and for a tag destroyed since.
WorldViewModelUI* UIWorldViewLayer::TagOf(int iHouseId) const {
    const auto it = cacheAllModelUI.find(iHouseId);
    return it != cacheAllModelUI.end() ? it->second.Get() : nullptr;
}

void UIWorldViewLayer::Update() {
    GameData& data = Saved();
    const int tickets = data.exploreDataInfo.ExploreTicket();
    // The text is set again only when the count changes, not every frame.
    if (tickets != shownTickets_) {
        shownTickets_ = tickets;
        if (engine::ui::Text* text = txt_exploreCount.Get()) {
            text->SetText(Format("{0}/{1}", tickets, ConstValue::EXPLORE_TICKET_MAX));
        }
    }
    const int b = data.playerInfo.MaxHouseId();
    // Keeps the newest house's percent current while it is being built. Once the build is marked
    // finished, the tag is left as it is.
    if (WorldViewModelUI* tag = TagOf(b); tag != nullptr && !data.isFinishedBuild) {
        tag->SetState(HouseBuildState::building, BrickResourceManager::GetCurrentBuildPercent());
    }
    const engine::Input& input = engine::Input::Current();
    // Mouse comes first and touch only otherwise, so a touch also reported as a mouse press is not
    // handled twice in one frame.
    if (input.GetMouseButtonDown(0)) {
        OnPointerDown(input.MousePosition());
    } else if (input.TouchCount() > 0 && input.GetTouch(0).phase == engine::TouchPhase::Began) {
        OnPointerDown(input.GetTouch(0).position);
    }
}

// The hit name is filled in even when the result is false: a landmark has no house tag, yet
// OnClickScene needs its name for the tip.
bool UIWorldViewLayer::HouseAt(glm::vec2 iScreen, int& oHouseId, std::string* oHitName) const {
    const engine::SceneCamera* camera = scenenCamera.Get();
    if (camera == nullptr) {
        return false;
    }
    engine::RaycastHit hit;
    // Only colliders on the world view's layer count, so objects of other scenes' layers cannot
    // catch the tap.
    if (!engine::Physics::Raycast(GetGameObject()->GetScene(), camera->ScreenPointToRay(iScreen),
                                  hit, kRayLength, engine::LayerMask::OfLayer(kWorldViewLayer))) {
        return false;
    }
    engine::GameObject* object = hit.collider->GetGameObject();
    if (oHitName != nullptr) {
        *oHitName = object->Name();
    }
    const WorldViewModelUI* tag = object->GetComponent<WorldViewModelUI>();
    return tag != nullptr && tag->GetId(oHouseId);
}

void UIWorldViewLayer::OnPointerDown(glm::vec2 iScreen) {
    if (scenenCamera.Get() == nullptr) {
        return;
    }
    // Cleared first, so a press on empty ground does not leave the previous house armed for the
    // coming click.
    downKeyId = -1;
    int id = -1;
    if (HouseAt(iScreen, id, nullptr)) {
        downKeyId = id;
    }
}

void UIWorldViewLayer::OnClickScene(glm::vec2 iScreen) {
    if (scenenCamera.Get() == nullptr) {
        return;
    }
    if (WorldHouseController::Instance().GetNewestHouse() == nullptr) {
        GameLog::Error(NAME, "OnClickScene():GetNewestHouse Failed!!");
        return;
    }
    if (const TouchControl* touch = touchControl.Get()) {
        const TouchMovingType moving = touch->GetMovingState();
        if (moving == TouchMovingType::Begin || moving == TouchMovingType::Moving) {
            return;  // a drag of the camera is no tap
        }
    }
    int id = -1;
    std::string hitName;
    const bool onHouse = HouseAt(iScreen, id, &hitName);
    // An empty name means the ray met nothing, so there is neither a landmark nor a house to
    // handle.
    if (hitName.empty()) {
        return;
    }
    world_landmarks::ShowTip(hitName);
    // The tap must end on the house where it began.
    if (!onHouse || id != downKeyId) {
        return;
    }
    const WorldViewModelUI* tag = TagOf(id);
    if (tag == nullptr) {
        return;
    }
    // Acts on the state the tag currently holds, as last set by InitModels or Update, so the
    // reaction matches what the player sees.
    switch (tag->CurState) {
        case HouseBuildState::completed:
            if (id == 1001) {
                EventListenerManager::Instance().Trigger("GuideOpenUIPreviewLayer");
            }
            // Set before the preview starts: if that tears this view down, OnDestroy must already
            // find the flag, or it would run the close callback too early.
            toPreview = true;
            HouseController::PreviewHouse(id);
            break;
        case HouseBuildState::building:
            // The house being built is the scene behind this view, so closing is enough to get
            // back to it.
            CloseSelf();
            break;
        case HouseBuildState::lockState:
            UIHelp::ShowTip(PopTipsType::BuildingUnlock, std::nullopt, -30.0f);
            break;
        case HouseBuildState::warnning:
            OnWarnningTap(id);
            break;
        case HouseBuildState::invlide:
            break;
    }
    // Sent for each state handled above, not just warnning. Taps that returned earlier do not send
    // it.
    EventListenerManager::Instance().Trigger("OnWarnningHouseClick");
}

// Checks the saved progress again, since the tag's state may date from the opening of the view.
// Nothing is unlocked unless the newest house is finished, loaded and directly followed by
// iHouseId.
void UIWorldViewLayer::OnWarnningTap(int iHouseId) {
    GameData& data = Saved();
    const int b = data.playerInfo.MaxHouseId();
    // The next house as the flat map finds it: across an island's end the next island is
    // unlocked (its first house becomes the build house) rather than the id raised by one.
    if (data.isFinishedBuild && LoadingController::Instance().LoadHouseId() == b &&
        iHouseId == NextNormalHouse(b) && iHouseId != b) {
        IslandController& islands = IslandController::Instance();
        int island = -1;
        int index = -1;
        if (islands.GetIslandHouseIndex(b, island, index) &&
            b == islands.GetCurIslandMaxHouseId(island)) {
            // Getting the same island back means there is no further one, and then nothing is
            // unlocked.
            const int next =
                IslandController::GetNextIsland(island, IslandController::IslandTable());
            if (next != island) {
                islands.UnlockIsland(next);
            }
        } else if (data.playerInfo.MaxHouseId() < iHouseId) {
            // The test above lets the newest id only rise. With 1005 finished and 1006 tapped,
            // 1006 becomes the newest house and is saved as building.
            data.playerInfo.MaxHouseId(iHouseId);
            data.SaveHouseState(iHouseId, HouseBuildState::building);
        }
    }
    // Runs whether or not something was unlocked, and must come after the saved progress has
    // changed so that the load can see it.
    LoadingController::Instance().LoadingHouse(true, nullptr);
}

// Refreshes the lock as well, so callers need only this one call after the tickets or the level
// may have changed.
void UIWorldViewLayer::UpdateRedPoint() {
    if (engine::ui::Button* button = btn_explore.Get()) {
        if (engine::Transform* red = button->GetTransform()->Find("redPoint")) {
            red->GetGameObject().SetActive(RedPointController::UpdateRedPointExploreTicket());
        }
    }
    UpdateLock();
}

void UIWorldViewLayer::UpdateLock() {
    engine::ui::Button* button = btn_explore.Get();
    if (button == nullptr) {
        return;
    }
    // The lock picture and the ticket count exclude each other: the count is shown only once
    // explore is unlocked.
    const bool unlocked = RedPointController::UpdateLockExploreTicket();
    if (engine::Transform* lock = button->GetTransform()->Find("img_lock")) {
        lock->GetGameObject().SetActive(!unlocked);
    }
    if (engine::Transform* count = button->GetTransform()->Find("img_exploreCount")) {
        count->GetGameObject().SetActive(unlocked);
    }
}

void UIWorldViewLayer::OnDestroy() {
    Panel::OnDestroy();
    if (loader_) {
        engine::AssetLoader::Recycle(std::move(loader_));
    }
    // Image and camera let go of the texture before it is released; otherwise they could go on
    // using one that has been handed to someone else.
    if (engine::ui::RawImage* op = Operation.Get()) {
        op->SetRenderTexture(nullptr);
    }
    if (engine::SceneCamera* camera = scenenCamera.Get()) {
        camera->SetTargetTexture(nullptr);
    }
    if (engine::RenderTexture* texture = renderTexture.Get()) {
        engine::RenderTexture::ReleaseTemporary(texture);
    }
    engine::SceneLoading::Unload(GetGameObject()->GetScene(), kSceneName);
    load_.reset();
    StopAllRoutines();
    // Balances the hiding done in InitModels.
    if (hidBuildScene_) {
        EventListenerManager::Instance().Trigger(ListenerType::HideBuildScene, {EventArg(true)});
    }
    if (!toPreview && CacheCloseCallBack) {
        // Moved to a local and cleared before the call, so it runs once, and a callback that opens
        // this view again can store a new one without it being wiped afterwards. During a preview
        // it stays stored for the next opening.
        std::function<void()> callback = std::move(CacheCloseCallBack);
        CacheCloseCallBack = nullptr;
        callback();
    }
}

}  // namespace hx
