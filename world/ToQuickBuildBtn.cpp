/*
 * Polls for a release tap in Update and passes it to OnTap, whose early returns decide how much
 * happens. The tutorial gate stops the whole reaction, while the finished-building gate comes
 * after the camera move and stops only the board.
 */
#include "world/ToQuickBuildBtn.h"

#include "core/EventListenerManager.h"
#include "core/UIMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "progression/GuideManager.h"
#include "ui/UIQuickBuildLayer.h"
#include "ui/UIWeakGuideClick.h"
#include "workers/WorkersFactory.h"
#include "world/CameraUtil.h"
#include "world/ReleaseTap.h"

namespace hx {

void ToQuickBuildBtn::Update() {
    if (ReleaseTap::Test(_updateCallCount, GetGameObject(),
                         {.needTapFlag = true, .needActiveCamera = true})) {
        OnTap();
    }
}

void ToQuickBuildBtn::OnTap() {
    GuideManager& guide = GuideManager::Instance();
    // With "gamestart" playing and 3 as the next step the tap ends here, before the camera moves;
    // with 4 it goes on.
    if (guide.IsPlayingModule("gamestart") && guide.GetNextStep("gamestart") != 4) {
        return;
    }
    WorkersFactory& workers = WorkersFactory::Instance();
    hx::Player* player = workers.Player.Get();
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (player != nullptr && !workers.GetPlayerBuilding() && camera != nullptr) {
        // A running focus is interrupted before the new look-at starts, so that the two do not
        // both steer the camera.
        player->interruptCameraFocus(false);
        CameraUtil::LookAtTrans(camera, player->GetTransform()->Position(), 1.0f, -1.0f,
                                engine::Ease::Linear);
    }
    if (GameDataManager::Instance().GetGameData().isEventFinishedBuild()) {
        return;
    }
    if (auto* hand = UIMgr::GetPanel<UIWeakGuideClick>()) {
        hand->HideWeakGuide();
    }
    UIMgr::OpenPanel<UIQuickBuildLayer>(PanelLevel::Common);
}

void ToQuickBuildBtn::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

}  // namespace hx
