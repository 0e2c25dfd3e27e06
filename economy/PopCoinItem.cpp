/*
 * Shows one amount label for a fixed time. PopGoldCoin turns the object on, restarts the clock and
 * plays the chosen look; Update adds up the frame times, then hides the object and puts it into
 * UIHelp::effPool. _showing gates Update, so each pop ends in the pool once.
 */
#include "economy/PopCoinItem.h"

#include "core/NumberUtil.h"
#include "core/UIHelp.h"
#include "engine/anim/Animator.h"
#include "engine/camera/SceneCamera.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Text.h"
#include "world/FaceCamera.h"

namespace hx {

void PopCoinItem::Awake() {
    FaceCurrCamera();
}

void PopCoinItem::FaceCurrCamera() {
    engine::SceneCamera* camera = engine::SceneCamera::Main();
    if (camera != nullptr && camera->IsActiveAndEnabled()) {
        FaceCamera::FaceAll(camera, {canvas.Get(), GetGameObject()});
    }
}

void PopCoinItem::PopGoldCoin(const std::string& iAmount, bool iCritical) {
    // Awake may have found no active camera, or the main camera may have changed since, so each
    // pop faces it anew.
    FaceCurrCamera();
    GetGameObject()->SetActive(true);
    // The clock starts before the coin lookup, so a label without coinGo still times out and
    // reaches the pool.
    timePassed = 0.0f;
    _showing = true;
    engine::GameObject* coin = coinGo.Get();
    if (coin == nullptr) {
        return;
    }
    engine::Transform* normal = coin->GetTransform().Find("ANI");
    engine::Transform* critical = coin->GetTransform().Find("ANI_CRIT");
    const std::string shown = NumberUtil::UnitFormat(iAmount);
    for (engine::Transform* look : {normal, critical}) {
        if (look == nullptr) {
            continue;
        }
        look->GetGameObject().SetActive(look == (iCritical ? critical : normal));
        if (engine::Transform* label = look->Find("txt_coin")) {
            if (auto* text = label->GetGameObject().GetComponent<engine::ui::Text>()) {
                text->SetText(shown);
            }
        }
    }
    engine::Transform* played = iCritical ? critical : normal;
    if (played != nullptr) {
        if (auto* animator = played->GetGameObject().GetComponent<engine::Animator>()) {
            animator->Play(iCritical ? "Coin02Anim" : "Coin01Anim", 0, 0.0f);
        }
    }
}

void PopCoinItem::Update() {
    if (!_showing) {
        return;
    }
    if (timePassed < kShowSeconds) {
        timePassed += GetScene()->GetTime().DeltaTime();
        // The frame that crosses the limit goes on to hide the label: 1.99 plus 0.02 is 2.01, so
        // it leaves at once.
        if (timePassed < kShowSeconds) {
            return;
        }
    }
    _showing = false;
    GetGameObject()->SetActive(false);
    UIHelp::effPool.emplace_back(GetGameObject());
}

}  // namespace hx
