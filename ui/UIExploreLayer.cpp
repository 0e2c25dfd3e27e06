/*
 * Runs the explore panel: a ticket buys a walk through a small 3D scene, the walk ends in an event
 * drawn by weight, and the chosen answer is turned into rewards, losses or a tip. Control follows
 * phase_: PressExplore sets Walking, DrawEventAndLoad sets Loading, StageEvent sets Shown, and
 * PressChoice or an event without choices goes back to Idle. Each press handler checks the phase
 * first, which keeps one walk and one answer at a time. eventData, manId and collectionId describe
 * the current event and must stay set until Resolve has run, after which Forget clears them.
 */
#include "ui/UIExploreLayer.h"

#include <algorithm>
#include <charconv>
#include <utility>

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/NumberUtil.h"
#include "core/PopTipsType.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "core/UITextsType.h"
#include "data/config/EntityData_CollectionCfgMgr.h"
#include "data/config/EntityData_ExplorerEventsCfgMgr.h"
#include "data/config/EntityData_ItemBundleCfgMgr.h"
#include "data/config/EntityData_ItemCfgMgr.h"
#include "data/config/EntityData_ManCfgMgr.h"
#include "data/const/ConstValue.h"
#include "data/save/CollectionBuffType.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "economy/EarningController.h"
#include "economy/RewardController.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/input/Screen.h"
#include "engine/scene/Scene.h"
#include "engine/template/Template.h"
#include "engine/time/Time.h"
#include "engine/tween/TweenManager.h"
#include "merge/UICollectionDrop.h"
#include "merge/UICollectionShowItem.h"
#include "platform/QelSdk.h"
#include "ui/LoadedTemplate.h"
#include "ui/UIToastRewardLayer.h"
#include "ui/UITopLayer.h"
#include "world/HouseController.h"

namespace hx {

namespace {

// An item id in a bundle's HP text that means the collection drawn for this event, so BuildRewards
// does not look it up in the item table.
constexpr int kCollectionItemId = 12;
// Local position under the scene's BG object, applied after the model has been parented there.
const glm::vec3 kEventModelPos(0.0f, 0.49f, 3.32f);
// Added to the camera position saved at load time, so the move does not build up from event to
// event.
const glm::vec3 kCameraOffset(0.0f, 0.0f, 6.2f);
const glm::vec3 kLightPos(0.039f, 0.586f, -0.199f);

GameData& Saved() {
    return GameDataManager::Instance().GetGameData();
}

std::string Text(std::string_view iKey) {
    return Localization::Instance().Get(iKey);
}

// Accepts the text only when the whole of it is a number: "12" gives 12, while "12a", "+5", " 5"
// and an empty text fail. On failure oValue may already hold the leading digits, so callers must
// test the result before using it.
bool ParseInt(std::string_view iText, int& oValue) {
    const char* end = iText.data() + iText.size();
    const auto [ptr, ec] = std::from_chars(iText.data(), end, oValue);
    return ec == std::errc() && ptr == end && !iText.empty();
}

// Splits "a:b;c:d" into its items; each is split at its first ':'.
template <class F>
void ForEachItem(const std::string& iText, F&& iItem) {
    std::size_t start = 0;
    // The test is <= so that a text ending in ';' gives one last empty item, which is skipped,
    // before start passes the size. For "5:30;" the first item ends at 4, start becomes 5, the
    // empty rest is skipped and start becomes 6.
    while (start <= iText.size()) {
        std::size_t end = iText.find(';', start);
        if (end == std::string::npos) {
            end = iText.size();
        }
        const std::string_view item(iText.data() + start, end - start);
        if (!item.empty()) {
            const std::size_t colon = item.find(':');
            // An item without a colon is passed on with empty id and value, which ParseInt
            // refuses, so the parser logs and skips it. The views point into iText and must not be
            // kept beyond the call.
            iItem(item,
                  colon == std::string_view::npos ? std::string_view() : item.substr(0, colon),
                  colon == std::string_view::npos ? std::string_view() : item.substr(colon + 1));
        }
        start = end + 1;
    }
}

// An empty handle is ignored, so a widget missing from the layout does not stop the callers.
template <class T>
void ShowOf(const engine::Handle<T>& iHandle, bool iShown) {
    if (T* c = iHandle.Get()) {
        SetShown(c->GetGameObject(), iShown);
    }
}

// Covers only the children present at the time of the call. Models attached later need their own
// call, which is why the load callbacks run it again after parenting.
void SetLayerDeep(engine::Transform& iRoot, int iLayer) {
    iRoot.GetGameObject().SetLayer(iLayer);
    for (std::size_t i = 0; i < iRoot.ChildCount(); ++i) {
        SetLayerDeep(*iRoot.GetChild(i), iLayer);
    }
}

// Plays the worker state on the model's animator when it has that state.
void PlayState(engine::GameObject* iModel, WorkState iState, bool iTrigger = false) {
    engine::Animator* animator =
        iModel != nullptr ? iModel->GetComponentInChildren<engine::Animator>(true) : nullptr;
    if (animator == nullptr) {
        return;
    }
    const char* name = WorkStateName(iState);
    if (animator->HasState(0, name)) {
        animator->Play(name, -1, 0.0f);
    }
    // The trigger is set even when layer 0 has no state of that name; only the direct Play depends
    // on HasState.
    if (iTrigger) {
        animator->SetTrigger(name);
    }
}

// The loaded template made in the scene under the parent (null: at the root); null with an
// error line naming what it was for when it did not load or parse.
engine::GameObject* MakeLoaded(bool iOk, const engine::AssetPtr& iAsset, engine::Scene& iScene,
                               engine::Transform* iParent, const std::string& iWhat) {
    return InstantiateLoaded(iOk, iAsset, iScene, iParent, UIExploreLayer::NAME, iWhat);
}

}  // namespace

// Static, so one replacement source serves every layer until SetRandom is called again; an empty
// function gives the draws back to EarningController.
UIExploreLayer::RandomSource UIExploreLayer::random_;

void UIExploreLayer::SetRandom(RandomSource iRandom) {
    random_ = std::move(iRandom);
}

// Both bounds count as possible results: callers pass size - 1 for an index and 0 to 1 for a coin
// toss. An upper bound below the lower one returns iLo without drawing, so the random source is
// not consumed.
int UIExploreLayer::Random(int iLo, int iHi) {
    if (iHi < iLo) {
        return iLo;
    }
    return random_ ? random_(iLo, iHi) : EarningController::Instance().Random(iLo, iHi);
}

// Reads "bundleId:weight" items in their written order, which DrawBundle depends on.
// "5:30;x:10;6:70" gives bundles 5 and 6 and one error line for "x:10"; a negative weight is
// skipped in the same way, but a negative id such as -1 is kept because Resolve gives it a
// meaning.
std::vector<UIExploreLayer::OutcomeItem> UIExploreLayer::ParseOutcome(const std::string& iText) {
    std::vector<OutcomeItem> items;
    ForEachItem(iText, [&](std::string_view item, std::string_view id, std::string_view weight) {
        OutcomeItem o;
        if (!ParseInt(id, o.bundleId) || !ParseInt(weight, o.weight) || o.weight < 0) {
            GameLog::Error(NAME, "ParseOutcome():skipped item \"" + std::string(item) + "\" of \"" +
                                     iText + "\"");
            return;
        }
        items.push_back(o);
    });
    return items;
}

// Reads "itemId:count" items. A negative item id is kept, since BuildRewards takes it as the
// event's worker, while a negative count drops the item.
std::vector<UIExploreLayer::HpItem> UIExploreLayer::ParseHp(const std::string& iText) {
    std::vector<HpItem> items;
    ForEachItem(iText, [&](std::string_view item, std::string_view id, std::string_view value) {
        HpItem h;
        int count = 0;
        if (!ParseInt(id, h.itemId) || !ParseInt(value, count) || count < 0) {
            GameLog::Error(
                NAME, "ParseHp():skipped item \"" + std::string(item) + "\" of \"" + iText + "\"");
            return;
        }
        // The count goes back to text because reward amounts are strings. Having passed through
        // int, it is plain digits that BuildRewards can give to std::stoll without an exception.
        h.value = std::to_string(count);
        items.push_back(h);
    });
    return items;
}

// Adds up the weights until the running total reaches the drawn number. With weights 10, 20, 30
// the sum is 60; a draw of 25 passes 10 and stops at total 30, giving index 1. Negative weights
// count as 0, and an empty list gives -1, which the caller must handle before indexing.
int UIExploreLayer::DrawEvent(const std::vector<int>& iWeights) {
    if (iWeights.empty()) {
        return -1;
    }
    long long sum = 0;
    for (int w : iWeights) {
        sum += std::max(w, 0);
    }
    // The sum is kept in 64 bits and capped at the largest int, since many large weights could
    // overflow the int that Random takes.
    const int a = Random(0, static_cast<int>(std::min<long long>(sum, 0x7fffffff)));
    long long total = 0;
    for (std::size_t i = 0; i < iWeights.size(); ++i) {
        total += std::max(iWeights[i], 0);
        if (total >= a) {
            return static_cast<int>(i);
        }
    }
    return static_cast<int>(iWeights.size()) - 1;
}

// Tries the items in order, with a fresh draw for each from what is left of 100. For "5:30;6:70" a
// first draw of 45 passes bundle 5, leaves 70, and the next draw of 0 to 69 is certain to take
// bundle 6. With "5:30" alone the same draw of 45 ends the list, and the empty result means that
// nothing happens.
std::optional<int> UIExploreLayer::DrawBundle(const std::vector<OutcomeItem>& iItems) {
    int d = 100;
    int c = Random(0, d - 1);
    for (const OutcomeItem& item : iItems) {
        if (item.weight >= c) {
            return item.bundleId;
        }
        d -= item.weight;
        if (d <= 0) {
            break;
        }
        c = Random(0, d - 1);
    }
    return std::nullopt;
}

UIExploreLayer::UIExploreLayer() = default;

// Covers a layer that goes away without OnDestroy, which otherwise hands the same loaders back.
UIExploreLayer::~UIExploreLayer() {
    if (sceneLoader_) {
        engine::AssetLoader::Recycle(std::move(sceneLoader_));
    }
    if (modelLoader_) {
        engine::AssetLoader::Recycle(std::move(modelLoader_));
    }
}

void UIExploreLayer::ShowTopState() {
    EventListenerManager::Instance().Trigger(ListenerType::OnChangeTopUI,
                                             {EventArg(UITopLayerState::Explore)});
}

bool UIExploreLayer::Loading() const {
    return (sceneLoader_ && sceneLoader_->IsLoading()) ||
           (modelLoader_ && modelLoader_->IsLoading());
}

void UIExploreLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    btn_close = BindChild<engine::ui::Button>(root, "btn_close");
    btn_explore = BindChild<engine::ui::Button>(root, "btn_explore");
    txt_exploreCount = BindChild<engine::ui::Text>(root, "img_ticket/txt_exploreCount");
    rawImg_content = BindChild<engine::ui::RawImage>(root, "rawImg_content");
    if (engine::Transform* t = root.GetTransform().Find("chooseGo")) {
        chooseGo = &t->GetGameObject();
    }
    if (engine::Transform* t = root.GetTransform().Find("chooseGo/layout_choose")) {
        layout_choose = &t->GetGameObject();
        // The order of the children decides which button answers which choice: child 0 is choice
        // 1. Fewer than three children leave the remaining handles empty, and ShowChoices skips
        // those.
        for (std::size_t i = 0; i < 3 && i < t->ChildCount(); ++i) {
            choiceButtons_[i] = t->GetChild(i)->GetGameObject().GetComponent<engine::ui::Button>();
        }
    } else {
        GameLog::Error(NAME, "layout has no chooseGo/layout_choose");
    }
    txt_content = BindChild<engine::ui::Text>(root, "chooseGo/txt_content");
    txt_explore = BindChild<engine::ui::Text>(root, "txt_explore");
    txt_time = BindChild<engine::ui::Text>(root, "img_ticket/txt_time");
}

// Takes over the music, the world scene and the top bar for as long as the panel is open;
// OnDestroy gives them back, so a new step of this kind here needs its counterpart there. Both
// loaders must exist before LoadScene, which uses sceneLoader_ at once.
void UIExploreLayer::OnOpen(const UIDataPtr&) {
    // Stays false while the explore music should play; OnClose and OnDestroy set it to true again.
    HouseController::canChangeMusic = false;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlayMusic("Audio/explore_bgm", true);
    }
    sceneLoader_ = engine::AssetLoader::Allocate();
    modelLoader_ = engine::AssetLoader::Allocate();
    LoadScene();
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener(ListenerType::OnRefreshExploreTicket, this, [this] { RefreshTickets(); });
    bus.Trigger(ListenerType::OnChangeTopLayerExplore, {EventArg(true)});
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_explore.Get(), [this] {
        EventListenerManager::Instance().Trigger("OnClickExplore");
        PressExplore();
    });
    // The index is captured by value, so each button keeps its own number; choices are counted
    // from 1 in PressChoice.
    for (int i = 0; i < 3; ++i) {
        UIHelp::OnBtnClick(choiceButtons_[i].Get(), [this, i] { PressChoice(i + 1); });
    }
    ShowOf(btn_explore, true);
    ShowOf(txt_explore, false);
    SetShown(chooseGo.Get(), false);
    RefreshTickets();
    bus.Trigger(ListenerType::HideWorldScene, {EventArg(false)});
}

// Renders the explore scene into a screen-sized temporary texture shown by the raw image. The
// texture is held from here until OnDestroy releases it, whether or not the scene loads.
void UIExploreLayer::LoadScene() {
    const engine::Screen& screen = engine::Screen::Instance();
    renderTexture = engine::RenderTexture::GetTemporary(screen.Width(), screen.Height(), 32);
    // The callback can arrive after the panel is gone. It therefore asks this handle before
    // touching any member through the raw this pointer.
    const engine::Handle<engine::Component> self(this);
    sceneLoader_->Add(kSceneBundle, kSceneAsset, [self, this](bool ok, const engine::AssetPtr& a) {
        if (self.Get() == nullptr || rawImg_content.Get() == nullptr) {
            return;
        }
        engine::GameObject* go = MakeLoaded(ok, a, GetGameObject()->GetScene(), nullptr,
                                            std::string("LoadScene():") + kSceneAsset);
        if (go == nullptr) {
            return;
        }
        exploreGo = go;
        SetLayerDeep(go->GetTransform(), kExploreLayer);
        engine::Transform& root = go->GetTransform();
        engine::Transform* cam = root.Find("Camera");
        camera_ =
            cam != nullptr ? cam->GetGameObject().GetComponent<engine::SceneCamera>() : nullptr;
        background1 = root.Find("BG/background1");
        background2 = root.Find("BG/background2");
        if (engine::Transform* man = root.Find("BG/Human")) {
            exploreMan = &man->GetGameObject();
        }
        // Missing parts are reported but do not stop the panel: later code tests each handle, so
        // the walk and the event still run without the part.
        if (camera_.Get() == nullptr || background1.Get() == nullptr ||
            background2.Get() == nullptr || exploreMan.Get() == nullptr) {
            GameLog::Error(NAME,
                           "LoadScene():the scene lacks Camera, BG/background1, "
                           "BG/background2 or BG/Human");
        }
        if (engine::SceneCamera* camera = camera_.Get()) {
            // The resting position of the camera. Events move the camera away from it and
            // PressChoice puts it back, so it must be read before any camera tween starts.
            cameraPos_ = cam->Position();
            camera->SetTargetTexture(renderTexture.Get());
        }
        if (engine::ui::RawImage* raw = rawImg_content.Get()) {
            raw->SetRenderTexture(renderTexture.Get());
            // A white tint shows the colours of the render texture unchanged.
            raw->SetColour(glm::vec4(1.0f));
        }
        StartRoutine(IdleLater());
        ready_ = true;
    });
    sceneLoader_->LoadAsync();
}

// Starts the idle animation a moment after the scene is made. If the player has begun to walk
// within those 0.2 seconds, the step is skipped, as it would overwrite the running animation.
engine::Routine UIExploreLayer::IdleLater() {
    co_await engine::Seconds{0.2};
    if (phase_ != Phase::Walking) {
        PlayState(exploreMan.Get(), WorkState::Idle, true);
    }
}

void UIExploreLayer::RefreshTickets() {
    if (engine::ui::Text* text = txt_exploreCount.Get()) {
        // The count is written only while the text is active in the hierarchy; a refresh during a
        // hidden state is dropped, not kept for later.
        if (text->GetGameObject()->ActiveInHierarchy()) {
            text->SetText(Format("{0}/{1}", Saved().exploreDataInfo.ExploreTicket(),
                                 ConstValue::EXPLORE_TICKET_MAX));
        }
    }
}

// Scrolls the landscape while the walk or the model load lasts, and keeps the ticket countdown
// current in every phase.
void UIExploreLayer::Update() {
    const float dt = GetScene()->GetTime().DeltaTime();
    // The landscape moves from the start of the walk until the event is staged.
    if (phase_ == Phase::Walking || phase_ == Phase::Loading) {
        for (const auto& handle : {background1, background2}) {
            engine::Transform* bg = handle.Get();
            if (bg == nullptr) {
                continue;
            }
            glm::vec3 p = bg->LocalPosition();
            p.z -= moveSpeed * dt;
            // A piece that has passed -3 jumps ahead by two piece lengths, so the two pieces take
            // turns. Adding to p.z instead of setting it keeps the overshoot: with an offsetZ of
            // 10, -3.25 becomes 16.75 and no gap opens between the pieces.
            if (p.z < -3.0f) {
                p.z += 2.0f * offsetZ;
            }
            bg->SetLocalPosition(p);
        }
    }
    const ExploreDataInfo& explore = Saved().exploreDataInfo;
    const bool below = explore.ExploreTicket() < ConstValue::EXPLORE_TICKET_MAX;
    ShowOf(txt_time, below);
    if (below) {
        // RecoverTicketTime counts up towards the full recovery time, so the remainder is the
        // difference, held at 0 when the count has run past it.
        const int left =
            std::max(0, ConstValue::RECOVER_EXPLORE_TICKET_TIME - explore.RecoverTicketTime());
        // The text is rebuilt only when the whole second changes, not on each frame.
        if (left != shownSeconds_) {
            shownSeconds_ = left;
            if (engine::ui::Text* t = txt_time.Get()) {
                t->SetText("(" + TimeUtil::GetTimeFormatM(left) + ")");
            }
        }
    }
}

// Lists the rows that can be staged now; PressExplore uses it to refuse a walk and
// DrawEventAndLoad to draw. Types 1 to 6 are accepted, and 5 and 6 need at least one collection
// because their content comes from that table.
std::vector<std::shared_ptr<EntityData_ExplorerEventsCfg>> UIExploreLayer::DrawableEvents() const {
    const bool collections = !EntityData_CollectionCfgMgr::Instance().Dict().Empty();
    std::vector<std::shared_ptr<EntityData_ExplorerEventsCfg>> rows;
    for (const auto& [id, row] : EntityData_ExplorerEventsCfgMgr::Instance().Dict()) {
        if (row == nullptr) {
            continue;
        }
        if (row->Type < 1 || row->Type > 6) {
            GameLog::Error(
                NAME, Format("DrawableEvents():event {0} has no known type {1}", id, row->Type));
            continue;
        }
        if (!collections && (row->Type == 5 || row->Type == 6)) {
            continue;  // nothing to place: the Collection table is empty
        }
        rows.push_back(row);
    }
    return rows;
}

void UIExploreLayer::PressExplore() {
    if (phase_ != Phase::Idle || closed_) {
        return;  // one walk at a time
    }
    ExploreDataInfo& explore = Saved().exploreDataInfo;
    if (explore.ExploreTicket() <= 0) {
        QelSdk::logEvent("explore_add_ticket_click");
        UIMgr::OpenPanel("UIAddExploreTicketlayer", PanelLevel::PopUI);
        return;
    }
    // Checked before the ticket is taken, so a player does not pay for a walk that has no event to
    // end in.
    if (DrawableEvents().empty()) {
        GameLog::Error(NAME,
                       "PressExplore():no event can be drawn (ExplorerEvents or "
                       "Collection table empty)");
        UIHelp::ShowTip(Text("Explore_NoEvent"), tipHeight);
        return;
    }
    // Set before anything else changes, so that a second press returns at the top and cannot take
    // another ticket or start a second walk.
    phase_ = Phase::Walking;
    QelSdk::logEvent("explore_start");
    explore.ExploreTicket(explore.ExploreTicket() - 1);
    RefreshTickets();
    ShowOf(btn_explore, false);
    ShowOf(txt_explore, true);
    SetShown(chooseGo.Get(), false);
    PlayState(exploreMan.Get(), WorkState::Run);
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/explore_walk");
    }
    // The routine id is kept because StageEvent stops the dots early, when the event is ready.
    dots_ = StartRoutine(Dots());
    dotsRunning_ = true;
    StartRoutine(WalkThenDraw());
}

engine::Routine UIExploreLayer::Dots() {
    for (int step = 0; step < kMaxDotSteps; ++step) {
        // Runs through 1, 2, 3, 0 dots and again from 1; StageEvent resets the counter, so each
        // walk begins with one dot.
        countTime = (countTime + 1) % 4;
        if (engine::ui::Text* t = txt_explore.Get()) {
            t->SetText(Format(Text(UIHelp::GetUITextById(UITextsType::Expolre)),
                              std::string(static_cast<std::size_t>(countTime), '.')));
        }
        co_await engine::Seconds{kDotStep};
    }
}

engine::Routine UIExploreLayer::WalkThenDraw() {
    co_await engine::Seconds{exploreTime};
    DrawEventAndLoad();
}

// Turns the end of the walk into a chosen event and starts loading its model. The weights are
// built in the same order as rows, so the drawn index fits both lists.
void UIExploreLayer::DrawEventAndLoad() {
    const auto rows = DrawableEvents();
    std::vector<int> weights;
    weights.reserve(rows.size());
    for (const auto& row : rows) {
        if (row->Weights < 0) {
            GameLog::Error(NAME, Format("DrawEventAndLoad():event {0} has a negative weight {1}",
                                        row->ID, row->Weights));
        }
        weights.push_back(std::max(row->Weights, 0));
    }
    const int index = DrawEvent(weights);
    if (index < 0) {
        // The tables changed under a walk: the walk ends without an event.
        StageEvent();
        return;
    }
    // A copy of the row, not a reference: StageEvent swaps answers and rewards in it for type 5,
    // and the shared table must keep its own order.
    eventData = *rows[static_cast<std::size_t>(index)];
    // Loading keeps the landscape moving and the explore button refused until the model callback
    // arrives.
    phase_ = Phase::Loading;
    const engine::Handle<engine::Component> self(this);
    modelLoader_->Add(
        kModelBundle, eventData->pic_res, [self, this](bool ok, const engine::AssetPtr& a) {
            if (self.Get() == nullptr) {
                return;
            }
            // A failed load gives null, which is still passed on. Returning here instead would
            // leave the phase at Loading and the panel unable to go on.
            engine::GameObject* model =
                MakeLoaded(ok, a, GetGameObject()->GetScene(), nullptr,
                           "DrawEventAndLoad():no model " + (eventData ? eventData->pic_res : ""));
            OnEventModel(model);
        });
    modelLoader_->LoadAsync();
}

// Places the event model, starts the camera move and stages the event. A null model skips only the
// placement, so the player still gets the text and the choices.
void UIExploreLayer::OnEventModel(engine::GameObject* iModel) {
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/explore_event");
    }
    engine::Transform* bg =
        exploreGo.Get() != nullptr ? exploreGo->GetTransform().Find("BG") : nullptr;
    if (iModel != nullptr) {
        eventModel = iModel;
        engine::Transform& t = iModel->GetTransform();
        // Parented to BG itself and not to one of the two scrolling pieces, so Update does not
        // move it. The local scale, position and rotation are set afterwards because they are
        // relative to this parent.
        if (bg != nullptr) {
            t.SetParent(bg, false);
        }
        t.SetLocalScale(glm::vec3(1.0f));
        t.SetLocalPosition(kEventModelPos);
        t.SetLocalRotation(engine::TweenManager::EulerRotation(glm::vec3(0.0f, 180.0f, 0.0f)));
        SetLayerDeep(t, kExploreLayer);
    }
    if (engine::SceneCamera* camera = camera_.Get()) {
        // The tween carries an id so that PressChoice and OnDestroy can stop it before it has
        // finished.
        engine::TweenManager::Instance()
            .Move(camera->GetTransform(), cameraPos_ + kCameraOffset, kCameraTime)
            .SetEase(engine::Ease::Linear)
            .SetId(kCameraTween);
    }
    StageEvent();
}

// Ends the walk and fills the choice window from eventData. Without an event it goes straight to
// ShowChoices, which finds no choice and returns the panel to Idle.
void UIExploreLayer::StageEvent() {
    phase_ = Phase::Shown;
    PlayState(exploreMan.Get(), WorkState::Idle);
    countTime = 0;
    if (dotsRunning_) {
        StopRoutine(dots_);
        dotsRunning_ = false;
    }
    ShowOf(txt_explore, false);
    SetShown(chooseGo.Get(), true);
    if (!eventData) {
        ShowChoices();
        return;
    }
    EntityData_ExplorerEventsCfg& e = *eventData;
    engine::ui::Text* content = txt_content.Get();
    switch (e.Type) {
        case 1:
        case 2:
        case 3: {
            const int h = Saved().playerInfo.MaxItemId();
            // Picks a worker from the six ids below the player's highest, but not below 1001. A
            // highest id of 1010 draws from 1004 to 1009, 1003 draws from 1001 to 1002, and 1001
            // leaves no range, so 1001 itself is used.
            const int lo = std::max(h - 6, 1001);
            manId = lo < h ? Random(lo, h - 1) : 1001;
            const auto man = EntityData_ManCfgMgr::Instance().GetDataByID(manId);
            if (man == nullptr) {
                GameLog::Error(NAME, Format("StageEvent():no worker row {0}", manId));
                // With -1 the event goes on without a worker: PlaceWorker returns, WithNickName
                // leaves texts as they are and BuildRewards refuses a worker reward.
                manId = -1;
            }
            if (content != nullptr) {
                content->SetText(WithNickName(Text(e.Events_Text)));
            }
            PlaceWorker();
            break;
        }
        case 5:
            if (PlaceCollection(true)) {
                // The row exists here, since PlaceCollection returns true only after drawing an id
                // from the non-null rows.
                const auto row = EntityData_CollectionCfgMgr::Instance().GetDataByID(collectionId);
                if (content != nullptr) {
                    content->SetText(Text(row->Question));
                }
                // Tosses for the side of the right answer. Reward1 belongs to the right answer in
                // the table, so when that answer becomes Choice2 the two rewards change places
                // with it.
                if (Random(0, 1) == 1) {
                    e.Choice1 = row->RightAnswer;
                    e.Choice2 = row->WrongAnswer;
                } else {
                    e.Choice1 = row->WrongAnswer;
                    e.Choice2 = row->RightAnswer;
                    std::swap(e.Reward1, e.Reward2);
                }
            } else if (content != nullptr) {
                content->SetText(Text(e.Events_Text));
            }
            break;
        case 6:
            if (content != nullptr) {
                content->SetText(Text(e.Events_Text));
            }
            PlaceCollection(false);
            break;
        default:
            if (content != nullptr) {
                content->SetText(Text(e.Events_Text));
            }
            break;
    }
    // Must come last, because it reads the choices that type 5 has just written.
    ShowChoices();
}

// Loads the drawn worker onto the event model's "animalPos" child, in a state that follows the
// event type. Without that child, or without a worker, the event simply shows none.
void UIExploreLayer::PlaceWorker() {
    engine::GameObject* model = eventModel.Get();
    engine::Transform* pos = model != nullptr ? model->GetTransform().Find("animalPos") : nullptr;
    if (pos == nullptr || manId < 0) {
        return;  // the event shows no worker
    }
    const auto man = EntityData_ManCfgMgr::Instance().GetDataByID(manId);
    const int type = eventData->Type;
    const WorkState state =
        type == 1 ? WorkState::Trapped : (type == 2 ? WorkState::Hurt : WorkState::Dead);
    // Answering the event destroys its model, possibly while the worker is still loading. The
    // handle is then empty and the callback drops the result; state and type are captured by value
    // because eventData may be reset by that time.
    const engine::Handle<engine::Transform> at(pos);
    const engine::Handle<engine::Component> self(this);
    modelLoader_->Add("", man->Model,
                      [self, this, at, state, type](bool ok, const engine::AssetPtr& a) {
                          if (self.Get() == nullptr || at.Get() == nullptr) {
                              return;
                          }
                          engine::GameObject* man =
                              MakeLoaded(ok, a, GetGameObject()->GetScene(), at.Get(),
                                         Format("PlaceWorker():no model for worker {0}", manId));
                          if (man == nullptr) {
                              return;
                          }
                          engine::Transform& t = man->GetTransform();
                          t.SetLocalPosition(glm::vec3(0.0f));
                          t.SetLocalRotation(engine::TweenManager::EulerRotation(
                              glm::vec3(0.0f, type == 1 ? -90.0f : 0.0f, 0.0f)));
                          SetLayerDeep(t, kExploreLayer);
                          manModel = man;
                          manState_ = state;
                          PlayState(man, state);
                      });
    modelLoader_->LoadAsync();
}

// Draws the collection and shows its model on the event model when there is a place for it. The
// result says whether a collection was drawn, not whether a model is visible; collectionId is set
// before the return, so the caller can read its row at once.
bool UIExploreLayer::PlaceCollection(bool iFloating) {
    const auto& table = EntityData_CollectionCfgMgr::Instance().Dict();
    // Only ids with a row are gathered, so each has the same chance and the lookup after the draw
    // finds one.
    std::vector<int> ids;
    for (const auto& [id, row] : table) {
        if (row != nullptr) {
            ids.push_back(id);
        }
    }
    if (ids.empty()) {
        GameLog::Error(NAME, "PlaceCollection():the Collection table is empty");
        return false;
    }
    collectionId = ids[static_cast<std::size_t>(Random(0, static_cast<int>(ids.size()) - 1))];
    const auto row = EntityData_CollectionCfgMgr::Instance().GetDataByID(collectionId);
    engine::GameObject* model = eventModel.Get();
    engine::Transform* pos =
        model != nullptr ? model->GetTransform().Find("collectionPos") : nullptr;
    if (pos == nullptr) {
        return true;  // the collection counts, only its model is not shown
    }
    const engine::Handle<engine::Transform> at(pos);
    const engine::Handle<engine::Component> self(this);
    modelLoader_->Add(
        kModelBundle, row->ModelName,
        [self, this, at, iFloating](bool ok, const engine::AssetPtr& a) {
            if (self.Get() == nullptr || at.Get() == nullptr) {
                return;
            }
            engine::GameObject* go =
                MakeLoaded(ok, a, GetGameObject()->GetScene(), at.Get(),
                           Format("PlaceCollection():no model for collection {0}", collectionId));
            if (go == nullptr) {
                return;
            }
            engine::Transform& t = go->GetTransform();
            t.SetLocalPosition(glm::vec3(0.0f));
            t.SetLocalRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
            collectionModel = go;
            if (auto* look = go->GetComponent<UICollectionShowItem>()) {
                look->Status(CollectionShowStatus::Activated);
            }
            // Fetched directly through the scene loader, not queued, so the light can be attached
            // within this callback. If it is missing, the collection is shown without it.
            const engine::AssetPtr glow =
                sceneLoader_ ? sceneLoader_->Load(kModelBundle, kCollectionLight) : nullptr;
            if (engine::GameObject* light =
                    MakeLoaded(glow != nullptr, glow, GetGameObject()->GetScene(), &t,
                               std::string("PlaceCollection():") + kCollectionLight)) {
                light->GetTransform().SetLocalPosition(kLightPos);
            }
            // Runs after the light has been attached, so that the light gets the explore layer as
            // well.
            SetLayerDeep(t, kExploreLayer);
            if (iFloating) {
                // One loop takes six seconds: up to a local height of 0.3 in three, back to 0 in
                // three, repeated without end. The sequence names the transform as its target,
                // which lets ClearEventModels stop it through KillTarget.
                engine::TweenManager& tweens = engine::TweenManager::Instance();
                auto seq = tweens.CreateSequence();
                seq.Append(tweens.LocalMoveAxis(&t, engine::TweenManager::Axis::Y, 0.3f, 3.0f)
                               .SetEase(engine::Ease::Linear));
                seq.Append(tweens.LocalMoveAxis(&t, engine::TweenManager::Axis::Y, 0.0f, 3.0f)
                               .SetEase(engine::Ease::Linear));
                seq.SetTarget(&t);
                seq.SetLoops(-1);
            }
        });
    modelLoader_->LoadAsync();
    return true;
}

// Shows a button for each choice text that is not empty. A missing event is read as an empty row,
// so it takes the same way out as a row without choices.
void UIExploreLayer::ShowChoices() {
    const EntityData_ExplorerEventsCfg empty;
    const EntityData_ExplorerEventsCfg& e = eventData ? *eventData : empty;
    const std::string* choices[3] = {&e.Choice1, &e.Choice2, &e.Choice3};
    bool any = false;
    for (int i = 0; i < 3; ++i) {
        engine::ui::Button* button = choiceButtons_[i].Get();
        if (button == nullptr) {
            continue;
        }
        const bool shown = !choices[i]->empty();
        // Counts only choices that have a button, so a layout without buttons also ends the event
        // instead of waiting for an answer that cannot be given.
        any = any || shown;
        SetShown(button->GetGameObject(), shown);
        if (engine::Transform* tip = button->GetTransform()->Find("tip")) {
            if (auto* text = tip->GetGameObject().GetComponent<engine::ui::Text>()) {
                text->SetText(shown ? Localization::Instance().GetTranslation(*choices[i]) : "");
            }
        }
    }
    if (!any) {
        // An event without a choice would leave the panel stuck: it ends as nothing happened.
        GameLog::Error(NAME, Format("ShowChoices():event {0} has no choice", e.ID));
        ClearEventModels();
        ShowOf(btn_explore, true);
        SetShown(chooseGo.Get(), false);
        phase_ = Phase::Idle;
        UIHelp::ShowTip(PopTipsType::NothingHappend, std::nullopt, tipHeight);
        Forget();
    }
}

// Takes the answer, clears the stage, then resolves the outcome. Forget has to follow Resolve,
// which still reads the event type, the worker and the collection.
void UIExploreLayer::PressChoice(int iIndex) {
    if (phase_ != Phase::Shown || !eventData || iIndex < 1 || iIndex > 3) {
        return;  // one answer per event
    }
    // The references to choice, outcome and prompt below point into this copy, so they do not
    // depend on eventData staying set.
    const EntityData_ExplorerEventsCfg e = *eventData;
    const std::string& choice = iIndex == 1 ? e.Choice1 : (iIndex == 2 ? e.Choice2 : e.Choice3);
    if (choice.empty()) {
        return;
    }
    // Set before the outcome is handled, so a second press during the same event is ignored.
    phase_ = Phase::Idle;
    const std::string& outcome = iIndex == 1 ? e.Reward1 : (iIndex == 2 ? e.Reward2 : e.Reward3);
    const std::string& prompt = iIndex == 1 ? e.Prompt1 : (iIndex == 2 ? e.Prompt2 : e.Prompt3);
    ClearEventModels();
    ShowOf(btn_explore, true);
    if (engine::SceneCamera* camera = camera_.Get()) {
        // The tween is stopped before the camera is put back; if still running, it would move the
        // camera away again.
        engine::TweenManager::Instance().Kill(kCameraTween);
        camera->GetTransform()->SetPosition(cameraPos_);
    }
    SetShown(chooseGo.Get(), false);
    QelSdkEvent payload;
    // Joins the event id and the whole outcome text: event 7 with outcome "5:30;6:70" is logged as
    // "7_answerId5:30;6:70".
    payload.type = std::to_string(e.ID) + "_answerId" + outcome;
    QelSdk::logEvent("explore_answer_click", payload);
    EventListenerManager::Instance().Trigger(ListenerType::OnExploreFinish);
    Resolve(outcome, Text(prompt));
    Forget();
}

// Goes from outcome text to a drawn bundle, from the bundle to a list of items, and from there to
// a toast. An empty outcome shows the choice's own prompt instead; a bundle without HP shows only
// its message.
void UIExploreLayer::Resolve(const std::string& iOutcome, const std::string& iFailText) {
    if (iOutcome.empty()) {
        GameLog::Warning(NAME, "没有奖励");
        const int type = eventData ? eventData->Type : 0;
        UIHelp::ShowTip(type >= 1 && type <= 3 ? WithNickName(iFailText) : iFailText, tipHeight);
        return;
    }
    // Both an empty draw and a drawn id of -1 mean that nothing happens. Any other id without a
    // bundle row is logged and ends in the same tip.
    const std::optional<int> drawn = DrawBundle(ParseOutcome(iOutcome));
    const auto bundle = drawn && *drawn != -1
                            ? EntityData_ItemBundleCfgMgr::Instance().GetDataByID(*drawn)
                            : nullptr;
    if (drawn && *drawn != -1 && bundle == nullptr) {
        GameLog::Error(NAME,
                       Format("Resolve():no item bundle row {0} in \"{1}\"", *drawn, iOutcome));
    }
    if (bundle == nullptr) {
        UIHelp::ShowTip(PopTipsType::NothingHappend, std::nullopt, tipHeight);
        return;
    }
    std::string message = Text(bundle->Prompt);
    if (bundle->HP.empty()) {
        if (bundle->Prompt.empty() || message.empty()) {
            message = "There is nothing happend.";
        }
        UIHelp::ShowTip(WithNickName(message), tipHeight);
        return;
    }
    const std::vector<HpItem> items = ParseHp(bundle->HP);
    // Only the value 1 gives; any other value takes the listed items away.
    const bool gain = bundle->GetOrLose == 1;
    std::vector<RewardDropInfo> list;
    if (gain) {
        if (!BuildRewards(items, true, list)) {
            return;  // names a worker or collection that is not shown
        }
    } else {
        // What CostReward took is what the list shows.
        for (const HpItem& item : items) {
            const auto row = item.itemId >= 0
                                 ? EntityData_ItemCfgMgr::Instance().GetDataByID(item.itemId)
                                 : nullptr;
            if (row == nullptr) {
                GameLog::Error(NAME, Format("Resolve():no item row {0} to take", item.itemId));
                continue;
            }
            RewardDropInfo r;
            r.entity_id = item.itemId;
            r.type = static_cast<RewardType>(row->Type);
            r.num = RewardController::CostReward(std::to_string(item.itemId), item.value);
            list.push_back(r);
        }
    }
    RewardDropInfo tip;
    tip.type = RewardType::Tips;
    tip.num = WithNickName(message);
    // The message goes to the front of the list before the collection is searched for, so the
    // index taken below already counts it.
    list.insert(list.begin(), tip);
    if (!gain) {
        ShowToast(std::move(list), false);
        return;
    }
    // A collection is shown in its own panel first and the toast follows when that closes. Only
    // the first collection in the list gets this treatment.
    const auto collection = std::find_if(list.begin(), list.end(), [](const RewardDropInfo& r) {
        return r.type == RewardType::Collection;
    });
    if (collection == list.end()) {
        ShowToast(std::move(list), true);
        return;
    }
    auto data = std::make_shared<UICollectionDropData>();
    data->DropInfo = *collection;
    data->AutoUpdate = false;
    // The list pays the panel's record: tripled when the player watched the video.
    const auto at = static_cast<std::size_t>(collection - list.begin());
    // The data object owns OnClosed, so a shared pointer captured in it would keep the object
    // alive through itself. The callback captures no layer either and can run after this panel is
    // gone.
    const std::weak_ptr<UICollectionDropData> shown = data;
    data->OnClosed = [list, at, shown]() mutable {
        if (auto drop = shown.lock()) {
            // An index is used because the callback owns a copy of the list, into which the
            // iterator found above does not point.
            list[at] = drop->DropInfo;
        }
        ShowToast(list, true);
    };
    UIMgr::OpenPanel<UICollectionDrop>(PanelLevel::Const, data);
}

// Turns parsed items into reward entries. An unknown item row is logged and skipped, but a worker
// or collection id that is not set returns false; oList may then be partly filled, and Resolve
// discards it.
bool UIExploreLayer::BuildRewards(const std::vector<HpItem>& iItems, bool iGain,
                                  std::vector<RewardDropInfo>& oList) const {
    for (const HpItem& item : iItems) {
        RewardDropInfo r;
        r.num = item.value;
        // A negative item id stands for the worker of this event: "-1:1" becomes a worker reward
        // with manId as its entity.
        if (item.itemId < 0) {
            r.type = RewardType::WorkMan;
            r.entity_id = manId;
        } else if (item.itemId == kCollectionItemId) {
            r.type = RewardType::Collection;
            r.entity_id = collectionId;
        } else {
            const auto row = EntityData_ItemCfgMgr::Instance().GetDataByID(item.itemId);
            if (row == nullptr) {
                GameLog::Error(NAME, Format("BuildRewards():no item row {0}", item.itemId));
                continue;
            }
            r.type = static_cast<RewardType>(row->Type);
            r.entity_id = item.itemId;
        }
        if (r.entity_id < 0) {
            return false;
        }
        // For gold the listed number is not the amount itself but the argument of getWorkEarning.
        // The income is then raised by the collection buff: an income of 1000 with a buff of 0.25
        // is multiplied by 1.25.
        if (r.type == RewardType::Gold && iGain) {
            const std::string income =
                EarningController::Instance().getWorkEarning(std::stoll(item.value));
            const float buff =
                EarningController::Instance().GetCollectionBuff(CollectionBuffType::goldInExplore);
            r.num = NumberUtil::MulFactorFloor(income, 1.0 + static_cast<double>(buff));
        }
        oList.push_back(r);
    }
    return true;
}

// Puts the worker's nickname into the text's placeholder. Without a worker or its row the text
// comes back unchanged, so manId must be set before the call and cleared only after it.
std::string UIExploreLayer::WithNickName(const std::string& iText) const {
    if (manId < 0) {
        return iText;
    }
    const auto man = EntityData_ManCfgMgr::Instance().GetDataByID(manId);
    return man != nullptr ? Format(iText, Text(man->NickName)) : iText;
}

// A toast panel that is already open is filled with the new list rather than opened a second time.
void UIExploreLayer::ShowToast(std::vector<RewardDropInfo> iList, bool iGain) {
    if (auto* open = UIMgr::GetPanel<UIToastRewardLayer>()) {
        open->initList(iList, iGain);
        return;
    }
    auto data = std::make_shared<UIToastRewardLayerData>();
    data->datas = std::move(iList);
    data->isAdd = iGain;
    UIMgr::OpenPanel<UIToastRewardLayer>(PanelLevel::PopUI, data);
}

void UIExploreLayer::ClearEventModels() {
    // The collection and worker models hang under the event model, so they go first and the parent
    // last. Tweens on each transform are stopped before its object is destroyed, as the floating
    // sequence would otherwise run on.
    for (engine::Handle<engine::GameObject>* h : {&collectionModel, &manModel, &eventModel}) {
        if (engine::GameObject* go = h->Get()) {
            engine::TweenManager::Instance().KillTarget(&go->GetTransform());
            engine::Destroy(go);
        }
        *h = nullptr;
    }
}

// The value -1 marks a worker or collection as not set, which PlaceWorker, WithNickName and
// BuildRewards test for; a stale id would carry over into the next event.
void UIExploreLayer::Forget() {
    eventData.reset();
    manId = -1;
    collectionId = -1;
    manState_ = WorkState::Idle;
}

void UIExploreLayer::OnClose() {
    // Closed through the panel manager (not torn down with the scene): the island's music
    // comes back and the toast list goes with the panel.
    HouseController::canChangeMusic = true;
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->ChangeBGM();
    }
    UIMgr::ClosePanel(UIToastRewardLayer::NAME);
}

// Undoes what OnOpen and LoadScene set up. It must work at any stage, even before the scene has
// loaded, so each object is tested first.
void UIExploreLayer::OnDestroy() {
    closed_ = true;
    HouseController::canChangeMusic = true;
    Panel::OnDestroy();
    if (sceneLoader_) {
        engine::AssetLoader::Recycle(std::move(sceneLoader_));
    }
    if (modelLoader_) {
        engine::AssetLoader::Recycle(std::move(modelLoader_));
    }
    // The image and the camera let go of the texture before it is released, so that neither still
    // refers to a texture returned to the temporary pool.
    if (engine::ui::RawImage* raw = rawImg_content.Get()) {
        raw->SetRenderTexture(nullptr);
    }
    if (engine::SceneCamera* camera = camera_.Get()) {
        camera->SetTargetTexture(nullptr);
    }
    if (engine::RenderTexture* texture = renderTexture.Get()) {
        engine::RenderTexture::ReleaseTemporary(texture);
    }
    renderTexture = nullptr;
    // The camera belongs to the explore scene, so its tween is stopped before that scene is
    // destroyed below.
    engine::TweenManager::Instance().Kill(kCameraTween);
    ClearEventModels();
    if (engine::GameObject* go = exploreGo.Get()) {
        engine::Destroy(go);
    }
    exploreGo = nullptr;
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.Trigger(ListenerType::HideWorldScene, {EventArg(true)});
    bus.Trigger(ListenerType::OnChangeTopLayerExplore, {EventArg(false)});
    // Stops a walk, the dots or the delayed idle still waiting, so none of them resumes on a
    // closed panel.
    StopAllRoutines();
    dotsRunning_ = false;
    phase_ = Phase::Idle;
}

}  // namespace hx
