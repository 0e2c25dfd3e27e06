// The rows of a list view that are shown, in display order, for tests that read a list as a
// player sees it.
#pragma once

#include <algorithm>
#include <vector>

#include "core/ListViewCtrl.h"
#include "engine/scene/GameObject.h"

namespace hx::testing {

template <class Row>
std::vector<Row*> ShownRows(ListViewCtrl* iList) {
    std::vector<Row*> rows;
    if (iList == nullptr) {
        return rows;
    }
    for (const auto& handle : iList->Items) {
        auto* row = dynamic_cast<Row*>(handle.Get());
        if (row != nullptr && row->GetGameObject()->ActiveSelf()) {
            rows.push_back(row);
        }
    }
    std::sort(rows.begin(), rows.end(),
              [](Row* a, Row* b) { return a->DisplayIndex() < b->DisplayIndex(); });
    return rows;
}

}  // namespace hx::testing
