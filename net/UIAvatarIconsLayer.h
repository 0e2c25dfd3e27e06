// The avatar picker: one row per icon of the player's collection that is unlocked, kinds in
// order; the current icon wears its select frame. Choosing an icon makes it the current one,
// gives it to the player's own friend record and closes the picker; every close runs the
// callback and tells the game server the current icon ("user/setInfo").
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/save/AvatarIconData.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/template/TemplateField.h"

namespace engine {
class AssetLoader;
class GameObject;
namespace ui {
class Button;
class Image;
}  // namespace ui
}  // namespace engine

namespace hx {

// Told the chosen icon's IconName.
using RefreshAllIcons = std::function<void(const std::string&)>;

class UIAvatarIconsLayerData : public PanelData {
  public:
    std::function<void()> EndCallBack;
};

class UIAvatarIcon : public engine::Component {
  public:
    static constexpr const char* NAME = "UIAvatarIcon";

    UIAvatarIcon();
    ~UIAvatarIcon() override;

    // Binds the row: its picture, its select frame and its button.
    void init(const AvatarIconData& iData, RefreshAllIcons iOnSelected);
    // Shows the select frame exactly when the icon is the player's current one.
    void RefreshSelected();
    // The choice: the icon becomes the current one and the callback is told.
    void OnAvatarIconClick();
    const AvatarIconData& IconData() const { return _iconData; }
    bool FrameShown() const;
    engine::ui::Button* BtnIcon() const;

    template <class V>
    void Reflect(V&) {}

  protected:
    void OnDestroy() override;

  private:
    AvatarIconData _iconData;
    RefreshAllIcons _onIconSelected;
    std::unique_ptr<engine::AssetLoader> _loader;
};

class UIAvatarIconsLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIAvatarIconsLayer";

    // The row template.
    engine::TemplateField Iconitem;

    template <class V>
    void Reflect(V& v) {
        v.Field("Iconitem", Iconitem);
    }

    // Rebuilds the rows from the player's unlocked icons.
    void Refresh();
    const std::vector<AvatarIconData>& IconsData() const { return _iconsData; }
    std::vector<UIAvatarIcon*> Icons() const;
    void Close();

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnShow() override;

  private:
    void OnIconSelected(const std::string& iIconName);

    std::shared_ptr<UIAvatarIconsLayerData> _data;
    std::vector<AvatarIconData> _iconsData;
    std::vector<engine::Handle<UIAvatarIcon>> _icons;
    bool _closing = false;
};

}  // namespace hx
