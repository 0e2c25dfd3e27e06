/*
 * Collects a frame's meshes and UI elements in the order they are added and works out the UI
 * drawing order separately, as indices, without moving the elements.
 */
#include "engine/render/RenderList.h"

#include <algorithm>
#include <numeric>

namespace engine {

void RenderList::AddQuad(int sortingOrder, const UiQuad& quad, UiClip clip) {
    ui_.push_back(UiElement{sortingOrder, quad, std::move(clip)});
}

void RenderList::AddSprite(int sortingOrder, const UiSprite& sprite, UiClip clip) {
    ui_.push_back(UiElement{sortingOrder, sprite, std::move(clip)});
}

void RenderList::AddText(int sortingOrder, const UiText& text, UiClip clip) {
    ui_.push_back(UiElement{sortingOrder, text, std::move(clip)});
}

// The clear colour, its flag and the light keep their values.
void RenderList::Clear() {
    meshes_.clear();
    ui_.clear();
}

std::vector<std::size_t> RenderList::UiDrawOrder() const {
    std::vector<std::size_t> order(ui_.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    // The sort must be stable to keep insertion order among equals: orders 5, 0, 5 give indices 1,
    // 0, 2.
    std::stable_sort(order.begin(), order.end(), [this](std::size_t a, std::size_t b) {
        return ui_[a].sortingOrder < ui_[b].sortingOrder;
    });
    return order;
}

}  // namespace engine
