// The 3D view of the whole world: the scene "LightmapWorldMAP" loaded beside the house, its
// camera drawn into a screen-sized texture shown full screen (panned and pinched through the
// TouchControl on Operation), a name tag with the build state over each house model, and taps
// on a house acting as on the flat map: preview a finished house, back to the house being built,
// or on to the next house. Clouds cover the screen while the scene loads. The world scene's
// objects are on kWorldViewLayer, which the house camera leaves out.
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/save/HouseBuildState.h"
#include "engine/base/Object.h"
#include "engine/camera/RenderTexture.h"
#include "engine/camera/SceneCamera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "world/WorldBase.h"

namespace engine {
class AssetLoader;
class SceneLoadOperation;
}  // namespace engine

namespace hx {

class Cloud;
class TouchControl;
class WorldViewModelUI;

class UIWorldViewLayerData : public PanelData {
  public:
    // Run once when the view closes for good (not when it closes for a house preview).
    std::function<void()> closeCallBack;
    // The house to centre the camera on; none when not above 0.
    int TargetModel = -1;
};

class UIWorldViewLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIWorldViewLayer";
    static constexpr const char* kSceneName = "LightmapWorldMAP";
    static constexpr const char* kTagAsset = "worldviewui";
    static constexpr int kWorldViewLayer = WorldBase::kWorldViewLayer;
    static constexpr float kRayLength = 1000.0f;

    UIWorldViewLayer();
    ~UIWorldViewLayer() override;

    // The close callback kept across a preview (one for the whole class).
    static inline std::function<void()> CacheCloseCallBack;

    // The state a house's tag shows: b the player's highest house, finished whether the loaded
    // house is b and finished.
    static HouseBuildState StateFor(int iHouseId, int iMaxHouseId, bool iFinished);

    // The pointer went down at the screen point: the house under it, or -1.
    void OnPointerDown(glm::vec2 iScreen);
    // A tap on the rendered scene that ended at the screen point.
    void OnClickScene(glm::vec2 iScreen);
    void UpdateRedPoint();
    void UpdateLock();
    // The buttons, as a click presses them.
    void PressClose() { CloseSelf(); }
    void PressExplore();

    engine::GameObject* WorldGo() const { return worldGo.Get(); }
    engine::SceneCamera* SceneCamera() const { return scenenCamera.Get(); }
    engine::RenderTexture* Texture() const { return renderTexture.Get(); }
    // The name tag of a modelled house, or nullptr.
    WorldViewModelUI* TagOf(int iHouseId) const;
    std::size_t TagCount() const { return cacheAllModelUI.size(); }
    int DownKeyId() const { return downKeyId; }
    bool ToPreview() const { return toPreview; }
    // The tags are made and the clouds lifted (also after a failure).
    bool Ready() const { return ready_; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void Update() override;
    void OnDestroy() override;

  private:
    void SetUp();
    engine::Routine LoadScene();
    engine::Routine InitModels(engine::GameObject* iRoot);
    // Shows the buttons and lifts the clouds.
    void Reveal();
    // The house id of the tag the ray from the scene camera through the point hits first.
    bool HouseAt(glm::vec2 iScreen, int& oHouseId, std::string* oHitName) const;
    void OnWarnningTap(int iHouseId);

    engine::Handle<engine::ui::RawImage> Operation;
    engine::Handle<engine::GameObject> layer_info;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_explore;
    engine::Handle<engine::ui::Text> txt_exploreCount;
    engine::Handle<engine::ui::Button> btn_Museum;
    engine::Handle<engine::ui::Button> btn_Volcano;
    engine::Handle<engine::ui::Button> btn_Airship;
    engine::Handle<engine::ui::Button> btn_Event;
    engine::Handle<Cloud> cloud;

    std::shared_ptr<UIWorldViewLayerData> data_;
    std::shared_ptr<engine::SceneLoadOperation> load_;
    engine::Handle<engine::GameObject> worldGo;
    engine::Handle<engine::SceneCamera> scenenCamera;
    engine::Handle<engine::RenderTexture> renderTexture;
    engine::Handle<TouchControl> touchControl;
    std::map<int, engine::Handle<WorldViewModelUI>> cacheAllModelUI;
    std::unique_ptr<engine::AssetLoader> loader_;
    int downKeyId = -1;
    bool toPreview = false;
    bool ready_ = false;
    bool setUp_ = false;
    bool hidBuildScene_ = false;
    int shownTickets_ = -1;
};

}  // namespace hx
