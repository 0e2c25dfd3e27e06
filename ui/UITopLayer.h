// The top bar of the island screen: gold with the income per second (rolling figures), gems
// with the purchase button, the level with the merge-experience bar, the house being built
// (its number on the island, its name and its progress), explore tickets and building
// materials, and the settings button. It follows 26 bus events, plays a short sparkle when a
// listed feature pays gold or gems, plays the level-up sweep and switches between its four
// layouts (UITopLayerState) as pages ask. It is never closed by its own code.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "core/EventArg.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"

namespace engine {
class Animator;
}
namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace hx {

class GameData;

enum class UITopLayerState : int { None = 0, Building = 1, Gem = 2, Explore = 3 };

class UITopLayerData : public PanelData {};

class UITopLayer : public Panel, public IBaseUI, public ITopState {
  public:
    static constexpr const char* NAME = "UITopLayer";

    // Source tags whose payments play the gold and the gem sparkle.
    std::vector<std::string> GoldChangeEffFrom = {
        "UIOffLineLayer",    "UIUnlockWorkManLayer", "UIBonusLayer", "UIGoldenBoxLayer",
        "UIGemGoldBagLayer", "UIFloatBoxLayer",      "UITipsLayer",  "TaskItem"};
    std::vector<std::string> GemChangeEffFrom = {"UIGemPercent",      "UIInvestLayer", "QelSdk",
                                                 "UIGemGoldBagLayer", "UIRankLayer",   "TaskItem"};
    std::vector<std::string> BrickChangeEffFrom = {"UIBonusLayer"};

    void ShowTopState() override;
    void ShowRedpoint();
    void HideRedpoint();
    UITopLayerState TopState() const { return topState; }

    // The handlers, as the bus calls them.
    void OnRefreshGoldText();
    void OnRefreshGoldRate();
    void OnRefreshGemText();
    void OnRefreshLevelText();
    void OnRefreshMergeExpText();
    void OnRefreshExploreTicket();
    void OnRefreshBuildingMaterials();
    void GetCurrentBuildingPercent();
    void SwitchUI(const EventArgs& iArgs);
    void OnPlayerLevelUp();
    void UseBrickResources();
    void OnChangeTopLayerGem(const EventArgs&) {}
    void OnChangeTopLayerExplore(const EventArgs&) {}
    // The buttons, as a click presses them.
    void PressAdd();
    void PressSetup();
    void PressAddTicket();

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    void RegisterListeners();
    void OnRefreshHouseText();
    void RefreshEventProgress();
    void UpdateState();
    // Shows the named sparkle beside the text for a second, unless it plays already.
    void ShowSparkle(engine::ui::Text* iBeside, const char* iName);
    static std::optional<std::string> Tag(const EventArgs& iArgs);
    void SetText(engine::ui::Text* iText, const std::string& iValue);

    GameData* gameData = nullptr;
    UITopLayerState topState = UITopLayerState::Building;
    std::optional<std::string> goldString;
    std::optional<std::string> goldRateString;
    bool _registered = false;

    engine::Animator* switchAnim = nullptr;
    engine::Animator* stateAnim = nullptr;
    engine::ui::Text* txt_gold = nullptr;
    engine::ui::Text* txt_goldRate = nullptr;
    engine::GameObject* layer_gemBG = nullptr;
    engine::ui::Text* txt_gem = nullptr;
    engine::ui::Button* btn_add = nullptr;
    engine::ui::Text* txt_level = nullptr;
    engine::ui::Image* img_mergeExp = nullptr;
    engine::GameObject* layer_houseBG = nullptr;
    engine::GameObject* img_icon = nullptr;
    engine::ui::Text* txt_houseId = nullptr;
    engine::ui::Text* txt_houseName = nullptr;
    engine::ui::Image* img_houseProgress = nullptr;
    engine::ui::Text* txt_houseProgress = nullptr;
    engine::GameObject* layer_exploreBG = nullptr;
    engine::ui::Button* btn_addTicket = nullptr;
    engine::ui::Text* txt_ticket = nullptr;
    engine::GameObject* layer_buildingMaterials = nullptr;
    engine::GameObject* img_buildingMaterials = nullptr;
    engine::ui::Text* txt_buildingMaterials = nullptr;
    engine::ui::Button* layer_setup = nullptr;
    engine::GameObject* img_redPoint = nullptr;
    engine::GameObject* layer_anim = nullptr;
    engine::ui::Image* img_porgerss = nullptr;
};

}  // namespace hx
