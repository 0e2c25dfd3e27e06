// The HUD menu, root of the island screen's heads-up display: it opens the HUD button panels
// (the event bar and hides the side buttons "layer_btn" in the event scene), the speed-up
// display, and the pointing-hand panel once the buy button is on screen; it stays drawn at
// sorting order 110 and shows the name of the house being built with its progress.
#pragma once

#include <string>

#include "core/Panel.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "world/PanelParticleExtension.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace hx {

class UIMenu : public Panel, public IBaseUI, public IBtnUI, public IPanelParticleEffect {
  public:
    static constexpr const char* NAME = "UIMenu";
    static constexpr int kSortingOrder = 110;
    // The HUD button panels the menu opens, in opening order.
    static constexpr const char* kButtonPanels[] = {
        "UIBonusPercent", "UIBuyBtnLayer",        "UIShopBtnLayer",   "UISuperBuilderBtnLayer",
        "UITaskBtnLayer", "UIFriendMoleBtnLayer", "UIInvestBtnLayer", "UINoAdBtnLayer"};

  protected:
    void InitUI(const UIDataPtr& iData) override;
    // Receives the flights addressed to it; opens the buy button beside the merge board.
    void RegisterUIEvent() override;
    void OnShow() override { Refresh(); }
    void Update() override { Refresh(); }
    // Keeps the menu's own canvas at its sorting order, whatever set it in between.
    void LateUpdate() override;

  private:
    void Refresh();
    // Waits for the buy button panel, then opens the pointing-hand panel (hand hidden).
    engine::Routine FirstHint();
    engine::ui::Text* _houseName = nullptr;
    engine::ui::Text* _progress = nullptr;
};

}  // namespace hx
