// The preview of a finished house of an island: steps to the island's previous house or to its
// next completed one (never its last house, which opens the island view instead), shares the
// house (3 gems for a house never shared before), shows the house's gem claim and goes back to
// the house under construction. Each previewed house gets a panel of its own (the house service
// closes this one).
#pragma once

#include <vector>

#include "core/Panel.h"
#include "engine/base/Object.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/HouseShare.h"
#include "ui/UIPreviewLayerData.h"

namespace hx {

class UIPreviewLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIPreviewLayer";

    // The island's house before this one: true when this is not its first house.
    bool GetPreviousHouseId(int& oHouseId) const;
    // The island's house after this one: true when it is completed and is not the island's
    // last house.
    bool GetNextHouseId(int& oHouseId) const;

    // The buttons, as a click presses them.
    void PressPrevious();
    void PressNext();
    void PressBack();
    void PressShare();
    // Opens the gem claim of the previewed house.
    void PressGem();

    int HouseId() const { return houseId; }
    int IslandId() const { return islandId; }
    int CurIndex() const { return curIndex; }
    bool PreviousKey() const { return previousKey; }
    bool NextKey() const { return nextKey; }
    bool IsShareReward() const { return isShareReward; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void Update() override;

  private:
    void UpdateUI();
    void initShareView();
    // The button's image greyed while the button is not usable.
    static void SetUsable(const engine::Handle<engine::ui::Button>& iButton, bool iUsable);

    engine::Handle<engine::ui::Text> txt_name;
    engine::Handle<engine::ui::Button> btn_previous;
    engine::Handle<engine::ui::Button> btn_next;
    engine::Handle<engine::ui::Button> btn_back;
    engine::Handle<engine::ui::Button> btn_share;
    engine::Handle<engine::ui::Button> btn_gem;
    engine::Handle<engine::GameObject> layer_reward;
    engine::Handle<engine::ui::Text> txt_reward;

    int houseId = -1;
    int islandId = -1;
    int curIndex = -1;
    std::vector<int> lists;
    bool previousKey = false;
    bool nextKey = false;
    bool isShareReward = false;
    HouseShare share_;
};

}  // namespace hx
