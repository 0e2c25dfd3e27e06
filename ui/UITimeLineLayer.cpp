/*
 * Runs a queue of cut scenes through one raw image. OnOpen takes the list, LoadTimeline requests
 * an entry, OnTimelineLoaded instantiates it and the InitTimeline routine waits for its texture
 * before starting the director. Update notices the end of the playback and OnTimelineEnd moves on
 * to the next entry or closes the panel. Scene objects are held through handles and looked up
 * again when needed, because they can disappear while a load or a routine is waiting. OnClose and
 * OnDestroy share the clean-up, so that a skipped cut scene also gives everything back.
 */
#include "ui/UITimeLineLayer.h"

#include <vector>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/TimeLine2UiControl.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Director.h"
#include "engine/assets/AssetLoader.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Graphic.h"
#include "ui/LoadedTemplate.h"

namespace hx {

namespace {

constexpr const char* kMergeLayer = "UIMergeLayer";
constexpr const char* kLoadingPanel = "UILoading";

// The flag is passed on as the wanted visibility, despite the event's name: false goes out when
// the opening starts, true when an entry ends and when the panel is destroyed.
void ShowBuildScene(bool iShow) {
    EventListenerManager::Instance().Trigger(ListenerType::HideBuildScene, {EventArg(iShow)});
}

// The loaded template made at the scene's root; null with an error line when it did not load
// or read.
engine::GameObject* MakeInstance(bool iOk, const engine::AssetPtr& iAsset, engine::Scene& iScene,
                                 const std::string& iWhat) {
    return InstantiateLoaded(iOk, iAsset, iScene, nullptr, UITimeLineLayer::NAME, iWhat);
}

}  // namespace

// "A;B" gives "A" and "B", "A;" gives "A" and an empty name, and an empty parameter gives one
// empty name. The list is therefore never empty here; LoadTimeline skips the empty names.
std::shared_ptr<UITimeLineLayerData> UITimeLineLayerData::FromParam(const std::string& iParam) {
    auto data = std::make_shared<UITimeLineLayerData>();
    data->TimelineGoName = iParam;
    std::size_t from = 0;
    while (true) {
        const std::size_t at = iParam.find(';', from);
        // For the last part at is npos, so the count is huge and substr cuts it at the end of the
        // string. A from equal to the length is still valid and yields an empty part.
        data->TimeLineGoList.push_back(iParam.substr(from, at - from));
        if (at == std::string::npos) {
            break;
        }
        from = at + 1;
    }
    return data;
}

// The handle is typed to the base component, since the control is only forward-declared in the
// header. The downcast holds because InitTimeline stores nothing but a TimeLine2UiControl in it.
TimeLine2UiControl* UITimeLineLayer::Control() const {
    return static_cast<TimeLine2UiControl*>(timelineControl.Get());
}

void UITimeLineLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    timelineView = BindChild<engine::ui::RawImage>(root, "rawImg_timeline");
    btn_next = BindChild<engine::ui::Button>(root, "btn_next");
    mResLoad = engine::AssetLoader::Allocate();
}

void UITimeLineLayer::OnOpen(const UIDataPtr& iData) {
    // Remembered before closing, so that OnClose reopens the merge layer only if it was there at
    // the start.
    needResumeMergeUi = UIMgr::GetPanel(kMergeLayer) != nullptr;
    if (needResumeMergeUi) {
        UIMgr::ClosePanel(kMergeLayer);
    }
    timeLineIndex = 0;
    if (engine::ui::RawImage* view = timelineView.Get()) {
        // Fully transparent until InitTimeline has a texture to show; otherwise a blank image
        // would cover the screen during the load.
        view->SetColour(glm::vec4(1.0f, 1.0f, 1.0f, 0.0f));
    }
    // A missing record or one of another type ends up as an empty list, which closes the panel
    // below.
    auto data = std::dynamic_pointer_cast<UITimeLineLayerData>(iData);
    _list = data != nullptr ? data->TimeLineGoList : std::vector<std::string>();
    if (engine::ui::Button* next = btn_next.Get()) {
        next->GetTransform()->SetAsLastSibling();
        UIHelp::OnBtnClick(next, [this] { PressNext(); });
    }
    if (_list.empty()) {
        GameLog::Warning(NAME, "OnOpen(): no cut scene to play");
        CloseSelf();
        return;
    }
    LoadTimeline(_list[0]);
}

void UITimeLineLayer::LoadTimeline(const std::string& iName) {
    IsPlaying = false;
    if (iName.empty()) {
        GameLog::Warning(NAME, "LoadTimeline(): entry " + std::to_string(timeLineIndex) +
                                   " names no cut scene; skipped");
        OnTimelineEnd();
        return;
    }
    // Ends routines still waiting for the previous entry. The id is cleared with them, so that
    // OnTimelineLoaded does not try to stop a routine that is already gone.
    StopAllRoutines();
    InitTimelineCor = {};
    if (iName == kOpening) {
        StartRoutine(LoadWorldScene());
    }
    // The load can finish after the panel is destroyed. The handle is checked first, and this is
    // used only while it is still live.
    const engine::Handle<engine::Component> self(this);
    mResLoad->Add(kBundle, iName, [self, this, iName](bool ok, const engine::AssetPtr& asset) {
        if (self.Get() != nullptr) {
            OnTimelineLoaded(iName, ok, asset);
        }
    });
    mResLoad->LoadAsync();
}

engine::Routine UITimeLineLayer::LoadWorldScene() {
    co_await engine::EndOfFrame{};
    // A world object that is still alive is kept, so playing the opening again does not make a
    // second one.
    if (worldGO.Get() != nullptr) {
        co_return;
    }
    engine::AssetPtr asset = mResLoad->Load(kBundle, kWorldScene);
    worldGO = MakeInstance(asset != nullptr, asset, GetGameObject()->GetScene(),
                           std::string("LoadWorldScene():") + kWorldScene);
}

void UITimeLineLayer::OnTimelineLoaded(const std::string& iName, bool iOk,
                                       const engine::AssetPtr& iAsset) {
    engine::GameObject* instance =
        MakeInstance(iOk, iAsset, GetGameObject()->GetScene(), "LoadTimeline():cut scene " + iName);
    if (instance == nullptr) {
        // Nothing to show: the entry counts as played, so the tutorial never waits on it.
        OnTimelineEnd();
        return;
    }
    if (engine::SceneCamera* main = engine::SceneCamera::Main()) {
        engine::Animator* animator = main->GetGameObject()->GetComponent<engine::Animator>();
        // Only an animator that was running is stopped and remembered. One that was already off
        // stays off after OnDestroy, and a second cut scene, finding it disabled, leaves the
        // handle from the first in place.
        if (animator != nullptr && animator->IsEnabled()) {
            animator->SetEnabled(false);
            _cameraAnimator = animator;
        }
    }
    // InitTimeline compares this name with kOpening to decide about the world scene and the house,
    // so it must be the plain entry name.
    instance->SetName(iName);
    if (InitTimelineCor) {
        StopRoutine(InitTimelineCor);
    }
    timelineGO = instance;
    // The director waits for the set-up, whatever its template says.
    if (engine::Director* director = instance->GetComponent<engine::Director>()) {
        director->SetPlayOnAwake(false);
    }
    InitTimelineCor = StartRoutine(InitTimeline(engine::Handle<engine::GameObject>(instance)));
}

// Takes the order of the nearest canvas at or above the panel, or 0 without one, then walks the
// whole instance with a stack. With a panel order of 10, canvases at 10 or 15 drop to 9 while one
// at 4 stays as it is.
void UITimeLineLayer::KeepUnderPanel(engine::GameObject& iInstance) {
    const engine::ui::Canvas* own = nullptr;
    for (engine::Transform* t = GetTransform(); t != nullptr && own == nullptr; t = t->Parent()) {
        own = t->GetGameObject().GetComponent<engine::ui::Canvas>();
    }
    const int panelOrder = own != nullptr ? own->EffectiveSortingOrder() : 0;
    std::vector<engine::Transform*> pending{&iInstance.GetTransform()};
    while (!pending.empty()) {
        engine::Transform* t = pending.back();
        pending.pop_back();
        engine::GameObject& go = t->GetGameObject();
        if (auto* canvas = go.GetComponent<engine::ui::Canvas>();
            canvas != nullptr && canvas->EffectiveSortingOrder() >= panelOrder) {
            canvas->SetOverrideSorting(true);
            canvas->SetSortingOrder(panelOrder - 1);
        }
        for (std::size_t i = 0; i < go.ComponentCount(); ++i) {
            if (auto* graphic = dynamic_cast<engine::ui::Graphic*>(go.ComponentAt(i))) {
                graphic->SetRaycastTarget(false);
            }
        }
        for (std::size_t i = 0; i < t->ChildCount(); ++i) {
            pending.push_back(t->GetChild(i));
        }
    }
}

// Goes through the control rather than timelineGO, because by the time InitTimeline calls this
// timelineGO already points at the new instance. The handle is emptied before the object is
// destroyed.
void UITimeLineLayer::DestroyControlObject() {
    if (TimeLine2UiControl* control = Control()) {
        engine::GameObject* object = control->GetGameObject();
        timelineControl.Reset();
        object->GetScene().Destroy(object);
    }
}

// The handle is taken by value, so it lives in the routine's frame across the waits and shows
// whether the instance still exists.
engine::Routine UITimeLineLayer::InitTimeline(engine::Handle<engine::GameObject> iInstance) {
    engine::GameObject* instance = iInstance.Get();
    if (instance == nullptr) {
        co_return;
    }
    // Control() still belongs to the previous entry here; the new one is stored further down. The
    // old picture therefore stays up until its successor has been loaded.
    if (Control() != nullptr) {
        // The cut scene before this one goes; the world scene stays only behind the opening.
        if (instance->Name() != kOpening) {
            if (engine::GameObject* world = worldGO.Get()) {
                world->GetScene().Destroy(world);
                worldGO.Reset();
            }
        }
        DestroyControlObject();
    }
    TimeLine2UiControl* control = instance->GetComponent<TimeLine2UiControl>();
    if (control == nullptr) {
        GameLog::Error(NAME, "InitTimeline(): cut scene " + instance->Name() +
                                 " has no TimeLine2UiControl; skipped");
        instance->GetScene().Destroy(instance);
        timelineGO.Reset();
        OnTimelineEnd();
        co_return;
    }
    timelineControl = control;
    KeepUnderPanel(*instance);
    engine::Director* director = control->TimelineDirector.Get();
    if (director != nullptr) {
        // Held until the texture is connected and the loading panel is gone, so the beginning of
        // the cut scene is not missed.
        director->Stop();
    }
    // The control makes its texture in its first frame.
    // Named, so that the predicate lives in the routine's frame while it waits.
    engine::Until textureMade{[iInstance, this] {
        TimeLine2UiControl* c = Control();
        // A vanished instance or control also ends the wait, which would otherwise never finish;
        // the check after it then leaves the routine.
        return iInstance.Get() == nullptr || c == nullptr || c->Texture() != nullptr;
    }};
    co_await textureMade;
    // Fetched again, because the pointer from before the wait may no longer be valid.
    control = Control();
    if (iInstance.Get() == nullptr || control == nullptr) {
        co_return;
    }
    if (engine::ui::RawImage* view = timelineView.Get()) {
        view->SetRenderTexture(control->Texture());
        if (const engine::ui::RawImage* own = control->TimeLineRawImg.Get()) {
            view->SetColour(own->Colour());
        }
    }
    engine::Until loadingGone{[] { return UIMgr::GetPanel(kLoadingPanel) == nullptr; }};
    co_await loadingGone;
    director = control->TimelineDirector.Get();
    if (director != nullptr) {
        director->SetWrapMode(engine::Director::WrapMode::Hold);
        director->Play();
    }
    // Set last, since Update takes a missing or finished director as the end of the entry and must
    // not judge one that has not been started.
    IsPlaying = true;
    if (instance->Name() == kOpening) {
        ShowBuildScene(false);
    }
}

// An entry without a director ends at the first update after IsPlaying is set, so it cannot block
// the queue.
void UITimeLineLayer::Update() {
    TimeLine2UiControl* control = Control();
    if (!IsPlaying || control == nullptr) {
        return;
    }
    const engine::Director* director = control->TimelineDirector.Get();
    if (director == nullptr || director->Time() >= director->Duration()) {
        OnTimelineEnd();
    }
}

// Copies the colour every frame, so fades on the cut scene's own image show on the panel's view.
// The skip button is raised and activated again every frame too, even while nothing plays.
void UITimeLineLayer::LateUpdate() {
    if (TimeLine2UiControl* control = Control()) {
        const engine::ui::RawImage* own = control->TimeLineRawImg.Get();
        engine::ui::RawImage* view = timelineView.Get();
        if (own != nullptr && view != nullptr) {
            view->SetColour(own->Colour());
        }
    }
    if (engine::ui::Button* next = btn_next.Get()) {
        next->GetTransform()->SetAsLastSibling();
        next->GetGameObject()->SetActive(true);
    }
}

// IsPlaying drops first, so Update cannot end the same entry twice. With two entries the index
// goes from 0 to 1 and loads the second, then from 1 to 2 and closes.
void UITimeLineLayer::OnTimelineEnd() {
    IsPlaying = false;
    ++timeLineIndex;
    if (timeLineIndex < static_cast<int>(_list.size())) {
        LoadTimeline(_list[static_cast<std::size_t>(timeLineIndex)]);
    } else {
        CloseSelf();
    }
    // Uses no member, so it may follow CloseSelf(). It runs after every entry, which brings the
    // house back once the opening is over.
    ShowBuildScene(true);
}

void UITimeLineLayer::OnClose() {
    IsPlaying = false;
    if (engine::ui::RawImage* view = timelineView.Get()) {
        // The texture comes from the control, so the view lets go of it before the control's
        // object is destroyed.
        view->SetRenderTexture(nullptr);
    }
    DestroyControlObject();
    if (needResumeMergeUi) {
        needResumeMergeUi = false;
        UIMgr::OpenPanel(kMergeLayer, PanelLevel::Common);
    }
}

void UITimeLineLayer::OnDestroy() {
    Panel::OnDestroy();
    // Must come before the loader is recycled, because LoadWorldScene loads through it after its
    // wait.
    StopAllRoutines();
    if (mResLoad) {
        engine::AssetLoader::Recycle(std::move(mResLoad));
    }
    // Catches an instance that was created but whose InitTimeline had not yet stored its control,
    // which OnClose therefore could not find.
    if (engine::GameObject* go = timelineGO.Get()) {
        go->GetScene().Destroy(go);
    }
    // The skip button closes the panel without passing through OnTimelineEnd, so a house hidden by
    // the opening is shown again here.
    ShowBuildScene(true);
    if (engine::GameObject* world = worldGO.Get()) {
        world->GetScene().Destroy(world);
    }
    if (engine::Animator* animator = _cameraAnimator.Get()) {
        animator->SetEnabled(true);
    }
}

}  // namespace hx
