// One slot tab of the ornaments editor: the slot type's icon, the selected or plain background,
// a lock while the house has not passed the slot's build index, and a "new" mark while an owned
// ornament of that type is unseen. A click asks the editor to select the slot.
#pragma once

#include <memory>
#include <vector>

#include <glm/glm.hpp>

#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class UIOrnamentsLayer;

class OrnamentsTab : public engine::Component {
  public:
    static constexpr const char* NAME = "OrnamentsTab";

    OrnamentsTab();
    ~OrnamentsTab() override;

    int index = 0;
    int trigger = 0;
    int type = 0;
    // The lock's colour on a plain tab and on the selected one.
    std::vector<glm::vec4> colors = {
        glm::vec4(1.0f), glm::vec4(249.0f / 255.0f, 165.0f / 255.0f, 45.0f / 255.0f, 1.0f)};
    engine::Handle<engine::ui::Image> img_bg, img_bg1, img_icon, img_new, img_lock;
    // The slot type's name under the icon.
    engine::Handle<engine::ui::Text> txt_type;
    engine::Handle<engine::ui::Button> btn_tab;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(colors);
        HX_FIELD(img_bg);
        HX_FIELD(img_bg1);
        HX_FIELD(img_icon);
        HX_FIELD(img_new);
        HX_FIELD(img_lock);
        HX_FIELD(txt_type);
        HX_FIELD(btn_tab);
    }

    // Fills the tab for slot iIndex (its build index and ornament type); iSelected is the
    // editor's selected slot.
    void init(int iIndex, int iTrigger, int iType, int iSelected);
    // The tab's click: asks the editor to select this slot.
    void OnClickSelected();
    // The editor whose presses this tab forwards (none: the tab is inert).
    void SetOwner(UIOrnamentsLayer* iOwner);

    bool Selected() const { return _selected; }
    bool Locked() const;
    bool NewShown() const;

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<engine::AssetLoader> _loader;
    engine::Handle<UIOrnamentsLayer> _owner;
    bool _selected = false;
};

}  // namespace hx
