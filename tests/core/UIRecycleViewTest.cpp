// The recycle view and its grid: the pool made over frames, the no-data node, re-sorting with
// the extra item, recycling while scrolling, and the template values that leave it idle.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "WidgetFixture.h"
#include "core/UIRecycleView.h"
#include "engine/template/ComponentRegistry.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace hx::testing {
namespace {

// The number doubles as OrderValue, so a descending sort would reverse the list unless a test sets
// OrderValue itself.
class NumberRecord : public UIRecycleViewItemData {
  public:
    explicit NumberRecord(int iValue = 0) : value(iValue) { OrderValue = iValue; }
    int value = 0;
};

// A row that writes its record's number into its label.
class NumberRow : public UIRecycleViewItem {
  public:
    // The draw is counted before the checks, so a row without a label or a NumberRecord still adds
    // one and only skips the text.
    void UpdateUI() override {
        ++draws;
        auto* label = GetComponent<engine::ui::Text>();
        auto record = std::dynamic_pointer_cast<NumberRecord>(Data);
        if (label != nullptr && record != nullptr) {
            label->SetText(std::to_string(record->value));
        }
    }
    // Gives -1 for an unbound row. Records here are numbered from 0 upwards, so -1 cannot be
    // mistaken for one of them.
    int Value() const {
        auto record = std::dynamic_pointer_cast<NumberRecord>(Data);
        return record ? record->value : -1;
    }
    int draws = 0;
};

// Numbers run on from iFirst: Records(4, 100) gives 100, 101, 102 and 103. Distinct ranges let a
// test tell an old binding from a new one.
std::vector<std::shared_ptr<NumberRecord>> Records(int iCount, int iFirst = 0) {
    std::vector<std::shared_ptr<NumberRecord>> out;
    for (int i = 0; i < iCount; ++i) {
        out.push_back(std::make_shared<NumberRecord>(iFirst + i));
    }
    return out;
}

// A 400 x 500 viewport over a content anchored at its top; rows 80 high, 10 apart.
std::string ListTemplate(const std::string& iType, int iSpawn, const std::string& iExtra = "") {
    // Both anchors are the same point, so sizeDelta is the row's real size, 120 x 80.
    const std::string row =
        R"({"name": "Row", "components": [
             {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                                  "sizeDelta": [120, 80]}},
             {"type": "Text", "fields": {"fontSize": 20}},
             {"type": "test.NumberRow"}]})";
    // iType, the row and iExtra are spliced in as raw text. iExtra therefore has to be a complete
    // JSON object, and when it is empty the ExtraItemPrefab key is left out altogether.
    return R"({"name": "List", "components": [
        {"type": "RectTransform", "fields": {"sizeDelta": [400, 500]}},
        {"type": "Image"}, {"type": "Mask"},
        {"type": "ScrollRect", "fields": {"content": {"ref": "Content"}, "horizontal": false,
                                          "inertia": false}},
        {"type": ")" +
           iType + R"(", "fields": {"ItemPrefab": )" + row +
           (iExtra.empty() ? "" : R"(, "ExtraItemPrefab": )" + iExtra) +
           R"(, "NoDataNode": {"ref": "NoData"}, "scrollView": {"ref": ""},
              "content": {"ref": "Content"}, "spawnCount": )" +
           std::to_string(iSpawn) +
           R"(, "spacing": 10, "bufferZone": 300}}],
      "children": [
        {"name": "Content", "components": [{"type": "RectTransform", "fields": {
            "anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1], "sizeDelta": [0, 0]}}]},
        {"name": "NoData", "active": false, "components": [{"type": "RectTransform"}]}]})";
}

class UIRecycleViewTest : public WidgetFixture {
  protected:
    // The registry is shared by all tests in the process, so the type is registered only if an
    // earlier test has not already done it.
    void SetUp() override {
        WidgetFixture::SetUp();
        auto& registry = engine::ComponentRegistry::Instance();
        if (registry.Find("test.NumberRow") == nullptr) {
            registry.Register<NumberRow>("test.NumberRow");
        }
    }
    // Replaces list, so NoDataShown and the later lookups refer to the most recently made one. A
    // grid is returned through its UIRecycleView base. Null means the template could not be made
    // or lacks the component.
    UIRecycleView* MakeList(int iSpawn, const std::string& iType = "UIRecycleView",
                            const std::string& iExtra = "") {
        list = Make(ListTemplate(iType, iSpawn, iExtra));
        return list != nullptr ? list->GetComponent<UIRecycleView>() : nullptr;
    }
    // A snapshot in pool order, not in screen order. Items grows over frames, so take it once the
    // items of interest exist. An item that is not a NumberRow leaves a null entry.
    std::vector<NumberRow*> Rows(const UIRecycleView& iView) const {
        std::vector<NumberRow*> rows;
        for (const auto& handle : iView.Items) {
            rows.push_back(dynamic_cast<NumberRow*>(handle.Get()));
        }
        return rows;
    }
    bool NoDataShown() const {
        return list->GetTransform().Find("NoData")->GetGameObject().ActiveSelf();
    }
    engine::GameObject* list = nullptr;
};

TEST_F(UIRecycleViewTest, ZeroRecordsShowTheNoDataNodeAndMakeEveryItemHiddenAtOnce) {
    UIRecycleView* view = MakeList(4);
    ASSERT_NE(view, nullptr);
    bool completed = false;
    view->Initialize(Records(0), RecycleViewItemTag::None, true, true, nullptr,
                     [&] { completed = true; });
    // In the same frame: all four items, hidden and unbound, and the completion.
    EXPECT_TRUE(NoDataShown());
    ASSERT_EQ(view->Items.size(), 4u);
    for (NumberRow* row : Rows(*view)) {
        ASSERT_NE(row, nullptr);
        EXPECT_FALSE(row->GetGameObject()->ActiveSelf());
        EXPECT_FALSE(row->Initialized);
    }
    EXPECT_TRUE(completed);
    EXPECT_TRUE(view->IsAllItemCreated());
    EXPECT_NEAR(view->content->GetRect().height, 10.0f, 1e-3f);  // spacing only
}

TEST_F(UIRecycleViewTest, FewerRecordsThanThePoolBindOneItemPerFrameAndLeaveTheRestHidden) {
    UIRecycleView* view = MakeList(5);
    int completions = 0;
    view->Initialize(Records(2), RecycleViewItemTag::None, true, false, nullptr,
                     [&] { ++completions; });
    EXPECT_FALSE(NoDataShown());
    ASSERT_EQ(view->Items.size(), 1u);  // the first record's item, then the end of the frame
    EXPECT_TRUE(view->Items[0]->Initialized);
    Frame();
    ASSERT_EQ(view->Items.size(), 2u);  // the second record's item
    // Both records have their rows by now, but the completion still waits for the spare items.
    EXPECT_EQ(completions, 0);
    Frame();
    // After the last bound item's frame, the three spare ones together.
    ASSERT_EQ(view->Items.size(), 5u);
    // These pointers are used up to the end of the test: the later Initialize calls are expected
    // to rebind the same five items, not to build new ones.
    const auto rows = Rows(*view);
    EXPECT_EQ(rows[1]->Value(), 1);
    EXPECT_TRUE(rows[1]->GetGameObject()->ActiveSelf());
    for (int i = 2; i < 5; ++i) {
        EXPECT_FALSE(rows[static_cast<std::size_t>(i)]->Initialized);
        EXPECT_FALSE(rows[static_cast<std::size_t>(i)]->GetGameObject()->ActiveSelf());
    }
    EXPECT_EQ(completions, 1);
    // Rows sit in their slots: row i centred (i + 0.5) x 80 + (i + 1) x 10 below the top.
    EXPECT_NEAR(rows[1]->GetTransform()->LocalPosition().y, -(1.5f * 80.0f + 20.0f), 1e-3f);
    // Each row takes 80 plus a gap of 10, after one leading gap of 10: 10 + 90 x 2 = 190. The
    // three spare items add nothing.
    EXPECT_NEAR(view->content->GetRect().height, 10.0f + 90.0f * 2.0f, 1e-3f);

    // A second Initialize with a longer list: its completion runs too, the records that had
    // no item yet get the spare ones, the ones already shown wait for Refresh.
    view->Initialize(Records(4, 100), RecycleViewItemTag::None, true, false, nullptr,
                     [&] { ++completions; });
    // No frame has passed since the call: with the pool already full, the completion runs inside
    // Initialize.
    EXPECT_EQ(completions, 2);
    // Row 0 still shows 0 from the first list because the fourth argument was false. Rows 2 and 3
    // were spare, so they take records 102 and 103 at once.
    EXPECT_EQ(rows[0]->Value(), 0);
    EXPECT_EQ(rows[2]->Value(), 102);
    EXPECT_EQ(rows[3]->Value(), 103);
    view->Refresh();
    EXPECT_EQ(rows[0]->Value(), 100);
    EXPECT_EQ(rows[1]->Value(), 101);

    // A shorter list hides the bound items it no longer has records for.
    view->Initialize(Records(1, 7), RecycleViewItemTag::None, true, true, nullptr, nullptr);
    // Here the fourth argument is true, and the shown row takes the new record without a call to
    // Refresh.
    EXPECT_EQ(rows[0]->Value(), 7);
    // Rows 1 to 3 held records of the four-long list and must be hidden now. Row 4 was not bound
    // by any of the lists.
    for (int i = 1; i < 4; ++i) {
        EXPECT_FALSE(rows[static_cast<std::size_t>(i)]->GetGameObject()->ActiveSelf()) << i;
    }
}

TEST_F(UIRecycleViewTest, ReSortOrdersTheRecordsAndPutsTheExtraItemAfterTheLast) {
    const std::string extra =
        R"({"name": "Invite", "components": [
             {"type": "RectTransform", "fields": {"anchorMin": [0.5, 1], "anchorMax": [0.5, 1],
                                                  "sizeDelta": [120, 80]}},
             {"type": "test.NumberRow", "fields": {"Type": 9}}]})";
    UIRecycleView* view = MakeList(4, "UIRecycleView", extra);
    auto records = Records(3);
    // Orders 5, 9, 5 for records 0, 1, 2 must give 1, 0, 2. With the default order values a
    // descending sort would give 2, 1, 0, and a sort that is not stable could swap the two equal
    // ones.
    records[0]->OrderValue = 5;
    records[1]->OrderValue = 9;
    records[2]->OrderValue = 5;  // equal to the first: keeps its place after it
    view->Initialize(records, RecycleViewItemTag::SnsRankFriendItem, false, true, nullptr, nullptr);
    // The pool fills over several frames, so let it finish before adding the extra item.
    Frames(4);
    ASSERT_TRUE(view->IsAllItemCreated());
    UIRecycleViewItem* invite = view->AddExtraItem(true);
    ASSERT_NE(invite, nullptr);
    EXPECT_EQ(invite->Type, RecycleViewItemType::Extra);
    // The extra item counts as an entry: 3 records + 1 = 4. The content height below grows by a
    // row for it too.
    EXPECT_EQ(view->totalCount, 4);
    const auto rows = Rows(*view);
    EXPECT_EQ(rows[0]->Value(), 1);  // descending: 9, then the two 5s in their order
    EXPECT_EQ(rows[1]->Value(), 0);
    EXPECT_EQ(rows[2]->Value(), 2);
    EXPECT_EQ(rows[0]->ItemTag, RecycleViewItemTag::SnsRankFriendItem);
    // Slot 3 is the first one after the records, centred 3.5 x 80 + 4 x 10 = 320 below the top.
    EXPECT_NEAR(invite->GetTransform()->LocalPosition().y, view->GetDisplayPos(3).y, 1e-3f);
    EXPECT_NEAR(view->content->GetRect().height, 10.0f + 90.0f * 4.0f, 1e-3f);
}

TEST_F(UIRecycleViewTest, ClicksReachTheOwnersHandlerWithTheRecordIndexAndTag) {
    UIRecycleView* view = MakeList(3);
    std::vector<int> clicked;
    view->Initialize(
        Records(3), RecycleViewItemTag::MuseumItemArt, true, false,
        [&](const std::shared_ptr<JsonDataBase>& iData, int iIndex, RecycleViewItemTag iTag) {
            EXPECT_EQ(iTag, RecycleViewItemTag::MuseumItemArt);
            // Unsorted records numbered from 0 have a value equal to their index, so this shows
            // that the data and the index belong together.
            EXPECT_EQ(std::dynamic_pointer_cast<NumberRecord>(iData)->value, iIndex);
            clicked.push_back(iIndex);
        },
        nullptr);
    Frames(3);
    const auto rows = Rows(*view);
    // Calls the row's click callback directly with the row's own state, so no pointer input or hit
    // testing is involved.
    rows[2]->OnClicked(rows[2]->Data, rows[2]->DisplayIndex, rows[2]->ItemTag);
    EXPECT_EQ(clicked, std::vector<int>{2});
}

TEST_F(UIRecycleViewTest, ASevenRecordGridOfThreeColumnsHasThreeRowsAndFollowsANewList) {
    UIRecycleView* view = MakeList(6, "UIRecycleGridView");
    view->Initialize(Records(7), RecycleViewItemTag::None, true, false, nullptr, nullptr);
    // Seven records in three columns round up to three rows, the last holding a single record.
    EXPECT_EQ(view->MaxRows(), 3);
    EXPECT_NEAR(view->content->GetRect().height, 10.0f + 90.0f * 3.0f, 1e-3f);
    // Column 2 of row 1: cells of (400 - 10) / 3 - 10 = 120 (the item's width) and 10 apart.
    const glm::vec2 cell = view->GetDisplayPos(5);
    // Index 5 is row 5 / 3 = 1 and column 5 % 3 = 2, counted from 0, so the cell centre is at x =
    // 330 and y = -140.
    EXPECT_NEAR(cell.x, 2.5f * 120.0f + 3.0f * 10.0f, 1e-3f);
    EXPECT_NEAR(cell.y, -(1.5f * 80.0f) - 2.0f * 10.0f, 1e-3f);
    Frames(8);
    // Six pooled items in three columns make two rows, fewer than the three that the records need.
    EXPECT_EQ(view->GetDisplayRowCount(), 2);
    // A later list of ten records needs four rows (the count is not kept from the first).
    view->Initialize(Records(10), RecycleViewItemTag::None, true, false, nullptr, nullptr);
    EXPECT_EQ(view->MaxRows(), 4);
    EXPECT_NEAR(view->content->GetRect().height, 10.0f + 90.0f * 4.0f, 1e-3f);
}

TEST_F(UIRecycleViewTest, TenThousandRecordsScrollWithTheSamePoolShowingTheRightRecords) {
    UIRecycleView* view = MakeList(10);
    view->Initialize(Records(10000), RecycleViewItemTag::None, true, false, nullptr, nullptr);
    Frames(12);
    ASSERT_TRUE(view->IsAllItemCreated());
    auto* content = view->content.Get();
    const auto rows = Rows(*view);
    // Works backwards from position to slot. Row i is centred 90i + 50 below the top, so y = -320
    // gives (320 - 50) / 90 = 3, and lround absorbs float error. The ASSERT leaves only this
    // lambda, not the test.
    auto check = [&](const char* where) {
        SCOPED_TRACE(where);
        ASSERT_EQ(view->Items.size(), 10u);
        // Every shown item holds the record of the slot it stands in.
        for (NumberRow* row : rows) {
            // Hidden items stand in no visible slot, so their old position and record do not
            // matter.
            if (!row->GetGameObject()->ActiveSelf()) {
                continue;
            }
            const float y = row->GetTransform()->LocalPosition().y;
            const int slot = static_cast<int>(std::lround((-y - 10.0f - 40.0f) / 90.0f));
            EXPECT_EQ(row->DisplayIndex, slot);
            EXPECT_EQ(row->Value(), slot);
            EXPECT_EQ(row->GetComponent<engine::ui::Text>()->GetText(), std::to_string(slot));
        }
    };
    // Scroll down steadily, 45 units a frame (a pass every 0.1 s), then back up.
    for (int i = 0; i < 600; ++i) {
        // Raising the content brings later rows into view. 600 steps of 45 make 27000 units, or
        // 300 rows, far short of the end of ten thousand.
        content->SetAnchoredPosition({0.0f, content->AnchoredPosition().y + 45.0f});
        Frame();
    }
    check("down");
    // The items around the viewport show the records there.
    const int top = static_cast<int>(content->AnchoredPosition().y / 90.0f);
    bool near = false;
    for (NumberRow* row : rows) {
        near = near || (row->Value() >= top - 2 && row->Value() <= top + 6);
    }
    EXPECT_TRUE(near);
    for (int i = 0; i < 600; ++i) {
        content->SetAnchoredPosition({0.0f, content->AnchoredPosition().y - 45.0f});
        Frame();
    }
    // Recycling runs in timed passes, so a few more frames let one see the final position.
    Frames(3);
    check("up");
    bool first = false;
    for (NumberRow* row : rows) {
        first = first || row->Value() == 0;
    }
    EXPECT_TRUE(first);
}

TEST_F(UIRecycleViewTest, LockStopsRecyclingAndTheScrollView) {
    UIRecycleView* view = MakeList(6);
    view->Initialize(Records(100), RecycleViewItemTag::None, true, false, nullptr, nullptr);
    Frames(8);
    view->Lock(true);
    EXPECT_FALSE(list->GetComponent<engine::ui::ScrollRect>()->IsEnabled());
    const int before = Rows(*view)[0]->DisplayIndex;
    // Moves the content directly, which works even with the ScrollRect disabled. 2000 units is
    // about 22 rows, well beyond the six pooled ones, so an unlocked view would have to recycle.
    view->content->SetAnchoredPosition({0.0f, 2000.0f});
    Frames(6);
    EXPECT_EQ(Rows(*view)[0]->DisplayIndex, before);
    view->Lock(false);
    EXPECT_TRUE(list->GetComponent<engine::ui::ScrollRect>()->IsEnabled());
    // The content is not moved again: after unlocking, the view must catch up with the offset it
    // ignored. The wait is as long as the locked one, so the earlier result was not just a matter
    // of too few frames.
    Frames(6);
    EXPECT_NE(Rows(*view)[0]->DisplayIndex, before);
}

TEST_F(UIRecycleViewTest, BadTemplateValuesLeaveTheViewIdleWithOneErrorAndMissesAreLogged) {
    // Captures for the whole test, so the counts of 1 cover every call made up to that point.
    engine::LogCapture log;
    UIRecycleView* view = MakeList(0);
    view->Initialize(Records(5), RecycleViewItemTag::None, true, false, nullptr, nullptr);
    // The repeated call checks that the error is logged once per view, not once per Initialize.
    view->Initialize(Records(5), RecycleViewItemTag::None, true, false, nullptr, nullptr);
    Frames(3);
    EXPECT_TRUE(view->Items.empty());
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "spawnCount must be above 0"), 1);

    UIRecycleView* grid = MakeList(3, "UIRecycleGridView");
    // The template does not set MaxColumns, so it is changed on the component, before Initialize
    // reads it.
    dynamic_cast<UIRecycleGridView*>(grid)->MaxColumns = 0;
    grid->Initialize(Records(5), RecycleViewItemTag::None, true, false, nullptr, nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "MaxColumns must be above 0"), 1);
    EXPECT_TRUE(grid->Items.empty());

    UIRecycleView* empty = MakeList(2);
    // Asking before any Initialize is an error, while an index past the end of an existing list is
    // only a warning. Both return null.
    EXPECT_EQ(empty->GetItemDataByIndex(0), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Error, "GetDataByIndex():没有数据!!"), 1);
    empty->Initialize(Records(2), RecycleViewItemTag::None, true, false, nullptr, nullptr);
    // Two records have indices 0 and 1, so 2 is the first one out of range.
    EXPECT_EQ(empty->GetItemDataByIndex(2), nullptr);
    EXPECT_EQ(log.Count(engine::LogLevel::Warning, "GetDataByIndex():数据越界(2/2)!!"), 1);
}

}  // namespace
}  // namespace hx::testing
