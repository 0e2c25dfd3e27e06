// The island list: every island with its picture, name, description, income boost and stored
// gold; the current island marked, the islands not unlocked yet locked, and travel to any other
// unlocked island, which makes it the current one, loads its build house and opens its map.
#pragma once

#include <memory>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "data/config/EntityData_IslandCfg.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "engine/template/TemplateField.h"

namespace engine {
class AssetLoader;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class UIIslandLayerData : public PanelData {};

// One row of the island list.
class IslandItem : public engine::Component {
  public:
    static constexpr const char* NAME = "IslandItem";

    IslandItem();
    ~IslandItem() override;

    EntityData_IslandCfg data;
    int curId = -1;
    engine::Handle<engine::ui::Image> img_iconBG;
    engine::Handle<engine::ui::Text> txt_islandName;
    engine::Handle<engine::ui::Text> txt_description;
    engine::Handle<engine::ui::Text> txt_totalBuff;
    engine::Handle<engine::GameObject> layer_gold;
    engine::Handle<engine::ui::Text> txt_totalGold;
    engine::Handle<engine::ui::Button> btn_Leave;
    engine::Handle<engine::GameObject> layer_lock;
    engine::Handle<engine::GameObject> layer_seleced;

    template <class V>
    void Reflect(V& v) {
        v.Field("img_iconBG", img_iconBG);
        v.Field("txt_islandName", txt_islandName);
        v.Field("txt_description", txt_description);
        v.Field("txt_totalBuff", txt_totalBuff);
        v.Field("layer_gold", layer_gold);
        v.Field("txt_totalGold", txt_totalGold);
        v.Field("btn_Leave", btn_Leave);
        v.Field("layer_lock", layer_lock);
        v.Field("layer_seleced", layer_seleced);
    }

    void InitByData(const EntityData_IslandCfg& iRow);
    // The travel: the row's island becomes the current one, its build house loads and its map
    // opens. Once per list.
    void OnClickLeave();

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    std::unique_ptr<engine::AssetLoader> _loader;
};

class UIIslandLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UIIslandLayer";

    engine::TemplateField IslandItemTemplate;

    template <class V>
    void Reflect(V& v) {
        v.Field("IslandItem", IslandItemTemplate);
    }

    const std::vector<IslandItem*>& Items() const { return _items; }
    // Starts the travel unless one was started from this list.
    bool TakeTravel();

  protected:
    void OnOpen(const UIDataPtr& iData) override;

  private:
    std::vector<IslandItem*> _items;
    bool _travelling = false;
};

}  // namespace hx
