// The material-reserve panel: one bar per work stage, each following its world object.
#pragma once

#include <map>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "data/save/WorkStage.h"
#include "engine/base/Object.h"
#include "engine/template/TemplateField.h"
#include "ui/UIReserveInfoBar.h"

namespace hx {

struct UIReserveInfoData : PanelData {
    std::vector<UIReserveInfoBarData> ReserveList;
};

class UIReserveInfo : public Panel, public IBaseUI, public ITipUI {
  public:
    static constexpr const char* NAME = "UIReserveInfo";

    // A new bar under the panel, initialised with the record; nullptr (logged) without a bar
    // template or when the clone fails.
    UIReserveInfoBar* CreateReserveBar(const UIReserveInfoBarData& iData);
    const std::map<WorkStage, engine::Handle<UIReserveInfoBar>>& Bars() const {
        return _reserveList;
    }

    engine::TemplateField BaseInfoBar;

    template <class V>
    void Reflect(V& v) {
        v.Field("BaseInfoBar", BaseInfoBar);
    }

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    std::map<WorkStage, engine::Handle<UIReserveInfoBar>> _reserveList;
};

}  // namespace hx
