// A scrolling list of integer entity keys shown by a pool of rows (ListViewItem) that are
// recycled as they scroll further than bufferZone beyond the viewport; each row looks its data
// up by key. It can sort the keys by a value the owner computes per key, append one extra row,
// and scroll a given row to the top or bottom of the viewport. GridViewCtrl adds a column count.
//
// Row slot i is centred at x = 0, y = -((i + 0.5) x itemHeight) - (i + 1) x spacing from the
// content's pivot on its top edge. Template fields: itemPrefab and ExtraItemPrefab (inline row
// templates), scrollView, content, spawnCount (3: the largest pool), spacing, bufferZone.
#pragma once

#include <vector>

#include "core/ListViewItem.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/template/TemplateField.h"

#include <glm/glm.hpp>
#include "engine/ui/RectTransform.h"

namespace hx {

class ListViewCtrl : public engine::Component {
  public:
    engine::TemplateField itemPrefab;
    engine::TemplateField ExtraItemPrefab;
    engine::Handle<engine::ui::RectTransform> scrollView;
    engine::Handle<engine::ui::RectTransform> content;
    int spawnCount = 3;
    float spacing = 0.0f;
    float bufferZone = 0.0f;

    int totalCount = 3;
    float updateTimer = 0.0f;
    float updateInterval = 0.1f;
    float lastContentPosY = 0.0f;
    // The keys in display order (a copy of the caller's list).
    std::vector<int> EntityKeys;
    // The pool: the normal rows, then the extra row when there is one.
    std::vector<engine::Handle<ListViewItem>> Items;

    // Binds the keys and fills the pool: one row per key up to the template's spawnCount.
    virtual void Initialize(const std::vector<int>& iEntityKeys,
                            GetListViewCtrlOrderValue iGetOrderValue, bool iIsOrderByAsc,
                            bool iAutoSort, OnListViewItemClicked iOnItemClicked);
    // Orders every key by its value (nothing without an order callback) and shows the first
    // ones in the pool's rows.
    void ReSort();
    ListViewItem* AddExtraItem(bool iAutoSort);
    void UpdateAllItemUI();
    void GotoIndexTop(int iIndex);
    void GotoIndexBottom(int iIndex);

    bool Lock() const { return _lock; }
    void Lock(bool iLock);
    bool IsOrderByAsc() const { return _isOrderByAsc; }
    void IsOrderByAsc(bool v) { _isOrderByAsc = v; }
    bool IsItemExist(int iEntityKey, ListViewItem*& oItem) const;

    virtual int MaxRows();
    virtual glm::vec2 GetDisplayPos(int iDisplayIndex);
    glm::vec3 GetPositionInView(const ListViewItem& iItem) const;
    // Sizes the content for totalCount rows (the argument is not used).
    void SetContentHeightByCount(int iCount);
    ListViewItem* CreateItem(bool iVisible);
    ListViewItem* CreateExtraItem(bool iVisible);

    // The recycling pass of one frame (Update calls it): every updateInterval, or at once when
    // the content moved further than the pool can follow, rows wholly beyond the view's edge
    // by more than the buffer zone move a pool's length on. The buffer zone takes at most half
    // of what the pool reaches beyond the view, so no visible slot is ever empty.
    void RecyclePass(float iFrameTime);
    // The pool the view needs: enough rows to cover it with half a row to spare.
    int RowsTheViewNeeds();
    float ItemHeight();

    template <class V>
    void Reflect(V& v) {
        v.Field("itemPrefab", itemPrefab);
        v.Field("ExtraItemPrefab", ExtraItemPrefab);
        v.Field("scrollView", scrollView);
        v.Field("content", content);
        v.Field("spawnCount", spawnCount);
        v.Field("spacing", spacing);
        v.Field("bufferZone", bufferZone);
    }

  protected:
    void Update() override;

  private:
    struct Extent {
        float bottom = 0.0f;
        float top = 0.0f;
    };
    // The row's lower and upper edge in the viewport's local coordinates.
    Extent RowExtent(ListViewItem& iRow) const;
    float ViewHeight() const;
    ListViewItem* Extra() const;
    std::vector<ListViewItem*> NormalRows() const;
    // Shows keys[0 .. rows) in the normal rows, a row already showing a key keeping it.
    void AssignRows(int iRows, bool iInitialising);
    void MoveToSlot(ListViewItem& ioItem, int iIndex);
    double ValueOf(int iKey) const;
    engine::ui::RectTransform* Viewport() const;

    float _itemHeight = -1.0f;
    bool _lock = false;
    GetListViewCtrlOrderValue _getOrderValue;
    OnListViewItemClicked _onItemClicked;
    bool _isOrderByAsc = false;
    bool _isResorting = false;
    int _templateSpawnCount = -1;
    bool _reportedSettings = false;
};

class GridViewCtrl : public ListViewCtrl {
  public:
    int MaxColumns = 3;

    // The key count over the columns, rounded up.
    int MaxRows() override;

    template <class V>
    void Reflect(V& v) {
        ListViewCtrl::Reflect(v);
        v.Field("MaxColumns", MaxColumns);
    }

  private:
    int _maxRows = 0;
    bool _reportedColumns = false;
};

}  // namespace hx
