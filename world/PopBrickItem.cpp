/*
 * Fills in and animates a coin label, turns it to the main camera, and removes its own object when
 * its time is up.
 */
#include "world/PopBrickItem.h"

#include "core/NumberUtil.h"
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

void PopBrickItem::Awake() {
    FaceCamera::FaceAll(engine::SceneCamera::Main(), {canvas.Get(), GetGameObject()});
}

void PopBrickItem::PopGoldCoin(const std::string& iAddCoin) {
    engine::GameObject* coin = coinGo.Get();
    if (coin == nullptr) {
        return;
    }
    engine::Transform* ani = coin->GetTransform().Find("ANI");
    if (ani == nullptr) {
        return;
    }
    if (engine::Transform* label = ani->Find("txt_coin")) {
        if (auto* text = label->GetGameObject().GetComponent<engine::ui::Text>()) {
            // The plus sign goes in front of whatever UnitFormat returns, so an amount shown as 5
            // reads "+5".
            std::string shown = "+";
            shown += NumberUtil::UnitFormat(iAddCoin);
            text->SetText(std::move(shown));
        }
    }
    if (auto* animator = ani->GetGameObject().GetComponent<engine::Animator>()) {
        // Starting at time 0 replays the animation from its beginning on a repeated call.
        animator->Play("Coin01Anim", 0, 0.0f);
    }
}

void PopBrickItem::Update() {
    // The removal comes one update after the limit is reached: with frames of 0.5 s the fourth
    // update brings the sum to 2.0 and the fifth destroys the object.
    if (timePassed < kLifeSeconds) {
        timePassed += GetScene()->GetTime().DeltaTime();
        return;
    }
    GetScene()->Destroy(GetGameObject());
}

}  // namespace hx
