/*
 * Runs a queue of sentences through a coroutine that waits on a flag, and keeps the dialog box out
 * of the way of the tutorial's pointer. OnOpen loads the queue and starts SentenceSequence; the
 * continue button calls nextSentence, which sets canClose and so lets the coroutine go on to the
 * next entry or to the close. Beside that, ShowAni can hold the panel back for the length of its
 * opening clip, and LateUpdate checks the box's place.
 */
#include "ui/UIDialogLayer.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/TextTyper.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "engine/anim/Animator.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "progression/UIGuideLayer.h"

namespace hx {

namespace {

float GameSeconds() {
    return static_cast<float>(engine::Time::Current().TimeSinceStart());
}

}  // namespace

void UIDialogLayer::InitUI(const UIDataPtr&) {
    UIHelp::EnsureSprites("Guide", "Texture/Guide/dialogIcon");
    engine::GameObject& self = *GetGameObject();
    if (engine::Transform* found = self.GetTransform().Find("dialogRoot/normalDialog")) {
        normalDialog = &found->GetGameObject();
    } else {
        GameLog::Error(NAME, "layout has no dialogRoot/normalDialog");
    }
    img_dialogIcon = BindChild<engine::ui::Image>(self, "dialogRoot/normalDialog/img_dialogIcon");
    txt_dialog = BindChild<engine::ui::Text>(self, "dialogRoot/normalDialog/txt_dialog");
    btn_continue = BindChild<engine::ui::Button>(self, "btn_continue");
    _animator = self.GetComponent<engine::Animator>();
}

void UIDialogLayer::LateUpdate() {
    KeepClearOfPointer();
}

void UIDialogLayer::KeepClearOfPointer() {
    engine::Transform* root = GetGameObject()->GetTransform().Find("dialogRoot");
    auto* rect =
        root != nullptr ? root->GetGameObject().GetComponent<engine::ui::RectTransform>() : nullptr;
    if (rect == nullptr) {
        return;
    }
    auto* guide = UIMgr::GetPanel<UIGuideLayer>();
    const std::optional<engine::ui::Rect> pointer =
        guide != nullptr ? guide->ClickScreenRect() : std::nullopt;
    // The box's place at the bottom (as the layout has it), in screen pixels: the canvas scale
    // times the layout's offsets from the bottom edge.
    const engine::ui::Rect now = rect->ScreenRect();
    // Screen height over layout height gives the canvas scale; a box without height falls back to
    // 1 instead of dividing by zero.
    const float scale = rect->GetRect().height > 0.0f ? now.height / rect->GetRect().height : 1.0f;
    // The lower edge lies at 210 - 150 = 60 layout units, so at scale 2 the area starts at 120
    // pixels and is 600 high. The pointer is tested against this place even while the box stands
    // at the top; testing the box's current place would end the overlap after the move and send it
    // back down.
    const engine::ui::Rect bottom{now.x, (kBottomCentre - kHeight * 0.5f) * scale, now.width,
                                  kHeight * scale};
    const bool top = pointer.has_value() && pointer->Overlaps(bottom);
    if (top == _atTop) {
        return;
    }
    _atTop = top;
    if (top) {
        // Below the top bar and its house strip.
        rect->SetAnchorMin({0.0f, 1.0f});
        rect->SetAnchorMax({1.0f, 1.0f});
        // Measured from the top edge, downwards is negative: the centre lies 380 units below it,
        // so the box spans 230 to 530.
        rect->SetAnchoredPosition({0.0f, -kTopCentre});
    } else {
        rect->SetAnchorMin({0.0f, 0.0f});
        rect->SetAnchorMax({1.0f, 0.0f});
        rect->SetAnchoredPosition({0.0f, kBottomCentre});
    }
}

void UIDialogLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIDialogLayerData>(iData);
    if (data == nullptr) {
        data = std::make_shared<UIDialogLayerData>();
        _data = data;
    }
    // The queue is a copy, so AddSentence extends this panel's list and leaves the opener's record
    // as it was.
    sentenceList = data->sentenceList;
    sentenceIndex = 0;
    if (!data->sentence.empty() && sentenceList.empty()) {
        sentenceList.push_back(data->sentence);
    }
    canClose = false;
    isClose = false;
    if (engine::ui::Text* text = txt_dialog.Get()) {
        TextTyper* typer = text->GetGameObject()->GetOrAddComponent<TextTyper>();
        typer->charsPerSeconds = 0.0f;
        textTyper = typer;
    }
    // The typer's end-of-sentence notice is not needed here: the button moves the queue on.
    EventListenerManager::Instance().AddEventListener(ListenerType::OnTextTyperFinishSentence,
                                                      static_cast<Panel*>(this),
                                                      EventListenerManager::Callback([] {}));
    UIHelp::OnBtnClick(btn_continue.Get(), [this] { nextSentence(); });
    // A sequence left from an earlier opening has to stop first, as two of them would step the
    // same index. This also drops a pending ShowAni wait, so that wait has to be started after
    // this call.
    StopRoutines();
    _sequence = StartRoutine(SentenceSequence());
}

// Shows the entry at sentenceIndex, waits for canClose and steps on. The list's size is read again
// on each pass, so a sentence appended while the last one is on screen still gets its turn. With
// two sentences the index goes 0, 1, 2, and at 2 the panel closes.
engine::Routine UIDialogLayer::SentenceSequence() {
    if (sentenceList.empty()) {
        // Nothing to show: closes once the opening is over (not inside it).
        co_await engine::NextFrame{};
    }
    while (sentenceIndex < static_cast<int>(sentenceList.size())) {
        // Reset for each sentence, or the press that confirmed the previous one would confirm this
        // one too.
        canClose = false;
        if (TextTyper* typer = textTyper.Get()) {
            // The reference is used only before the wait below, since AddSentence can make the
            // vector move its strings while the routine is suspended.
            const std::string& sentence = sentenceList[static_cast<std::size_t>(sentenceIndex)];
            // A localisation key shows its text; any other sentence shows as it is (without the
            // table's warning about a missing key).
            if (Localization::Instance().Table().Has(sentence)) {
                typer->TypeText(sentence);
            } else {
                typer->TypeTextList({sentence});
            }
        }
        if (!canClose) {
            co_await engine::Until{[this] { return canClose; }};
        }
        ++sentenceIndex;
    }
    // Cleared before the close, so that StopRoutines does not try to stop the very routine that is
    // making this call.
    _sequence = {};
    CloseSelf();
}

void UIDialogLayer::nextSentence() {
    // Only the flag is set here; the index is moved by SentenceSequence when it resumes, so
    // several presses before then count as one.
    canClose = true;
    if (TextTyper* typer = textTyper.Get()) {
        typer->Skip();
    }
}

void UIDialogLayer::AddSentence(const std::string& iSentence) {
    if (iSentence.empty()) {
        return;
    }
    sentenceList.push_back(iSentence);
}

bool UIDialogLayer::Showing() {
    UIDialogLayer* dialog = UIMgr::GetPanel<UIDialogLayer>();
    return dialog != nullptr && dialog->GetGameObject()->ActiveSelf();
}

std::string UIDialogLayer::ShownSentence() const {
    return sentenceIndex < static_cast<int>(sentenceList.size())
               ? sentenceList[static_cast<std::size_t>(sentenceIndex)]
               : std::string();
}

void UIDialogLayer::ShowAni() {
    // After a close at 20.0 seconds, a call at 20.4 shows at once, while one at 21.0 waits for the
    // clip. The start value of LastClose lies far in the past, so the first dialog does not count
    // as a quick one.
    if (GameSeconds() - LastClose < kQuickShowSeconds) {
        Show();
        return;
    }
    engine::Animator* animator = _animator.Get();
    const float delay =
        animator != nullptr && animator->HasClip(kClip) ? animator->GetClipLength(kClip) : 0.0f;
    if (delay <= 0.0f) {
        Show();
        return;
    }
    // Out of sight until the delay is over.
    if (GetGameObject() != nullptr) {
        GetGameObject()->SetActive(false);
    }
    if (_showing) {
        StopRoutine(_showing);
    }
    _showing = StartRoutine(ShowAfter(delay));
}

engine::Routine UIDialogLayer::ShowAfter(float iSeconds) {
    co_await engine::Seconds{iSeconds};
    _showing = {};
    Show();
}

void UIDialogLayer::OnShow() {
    canClose = false;
    // CheckGuideStepEnd reads this flag, so a dialog that is hidden and shown again holds the
    // tutorial step once more.
    isClose = false;
    if (engine::Animator* animator = _animator.Get()) {
        animator->Rebind();  // the opening clip plays from its start
    }
}

void UIDialogLayer::OnHide() {
    isClose = true;
}

void UIDialogLayer::OnClose() {
    // Noted before the event goes out, so that a listener opening the next dialog right away is
    // already measured against this close.
    LastClose = GameSeconds();
    isClose = true;
    EventListenerManager::Instance().Trigger(ListenerType::OnDialogClose);
}

void UIDialogLayer::StopRoutines() {
    if (_sequence) {
        StopRoutine(_sequence);
        _sequence = {};
    }
    if (_showing) {
        StopRoutine(_showing);
        _showing = {};
    }
}

void UIDialogLayer::OnDestroy() {
    Panel::OnDestroy();
    StopRoutines();
}

}  // namespace hx
