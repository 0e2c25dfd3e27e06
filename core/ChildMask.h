// A picture that shows only outside the masks around it: the reverse of an ordinary masked
// picture. Under masks (stencil depth above 0) and without an active mask of its own, it draws
// with a stencil test that passes where the stencil is not 2^depth - 1, that is outside the
// area all enclosing masks cover. The depth is worked out again only after the mask hierarchy
// changed (a mask switched on or off, an object moved to another parent).
#pragma once

#include <cstdint>

#include "engine/ui/Image.h"

namespace hx {

class ChildMask : public engine::ui::Image {
  public:
    engine::ui::UiMaterial MaterialForRendering() override;
    int StencilDepth() const { return _stencilDepth; }

    template <class V>
    void Reflect(V& v) {
        engine::ui::Image::Reflect(v);
    }

  private:
    int _stencilDepth = 0;
    std::uint64_t _maskVersion = 0;
    std::uint64_t _hierarchyVersion = 0;
    bool _measured = false;
    engine::ui::UiMaterial _material;
};

}  // namespace hx
