/*
 * Keeps a shared list of enabled mesh renderers across scenes and turns each one's transform, mesh
 * and colour into a MeshInstance. OnEnable and OnDisable maintain the list, with slot_ holding
 * each renderer's index so that removal needs no search.
 */
#include "engine/view/MeshRenderer.h"

#include <array>

#include "engine/base/Log.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {

namespace {

// Must follow the order of MeshKind, since names and kinds are converted by index.
constexpr std::array<const char*, kMeshKindCount> kNames = {"Box", "Capsule", "Cylinder", "Cone",
                                                            "Plane"};

std::vector<MeshRenderer*>& EnabledList() {
    static std::vector<MeshRenderer*> list;
    return list;
}

}  // namespace

MeshRenderer::~MeshRenderer() {
    // Leaves no pointer to a destroyed renderer in the list.
    OnDisable();
}

MeshInstance MeshRenderer::WorldInstance() const {
    MeshInstance out;
    out.mesh = mesh_;
    out.colour = colour_;
    if (const Transform* t = GetTransform()) {
        out.position = t->Position();
        out.rotation = t->Rotation();
        out.scale = t->LossyScale();
    }
    return out;
}

std::optional<MeshKind> MeshRenderer::ParseMeshKind(std::string_view name) {
    for (std::size_t i = 0; i < kNames.size(); ++i) {
        if (name == kNames[i]) {
            return static_cast<MeshKind>(i);
        }
    }
    return std::nullopt;
}

const char* MeshRenderer::MeshKindName(MeshKind kind) {
    const auto i = static_cast<std::size_t>(kind);
    // A value outside the table is named "Box".
    return i < kNames.size() ? kNames[i] : "Box";
}

const std::vector<MeshRenderer*>& MeshRenderer::Enabled() {
    return EnabledList();
}

void MeshRenderer::SetMeshByName(const std::string& name) {
    if (auto kind = ParseMeshKind(name)) {
        mesh_ = *kind;
        return;
    }
    Log::Warning("[MeshRenderer] unknown mesh \"" + name +
                 "\" (Box, Capsule, Cylinder, Cone or Plane); keeping " + MeshKindName(mesh_));
}

void MeshRenderer::OnEnable() {
    if (slot_) {
        return;
    }
    auto& list = EnabledList();
    slot_ = list.size();
    list.push_back(this);
}

void MeshRenderer::OnDisable() {
    if (!slot_) {
        return;
    }
    // Swap-remove: the last renderer takes this one's place.
    auto& list = EnabledList();
    const std::size_t i = *slot_;
    if (i + 1 != list.size()) {
        list[i] = list.back();
        // From [A, B, C], removing A gives [C, B] and C's slot becomes 0. Without this update C
        // would later remove the wrong entry.
        list[i]->slot_ = i;
    }
    list.pop_back();
    slot_.reset();
}

}  // namespace engine
