// The collection piece drop panel: names the found collection, the pieces and the collection's
// buff, and closes on claim or close, running its OnClosed action. With AutoUpdate it adds the
// pieces itself; exploration passes them on to its reward list instead. The rewarded video that
// takes three times as many pieces comes with the museum's panels.
#pragma once

#include <functional>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/save/RewardDropInfo.h"

namespace hx {

class UICollectionDropData : public PanelData {
  public:
    RewardDropInfo DropInfo;
    bool AutoUpdate = false;
    std::function<void()> OnClosed;
};

class UICollectionDrop : public Panel {
  public:
    static constexpr const char* NAME = "UICollectionDrop";

    void PressClaim();
    void PressClose() { CloseSelf(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    std::shared_ptr<UICollectionDropData> data_;
    bool claimed_ = false;
};

}  // namespace hx
