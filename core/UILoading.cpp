#include "core/UILoading.h"

#include <algorithm>
#include <random>

#include "core/LoadingController.h"
#include "core/UIPanelBinding.h"
#include "engine/time/Time.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

void UILoading::InitUI(const UIDataPtr&) {
    _bar = BindChild<engine::ui::Image>(*GetGameObject(), "img_barBg/img_progress");
    _label = BindChild<engine::ui::Text>(*GetGameObject(), "txt_progress");
}

void UILoading::OnOpen(const UIDataPtr&) {
    static std::mt19937 random{std::random_device{}()};
    const float low = std::min(fillSpeedMin, fillSpeedMax);
    const float high = std::max(fillSpeedMin, fillSpeedMax);
    _speed = std::uniform_real_distribution<float>(low, high)(random);
    if (_speed <= 0.0f) {
        _speed = 0.5f;
    }
    _progress = 0.0f;
    _closing = false;
}

void UILoading::Update() {
    if (_closing) {
        return;
    }
    LoadingController& loading = LoadingController::Instance();
    // The bar waits short of the end until the house is built.
    const float target = loading.bLoadFinished ? 1.0f : 0.9f;
    _progress = std::min(target, _progress + _speed * engine::Time::Current().UnscaledDeltaTime());
    if (_bar != nullptr) {
        _bar->SetFillAmount(_progress);
    }
    if (_label != nullptr) {
        _label->SetText(std::to_string(static_cast<int>(_progress * 100.0f)) + "%");
    }
    if (_progress >= 1.0f && loading.bLoadFinished) {
        loading.bLoadFinished = false;
        _closing = true;
        // The callBack belongs to this finished load: a panel closed by others (a new load
        // closing every panel) does not run it.
        std::function<void()> callBack;
        if (auto data = std::dynamic_pointer_cast<UILoadingData>(_data)) {
            callBack = std::move(data->callBack);
            data->callBack = nullptr;
        }
        CloseSelf();
        if (callBack) {
            callBack();
        }
    }
}

}  // namespace hx
