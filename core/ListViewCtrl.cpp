/*
 * Shows a long list of keys with a small pool of row objects that are moved and refilled as the
 * content scrolls. Initialize stores the keys and callbacks, sizes the content and the pool, and
 * has AssignRows place the rows; it comes first, since sorting and recycling work on what it
 * stored. ReSort reorders the keys and assigns the rows again, while Update runs RecyclePass to
 * shift rows that left the view by a whole pool length. A row's ItemId is its slot in EntityKeys,
 * and the optional extra row sits in the slot after the last key.
 */
#include "core/ListViewCtrl.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <numeric>

#include "core/LoggingBehaviour.h"
#include "core/ScrollListParts.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace hx {

// Handles whose row has been destroyed give null and are passed over.
ListViewItem* ListViewCtrl::Extra() const {
    for (const auto& handle : Items) {
        ListViewItem* row = handle.Get();
        if (row != nullptr && row->Type == ListViewItemType::Extra) {
            return row;
        }
    }
    return nullptr;
}

// Includes hidden rows, so that AssignRows can bring them back into use.
std::vector<ListViewItem*> ListViewCtrl::NormalRows() const {
    std::vector<ListViewItem*> rows;
    for (const auto& handle : Items) {
        ListViewItem* row = handle.Get();
        if (row != nullptr && row->Type != ListViewItemType::Extra) {
            rows.push_back(row);
        }
    }
    return rows;
}

double ListViewCtrl::ValueOf(int iKey) const {
    // Without an order function the rows get the value 0.
    return _getOrderValue ? _getOrderValue(iKey) : 0.0;
}

void ListViewCtrl::Initialize(const std::vector<int>& iEntityKeys,
                              GetListViewCtrlOrderValue iGetOrderValue, bool iIsOrderByAsc,
                              bool iAutoSort, OnListViewItemClicked iOnItemClicked) {
    // Remembers the template's pool size on the first call, because spawnCount is overwritten
    // below. Without it, one short list would keep the pool small for the longer lists after it.
    if (_templateSpawnCount < 0) {
        _templateSpawnCount = spawnCount;
    }
    if (_templateSpawnCount <= 0) {
        if (!_reportedSettings) {
            _reportedSettings = true;
            LoggingBehaviour::E(this,
                                "Initialize():spawnCount must be above 0 ({0}); the list "
                                "stays empty (Name:{1})",
                                _templateSpawnCount, GetGameObject()->Name());
        }
        return;
    }
    EntityKeys = iEntityKeys;
    _getOrderValue = std::move(iGetOrderValue);
    _isOrderByAsc = iIsOrderByAsc;
    _onItemClicked = std::move(iOnItemClicked);
    updateTimer = 0.0f;
    updateInterval = 0.1f;
    lastContentPosY = 0.0f;
    ListViewItem* extra = Extra();
    totalCount = static_cast<int>(EntityKeys.size()) + (extra != nullptr ? 1 : 0);
    SetContentHeightByCount(totalCount);
    // As many rows as keys, up to the template's pool size (a longer list grows it back), and
    // never fewer than the view needs to show no empty slot while it scrolls.
    const int rows = std::min(std::max(_templateSpawnCount, RowsTheViewNeeds()),
                              static_cast<int>(EntityKeys.size()));
    spawnCount = rows + (extra != nullptr ? 1 : 0);
    int have = static_cast<int>(NormalRows().size());
    // Rows from an earlier call are reused and only the shortfall is created. If creation fails,
    // AssignRows fills the rows there are.
    while (have < rows) {
        ListViewItem* row = CreateItem(false);
        if (row == nullptr) {
            break;
        }
        // New rows go before the extra row, which stays last in the pool.
        auto at = std::find_if(Items.begin(), Items.end(), [](const auto& h) {
            return h.Get() != nullptr && h->Type == ListViewItemType::Extra;
        });
        Items.emplace(at, row);
        ++have;
    }
    AssignRows(rows, true);
    if (extra != nullptr) {
        MoveToSlot(*extra, static_cast<int>(EntityKeys.size()));
        extra->ItemId(static_cast<int>(EntityKeys.size()));
    }
    if (iAutoSort) {
        ReSort();
    }
}

// Gives the first iRows keys a row each. A visible row that already shows the key is preferred, so
// after a sort it only moves to its new slot; otherwise the first unused row is taken. If the rows
// run out, the remaining keys go without.
void ListViewCtrl::AssignRows(int iRows, bool iInitialising) {
    std::vector<ListViewItem*> free = NormalRows();
    std::vector<bool> used(free.size(), false);
    for (int i = 0; i < iRows && i < static_cast<int>(EntityKeys.size()); ++i) {
        const int key = EntityKeys[static_cast<std::size_t>(i)];
        std::size_t pick = free.size();
        for (std::size_t r = 0; r < free.size(); ++r) {
            if (!used[r] && free[r]->EntityKey == key && free[r]->GetGameObject()->ActiveSelf()) {
                pick = r;
                break;
            }
        }
        if (pick == free.size()) {
            for (std::size_t r = 0; r < free.size(); ++r) {
                if (!used[r]) {
                    pick = r;
                    break;
                }
            }
        }
        if (pick == free.size()) {
            break;
        }
        used[pick] = true;
        ListViewItem& row = *free[pick];
        // Has to be worked out before the writes below, which would make every row look unchanged.
        const bool changed =
            row.EntityKey != key || row.ItemId() != i || !row.GetGameObject()->ActiveSelf();
        // While re-sorting, a key of 0 or below leaves the row's stored value alone, because
        // ReSort reads it back.
        if (iInitialising || key > 0) {
            row.OrderValue = ValueOf(key);
        }
        row.GetGameObject()->SetActive(true);
        MoveToSlot(row, i);
        row.ItemId(i);
        row.EntityKey = key;
        if (iInitialising) {
            row.OnItemClicked = _onItemClicked;
        }
        // A fresh list redraws every assigned row, since the data behind an equal key may differ;
        // a re-sort redraws only rows whose key, slot or visibility changed.
        if (iInitialising || changed) {
            row.updateItem(i, key);
        }
        if (!iInitialising) {
            row.ResetByDisplayIndex();
        }
    }
    // Rows without a key this time would show a stale entity.
    for (std::size_t r = 0; r < free.size(); ++r) {
        if (!used[r]) {
            free[r]->GetGameObject()->SetActive(false);
        }
    }
}

// Sorts the whole key list, not just the rows in the pool, then refills the rows from slot 0.
// Without an order function the keys keep their order.
void ListViewCtrl::ReSort() {
    if (!_getOrderValue) {
        return;
    }
    // Makes RecyclePass return at once while keys and slots are out of step.
    _isResorting = true;
    // A key of 0 or below keeps the value its row had.
    std::vector<double> values(EntityKeys.size(), 0.0);
    const std::vector<ListViewItem*> rows = NormalRows();
    for (std::size_t i = 0; i < EntityKeys.size(); ++i) {
        const int key = EntityKeys[i];
        if (key > 0) {
            values[i] = ValueOf(key);
            continue;
        }
        // Such a key that no row holds sorts with the value 0.
        for (ListViewItem* row : rows) {
            if (row->EntityKey == key) {
                values[i] = row->OrderValue;
                break;
            }
        }
    }
    std::vector<std::size_t> order(EntityKeys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    const bool asc = _isOrderByAsc;
    // Indices are sorted instead of keys so that values stay matched to them. Equal values keep
    // their order in both directions: keys 1, 2, 3 with values 5, 9, 5 become 2, 1, 3 when
    // descending.
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        return asc ? values[a] < values[b] : values[a] > values[b];
    });
    std::vector<int> sorted;
    sorted.reserve(order.size());
    for (std::size_t i : order) {
        sorted.push_back(EntityKeys[i]);
    }
    EntityKeys = std::move(sorted);
    // Only as many rows as were visible are filled again, so the number in use does not grow here.
    int active = 0;
    for (ListViewItem* row : rows) {
        active += row->GetGameObject()->ActiveSelf() ? 1 : 0;
    }
    AssignRows(active, false);
    if (ListViewItem* extra = Extra()) {
        const int slot = static_cast<int>(EntityKeys.size());
        extra->ItemId(slot);
        MoveToSlot(*extra, slot);
        extra->ResetByDisplayIndex();
    }
    _isResorting = false;
}

ListViewItem* ListViewCtrl::AddExtraItem(bool iAutoSort) {
    if (ExtraItemPrefab.Empty() || content.Get() == nullptr) {
        return nullptr;
    }
    // Raised before the height is set, because the height is computed from this field.
    ++totalCount;
    ++spawnCount;
    SetContentHeightByCount(totalCount);
    ListViewItem* extra = CreateExtraItem(true);
    if (extra != nullptr) {
        Items.emplace_back(extra);
        const int slot = static_cast<int>(EntityKeys.size());
        extra->ItemId(slot);
        MoveToSlot(*extra, slot);
    }
    if (iAutoSort) {
        ReSort();
    }
    return extra;
}

void ListViewCtrl::UpdateAllItemUI() {
    for (const auto& handle : Items) {
        ListViewItem* row = handle.Get();
        if (row == nullptr) {
            continue;
        }
        const int i = row->ItemId();
        // The extra row's slot equals the number of keys, so this check leaves it out.
        if (i >= 0 && i < static_cast<int>(EntityKeys.size())) {
            row->updateItem(i, EntityKeys[static_cast<std::size_t>(i)]);
        }
    }
}

void ListViewCtrl::GotoIndexTop(int iIndex) {
    engine::ui::RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    _itemHeight = -1.0f;  // read from the template each time
    const float i = static_cast<float>(std::max(0, iIndex));
    // Brings the row's top edge to the top of the view: with height 100 and spacing 10, index 3
    // gives 300 + 40 = 340.
    c->SetAnchoredPosition({0.0f, i * ItemHeight() + (i + 1.0f) * spacing});
}

void ListViewCtrl::GotoIndexBottom(int iIndex) {
    engine::ui::RectTransform* c = content.Get();
    engine::ui::RectTransform* view = Viewport();
    if (c == nullptr || view == nullptr) {
        return;
    }
    _itemHeight = -1.0f;
    const float i = static_cast<float>(std::max(0, iIndex));
    const float offset = ItemHeight() * (i - 1.0f) + spacing * i - view->GetRect().height;
    // A negative offset leaves the content where it is: height 100, spacing 10, index 3 and a view
    // of 400 give 200 + 30 - 400 = -170.
    if (offset < 0.0f) {
        return;
    }
    c->SetAnchoredPosition({0.0f, offset});
}

// Stops both the player's scrolling and RecyclePass, which checks the flag.
void ListViewCtrl::Lock(bool iLock) {
    _lock = iLock;
    scroll_list::SetScrollEnabled(*this, !iLock);
}

// Searches the pool, not EntityKeys: false can also mean that the key is in the list but has no
// row at present. Hidden rows count, and oItem is null when nothing matches.
bool ListViewCtrl::IsItemExist(int iEntityKey, ListViewItem*& oItem) const {
    for (const auto& handle : Items) {
        ListViewItem* row = handle.Get();
        if (row != nullptr && row->EntityKey == iEntityKey) {
            oItem = row;
            return true;
        }
    }
    oItem = nullptr;
    return false;
}

int ListViewCtrl::MaxRows() {
    return static_cast<int>(EntityKeys.size());
}

glm::vec2 ListViewCtrl::GetDisplayPos(int iDisplayIndex) {
    const float i = static_cast<float>(iDisplayIndex);
    // The centre of the slot, with y running downwards from 0: height 100 and spacing 10 give -60
    // for slot 0 and -170 for slot 1.
    return {0.0f, -((i + 0.5f) * ItemHeight()) - (i + 1.0f) * spacing};
}

engine::ui::RectTransform* ListViewCtrl::Viewport() const {
    if (engine::ui::RectTransform* v = scrollView.Get()) {
        return v;
    }
    return GetComponent<engine::ui::RectTransform>();
}

glm::vec3 ListViewCtrl::GetPositionInView(const ListViewItem& iItem) const {
    return scroll_list::PositionInView(Viewport(), iItem);
}

// The argument is ignored and totalCount is used, so set that first. Three rows of height 100 with
// spacing 10 give 10 + 110 * 3 = 340, one gap above each row and one below the last.
void ListViewCtrl::SetContentHeightByCount(int) {
    engine::ui::RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    c->SetSizeWithCurrentAnchors(
        engine::ui::RectTransform::Axis::Vertical,
        spacing + (ItemHeight() + spacing) * static_cast<float>(totalCount));
}

ListViewItem* ListViewCtrl::CreateItem(bool iVisible) {
    return scroll_list::Instantiate<ListViewItem>(*this, itemPrefab, content.Get(), iVisible);
}

ListViewItem* ListViewCtrl::CreateExtraItem(bool iVisible) {
    return scroll_list::Instantiate<ListViewItem>(*this, ExtraItemPrefab, content.Get(), iVisible);
}

void ListViewCtrl::MoveToSlot(ListViewItem& ioItem, int iIndex) {
    scroll_list::MoveTo(ioItem, GetDisplayPos(iIndex));
}

float ListViewCtrl::ItemHeight() {
    // A negative value means not read yet; the GotoIndex methods set it to force a new read.
    if (_itemHeight < 0.0f) {
        _itemHeight =
            itemPrefab.Empty()
                ? 0.0f
                : scroll_list::TemplateRectValue(itemPrefab, "sizeDelta", glm::vec2(100.0f)).y;
    }
    return _itemHeight;
}

void ListViewCtrl::Update() {
    RecyclePass(GetScene()->GetTime().DeltaTime());
}

// Measures the row's lowest and highest corner in the viewport's own space, so the result can be
// compared with the view's rectangle. A row without a rectangle counts as a single point.
ListViewCtrl::Extent ListViewCtrl::RowExtent(ListViewItem& iRow) const {
    engine::ui::RectTransform* view = Viewport();
    auto* rect = iRow.GetComponent<engine::ui::RectTransform>();
    if (rect == nullptr) {
        const float v = GetPositionInView(iRow).y;
        return {v, v};
    }
    Extent extent{std::numeric_limits<float>::max(), std::numeric_limits<float>::lowest()};
    for (const glm::vec3& corner : rect->WorldCorners()) {
        const float v =
            view != nullptr ? view->GetTransform()->InverseTransformPoint(corner).y : corner.y;
        extent.bottom = std::min(extent.bottom, v);
        extent.top = std::max(extent.top, v);
    }
    return extent;
}

float ListViewCtrl::ViewHeight() const {
    engine::ui::RectTransform* view = Viewport();
    return view != nullptr ? view->GetRect().height : 0.0f;
}

int ListViewCtrl::RowsTheViewNeeds() {
    const float pitch = ItemHeight() + spacing;
    // Avoids dividing by zero when there is no row template and no spacing.
    if (pitch <= 0.0f) {
        return 1;
    }
    // Rows enough to cover the view with half a row to spare, so that a row leaves the pool's
    // cover only once it is out of sight.
    return static_cast<int>(std::ceil((ViewHeight() + 1.5f * pitch) / pitch));
}

void ListViewCtrl::RecyclePass(float iFrameTime) {
    if (_lock || _isResorting) {
        return;
    }
    updateTimer += iFrameTime;
    engine::ui::RectTransform* c = content.Get();
    if (c == nullptr) {
        return;
    }
    // Brings the layout up to date before positions and sizes are read.
    c->Layout();
    const float y = c->GetTransform()->LocalPosition().y;
    // The rows in use: hidden rows (beyond the keys) take no part.
    std::vector<ListViewItem*> rows;
    for (const auto& handle : Items) {
        ListViewItem* row = handle.Get();
        if (row != nullptr && row->GetGameObject()->ActiveSelf() &&
            row->Type != ListViewItemType::Extra) {
            rows.push_back(row);
        }
    }
    const int n = static_cast<int>(rows.size());
    const float pitch = ItemHeight() + spacing;
    const float d = pitch * static_cast<float>(n);
    // How far the pool reaches beyond the view: the buffer zone takes at most half of it, the
    // rest is the scroll a pass may wait for without a visible slot going empty.
    const float viewHeight = ViewHeight();
    // Six rows of pitch 110 span 660; a view of 400 leaves a cover of 150. A bufferZone of 50 fits
    // under the limit of 75, so the slack is 100.
    const float cover = std::max(0.0f, d - viewHeight - pitch);
    const float buffer = std::min(bufferZone, cover * 0.5f);
    const float slack = cover - buffer;
    // The pass runs every updateInterval, and at once when the content moved further than the
    // pool can follow.
    if (updateTimer < updateInterval && std::abs(y - lastContentPosY) < slack) {
        return;
    }
    updateTimer = 0.0f;
    engine::ui::RectTransform* view = Viewport();
    const engine::ui::Rect area = view != nullptr ? view->GetRect() : engine::ui::Rect{};
    const float viewTop = area.y + area.height;
    const float viewBottom = area.y;
    const float contentHeight = c->GetRect().height;
    const int keys = static_cast<int>(EntityKeys.size());
    const bool back = y < lastContentPosY;
    // A row moves a pool's length at a time; a long scroll between passes moves it again until
    // it lies in the pool's cover.
    bool moved = n > 0;
    // The round limit ends the loop even if rows keep moving: 20 keys and 6 rows allow at most 5
    // rounds. A round that moves nothing ends it sooner.
    for (int round = 0; moved && round <= keys / std::max(1, n) + 1; ++round) {
        moved = false;
        for (ListViewItem* row : rows) {
            const Extent edge = RowExtent(*row);
            engine::Transform& t = *row->GetTransform();
            const glm::vec3 e = t.LocalPosition();
            if (back) {
                // The row must lie below the view, and its new place must still be inside the
                // content. With d = 660, slot 6 at -720 may go to -60, which is slot 0, but slot 5
                // at -610 would land at 50 and stays.
                if (edge.top < viewBottom - buffer && e.y + d < 0.0f) {
                    t.SetLocalPosition({e.x, e.y + d, e.z});
                    const int index = row->ItemId() - n;
                    row->ItemId(index);
                    if (index >= 0 && index < keys) {
                        row->EntityKey = EntityKeys[static_cast<std::size_t>(index)];
                        row->updateItem(index, row->EntityKey);
                    }
                    moved = true;
                }
            } else if (edge.bottom > viewTop + buffer && e.y - d > -contentHeight) {
                const int index = row->ItemId() + n;
                // The content height includes the extra row, so the position test alone would let
                // a row into the extra row's slot. With 7 keys, 6 rows and an extra row, slot 1
                // would move to slot 7, which is past the last key.
                if (index >= keys) {
                    // Past the last key: later rows wait for the next pass.
                    lastContentPosY = y;
                    return;
                }
                t.SetLocalPosition({e.x, e.y - d, e.z});
                row->ItemId(index);
                row->EntityKey = EntityKeys[static_cast<std::size_t>(index)];
                row->updateItem(index, row->EntityKey);
                moved = true;
            }
        }
    }
    // Read again, so that a shift of the content caused by the row updates counts as seen.
    lastContentPosY = c->GetTransform()->LocalPosition().y;
}

int GridViewCtrl::MaxRows() {
    if (MaxColumns <= 0) {
        if (!_reportedColumns) {
            _reportedColumns = true;
            LoggingBehaviour::E(this, "MaxRows():MaxColumns must be above 0 ({0}) (Name:{1})",
                                MaxColumns, GetGameObject()->Name());
        }
        return 0;
    }
    // Rounds up, so a part-filled last row counts: 10 keys in 4 columns give 13 / 4 = 3. The check
    // above keeps the divisor above 0 and reports a bad setting once.
    _maxRows = (static_cast<int>(EntityKeys.size()) + MaxColumns - 1) / MaxColumns;
    return _maxRows;
}

}  // namespace hx
