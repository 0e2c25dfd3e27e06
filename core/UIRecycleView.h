// A vertical scrolling list of records shown by a small, fixed pool of item objects. Items that
// scroll further than bufferZone beyond the viewport are moved to the other end of the pool and
// rebound to the record that lands there, so the number of item objects never grows with the
// data (spawnCount, plus one for the extra item). UIRecycleGridView lays the records out in
// MaxColumns columns.
//
// Geometry: item i (row i of the list) is centred at x = 0, y = -((i + 0.5) x itemHeight) -
// (i + 1) x spacing in the content, measured from the content's pivot, which sits on its top
// edge (and, for grids, on its left edge); the content is spacing + (itemHeight + spacing) x
// rows high. Item positions in the viewport are measured from the viewport's pivot.
//
// Template fields: ItemPrefab and ExtraItemPrefab (item templates, inline), NoDataNode (shown
// when there are no records), scrollView (the viewport), content (the scrolled rectangle, parent
// of the items), spawnCount (3), spacing, bufferZone. Items are created over several frames by
// Initialize (one bound item per frame) and recycled by a pass that runs at most every 0.1 s
// and only when the content has moved.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/RecycleViewTypes.h"
#include "core/UIRecycleViewItem.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/template/TemplateField.h"
#include "engine/ui/RectTransform.h"

namespace hx {

class UIRecycleView : public engine::Component {
  public:
    using Action = std::function<void()>;

    // Template fields.
    engine::TemplateField ItemPrefab;
    engine::TemplateField ExtraItemPrefab;
    engine::Handle<engine::GameObject> NoDataNode;
    engine::Handle<engine::ui::RectTransform> scrollView;
    engine::Handle<engine::ui::RectTransform> content;
    int spawnCount = 3;
    float spacing = 0.0f;
    float bufferZone = 0.0f;

    // Run-time state.
    int totalCount = 3;
    float updateTimer = 0.0f;
    float updateInterval = 0.1f;
    float lastContentPosY = 0.0f;
    std::vector<std::shared_ptr<UIRecycleViewItemData>> Records;
    std::vector<engine::Handle<UIRecycleViewItem>> Items;

    // Replaces the records and starts creating the pool (first call) or refreshes the content
    // size and flags (later calls); iOnCompleted runs when the pool is ready.
    template <class T>
    void Initialize(const std::vector<std::shared_ptr<T>>& iRecords, RecycleViewItemTag iItemTag,
                    bool iIsOrderByAsc, bool iAutoSort, OnRecycleViewClicked iOnItemClicked,
                    Action iOnCompleted) {
        std::vector<std::shared_ptr<UIRecycleViewItemData>> records(iRecords.begin(),
                                                                    iRecords.end());
        InitializeRecords(std::move(records), iItemTag, iIsOrderByAsc, iAutoSort,
                          std::move(iOnItemClicked), std::move(iOnCompleted));
    }
    virtual void InitializeRecords(std::vector<std::shared_ptr<UIRecycleViewItemData>> iRecords,
                                   RecycleViewItemTag iItemTag, bool iIsOrderByAsc, bool iAutoSort,
                                   OnRecycleViewClicked iOnItemClicked, Action iOnCompleted);
    // ReSort, then RefreshUI.
    void Refresh();
    virtual void RefreshUI();
    virtual void ReSort();
    // Adds the extra item after the records; nullptr without an extra template or content.
    UIRecycleViewItem* AddExtraItem(bool iAutoSort);

    bool Lock() const { return _lock; }
    void Lock(bool iLock);
    bool IsOrderByAsc() const { return _isOrderByAsc; }
    void IsOrderByAsc(bool v) { _isOrderByAsc = v; }
    RecycleViewItemTag ItemTag() const { return _itemTag; }
    void ItemTag(RecycleViewItemTag v) { _itemTag = v; }
    int DisplayRow() const { return _displayRow; }
    void DisplayRow(int v) { _displayRow = v; }
    bool IsAllItemCreated() const { return _isAllItemCreated; }
    // DisplayIndex of the item that is the content's first child; 0 when there is none.
    int CurIndex() const;

    virtual int MaxRows();
    virtual int GetDisplayRowCount();
    std::shared_ptr<UIRecycleViewItemData> GetItemDataByIndex(int iIndex);
    int GetItemDisplayIndex(int iIndex) const;
    virtual glm::vec2 GetDisplayPos(int iIndex);
    virtual void SetContentHeightByCount(int iCount);
    virtual void OnItemClicked(const std::shared_ptr<JsonDataBase>& iData, int iIndex,
                               RecycleViewItemTag iTag);
    bool IsItemExist(int iDisplayIndex, UIRecycleViewItem*& oItem) const;
    glm::vec3 GetItemLocalPosInView(const UIRecycleViewItem& iItem) const;
    UIRecycleViewItem* CreateItem(bool iVisible);
    UIRecycleViewItem* CreateExtraItem(bool iVisible);
    void InitBuffZone() {}

    // The pool size (every item, the extra one included).
    int PoolSize() const { return static_cast<int>(Items.size()); }
    // The recycling pass of one frame (Update calls it); public for benchmarks.
    void RecyclePass(float iFrameTime);

    float ItemHeight();
    float ItemWidth();
    float ContentWidth();

    template <class V>
    void Reflect(V& v) {
        v.Field("ItemPrefab", ItemPrefab);
        v.Field("ExtraItemPrefab", ExtraItemPrefab);
        v.Field("NoDataNode", NoDataNode);
        v.Field("scrollView", scrollView);
        v.Field("content", content);
        v.Field("spawnCount", spawnCount);
        v.Field("spacing", spacing);
        v.Field("bufferZone", bufferZone);
    }

  protected:
    void Update() override;
    // False (one error naming the object) when a template value leaves the view idle.
    virtual bool SettingsValid();

    bool _isResorting = false;

  private:
    engine::Routine CreateItems();
    void InitItemData(UIRecycleViewItem& ioItem, int iIdx, RecycleViewItemTag iTag);
    void Complete(bool iAutoSort, const Action& iOnCompleted);
    void ShowNoDataNode();
    void MoveToSlot(UIRecycleViewItem& ioItem, int iIndex);
    engine::ui::RectTransform* Viewport() const;

    float _itemHeight = -1.0f;
    float _itemWidth = -1.0f;
    float _contentWidth = -1.0f;
    int _displayRow = 0;
    OnRecycleViewClicked _onItemClicked;
    RecycleViewItemTag _itemTag = RecycleViewItemTag::None;
    bool _isOrderByAsc = false;
    bool _isAllItemCreated = false;
    bool _isCreating = false;
    bool _lock = false;
    bool _reportedSettings = false;
    // The completion of the creation routine (the latest Initialize's while it runs).
    bool _pendingAutoSort = false;
    Action _pendingCompleted;
};

class UIRecycleGridView : public UIRecycleView {
  public:
    int MaxColumns = 3;

    // Rows for all records: the record count over the columns, rounded up.
    int MaxRows() override;
    // Rows covered by the pool: its size over the columns, rounded up.
    int GetDisplayRowCount() override;
    glm::vec2 GetDisplayPos(int iIndex) override;

    template <class V>
    void Reflect(V& v) {
        UIRecycleView::Reflect(v);
        v.Field("MaxColumns", MaxColumns);
    }

  protected:
    bool SettingsValid() override;

  private:
    int _maxRows = 0;
    bool _reportedColumns = false;
};

}  // namespace hx
