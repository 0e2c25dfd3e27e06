/*
 * Fits an object to tall screens by multiplying its scale once, at start, by a factor that
 * ScaleFor works out from the screen size alone.
 */
#include "core/UIAdapterUtil.h"

#include <cmath>

#include "data/const/ConstValue.h"
#include "engine/input/Screen.h"
#include "engine/scene/Transform.h"

namespace hx {

float UIAdapterUtil::ScaleFor(int iScreenWidth, int iScreenHeight) {
    const double designWidth = ConstValue::DESIGN_SCREEN_WIDTH;
    const double designHeight = ConstValue::DESIGN_SCREEN_HEIGHT;
    double target = designHeight;
    // Taller in proportion: designHeight / designWidth < height / width, as fractions.
    if (iScreenWidth > 0 &&
        designHeight * iScreenWidth < static_cast<double>(iScreenHeight) * designWidth) {
        // On a 1080 x 2400 screen 750 / 1080 * 2400 is 1666.67, rounded to 1667, so the factor is
        // 1667 / 1334, about 1.25.
        target = std::nearbyint(designWidth / iScreenWidth * iScreenHeight);  // halves to even
    }
    return static_cast<float>(target / designHeight);
}

void UIAdapterUtil::Start() {
    const glm::vec2 screen = engine::Screen::Instance().Size();
    const float s = ScaleFor(static_cast<int>(screen.x), static_cast<int>(screen.y));
    engine::Transform& t = *GetTransform();
    // Multiplies the scale already set on the object, so its own proportions survive.
    t.SetLocalScale(t.LocalScale() * s);
}

}  // namespace hx
