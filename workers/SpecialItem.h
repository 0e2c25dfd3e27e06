// An islander card: one special guest's name, work type and whether it is owned (a locked
// guest is greyed and marked "Locked"). Least form until the special guests are built: the
// portrait, quality, stars, level, income and the level-up button come with them.
#pragma once

#include <string>

#include "core/ListViewItem.h"

namespace hx {

class SpecialItem : public ListViewItem {
  public:
    template <class V>
    void Reflect(V& v) {
        ListViewItem::Reflect(v);
    }

    // Shows the guest (its row and its saved record).
    void init(int iGuestId);
    void Refresh() { init(_id); }
    void updateItem(int iDisplayIndex, int iEntityKey) override {
        _key = iDisplayIndex;
        init(iEntityKey);
    }
    // The guest's work type: 1 fisher, 2 farmer, 3 visitor.
    int GetWorkTypeId() const { return workTypeId; }
    int GuestId() const { return _id; }
    bool Locked() const { return _locked; }
    std::string NameText() const;

  private:
    int _id = 0;
    int _key = 0;
    int workTypeId = 0;
    bool _locked = true;
};

}  // namespace hx
