/*
 * Draws the spirit gauge from the player record and places it over a world position given at
 * opening. InitUI binds the widgets, requests the placement and draws once; the spirit event then
 * repeats only the drawing. Refresh takes its value from Fraction, so bars and label agree.
 */
#include "ui/UISpiritPercent.h"

#include "core/EventListenerManager.h"
#include "core/GameLog.h"
#include "core/ListenerType.h"
#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "ui/UIWaterPercent.h"
#include "ui/WorldToPanel.h"

namespace hx {

void UISpiritPercent::InitUI(const UIDataPtr& iData) {
    engine::GameObject& self = *GetGameObject();
    if (engine::Transform* spirit = self.GetTransform().Find("pnl_spirit")) {
        // Only this inner panel is moved over the world position; the root stays in place.
        pnl_spirit = &spirit->GetGameObject();
    } else {
        GameLog::Error(NAME, "layout has no pnl_spirit");
    }
    img_percent_normal = BindChild<engine::ui::Image>(self, "pnl_spirit/img_percent_normal");
    img_percent_rest = BindChild<engine::ui::Image>(self, "pnl_spirit/img_percent_rest");
    lbl_percent = BindChild<engine::ui::Text>(self, "pnl_spirit/lbl_percent");
    auto data = std::dynamic_pointer_cast<UISpiritPercentData>(iData);
    if (engine::GameObject* spirit = pnl_spirit.Get()) {
        // Without opening data the gauge is placed at the world origin.
        WorldToPanel::ProjectWhenPlaced(*this, spirit->GetTransform(),
                                        data != nullptr ? data->position : glm::vec3(0.0f),
                                        {0.0f, 50.0f});
    }
    Refresh();
}

void UISpiritPercent::RegisterUIEvent() {
    EventListenerManager::Instance().AddEventListener(ListenerType::OnUpdateSpiritPercent, this,
                                                      [this] { Refresh(); });
}

// With 30 spirit left of 120 the result is 0.25. It is not capped, so a count above the most gives
// more than 1. Without player data it is 0.
float UISpiritPercent::Fraction() {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return 0.0f;
    }
    const PlayerDataInfo& player = data->playerInfo;
    // A most of 0 would divide by zero: the gauge shows empty.
    if (player.PlayerMaxSpiritCount() <= 0) {
        return 0.0f;
    }
    // Both counts are cast first, because a division of whole numbers would drop the fraction and
    // give 0 for any partly used gauge.
    return static_cast<float>(player.PlayerSpiritCount()) /
           static_cast<float>(player.PlayerMaxSpiritCount());
}

void UISpiritPercent::Refresh() {
    GameData* data = GameDataManager::Instance().FindGameData();
    // Without player data the player counts as not resting, so the normal bar shows, empty.
    const bool rest = data != nullptr && data->playerInfo.IsAnimalRest();
    const float fraction = Fraction();
    // Both bars are filled, including the one about to be hidden, so neither holds an old value
    // when the rest state switches.
    for (engine::ui::Image* bar : {img_percent_normal.Get(), img_percent_rest.Get()}) {
        if (bar != nullptr) {
            bar->SetFillAmount(fraction);
        }
    }
    if (engine::ui::Image* bar = img_percent_rest.Get()) {
        bar->GetGameObject()->SetActive(rest);
    }
    if (engine::ui::Image* bar = img_percent_normal.Get()) {
        bar->GetGameObject()->SetActive(!rest);
    }
    if (engine::ui::Text* label = lbl_percent.Get()) {
        label->SetText(UIWaterPercent::PercentText(fraction));
    }
}

}  // namespace hx
