// A set of layers, one bit per layer (0..31), and the table of layer names. Ray casts and
// cameras take a mask to choose which objects they see.
#pragma once

#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

class LayerMask {
  public:
    static constexpr int kLayerCount = 32;
    // The layer that ray casts skip unless a mask names it.
    static constexpr int kIgnoreRaycastLayer = 2;

    constexpr LayerMask() = default;
    constexpr explicit LayerMask(std::uint32_t bits) : value_(bits) {}

    static constexpr LayerMask Everything() { return LayerMask(0xFFFFFFFFu); }
    static constexpr LayerMask Nothing() { return LayerMask(0u); }
    // Every layer but "Ignore Raycast".
    static constexpr LayerMask DefaultRaycastLayers() {
        return LayerMask(~(1u << kIgnoreRaycastLayer));
    }
    // The mask of one layer; empty for a layer outside 0..31.
    static constexpr LayerMask OfLayer(int layer) {
        return layer >= 0 && layer < kLayerCount ? LayerMask(1u << layer) : LayerMask();
    }
    // The mask of the named layers; unknown names are skipped with a warning line.
    static LayerMask GetMask(std::initializer_list<std::string_view> names);

    constexpr std::uint32_t Value() const { return value_; }
    constexpr bool Contains(int layer) const {
        return layer >= 0 && layer < kLayerCount && (value_ & (1u << layer)) != 0;
    }
    constexpr LayerMask With(int layer) const { return LayerMask(value_ | OfLayer(layer).value_); }
    constexpr LayerMask Without(int layer) const {
        return LayerMask(value_ & ~OfLayer(layer).value_);
    }
    constexpr bool operator==(const LayerMask&) const = default;

    // Name table. Built-in: 0 "Default", 1 "TransparentFX", 2 "Ignore Raycast", 4 "Water",
    // 5 "UI"; the others start unnamed.
    // The layer of a name, or -1 when no layer has it.
    static int NameToLayer(std::string_view name);
    // The name of a layer; empty when unnamed or out of range.
    static std::string LayerToName(int layer);
    // Names a layer (an empty name clears it). Refused with an error line when the layer is out
    // of range or another layer has the name already.
    static bool SetLayerName(int layer, std::string name);
    // Back to the built-in names (tests).
    static void ResetLayerNames();

  private:
    std::uint32_t value_ = 0;
};

}  // namespace engine
