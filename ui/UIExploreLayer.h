// The exploration panel: a ticket sends the explorer walking through an endless landscape for
// 2.5 s, then an event drawn by weight from the ExplorerEvents table is staged as a small 3D
// scene (a trapped, hurt or dead worker, a quiz or a found collection) with up to three
// choices. A choice draws one item bundle from its outcome string: it grants through the toast
// reward list (and the collection drop panel for a collection), takes resources through
// RewardController::CostReward, or only shows a message. The scene "ExploreGameObject" is made
// apart from the house on kExploreLayer, which the house cameras leave out, and its camera
// draws into a texture shown by rawImg_content. The draws use the injectable random source.
#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "data/config/EntityData_ExplorerEventsCfg.h"
#include "data/save/RewardDropInfo.h"
#include "engine/base/Object.h"
#include "engine/camera/RenderTexture.h"
#include "engine/camera/SceneCamera.h"
#include "engine/routine/Routine.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "workers/WorkState.h"
#include "world/WorldBase.h"

namespace engine {
class AssetLoader;
}

namespace hx {

class UIExploreLayerData : public PanelData {};

class UIExploreLayer : public Panel, public IBaseUI, public ITopState {
  public:
    static constexpr const char* NAME = "UIExploreLayer";
    static constexpr const char* kSceneAsset = "ExploreGameObject";
    static constexpr const char* kSceneBundle = "timelinego_prefab";
    static constexpr const char* kModelBundle = "exploremodel";
    static constexpr const char* kCollectionLight = "Effect_CollectionLight";
    static constexpr int kExploreLayer = WorldBase::kExploreLayer;
    static constexpr float exploreTime = 2.5f;
    static constexpr float moveSpeed = 5.0f;
    static constexpr float offsetZ = 51.36525f;
    static constexpr float tipHeight = 150.0f;
    static constexpr float kDotStep = 0.2f;
    static constexpr int kMaxDotSteps = 100;
    static constexpr float kCameraTime = 1.2f;
    static constexpr const char* kCameraTween = "explorecam";

    // The panel's steps: waiting for the explore button, walking, loading the drawn event's
    // model, the event shown with its choices.
    enum class Phase { Idle, Walking, Loading, Shown };

    // One item of an outcome string: an ItemBundle row id (-1: nothing) and its weight.
    struct OutcomeItem {
        int bundleId = 0;
        int weight = 0;
    };
    // One item of a reward list string: an item id and its value.
    struct HpItem {
        int itemId = 0;
        std::string value;
    };

    // A whole number in [lo, hi], both included. The default is the economy's source.
    using RandomSource = std::function<int(int lo, int hi)>;
    static void SetRandom(RandomSource iRandom);
    static int Random(int iLo, int iHi);

    // "5:30;7:70" -> {5,30},{7,70}; items that do not parse, or have a negative weight, are
    // skipped with an error line.
    static std::vector<OutcomeItem> ParseOutcome(const std::string& iText);
    // "1:60;-1:1" -> {1,"60"},{-1,"1"}; items that do not parse are skipped with an error line.
    static std::vector<HpItem> ParseHp(const std::string& iText);
    // The index of the drawn event among the weights (a draw in [0, sum]: the first whose
    // running total reaches it, so a draw of 0 takes the first); -1 for an empty list.
    static int DrawEvent(const std::vector<int>& iWeights);
    // The drawn bundle id, or nothing when no item is drawn.
    static std::optional<int> DrawBundle(const std::vector<OutcomeItem>& iItems);

    UIExploreLayer();
    ~UIExploreLayer() override;

    void ShowTopState() override;

    // The buttons, as a click presses them.
    void PressClose() { CloseSelf(); }
    void PressExplore();
    void PressChoice(int iIndex);

    Phase CurrentPhase() const { return phase_; }
    int ManId() const { return manId; }
    int CollectionId() const { return collectionId; }
    int CountTime() const { return countTime; }
    // The event being staged or shown (the quiz's copy with its answers ordered), or nothing.
    const std::optional<EntityData_ExplorerEventsCfg>& EventData() const { return eventData; }
    engine::GameObject* ExploreGo() const { return exploreGo.Get(); }
    engine::GameObject* EventModel() const { return eventModel.Get(); }
    engine::GameObject* ManModel() const { return manModel.Get(); }
    engine::GameObject* CollectionModel() const { return collectionModel.Get(); }
    engine::SceneCamera* Camera() const { return camera_.Get(); }
    engine::RenderTexture* Texture() const { return renderTexture.Get(); }
    // The state the shown worker was put in (Idle when none).
    WorkState ManState() const { return manState_; }
    // The scene is made and its camera draws into the texture.
    bool Ready() const { return ready_; }
    // Loads of either loader still running.
    bool Loading() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void Update() override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    void RefreshTickets();
    void LoadScene();
    engine::Routine IdleLater();
    engine::Routine Dots();
    engine::Routine WalkThenDraw();
    // The events that can be drawn now (the collection events only with a Collection table).
    std::vector<std::shared_ptr<EntityData_ExplorerEventsCfg>> DrawableEvents() const;
    void DrawEventAndLoad();
    void OnEventModel(engine::GameObject* iModel);
    void StageEvent();
    void PlaceWorker();
    // Draws a collection, loads its model and places it at "collectionPos"; false without one.
    bool PlaceCollection(bool iFloating);
    void ShowChoices();
    void Resolve(const std::string& iOutcome, const std::string& iFailText);
    // The reward list of a bundle's items; false when an entry names a worker or collection
    // while none is shown (nothing is then granted or shown).
    bool BuildRewards(const std::vector<HpItem>& iItems, bool iGain,
                      std::vector<RewardDropInfo>& oList) const;
    std::string WithNickName(const std::string& iText) const;
    static void ShowToast(std::vector<RewardDropInfo> iList, bool iGain);
    void ClearEventModels();
    void Forget();

    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_explore;
    engine::Handle<engine::ui::Text> txt_exploreCount;
    engine::Handle<engine::ui::RawImage> rawImg_content;
    engine::Handle<engine::GameObject> chooseGo;
    engine::Handle<engine::GameObject> layout_choose;
    engine::Handle<engine::ui::Button> choiceButtons_[3];
    engine::Handle<engine::ui::Text> txt_content;
    engine::Handle<engine::ui::Text> txt_explore;
    engine::Handle<engine::ui::Text> txt_time;

    engine::Handle<engine::GameObject> exploreGo;
    engine::Handle<engine::SceneCamera> camera_;
    glm::vec3 cameraPos_{0.0f};
    engine::Handle<engine::Transform> background1;
    engine::Handle<engine::Transform> background2;
    engine::Handle<engine::GameObject> exploreMan;
    engine::Handle<engine::GameObject> eventModel;
    engine::Handle<engine::GameObject> manModel;
    engine::Handle<engine::GameObject> collectionModel;
    engine::Handle<engine::RenderTexture> renderTexture;
    std::unique_ptr<engine::AssetLoader> sceneLoader_;
    std::unique_ptr<engine::AssetLoader> modelLoader_;

    std::optional<EntityData_ExplorerEventsCfg> eventData;
    int manId = -1;
    int collectionId = -1;
    int countTime = 0;
    Phase phase_ = Phase::Idle;
    WorkState manState_ = WorkState::Idle;
    engine::RoutineId dots_{};
    bool dotsRunning_ = false;
    bool ready_ = false;
    bool closed_ = false;
    int shownSeconds_ = -1;

    static RandomSource random_;
};

}  // namespace hx
