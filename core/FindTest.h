// A path-finding viewer for a test scene: every frame the positions of the objects of
// blockList1 and blockList2 are two obstacle outlines, the paths from start to end around them
// in the horizontal plane are found (FindPathUtils::FindPathXZ), and the outlines and the paths
// are drawn as thin bars under this object, each path in the colour of the same index in
// colors (white when there is none).
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"

namespace hx {

class FindTest : public engine::Component {
  public:
    static constexpr const char* NAME = "FindTest";
    // The thickness of a drawn line.
    static constexpr float kLineWidth = 0.05f;

    std::vector<engine::Handle<engine::GameObject>> blockList1;
    std::vector<engine::Handle<engine::GameObject>> blockList2;
    engine::Handle<engine::GameObject> start;
    engine::Handle<engine::GameObject> end;
    std::vector<glm::vec4> colors;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(blockList1);
        HX_FIELD(blockList2);
        HX_FIELD(start);
        HX_FIELD(end);
        HX_FIELD(colors);
    }

    // What the last frame found and drew.
    const std::vector<std::vector<glm::vec3>>& Outlines() const { return _outlines; }
    const std::vector<std::vector<glm::vec3>>& Paths() const { return _paths; }
    // The drawn bars in use (outline edges first, then path segments).
    std::size_t LineCount() const { return _used; }

  protected:
    void Update() override;

  private:
    // One bar from a to b in the colour; bars are kept and reused from frame to frame.
    void DrawLine(const glm::vec3& a, const glm::vec3& b, const glm::vec4& iColour);

    std::vector<std::vector<glm::vec3>> _outlines;
    std::vector<std::vector<glm::vec3>> _paths;
    std::vector<engine::Handle<engine::GameObject>> _lines;
    std::size_t _used = 0;
};

}  // namespace hx
