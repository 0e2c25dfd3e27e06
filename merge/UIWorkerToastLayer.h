// Worker toasts: each board worker sent to the island shows a toast with its icon and its coins
// per brick, sliding in from the left for 2.5 seconds; five slots, further workers wait in order
// for the lowest slot that frees. Nothing in the game opens it yet (the speed-up panel shows its
// own toasts for the same event).
#pragma once

#include <map>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/template/TemplateField.h"

namespace engine::ui {
class Image;
class RectTransform;
}  // namespace engine::ui

namespace hx {

class UIWorkerToastLayerData : public PanelData {};

class UIWorkerToastLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIWorkerToastLayer";
    int intMaxSpawnCount = 5;
    int intOffsetY = 45;
    float floatMoveTime = 0.5f;
    float floatHoldTime = 1.5f;
    // One toast, with the children "img_icon" and "txt_coin".
    engine::TemplateField pnl_toast;

    template <class V>
    void Reflect(V& v) {
        v.Field("pnl_toast", pnl_toast);
    }

    const std::map<int, bool>& Slots() const { return toastDic; }
    const std::vector<int>& Waiting() const { return workmanIdIntList; }
    // The worker ids shown now, by slot (0 for a free slot).
    std::vector<int> Shown() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void RegisterUIEvent() override;
    void OnClose() override;

  private:
    void OnTrigger(int iId);
    void Spawn(int iSlot, int iId);
    void Finish(int iSlot);
    int FirstFree() const;

    engine::ui::RectTransform* layer_group = nullptr;
    std::map<int, bool> toastDic;
    std::map<int, int> shown_;
    std::vector<int> workmanIdIntList;
};

}  // namespace hx
