// The flat map of the current island: one item per house in build order with its build state
// and the gold and bricks waiting at its farms, fisheries and tour spots, clouds over the houses
// not yet reached, three landmark buttons, the harvest overview and the portal to the island list.
// Opened after a house was finished it clears the next house's cloud, walks the player marker
// over and makes that house the next build; after the island's last house it unlocks the next
// island. While it is open the house scene is hidden.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "data/config/EntityData_HouseCfg.h"
#include "data/save/HouseBuildState.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/template/TemplateField.h"
#include "glm/vec2.hpp"
#include "ui/UIWorldLayerData.h"

namespace engine::ui {
class Button;
class ScrollRect;
class Text;
}  // namespace engine::ui

namespace hx {

class WorldItem;

class UIWorldLayer : public Panel, public IBaseUI {
  public:
    static constexpr const char* NAME = "UIWorldLayer";
    static constexpr float PlayerMoveSpeed = 55.0f;
    static constexpr const char* kCloudClip = "Cloud_Disappear";
    using HouseList = std::vector<std::pair<int, std::shared_ptr<EntityData_HouseCfg>>>;

    // The close callback, kept for the whole class across a preview.
    static inline std::function<void()> CacheCloseCallBack;

    // Index 0 rain, index 1 snow (inline templates of the layout).
    std::vector<engine::TemplateField> WeatherPerfab;
    engine::Handle<engine::GameObject> layer_world;
    engine::Handle<engine::ui::ScrollRect> layer_areaScroll;
    engine::Handle<engine::GameObject> layer_player;
    engine::Handle<engine::GameObject> arrow;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_houseHarvest;
    engine::Handle<engine::ui::Button> btn_Museum;
    engine::Handle<engine::ui::Button> btn_Volcano;
    engine::Handle<engine::ui::Button> btn_Airship;
    engine::Handle<engine::GameObject> btn_Portal;
    engine::Handle<engine::ui::Text> txt_info;
    // The way into the 3D world view (wired by that view; hidden until then).
    engine::Handle<engine::ui::Button> btn_view3d;

    template <class V>
    void Reflect(V& v) {
        v.Field("WeatherPerfab", WeatherPerfab);
        v.Field("layer_world", layer_world);
        v.Field("layer_areaScroll", layer_areaScroll);
        v.Field("layer_player", layer_player);
        v.Field("arrow", arrow);
        v.Field("btn_close", btn_close);
        v.Field("btn_houseHarvest", btn_houseHarvest);
        v.Field("btn_Museum", btn_Museum);
        v.Field("btn_Volcano", btn_Volcano);
        v.Field("btn_Airship", btn_Airship);
        v.Field("btn_Portal", btn_Portal);
        v.Field("txt_info", txt_info);
        v.Field("btn_view3d", btn_view3d);
    }

    // The click of every house item and landmark; the name is the item's (the house id).
    void OnClickEvent(const std::string& iName);
    // Recomputes the harvest of every house with an item and refreshes the items.
    void UpdategetHouseHarvest();
    // (gold, "working/places") of one house.
    std::pair<std::string, std::string> getHouseHarvest(int iHouseId) const;
    WorldItem* GetWorldItemFromCacheList(int iHouseId, int iIslandId);
    WorldItem* GetWorldItemById(int iHouseId, int iIslandId) const;
    engine::GameObject* GetWorldItemCloudById(int iHouseId, int iIslandId) const;
    // The id after the current house among the houses with the normal tag; the current id
    // when there is none.
    static int GetNextHouseId(int iCurHouseId, const HouseList& iHouses);
    // Raises MaxHouseId to the house and makes it the house under construction.
    void UnlockNextHouse(int iHouseId);
    // Centres the map on a local position of layer_world.
    void LookatPoint(glm::vec2 iLocal);
    void GuidClickPortal();
    void FocusPortal();
    void StopScroll();
    HouseBuildState GetHouseState(int) const { return HouseBuildState::invlide; }
    // The number of places a house row lists (farm lands, fisheries, tour spots).
    static int CountPlaces(const EntityData_HouseCfg& iRow);

    int CurIslandId() const { return curIslandId; }
    int CurBuild() const { return curBuild; }
    const std::map<int, std::string>& HouseHarvest() const { return houseHarvest; }
    const std::map<int, int>& HouseMaterial() const { return houseMaterial; }
    // The bounds of the listed items in layer_world's space: (x min, y min, x max, y max).
    glm::vec4 Area() const { return area; }
    bool UnlockRunning() const { return _unlockRunning; }
    // A local position in layer_world's space of an object under it.
    glm::vec2 LocalPos(engine::GameObject& iGo) const;
    void PressClose();
    void PressHouseHarvest();

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnClose() override;

  private:
    void BindButtons();
    void LayoutHouses();
    void AddWeather();
    void ShowHarvest(int iHouseId, WorldItem& iItem);
    // Loads the build house once, whatever the taps.
    void LoadBuildHouse();
    engine::Routine UnlockRoutine(engine::Handle<WorldItem> iCurrent,
                                  engine::Handle<WorldItem> iNext,
                                  engine::Handle<engine::GameObject> iCloud);

    int curIslandId = -1;
    int curBuild = -1;
    std::map<int, engine::Handle<WorldItem>> cacheAllModelUI;
    std::map<int, std::string> houseHarvest;
    std::map<int, int> houseMaterial;
    glm::vec4 area{0.0f};
    bool toPreview = false;
    bool _loadAsked = false;
    bool _unlockRunning = false;
};

}  // namespace hx
