// One material-reserve bar of the reserve panel: it follows a world object (0.2 units below
// it) and shows the reserve of its work stage against the storage limit. It refreshes on
// "OnRefreshResourceNum".
#pragma once

#include <string>

#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "data/save/WorkStage.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"

namespace engine {
class Transform;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

struct UIReserveInfoBarData : PanelData {
    engine::Handle<engine::Transform> Master;  // the object the bar follows
    WorkStage CurStage = WorkStage::Idle;
};

class UIReserveInfoBar : public engine::Component, public ITipUI {
  public:
    static constexpr const char* NAME = "UIReserveInfoBar";
    static constexpr float kBelowMaster = 0.2f;

    void InitByData(const UIReserveInfoBarData& iData);
    void Refresh();
    const UIReserveInfoBarData& Data() const { return _data; }
    // The reserve over the storage limit, both read as doubles; 0 when the limit is 0 or less.
    static float Fill(const std::string& iReserve, const std::string& iLimit);

    template <class V>
    void Reflect(V&) {}

  protected:
    void Awake() override;
    void Update() override;
    void OnDestroy() override;

  private:
    void Follow();

    UIReserveInfoBarData _data;
    bool _initlized = false;
    engine::Handle<engine::ui::Image> progress;
    engine::Handle<engine::ui::Text> txt_curNum;
    engine::Handle<engine::ui::Image> img_icon;
};

}  // namespace hx
