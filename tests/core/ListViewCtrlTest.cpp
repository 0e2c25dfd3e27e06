// The list view of entity keys: the pool follows the key count up to the template's size, the
// keys are the list's own copy, re-sorting orders every key, recycling stops at the last key,
// and the scroll helpers.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "WidgetFixture.h"
#include "core/ListViewCtrl.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/template/FieldReader.h"

namespace hx::testing {
namespace {

class KeyRow : public ListViewItem {
  public:
    void updateItem(int iDisplayIndex, int iEntityKey) override {
        shownIndex = iDisplayIndex;
        shownKey = iEntityKey;
        ++updates;
    }
    void ResetByDisplayIndex() override { ++resets; }
    int shownIndex = -1;
    int shownKey = -1;
    int updates = 0;
    int resets = 0;
};

std::string ListTemplate(int iSpawn, int iViewHeight = 300) {
    return R"({"name": "List", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, )" +
           std::to_string(iViewHeight) + R"(]}},
        {"type": "ScrollRect", "fields": {"content": {"ref": "Content"}, "horizontal": false,
                                          "inertia": false}},
        {"type": "ListViewCtrl", "fields": {
            "itemPrefab": {"name": "Row", "components": [
                {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                                     "sizeDelta": [300, 50]}},
                {"type": "test.KeyRow"}]},
            "scrollView": {"ref": ""}, "content": {"ref": "Content"},
            "spawnCount": )" +
           std::to_string(iSpawn) + R"(, "spacing": 10, "bufferZone": 200}}],
      "children": [{"name": "Content", "components": [{"type": "RectTransform", "fields": {
          "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}}]}]})";
}

std::vector<int> Keys(int iCount, int iFirst = 1) {
    std::vector<int> keys;
    for (int i = 0; i < iCount; ++i) {
        keys.push_back(iFirst + i);
    }
    return keys;
}

class ListViewCtrlTest : public WidgetFixture {
  protected:
    void SetUp() override {
        WidgetFixture::SetUp();
        auto& registry = engine::ComponentRegistry::Instance();
        if (registry.Find("test.KeyRow") == nullptr) {
            registry.Register<KeyRow>("test.KeyRow");
        }
    }
    ListViewCtrl* MakeList(int iSpawn, int iViewHeight = 300) {
        engine::GameObject* list = Make(ListTemplate(iSpawn, iViewHeight));
        return list != nullptr ? list->GetComponent<ListViewCtrl>() : nullptr;
    }
    static std::vector<KeyRow*> Shown(const ListViewCtrl& iList) {
        std::vector<KeyRow*> rows;
        for (const auto& handle : iList.Items) {
            auto* row = dynamic_cast<KeyRow*>(handle.Get());
            if (row != nullptr && row->GetGameObject()->ActiveSelf()) {
                rows.push_back(row);
            }
        }
        return rows;
    }
};

TEST_F(ListViewCtrlTest, ThePoolFollowsTheKeysUpToTheTemplatesSizeAndShowsEachOnce) {
    // A view of 200 needs five rows 60 apart; the template's five are enough.
    ListViewCtrl* list = MakeList(5, 200);
    ASSERT_NE(list, nullptr);
    list->Initialize(Keys(2), nullptr, true, true, nullptr);
    EXPECT_EQ(list->spawnCount, 2);
    ASSERT_EQ(Shown(*list).size(), 2u);
    EXPECT_EQ(Shown(*list)[1]->shownKey, 2);
    EXPECT_NEAR(Shown(*list)[1]->GetTransform()->LocalPosition().y, -(1.5f * 50.0f + 20.0f), 1e-3f);
    // A longer list grows the pool back to the template's five rows.
    list->Initialize(Keys(8, 10), nullptr, true, true, nullptr);
    EXPECT_EQ(list->spawnCount, 5);
    ASSERT_EQ(Shown(*list).size(), 5u);
    std::vector<int> keys;
    for (KeyRow* row : Shown(*list)) {
        keys.push_back(row->shownKey);
    }
    std::sort(keys.begin(), keys.end());
    EXPECT_EQ(keys, (std::vector<int>{10, 11, 12, 13, 14}));
    // A shorter one again: the rows it does not need are hidden, none shows a stale key.
    list->Initialize({12, 99}, nullptr, true, true, nullptr);
    const auto rows = Shown(*list);
    ASSERT_EQ(rows.size(), 2u);
    EXPECT_EQ(list->Items.size(), 5u);
    std::vector<int> shown = {rows[0]->shownKey, rows[1]->shownKey};
    std::sort(shown.begin(), shown.end());
    EXPECT_EQ(shown, (std::vector<int>{12, 99}));
}

TEST_F(ListViewCtrlTest, ReSortOrdersEveryKeyOfTheListNotOnlyThePooledOnes) {
    ListViewCtrl* list = MakeList(3, 80);
    std::map<int, double> value = {{1, 5}, {2, 1}, {3, 4}, {4, 3}, {5, 2}, {6, 0}};
    std::vector<int> callers = {1, 2, 3, 4, 5, 6};
    list->Initialize(
        callers, [&](int k) { return value[k]; }, true, true, nullptr);
    // The caller's list is not the list's own.
    EXPECT_EQ(callers, (std::vector<int>{1, 2, 3, 4, 5, 6}));
    EXPECT_EQ(list->EntityKeys, (std::vector<int>{6, 2, 5, 4, 3, 1}));
    const auto rows = Shown(*list);
    ASSERT_EQ(rows.size(), 3u);
    for (KeyRow* row : rows) {
        EXPECT_EQ(list->EntityKeys[static_cast<std::size_t>(row->ItemId())], row->shownKey);
        EXPECT_EQ(row->EntityKey, row->shownKey);
        EXPECT_GE(row->resets, 1);
    }
    // Descending, and a key of 0 keeps the value its row had.
    list->IsOrderByAsc(false);
    list->Initialize(
        {0, 7, 8}, [&](int k) { return k == 0 ? 100.0 : value[k]; }, false, false, nullptr);
    value[7] = 1;
    value[8] = 2;
    list->ReSort();
    EXPECT_EQ(list->EntityKeys, (std::vector<int>{0, 8, 7}));
}

TEST_F(ListViewCtrlTest, ScrollingRecyclesRowsAndStopsAtTheLastKey) {
    ListViewCtrl* list = MakeList(8);
    list->Initialize(Keys(20), nullptr, true, true, nullptr);
    auto* content = list->content.Get();
    for (int i = 0; i < 200; ++i) {
        content->SetAnchoredPosition({0.0f, content->AnchoredPosition().y + 20.0f});
        Frame();
    }
    // Clamped at the end: every row shows a key of the list, each slot once.
    std::vector<int> indexes;
    for (KeyRow* row : Shown(*list)) {
        EXPECT_GE(row->ItemId(), 0);
        EXPECT_LT(row->ItemId(), 20);
        EXPECT_EQ(row->shownKey, list->EntityKeys[static_cast<std::size_t>(row->ItemId())]);
        indexes.push_back(row->ItemId());
    }
    std::sort(indexes.begin(), indexes.end());
    EXPECT_EQ(std::adjacent_find(indexes.begin(), indexes.end()), indexes.end());
    EXPECT_EQ(indexes.back(), 19);
}

// A pool smaller than the view needs grows to cover it: a view of 300 with rows 60 apart takes
// seven rows whatever the template says.
TEST_F(ListViewCtrlTest, APoolTooSmallForTheViewGrowsToCoverIt) {
    ListViewCtrl* list = MakeList(3, 300);
    EXPECT_EQ(list->RowsTheViewNeeds(), 7);
    list->Initialize(Keys(20), nullptr, true, true, nullptr);
    EXPECT_EQ(Shown(*list).size(), 7u);
    list->Initialize(Keys(4), nullptr, true, true, nullptr);
    EXPECT_EQ(Shown(*list).size(), 4u);
}

TEST_F(ListViewCtrlTest, GotoIndexPutsARowAtTheTopOrBottomOfTheView) {
    ListViewCtrl* list = MakeList(4);
    list->Initialize(Keys(30), nullptr, true, true, nullptr);
    list->GotoIndexTop(3);
    EXPECT_NEAR(list->content->AnchoredPosition().y, 3 * 50.0f + 4 * 10.0f, 1e-3f);
    list->GotoIndexTop(-2);  // taken as 0
    EXPECT_NEAR(list->content->AnchoredPosition().y, 10.0f, 1e-3f);
    // 50 x (i - 1) + 10 i - 300 < 0 for i = 5: nothing changes.
    list->GotoIndexBottom(5);
    EXPECT_NEAR(list->content->AnchoredPosition().y, 10.0f, 1e-3f);
    list->GotoIndexBottom(10);
    EXPECT_NEAR(list->content->AnchoredPosition().y, 50.0f * 9 + 100.0f - 300.0f, 1e-3f);
}

// Every shipped layout with a list, its rows replaced by key rows of the same rectangle: while
// it scrolls 20 units a frame to its end and back, and in jumps of three rows a frame, every
// slot of a key that lies in the view shows its row there, on every frame.
class ShippedListTest : public ListViewCtrlTest, public ::testing::WithParamInterface<std::string> {
  protected:
    // The layout with every component type this program does not know left out, and the rows
    // of its lists made key rows.
    static engine::TemplateJson Strip(engine::TemplateJson iNode, bool iRow) {
        auto& registry = engine::ComponentRegistry::Instance();
        engine::TemplateJson kept = engine::TemplateJson::array();
        for (auto& component : iNode["components"]) {
            const std::string type = component.value("type", "");
            if (registry.Find(type) == nullptr) {
                continue;
            }
            if (type == "ListViewCtrl" || type == "GridViewCtrl") {
                auto& fields = component["fields"];
                for (const char* prefab : {"itemPrefab", "ExtraItemPrefab"}) {
                    if (fields.contains(prefab) && fields[prefab].is_object()) {
                        fields[prefab] = Strip(fields[prefab], true);
                    }
                }
            }
            kept.push_back(component);
        }
        if (iRow) {
            kept.push_back({{"type", "test.KeyRow"}});
        }
        iNode["components"] = kept;
        if (iNode.contains("children")) {
            for (auto& child : iNode["children"]) {
                child = Strip(child, false);
            }
        }
        return iNode;
    }
    static void Lists(engine::Transform& iAt, std::vector<ListViewCtrl*>& oLists) {
        if (auto* list = iAt.GetGameObject().GetComponent<ListViewCtrl>()) {
            oLists.push_back(list);
        }
        for (std::size_t i = 0; i < iAt.ChildCount(); ++i) {
            Lists(*iAt.GetChild(i), oLists);
        }
    }
    // The slots of keys in the view that show no row of theirs at their place.
    static int EmptySlots(ListViewCtrl& iList) {
        engine::ui::RectTransform* view = iList.scrollView.Get();
        if (view == nullptr) {
            view = iList.GetComponent<engine::ui::RectTransform>();
        }
        const engine::ui::Rect area = view->GetRect();
        const float height = iList.ItemHeight();
        std::map<int, float> rows;  // index -> centre in the view
        for (KeyRow* row : Shown(iList)) {
            rows[row->ItemId()] = iList.GetPositionInView(*row).y;
        }
        if (rows.empty()) {
            return 1;
        }
        const auto& [someIndex, someCentre] = *rows.begin();
        const float base = someCentre - iList.GetDisplayPos(someIndex).y;
        int empty = 0;
        for (int i = 0; i < static_cast<int>(iList.EntityKeys.size()); ++i) {
            const float centre = base + iList.GetDisplayPos(i).y;
            const bool visible = centre + height * 0.5f > area.y + 1.0f &&
                                 centre - height * 0.5f < area.y + area.height - 1.0f;
            if (!visible) {
                continue;
            }
            auto found = rows.find(i);
            empty += found == rows.end() || std::abs(found->second - centre) > 1.0f ? 1 : 0;
        }
        return empty;
    }
};

TEST_P(ShippedListTest, NoVisibleSlotIsEverEmptyWhileTheListScrolls) {
    std::ifstream in(std::string(HALVORNIX_SOURCE_DIR) + "/content/ui/" + GetParam() + ".json");
    ASSERT_TRUE(in.good()) << GetParam();
    const engine::TemplateJson layout = Strip(engine::TemplateJson::parse(in), false);
    std::string error;
    auto tpl = engine::Template::FromJson(layout, &error);
    ASSERT_TRUE(tpl.has_value()) << error;
    engine::GameObject* panel = engine::Instantiate(*tpl, frames.scene, &root->GetTransform());
    ASSERT_NE(panel, nullptr);
    std::vector<ListViewCtrl*> lists;
    Lists(panel->GetTransform(), lists);
    ASSERT_FALSE(lists.empty());
    for (ListViewCtrl* list : lists) {
        const std::string name = list->GetGameObject()->Name();
        list->GetGameObject()->SetActive(true);
        for (engine::Transform* up = list->GetTransform(); up != nullptr; up = up->Parent()) {
            up->GetGameObject().SetActive(true);
        }
        list->Initialize(Keys(40), nullptr, true, true, nullptr);
        engine::ui::RectTransform* content = list->content.Get();
        ASSERT_NE(content, nullptr) << name;
        engine::ui::RectTransform* view = list->scrollView.Get() != nullptr
                                              ? list->scrollView.Get()
                                              : list->GetComponent<engine::ui::RectTransform>();
        // Within the scroll range, so the scroll view never springs the content back.
        const float end = content->GetRect().height - view->GetRect().height;
        int frames = 0;
        int emptyFrames = 0;
        for (const float step : {20.0f, -20.0f, 3.0f * (list->ItemHeight() + list->spacing),
                                 -3.0f * (list->ItemHeight() + list->spacing)}) {
            for (int i = 0; i < 400; ++i) {
                const float y = content->AnchoredPosition().y + step;
                if (y < 0.0f || y > end) {
                    break;
                }
                content->SetAnchoredPosition({0.0f, y});
                Frame();
                ++frames;
                emptyFrames += EmptySlots(*list) > 0 ? 1 : 0;
            }
        }
        EXPECT_GT(frames, 100) << name;
        EXPECT_EQ(emptyFrames, 0) << GetParam() << " " << name << " (" << frames << " frames)";
    }
}

INSTANTIATE_TEST_SUITE_P(Layouts, ShippedListTest,
                         ::testing::Values("UIManagementLayer", "UIEventRankLayer",
                                           "UIEventRewardLayer", "UIRankLayer", "UIShopLayer",
                                           "UISocialActivitiesLayer", "UISocialContactLayer"));

}  // namespace
}  // namespace hx::testing
