// The management screen's record as the HUD's management buttons fill it: the previewed house
// while the house preview is open, the house being built otherwise.
#include <gtest/gtest.h>

#include <memory>

#include "core/Panel.h"
#include "engine/scene/GameObject.h"
#include "tests/core/SceneFrames.h"
#include "ui/UIManagementLayerData.h"
#include "ui/UIPreviewLayerData.h"

namespace hx::testing {
namespace {

TEST(UIManagementLayerDataTest, ThePreviewPanelsHouseGoesToTheManagementScreen) {
    SceneFrames frames;
    auto previewOf = [&frames](UIDataPtr iData) {
        Panel* panel = frames.scene.CreateObject("UIPreviewLayer")->AddComponent<Panel>();
        panel->Init(std::move(iData));
        return panel;
    };
    auto record = std::make_shared<UIPreviewLayerData>();
    record->houseId = 1002;
    struct Case {
        const char* what;
        const Panel* preview;
        bool hasRecord;
        int houseId;
    };
    const Case cases[] = {
        {"no preview: the house shown", nullptr, false, 0},
        {"a preview of house 1002", previewOf(record), true, 1002},
        {"a preview without its record", previewOf(nullptr), true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const std::shared_ptr<UIManagementLayerData> data =
            UIManagementLayerData::ForPreview(c.preview);
        ASSERT_EQ(data != nullptr, c.hasRecord);
        if (data != nullptr) {
            EXPECT_EQ(data->HouseId, c.houseId);
        }
    }
}

}  // namespace
}  // namespace hx::testing
