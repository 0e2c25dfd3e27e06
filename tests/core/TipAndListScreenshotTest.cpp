// The booted game's frame, written offscreen: the floating tip 1001 reads, and a 100-row recycle
// view cuts its rows (their pictures and their labels) at the viewport's edge.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "BootFixture.h"
#include "core/GameBoot.h"
#include "core/UIHelp.h"
#include "core/UIManager.h"
#include "core/UIMgr.h"
#include "core/UIRecycleView.h"
#include "engine/render/Image.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/Template.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiComponents.h"
#include "engine/view/Frontend.h"
#include "engine/view/ViewComponents.h"
#include "ui/UITip.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;

class RowRecord : public UIRecycleViewItemData {
  public:
    explicit RowRecord(int iNumber) : number(iNumber) {}
    int number;
};

class LabelRow : public UIRecycleViewItem {
  public:
    void UpdateUI() override {
        auto record = std::dynamic_pointer_cast<RowRecord>(Data);
        engine::Transform* label = GetTransform()->Find("txt_label");
        if (record != nullptr && label != nullptr) {
            label->GetGameObject().GetComponent<engine::ui::Text>()->SetText(
                "Row " + std::to_string(record->number));
        }
    }
};

class TipAndListScreenshotTest : public BootFixture {};

TEST_F(TipAndListScreenshotTest, TheTipReadsAndListRowsAreCutAtTheViewportEdge) {
    const fs::path shot = dataDir / "tip_and_list.png";
    engine::CommandLine commandLine;
    engine::Frontend::AddFlags(commandLine);
    auto parsed = commandLine.Parse(
        std::vector<std::string>{"--screenshot", shot.string(), "--assets", HALVORNIX_ASSETS_DIR,
                                 "--data-dir", (dataDir / "data").string()});
    ASSERT_TRUE(parsed.ok) << parsed.error;
    engine::Frontend::PrepareOptions(parsed.options);
    app = std::make_unique<engine::App>(parsed.options);
    runtime = std::make_unique<engine::Runtime>(*app);
    engine::RegisterViewComponents();
    engine::ui::RegisterUiComponents();
    engine::Frontend frontend(*app);
    ASSERT_TRUE(frontend.Ok()) << frontend.Error();
    PassOpeningTutorial();
    GameBoot::Start(*app);
    auto& registry = engine::ComponentRegistry::Instance();
    if (registry.Find("test.LabelRow") == nullptr) {
        registry.Register<LabelRow>("test.LabelRow");
    }
    for (int i = 0; i < 30 * 20 && UIMgr::GetPanel("UIMenu") == nullptr; ++i) {
        app->Step(1.0 / 30.0);
    }
    ASSERT_NE(UIMgr::GetPanel("UIMenu"), nullptr);

    // The test layout: a list of 100 rows at the top of the screen.
    std::ifstream file(fs::path(HALVORNIX_SOURCE_DIR) / "tests/data/ui/RecycleScreen.json");
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    auto tpl = engine::Template::Parse(text.str(), &error);
    ASSERT_TRUE(tpl.has_value()) << error;
    engine::GameObject* screen =
        engine::Instantiate(*tpl, app->GetScene(),
                            &UIManager::Instance()->RootCanvas()->GetGameObject()->GetTransform());
    ASSERT_NE(screen, nullptr);
    auto* view = screen->GetComponent<UIRecycleView>();
    std::vector<std::shared_ptr<RowRecord>> records;
    for (int i = 0; i < 100; ++i) {
        records.push_back(std::make_shared<RowRecord>(i + 1));
    }
    view->Initialize(records, RecycleViewItemTag::None, true, false, nullptr, nullptr);
    UIHelp::ShowTip(PopTipsType::NotEnoughCoins);
    for (int i = 0; i < 30; ++i) {  // the tip fades in over 0.5 s and holds until 1.5 s
        app->Step(1.0 / 30.0);
    }
    ASSERT_TRUE(view->IsAllItemCreated());
    auto* tip = UIMgr::GetPanel<UITip>();
    ASSERT_NE(tip, nullptr);
    EXPECT_EQ(tip->ShownText(), "Not enough coins!");
    ASSERT_TRUE(frontend.WriteScreenshot(shot.string(), &error)) << error;
    std::optional<engine::Image> image = engine::Image::LoadPng(shot.string(), &error);
    ASSERT_TRUE(image.has_value()) << error;
    ASSERT_EQ(image->Width(), 750);
    ASSERT_EQ(image->Height(), 1334);

    // The tip: white letters on its dark plate around the screen's middle.
    EXPECT_GT(CountNear(*image, 100, 600, 650, 720, glm::ivec3(255), 40), 150);
    // The list: the viewport covers y 117 .. 517 (from the top) and x 75 .. 675. Row 5 lies
    // from 377 to 457: its orange picture and its dark label stop at the edge.
    const glm::ivec3 orange(250, 158, 51);
    const glm::ivec3 ink(26, 26, 77);
    EXPECT_GT(CountNear(*image, 100, 500, 650, 516, orange, 12), 2000);
    EXPECT_EQ(CountNear(*image, 80, 519, 670, 560, orange, 12), 0);
    EXPECT_GT(CountNear(*image, 250, 500, 500, 516, ink, 40), 20);
    EXPECT_EQ(CountNear(*image, 250, 519, 500, 545, ink, 40), 0);
    // A whole row above reads too.
    EXPECT_GT(CountNear(*image, 250, 147, 500, 207, ink, 40), 100);
}

}  // namespace
}  // namespace hx::testing
