// The debug view of a house: built to a fraction, drawn from its active camera.
#include <gtest/gtest.h>

#include "engine/template/Template.h"
#include "tests/world/WorldFixture.h"
#include "world/DogHouseController.h"
#include "world/HouseRenderList.h"

namespace hx::test {
namespace {

// Adds nothing to AppFixture: the house is instantiated straight from its template, with no save
// record and no InitManager() call.
class HouseRenderListTest : public AppFixture {};

// With digOnly set it counts the bricks of blocks tagged "Potholing", otherwise those of the other
// blocks, so the two calls together cover each brick once. A brick's own active flag is read, so a
// disabled parent does not change the count.
int ActiveBricks(const DogHouseController& house, bool digOnly) {
    int n = 0;
    for (const auto& block : house.Blocks) {
        if (digOnly != block->CompareTag("Potholing")) {
            continue;
        }
        engine::Transform& t = block->GetTransform();
        for (std::size_t i = 0; i < t.ChildCount(); ++i) {
            n += t.GetChild(i)->GetGameObject().ActiveSelf() ? 1 : 0;
        }
    }
    return n;
}

TEST_F(HouseRenderListTest, HalfBuiltHouseShowsHalfItsBricksFromTheMainCamera) {
    std::string error;
    auto tpl = engine::Template::LoadFile(
        std::string(HALVORNIX_ASSETS_DIR) + "/bundles/doghouse4_prefab/campsiteprefab.json",
        &error);
    ASSERT_TRUE(tpl.has_value()) << error;
    engine::GameObject* root = engine::Instantiate(*tpl, Scene());
    auto* house = root->GetComponent<DogHouseController>();
    ASSERT_NE(house, nullptr);
    // Taken before any ShowBuilt() call, while the bricks still have the state the template gives
    // them.
    const int all = ActiveBricks(*house, false) + ActiveBricks(*house, true);
    ASSERT_EQ(all, 241);

    // Dig blocks run the other way round: their soil shows at fraction 0 and is gone at 1, while
    // ordinary bricks appear as the fraction grows.
    HouseRenderList::ShowBuilt(*house, 0.0f);
    EXPECT_EQ(ActiveBricks(*house, false), 0);
    const int soil = ActiveBricks(*house, true);
    EXPECT_GT(soil, 0);  // undug soil lumps show
    HouseRenderList::ShowBuilt(*house, 1.0f);
    EXPECT_EQ(ActiveBricks(*house, true), 0);
    HouseRenderList::ShowBuilt(*house, 0.5f);
    const int shown = ActiveBricks(*house, false) + ActiveBricks(*house, true);
    // Half of 241 is 120 in integer division. Soil still in the ground counts as shown without
    // having been built, so the sum may be off by the soil count plus 2.
    EXPECT_NEAR(shown, all / 2, soil + 2);

    // Measured while the house is half built. The finished house must give more meshes, which
    // shows that the list follows the bricks' active state.
    const std::size_t before = HouseRenderList::Build(*root).list.Meshes().size();
    HouseRenderList::ShowBuilt(*house, 1.0f);
    HouseView view = HouseRenderList::Build(*root);
    EXPECT_GT(view.list.Meshes().size(), before);
    EXPECT_FLOAT_EQ(view.camera.fieldOfView, 45.0f);
    // The house's centre lies in the middle third of the picture.
    const glm::vec3 centre = view.camera.WorldToScreen({0.0f, 1.5f, 0.0f}, 750, 1334);
    EXPECT_GT(centre.x, 250.0f);
    EXPECT_LT(centre.x, 500.0f);
    // The vertical band is wider than a third: 300 to 1100 of 1334 pixels.
    EXPECT_GT(centre.y, 300.0f);
    EXPECT_LT(centre.y, 1100.0f);
}

}  // namespace
}  // namespace hx::test
