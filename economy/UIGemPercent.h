// One house's gem claim: how far its gem period has run, the time left and the gems it pays.
// The gems can be claimed once the period is full; a claim restarts the period, so gems never
// pile up over several periods. A HUD button panel (hidden and shown with the others).
#pragma once

#include <cstdint>
#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace hx {

class UIGemPercentData : public PanelData {
  public:
    int houseId = -1;
};

class UIGemPercent : public Panel, public IBtnUI {
  public:
    static constexpr const char* NAME = "UIGemPercent";

    // The period's figures at a time: seconds run (0 for a claim stamped in the future, at
    // most the period), the period in seconds, and whether the gems can be claimed. A house
    // whose period is not positive is full at once and claimable a second after its last claim.
    struct Figures {
        std::int64_t elapsed = 0;
        std::int64_t period = 0;
        bool ready = false;
        float fill = 0.0f;
        int percent = 0;
    };
    static Figures Compute(std::int64_t iNow, std::int64_t iLastEarned, float iPeriodHours);

    int HouseId() const { return _houseId; }
    // Refreshes the bar and the texts (only what changed since the last call).
    void UpdateUI();
    // The claim: a tip while the period runs, else the gems once.
    void OnBtnClaim();

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void Update() override;

  private:
    void ReceiveGem(std::int64_t iNow);
    Figures Now(std::int64_t& oNow) const;

    int _houseId = -1;
    std::int64_t _shownSecond = -1;
    engine::Handle<engine::GameObject> layer_info;
    engine::Handle<engine::ui::Button> img_bg;
    engine::Handle<engine::ui::Image> img_percent;
    engine::Handle<engine::GameObject> img_timeBG;
    engine::Handle<engine::ui::Text> txt_percent;
    engine::Handle<engine::ui::Text> txt_time;
    engine::Handle<engine::ui::Text> txt_gem;
};

}  // namespace hx
