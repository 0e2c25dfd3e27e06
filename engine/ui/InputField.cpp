/*
 * Setters and typed input both go through Change, which cleans and stores the text, updates the
 * label and placeholder, then tells listeners. Update builds new text only while focused_ is set.
 * A click or a selection sets that flag, and an edit ends in DeactivateInputField, which reports
 * the final text.
 */
#include "engine/ui/InputField.h"

#include "engine/input/Input.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/Text.h"
#include "engine/ui/Utf8.h"

namespace engine::ui {

std::string InputField::Limited(std::string text) const {
    std::string clean;
    clean.reserve(text.size());
    for (char c : text) {
        if (c != '\n' && c != '\r') {
            clean += c;
        }
    }
    // The limit counts code points but the cut is in bytes, so no character is split: with limit
    // 2, "aéb" (4 bytes) keeps the 3 bytes of "aé".
    if (characterLimit_ > 0 && utf8::CountCodePoints(clean) > characterLimit_) {
        clean.resize(utf8::ByteOffset(clean, characterLimit_));
    }
    return clean;
}

void InputField::Change(std::string text, bool notify) {
    text = Limited(std::move(text));
    // Update comes through here on focused frames even when nothing was typed, so unchanged text
    // must not reach the listeners.
    if (text == text_) {
        Refresh();
        return;
    }
    text_ = std::move(text);
    Refresh();
    if (notify) {
        onValueChanged_.Invoke(text_);
    }
}

void InputField::SetText(std::string text) {
    Change(std::move(text), true);
}
void InputField::SetTextWithoutNotify(std::string text) {
    Change(std::move(text), false);
}

void InputField::SetCharacterLimit(int limit) {
    characterLimit_ = limit < 0 ? 0 : limit;
    Change(text_, true);
}

void InputField::SetTextComponent(Text* t) {
    textComponent_ = t;
    Refresh();
}

void InputField::SetPlaceholder(Graphic* g) {
    placeholder_ = g;
    Refresh();
}

void InputField::Refresh() {
    if (Text* t = textComponent_.Get()) {
        t->SetSupportRichText(false);  // what the user typed is shown as typed
        t->SetText(text_);
    }
    if (Graphic* p = placeholder_.Get()) {
        p->SetEnabled(text_.empty());
    }
}

void InputField::ActivateInputField() {
    if (!IsInteractable()) {
        return;
    }
    if (EventSystem* es = EventSystem::Current(); es != nullptr) {
        es->SetSelectedGameObject(GetGameObject());  // calls OnSelect
    }
    // Needed without an event system, when no OnSelect arrives to set it.
    focused_ = true;
}

void InputField::DeactivateInputField() {
    if (!focused_) {
        return;
    }
    // Cleared before the event, so a listener that deselects or deactivates the field causes no
    // second onEndEdit.
    focused_ = false;
    onEndEdit_.Invoke(text_);
}

void InputField::OnPointerClick(PointerEventData& data) {
    data.used = true;
    ActivateInputField();
}

void InputField::OnSelect() {
    if (IsInteractable()) {
        focused_ = true;
    }
}

void InputField::OnDeselect() {
    DeactivateInputField();
}

void InputField::OnDisable() {
    DeactivateInputField();
}

void InputField::Update() {
    if (!focused_) {
        return;
    }
    if (!IsInteractable()) {
        DeactivateInputField();
        return;
    }
    const Input& in = input_ != nullptr ? *input_ : Input::Current();
    std::string text = text_;
    // Backspace applies before typed characters: "ab" with Backspace and "c" in one frame gives
    // "ac".
    if (in.GetKeyDown(KeyCode::Backspace) && !text.empty()) {
        text.resize(utf8::PreviousStart(text, text.size()));
    }
    text += in.InputString();
    Change(std::move(text), true);
    if (in.GetKeyDown(KeyCode::Return) || in.GetKeyDown(KeyCode::KeypadEnter) ||
        in.GetKeyDown(KeyCode::Escape)) {
        if (EventSystem* es = EventSystem::Current();
            es != nullptr && es->CurrentSelectedGameObject() == GetGameObject()) {
            es->SetSelectedGameObject(nullptr);  // calls OnDeselect
        }
        // Does nothing if OnDeselect already ended the edit; it covers a missing event system or
        // another object being selected.
        DeactivateInputField();
    }
}

}  // namespace engine::ui
