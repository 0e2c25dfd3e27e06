// A one-line text entry. A click selects it; while selected, typed text is added at the end
// (line breaks are dropped), Backspace removes the last character, Return or Escape ends the
// edit, and so does a press elsewhere. onValueChanged follows every change, onEndEdit the end
// of an edit. The text label shows the text; the placeholder shows while the text is empty.
#pragma once

#include <string>

#include "engine/base/Object.h"
#include "engine/ui/EventHandlers.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace engine {
class Input;
}

namespace engine::ui {

class Graphic;
class Text;

class InputField : public Selectable,
                   public IPointerClickHandler,
                   public ISelectHandler,
                   public IDeselectHandler {
  public:
    const std::string& GetText() const { return text_; }
    // Sets the text (cut to the character limit) and calls onValueChanged when it changed.
    void SetText(std::string text);
    void SetTextWithoutNotify(std::string text);
    // 0: no limit; else the most characters (code points) the field holds.
    int CharacterLimit() const { return characterLimit_; }
    void SetCharacterLimit(int limit);
    bool IsFocused() const { return focused_; }

    Text* TextComponent() const { return textComponent_.Get(); }
    void SetTextComponent(Text* t);
    Graphic* Placeholder() const { return placeholder_.Get(); }
    void SetPlaceholder(Graphic* g);

    UiEvent<const std::string&>& OnValueChanged() { return onValueChanged_; }
    UiEvent<const std::string&>& OnEndEdit() { return onEndEdit_; }

    // Starts and ends editing from code.
    void ActivateInputField();
    void DeactivateInputField();
    // The keyboard input read while focused (Input::Current() unless set). Not owned.
    void SetInput(Input* input) { input_ = input; }

    void OnPointerClick(PointerEventData& data) override;
    void OnSelect() override;
    void OnDeselect() override;

    template <class V>
    void Reflect(V& v) {
        ReflectSelectable(v);
        v.Field("text", text_);
        v.Field("characterLimit", characterLimit_);
        v.Field("textComponent", textComponent_);
        v.Field("placeholder", placeholder_);
    }

  protected:
    void Start() override { Refresh(); }
    void Update() override;
    void OnDisable() override;

  private:
    std::string Limited(std::string text) const;
    void Change(std::string text, bool notify);
    void Refresh();

    std::string text_;
    int characterLimit_ = 0;
    bool focused_ = false;
    Handle<Text> textComponent_;
    Handle<Graphic> placeholder_;
    Input* input_ = nullptr;
    UiEvent<const std::string&> onValueChanged_;
    UiEvent<const std::string&> onEndEdit_;
};

}  // namespace engine::ui
