// The daily missions panel: one row per mission of the day with its progress and its claim or
// go button, and a title counting the missions claimed today out of 7. A claim refreshes the
// rows and the title; a go closes the panel after the jump.
#pragma once

#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"

namespace engine::ui {
class Text;
}  // namespace engine::ui

namespace hx {

class TaskItem;

struct UIDailyTaskLayerData : PanelData {};

class UIDailyTaskLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIDailyTaskLayer";
    static constexpr const char* kTitleKey = "UITexts_B_132";
    static constexpr int kDailyTotal = 7;

    // The row views in their template order.
    const std::vector<engine::Handle<TaskItem>>& TaskItems() const { return taskItems; }
    void ShowView();

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void RegisterUIEvent() override;

  private:
    void OnItemCallback(bool iClaimed);

    std::vector<engine::Handle<TaskItem>> taskItems;
    engine::Handle<engine::ui::Text> txt_title;
};

}  // namespace hx
