/*
 * Looks up the three labels once in InitUI and rewrites them from the current game data on each
 * Refresh, so no change event is needed.
 */
#include "core/UITopLayer.h"

#include "core/UIPanelBinding.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/ui/Text.h"

namespace hx {

void UITopLayer::InitUI(const UIDataPtr&) {
    _gold = BindChild<engine::ui::Text>(*GetGameObject(), "img_bar/txt_gold");
    _gem = BindChild<engine::ui::Text>(*GetGameObject(), "img_bar/txt_gem");
    _level = BindChild<engine::ui::Text>(*GetGameObject(), "img_bar/img_level/txt_level");
}

void UITopLayer::Refresh() {
    // Without game data the labels keep the text they last showed.
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return;
    }
    PlayerDataInfo& player = data->playerInfo;
    // A null label is skipped and the others still update.
    if (_gold != nullptr) {
        _gold->SetText(player.GetGold());
    }
    if (_gem != nullptr) {
        _gem->SetText(std::to_string(player.Gem()));
    }
    if (_level != nullptr) {
        _level->SetText(std::to_string(player.UserLevel()));
    }
}

}  // namespace hx
