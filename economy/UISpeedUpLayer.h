// The island screen's speed-up panel: the boost button (hidden while more than 29 s of a boost
// remain), the boost and supervisor countdowns, the event and income-buff marks, and the income
// toasts of workers placed from the merge board (five slots, further workers wait in order for
// the lowest slot that frees). While the boost runs it raises the workers' rates every frame,
// plays the speed-up music and keeps the gold overlay open; the first frame after the end puts
// the rates back, raises AddSpeedUpEnd once and sets SpeedUpCount to 1.
#pragma once

#include <cstdint>
#include <map>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"
#include "engine/template/TemplateField.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class UISpeedUpLayerData : public PanelData {};

class UISpeedUpLayer : public Panel, public IBaseUI, public IBtnUI {
  public:
    static constexpr const char* NAME = "UISpeedUpLayer";
    static constexpr float WORK_SPEEDUP_RATE = 1.5f;
    static constexpr float WORK_CRITICAL_RATE = 2.0f;

    // The offer length shown on the button, in seconds (shown in whole minutes).
    int time = 120;
    int intMaxSpawnCount = 5;
    int intOffsetY = 60;
    float floatMoveTime = 0.5f;
    // One income toast: "ANI" (animator with the clip "pnl_toast"), "ANI/Mask/img_icon",
    // "ANI/img_bg/txt_coin".
    engine::TemplateField pnl_toast;

    template <class V>
    void Reflect(V& v) {
        v.Field("time", time);
        v.Field("pnl_toast", pnl_toast);
    }

    // The boost button, as a click presses it.
    void PressSpeedUp();
    bool SpeedUpButtonShown() const;
    // Slot index -> busy, and the worker ids waiting for a slot, oldest first.
    const std::map<int, bool>& Slots() const { return toastDic; }
    const std::vector<int>& Waiting() const { return workmanIdIntList; }
    // The toasts on screen by slot (slot -> toast object).
    std::map<int, engine::GameObject*> Toasts() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void RegisterUIEvent() override;
    void Update() override;
    void OnClose() override;

  private:
    void Refresh();
    void OnToastTrigger(int iId);
    void ShowToast(int iSlot, int iId);
    void FreeSlot(int iSlot);
    int FirstFreeSlot() const;

    engine::GameObject* layer_event = nullptr;
    engine::GameObject* img_incomeBuff = nullptr;
    engine::GameObject* img_time = nullptr;
    engine::ui::Text* txt_time = nullptr;
    engine::GameObject* img_manager_time = nullptr;
    engine::ui::Text* txt_manager_time = nullptr;
    engine::ui::Button* btn_speedUp = nullptr;
    engine::ui::Text* txt_addTime = nullptr;
    engine::GameObject* layer_free = nullptr;
    engine::GameObject* toast_parent = nullptr;

    std::map<int, bool> toastDic;
    std::map<int, engine::Handle<engine::GameObject>> toasts_;
    std::vector<int> workmanIdIntList;
    bool bSpeedUp = false;
    // The seconds last written into the two countdowns (a text changes once a second).
    std::int64_t shownTime_ = -1;
    int shownManager_ = -1;
    // What the last refresh without a boost saw: the second, the boost's and the supervisor's
    // ends, the scene kind and whether music may change.
    struct RefreshKey {
        std::int64_t now = -1;
        int speedUpTime = 0;
        int supervisorTime = 0;
        bool eventScene = false;
        bool canChangeMusic = false;
        bool operator==(const RefreshKey&) const = default;
    };
    RefreshKey refreshed_;
};

}  // namespace hx
