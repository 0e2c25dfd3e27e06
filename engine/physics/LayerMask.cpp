/*
 * Maps layer names to indices and back through one shared table, and builds masks from names.
 * Since SetLayerName refuses a name that another layer holds, a non-empty name has at most one
 * owner. Masks store bits, so renaming a layer leaves existing masks unchanged.
 */
#include "engine/physics/LayerMask.h"

#include <array>

#include "engine/base/Log.h"

namespace engine {

namespace {

std::array<std::string, LayerMask::kLayerCount> BuiltInNames() {
    std::array<std::string, LayerMask::kLayerCount> names;
    names[0] = "Default";
    names[1] = "TransparentFX";
    names[2] = "Ignore Raycast";
    names[4] = "Water";
    names[5] = "UI";
    return names;
}

std::array<std::string, LayerMask::kLayerCount>& Names() {
    // Filled on first use, so code that runs during static initialisation finds the built-in names
    // in place.
    static std::array<std::string, LayerMask::kLayerCount> names = BuiltInNames();
    return names;
}

}  // namespace

LayerMask LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    LayerMask mask;
    for (std::string_view name : names) {
        const int layer = NameToLayer(name);
        if (layer < 0) {
            Log::Warning("[LayerMask] unknown layer name \"" + std::string(name) + "\"");
            continue;
        }
        mask = mask.With(layer);
    }
    return mask;
}

int LayerMask::NameToLayer(std::string_view name) {
    // Unnamed layers hold empty strings, so without this test an empty name would match layer 3 of
    // the built-in table.
    if (name.empty()) {
        return -1;
    }
    const auto& names = Names();
    for (int i = 0; i < kLayerCount; ++i) {
        if (names[static_cast<std::size_t>(i)] == name) {
            return i;
        }
    }
    return -1;
}

std::string LayerMask::LayerToName(int layer) {
    if (layer < 0 || layer >= kLayerCount) {
        return {};
    }
    return Names()[static_cast<std::size_t>(layer)];
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    if (layer < 0 || layer >= kLayerCount) {
        Log::Error("[LayerMask] layer " + std::to_string(layer) + " is out of range 0..31");
        return false;
    }
    const int owner = NameToLayer(name);
    // A layer may be given its own name again. An empty name gets -1 from NameToLayer and passes
    // too, so many layers can be unnamed at once.
    if (owner >= 0 && owner != layer) {
        Log::Error("[LayerMask] layer name \"" + name + "\" is taken by layer " +
                   std::to_string(owner));
        return false;
    }
    Names()[static_cast<std::size_t>(layer)] = std::move(name);
    return true;
}

void LayerMask::ResetLayerNames() {
    Names() = BuiltInNames();
}

}  // namespace engine
