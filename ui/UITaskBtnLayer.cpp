/*
 * Shows the current task on a HUD button that has a compact and an extended layout. ShowView
 * chooses the content: nothing for an early player, the newbie task if there is one, otherwise the
 * daily tasks. For a newbie task it opens the extended layout and starts a routine that folds it
 * back to the compact one. The other event handlers update icons, marks or progress in place
 * without choosing the layout again.
 */
#include "ui/UITaskBtnLayer.h"

#include <algorithm>

#include "core/EventListenerManager.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/Localization.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/anim/Animator.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "platform/QelSdk.h"
#include "progression/TaskItem.h"
#include "progression/TaskManager.h"
#include "ui/UIDailyTaskLayer.h"
#include "ui/UINewbieTaskLayer.h"

namespace hx {

namespace {

constexpr float kDoneAlpha = TaskItem::kDoneAlpha;

engine::GameObject* ChildObject(engine::GameObject& iPanel, const char* iPath) {
    engine::Transform* t = iPanel.GetTransform().Find(iPath);
    if (t == nullptr) {
        GameLog::Error(iPanel.Name(), std::string("layout has no ") + iPath);
    }
    return t != nullptr ? &t->GetGameObject() : nullptr;
}

// Only the alpha is replaced; the image keeps its own colour.
void SetAlpha(engine::ui::Image* iImage, float iAlpha) {
    if (iImage != nullptr) {
        glm::vec4 c = iImage->Colour();
        c.a = iAlpha;
        iImage->SetColour(c);
    }
}

}  // namespace

UITaskBtnLayer::UITaskBtnLayer() : _loader(engine::AssetLoader::Allocate()) {}

UITaskBtnLayer::~UITaskBtnLayer() = default;

// Layout children that were not found are null, and this lets callers switch them without a check
// of their own.
void UITaskBtnLayer::SetActive(engine::GameObject* iObject, bool iActive) {
    if (iObject != nullptr) {
        iObject->SetActive(iActive);
    }
}

void UITaskBtnLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& self = *GetGameObject();
    animator = self.GetComponent<engine::Animator>();
    layer_info = ChildObject(self, "layer_info");
    img_task = BindChild<engine::ui::Image>(self, "layer_info/img_task");
    img_complete = ChildObject(self, "layer_info/img_complete");
    txt_progress = BindChild<engine::ui::Text>(self, "layer_info/txt_progress");
    layer_info_extend = ChildObject(self, "layer_info_extend");
    img_extend_task = BindChild<engine::ui::Image>(self, "layer_info_extend/img_extend_task");
    img_extend_complete = ChildObject(self, "layer_info_extend/img_extend_complete");
    txt_extend_title = BindChild<engine::ui::Text>(self, "layer_info_extend/txt_extend_title");
    txt_extetnd_progress =
        BindChild<engine::ui::Text>(self, "layer_info_extend/txt_extetnd_progress");
    UIHelp::EnsureSprites(TaskItem::kIconFolder, kNormalIcon);
    // The task kind is read when the click happens, so ShowView can switch between newbie and
    // daily tasks without binding the buttons again.
    auto open = [this] {
        UIMgr::OpenPanel(isNewbieTask ? UINewbieTaskLayer::NAME : UIDailyTaskLayer::NAME,
                         PanelLevel::Common);
    };
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(self, "layer_info"), [open] {
        QelSdk::logEvent("mission_click");
        open();
    });
    UIHelp::OnBtnClick(BindChild<engine::ui::Button>(self, "layer_info_extend"), open);
    ShowView();
}

// Completion rebuilds the whole view, while reaching a target or making progress only touches what
// is already shown.
void UITaskBtnLayer::RegisterUIEvent() {
    PanelParticleExtension::Register(this);
    EventListenerManager& bus = EventListenerManager::Instance();
    bus.AddEventListener(ListenerType::OnTaskComplete, this, [this] { ShowView(); });
    bus.AddEventListener(ListenerType::OnTaskReach, this, [this] { updateView(); });
    bus.AddEventListener(
        ListenerType::OnUpdateMaxItem, this,
        EventListenerManager::CallbackPrm([this](const EventArgs&) { OnUpdateMaxItem(); }));
    bus.AddEventListener(ListenerType::OnTaskProgress, this, [this] { updateProgressView(); });
}

void UITaskBtnLayer::LoadIcon(engine::ui::Image* iImage, const std::string& iIcon) {
    TaskItem::LoadIcon(_loader.get(), iImage, iIcon, NAME);
}

// Both layouts get the same text, such as "3/10" for 3 done of a target of 10, so folding from one
// to the other does not change the number.
void UITaskBtnLayer::SetProgress(int iId, int iTarget) {
    const std::string text =
        Format("{0}/{1}", TaskManager::Instance().getTaskProgress(iId), iTarget);
    if (txt_progress != nullptr) {
        txt_progress->SetText(text);
    }
    if (txt_extetnd_progress != nullptr) {
        txt_extetnd_progress->SetText(text);
    }
}

void UITaskBtnLayer::ShowView() {
    GameData* data = GameDataManager::Instance().FindGameData();
    // Up to item 1002 both layouts stay hidden. OnUpdateMaxItem calls back at 1003, the first
    // value that passes this test.
    if (data == nullptr || data->playerInfo.MaxItemId() <= 1002) {
        SetActive(layer_info, false);
        SetActive(layer_info_extend, false);
        return;
    }
    TaskManager& tasks = TaskManager::Instance();
    const TaskManager::Row newbie = tasks.getNewbieTask();
    // Set before any early exit below, because the click handler uses it to pick the panel to
    // open.
    isNewbieTask = newbie != nullptr;
    if (newbie != nullptr) {
        showExtendAnimator();
        const bool complete = tasks.isTaskComplete(newbie->ID);
        LoadIcon(img_task, newbie->Icon);
        LoadIcon(img_extend_task, newbie->Icon);
        SetAlpha(img_task, complete ? kDoneAlpha : 1.0f);
        SetAlpha(img_extend_task, complete ? kDoneAlpha : 1.0f);
        SetActive(img_complete, complete);
        SetActive(img_extend_complete, complete);
        if (txt_extend_title != nullptr) {
            txt_extend_title->SetText(Localization::Instance().Get(newbie->Discrip));
        }
        // The daily branch hides this label, so it has to be switched on again for a newbie task.
        if (txt_progress != nullptr) {
            txt_progress->GetGameObject()->SetActive(true);
        }
        SetProgress(newbie->ID, newbie->Progress);
        return;
    }
    SetActive(layer_info, true);
    SetActive(layer_info_extend, false);
    const std::vector<TaskManager::Row> daily = tasks.getDailyTask();
    // With neither a newbie nor a daily task left, the button has nothing to show and closes
    // itself.
    if (daily.empty()) {
        CloseSelf();
        return;
    }
    if (txt_progress != nullptr) {
        txt_progress->GetGameObject()->SetActive(false);
    }
    LoadIcon(img_task, kNormalIcon);
    // The mark means that a reward is waiting: at least one daily task is complete and not yet
    // claimed. If three tasks are complete and all three claimed, it stays off.
    const bool claimable = std::any_of(daily.begin(), daily.end(), [&tasks](const auto& row) {
        return row != nullptr && tasks.isTaskComplete(row->ID) && !tasks.isTaskClamed(row->ID);
    });
    SetActive(img_complete, claimable);
}

void UITaskBtnLayer::showExtendAnimator() {
    SetActive(layer_info, false);
    SetActive(layer_info_extend, true);
    if (layer_info_extend != nullptr) {
        if (auto* rect = layer_info_extend->GetComponent<engine::ui::RectTransform>()) {
            // Sets the full width again and keeps the height, so each showing starts unfolded.
            rect->SetSizeDelta(glm::vec2(kExtendWidth, rect->SizeDelta().y));
        }
    }
    if (animator != nullptr) {
        // The animator stays off during the wait, so it cannot drive the layout before FoldExtend
        // plays the clip.
        animator->SetEnabled(false);
    }
    // A fold still pending is stopped first. If a new task arrives two seconds into the wait, it
    // gets its own full three seconds instead of folding after one.
    if (_fold) {
        StopRoutine(*_fold);
    }
    _fold = StartRoutine(FoldExtend());
}

// Waits three seconds, plays the folding clip and swaps the layouts only when the clip's length
// has passed, so the extended layout stays visible while it shrinks. Without an animator the
// length is 0 and the swap follows the first wait directly.
engine::Routine UITaskBtnLayer::FoldExtend() {
    co_await engine::Seconds{3.0f};
    float length = 0.0f;
    if (animator != nullptr) {
        animator->SetEnabled(true);
        animator->Play(kClip, 0, 0.0f);
        length = animator->GetClipLength(kClip);
    }
    co_await engine::Seconds{length};
    SetActive(layer_info, true);
    SetActive(layer_info_extend, false);
    // Clears the record of this routine, so the next showExtendAnimator does not try to stop one
    // that has finished.
    _fold.reset();
}

// Runs when a task reaches its target, so it applies the finished look without asking TaskManager
// whether the task is complete. The layout and any running fold are left as they are.
void UITaskBtnLayer::updateView() {
    TaskManager& tasks = TaskManager::Instance();
    const TaskManager::Row newbie = tasks.getNewbieTask();
    // With no newbie task the event concerns a daily one, which is shown by the general icon and
    // the complete mark alone.
    if (newbie == nullptr) {
        LoadIcon(img_task, kNormalIcon);
        SetActive(img_complete, true);
        return;
    }
    LoadIcon(img_task, newbie->Icon);
    LoadIcon(img_extend_task, newbie->Icon);
    SetAlpha(img_task, kDoneAlpha);
    SetAlpha(img_extend_task, kDoneAlpha);
    SetActive(img_complete, true);
    SetActive(img_extend_complete, true);
    SetProgress(newbie->ID, newbie->Progress);
}

void UITaskBtnLayer::updateProgressView() {
    const TaskManager::Row newbie = TaskManager::Instance().getNewbieTask();
    // Daily tasks show no count on the button, so progress matters only while a newbie task
    // exists.
    if (newbie != nullptr) {
        SetProgress(newbie->ID, newbie->Progress);
    }
}

void UITaskBtnLayer::OnUpdateMaxItem() {
    GameData* data = GameDataManager::Instance().FindGameData();
    // Only the value 1003 builds the view here; later increases leave the button to the task
    // events.
    if (data != nullptr && data->playerInfo.MaxItemId() == 1003) {
        ShowView();
    }
}

}  // namespace hx
