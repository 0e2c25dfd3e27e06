// The harvest overview of the world map: the gold and the bricks (of the guests that make
// material) waiting at the farms, fisheries and tour spots of each house reached on the island,
// their totals, and one collection of every house at once, for free or doubled after a rewarded
// video. The payout is what the houses hold when it is collected, gold and bricks, each once;
// the panel then closes.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/template/TemplateField.h"

namespace engine {
class Animator;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class HouseHarvestItem;

class UIHouseHarvestData : public PanelData {
  public:
    // Gold waiting per house, by house id (the house table's order).
    std::map<int, std::string> houseHarvest;
    // Bricks waiting per house, by house id (none for a house not named).
    std::map<int, int> houseMaterial;
    std::function<void()> UpdateCallback;
};

class UIHouseHarvest : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UIHouseHarvest";
    static constexpr const char* kOutClip = "UIHouseHarvest_Out";

    // The row template (an inline template of the layout).
    engine::TemplateField itemTemplate;

    template <class V>
    void Reflect(V& v) {
        v.Field("HouseHarvestItem", itemTemplate);
    }

    // Fills the rows of the houses reached and the totals.
    void init(const std::map<int, std::string>& iHouseHarvest,
              const std::map<int, int>& iHouseMaterial = {});
    // Collects every listed house now and pays the gold and the bricks times the rate.
    void sendGold(int iRate);
    // Gold or bricks are shown waiting.
    bool Available() const;
    void CloseUIAnim();
    // The buttons, as a click presses them.
    void PressFreeCollect();
    void PressAdCollect();
    const std::string& ShownGold() const { return gold; }
    long long ShownBricks() const { return bricks; }
    const std::vector<HouseHarvestItem*>& Items() const { return _items; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    // The listed houses in order, up to the first beyond the highest house reached.
    std::vector<int> ReachedHouses() const;
    engine::Routine Closing(float iSeconds);

    std::string gold = "0";
    long long bricks = 0;
    std::map<int, std::string> _houseHarvest;
    std::map<int, int> _houseMaterial;
    std::function<void()> _updateCallback;
    std::vector<HouseHarvestItem*> _items;
    bool _collected = false;
    bool _waiting = false;
    bool _closing = false;
    std::shared_ptr<int> _alive = std::make_shared<int>(0);
    engine::Handle<engine::Animator> _animator;
    engine::Handle<engine::GameObject> Content;
    engine::Handle<engine::ui::Text> txt_sumGold;
    engine::Handle<engine::ui::Button> btn_freeCollect;
    engine::Handle<engine::ui::Button> btn_adCollect;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> img_close;
};

}  // namespace hx
