/*
 * Binds a list of records to a pool of items and keeps shifting those items as the content
 * scrolls. InitializeRecords stores the records and starts CreateItems, which builds the pool
 * across frames and then runs Complete. From then on Update drives RecyclePass, which moves an
 * item by a whole pool length and gives it the record at its new index. ReSort orders Records and
 * rebinds the bound items from slot 0. Slot positions come from GetDisplayPos, which the grid
 * overrides together with its row counts.
 */
#include "core/UIRecycleView.h"

#include <algorithm>
#include <cmath>

#include "core/LoggingBehaviour.h"
#include "core/ScrollListParts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace hx {

bool UIRecycleView::SettingsValid() {
    if (spawnCount > 0) {
        return true;
    }
    if (!_reportedSettings) {
        _reportedSettings = true;
        LoggingBehaviour::E(this,
                            "SettingsValid():spawnCount must be above 0 ({0}); the list "
                            "stays empty (Name:{1})",
                            spawnCount, GetGameObject()->Name());
    }
    return false;
}

void UIRecycleView::InitializeRecords(std::vector<std::shared_ptr<UIRecycleViewItemData>> iRecords,
                                      RecycleViewItemTag iItemTag, bool iIsOrderByAsc,
                                      bool iAutoSort, OnRecycleViewClicked iOnItemClicked,
                                      Action iOnCompleted) {
    // An inactive view or an invalid setting ends the call before anything changes, and
    // iOnCompleted is dropped without running.
    if (!IsActiveAndEnabled() || !SettingsValid()) {
        return;
    }
    const auto before = iRecords.size();
    // Empty records go first because ReSort reads OrderValue through each pointer without a check.
    std::erase(iRecords, nullptr);
    if (iRecords.size() != before) {
        LoggingBehaviour::E(this, "Initialize():{0} empty records left out (Name:{1})",
                            before - iRecords.size(), GetGameObject()->Name());
    }
    Records = std::move(iRecords);
    _isOrderByAsc = iIsOrderByAsc;
    _onItemClicked = std::move(iOnItemClicked);
    _itemTag = iItemTag;
    updateTimer = 0.0f;
    updateInterval = 0.1f;
    lastContentPosY = 0.0f;
    totalCount = static_cast<int>(Records.size());
    SetContentHeightByCount(MaxRows());
    ShowNoDataNode();
    if (_isAllItemCreated) {
        // The pool exists: items that were never bound (the earlier list was shorter) take
        // their records now, and this call's completion runs like the first one's.
        for (std::size_t i = 0; i < Items.size(); ++i) {
            UIRecycleViewItem* item = Items[i].Get();
            // The pool position doubles as the record index here. The type test keeps an extra
            // item from taking a record.
            if (item != nullptr && !item->Initialized &&
                item->Type == RecycleViewItemType::Normal &&
                static_cast<int>(i) < static_cast<int>(Records.size())) {
                InitItemData(*item, static_cast<int>(i), _itemTag);
            }
        }
        Complete(iAutoSort, iOnCompleted);
        return;
    }
    if (_isCreating) {
        // The pool is on its way: the latest caller's completion runs when it is ready.
        _pendingAutoSort = iAutoSort;
        _pendingCompleted = std::move(iOnCompleted);
        return;
    }
    _pendingAutoSort = iAutoSort;
    _pendingCompleted = std::move(iOnCompleted);
    StartRoutine(CreateItems());
}

engine::Routine UIRecycleView::CreateItems() {
    _isCreating = true;
    for (int idx = 0; idx < spawnCount; ++idx) {
        UIRecycleViewItem* item = CreateItem(false);
        if (item == nullptr) {
            continue;
        }
        Items.emplace_back(item);
        // Records is read afresh for every item, so a list replaced during creation is used from
        // the next item on.
        if (idx < totalCount && idx < static_cast<int>(Records.size())) {
            InitItemData(*item, idx, _itemTag);
            co_await engine::EndOfFrame{};
        }
    }
    Action completed = std::move(_pendingCompleted);
    _pendingCompleted = nullptr;
    Complete(_pendingAutoSort, completed);
    // RecyclePass stays idle until this is set, so the completion runs before any recycling. The
    // row count follows because it depends on the finished pool, including an extra item the
    // completion may have added.
    _isAllItemCreated = true;
    _displayRow = GetDisplayRowCount();
    _isCreating = false;
    co_await engine::EndOfFrame{};
}

void UIRecycleView::Complete(bool iAutoSort, const Action& iOnCompleted) {
    if (iAutoSort) {
        ReSort();
    }
    if (iOnCompleted) {
        iOnCompleted();
    }
}

// Binds a pool item for the first time, with iIdx as index, display index and slot alike. An index
// without a record leaves the item untouched, so Initialized stays false and ReSort skips it.
void UIRecycleView::InitItemData(UIRecycleViewItem& ioItem, int iIdx, RecycleViewItemTag iTag) {
    std::shared_ptr<UIRecycleViewItemData> record = GetItemDataByIndex(iIdx);
    if (record == nullptr) {
        return;
    }
    ioItem.GetGameObject()->SetActive(true);
    // The handler holds a handle instead of this and looks the view up at each click, so a click
    // that finds no view is ignored.
    engine::Handle<UIRecycleView> self(this);
    ioItem.InitByData(record, iTag, iIdx, iIdx,
                      [self](const std::shared_ptr<JsonDataBase>& iData, int iIndex,
                             RecycleViewItemTag iItemTag) {
                          if (UIRecycleView* view = self.Get()) {
                              view->OnItemClicked(iData, iIndex, iItemTag);
                          }
                      });
    ioItem.GetTransform()->SetAsLastSibling();
    MoveToSlot(ioItem, iIdx);
}

void UIRecycleView::ShowNoDataNode() {
    if (engine::GameObject* node = NoDataNode.Get()) {
        node->SetActive(Records.empty());
    }
}

void UIRecycleView::Refresh() {
    ReSort();
    RefreshUI();
}

void UIRecycleView::RefreshUI() {
    ShowNoDataNode();
    for (const auto& handle : Items) {
        if (UIRecycleViewItem* item = handle.Get()) {
            item->Refresh();
        }
    }
}

// Sorts the records by OrderValue and deals them out again over the bound items from slot 0. The
// sort is stable, so records with equal keys keep their order.
void UIRecycleView::ReSort() {
    _isResorting = true;
    std::vector<std::shared_ptr<UIRecycleViewItemData>> sorted = Records;
    const bool asc = _isOrderByAsc;
    std::stable_sort(sorted.begin(), sorted.end(), [asc](const auto& a, const auto& b) {
        return asc ? a->OrderValue < b->OrderValue : a->OrderValue > b->OrderValue;
    });
    Records = std::move(sorted);
    UIRecycleViewItem* extra = nullptr;
    for (const auto& handle : Items) {
        UIRecycleViewItem* item = handle.Get();
        if (item != nullptr && item->Type == RecycleViewItemType::Extra) {
            extra = item;
            break;
        }
    }
    // k counts the items actually rebound, so an unbound item in the pool leaves no gap in the
    // slots. After the loop it is the first free slot, where the extra item goes.
    std::size_t k = 0;
    for (const auto& handle : Items) {
        UIRecycleViewItem* item = handle.Get();
        if (item == nullptr || !item->Initialized || item == extra) {
            continue;
        }
        if (k >= Records.size()) {
            // More bound items than records: a row left over would show a stale record.
            item->GetGameObject()->SetActive(false);
            continue;
        }
        item->GetGameObject()->SetActive(true);
        item->RefreshByData(Records[k], static_cast<int>(k));
        MoveToSlot(*item, static_cast<int>(k));
        item->GetTransform()->SetAsLastSibling();
        ++k;
    }
    if (extra != nullptr) {
        MoveToSlot(*extra, static_cast<int>(k));
        extra->GetTransform()->SetAsLastSibling();
    }
    _isResorting = false;
}

UIRecycleViewItem* UIRecycleView::AddExtraItem(bool iAutoSort) {
    if (ExtraItemPrefab.Empty() || content.Get() == nullptr) {
        return nullptr;
    }
    ++totalCount;
    SetContentHeightByCount(totalCount);
    UIRecycleViewItem* extra = CreateExtraItem(true);
    if (extra != nullptr) {
        Items.emplace_back(extra);
    }
    // ReSort is what places an item of type Extra, in the slot behind the last bound one; creation
    // only gives it its indices.
    if (iAutoSort) {
        ReSort();
    }
    return extra;
}

void UIRecycleView::Lock(bool iLock) {
    _lock = iLock;
    scroll_list::SetScrollEnabled(*this, !iLock);
}

int UIRecycleView::CurIndex() const {
    engine::ui::RectTransform* c = content.Get();
    if (c == nullptr || c->GetTransform()->ChildCount() == 0) {
        return 0;
    }
    engine::Transform* first = c->GetTransform()->GetChild(0);
    auto* item = first->GetGameObject().GetComponent<UIRecycleViewItem>();
    return item != nullptr ? item->DisplayIndex : 0;
}

int UIRecycleView::MaxRows() {
    return static_cast<int>(Records.size());
}

int UIRecycleView::GetDisplayRowCount() {
    return PoolSize();
}

// Callers must handle a null result: RecyclePass hides the item and InitItemData leaves it
// unbound. An index equal to the record count is already out of range.
std::shared_ptr<UIRecycleViewItemData> UIRecycleView::GetItemDataByIndex(int iIndex) {
    if (Records.empty()) {
        LoggingBehaviour::E(this, "GetDataByIndex():没有数据!!");
        return nullptr;
    }
    if (iIndex < 0 || iIndex >= static_cast<int>(Records.size())) {
        LoggingBehaviour::W(this, "GetDataByIndex():数据越界({0}/{1})!!", iIndex, Records.size());
        return nullptr;
    }
    return Records[static_cast<std::size_t>(iIndex)];
}

int UIRecycleView::GetItemDisplayIndex(int iIndex) const {
    return Items.empty() ? 0 : iIndex % static_cast<int>(Items.size());
}

// Gives the centre of a slot, with y falling as the index grows. With height 100 and spacing 10,
// slot 0 lies at -60 and slot 1 at -170, so neighbours are 110 apart, the same step RecyclePass
// uses.
glm::vec2 UIRecycleView::GetDisplayPos(int iIndex) {
    const float h = ItemHeight();
    const float i = static_cast<float>(iIndex);
    return {0.0f, -((i + 0.5f) * h) - (i + 1.0f) * spacing};
}

void UIRecycleView::SetContentHeightByCount(int iCount) {
    engine::ui::RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    c->SetSizeWithCurrentAnchors(engine::ui::RectTransform::Axis::Vertical,
                                 spacing + (ItemHeight() + spacing) * static_cast<float>(iCount));
}

void UIRecycleView::OnItemClicked(const std::shared_ptr<JsonDataBase>& iData, int iIndex,
                                  RecycleViewItemTag iTag) {
    if (_onItemClicked) {
        _onItemClicked(iData, iIndex, iTag);
    }
}

bool UIRecycleView::IsItemExist(int iDisplayIndex, UIRecycleViewItem*& oItem) const {
    for (const auto& handle : Items) {
        UIRecycleViewItem* item = handle.Get();
        if (item != nullptr && item->DisplayIndex == iDisplayIndex) {
            oItem = item;
            return true;
        }
    }
    oItem = nullptr;
    return false;
}

engine::ui::RectTransform* UIRecycleView::Viewport() const {
    if (engine::ui::RectTransform* v = scrollView.Get()) {
        return v;
    }
    return GetComponent<engine::ui::RectTransform>();
}

glm::vec3 UIRecycleView::GetItemLocalPosInView(const UIRecycleViewItem& iItem) const {
    return scroll_list::PositionInView(Viewport(), iItem);
}

UIRecycleViewItem* UIRecycleView::CreateItem(bool iVisible) {
    return scroll_list::Instantiate<UIRecycleViewItem>(*this, ItemPrefab, content.Get(), iVisible);
}

UIRecycleViewItem* UIRecycleView::CreateExtraItem(bool iVisible) {
    UIRecycleViewItem* item = scroll_list::Instantiate<UIRecycleViewItem>(*this, ExtraItemPrefab,
                                                                          content.Get(), iVisible);
    if (item != nullptr) {
        // The extra item skips InitByData, so Initialized is set by hand to let Refresh redraw it.
        // Its index is one past the last record.
        const int count = static_cast<int>(Records.size());
        item->Index = count;
        item->DisplayIndex = GetItemDisplayIndex(count);
        item->Initialized = true;
    }
    return item;
}

void UIRecycleView::MoveToSlot(UIRecycleViewItem& ioItem, int iIndex) {
    scroll_list::MoveTo(ioItem, GetDisplayPos(iIndex));
}

float UIRecycleView::ContentWidth() {
    if (_contentWidth < 0.0f) {
        engine::ui::RectTransform* c = content.Get();
        _contentWidth = c != nullptr ? c->GetRect().width : 0.0f;
    }
    return _contentWidth;
}

float UIRecycleView::ItemHeight() {
    if (_itemHeight < 0.0f) {
        _itemHeight =
            ItemPrefab.Empty() || content.Get() == nullptr
                ? 0.0f
                : scroll_list::TemplateRectValue(ItemPrefab, "sizeDelta", glm::vec2(100.0f)).y;
    }
    return _itemHeight;
}

float UIRecycleView::ItemWidth() {
    if (_itemWidth < 0.0f) {
        if (ItemPrefab.Empty() || content.Get() == nullptr) {
            _itemWidth = 0.0f;
        } else {
            using scroll_list::TemplateRectValue;
            // A stretched template takes part of its width from the parent: anchors 0 and 1 with
            // sizeDelta -20 in a content 300 wide give 280. Equal anchors leave sizeDelta alone.
            const glm::vec2 lo = TemplateRectValue(ItemPrefab, "anchorMin", glm::vec2(0.5f));
            const glm::vec2 hi = TemplateRectValue(ItemPrefab, "anchorMax", glm::vec2(0.5f));
            _itemWidth = TemplateRectValue(ItemPrefab, "sizeDelta", glm::vec2(100.0f)).x +
                         (hi.x - lo.x) * ContentWidth();
        }
    }
    return _itemWidth;
}

void UIRecycleView::Update() {
    RecyclePass(GetScene()->GetTime().DeltaTime());
}

void UIRecycleView::RecyclePass(float iFrameTime) {
    // An incomplete pool has no _displayRow yet, and in the middle of ReSort the items and records
    // do not match.
    if (_lock || !_isAllItemCreated || _isResorting) {
        return;
    }
    // Frame times add up until the interval is reached: at 0.016 s a frame the pass runs on the
    // seventh, at 0.112 s, and the remainder is discarded.
    updateTimer += iFrameTime;
    if (updateTimer < updateInterval) {
        return;
    }
    updateTimer = 0.0f;
    engine::ui::RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    c->Layout();
    const float y = c->GetTransform()->LocalPosition().y;
    if (y == lastContentPosY) {
        return;
    }
    // d is the height of the whole pool. Five rows of 100 with spacing 10 give 550, which takes an
    // item from slot 0 at -60 to slot 5 at -610, exactly where GetDisplayPos puts it, while
    // DisplayIndex goes from 0 to 5.
    const float d = (ItemHeight() + spacing) * static_cast<float>(_displayRow);
    const int n = PoolSize();
    const float contentHeight = c->GetRect().height;
    const bool towardFirst = y < lastContentPosY;
    for (const auto& handle : Items) {
        UIRecycleViewItem* item = handle.Get();
        if (item == nullptr) {
            continue;
        }
        const float v = GetItemLocalPosInView(*item).y;
        engine::Transform& t = *item->GetTransform();
        const glm::vec3 e = t.LocalPosition();
        if (towardFirst) {
            // The item lies below the buffer zone and moves up, unless that would lift it to 0 or
            // above, outside the content: slot 0 at -60 + 550 stays put.
            if (v < -bufferZone && e.y + d < 0.0f) {
                t.SetLocalPosition({e.x, e.y + d, e.z});
                item->DisplayIndex -= n;
                if (auto record = GetItemDataByIndex(item->DisplayIndex)) {
                    item->GetGameObject()->SetActive(true);
                    item->RefreshByData(record, item->DisplayIndex);
                } else {
                    item->GetGameObject()->SetActive(false);
                }
                t.SetAsFirstSibling();
            }
        } else if (v > bufferZone && e.y - d > -contentHeight) {
            t.SetLocalPosition({e.x, e.y - d, e.z});
            item->DisplayIndex += n;
            if (auto record = GetItemDataByIndex(item->DisplayIndex)) {
                item->RefreshByData(record, item->DisplayIndex);
                item->GetGameObject()->SetActive(true);
            } else {
                // In a grid of 3 columns with 7 records and a pool of 6, item 2 goes to 8 and has
                // no record. Position and index still change, so the way back leads to 2 again.
                item->GetGameObject()->SetActive(false);
            }
            t.SetAsLastSibling();
        }
    }
    lastContentPosY = y;
}

bool UIRecycleGridView::SettingsValid() {
    if (!UIRecycleView::SettingsValid()) {
        return false;
    }
    if (MaxColumns > 0) {
        return true;
    }
    if (!_reportedColumns) {
        _reportedColumns = true;
        LoggingBehaviour::E(this,
                            "SettingsValid():MaxColumns must be above 0 ({0}); the list "
                            "stays empty (Name:{1})",
                            MaxColumns, GetGameObject()->Name());
    }
    return false;
}

int UIRecycleGridView::MaxRows() {
    // Computed for the records of this initialisation, not kept from the first one.
    const int columns = std::max(1, MaxColumns);
    // Adding columns - 1 before the integer division rounds up: 7 records in 3 columns give 9 / 3
    // = 3 rows.
    _maxRows = (static_cast<int>(Records.size()) + columns - 1) / columns;
    return _maxRows;
}

int UIRecycleGridView::GetDisplayRowCount() {
    const int columns = std::max(1, MaxColumns);
    return (PoolSize() + columns - 1) / columns;
}

glm::vec2 UIRecycleGridView::GetDisplayPos(int iIndex) {
    const int columns = std::max(1, MaxColumns);
    const float c = static_cast<float>(iIndex % columns);
    const float r = static_cast<float>(iIndex / columns);
    // The width left after the spacings is shared evenly: 340 wide, 3 columns and spacing 10 give
    // 330 / 3 - 10 = 100, so the columns centre at 60, 170 and 280. A template at least that wide
    // sets the column width itself.
    float w = (ContentWidth() - spacing) / static_cast<float>(columns) - spacing;
    if (ItemWidth() >= w) {
        w = ItemWidth();
    }
    const float h = ItemHeight();
    return {(c + 0.5f) * w + (c + 1.0f) * spacing, -((r + 0.5f) * h) - (r + 1.0f) * spacing};
}

}  // namespace hx
