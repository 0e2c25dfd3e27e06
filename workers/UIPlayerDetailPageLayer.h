// The builder's detail page, opened from the worker shop: the builder in its show pose and the
// stats of a level.
#pragma once

#include <functional>
#include <memory>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "workers/BuilderPortrait.h"

namespace engine {
class AssetLoader;
}

namespace hx {

// A declaration is enough because the item is stored as a plain Component; Item() casts it in the
// .cpp.
class PlayerItem;

class UIPlayerDetailPageLayerData : public PanelData {
  public:
    // Zero or less means the player's current level, resolved in OnOpen.
    int level = 0;
};

class UIPlayerDetailPageLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIPlayerDetailPageLayer";
    // Names this page's portrait render; the level-up popup uses a different key for its own.
    static constexpr const char* kRenderKey = "human_showPos";

    UIPlayerDetailPageLayer();
    ~UIPlayerDetailPageLayer() override;

    void PressClose() { CloseSelf(); }
    PlayerItem* Item() const;
    // The posed builder, as held by the portrait that OnOpen shows.
    engine::GameObject* Model() const { return _portrait.Model(); }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnDestroy() override;

  private:
    // Filled in OnOpen and released in OnDestroy.
    BuilderPortrait _portrait;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::RawImage> img_icon;
    engine::Handle<engine::Component> playerItem;
};

}  // namespace hx
