// The name tag and model parts of one house in the 3D world view: which parts of the house
// model show for its build state ("model", "tree", "scaffold", "ground", "effect"), the building
// effect (loaded once per object), and the tag's lock, warning and building icons and progress.
#pragma once

#include <array>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "data/save/HouseBuildState.h"
#include "engine/base/Object.h"
#include "engine/render/RenderList.h"
#include "engine/scene/Component.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "glm/vec3.hpp"
#include "glm/vec4.hpp"

namespace engine {
class AssetLoader;
}

namespace hx {

class WorldViewModelUI : public engine::Component {
  public:
    static const std::array<glm::vec4, 4> StateNameColor;

    WorldViewModelUI();
    ~WorldViewModelUI() override;

    engine::Handle<engine::ui::Text> nameContent;
    engine::Handle<engine::GameObject> lockGo;
    engine::Handle<engine::GameObject> warnningGo;
    engine::Handle<engine::GameObject> buildIconGo;
    engine::Handle<engine::ui::Image> percentImag;

    engine::Handle<engine::GameObject> modelGo;
    std::map<std::string, engine::Handle<engine::GameObject>> modelDic;
    HouseBuildState CurState = HouseBuildState::invlide;
    std::optional<engine::MeshKind> cacheMesh;
    bool effectLoaded = false;
    std::map<int, float> uiYoffsetConfig;

    void SetInfo(const std::string& name, engine::GameObject* model);
    void SetState(HouseBuildState state, float percent);
    bool GetId(int& oId) const;
    // The bottom middle of the first mesh under the "model" part; zero without one.
    glm::vec3 GetCenterPosition();
    void InitWorldBuildState() {}
    // How many times the building effect was asked for (once per object).
    int EffectRequests() const { return _effectRequests; }

  protected:
    void Awake() override;
    void OnDestroy() override;

  private:
    engine::GameObject* Part(const std::string& iName) const;
    void LoadEffect(engine::GameObject& iHolder);

    std::unique_ptr<engine::AssetLoader> _loader;
    int _effectRequests = 0;
};

}  // namespace hx
