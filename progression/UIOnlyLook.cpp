/*
 * Runs the overlay from opening to its end. Opening arms two ways out, a countdown taken from the
 * row's param and a listener for the row's end event; whichever succeeds first calls CloseSelf.
 * Hiding or closing sets isClose, which CheckGuideStepEnd reports, and showing clears it.
 */
#include "progression/UIOnlyLook.h"

#include <charconv>

#include "core/EventListenerManager.h"
#include "progression/GuideManager.h"

namespace hx {

int UIOnlyLook::Seconds(const std::string& iParam) {
    std::string_view text(iParam);
    if (text.starts_with(kTimePrefix)) {
        text.remove_prefix(std::string_view(kTimePrefix).size());
    }
    int seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    // The number must fill the whole text: "time_5" and a bare "5" give 5, while "time_5s",
    // "time_-3" or an overflow give 0.
    if (error != std::errc() || end != text.data() + text.size() || seconds < 0) {
        return 0;
    }
    return seconds;
}

void UIOnlyLook::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIOnlyLookData>(iData);
    if (data == nullptr) {
        data = std::make_shared<UIOnlyLookData>();
        _data = data;
    }
    isClose = false;
    // A panel opened again would otherwise keep the listener of its earlier row.
    EventListenerManager::Instance().RemoveEventListener(static_cast<Panel*>(this));
    if (!data->data.StepEndCondition.empty()) {
        EventListenerManager::Instance().AddEventListener(
            data->data.StepEndCondition, static_cast<Panel*>(this),
            EventListenerManager::CallbackPrm([this](const EventArgs& a) { check(a); }));
    }
    if (_timer) {
        StopRoutine(_timer);
    }
    _timer = StartRoutine(CloseAfter(Seconds(data->data.param)));
}

engine::Routine UIOnlyLook::CloseAfter(int iSeconds) {
    // A wait of 0 s still ends on a later frame, never inside the opening.
    co_await engine::Seconds{static_cast<float>(iSeconds)};
    // Forgotten before closing, so OnDestroy does not stop the routine still running here.
    _timer = {};
    CloseSelf();
}

void UIOnlyLook::check(const EventArgs&) {
    if (GuideManager::Instance().HasCurStepClear()) {
        CloseSelf();
    }
}

void UIOnlyLook::OnShow() {
    isClose = false;
}

void UIOnlyLook::OnHide() {
    isClose = true;
}

void UIOnlyLook::OnClose() {
    isClose = true;
}

void UIOnlyLook::OnDestroy() {
    Panel::OnDestroy();
    if (_timer) {
        StopRoutine(_timer);
        _timer = {};
    }
}

}  // namespace hx
