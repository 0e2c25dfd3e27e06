// What a graphic draws with besides its colour and picture: the stencil test of its material.
// Without a stencil test a graphic is cut to the rectangles of the masks above it; with one it
// is drawn against those masks instead, where (ref & readMask) compare (stencil & readMask)
// holds, the stencil holding 2^k - 1 inside the first k masks (outermost first). The graphic
// writes no stencil and all its colour channels.
#pragma once

#include "engine/render/RenderList.h"

namespace engine::ui {

struct UiMaterial {
    bool stencil = false;
    StencilCompare compare = StencilCompare::Always;
    int stencilRef = 0;
    int stencilReadMask = 0xFF;

    bool operator==(const UiMaterial&) const = default;
};

}  // namespace engine::ui
