/*
 * Pays a fixed gem reward for whichever answer comes first and, for a like, leads on to the rating
 * page. Both buttons go through Answer, whose answered_ flag belongs to this popup instance and is
 * not stored beyond it.
 */
#include "ui/UICongratsLayer.h"

#include <string>

#include "core/AudioManager.h"
#include "core/Format.h"
#include "core/NativeSupport.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/scene/GameObject.h"

namespace hx {

void UICongratsLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    gemCount = BindChild<engine::ui::Text>(root, "img_box/gemCount");
    btn_no = BindChild<engine::ui::Button>(root, "img_box/btn_no");
    btn_like = BindChild<engine::ui::Button>(root, "img_box/btn_like");
    UIHelp::OnBtnClick(btn_no.Get(), [this] { PressNo(); });
    UIHelp::OnBtnClick(btn_like.Get(), [this] { PressLike(); });
    if (engine::ui::Text* count = gemCount.Get()) {
        count->SetText(Format("X{0}", RWARD_GEM_NUM));
    }
}

bool UICongratsLayer::Answer() {
    if (answered_) {
        return false;  // a second tap before the popup has gone
    }
    // Set before paying and closing, so that a press arriving during either call finds the popup
    // already answered.
    answered_ = true;
    UIHelp::AddGem(RWARD_GEM_NUM, NAME);
    CloseSelf();
    return true;
}

void UICongratsLayer::PressNo() {
    Answer();
}

void UICongratsLayer::PressLike() {
    // Checked here as well as in Answer, so that a second tap does not play the sound again.
    if (answered_) {
        return;
    }
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/like");
    }
    if (Answer()) {
        NativeSupport::ToRate();
    }
}

std::string UICongratsLayer::GemCountText() const {
    const engine::ui::Text* text = gemCount.Get();
    return text != nullptr ? text->GetText() : "";
}

}  // namespace hx
