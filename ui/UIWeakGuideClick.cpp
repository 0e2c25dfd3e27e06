/*
 * Shows a pulsing hand, either at a fixed world point for a number of loops or following a
 * transform until it is hidden or its target is gone. Both ways place the hand and then start a
 * scale tween under one id, so a new pulse replaces the old. HideWeakGuide() is the common end of
 * both, and the hand's active flag serves as the record of whether a guide is showing.
 */
#include "ui/UIWeakGuideClick.h"

#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/tween/TweenManager.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"

namespace hx {

void UIWeakGuideClick::InitUI(const UIDataPtr&) {
    UIHelp::EnsureSprites("Tips", "Texture/Tips/hand");
    if (engine::Transform* found = GetTransform()->Find("hand")) {
        hand = found;
    } else {
        GameLog::Error(NAME, "layout has no hand");
    }
}

void UIWeakGuideClick::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIWeakGuideClickData>(iData);
    // With bFirst set the panel opens with its hand hidden, just as without data.
    if (data == nullptr || data->bFirst) {
        HideWeakGuide();
        return;
    }
    // 16 yoyo loops of half a second are 8 swells and 8 returns, about 8 seconds, after which the
    // hand hides itself.
    ShowWeakGuideAtPos(data->target.x, data->target.y, data->target.z, data->offset.x,
                       data->offset.y, 16);
}

void UIWeakGuideClick::OnDestroy() {
    engine::TweenManager::Instance().Kill(kPulseId);
    Panel::OnDestroy();
}

// The hand must exist, as it is used unchecked; both callers test it first.
void UIWeakGuideClick::Place(const glm::vec3& iWorld, float iOffsetX, float iOffsetY) {
    engine::Transform* h = hand.Get();
    h->GetGameObject().SetActive(true);
    auto* rect = h->GetGameObject().GetComponent<engine::ui::RectTransform>();
    if (rect != nullptr) {
        rect->Layout();  // a panel just opened lays out first, so the new place is not undone
    }
    h->SetPosition(iWorld);
    if (rect != nullptr) {
        // The offset counts in the layout's units, not the world's, so it is added after the world
        // position is set: anchored (100, 40) with offset (10, -5) becomes (110, 35).
        rect->SetAnchoredPosition(rect->AnchoredPosition() + glm::vec2(iOffsetX, iOffsetY));
    } else {
        h->SetLocalPosition(h->LocalPosition() + glm::vec3(iOffsetX, iOffsetY, 0.0f));
    }
    // A pulse cut short can leave the hand enlarged, and the next one would start from that size.
    h->SetLocalScale(glm::vec3(1.0f));
}

void UIWeakGuideClick::Pulse(int iLoops) {
    engine::TweenManager& tweens = engine::TweenManager::Instance();
    tweens.Kill(kPulseId);
    engine::Handle<engine::Transform> h = hand;
    // The tween holds a handle, so a step that comes after the hand is destroyed reads 1 and
    // writes nothing.
    auto pulse = tweens.Vector3([h] { return h ? h->LocalScale() : glm::vec3(1.0f); },
                                [h](glm::vec3 s) {
                                    if (engine::Transform* live = h.Get()) {
                                        live->SetLocalScale(s);
                                    }
                                },
                                glm::vec3(1.2f, 1.2f, 1.0f), 0.5f, h.Get());
    pulse.SetId(kPulseId).SetLoops(iLoops, engine::LoopType::Yoyo);
    // Only a counted pulse hides the hand when it completes; an endless one runs until something
    // kills it.
    if (iLoops >= 0) {
        engine::Handle<UIWeakGuideClick> self(this);
        pulse.OnComplete([self] {
            if (UIWeakGuideClick* panel = self.Get()) {
                panel->HideWeakGuide();
            }
        });
    }
}

void UIWeakGuideClick::ShowWeakGuideAtPos(float iX, float iY, float iZ, float iOffsetX,
                                          float iOffsetY, int iLoops) {
    if (!hand) {
        GameLog::Error(NAME, "ShowWeakGuideAtPos(): the hand is gone");
        return;
    }
    HideWeakGuide();  // a hand that followed a button lets go of it first
    Place(glm::vec3(iX, iY, iZ), iOffsetX, iOffsetY);
    Pulse(iLoops);
}

void UIWeakGuideClick::ShowWeakGuideAtPosRepeat(engine::Transform* iTarget, float iOffsetX,
                                                float iOffsetY) {
    // Ignored while a hand is showing, so repeated calls do not restart the pulse; a new target
    // needs HideWeakGuide() first.
    if (iTarget == nullptr || !hand || IsGuiding()) {
        return;
    }
    Place(iTarget->Position(), iOffsetX, iOffsetY);
    _follow = iTarget;
    _following = true;
    // Taken after Place(), so it holds the layout offset in world units. With the target at x 10
    // and the hand at 12 it is 2, and a target moved to 15 puts the hand at 17.
    _followOffset = hand->Position() - iTarget->Position();
    Pulse(engine::Tween::kEndless);
}

void UIWeakGuideClick::LateUpdate() {
    if (!_following) {
        return;
    }
    engine::Transform* target = _follow.Get();
    engine::Transform* h = hand.Get();
    // _following is still set here, so an empty handle means the target was destroyed, not that
    // none was given.
    if (target == nullptr || h == nullptr) {
        HideWeakGuide();
        return;
    }
    const glm::vec3 at = target->Position() + _followOffset;
    if (h->Position() != at) {
        h->SetPosition(at);
    }
}

void UIWeakGuideClick::SetSortingOrder(int iOrder) {
    auto* canvas = GetGameObject()->GetOrAddComponent<engine::ui::Canvas>();
    canvas->SetOverrideSorting(true);
    canvas->SetSortingOrder(iOrder);
}

void UIWeakGuideClick::HideWeakGuide() {
    engine::TweenManager::Instance().Kill(kPulseId);
    _following = false;
    _follow = nullptr;
    if (engine::Transform* h = hand.Get()) {
        h->GetGameObject().SetActive(false);
    }
}

bool UIWeakGuideClick::IsGuiding() const {
    const engine::Transform* h = hand.Get();
    // Reads the hand's own flag, so a hand under an inactive parent still counts as guiding.
    return h != nullptr && h->GetGameObject().ActiveSelf();
}

}  // namespace hx
