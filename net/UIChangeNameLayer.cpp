/*
 * Lets the player type a new name and stores it in the save and in the player's own friend data.
 * Each edit runs the text through ProfileName::Clean, and the confirm button is live just while
 * that yields a name. Confirm cleans the text again, stores the result and leaves through Close,
 * the same exit as the close button, so the end callback runs either way.
 */
#include "net/UIChangeNameLayer.h"

#include "core/GameLog.h"
#include "core/ProfileName.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "net/SocialContactManager.h"

namespace hx {

void UIChangeNameLayer::InitUI(const UIDataPtr& iData) {
    const auto* given = dynamic_cast<const UIChangeNameLayerData*>(iData.get());
    // Null when no data of the right type is given; a later SetEndCallback replaces whatever is
    // set here.
    endCallback = given != nullptr ? given->endCallBack : nullptr;
    engine::GameObject& root = *GetGameObject();
    btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    btn_confirm = BindChild<engine::ui::Button>(root, "img_box/btn_confirm");
    input = BindChild<engine::ui::InputField>(root, "img_box/input");
    UIHelp::OnBtnClick(btn_close.Get(), [this] { Close(); });
    UIHelp::OnBtnClick(btn_confirm.Get(), [this] { Confirm(); });
    // Greyed from the start, because the listener added below reacts just to later changes of the
    // text.
    ShowConfirm(false);
    if (engine::ui::InputField* field = input.Get()) {
        _listener =
            field->OnValueChanged().AddListener([this](const std::string&) { OnValueChanged(); });
    }
}

void UIChangeNameLayer::OnValueChanged() {
    engine::ui::InputField* field = input.Get();
    ShowConfirm(field != nullptr && ProfileName::Clean(field->GetText()).has_value());
}

// The button takes presses only while offered, and looks grey while it does not.
void UIChangeNameLayer::ShowConfirm(bool iOffered) {
    engine::ui::Button* confirm = btn_confirm.Get();
    if (confirm == nullptr) {
        return;
    }
    confirm->SetInteractable(iOffered);
    if (auto* image = confirm->GetGameObject()->GetComponent<engine::ui::Image>()) {
        image->SetGrey(!iOffered);
    }
}

void UIChangeNameLayer::Confirm() {
    engine::ui::InputField* field = input.Get();
    // Cleaned anew so that the stored name is the cleaned one, not the raw text, and so that a
    // direct call without a valid name changes nothing.
    const std::optional<std::string> name =
        field != nullptr ? ProfileName::Clean(field->GetText()) : std::nullopt;
    if (!name) {
        return;  // the button is not offered without a name
    }
    GameData* data = GameDataManager::Instance().FindGameData();
    // Leaves the panel open, with the typed text still in place.
    if (data == nullptr) {
        GameLog::Error(NAME, "Confirm():PlayerDataInfo is null!!!");
        return;
    }
    data->playerInfo.UserName(*name);
    if (FriendSnsData* self = SocialContactManager::Instance().SelfData()) {
        self->NickName = *name;
    }
    Close();
}

void UIChangeNameLayer::Close() {
    // A copy, so the function stays alive even if the callback replaces endCallback or destroys
    // the panel.
    std::function<void()> callback = endCallback;
    if (callback) {
        callback();
    }
    CloseSelf();
}

void UIChangeNameLayer::OnDestroy() {
    Panel::OnDestroy();
    // The field may already be destroyed, which empties the handle, and a zero id means that no
    // listener was added. Removal matters because the listener captures this panel.
    if (engine::ui::InputField* field = input.Get(); field != nullptr && _listener != 0) {
        field->OnValueChanged().RemoveListener(_listener);
    }
}

}  // namespace hx
