/*
 * Chooses a sprite from the saved island id each time the component is enabled; it does not listen
 * for changes, so a new island shows at the next enable.
 */
#include "world/IslandImage.h"

#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Image.h"

namespace hx {

std::string IslandImage::SpriteOf(int iIslandId) const {
    switch (iIslandId) {
        case 1001:
            return img_1;
        case 1002:
            return img_2;
        case 1003:
            return img_3;
        default:
            return {};
    }
}

void IslandImage::OnEnable() {
    const GameData* data = GameDataManager::Instance().FindGameData();
    auto* image = GetGameObject()->GetComponent<engine::ui::Image>();
    // Without a record or an Image, enabling does nothing.
    if (data == nullptr || image == nullptr) {
        return;
    }
    const std::string sprite = SpriteOf(data->otherInfo.IslandId);
    if (!sprite.empty()) {
        image->SetSprite(sprite);
    }
}

}  // namespace hx
