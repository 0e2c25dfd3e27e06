#include "platform/UIAdIcon.h"

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace hx {

void UIAdIcon::Start() {
    EventListenerManager::Instance().AddEventListener(ListenerType::OnRemoveAdSuccess, this,
                                                      [this] { UpdateUI(); });
}

void UIAdIcon::OnDestroy() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

void UIAdIcon::UpdateUI() {
    auto* image = GetGameObject()->GetComponent<engine::ui::Image>();
    GameData* data = GameDataManager::Instance().FindGameData();
    if (image == nullptr) {
        return;
    }
    const bool noAds = data != nullptr && data->playerInfo.NoMoreAds;
    image->SetSprite(noAds ? sprite_noAd : sprite_ad);
}

}  // namespace hx
