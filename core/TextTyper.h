// Reveals a sentence on its label character by character (charsPerSeconds seconds per
// character, despite the name), then holds the whole sentence for two seconds and announces the
// end of the sentence on the bus ("OnTextTyperFinishSentence" with the sentence id). Skip
// completes a sentence that is still being typed, and announces a completed one at once. A
// list of sentences is typed one after the other, each with its own id and announcement; a Skip
// during the list ends only the current sentence and the list goes on.
#pragma once

#include <deque>
#include <string>
#include <vector>

#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Text.h"

namespace hx {

class TextTyper : public engine::Component {
  public:
    static constexpr float kShowWaitSeconds = 2.0f;

    float charsPerSeconds = 0.2f;

    // Types the localized text of the key (the key itself without a translation) after
    // stopping whatever was being typed; returns the sentence's new id.
    int TypeText(const std::string& iContent);
    // Types the sentences (as they are, not looked up) one after the other.
    void TypeTextList(const std::vector<std::string>& iSentences);
    void Skip();
    void Init();
    void FinishTyperEffect();
    void TrigEvent();
    // 1, 2, 3 ... for the whole run, shared by every typer.
    static int genSentenceId();
    static void ResetSentenceIds() { ORIGIN_SENTENCE_ID = 0; }

    int SentenceId() const { return sentenceId; }
    bool Skipable() const { return skipable; }
    int CurrentPos() const { return currentPos; }
    const std::string& Content() const { return m_content; }
    // True while a sentence is being typed or held.
    bool IsTyping() const { return static_cast<bool>(_typing); }

    template <class V>
    void Reflect(V& v) {
        v.Field("charsPerSeconds", charsPerSeconds);
    }

  protected:
    void Awake() override;

  private:
    engine::Routine TypeSentence(std::string iSentence);
    engine::Routine NextAfterAFrame();
    // Starts the next sentence of the list, if any.
    void NextInList();
    void Start(std::string iSentence);
    void StopTyping();
    void SetLabel(const std::string& iText);

    std::string m_content;
    engine::Handle<engine::ui::Text> m_text;
    float timer = 0.0f;
    int currentPos = 0;
    bool skipable = false;
    int sentenceId = -1;
    std::deque<std::string> _list;
    engine::RoutineId _typing;
    engine::RoutineId _next;

    static inline int ORIGIN_SENTENCE_ID = 0;
};

class TextExtension {
  public:
    // Sets the text; when the label shows only v of its characters (1 <= v < length), it gets
    // the first v - 1 characters and "…".
    static void SetTextWithEllipsis(engine::ui::Text* iText, const std::string& iValue);
};

}  // namespace hx
