// The workbench of a house scene: a board over the builder with the gold the next build step
// needs (or, once it is affordable and the builder free, the step's icon); the gold of
// delivering workers, paid on arrival and popped as coins one cycle after another; the board's
// check sequence when the builder sets out; a tap opening the quick-build panel. It also
// carries the stand positions of the event tower and the born position of workers there.
#pragma once

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "core/EventArg.h"
#include "data/save/ResourceStationPoint.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"

namespace engine {
class Animator;
}

namespace hx {

class BoxEffect;
class EventDataInfo;
class GameData;

class Workbench : public engine::Component {
  public:
    // Clip lengths of the coin effect and of the board's states (seconds).
    static constexpr float kCoinClipLength = 1.6f;
    static constexpr float kCheckClipLength = 2.0f;
    static constexpr float kShowClipLength = 0.3f;
    static constexpr float kBoardHeight = 2.5f;

    engine::Handle<engine::GameObject> anim;
    engine::Handle<engine::GameObject> uiAnim;
    engine::Handle<engine::GameObject> needGroup;
    engine::Handle<engine::GameObject> enoughGroup;
    engine::Handle<engine::GameObject> img_symbol;
    engine::Handle<engine::GameObject> canvas;
    engine::Handle<engine::GameObject> smoke;
    engine::Handle<engine::GameObject> txt_count;
    // The brick boxes that fly to the builder in the check sequence.
    engine::Handle<BoxEffect> effect;
    engine::Handle<engine::Transform> EventResourcePoints;
    engine::Handle<engine::Transform> PlayerStandPos;
    engine::Handle<engine::Transform> WorkerStandPos;
    engine::Handle<engine::Transform> BornPos;
    int RefreshFloorCount = 5;

    bool bPlaying = false;
    bool bShowUI = false;
    // Gold amounts (decimal text, already paid) waiting for their coin pop-up, in arrival order.
    std::deque<std::string> brickQueue;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(anim);
        HX_FIELD(uiAnim);
        HX_FIELD(needGroup);
        HX_FIELD(enoughGroup);
        HX_FIELD(img_symbol);
        HX_FIELD(canvas);
        HX_FIELD(smoke);
        HX_FIELD(txt_count);
        HX_FIELD(effect);
        HX_FIELD(EventResourcePoints);
        HX_FIELD(PlayerStandPos);
        HX_FIELD(WorkerStandPos);
        HX_FIELD(BornPos);
        HX_FIELD(RefreshFloorCount);
    }

    // The board: the gold the next step needs, or its icon once affordable with a free builder.
    void UpdateUI();
    void ShowUIAnim();
    void HideUIAnim() {}
    // The builder sets out with a paid step: the board's check sequence and its sounds.
    void CheckUIAnim();
    void CheckUIAnimCallback();
    // Queues the gold amount of the first argument; a malformed amount is logged and dropped.
    void AddCoin(const EventArgs& iArgs);
    void FinishCoinAnimCallback();
    // Event scene: records the station points of a floor in the event record once per floor and
    // type (the children of "Stones"; on floor 0 also those of "Trees"), hiding their markers.
    void RefreshEventResourcePoints(int iCurFloorNo);
    // The recorded points of the last RefreshFloorCount floors up to the given one, by floor;
    // none without the event record.
    std::optional<std::vector<ResourceStationPoint>> GetResourceStationPointsOfEvent(
        int iCurFloorNo);
    // Reads the building icons' sprite descriptions once.
    static void EnsureIconSprites();
    // The sprite path of an achievement icon name; empty (logged) for a name with "/", "\\" or
    // "..", which would leave the icon folder.
    static std::string IconPath(const std::string& iIcon);
    // The icon sprite shown on the board (empty before any).
    const std::string& ShownIcon() const { return _shownIcon; }
    int TapsThisRelease() const { return _updateCallCount; }

  protected:
    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void Update() override;
    void OnDestroy() override;

  private:
    EventDataInfo* EventRecord();
    void StartCoinCycle();
    // The tap handling of one frame (the board has been placed).
    void HandleTap();
    void SetAlpha(const engine::Handle<engine::GameObject>& iGroup, float iAlpha);
    engine::Animator* AnimatorOf(const engine::Handle<engine::GameObject>& iGo) const;

    int _updateCallCount = 0;
    std::string _shownIcon;
};

}  // namespace hx
