// The HUD's shop button bar: the worker-shop button (its free mark while the shop has an ad
// offer) and the management button with its red point while the next build step is claimable
// and affordable. On the first house, within its first five steps, an affordable step left
// unclaimed for a while earns a pointing hint on the management button.
#pragma once

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "world/PanelParticleExtension.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace hx {

class GameData;
class UISpecialWorkersGainPerSecond;

struct UIShopBtnLayerData : PanelData {};

class UIShopBtnLayer : public Panel, public IBaseUI, public IBtnUI, public IPanelParticleEffect {
  public:
    static constexpr const char* NAME = "UIShopBtnLayer";

    // Seconds left before the pointing hint; 0 when none is pending.
    float notBuild = 0.0f;

    void OnRefresBtnUI();
    void OnRefreshRedpoint();
    bool RedPointShown() const;
    bool FreeShown() const;
    // Switches the special guests' idle gold on the shop button on or off (the bus event
    // "OnChangeCoinEnabledState"; the worker shop leaves it on: its cards do not pay).
    void OnTriggerCoinNumber(bool iOn);
    UISpecialWorkersGainPerSecond* GainWidget() const { return gain_; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void RegisterUIEvent() override;
    void Update() override;

  private:
    void OnClickShop();
    void OnClickInvest();
    GameData* Data();

    GameData* gameData = nullptr;
    engine::ui::Button* btn_shop = nullptr;
    engine::GameObject* img_free = nullptr;
    engine::ui::Button* btn_invest = nullptr;
    engine::GameObject* img_redPoint = nullptr;
    UISpecialWorkersGainPerSecond* gain_ = nullptr;
};

}  // namespace hx
