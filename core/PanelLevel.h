// The level of an open panel: the layer of the root it is placed under and the base of its
// canvas sorting order (level x 500).
#pragma once

namespace hx {

enum class PanelLevel : int {
    AlwayBottom = -3,
    Bg = -2,
    AnimationUnderPage = -1,
    Common = 0,
    AnimationOnPage = 1,
    PopUI = 2,
    Guide = 3,
    Const = 4,
    Toast = 5,
    Forward = 6,
    AlwayTop = 7,
};

}  // namespace hx
