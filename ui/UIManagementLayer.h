// The island's management screen. The build tab shows a house's build progress, the gold factor
// of its claimed build cards and the list of its build cards, opened at the first claimable one.
// The states tab breaks the island's income down by source (workers on the board, tour, farm and
// fish spots, special guests) with how many places are staffed, and lists the six income boosts
// with their gain and a button to where each is earned. Closing plays "UI_CommonOut" first.
#pragma once

#include <map>
#include <memory>
#include <string>

#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/ToggleGroupLayer.h"
#include "engine/base/Object.h"
#include "engine/ui/Toggle.h"
#include "glm/vec4.hpp"

namespace engine {
class Animator;
namespace ui {
class Text;
}
}  // namespace engine

namespace hx {

class ListViewCtrl;
class UIManagementLayerData;
enum class WorkerType : int;

class UIManagementLayer : public Panel, public IGuideChecker {
  public:
    static constexpr const char* NAME = "UIManagementLayer";
    static constexpr const char* kCloseClip = "UI_CommonOut";
    static constexpr glm::vec4 _tabTxtActived{250.0f / 255.0f, 189.0f / 255.0f, 2.0f / 255.0f,
                                              1.0f};
    static constexpr glm::vec4 _tabTxtUnActived{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 _botTabTxtActived{110.0f / 255.0f, 96.0f / 255.0f, 217.0f / 255.0f,
                                                 1.0f};
    static constexpr glm::vec4 _botTabTxtUnActived{1.0f, 1.0f, 1.0f, 1.0f};

    // The build tab: the house's build cards, scrolled to the first claimable one, and the
    // header.
    void InitBuildView();
    // The states tab: the income rows, the totals and the boost rows, from 0 each time.
    void InitStatesView();
    // The build header: house name and description, build percentage, claimed cards' factor.
    void InitBuildStateView();
    // The special guests' row.
    void InitIslanderState();
    // Plays "UI_CommonOut" from its start and closes the panel after the clip; once.
    void CloseAnim();
    // Opens the guest dispatch panel for the work type.
    void GoToSpecialDispatch(WorkerType iType);
    void ShowTopState();
    void SendEvent();
    void OnBotToggleChanged(engine::ui::Toggle* iToggle, bool iOn);
    bool CheckGuideStepEnd() override { return false; }

    // A build fraction (0 to 1) as the header writes it: x 100 in "#0.0", then "%".
    static std::string PercentText(double iFraction);

    // The house the screen shows (the record's HouseId after opening).
    int HouseId() const;
    ListViewCtrl* BuildList() const;
    bool Closing() const { return _closing; }
    // The text of the named text child, empty when there is none.
    std::string TextOf(const std::string& iName) const;
    // Whether the named child is active in the hierarchy.
    bool Shows(const std::string& iName) const;

    double totalGoldPerSec = 0.0;
    int maxIslanders = 0;
    int totalIslanders = 0;
    std::map<std::string, engine::Handle<engine::GameObject>> viewDic;
    std::map<std::string, engine::Handle<engine::GameObject>> titleViewDic;
    std::map<std::string, engine::Handle<engine::GameObject>> botViewDic;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    void InitTabs();
    void BindButtons();
    void OnTabChanged(engine::ui::Toggle* iToggle, bool iOn);
    void InitBoostView();
    void StackStateRows();
    void Go(const std::string& iButton, std::function<void()> iAction);
    engine::GameObject* Child(const std::string& iName) const;
    void SetText(const std::string& iName, const std::string& iText);
    void SetShown(const std::string& iName, bool iOn);

    std::shared_ptr<UIManagementLayerData> mData;
    engine::Handle<engine::Animator> anim;
    engine::Handle<ToggleGroupLayer> tabs;
    ToggleGroupLayerEvent::ListenerId tabListener = 0;
    bool _closing = false;
};

}  // namespace hx
