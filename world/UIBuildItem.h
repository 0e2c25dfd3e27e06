// One build step as a card: its name, step number, icon, price, reward labels and the claim
// button. Claiming pays the step's gold and starts the builder on it; while the builder is busy
// a busy button with the same price stands in for the claim button. The management screen lists
// these cards and the quick-build board shows the first claimable one.
#pragma once

#include <memory>
#include <string>

#include "core/ListViewItem.h"
#include "data/config/EntityData_achievementCfg.h"
#include "engine/base/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "glm/vec4.hpp"

namespace hx {

class GameData;

enum class AchivementState : int { lockState = 0, canAchive = 1, Achived = 2 };

class UIBuildItem : public ListViewItem {
  public:
    static constexpr glm::vec4 _tabTxtUnActived{0.6f, 0.6f, 0.6f, 1.0f};
    static constexpr glm::vec4 _tabTxtActived{0.8666667f, 0.6f, 0.11372549f, 1.0f};

    // The list view's fill: hides the card for an id without a row, else shows and fills it.
    void updateItem(int iDisplayIndex, int iEntityKey) override;
    void SetData(std::shared_ptr<EntityData_achievementCfg> data, int index);
    void RefreshBtn();
    void SetState(AchivementState state);
    void CheckGuide();
    // The claim button: pays, reserves the step and starts the builder.
    void OnArchive();
    // Turns the camera to a free builder, sends it to the site, plays the build sound and logs.
    void ToBuild();
    // The busy button: tells the player the builder is at work.
    void OnWaiting();

    AchivementState curState = AchivementState::lockState;
    const std::shared_ptr<EntityData_achievementCfg>& curData() const { return _curData; }
    int iSelfIndex = 0;

    // Bound children, found by path at creation.
    engine::Handle<engine::ui::Text> nameText;
    engine::Handle<engine::ui::Text> txt_step;
    engine::Handle<engine::ui::Image> iconImage;
    engine::Handle<engine::ui::Button> btnArchive;
    engine::Handle<engine::ui::Button> btnWaiting;
    engine::Handle<engine::GameObject> AchivedGo;
    engine::Handle<engine::GameObject> lockedGo;
    engine::Handle<engine::ui::Text> txt_goldBuffNum;
    engine::Handle<engine::ui::Text> txt_boxNum;
    engine::Handle<engine::ui::Text> txt_desc;
    engine::Handle<engine::ui::Text> txt_gold;
    engine::Handle<engine::ui::Text> txt_goldBuild;
    engine::Handle<engine::ui::Text> txt_repContent;
    engine::Handle<engine::ui::CanvasGroup> group;
    engine::Handle<engine::ui::Image> btnImage;

    template <class V>
    void Reflect(V& v) {
        ListViewItem::Reflect(v);
    }

  protected:
    void Awake() override;
    void OnEnable() override;
    void OnDestroy() override;

  private:
    void Bind();
    void SetLabelColour(const glm::vec4& iColour);
    std::string Cost() const;
    GameData& gameData();

    std::shared_ptr<EntityData_achievementCfg> _curData;
    GameData* _gameData = nullptr;
    bool _bound = false;
    bool _registered = false;
};

}  // namespace hx
