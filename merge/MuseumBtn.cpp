/*
 * Drives the HUD's museum button from the saved unlock flag and the museum's new-collection check.
 * Awake finds the child objects and reads the flag, Start wires the press and the red-mark
 * updater, and OnClick chooses between the tip and the panel by that same flag. While the museum
 * is locked, an event listener re-reads the save, so the button changes over without being
 * rebuilt.
 */
#include "merge/MuseumBtn.h"

#include "core/EventListenerManager.h"
#include "core/FeatureLock.h"
#include "core/Format.h"
#include "core/ListenerType.h"
#include "core/PanelLevel.h"
#include "core/PopTipsType.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "core/UIRedMarkUpdater.h"
#include "data/const/ConstValue.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Button.h"
#include "merge/MuseumController.h"
#include "merge/UIMuseumLayer.h"

namespace hx {

void MuseumBtn::Awake() {
    engine::GameObject& self = *GetGameObject();
    // The HUD shows the museum button only while the museum is open.
    if (!MuseumController::IsOpened) {
        self.SetActive(false);
    }
    btn = self.GetComponent<engine::ui::Button>();
    img_redPoint = BindChildObject(self, "img_redPoint");
    img_lock_mark = BindChildObject(self, "img_lock_mark");
    FeatureLock::ShowLevel(img_lock_mark.Get(), FuncUnLockType::Museum);
    RedMarkUpdater = self.GetComponent<UIRedMarkUpdater>();
    ReadUnlock();
    // A button that woke unlocked has nothing to wait for, so only a locked one listens.
    if (!_unlock) {
        EventListenerManager::Instance().AddEventListener(ListenerType::OnMuseumUnlocked, this,
                                                          [this] { ReadUnlock(); });
    }
}

void MuseumBtn::ReadUnlock() {
    GameData* data = GameDataManager::Instance().FindGameData();
    // Without save data the museum counts as locked, and only the exact value 1 unlocks it.
    _unlock = data != nullptr && data->otherInfo.UnlockMuseumClick == 1;
    SetShown(img_lock_mark.Get(), !_unlock);
}

void MuseumBtn::Start() {
    UIHelp::OnBtnClick(btn.Get(), [this] { OnClick(); });
    if (UIRedMarkUpdater* updater = RedMarkUpdater.Get()) {
        updater->StatusCheck = [] { return MuseumController::HasNewCollection(); };
        // The callback holds its own copy of the handle, so it does not reach through this button
        // when the updater calls it later.
        engine::Handle<engine::GameObject> dot = img_redPoint;
        updater->StatusRefresh = [dot](bool iShown) { SetShown(dot.Get(), iShown); };
        updater->StatusRefresh(updater->StatusCheck());
    }
    // The dot waits for the updater's first timed check.
    SetShown(img_redPoint.Get(), false);
}

void MuseumBtn::OnClick() {
    if (!_unlock) {
        UIHelp::ShowTip(PopTipsType::MuseumUnlock,
                        Format("{0}", ConstValue::GetUnlockLevel(FuncUnLockType::Museum)), -30.0f);
        return;
    }
    HidePoint();
    EventListenerManager::Instance().Trigger(ListenerType::OnClickMuseum);
    UIMgr::OpenPanel(UIMuseumLayer::NAME, PanelLevel::Common);
}

void MuseumBtn::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace hx
