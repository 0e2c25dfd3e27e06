// The newbie mission panel: the one newbie mission on offer in a mission row, opened by the HUD's
// mission button while a newbie mission is on offer. A claim or a go on the row closes it, and
// so does its close button.
#pragma once

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "progression/TaskManager.h"

namespace hx {

class TaskItem;

struct UINewbieTaskLayerData : PanelData {};

class UINewbieTaskLayer : public Panel {
  public:
    static constexpr const char* NAME = "UINewbieTaskLayer";

    TaskItem* Row() const { return taskItems.Get(); }
    const TaskManager::Row& Mission() const { return newbieTask; }

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    engine::Handle<TaskItem> taskItems;
    TaskManager::Row newbieTask;
};

}  // namespace hx
