/*
 * Checks the order in which RenderList draws UI elements of mixed types, and that Clear empties
 * it. The expected numbers are insertion indices.
 */
#include "engine/render/RenderList.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RenderListTest, UiDrawsBySortingOrderThenInsertionOrder) {
    RenderList list;
    list.AddQuad(20, UiQuad{});      // 0
    list.AddText(100, UiText{});     // 1
    list.AddSprite(20, UiSprite{});  // 2
    list.AddQuad(-5, UiQuad{});      // 3
    list.AddQuad(100, UiQuad{});     // 4
    list.AddSprite(20, UiSprite{});  // 5
    // Order -5 comes first (3), then the 20s (0, 2, 5), then the 100s (1, 4); equal orders need a
    // stable sort.
    const std::vector<std::size_t> expected = {3, 0, 2, 5, 1, 4};
    EXPECT_EQ(list.UiDrawOrder(), expected);
}

TEST(RenderListTest, PanelsOnOneLevelKeepTheirOpeningOrder) {
    // Three panels under a root order of 100 on level 1: 600, 610, 620.
    RenderList list;
    for (int i = 0; i < 3; ++i) {
        list.AddQuad(100 + 500 * 1 + 10 * i, UiQuad{});
        // Shares its quad's order, so being added later is what puts the text on top.
        list.AddText(100 + 500 * 1 + 10 * i, UiText{});
    }
    const std::vector<std::size_t> expected = {0, 1, 2, 3, 4, 5};
    EXPECT_EQ(list.UiDrawOrder(), expected);
}

TEST(RenderListTest, ClearEmptiesMeshesAndUi) {
    RenderList list;
    list.AddMesh(MeshInstance{});
    list.AddQuad(0, UiQuad{});
    list.Clear();
    EXPECT_TRUE(list.Meshes().empty());
    EXPECT_TRUE(list.Ui().empty());
    EXPECT_TRUE(list.UiDrawOrder().empty());
}

}  // namespace
}  // namespace engine
