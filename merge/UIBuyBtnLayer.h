// The small panel beside the merge board: the quick-buy button with the token it offers and its
// gold cost (greyed while the player cannot pay), and the merge-energy bar around it; a full bar
// shows a second button that trades the bar for a random special-guest card. It receives the
// board's energy trail and recycle effect, folds away while a token is dragged, and tells the
// tutorial when two tokens have landed since it opened.
#pragma once

#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "world/PanelParticleExtension.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace hx {

class UIBuyBtnLayerData : public PanelData {};

class UIBuyBtnLayer : public Panel,
                      public IBaseUI,
                      public IGuideChecker,
                      public IPanelParticleEffect {
  public:
    static constexpr const char* NAME = "UIBuyBtnLayer";
    const glm::vec4 grayColor{0.8f, 0.8f, 0.8f, 1.0f};

    bool CheckGuideStepEnd() override { return hasGuideBuy; }
    void OnBuyBtnShow(bool iShow);
    // The buttons' actions, as a tap runs them.
    void PressBuy();
    void PressAcquireGuest();
    void RefreshCost();
    void RefreshEnergy();
    // Not bound by anything in the game: the new-worker panel for 1002 from 1001, and the
    // effect bundle loaded at once.
    void OnShowUnlock();
    void OnLoadAB();
    // After a recycle: the button fades in over a second.
    void FadeIn();

    bool BuyEnabled() const;
    bool GuestButtonShown() const;
    float EnergyFill() const;
    std::string CostText() const;
    int BuyCount() const { return buyCount; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void RegisterUIEvent() override;
    void LateUpdate() override;

  private:
    engine::ui::Button* btn_buy = nullptr;
    engine::ui::Image* img_btnBG = nullptr;
    engine::ui::Text* txt_goldBuy = nullptr;
    engine::ui::Image* img_icon = nullptr;
    engine::ui::Image* img_guestProgress = nullptr;
    engine::ui::Button* btn_acquireGuest = nullptr;
    engine::Transform* ani = nullptr;
    int buyCount = 0;
    bool hasGuideBuy = false;
    bool enabledShown_ = true;
    // The icon's place in the layout; the token row's PortraitLoc moves it from there.
    glm::vec2 iconHome_{0.0f};
};

}  // namespace hx
