#include "tests/core/ScreenLayout.h"

#include <gtest/gtest.h>

#include "WidgetFixture.h"

namespace hx::testing {
namespace {

class ScreenLayoutTest : public WidgetFixture {
  protected:
    // A button at the rectangle (left, bottom, width, height in its parent, from the parent's
    // bottom-left) with a label inside it.
    std::string Button(const std::string& iName, float x, float y, float w, float h,
                       float alpha = 1.0f) {
        return R"({"name": ")" + iName + R"(", "components": [
            {"type": "RectTransform", "fields": {"anchorMin": [0, 0], "anchorMax": [0, 0],
             "anchoredPosition": [)" +
               std::to_string(x + w / 2) + "," + std::to_string(y + h / 2) +
               R"(], "sizeDelta": [)" + std::to_string(w) + "," + std::to_string(h) + R"(]}},
            {"type": "Image", "fields": {"colour": [1, 1, 1, )" +
               std::to_string(alpha) + R"(]}}],
          "children": [{"name": "txt", "components": [{"type": "RectTransform"},
            {"type": "Text", "fields": {"text": "Go"}}]}]})";
    }
    engine::GameObject* Holder() {
        return Make(R"({"name": "layer", "components": [{"type": "RectTransform", "fields":
            {"anchorMin": [0, 0], "anchorMax": [1, 1], "sizeDelta": [0, 0]}}]})");
    }
};

TEST_F(ScreenLayoutTest, FindsTheDrawnWidgetsAndTheirOverlaps) {
    engine::GameObject* layer = Holder();
    Make(Button("btn_a", 10, 10, 100, 100), layer);
    Make(Button("btn_b", 90, 90, 100, 100), layer);     // 20 x 20 over btn_a
    Make(Button("btn_c", 300, 10, 100, 100), layer);    // apart
    Make(Button("btn_off", 700, 10, 100, 100), layer);  // 50 px past the right edge
    engine::GameObject* hidden = Make(Button("btn_hidden", 10, 10, 100, 100), layer);
    hidden->SetActive(false);
    // An invisible hit area is looked through: its child counts.
    engine::GameObject* hit = Make(Button("btn_hit", 500, 500, 200, 200, 0.0f), layer);
    hit->GetTransform().Find("txt")->GetGameObject().GetComponent<engine::ui::Text>()->SetText("");
    Make(Button("img_inner", 50, 50, 90, 90), hit);
    Frame();

    ScreenLayout layout({0, 0, 750, 1334});
    layout.AddWidgets("P", root->GetTransform());
    std::vector<std::string> names;
    for (const auto& e : layout.Elements()) {
        names.push_back(e.name);
    }
    EXPECT_EQ(names, (std::vector<std::string>{"P/layer/btn_a", "P/layer/btn_b", "P/layer/btn_c",
                                               "P/layer/btn_off", "P/layer/btn_hit/img_inner"}));
    EXPECT_EQ(layout.Overlaps(),
              (std::vector<std::string>{"P/layer/btn_a and P/layer/btn_b overlap by 20 x 20"}));
    ASSERT_EQ(layout.OffScreen().size(), 1u) << layout.Describe();
    EXPECT_NE(layout.OffScreen()[0].find("btn_off"), std::string::npos);
    // Left out by path with everything under it; a holder taken whole.
    ScreenLayout without({0, 0, 750, 1334});
    without.AddWidgets("P", root->GetTransform(), {"layer/btn_b"}, {"layer/btn_hit"});
    EXPECT_TRUE(without.Overlaps().empty());
    ASSERT_NE(without.Find("P/layer/btn_hit"), nullptr);
    EXPECT_EQ(without.Find("P/layer/btn_hit/img_inner"), nullptr);
    // Wholly off the screen is not shown.
    Make(Button("btn_away", 2000, 10, 100, 100), layer);
    Frame();
    ScreenLayout away({0, 0, 750, 1334});
    away.AddWidgets("P", root->GetTransform());
    EXPECT_EQ(away.Find("P/layer/btn_away"), nullptr);
}

TEST_F(ScreenLayoutTest, UncoveredShareCountsOverlappingElementsOnce) {
    ScreenLayout layout({0, 0, 750, 1334});
    const engine::ui::Rect region{0, 0, 100, 100};
    EXPECT_DOUBLE_EQ(layout.UncoveredShare(region), 1.0);
    layout.Add("a", engine::ui::Rect{0, 0, 50, 100});   // half
    layout.Add("b", engine::ui::Rect{25, 0, 50, 100});  // a quarter more
    layout.Add("c", engine::ui::Rect{90, 90, 40, 40});  // 10 x 10 inside, the rest outside
    EXPECT_NEAR(layout.UncoveredShare(region), 1.0 - 0.75 - 0.01, 1e-9);
}

}  // namespace
}  // namespace hx::testing
