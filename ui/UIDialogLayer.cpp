#include "ui/UIDialogLayer.h"

#include "core/EventListenerManager.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hx {

void UIDialogLayer::InitUI(const UIDataPtr&) {
    txt_sentence = BindChild<engine::ui::Text>(*GetGameObject(), "img_box/txt_sentence");
    btn_continue = BindChild<engine::ui::Button>(*GetGameObject(), "btn_continue");
    if (engine::ui::Button* button = btn_continue.Get()) {
        UIHelp::OnBtnClick(button, [this] { Continue(); });
    }
}

void UIDialogLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIDialogLayerData>(iData);
    _sentences.clear();
    if (data != nullptr && !data->sentence.empty()) {
        _sentences.push_back(data->sentence);
    }
    if (data != nullptr) {
        _sentences.insert(_sentences.end(), data->sentenceList.begin(), data->sentenceList.end());
    }
    _closed = false;
    _index = 0;
    Show();
}

void UIDialogLayer::Show() {
    if (engine::ui::Text* text = txt_sentence.Get()) {
        text->SetText(ShownSentence());
    }
}

std::string UIDialogLayer::ShownSentence() const {
    return _index < static_cast<int>(_sentences.size())
               ? _sentences[static_cast<std::size_t>(_index)]
               : std::string();
}

void UIDialogLayer::Continue() {
    if (_index + 1 < static_cast<int>(_sentences.size())) {
        ++_index;
        Show();
        return;
    }
    CloseSelf();
}

void UIDialogLayer::AddSentence(const std::string& iSentence) {
    if (iSentence.empty()) {
        return;
    }
    _sentences.push_back(iSentence);
    if (_sentences.size() == 1) {
        Show();
    }
}

void UIDialogLayer::OnClose() {
    _closed = true;
    EventListenerManager::Instance().Trigger("OnDialogClose");
}

}  // namespace hx
