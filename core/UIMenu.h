// The HUD menu: the name of the house being built and its build progress.
#pragma once

#include <string>

#include "core/Panel.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "world/PanelParticleExtension.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace hx {

// One stat line of the builder's panels: the new value in unit notation followed by its unit,
// and the rise over the previous value in whole percent, hidden when the two texts are equal.
// Children: "txt_value" and "txt_rise".
class LevelUpTip : public engine::Component {
  public:
    template <class V>
    void Reflect(V&) {}

    void init(const std::string& iPrevious, const std::string& iNew, const std::string& iUnit);
    // Empties the line (a level without its row).
    void Clear();
    // |new - previous| / previous x 100 rounded to a whole number; 0 for a previous value of 0
    // or values that are not numbers.
    static long long Rise(const std::string& iPrevious, const std::string& iNew);
    std::string ValueText() const;
    std::string RiseText() const;
    bool RiseShown() const;
};

class UIMenu : public Panel, public IBaseUI, public IPanelParticleEffect {
  public:
    static constexpr const char* NAME = "UIMenu";

  protected:
    void InitUI(const UIDataPtr& iData) override;
    // Receives the flights addressed to it; opens the buy button beside the merge board.
    void RegisterUIEvent() override;
    void OnShow() override { Refresh(); }
    void Update() override { Refresh(); }

  private:
    void Refresh();
    engine::ui::Text* _houseName = nullptr;
    engine::ui::Text* _progress = nullptr;
};

}  // namespace hx
