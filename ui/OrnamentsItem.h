// One ornament row of the ornaments editor: the icon (grey while not owned), the income boost
// badge, the selected mark while the ornament is placed in a slot of the editor's working
// arrangement, the "new" mark on its first listing, and for an unowned ornament its lock and
// either the gem price or the free video. A click tries an owned ornament in the row's slot; the
// price buttons buy it (owned, not placed).
#pragma once

#include <map>
#include <memory>
#include <string>

#include "data/config/EntityData_OrnamentCfg.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class UIOrnamentsLayer;

class OrnamentsItem : public engine::Component {
  public:
    static constexpr const char* NAME = "OrnamentsItem";

    OrnamentsItem();
    ~OrnamentsItem() override;

    EntityData_OrnamentCfg oramentData;
    // The price in gems, never below 0.
    int gem = 0;
    // The slot the row is listed for.
    int index = 0;
    // The editor's working arrangement (slot -> ornament id); none before init.
    const std::map<int, int>* tab_ornament = nullptr;
    // Unowned icons are drawn in the grey material.
    bool gray = true;
    engine::Handle<engine::GameObject> objBuff;
    engine::Handle<engine::ui::Text> textBuff, txt_gem;
    // The ornament's name under its icon.
    engine::Handle<engine::ui::Text> txt_name;
    engine::Handle<engine::ui::Image> img_icon, img_selected, img_new, img_lock;
    engine::Handle<engine::ui::Button> btn_item, btn_gem, btn_ad;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(gray);
        HX_FIELD(objBuff);
        HX_FIELD(textBuff);
        HX_FIELD(txt_gem);
        HX_FIELD(txt_name);
        HX_FIELD(img_icon);
        HX_FIELD(img_selected);
        HX_FIELD(img_new);
        HX_FIELD(img_lock);
        HX_FIELD(btn_item);
        HX_FIELD(btn_gem);
        HX_FIELD(btn_ad);
    }

    // Fills the row with the ornament for slot iIndex over the editor's working arrangement.
    void init(int iOrnamentId, int iIndex, const std::map<int, int>& iTabOrnament);
    // Redraws the row from its ornament, the owned list and the working arrangement.
    void UpdateUI();
    // The row's click: an owned ornament is placed in the working arrangement and shown.
    void OnBtnSelectItem();
    void OnBtnGem();
    void OnBtnAd();
    // Grants the ornament (owned with its "new" flag) and redraws the editor.
    static void SendReward(int iOrnamentId);
    // The editor whose presses this row forwards (none: the row is inert).
    void SetOwner(UIOrnamentsLayer* iOwner);

    int OrnamentId() const { return oramentData.ID; }
    bool Owned() const;
    // A purchase of this row waits for its answer.
    bool PurchasePending() const { return _pending; }

    // Shows the sprite of the ornament pictures at its native size; an image without its sprite
    // is hidden rather than drawn as a blank square.
    static bool ShowSprite(engine::ui::Image* iImage, const std::string& iSprite);

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    bool Accepting() const;

    std::unique_ptr<engine::AssetLoader> _loader;
    engine::Handle<UIOrnamentsLayer> _owner;
    bool _pending = false;
};

}  // namespace hx
