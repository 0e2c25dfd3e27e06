/*
 * Types sentences onto a label by running one coroutine per sentence. TypeText and TypeTextList
 * stop any running routine, set the queue, and reach Start, which resets the state, takes a new id
 * and launches TypeSentence. That routine passes control to NextInList when it ends, so the queue
 * drains without an outside caller. The skipable flag links the routine with Skip: it is true
 * while a complete sentence waits to be announced.
 */
#include "core/TextTyper.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/time/Time.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace hx {

void TextTyper::Awake() {
    m_text = GetComponent<engine::ui::Text>();
    Init();
}

int TextTyper::genSentenceId() {
    return ++ORIGIN_SENTENCE_ID;
}

void TextTyper::SetLabel(const std::string& iText) {
    if (engine::ui::Text* label = m_text.Get()) {
        label->SetText(iText);
    }
}

void TextTyper::Init() {
    // A full timer lets the first character appear at the first step with a positive frame time,
    // not one interval later.
    timer = charsPerSeconds;
    m_content.clear();
    SetLabel("");
    currentPos = 0;
}

void TextTyper::FinishTyperEffect() {
    timer = charsPerSeconds;
    currentPos = 0;
    SetLabel(m_content);
}

void TextTyper::TrigEvent() {
    EventListenerManager::Instance().Trigger(ListenerType::OnTextTyperFinishSentence,
                                             {EventArg(sentenceId)});
}

void TextTyper::StopTyping() {
    if (_typing) {
        StopRoutine(_typing);
        _typing = {};
    }
    if (_next) {
        StopRoutine(_next);
        _next = {};
    }
}

void TextTyper::Start(std::string iSentence) {
    Init();
    sentenceId = genSentenceId();
    _typing = StartRoutine(TypeSentence(std::move(iSentence)));
}

int TextTyper::TypeText(const std::string& iContent) {
    StopTyping();
    // A single text also drops whatever was left of an earlier list; otherwise NextInList would go
    // on with it afterwards.
    _list.clear();
    Start(Localization::Instance().Get(iContent));
    return sentenceId;
}

void TextTyper::TypeTextList(const std::vector<std::string>& iSentences) {
    StopTyping();
    _list.assign(iSentences.begin(), iSentences.end());
    NextInList();
}

void TextTyper::NextInList() {
    // When NextAfterAFrame calls this, _next still names that very routine, which is about to end.
    _next = {};
    if (_list.empty()) {
        return;
    }
    std::string sentence = std::move(_list.front());
    _list.pop_front();
    Start(std::move(sentence));
}

engine::Routine TextTyper::NextAfterAFrame() {
    co_await engine::NextFrame{};
    NextInList();
}

engine::Routine TextTyper::TypeSentence(std::string iSentence) {
    skipable = false;
    m_content = std::move(iSentence);
    currentPos = 0;
    // Positions count code points while substr counts bytes, hence ByteOffset below: for "né",
    // position 2 is byte 3.
    const int length = engine::ui::utf8::CountCodePoints(m_content);
    if (length == 0) {
        skipable = false;
        co_await engine::NextFrame{};
        // Clear the id before NextInList, since Start stores the next routine in the same field.
        // An empty sentence gets an id but no announcement.
        _typing = {};
        NextInList();
        co_return;
    }
    while (currentPos < length) {
        timer += GetScene()->GetTime().DeltaTime();
        if (!(timer > charsPerSeconds)) {
            co_await engine::NextFrame{};
            continue;
        }
        timer -= charsPerSeconds;
        ++currentPos;
        SetLabel(m_content.substr(0, engine::ui::utf8::ByteOffset(m_content, currentPos)));
    }
    FinishTyperEffect();
    skipable = true;
    co_await engine::Seconds{kShowWaitSeconds};
    TrigEvent();
    // Already announced, so a Skip in the coming frame must not announce it again.
    skipable = false;
    co_await engine::NextFrame{};
    _typing = {};
    NextInList();
}

void TextTyper::Skip() {
    const bool inList = !_list.empty();
    StopTyping();
    FinishTyperEffect();
    // False while characters are still appearing: that Skip only completes the text, and the next
    // one announces it.
    const bool announce = skipable;
    if (announce) {
        TrigEvent();
    }
    skipable = true;
    if (announce && inList) {
        // The sentence is over; the list goes on with the next one.
        skipable = false;
        _next = StartRoutine(NextAfterAFrame());
    }
}

void TextExtension::SetTextWithEllipsis(engine::ui::Text* iText, const std::string& iValue) {
    if (iText == nullptr) {
        return;
    }
    iText->SetText(iValue);
    const int visible = iText->VisibleCharacterCount();
    const int length = iText->CharacterCount();
    // With 10 characters and 6 visible, 5 are kept and "…" takes the sixth place.
    if (visible >= 1 && visible < length) {
        const std::string visibleText = iText->Parse().visible;
        iText->SetText(
            visibleText.substr(0, engine::ui::utf8::ByteOffset(visibleText, visible - 1)) + "…");
    }
}

}  // namespace hx
