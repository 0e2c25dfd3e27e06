// The hint popup the drifting box opens: the next game hint of the tips table (in table order,
// one per showing, by the saved counter PlayerDataInfo::tipsCnt) and, except on the very first
// popup and only by chance, a gold bonus for watching a rewarded video. Closing or taking the
// free way pays nothing; a watched video pays the bonus. The opener's callBack runs once when
// the popup is left through any of its buttons.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class UITipsLayerData : public PanelData {
  public:
    std::function<void()> callBack;
};

class UITipsLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UITipsLayer";

    // The bonus gold offered for the video: the video gold of merge rate 6 times the drifting
    // box's reward rate, rounded down.
    static std::string CalGold();

    const std::string& Gold() const { return gold; }
    bool BonusOffered() const { return _offered; }
    std::string HintText() const;

    // The buttons' actions, as a tap runs them.
    void PressClose();
    void PressFreeGet();
    void PressAdGet();

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    // Runs callBack once and closes the popup.
    void Leave();

    std::shared_ptr<UITipsLayerData> _info;
    std::string gold = "0";
    engine::Handle<engine::GameObject> layer_group;
    engine::Handle<engine::ui::Text> txt_gold;
    engine::Handle<engine::ui::Text> txt_des;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_freeGet;
    engine::Handle<engine::ui::Button> btn_adGet;
    bool _offered = false;
    bool _videoPending = false;
    bool _left = false;
};

}  // namespace hx
