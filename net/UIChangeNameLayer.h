// The name panel: a one-line input for the player's public name. Confirm takes the name the
// typed text gives under the players' name rule (core/ProfileName.h: trimmed, without control
// or markup characters, 1 to 16 characters) and is offered only while there is one. The name
// goes into the player record and the player's own friend record; the next login and the shared
// social data carry it to the server. Closing keeps the old name; both ends run the callback.
#pragma once

#include <cstdint>
#include <functional>
#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"

namespace engine::ui {
class Button;
class InputField;
}  // namespace engine::ui

namespace hx {

class UIChangeNameLayerData : public PanelData {
  public:
    std::function<void()> endCallBack;
};

class UIChangeNameLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIChangeNameLayer";

    void SetEndCallback(std::function<void()> iCallback) { endCallback = std::move(iCallback); }
    // Follows every change of the input: confirm is offered while the text gives a name.
    void OnValueChanged();
    void Confirm();
    void Close();
    engine::ui::Button* ConfirmButton() const { return btn_confirm.Get(); }
    engine::ui::InputField* Input() const { return input.Get(); }

    template <class V>
    void Reflect(V&) {}

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    void ShowConfirm(bool iOffered);

    std::function<void()> endCallback;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_confirm;
    engine::Handle<engine::ui::InputField> input;
    std::uint64_t _listener = 0;
};

}  // namespace hx
