// The farm's shipped templates: every farm block row's field template (and its event variant)
// has its planting point and four corners, every crop row's models carry a Crop of their stage
// and a collider, and the farm land template carries the parent of its blocks.
#include <gtest/gtest.h>

#include <string>

#include "data/config/ConfigManager.h"
#include "data/config/EntityData_CropsCfgMgr.h"
#include "data/config/EntityData_FarmLandCfgMgr.h"
#include "engine/physics/BoxCollider.h"
#include "engine/template/Template.h"
#include "spots/Crop.h"
#include "spots/FarmField.h"
#include "spots/FarmLandScene.h"
#include "tests/world/WorldFixture.h"

namespace hx::test {
namespace {

// Builds live objects from the shipped template files and checks the components that farm code
// reads from them. SetUp loads the shipped config first, because two of the tests take their
// template names from config rows; Make then turns a path under the assets folder into an object
// in the fixture's scene. A failed load comes back as null, so each test asserts on the object
// before touching its components.
class FarmContentTest : public AppFixture {
  protected:
    void SetUp() override {
        AppFixture::SetUp();
        ConfigManager::LoadConfig(std::string(HALVORNIX_ASSETS_DIR) +
                                  "/streaming/Config/Config.data");
    }
    engine::GameObject* Make(const std::string& iPath) {
        std::string error;
        // A template that fails to load is recorded with its path and the loader's error, but the
        // test runs on and gets null.
        auto tpl = engine::Template::LoadFile(
            std::string(HALVORNIX_ASSETS_DIR) + "/" + iPath + ".json", &error);
        EXPECT_TRUE(tpl.has_value()) << iPath << ": " << error;
        return tpl ? engine::Instantiate(*tpl, Scene()) : nullptr;
    }
};

TEST_F(FarmContentTest, FieldTemplatesHaveTheirPlantingPointAndFourCorners) {
    // An empty table would let the loop below pass without checking anything.
    ASSERT_FALSE(EntityData_FarmLandCfgMgr::Instance().Dict().Empty());
    for (const auto& [id, row] : EntityData_FarmLandCfgMgr::Instance().Dict()) {
        // Each row names two templates: a FieldPrefab of "X" needs both "X" and "X_Event".
        for (const std::string suffix : {"", "_Event"}) {
            const std::string name = row->FieldPrefab + suffix;
            SCOPED_TRACE(name);
            engine::GameObject* go = Make("bundles/farmland_prefab/" + name);
            ASSERT_NE(go, nullptr);
            auto* field = go->GetComponent<FarmField>();
            ASSERT_NE(field, nullptr);
            ASSERT_NE(field->Origin.Get(), nullptr);
            ASSERT_NE(field->LB.Get(), nullptr);
            ASSERT_NE(field->RB.Get(), nullptr);
            ASSERT_NE(field->RT.Get(), nullptr);
            ASSERT_NE(field->LT.Get(), nullptr);
            // LB is the minimum and RT the maximum corner.
            const glm::vec3 lb = field->LB.Get()->Position();
            const glm::vec3 rt = field->RT.Get()->Position();
            // Strict comparisons, so swapped corners fail and so does a field with no width or
            // depth. Height is not compared.
            EXPECT_LT(lb.x, rt.x);
            EXPECT_LT(lb.z, rt.z);
            EXPECT_NE(go->GetComponent<engine::BoxCollider>(), nullptr);
        }
    }
}

TEST_F(FarmContentTest, EveryCropStageHasAModelWithItsStageAndACollider) {
    int rows = 0;
    for (const auto& row : EntityData_CropsCfgMgr::Instance().List()) {
        // Rows of another ProduceType are skipped and not counted in rows.
        if (row->ProduceType != 2) {
            continue;
        }
        ++rows;
        // Pairs each model name of the row with the stage its Crop must carry, so models swapped
        // between columns are caught.
        const std::pair<std::string, GrowthStage> models[] = {
            {row->Prefab, GrowthStage::Growth},
            {row->MaturityPrefab, GrowthStage::Maturity},
            {row->RipeningPrefab, GrowthStage::Ripening}};
        for (const auto& [name, stage] : models) {
            SCOPED_TRACE(name);
            engine::GameObject* go = Make("bundles/crops_prefab/" + name);
            ASSERT_NE(go, nullptr);
            auto* crop = go->GetComponent<Crop>();
            ASSERT_NE(crop, nullptr);
            EXPECT_EQ(crop->GrowthStage, stage);
            EXPECT_NE(go->GetComponent<engine::BoxCollider>(), nullptr);
        }
    }
    // Guards against a filter that matches too little: fewer than six checked rows fail, more are
    // fine.
    EXPECT_GE(rows, 6);
}

TEST_F(FarmContentTest, TheFarmLandTemplateCarriesTheParentOfItsBlocks) {
    engine::GameObject* go =
        Make(std::string("bundles/") + FarmLandScene::kBundle + "/" + FarmLandScene::kTemplate);
    ASSERT_NE(go, nullptr);
    auto* scene = go->GetComponent<FarmLandScene>();
    ASSERT_NE(scene, nullptr);
    EXPECT_NE(scene->Root.Get(), nullptr);
    EXPECT_NE(scene->BornPosTrans.Get(), nullptr);
    // Pins the shipped value, so retuning it in the template means changing this number too.
    EXPECT_FLOAT_EQ(scene->FakeFriendOptProbability, 0.1f);
}

}  // namespace
}  // namespace hx::test
