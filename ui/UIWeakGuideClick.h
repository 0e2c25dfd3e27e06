// The pointing hand: one hand image that pulses over a button to suggest a tap (the light hint;
// the tutorial's blocking steps are separate). The HUD menu opens the panel once, hidden, for
// the island screen; features then fetch the open panel and show, move or hide the hand.
#pragma once

#include <glm/vec3.hpp>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"

namespace engine {
class Transform;
}

namespace hx {

class UIWeakGuideClickData : public PanelData {
  public:
    glm::vec3 target{0.0f};  // world position of the hand
    glm::vec3 offset{0.0f};  // its x and y are added to the hand's anchored position
    bool bFirst = false;     // open with the hand hidden
};

class UIWeakGuideClick : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UIWeakGuideClick";
    static constexpr const char* kPulseId = "handscale";

    // Shows the hand at the world position plus the offset, pulsing for the given number of
    // halves (one half is 0.5 s; -1 pulses without end); a counted pulse hides it at its end.
    void ShowWeakGuideAtPos(float iX, float iY, float iZ, float iOffsetX, float iOffsetY,
                            int iLoops);
    // Unless the hand is shown already: shows it at the transform's position plus the offset,
    // pulsing without end, and keeps it there while the transform moves; once the transform is
    // destroyed the hand hides (it stays the panel's own, so it is never destroyed with it).
    void ShowWeakGuideAtPosRepeat(engine::Transform* iTarget, float iOffsetX, float iOffsetY);
    // Hides the hand, stops its pulse and lets go of a followed transform.
    void HideWeakGuide();
    bool IsGuiding() const;
    // Draws the panel at the sorting order among the panels (lifted over a card's page, and
    // back).
    void SetSortingOrder(int iOrder);
    engine::Transform* Hand() const { return hand.Get(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnDestroy() override;
    void LateUpdate() override;

  private:
    void Place(const glm::vec3& iWorld, float iOffsetX, float iOffsetY);
    void Pulse(int iLoops);

    engine::Handle<engine::Transform> hand;
    // The transform the hand follows, and the hand's offset from it (world units).
    engine::Handle<engine::Transform> _follow;
    bool _following = false;
    glm::vec3 _followOffset{0.0f};
};

}  // namespace hx
