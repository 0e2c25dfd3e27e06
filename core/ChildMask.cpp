/*
 * Chooses the material the image is drawn with, reusing the measured stencil depth until the mask
 * version or the hierarchy version moves.
 */
#include "core/ChildMask.h"

#include <algorithm>
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

#include "engine/ui/Mask.h"

namespace hx {

engine::ui::UiMaterial ChildMask::MaterialForRendering() {
    const std::uint64_t masks = engine::ui::Mask::Version();
    const std::uint64_t hierarchy = engine::Transform::HierarchyVersion();
    if (!_measured || masks != _maskVersion || hierarchy != _hierarchyVersion) {
        _measured = true;
        _maskVersion = masks;
        _hierarchyVersion = hierarchy;
        _stencilDepth = Maskable() ? engine::ui::Mask::StencilDepth(*GetTransform()) : 0;
    }
    if (_stencilDepth <= 0 || engine::ui::Mask::EnabledOn(*GetGameObject()) != nullptr) {
        return engine::ui::UiMaterial{};
    }
    // One bit is set per enclosing mask: depth 2 gives (1 << 2) - 1 = 3. Capping the depth at 8
    // keeps the value at 255 or below.
    const int bits = (1 << std::min(_stencilDepth, 8)) - 1;
    _material = engine::ui::UiMaterial{true, engine::StencilCompare::NotEqual, bits, bits};
    return _material;
}

}  // namespace hx
