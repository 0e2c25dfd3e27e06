// One house on the 2D island map: its icon, name, lock / warning / building layers, progress
// fill and, for a finished house, its harvest line. The map panel gives it its house, its state
// and its click handler.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <string>

#include "data/save/HouseBuildState.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "glm/vec4.hpp"

namespace engine {
class AssetLoader;
}

namespace hx {

class WorldItem : public engine::Component {
  public:
    // Name colours by the bit position of the state: the building state's name is yellow.
    static const std::array<glm::vec4, 5> StateNameColor;

    WorldItem();
    ~WorldItem() override;

    engine::Handle<engine::ui::Text> txt_name;
    engine::Handle<engine::ui::Image> img_houseIcon;
    engine::Handle<engine::GameObject> layer_lock;
    engine::Handle<engine::GameObject> layer_warn;
    engine::Handle<engine::GameObject> layer_build;
    engine::Handle<engine::GameObject> layer_icon;
    engine::Handle<engine::GameObject> layer_space;
    engine::Handle<engine::GameObject> layer_content;
    engine::Handle<engine::GameObject> layer_earnInfo;
    engine::Handle<engine::ui::Image> img_buildPorgress;
    engine::Handle<engine::GameObject> SmokeEffect;

    HouseBuildState CurState = HouseBuildState::invlide;
    engine::Handle<engine::GameObject> buildEffect;
    std::function<void(const std::string&)> clickEven;

    void SetState(HouseBuildState state, float percent);
    void SetInfo(const std::string& name, int houseId);
    int GetId() const { return id; }
    // The bit position of a state (0 for lockState ... 4 for invlide), -1 for 0.
    static int GetStateIndex(HouseBuildState state);
    void ShowHarvestInfo(const std::string& goldInfo, const std::string& countInfo);
    void Click();
    engine::Routine PlayUnlockAnima();

    // The icon sprite of a house on the current island ("House" + id + "_" + the island's
    // weather), its sprite sheet loaded once.
    static std::string HouseIconSprite(int houseId);

    template <class V>
    void Reflect(V& v) {
        v.Field("txt_name", txt_name);
        v.Field("img_houseIcon", img_houseIcon);
        v.Field("layer_lock", layer_lock);
        v.Field("layer_warn", layer_warn);
        v.Field("layer_build", layer_build);
        v.Field("layer_icon", layer_icon);
        v.Field("layer_space", layer_space);
        v.Field("layer_content", layer_content);
        v.Field("layer_earnInfo", layer_earnInfo);
        v.Field("img_buildPorgress", img_buildPorgress);
        v.Field("SmokeEffect", SmokeEffect);
    }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    int id = -1;
    std::unique_ptr<engine::AssetLoader> _loader;
};

}  // namespace hx
