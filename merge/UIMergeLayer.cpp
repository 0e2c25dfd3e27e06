#include "merge/UIMergeLayer.h"

#include <algorithm>

#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace hx {

void UIMergeLayer::InitUI(const UIDataPtr&) {
    engine::Transform* grid = GetGameObject()->GetTransform().Find("img_board/layer_grid");
    if (grid == nullptr) {
        GameLog::Error("UIMergeLayer", "layout has no img_board/layer_grid");
    }
    _grid = grid;
}

glm::vec2 UIMergeLayer::GetGridPosById(int iIndex) const {
    if (iIndex < 0 || iIndex >= static_cast<int>(_cells.size()) || columns <= 0) {
        return {0.0f, 0.0f};
    }
    const int rows = (static_cast<int>(_cells.size()) + columns - 1) / columns;
    const float step = cellSize + cellGap;
    const int row = iIndex / columns;
    const int column = iIndex % columns;
    return {(static_cast<float>(column) - (static_cast<float>(columns) - 1.0f) / 2.0f) * step,
            ((static_cast<float>(rows) - 1.0f) / 2.0f - static_cast<float>(row)) * step};
}

void UIMergeLayer::BuildCells(int iCount) {
    if (_grid == nullptr) {
        return;
    }
    while (_grid->ChildCount() > 0) {
        engine::DestroyImmediate(&_grid->GetChild(_grid->ChildCount() - 1)->GetGameObject());
    }
    _cells.assign(static_cast<std::size_t>(iCount), Cell{});
    engine::Scene& scene = GetGameObject()->GetScene();
    for (int i = 0; i < iCount; ++i) {
        engine::GameObject* cell = scene.CreateObject("cell_" + std::to_string(i));
        cell->GetTransform().SetParent(_grid, false);
        auto* rect = cell->AddComponent<engine::ui::RectTransform>();
        rect->SetSizeDelta({cellSize, cellSize});
        rect->SetAnchoredPosition(GetGridPosById(i));
        _cells[static_cast<std::size_t>(i)].image = cell->AddComponent<engine::ui::Image>();
        engine::GameObject* label = scene.CreateObject("txt_item");
        label->GetTransform().SetParent(&cell->GetTransform(), false);
        label->AddComponent<engine::ui::RectTransform>()->Stretch();
        auto* text = label->AddComponent<engine::ui::Text>();
        text->SetFontSize(22);
        text->SetAlignment(engine::ui::Text::Anchor::MiddleCenter);
        text->SetRaycastTarget(false);
        _cells[static_cast<std::size_t>(i)].label = text;
    }
}

void UIMergeLayer::Refresh() {
    GameData* data = GameDataManager::Instance().FindGameData();
    WarPlatformInfo* board = data != nullptr ? data->GetMergeItemsInfo() : nullptr;
    const int count = board != nullptr ? static_cast<int>(board->unitInfoList.size()) : 0;
    if (count != static_cast<int>(_cells.size())) {
        BuildCells(count);
    }
    for (int i = 0; i < static_cast<int>(_cells.size()); ++i) {
        const PlatformUnitInfo& unit = board->unitInfoList[static_cast<std::size_t>(i)];
        Cell& cell = _cells[static_cast<std::size_t>(i)];
        glm::vec4 colour{0.93f, 0.86f, 0.7f, 1.0f};
        std::string label;
        if (unit.State == PlatformUnitState::InBox) {
            colour = {0.62f, 0.42f, 0.22f, 1.0f};
            label = "box";
        } else if (unit.State == PlatformUnitState::Locking) {
            colour = {0.55f, 0.55f, 0.55f, 1.0f};
            label = "lock";
        } else if (unit.ItemId != -1) {
            label = std::to_string(unit.ItemId);
        }
        if (cell.image != nullptr) {
            cell.image->SetColour(colour);
        }
        if (cell.label != nullptr) {
            cell.label->SetText(label);
            cell.label->SetColour({0.2f, 0.15f, 0.1f, 1.0f});
        }
    }
}

}  // namespace hx
