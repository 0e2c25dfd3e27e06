/*
 * Turns a count into a fraction and the fraction into a fill for each star. UpdateByCount stores
 * the raw numbers and passes the fraction to UpdateByStarCount, which calls InitStars in case
 * Awake has not made the stars yet and then gives each star its share. SetGrey makes the stars on
 * demand in the same way.
 */
#include "core/UIStarProgressBar.h"

#include <algorithm>

#include "core/LoggingBehaviour.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace hx {

void UIStarProgressBar::Awake() {
    if (ProgressRoot.Get() == nullptr) {
        LoggingBehaviour::E(this, "Awake():根节点未指定！请检查预制体设定!(Name:{0})",
                            GetGameObject()->Name());
        return;
    }
    if (StarItem.Empty()) {
        LoggingBehaviour::E(this, "Awake():星星对象未指定！请检查预制体设定!(Name:{0})",
                            GetGameObject()->Name());
        return;
    }
    InitStars();
}

void UIStarProgressBar::InitStars() {
    if (_initialized) {
        return;
    }
    engine::Transform* root = ProgressRoot.Get();
    if (root == nullptr || StarItem.Empty()) {
        return;
    }
    if (StarDisplayCount < 0) {
        LoggingBehaviour::E(this, "InitStars():星星显示个数未指定或无效！(StarCount:{0})",
                            StarDisplayCount);
        return;
    }
    // Set before the loop, so a star that fails to instantiate is logged and skipped, and later
    // calls do not try it again.
    _initialized = true;
    for (int i = static_cast<int>(_stars.size()); i < StarDisplayCount; ++i) {
        engine::GameObject* object = StarItem.Instantiate(*root);
        auto* star = object != nullptr ? object->GetComponent<UIStarProgressBarStar>() : nullptr;
        if (star == nullptr) {
            LoggingBehaviour::E(this, "InitStars():星星实例化失败！(name:{0} Count:{1}/{2})",
                                GetGameObject()->Name(), i + 1, StarDisplayCount);
            continue;
        }
        object->SetActive(true);
        // The slot number, not the place in _stars, decides the fill, so a skipped star leaves a
        // gap instead of shifting those after it.
        star->Index = i;
        _stars.emplace_back(star);
    }
}

void UIStarProgressBar::UpdateByCount(int iCurCount, int iMaxCount, bool iPlayEffect) {
    _curValue = iCurCount;
    _maxCount = iMaxCount;
    const float fraction =
        iMaxCount <= 0 ? 0.0f : static_cast<float>(iCurCount) / static_cast<float>(iMaxCount);
    UpdateByStarCount(fraction, iPlayEffect);
}

void UIStarProgressBar::UpdateByStarCount(float iProgress, bool) {
    // An equal fraction touches no star, as when 1/2 becomes 2/4, though UpdateByCount has already
    // stored the new counts.
    if (iProgress == progress) {
        return;
    }
    progress = iProgress;
    InitStars();
    if (StarDisplayCount <= 0) {
        return;
    }
    const float n = static_cast<float>(StarDisplayCount);
    for (const auto& handle : _stars) {
        if (UIStarProgressBarStar* star = handle.Get()) {
            const float i = static_cast<float>(star->Index);
            // Star i covers i/n to (i+1)/n. With 5 stars and 0.5, star 2 gets (0.5 - 0.4) * 5 =
            // 0.5, star 1 clamps to 1 and star 3 to 0.
            star->UpdateByProgress(std::clamp((iProgress - i / n) * n, 0.0f, 1.0f));
        }
    }
}

void UIStarProgressBar::SetGrey(bool iGrey) {
    InitStars();
    for (const auto& handle : _stars) {
        if (UIStarProgressBarStar* star = handle.Get()) {
            star->SetGrey(iGrey);
        }
    }
}

}  // namespace hx
