// Draws one of the renderer's built-in meshes (box, capsule, cylinder, cone, plane) at its
// object's world transform, in a colour. It is drawn while it is enabled, its visible flag is
// set, its object is active in the hierarchy and the main camera's culling mask holds the
// object's layer (SceneRenderer collects them each frame).
//
// Renderers are drawn in their sorting order (lowest first); with the depth test this decides
// only between surfaces at the same depth.
//
// Template fields: "mesh" ("Box", "Capsule", "Cylinder", "Cone", "Plane"), "colour" (four
// numbers, 0..1), "visible" (bool), "sortingOrder" (int). Registered as "MeshRenderer" by
// RegisterViewComponents().
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/RenderList.h"
#include "engine/scene/Component.h"

namespace engine {

class MeshRenderer : public Component {
  public:
    MeshRenderer() = default;
    ~MeshRenderer() override;

    MeshKind Mesh() const { return mesh_; }
    void SetMesh(MeshKind mesh) { mesh_ = mesh; }
    const glm::vec4& Colour() const { return colour_; }
    void SetColour(const glm::vec4& colour) { colour_ = colour; }
    bool Visible() const { return visible_; }
    void SetVisible(bool visible) { visible_ = visible; }
    int SortingOrder() const { return sortingOrder_; }
    void SetSortingOrder(int order) { sortingOrder_ = order; }

    // The mesh instance for the renderer, at the object's world position, rotation and scale.
    MeshInstance WorldInstance() const;

    // "Box" .. "Plane"; nullopt for another name.
    static std::optional<MeshKind> ParseMeshKind(std::string_view name);
    static const char* MeshKindName(MeshKind kind);

    // Enabled renderers on objects active in the hierarchy, of every scene, in no fixed order
    // (a renderer that stops being enabled and active leaves its place to the last one).
    static const std::vector<MeshRenderer*>& Enabled();

    template <class V>
    void Reflect(V& v) {
        v.Property(
            "mesh", [this] { return std::string(MeshKindName(mesh_)); },
            [this](const std::string& name) { SetMeshByName(name); });
        v.Field("colour", colour_);
        v.Field("visible", visible_);
        v.Field("sortingOrder", sortingOrder_);
    }

  protected:
    void OnEnable() override;
    void OnDisable() override;

  private:
    void SetMeshByName(const std::string& name);

    MeshKind mesh_ = MeshKind::Box;
    glm::vec4 colour_{1.0f};
    bool visible_ = true;
    int sortingOrder_ = 0;
    // Place in the enabled list while registered.
    std::optional<std::size_t> slot_;
};

}  // namespace engine
