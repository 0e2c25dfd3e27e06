// The ornaments editor of the shown house: one tab per ornament slot and, for the selected slot,
// a row per ornament of its type. Owned ornaments are tried in the slot at once (the model on the
// house, the camera turned to it); unowned ones are bought for gems or, when free, for a video.
// "OK" writes the working arrangement into the house record, "back" drops it; both restore the
// saved models and close with the show clip played backwards. While it is open the HUD buttons
// are hidden and the camera no longer follows the builder. Its buttons act from the first frame
// after opening until closing starts.
#pragma once

#include <map>
#include <vector>

#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelMarkers.h"
#include "data/config/EntityData_HouseCfg.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/template/TemplateField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace engine {
class Animator;
}

namespace hx {

class OrnamentsItem;
class OrnamentsTab;

class UIOrnamentsLayer : public Panel, public IBaseUI, public IGuideChecker {
  public:
    static constexpr const char* NAME = "UIOrnamentsLayer";
    static constexpr const char* kAppear = "UIOrnamentsLayer_appear";

    // Seconds of the camera's moves.
    float cameraMoveSpeed = 1.0f;
    engine::TemplateField itemTemplate;
    engine::TemplateField tabTemplate;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(cameraMoveSpeed);
        v.Field("OrnamentsItem", itemTemplate);
        v.Field("OrnamentsTab", tabTemplate);
    }

    void UpdateUI();
    void OnSelectOrnamentTab(int iIndex);
    void OnSelectOrnamentItem(int iIndex, int iOrnamentId);
    void OnRefreshOrnamentUI();
    bool CheckGuideStepEnd() override { return false; }

    // The three buttons as a click presses them.
    void OnClickShop();
    void OnClickBack();
    void OnClickOk();
    // The buttons act (from the first frame after opening until closing starts).
    bool Accepting() const { return bClick; }

    int HouseId() const { return config.ID; }
    int SlotCount() const { return _slots; }
    int SelectedTab() const { return selectedTabeindex; }
    const std::map<int, int>& WorkingOrnaments() const { return tab_ornament; }
    // The ornaments listed while the editor was open.
    const std::map<int, int>& ShowedIds() const { return showedId; }
    // The shown rows in list order, and every tab in slot order.
    std::vector<OrnamentsItem*> ShownItems() const;
    std::vector<OrnamentsTab*> Tabs() const;
    bool RequirementShown() const;
    std::string RequirementText() const;
    bool ListShown() const;

  protected:
    void OnOpen(const UIDataPtr& iData) override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    void BindWidgets();
    engine::Routine Appear();
    engine::Routine Closing();
    void PlayAppear(float iSpeed, float iFrom);
    void StartClose();
    void TurnCamera();
    void ResumeCamera(float iDuration);
    void UpdateTabs();
    void UpdateList();
    void UpdateRequirement();
    // The closing steps: unseen marks of the listed ornaments cleared, the HUD buttons back.
    void Finish();
    int TriggerOf(int iSlot) const;
    int TypeOf(int iSlot) const;

    EntityData_HouseCfg config;
    std::map<int, int> tab_ornament;
    std::map<int, std::vector<int>> ornamentDic;
    std::vector<engine::Handle<OrnamentsItem>> ornamentsItems;
    std::vector<engine::Handle<OrnamentsTab>> ornamentsTabs;
    std::map<int, int> showedId;
    int selectedTabeindex = 0;
    bool bClick = false;
    int _slots = 0;
    bool _opened = false;
    bool _closing = false;
    bool _finished = false;
    bool _previewed = false;

    engine::Handle<engine::Animator> animator;
    engine::Handle<engine::GameObject> itemContent, tabeContent, scroll_View;
    engine::Handle<engine::ui::Text> txt_req;
    engine::Handle<engine::ui::Button> btn_shop, btn_back, btn_ok;
};

}  // namespace hx
