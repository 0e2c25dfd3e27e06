#include "economy/UIGoldenBoxLayer.h"

#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "merge/UIMergeLayer.h"

namespace hx {

void UIGoldenBoxLayer::InitUI(const UIDataPtr& iData) {
    UIMergeLayer::EnsureSprites();
    if (auto data = std::dynamic_pointer_cast<UIGoldenBoxLayerData>(iData)) {
        onCloseCall_ = data->onCloseCall;
    }
    btn_close = BindChild<engine::ui::Button>(*GetGameObject(), "img_box/btn_close");
    UIHelp::OnBtnClick(btn_close, [this] { PressClose(); });
}

void UIGoldenBoxLayer::PressClose() {
    CloseSelf();
}

void UIGoldenBoxLayer::OnDestroy() {
    Panel::OnDestroy();
    // Once only, also when the panel goes without its button (a scene change).
    std::function<void()> call = std::move(onCloseCall_);
    onCloseCall_ = nullptr;
    if (call) {
        call();
    }
}

}  // namespace hx
