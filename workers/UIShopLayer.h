// The worker shop: every kind of normal worker (recycled rows, each with its way to buy a token
// for the merge board), the islanders tab (the special guests as cards, owned first and higher
// quality first, filtered by work type, with the owned count and their income per second), the
// builder's card and its detail page. Closing plays the panel's out clip and hides the panel.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/template/TemplateField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace engine {
class Animator;
}

namespace hx {

class ListViewCtrl;
class PlayerItem;
class SpecialItem;

class UIShopLayerData : public PanelData {
  public:
    std::vector<int> workerIds;
    bool NormalTabInitialled = false;
    std::vector<int> SpecialIds;
    bool SpecialTabInitialled = false;
    bool boolActivedIslanders = false;
};

class UIShopLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIShopLayer";
    static constexpr glm::vec4 _tabTxtUnActived{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr glm::vec4 _tabTxtActived{0.98039216f, 0.7411765f, 0.007843138f, 1.0f};

    // The islander card's template.
    engine::TemplateField specialItem;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(specialItem);
    }

    // Worker ids of the shop: the event scene's from 5001, elsewhere up to 4999, table order.
    static std::vector<int> WorkerIds(bool iEventScene);
    // Owned guests first, then higher quality first.
    static void SortGuests(std::vector<int>& ioIds);
    // An income per second as the shop writes it.
    static std::string PerSecText(double iValue);

    void UpdateSort();
    void OnSpecialToggleActive();
    void ShowSpecialTab();
    void ShowTopState();

    // Press the buttons and toggles as a click would.
    void PressClose();
    void PressPlayer();
    void SetWorkType(int iWorkTypeId);
    void SetSpecialTab(bool iOn);

    UIShopLayerData& mData();
    const std::vector<SpecialItem*> Cards() const;
    ListViewCtrl* List() const;
    PlayerItem* Builder() const;
    int WorkTypeId() const { return workTypeId; }
    std::string CountText() const;
    std::string TotalText() const;
    bool Closing() const { return _closing; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnShow() override;
    void OnClose() override;

  private:
    void CreateShopData(const UIDataPtr& iData);
    void SetNormalView();
    void ActivateNormalView(bool iOn);
    void OnNormalTabClicked(bool iOn);
    void SetSpecialView();
    void ActivateSpecialView(bool iOn);
    void OnSpecialTabClicked(bool iOn);
    void RefreshCounts();
    void Close();

    std::shared_ptr<UIShopLayerData> mPrivateData;
    std::vector<engine::Handle<engine::Component>> specialItems;
    int workTypeId = 0;
    bool _closing = false;
    engine::Handle<engine::Animator> anim;
    engine::Handle<engine::Component> playerItem;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_player;
    engine::Handle<engine::GameObject> NormalView;
    engine::Handle<engine::GameObject> Layer_special;
    engine::Handle<engine::GameObject> SpecialView;
    engine::Handle<engine::ui::Toggle> toggle_all, toggle_farmer, toggle_fisher, toggle_visitor;
    engine::Handle<engine::ui::Toggle> NormalToggle, SpecialToggle;
    engine::Handle<engine::ui::Text> NormalToggleText, SpecialToggleText;
    engine::Handle<engine::ui::Text> SpecialCountText, SpecialTotalPerSecGainText;
    std::vector<std::pair<engine::ui::Toggle*, engine::ui::UiEvent<bool>::ListenerId>> _listeners;
};

}  // namespace hx
