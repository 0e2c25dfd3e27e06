#include "ui/UIUnlockLayer.h"

#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/scene/GameObject.h"

namespace hx {

std::string UIUnlockLayer::FeatureName(FuncUnLockType iType) {
    switch (iType) {
        case FuncUnLockType::SnsFriendRank:
            return "Friends ranking";
        case FuncUnLockType::Event:
            return "Timed events";
        case FuncUnLockType::EventFriendRank:
            return "Event ranking";
        case FuncUnLockType::Explore:
            return "Exploration";
        case FuncUnLockType::Museum:
            return "Museum";
    }
    return "New feature";
}

void UIUnlockLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    txt_list = BindChild<engine::ui::Text>(root, "img_box/txt_list");
    btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    btn_ok = BindChild<engine::ui::Button>(root, "img_box/btn_ok");
}

void UIUnlockLayer::OnOpen(const UIDataPtr& iData) {
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    UIHelp::OnBtnClick(btn_ok.Get(), [this] { PressClose(); });
    auto data = std::dynamic_pointer_cast<UIUnlockLayerData>(iData);
    std::string lines;
    if (data != nullptr) {
        for (FuncUnLockType type : data->unlockTypes) {
            if (!lines.empty()) {
                lines.push_back('\n');
            }
            lines.append(FeatureName(type));
        }
    }
    if (engine::ui::Text* list = txt_list.Get()) {
        list->SetText(lines);
    }
}

std::string UIUnlockLayer::ListText() const {
    const engine::ui::Text* t = txt_list.Get();
    return t != nullptr ? t->GetText() : std::string();
}

}  // namespace hx
