/*
 * Fits the day's missions into the row views the layout provides and keeps the title's count in
 * step. InitUI collects the views and draws them once; after that OnTaskComplete leads back to
 * ShowView, which reads everything afresh from TaskManager.
 */
#include "ui/UIDailyTaskLayer.h"

#include <string>

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "progression/TaskItem.h"
#include "progression/TaskManager.h"

namespace hx {

void UIDailyTaskLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& self = *GetGameObject();
    txt_title = BindChild<engine::ui::Text>(self, "img_bg/txt_title");
    if (engine::Transform* list = self.GetTransform().Find("img_bg/taskItems")) {
        for (std::size_t i = 0; i < list->ChildCount(); ++i) {
            // Children without a TaskItem are passed over, so an index into taskItems can differ
            // from the child's index in the layout.
            if (auto* item = list->GetChild(i)->GetGameObject().GetComponent<TaskItem>()) {
                taskItems.emplace_back(item);
            }
        }
    } else {
        GameLog::Error(NAME, "layout has no img_bg/taskItems");
    }
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(self, "img_bg/btn_close"),
                       [this] { CloseSelf(); });
    // Has to come after the views are collected and the title is bound, as ShowView would
    // otherwise find nothing to fill.
    ShowView();
}

void UIDailyTaskLayer::RegisterUIEvent() {
    EventListenerManager::Instance().AddEventListener(ListenerType::OnTaskComplete, this,
                                                      [this] { ShowView(); });
}

void UIDailyTaskLayer::ShowView() {
    TaskManager& tasks = TaskManager::Instance();
    const std::vector<TaskManager::Row> daily = tasks.getDailyTask();
    if (daily.size() > taskItems.size()) {
        GameLog::Info(NAME, "ShowView():" + std::to_string(daily.size()) + " missions for " +
                                std::to_string(taskItems.size()) + " rows, the rest are left out");
    }
    // Missions and views pair up by index as far as the shorter list goes: 7 missions on 5 views
    // show the first 5.
    for (std::size_t i = 0; i < taskItems.size() && i < daily.size(); ++i) {
        if (TaskItem* item = taskItems[i].Get()) {
            item->GetGameObject()->SetActive(true);
            item->init(daily[i], [this](bool iClaimed) { OnItemCallback(iClaimed); });
        }
    }
    if (engine::ui::Text* title = txt_title.Get()) {
        // The total is the fixed constant and not the number of rows: with 3 missions claimed the
        // text gets 3 and 7.
        title->SetText(Localization::Instance().Get(
            kTitleKey,
            {std::to_string(tasks.getDailyCompleteTasks().size()), std::to_string(kDailyTotal)}));
    }
}

void UIDailyTaskLayer::OnItemCallback(bool iClaimed) {
    // A claim raises "OnTaskComplete", which rebuilds the rows; a go has jumped away.
    if (!iClaimed) {
        CloseSelf();
    }
}

}  // namespace hx
