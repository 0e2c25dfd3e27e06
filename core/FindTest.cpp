/*
 * Each Update rebuilds the outlines and paths from the current object positions and redraws them
 * through DrawLine. The bars form a pool: _used restarts at zero, DrawLine takes the next bar or
 * adds one, and Update finally hides those beyond _used. Clearing the results first means that a
 * missing start or end leaves the paths empty.
 */
#include "core/FindTest.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "tasks/FindPathUtils.h"
#include "world/HouseMesh.h"

namespace hx {

namespace {

// Handles whose object is gone are left out, so the outline closes over the remaining points.
std::vector<glm::vec3> Positions(const std::vector<engine::Handle<engine::GameObject>>& iList) {
    std::vector<glm::vec3> points;
    for (const auto& handle : iList) {
        if (engine::GameObject* go = handle.Get()) {
            points.push_back(go->GetTransform().Position());
        }
    }
    return points;
}

}  // namespace

void FindTest::Update() {
    _used = 0;
    _outlines.clear();
    _paths.clear();
    for (const auto* list : {&blockList1, &blockList2}) {
        std::vector<glm::vec3> outline = Positions(*list);
        // The modulo closes the outline: four points give four bars, the last from index 3 back to
        // 0. A shorter outline draws nothing but is still stored, so _outlines has one entry per
        // list.
        if (outline.size() >= 2) {
            for (std::size_t i = 0; i < outline.size(); ++i) {
                DrawLine(outline[i], outline[(i + 1) % outline.size()], glm::vec4(1.0f));
            }
        }
        _outlines.push_back(std::move(outline));
    }
    engine::GameObject* from = start.Get();
    engine::GameObject* to = end.Get();
    if (from != nullptr && to != nullptr) {
        _paths = FindPathUtils::FindPathXZ(from->GetTransform().Position(),
                                           to->GetTransform().Position(), _outlines);
        for (std::size_t p = 0; p < _paths.size(); ++p) {
            const glm::vec4 colour = p < colors.size() ? colors[p] : glm::vec4(1.0f);
            const std::vector<glm::vec3>& path = _paths[p];
            for (std::size_t i = 1; i < path.size(); ++i) {
                DrawLine(path[i - 1], path[i], colour);
            }
        }
    }
    // Bars left over from a frame that drew more stay hidden.
    for (std::size_t i = _used; i < _lines.size(); ++i) {
        if (engine::GameObject* go = _lines[i].Get()) {
            go->SetActive(false);
        }
    }
}

void FindTest::DrawLine(const glm::vec3& a, const glm::vec3& b, const glm::vec4& iColour) {
    if (_used == _lines.size()) {
        engine::GameObject* go = GetScene()->CreateObject("FindTestLine", GetTransform());
        go->AddComponent<HouseMesh>();
        _lines.emplace_back(go);
    }
    engine::GameObject* go = _lines[_used].Get();
    // Counted before the null check, so a bar whose object is gone keeps its slot and that line is
    // not drawn.
    ++_used;
    if (go == nullptr) {
        return;
    }
    go->SetActive(true);
    auto* mesh = go->GetComponent<HouseMesh>();
    const float length = glm::length(b - a);
    mesh->Size = glm::vec3(kLineWidth, kLineWidth, length);
    mesh->Colour = iColour;
    mesh->CastShadows = false;
    engine::Transform& t = go->GetTransform();
    t.SetPosition((a + b) * 0.5f);
    // Two coinciding points give no direction to look in, so the bar keeps its rotation.
    if (length > 1e-5f) {
        t.LookAt(b);
    }
}

}  // namespace hx
