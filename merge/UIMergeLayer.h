// The merge board panel: one cell per board slot in a grid, each showing its item id (or empty,
// boxed or locked), rebuilt when the slot count changes and refreshed every frame.
#pragma once

#include <vector>

#include <glm/vec2.hpp>

#include "core/Panel.h"
#include "world/PanelParticleExtension.h"

namespace engine {
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class UIMergeLayer : public Panel, public IPanelParticleEffect {
  public:
    static constexpr const char* NAME = "UIMergeLayer";

    // The position of a cell in the grid's own space; (0, 0) for an index not on the board.
    glm::vec2 GetGridPosById(int iIndex) const;
    int CellCount() const { return static_cast<int>(_cells.size()); }
    // The golden box (its timer and drop come with the board's slot widgets).
    void UnlockGoldBox() {}
    void TryDropGoldenBox() {}

    int columns = 7;
    float cellSize = 96.0f;
    float cellGap = 6.0f;

    template <class V>
    void Reflect(V& v) {
        v.Field("columns", columns);
        v.Field("cellSize", cellSize);
        v.Field("cellGap", cellGap);
    }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    // Receives the flights addressed to it.
    void RegisterUIEvent() override { PanelParticleExtension::Register(this); }
    void OnShow() override { Refresh(); }
    void Update() override { Refresh(); }

  private:
    struct Cell {
        engine::ui::Image* image = nullptr;
        engine::ui::Text* label = nullptr;
    };
    void Refresh();
    void BuildCells(int iCount);
    engine::Transform* _grid = nullptr;
    std::vector<Cell> _cells;
};

}  // namespace hx
