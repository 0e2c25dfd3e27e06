// The input of the collection panel (UICollectionLayer): the list it pages through, the shown
// entry, the museum list it came from and the callback run when it closes.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/PanelData.h"
#include "core/RecycleViewTypes.h"

namespace hx {

class CollectionData;

using OnCollectionLayerClosed = std::function<void(RecycleViewItemTag)>;

class UICollectionLayerData : public PanelData {
  public:
    static constexpr const char* kPanelName = "UICollectionLayer";
    int CurIndex = 0;
    std::vector<std::shared_ptr<CollectionData>> Collections;
    RecycleViewItemTag Tag = RecycleViewItemTag::None;
    OnCollectionLayerClosed OnClosed;
};

}  // namespace hx
