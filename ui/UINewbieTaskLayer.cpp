/*
 * Binds the panel's single mission row and fills it during InitUI with the mission TaskManager
 * gives at that moment; nothing here refreshes it afterwards.
 */
#include "ui/UINewbieTaskLayer.h"

#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "progression/TaskItem.h"

namespace hx {

void UINewbieTaskLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& self = *GetGameObject();
    if (engine::Transform* row = self.GetTransform().Find("img_bg/taskItems")) {
        taskItems = row->GetGameObject().GetComponent<TaskItem>();
    }
    if (taskItems.Get() == nullptr) {
        GameLog::Error(NAME, "layout has no img_bg/taskItems row");
    }
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(self, "img_bg/btn_close"),
                       [this] { CloseSelf(); });
    newbieTask = TaskManager::Instance().getNewbieTask();
    if (TaskItem* item = taskItems.Get()) {
        // Without a mission the row is hidden, yet init still runs with the null mission, so
        // TaskItem::init has to accept one.
        item->GetGameObject()->SetActive(newbieTask != nullptr);
        // A claim or a go closes the panel.
        item->init(newbieTask, [this](bool) { CloseSelf(); });
    }
}

}  // namespace hx
