// The booted game's frame, written offscreen: the merge board covers the house scene behind it.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core/UIMgr.h"
#include "engine/render/Image.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/view/Frontend.h"
#include "merge/UIMergeLayer.h"
#include "tests/core/BootFixture.h"

namespace hx::testing {
namespace {

namespace fs = std::filesystem;

class UIMergeLayerTest : public BootFixture {};

// The house under construction stands behind the lower part of the screen (its props near the
// camera are right under the board), so any scene showing through the board changes its pixels.
TEST_F(UIMergeLayerTest, TheBoardHidesTheSceneBehindIt) {
    const fs::path shot = dataDir / "board.png";
    std::unique_ptr<engine::Frontend> frontend = MakeScreenshotRun(shot, 5);
    ASSERT_EQ(frontend->Run(), 0) << frontend->Error();
    auto* panel = UIMgr::GetPanel<UIMergeLayer>();
    ASSERT_NE(panel, nullptr);
    engine::Transform* board = panel->GetGameObject()->GetTransform().Find("img_board");
    engine::Transform* grid = panel->GetGameObject()->GetTransform().Find("img_board/img_platform");
    ASSERT_NE(board, nullptr);
    ASSERT_NE(grid, nullptr);
    auto* image = board->GetGameObject().GetComponent<engine::ui::Image>();
    ASSERT_NE(image, nullptr);
    const engine::ui::Rect area =
        board->GetGameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect();
    std::vector<engine::ui::Rect> cells;
    for (std::size_t i = 0; i < grid->ChildCount(); ++i) {
        if (!grid->GetChild(i)->GetGameObject().ActiveInHierarchy()) {
            continue;
        }
        cells.push_back(grid->GetChild(i)
                            ->GetGameObject()
                            .GetComponent<engine::ui::RectTransform>()
                            ->ScreenRect());
    }

    // The buy button beside the board and the tokens on it are not the board.
    if (auto* buy = UIMgr::GetPanel("UIBuyBtnLayer")) {
        if (engine::Transform* ani = buy->GetGameObject()->GetTransform().Find("ani")) {
            cells.push_back(
                ani->GetGameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect());
        }
    }
    // Nor are the HUD's buttons standing in its corners (the boost with its clocks and tags, the
    // islander button).
    for (const char* path :
         {"btn_speedUp", "img_time", "img_manager_time", "layer_event", "img_incomeBuff"}) {
        if (auto* speed = UIMgr::GetPanel("UISpeedUpLayer")) {
            engine::Transform* t = speed->GetGameObject()->GetTransform().Find(path);
            if (t != nullptr && t->GetGameObject().ActiveInHierarchy()) {
                cells.push_back(
                    t->GetGameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect());
            }
        }
    }
    if (auto* buy = UIMgr::GetPanel("UIBuyBtnLayer")) {
        engine::Transform* t = buy->GetGameObject()->GetTransform().Find("ani/btn_acquireGuest");
        if (t != nullptr && t->GetGameObject().ActiveInHierarchy()) {
            cells.push_back(
                t->GetGameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect());
        }
    }
    // Nor is the drop-box button standing on it, with its count badge on its corner.
    if (engine::Transform* drop = panel->GetGameObject()->GetTransform().Find("DropBoxBtn")) {
        cells.push_back(
            drop->GetGameObject().GetComponent<engine::ui::RectTransform>()->ScreenRect());
        for (std::size_t i = 0; i < drop->ChildCount(); ++i) {
            engine::GameObject& part = drop->GetChild(i)->GetGameObject();
            if (part.ActiveInHierarchy()) {
                cells.push_back(part.GetComponent<engine::ui::RectTransform>()->ScreenRect());
            }
        }
    }
    if (engine::Transform* items =
            panel->GetGameObject()->GetTransform().Find("img_board/pnl_item")) {
        for (std::size_t i = 0; i < items->ChildCount(); ++i) {
            if (auto* r =
                    items->GetChild(i)->GetGameObject().GetComponent<engine::ui::RectTransform>()) {
                cells.push_back(r->ScreenRect());
            }
        }
    }

    std::string error;
    std::optional<engine::Image> picture = engine::Image::LoadPng(shot.string(), &error);
    ASSERT_TRUE(picture.has_value()) << error;
    ASSERT_GT(area.width, 100.0f);
    ASSERT_GT(area.height, 100.0f);
    const glm::ivec3 expected(glm::round(glm::vec3(image->Colour()) * 255.0f));
    // Every pixel of the board away from its rounded edge (corner radius and edge band) and its
    // slots is the board's own colour.
    const auto inside = [](const engine::ui::Rect& r, float x, float y, float margin) {
        return x >= r.x - margin && x <= r.x + r.width + margin && y >= r.y - margin &&
               y <= r.y + r.height + margin;
    };
    int checked = 0;
    int wrong = 0;
    std::string first;
    constexpr int kEdge = 30;
    for (int y = static_cast<int>(area.y) + kEdge;
         y < static_cast<int>(area.y + area.height) - kEdge; ++y) {
        for (int x = static_cast<int>(area.x) + kEdge;
             x < static_cast<int>(area.x + area.width) - kEdge; ++x) {
            const float cx = static_cast<float>(x) + 0.5f;
            const float cy = static_cast<float>(y) + 0.5f;
            bool inCell = false;
            for (const auto& cell : cells) {
                inCell = inCell || inside(cell, cx, cy, 2.0f);
            }
            if (inCell) {
                continue;
            }
            ++checked;
            // Picture rows run from the top; screen points from the bottom.
            const glm::ivec3 p(glm::ivec4(picture->Pixel(x, picture->Height() - 1 - y)));
            const glm::ivec3 d = glm::abs(p - expected);
            if (d.x > 1 || d.y > 1 || d.z > 1) {
                if (wrong++ == 0) {
                    first = std::to_string(x) + "," + std::to_string(y) + ": " +
                            std::to_string(p.x) + " " + std::to_string(p.y) + " " +
                            std::to_string(p.z);
                }
            }
        }
    }
    EXPECT_GT(checked, 100000);
    EXPECT_EQ(wrong, 0) << "first at " << first << ", board colour " << expected.x << " "
                        << expected.y << " " << expected.z;
}

}  // namespace
}  // namespace hx::testing
