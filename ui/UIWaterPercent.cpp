/*
 * Places a gauge at the panel position of a world point when it opens and shows a fraction there
 * as bar fill and text. Opening and later changes both go through OnUpdatePercent(), so bar and
 * label come from the same value.
 */
#include "ui/UIWaterPercent.h"

#include <cmath>

#include "core/GameLog.h"
#include "core/UIPanelBinding.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/WorldToPanel.h"

namespace hx {

std::string UIWaterPercent::PercentText(float iFraction) {
    // The product in single precision keeps 0.29 at 29 (not 28.99...).
    const float percent = iFraction * 100.0f;
    // 0.456 gives "45%" and 0.999 still "99%"; 1.5 gives "150%", as nothing is capped. NaN and
    // infinity become 0, because converting them to int is undefined.
    const int whole = std::isfinite(percent) ? static_cast<int>(std::floor(percent)) : 0;
    return std::to_string(whole) + "%";
}

void UIWaterPercent::InitUI(const UIDataPtr&) {
    engine::GameObject& self = *GetGameObject();
    if (engine::Transform* water = self.GetTransform().Find("pnl_water")) {
        pnl_water = &water->GetGameObject();
    } else {
        GameLog::Error(NAME, "layout has no pnl_water");
    }
    img_percent = BindChild<engine::ui::Image>(self, "pnl_water/img_percent");
    lbl_percent = BindChild<engine::ui::Text>(self, "pnl_water/lbl_percent");
}

void UIWaterPercent::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIWaterPercentData>(iData);
    // Without data the gauge is not moved, and it starts at 0 percent.
    if (engine::GameObject* water = pnl_water.Get(); water != nullptr && data != nullptr) {
        WorldToPanel::ProjectWhenPlaced(*this, water->GetTransform(), data->waterPosition,
                                        {0.0f, 50.0f});
    }
    OnUpdatePercent(data != nullptr ? data->recordWaterPercent : 0.0f);
}

void UIWaterPercent::OnUpdatePercent(float iFraction) {
    if (engine::ui::Image* bar = img_percent.Get()) {
        bar->SetFillAmount(iFraction);
    }
    if (engine::ui::Text* label = lbl_percent.Get()) {
        label->SetText(PercentText(iFraction));
    }
}

}  // namespace hx
