// The guest dispatch panel: sends unlocked special guests to the farm blocks, fishing points and
// tour spots of the loaded house and calls them back. Three work-type tabs; for the selected
// type the count working here out of the house's limit, their gold per second, a portrait slot
// per allowed guest, and one reused row per unlocked guest (working here, idle, elsewhere; each
// by quality). The camera turns to the tapped place while the panel is open.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/save/WorkerType.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/template/TemplateField.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "workers/SpecialDispatchItem.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class UISpecialDispatchLayerData : public PanelData {
  public:
    static constexpr const char* NAME = "UISpecialDispatchLayer";
    // Fisher 1, Farmer 2, Passenger 3.
    WorkerType _type = WorkerType::Farmer;
    // The farm block, fishing point or tour spot the panel was opened for; -1 for none.
    int WorkIndex = -1;
};

class UISpecialDispatchLayer : public Panel {
  public:
    static constexpr const char* NAME = "UISpecialDispatchLayer";
    static constexpr float kCameraDrop = 3.5f;

    UISpecialDispatchLayer();
    ~UISpecialDispatchLayer() override;

    // Seconds of the camera's moves.
    float cameraMoveSpeed = 1.0f;
    // Work-type icons by type - 1, the empty portrait slot's sprite.
    std::vector<std::string> iconList;
    std::string defaultIcon;
    engine::TemplateField headItem;
    engine::TemplateField itemTemplate;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(cameraMoveSpeed);
        HX_FIELD(iconList);
        HX_FIELD(defaultIcon);
        HX_FIELD(headItem);
        v.Field("SpecialDispatchItem", itemTemplate);
    }

    // Rebuilds the count, gold, portrait slots and rows from the saved records.
    void InitData();
    // A row has assigned (Assigned) a guest: creates the farmer or fisher at its place.
    void OnAssignedOrRecalled(int iGuestId, SpecialDispatchType iType);
    // A tab was switched on.
    void OnToggleActive(engine::ui::Toggle* iToggle);
    void OnBtnLockClick(int iType);
    // Opens the worker shop on its islanders page.
    void OnJumpBtnClick();
    // Opens the shop (gems and chests, where guests are drawn) on Common.
    void OnHireClick();
    void PressClose();

    WorkerType Type() const { return _type; }
    int WorkIndex() const { return _workIndex; }
    // The point the camera was turned to (before the drop), and whether it was turned at all.
    const glm::vec3& CameraTarget() const { return _target; }
    bool CameraMoved() const { return _cameraMoved; }
    // The shown rows in list order.
    std::vector<SpecialDispatchItem*> Rows() const;
    // The portrait slots, and how many are shown.
    int SlotCount() const { return static_cast<int>(_slots.size()); }
    int ShownSlotCount() const;
    // The guest shown in slot i, 0 for an empty slot.
    int SlotGuest(int i) const;
    std::string CountText() const;
    std::string CoinText() const;
    bool TabShown(WorkerType iType) const;
    bool TabLocked(WorkerType iType) const;
    engine::ui::Toggle* Tab(WorkerType iType) const;

  protected:
    void OnInit(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    void BindWidgets();
    void InitTabList(engine::ui::Toggle* iSelected);
    void onToggleChanged(engine::ui::Toggle* iToggle, bool iOn);
    void RefreshTabList();
    void InitAssignedPanel(const std::vector<GuestInfo*>& iWorking);
    void InitNormalPanel(const std::vector<GuestInfo*>& iAll);
    void MoveCamera(const glm::vec3& iTarget);
    int Limit() const;

    std::unique_ptr<engine::AssetLoader> _loader;
    WorkerType _type = WorkerType::Farmer;
    int _workIndex = -1;
    glm::vec3 _target{0.0f};
    bool _cameraMoved = false;
    bool _opened = false;
    std::vector<engine::Handle<engine::GameObject>> _slots;
    std::vector<int> _slotGuests;

    engine::Handle<engine::GameObject> Tabs, txt_empty_go, workerList, workerContent,
        dispatchLayout;
    engine::Handle<engine::ui::Toggle> FarmToggle, FishToggle, TourToggle;
    engine::Handle<engine::ui::Button> btn_close, btn_jump, btn_hire;
    engine::Handle<engine::ui::Image> img_icon;
    engine::Handle<engine::ui::Text> txt_num, txt_coin, txt_type, txt_empty;
};

}  // namespace hx
