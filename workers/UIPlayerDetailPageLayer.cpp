/*
 * Opens a page with the stats of one level and a 3D portrait of the builder. InitUI binds the
 * widgets, OnOpen settles which level to show and fills both parts, and OnDestroy releases the
 * portrait.
 */
#include "workers/UIPlayerDetailPageLayer.h"

#include "core/GameLog.h"
#include "core/UIHelp.h"
#include "core/UIPanelBinding.h"
#include "core/WaitTimeManager.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/assets/AssetLoader.h"
#include "engine/scene/GameObject.h"
#include "engine/template/Template.h"
#include "engine/ui/RectTransform.h"
#include "workers/PlayerItem.h"
#include "world/CharacterShowMgr.h"

namespace hx {

// Defined here, where PlayerItem and AssetLoader are complete types; the header only declares
// them.
UIPlayerDetailPageLayer::UIPlayerDetailPageLayer() = default;
UIPlayerDetailPageLayer::~UIPlayerDetailPageLayer() = default;

// Null when the layout has no such item or the handle no longer resolves, so callers must test it.
PlayerItem* UIPlayerDetailPageLayer::Item() const {
    return dynamic_cast<PlayerItem*>(playerItem.Get());
}

void UIPlayerDetailPageLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    btn_close = BindChild<engine::ui::Button>(root, "img_box/btn_close");
    img_icon = BindChild<engine::ui::RawImage>(root, "img_box/img_icon");
    playerItem =
        engine::Handle<engine::Component>(BindChild<PlayerItem>(root, "img_box/playerItem"));
}

void UIPlayerDetailPageLayer::OnOpen(const UIDataPtr& iData) {
    auto data = std::dynamic_pointer_cast<UIPlayerDetailPageLayerData>(iData);
    if (data == nullptr) {
        data = std::make_shared<UIPlayerDetailPageLayerData>();
    }
    int level = data->level;
    // A missing or non-positive level falls back to the player's current one: 0 becomes the user
    // level, while 12 stays 12.
    if (level <= 0) {
        level = GameDataManager::Instance().GetGameData().playerInfo.UserLevel();
    }
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    if (PlayerItem* item = Item()) {
        item->UpdateUI(level);
    }
    // The portrait needs the image to draw into; without it the page still opens with its stats.
    if (engine::ui::RawImage* icon = img_icon.Get()) {
        _portrait.Show(*this, *icon, "human_levelup_prefab", "HumanShowPose", kRenderKey,
                       glm::vec3(0.0f, 0.8367767f, 0.0f));
    }
}

void UIPlayerDetailPageLayer::OnDestroy() {
    Panel::OnDestroy();
    // Pairs with Show in OnOpen, giving up the portrait when the page is destroyed.
    _portrait.Release();
}

}  // namespace hx
