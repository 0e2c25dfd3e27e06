/*
 * Lets cut-scene clips open dialogs, wait for bus events and raise them. Clips never touch the
 * director: they raise the open and close events, and whoever listens, such as TimeLine2UiControl,
 * pauses and resumes. Dialog and wait clips keep flags so that each open event they raise is
 * paired with one close when the dialog or awaited event ends the hold. RegisterTimeLineTracks
 * makes the kinds known to the engine.
 */
#include "core/TimeLineTracks.h"

#include <memory>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/UIMgr.h"
#include "engine/anim/TimelineAsset.h"
#include "engine/anim/TrackKindRegistry.h"
#include "progression/GuideManager.h"
#include "ui/UIDialogLayer.h"
#include "workers/Player.h"
#include "workers/WorkersFactory.h"

namespace hx {

namespace {

// The first two strings must match those TimeLine2UiControl subscribes to: open pauses its
// director, close plays it.
constexpr const char* kOpen = "OpenTimeLineDialog";
constexpr const char* kClose = "CloseTimeLineDialog";
constexpr const char* kDialogClose = "OnDialogClose";
constexpr const char* kGameStart = "gamestart";

void Raise(const std::string& iEvent) {
    EventListenerManager::Instance().Trigger(iEvent);
}

// The clip's last processed frame: the time has reached its end.
bool LastFrame(const engine::ClipContext& iContext) {
    // A missing clip counts as ended, so a wait for the panel cannot go on without limit.
    return iContext.clip == nullptr || iContext.time >= iContext.clip->End();
}

}  // namespace

// ---------------------------------------------------------------------------------------------
// Dialog clips

DialogPlayBehaviour::~DialogPlayBehaviour() {
    // The bus callback captures this, so it must not outlast the object, even if OnDestroy was not
    // called.
    EventListenerManager::Instance().RemoveEventListener(this);
}

void DialogPlayBehaviour::OnClipStart(const engine::ClipContext&) {
    // A restarted clip must not open the panel again while it waits or holds, nor after it has
    // been shown.
    if (showed || _waitingForPanel || _holding) {
        return;
    }
    auto data = std::make_shared<UIDialogLayerData>();
    data->sentenceList = textList;
    EventListenerManager::Instance().AddEventListener(
        kDialogClose, this, EventListenerManager::Callback([this] { OnDialogClose(); }));
    UIMgr::OpenPanel(kPanel, data, PanelLevel::Forward);
    isShowingSentence = true;
    _waitingForPanel = true;
    if (UIMgr::GetPanel(kPanel) != nullptr) {
        // Opened at once: the cut-scene holds now.
        _waitingForPanel = false;
        _holding = true;
        Raise(kOpen);
    }
}

void DialogPlayBehaviour::ProcessFrame(const engine::ClipContext& iContext) {
    // While this wait lasts the cut-scene keeps running, so the clip can reach its end before the
    // panel exists; it then gives up instead of holding later.
    if (_waitingForPanel) {
        // The cut-scene holds only once the panel is open (it loads on later frames).
        if (UIMgr::GetPanel(kPanel) != nullptr) {
            _waitingForPanel = false;
            _holding = true;
            Raise(kOpen);
        } else if (LastFrame(iContext)) {
            GiveUp("the dialog panel did not open");
        }
        return;
    }
    if (isShowingSentence) {
        isShowingSentence = UIMgr::GetPanel(kPanel) != nullptr;
    }
}

void DialogPlayBehaviour::OnDestroy(const engine::ClipContext&) {
    if (_waitingForPanel) {
        GiveUp("the cut-scene ended before the dialog panel opened");
    }
    EventListenerManager::Instance().RemoveEventListener(this);
}

// Ends a wait that never became a hold. No close event is raised because no open event was, and
// showed keeps a later start from trying again.
void DialogPlayBehaviour::GiveUp(const std::string& iWhy) {
    GameLog::Error("DialogPlayBehaviour", iWhy + "; the cut-scene plays on");
    _waitingForPanel = false;
    isShowingSentence = false;
    showed = true;
    EventListenerManager::Instance().RemoveEventListener(this);
}

void DialogPlayBehaviour::OnDialogClose() {
    showed = true;
    isShowingSentence = false;
    _waitingForPanel = false;
    EventListenerManager::Instance().RemoveEventListener(this);
    // The close event answers an open event only. A dialog closed while the panel was still
    // awaited ends the wait without resuming anything.
    if (_holding) {
        _holding = false;
        Raise(kClose);
    }
}

// ---------------------------------------------------------------------------------------------
// Wait-event clips

WaitEventBehaviour::~WaitEventBehaviour() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

// Listening begins at creation rather than at clip start, so an event that comes early is
// remembered in IsEventHappen.
void WaitEventBehaviour::OnCreate(const engine::ClipContext&) {
    IsEventHappen = false;
    isPause = false;
    if (Event.empty()) {
        GameLog::Warning("WaitEventBehaviour", "a wait clip names no event; it is skipped");
        // OnClipStart returns at once when this is set, so a clip without an event cannot stop the
        // cut-scene for good.
        isShowed = true;  // never holds
        return;
    }
    EventListenerManager::Instance().AddEventListener(
        Event, this, EventListenerManager::Callback([this] { OnEvent(); }));
}

void WaitEventBehaviour::OnClipStart(const engine::ClipContext&) {
    if (isShowed || isPause) {
        return;
    }
    isPause = true;
    isShowed = true;
    Raise(kOpen);
    // Both events are still raised here, open and then close, so listeners see a complete pair.
    if (IsEventHappen) {
        // The event came before the clip: the hold ends at once.
        Release();
    }
}

void WaitEventBehaviour::ProcessFrame(const engine::ClipContext&) {
    // OnEvent normally releases the hold itself; this catches a hold still on although
    // IsEventHappen is set.
    if (isPause && IsEventHappen) {
        Release();
    }
}

void WaitEventBehaviour::OnEvent() {
    if (IsEventHappen) {
        return;  // only the first counts
    }
    IsEventHappen = true;
    if (!isPause) {
        return;
    }
    Release();
    GuideManager& guide = GuideManager::Instance();
    // Reached only when the event ended a running hold; an early event returns above. The guide
    // step is completed only if step 3 is next, so no step is skipped.
    if (guide.IsPlayingModule(kGameStart) && guide.GetNextStep(kGameStart) == 3) {
        guide.CompleteStep(kGameStart, 3);
    }
}

void WaitEventBehaviour::Release() {
    isPause = false;
    Raise(kClose);
}

void WaitEventBehaviour::OnDestroy(const engine::ClipContext&) {
    EventListenerManager::Instance().RemoveEventListener(this);
}

// ---------------------------------------------------------------------------------------------
// Trigger-event clips

void TrigEventBehaviour::OnClipStart(const engine::ClipContext&) {
    if (Event.empty()) {
        GameLog::Warning("TrigEventBehaviour", "a trigger clip names no event; it is skipped");
        return;
    }
    Trigger();
    // These two names also act directly on the player, after the bus event has been raised.
    if (Event == "PlayerSetTrue" || Event == "PlayerSetFalse") {
        if (Player* player = WorkersFactory::Instance().Player.Get()) {
            player->SetPlayerVisiable(Event == "PlayerSetTrue");
        }
    }
}

void TrigEventBehaviour::OnDestroy(const engine::ClipContext&) {
    // Runs for every trigger clip, whatever its event, so a clip that hid the player does not
    // leave it hidden after the cut-scene.
    if (Player* player = WorkersFactory::Instance().Player.Get()) {
        player->SetPlayerVisiable(true);
    }
    // Raises the event once more at the end; Trigger does not repeat the visibility change made in
    // OnClipStart.
    if (isDestroyTrig && !Event.empty()) {
        Trigger();
    }
}

void TrigEventBehaviour::Trigger() {
    Raise(Event);
}

// ---------------------------------------------------------------------------------------------

void TestTrackBehaviour::PlayDialog(const std::string& iContent) {
    GameLog::Error("TestTrack", iContent);
}

void RegisterTimeLineTracks() {
    engine::TrackKindRegistry& registry = engine::TrackKindRegistry::Instance();
    // The pointer argument only carries the type T and is never read. Looking the kind up first
    // makes repeated calls harmless.
    auto once = [&registry]<class T>(const char* iKind, T*) {
        if (registry.Find(iKind) == nullptr) {
            registry.Register<T>(iKind);
        }
    };
    once(DialogPlayBehaviour::kTrack, static_cast<DialogPlayBehaviour*>(nullptr));
    once(WaitEventBehaviour::kTrack, static_cast<WaitEventBehaviour*>(nullptr));
    once(TrigEventBehaviour::kTrack, static_cast<TrigEventBehaviour*>(nullptr));
    once(TestTrackBehaviour::kTrack, static_cast<TestTrackBehaviour*>(nullptr));
    once(TestControlTrackBehaviour::kTrack, static_cast<TestControlTrackBehaviour*>(nullptr));
}

}  // namespace hx
