/*
 * Shows one build card for the newest house and plays the same animator clip forwards to open and
 * backwards to close. OnOpen starts the Opening routine, and an accepted close press replaces
 * whatever is running with Closing, which ends in CloseSelf. The bClick flag links the two:
 * Opening sets it one frame after it starts and Closing clears it first.
 */
#include "ui/UIQuickBuildLayer.h"

#include "core/AudioManager.h"
#include "core/EventListenerManager.h"
#include "core/PanelMarkers.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/save/HouseInfo.h"
#include "engine/anim/Animator.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "platform/QelSdk.h"
#include "progression/ArchivementMgr.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/CameraUtil.h"
#include "world/DogHouseController.h"
#include "world/HouseController.h"
#include "world/UIBuildItem.h"
#include "world/WorldHouseController.h"

namespace hx {

void UIQuickBuildLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    item = BindChild<UIBuildItem>(root, "img_box/item");
    btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    animator = root.GetComponent<engine::Animator>();
}

void UIQuickBuildLayer::OnOpen(const UIDataPtr&) {
    // A Closing routine left from an earlier showing would still reach CloseSelf and shut the
    // board that is now opening.
    StopAllRoutines();
    StartRoutine(Opening());
    if (UIBuildItem* card = item.Get()) {
        DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
        const int index =
            house != nullptr && house->HouseInfo != nullptr ? house->HouseInfo->BuildIndex() : 0;
        card->updateItem(
            index, ArchivementMgr::GetFirstCanArchiveID(HouseController::GetCurrentHouseId()));
    }
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    if (AudioManager* audio = AudioManager::Instance()) {
        audio->PlaySound("Audio/click_btn");
    }
    EventListenerManager::Instance().Trigger("GuideOpenUIQuickBuildLayer");
    if (BuildingManager::Instance().isEventScene) {
        QelSdk::logEvent("event_quick_build_board");
    }
    QelSdk::logEvent("quick_build_board");
}

// Speed and start point belong together: 1 from 0 plays the clip in, -1 from 1 plays it back from
// its end.
void UIQuickBuildLayer::PlayAppear(float iSpeed, float iFrom) {
    if (engine::Animator* a = animator.Get()) {
        a->Play(kAppear, 0, iFrom);
        a->SetFloat("speed", iSpeed);
    }
}

engine::Routine UIQuickBuildLayer::Opening() {
    UIMgr::HideAllBut<IBtnUI>();
    PlayAppear(1.0f, 0.0f);
    co_await engine::NextFrame{};
    bClick = true;
}

engine::Routine UIQuickBuildLayer::Closing() {
    bClick = false;
    PlayAppear(-1.0f, 1.0f);
    const engine::Animator* a = animator.Get();
    // Without an animator the wait is zero seconds, so the panel still closes.
    co_await engine::Seconds{a != nullptr ? a->GetClipLength(kAppear) : 0.0f};
    CloseSelf();
}

void UIQuickBuildLayer::PressClose() {
    // This also drops a second press during the slide-out, which would otherwise restart Closing
    // and the camera's return.
    if (!bClick) {
        return;
    }
    // The sign's tap swung the camera to the builder: it swings back unless the builder works.
    if (!WorkersFactory::Instance().GetPlayerBuilding()) {
        if (engine::SceneCamera* camera = engine::SceneCamera::Main()) {
            CameraUtil::ResumeCamera(camera, 1.0f, engine::Ease::Linear);
        }
    }
    StopAllRoutines();
    StartRoutine(Closing());
}

void UIQuickBuildLayer::OnClose() {
    UIMgr::ShowAllBut<IBtnUI>();
}

// Repeats the call of OnClose, so the HUD buttons come back even if the panel is destroyed without
// being closed.
void UIQuickBuildLayer::OnDestroy() {
    Panel::OnDestroy();
    UIMgr::ShowAllBut<IBtnUI>();
}

}  // namespace hx
