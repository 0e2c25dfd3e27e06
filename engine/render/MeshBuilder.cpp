/*
 * Generates the built-in shapes as vertices with normals and a triangle index list. Each shape
 * method places its vertices through AddVertex, keeps the indices it returns and joins them
 * through AddTriangle or AddQuad. AddTriangle settles the winding from the normals, so the shape
 * code may list corners in either direction but must supply normals that point outwards. Vertices
 * are shared only where the surface is smooth; at hard edges they are repeated with different
 * normals.
 */
#include "engine/render/MeshBuilder.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/constants.hpp>

namespace engine {

namespace {

// The normal may have any length except zero, which cannot be normalised. The returned index stays
// valid as the mesh grows, since vertices are only appended.
std::uint32_t AddVertex(MeshData& mesh, const glm::vec3& position, const glm::vec3& normal) {
    mesh.vertices.push_back(MeshVertex{position, glm::normalize(normal)});
    return static_cast<std::uint32_t>(mesh.vertices.size() - 1);
}

// Adds a triangle, turned so that it faces the way its vertex normals point.
void AddTriangle(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c) {
    const MeshVertex& va = mesh.vertices[a];
    const MeshVertex& vb = mesh.vertices[b];
    const MeshVertex& vc = mesh.vertices[c];
    const glm::vec3 face = glm::cross(vb.position - va.position, vc.position - va.position);
    // The cross product gives the side the triangle faces as listed; a negative dot product with
    // the summed normals means it faces inwards, and swapping two corners turns it round. A
    // triangle without area gives 0 and is kept as it is.
    if (glm::dot(face, va.normal + vb.normal + vc.normal) < 0.0f) {
        std::swap(b, c);
    }
    mesh.indices.insert(mesh.indices.end(), {a, b, c});
}

// The corners must follow one another around the edge, because the quad is split along the
// diagonal from a to c.
void AddQuad(MeshData& mesh, std::uint32_t a, std::uint32_t b, std::uint32_t c, std::uint32_t d) {
    AddTriangle(mesh, a, b, c);
    AddTriangle(mesh, a, c, d);
}

// Angle 0 points along +X and a quarter turn along +Z; the result has length 1, so callers
// multiply by 0.5 for the radius.
glm::vec3 Radial(float angle) {
    return glm::vec3(std::cos(angle), 0.0f, std::sin(angle));
}

// A flat disc of radius 0.5 at height y facing up (+1) or down (-1).
void AddDisc(MeshData& mesh, float y, float facing, int segments) {
    const glm::vec3 normal(0.0f, facing, 0.0f);
    // The disc has its own centre and rim vertices, even where a side wall has vertices at the
    // same places, since its normals point straight up or down and sharing would blur the edge.
    const std::uint32_t centre = AddVertex(mesh, glm::vec3(0.0f, y, 0.0f), normal);
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int i = 0; i < segments; ++i) {
        const float angle = glm::two_pi<float>() * static_cast<float>(i) / segments;
        AddVertex(mesh, 0.5f * Radial(angle) + glm::vec3(0.0f, y, 0.0f), normal);
    }
    for (int i = 0; i < segments; ++i) {
        // The remainder closes the fan: with 24 segments the last triangle joins rim vertex 23
        // back to rim vertex 0.
        AddTriangle(mesh, centre, first + i, first + (i + 1) % segments);
    }
}

}  // namespace

MeshData MeshBuilder::Build(MeshKind kind) {
    switch (kind) {
        case MeshKind::Box:
            return Box();
        case MeshKind::Capsule:
            return Capsule();
        case MeshKind::Cylinder:
            return Cylinder();
        case MeshKind::Cone:
            return Cone();
        case MeshKind::Plane:
            return Plane();
    }
    // Reached only by a value that is none of the enumerators.
    return Box();
}

MeshData MeshBuilder::Box() {
    MeshData mesh;
    const glm::vec3 normals[6] = {{1, 0, 0},  {-1, 0, 0}, {0, 1, 0},
                                  {0, -1, 0}, {0, 0, 1},  {0, 0, -1}};
    for (const glm::vec3& n : normals) {
        // Two axes across the face.
        const glm::vec3 u = std::abs(n.y) > 0.5f ? glm::vec3(1, 0, 0) : glm::vec3(0, 1, 0);
        const glm::vec3 v = glm::cross(n, u);
        const glm::vec3 c = 0.5f * n;
        // For the +X face u is +Y and v is +Z, so this corner is (0.5, -0.5, -0.5). Four vertices
        // per face make 24 in all, which keeps each face flat.
        const std::uint32_t a = AddVertex(mesh, c - 0.5f * u - 0.5f * v, n);
        const std::uint32_t b = AddVertex(mesh, c + 0.5f * u - 0.5f * v, n);
        const std::uint32_t d = AddVertex(mesh, c + 0.5f * u + 0.5f * v, n);
        const std::uint32_t e = AddVertex(mesh, c - 0.5f * u + 0.5f * v, n);
        AddQuad(mesh, a, b, d, e);
    }
    return mesh;
}

MeshData MeshBuilder::Plane() {
    MeshData mesh;
    const glm::vec3 n(0.0f, 1.0f, 0.0f);
    const std::uint32_t a = AddVertex(mesh, {-0.5f, 0.0f, -0.5f}, n);
    const std::uint32_t b = AddVertex(mesh, {0.5f, 0.0f, -0.5f}, n);
    const std::uint32_t c = AddVertex(mesh, {0.5f, 0.0f, 0.5f}, n);
    const std::uint32_t d = AddVertex(mesh, {-0.5f, 0.0f, 0.5f}, n);
    // Listed this way, a, b, c has the cross product (0, -1, 0) and faces down; against three
    // upward normals the dot product is -3, so it is stored as a, c, b.
    AddQuad(mesh, a, b, c, d);
    return mesh;
}

MeshData MeshBuilder::Cylinder(int segments) {
    // Fewer than three sides would enclose no volume.
    segments = std::max(segments, 3);
    MeshData mesh;
    const std::uint32_t first = static_cast<std::uint32_t>(mesh.vertices.size());
    for (int i = 0; i < segments; ++i) {
        const glm::vec3 r = Radial(glm::two_pi<float>() * static_cast<float>(i) / segments);
        // Each step adds a bottom and then a top vertex, so column i has its bottom at first + 2 *
        // i and its top one further. The loop below relies on this order.
        AddVertex(mesh, 0.5f * r + glm::vec3(0.0f, -0.5f, 0.0f), r);
        AddVertex(mesh, 0.5f * r + glm::vec3(0.0f, 0.5f, 0.0f), r);
    }
    for (int i = 0; i < segments; ++i) {
        // The last side wraps to column 0: with 24 segments, i = 23 joins vertices 46, 0, 1 and
        // 47.
        const std::uint32_t j = (i + 1) % segments;
        AddQuad(mesh, first + 2 * i, first + 2 * j, first + 2 * j + 1, first + 2 * i + 1);
    }
    AddDisc(mesh, 0.5f, 1.0f, segments);
    AddDisc(mesh, -0.5f, -1.0f, segments);
    return mesh;
}

MeshData MeshBuilder::Cone(int segments) {
    segments = std::max(segments, 3);
    MeshData mesh;
    // Side normals lean up by the slope: radius 0.5 over height 1.
    for (int i = 0; i < segments; ++i) {
        const float a0 = glm::two_pi<float>() * static_cast<float>(i) / segments;
        const float a1 = glm::two_pi<float>() * static_cast<float>(i + 1) / segments;
        const float mid = 0.5f * (a0 + a1);
        // From rim to tip the side runs 0.5 inwards and 1 up; its dot product with 1 outwards and
        // 0.5 up is -0.5 + 0.5 = 0, so this normal is square to the slope.
        const glm::vec3 n0 = Radial(a0) + glm::vec3(0.0f, 0.5f, 0.0f);
        const glm::vec3 n1 = Radial(a1) + glm::vec3(0.0f, 0.5f, 0.0f);
        const glm::vec3 nm = Radial(mid) + glm::vec3(0.0f, 0.5f, 0.0f);
        const std::uint32_t b0 = AddVertex(mesh, 0.5f * Radial(a0) + glm::vec3(0, -0.5f, 0), n0);
        const std::uint32_t b1 = AddVertex(mesh, 0.5f * Radial(a1) + glm::vec3(0, -0.5f, 0), n1);
        // Each side triangle has its own tip vertex with the normal of its middle angle, because
        // one shared tip could hold only a single direction.
        const std::uint32_t tip = AddVertex(mesh, glm::vec3(0.0f, 0.5f, 0.0f), nm);
        AddTriangle(mesh, b0, b1, tip);
    }
    AddDisc(mesh, -0.5f, -1.0f, segments);
    return mesh;
}

MeshData MeshBuilder::Capsule(int segments, int stacksPerCap) {
    segments = std::max(segments, 3);
    stacksPerCap = std::max(stacksPerCap, 1);
    MeshData mesh;
    // Rings from the top pole to the bottom pole; the two equator rings (one per cap) bound
    // the straight middle part, whose normals are then radial.
    const int rings = 2 * (stacksPerCap + 1);
    for (int ring = 0; ring < rings; ++ring) {
        const bool top = ring <= stacksPerCap;
        // The bottom cap starts by repeating the equator step. With 8 stacks, rings 8 and 9 both
        // get step 8, a polar angle of 90 degrees, at centres +0.5 and -0.5; ring 17 gets step 16,
        // the bottom pole.
        const int step = top ? ring : ring - 1;
        const float polar = glm::half_pi<float>() * static_cast<float>(step) / stacksPerCap;
        const float centreY = top ? 0.5f : -0.5f;
        // Runs to segments inclusive, so the last column repeats the first position and the index
        // code needs no wrap. A ring therefore holds segments + 1 vertices, which is the stride
        // below.
        for (int i = 0; i <= segments; ++i) {
            const glm::vec3 r = Radial(glm::two_pi<float>() * static_cast<float>(i) / segments);
            const glm::vec3 n = std::sin(polar) * r + glm::vec3(0.0f, std::cos(polar), 0.0f);
            AddVertex(mesh, glm::vec3(0.0f, centreY, 0.0f) + 0.5f * n, n);
        }
    }
    const std::uint32_t stride = static_cast<std::uint32_t>(segments + 1);
    for (int ring = 0; ring + 1 < rings; ++ring) {
        for (int i = 0; i < segments; ++i) {
            const std::uint32_t a = ring * stride + i;
            const std::uint32_t b = a + 1;
            const std::uint32_t c = a + stride + 1;
            const std::uint32_t d = a + stride;
            // Skip the zero-area triangles at the poles.
            if (ring != 0) {
                // In the first band a and b both lie on the top pole, so this triangle would have
                // no area.
                AddTriangle(mesh, a, b, c);
            }
            // In the last band c and d both lie on the bottom pole, so only the other triangle is
            // needed there.
            if (ring + 2 != rings) {
                AddTriangle(mesh, a, c, d);
            }
        }
    }
    return mesh;
}

}  // namespace engine
