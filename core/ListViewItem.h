// A row of ListViewCtrl: it shows the entity of an integer key (a configuration id, a worker id,
// a rank) and looks its data up itself in updateItem. The concrete row wires its buttons to
// OnItemClicked.
#pragma once

#include <functional>

#include "engine/scene/Component.h"

namespace hx {

enum class ListViewItemType : int { Normal = 0, Extra = 9 };

// (display index, entity key).
using OnListViewItemClicked = std::function<void(int, int)>;
// The sort value of an entity key.
using GetListViewCtrlOrderValue = std::function<double(int)>;

class ListViewItem : public engine::Component {
  public:
    OnListViewItemClicked OnItemClicked;
    ListViewItemType Type = ListViewItemType::Normal;
    double OrderValue = 0.0;
    int EntityKey = 0;

    int ItemId() const { return itemID; }
    void ItemId(int v) { itemID = v; }
    int DisplayIndex() const { return itemID; }

    // Draws the entity of the key in the row's slot.
    virtual void updateItem(int iDisplayIndex, int iEntityKey) = 0;
    // Called after a re-sort moved the row.
    virtual void ResetByDisplayIndex() {}

    template <class V>
    void Reflect(V& v) {
        v.Field("Type", Type);
    }

  protected:
    int itemID = 0;
};

// The one extra row a list may append after its keys (an invitation, a "more" button).
class ListViewExtraItem : public ListViewItem {
  public:
    void updateItem(int, int) override {}
    virtual void InitExtraItem() = 0;
};

}  // namespace hx
