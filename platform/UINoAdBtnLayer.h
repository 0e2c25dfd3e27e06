// The HUD's offer column: a button per paid offer that applies now (remove ads from level 6,
// the novice packs once a house past the first is built, the event income pack in the event
// scene, the live collection offer), each opening its offer panel. A live collection offer
// pops up whenever the column is made; the gift-pack roll makes a new one.
#pragma once

#include <cstdint>

#include "core/Panel.h"
#include "core/PanelData.h"

namespace engine {
class GameObject;
}  // namespace engine

namespace hx {

class UINoAdBtnLayerData : public PanelData {};

class UINoAdBtnLayer : public Panel {
  public:
    static constexpr const char* NAME = "UINoAdBtnLayer";
    // Seconds between the checks whether the collection offer has expired.
    static constexpr float kExpiryCheck = 10.0f;

    // The visibility of the no-ads, novice and event pack buttons.
    void UpdateView();
    // Shows the collection offer's button (and pops the offer up) while one is live.
    void UpdateCollectionPck();
    // The gift-pack roll: a new collection offer when none is live.
    void ShowCoolectionPck();

    void OnClickNoAd();
    void OnClickEventPck();
    void OnClickNovicePck();
    void OnClickCollectionPck();

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void Update() override;

  private:
    static bool InEventScene();

    float update = 0.0f;
    engine::GameObject* btn_collectionpck = nullptr;
    engine::GameObject* btn_eventpck = nullptr;
    engine::GameObject* btn_novicepck = nullptr;
    engine::GameObject* btn_first_img = nullptr;
    engine::GameObject* btn_second_img = nullptr;
    engine::GameObject* btn_noad = nullptr;
};

}  // namespace hx
