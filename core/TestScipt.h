// The play-test panel of the debug tools: a column of buttons (100 x 40 units at x = 130 from
// y = 150, one every 45) with a collapse strip at (0, 150), on the debug canvas. It keeps play
// counters (worker tokens bought, merges, videos watched, gold spent) in the key-value store
// and offers shortcuts: finish the house, rich gold and gems, save slots, speed and pause,
// hiding HUD parts. A release in the 50 x 50 square at the lower-left corner shows the hidden
// HUD panels again. Made only with the debug tools on (--debug-tools).
#pragma once

#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine::ui {
class Button;
}

namespace hx {

class TestScipt : public engine::Component {
  public:
    static constexpr const char* NAME = "TestScipt";
    static constexpr float kColumnX = 130.0f;
    static constexpr float kColumnY = 150.0f;
    static constexpr float kRowStep = 45.0f;
    static constexpr float kCornerSize = 50.0f;
    // The gold of "加金币": 1 followed by 59 zeros.
    static std::string RichGold();

    static inline bool isShowAd = true;

    int totalEgg() const { return _totalEgg; }
    void totalEgg(int v);
    int totalMerge() const { return _totalMerge; }
    void totalMerge(int v);
    int totalWatchAd() const { return _totalWatchAd; }
    void totalWatchAd(int v);
    const std::string& totalCost() const { return _totalCost; }
    void totalCost(std::string v);
    std::string curCost;

    bool hide = false;
    bool uiHidden = false;
    float totalHeight = 0.0f;

    // The labels of the column, top to bottom.
    static const std::vector<std::string>& ButtonLabels();
    // Runs the button of that label; false for a label the column does not have.
    bool Press(const std::string& iLabel);
    // The button of that label (the collapse strip is "<" or ">"), or nullptr.
    engine::ui::Button* Button(const std::string& iLabel) const;
    // The HUD panels "隐藏左右两列UI" hides and a lower-left release shows again.
    static const std::vector<std::string>& HudPanels();
    // What a release in the lower-left corner does: hide cleared, the HUD panels shown.
    void ShowHud();
    // The line "打印信息" logs.
    std::string InfoText() const;

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Build();
    void Refresh();
    void ReadCounters();
    void OnBuyItem(int iSlot);
    std::function<void()> Action(const std::string& iLabel);
    void SaveSlot(int iSlot);
    void LoadSlot(int iSlot);
    void ToggleTimeScale(float iScale);

    int _totalEgg = 0;
    int _totalMerge = 0;
    int _totalWatchAd = 0;
    std::string _totalCost = "0";
    bool _topHidden = false;
    bool _ribbonHidden = false;
    bool _built = false;
    bool _drawnVisible = false;
    engine::Handle<engine::GameObject> _column;
    engine::Handle<engine::GameObject> _strip;
    std::vector<std::pair<std::string, engine::Handle<engine::ui::Button>>> _buttons;
};

}  // namespace hx
