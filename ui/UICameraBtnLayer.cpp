/*
 * Drives one button that asks for a camera zoom and shows one of two icons. A press and the icon
 * event both end in SetIcon, which picks the sprite. The press takes its direction from the shared
 * flag ConstValue::BCAMERA_ISINTIAL and not from bNormalCam, which keeps the value last sent.
 */
#include "ui/UICameraBtnLayer.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "data/const/ConstValue.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "platform/QelSdk.h"

namespace hx {

void UICameraBtnLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& self = *GetGameObject();
    img_icon = BindChild<engine::ui::Image>(self, "btn_camera/img_icon");
}

void UICameraBtnLayer::RegisterUIEvent() {
    EventListenerManager::Instance().AddEventListener(
        ListenerType::OnSwitchCameraIcon, this,
        EventListenerManager::CallbackPrm([this](const EventArgs& args) {
            // The first argument must hold a bool; with no argument or another type the icon stays
            // as it is.
            const bool* first = args.empty() ? nullptr : std::get_if<bool>(&args[0]);
            if (first != nullptr) {
                SetIcon(*first);
            }
        }));
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(*GetGameObject(), "btn_camera"),
                       [this] { PressCamera(); });
    SetIcon(ConstValue::BCAMERA_ISINTIAL);
}

void UICameraBtnLayer::SetIcon(bool iFirst) {
    const std::size_t index = iFirst ? 0 : 1;
    if (engine::ui::Image* icon = img_icon.Get(); icon != nullptr && index < sprites.size()) {
        icon->SetSprite(sprites[index]);
    }
}

std::string UICameraBtnLayer::ShownIcon() const {
    const engine::ui::Image* icon = img_icon.Get();
    return icon != nullptr ? icon->SpriteName() : "";
}

// With the flag true the first icon is set, bNormalCam becomes false and goes out with the event,
// and camera_zoom_in is logged; with it false all three are reversed.
void UICameraBtnLayer::PressCamera() {
    SetIcon(ConstValue::BCAMERA_ISINTIAL);
    bNormalCam = !ConstValue::BCAMERA_ISINTIAL;
    EventListenerManager::Instance().Trigger(ListenerType::OnCameraZoomTo, {EventArg(bNormalCam)});
    QelSdk::logEvent(ConstValue::BCAMERA_ISINTIAL ? "camera_zoom_in" : "camera_zoom_out");
}

}  // namespace hx
