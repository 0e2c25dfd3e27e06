// The merge board panel at the bottom of the main screen: the slot backgrounds laid out by the
// slot count, one token widget per occupied slot, the three drop areas of a drag (the slots,
// the island above the board and the recycle area that replaces the buy button), the timed box
// drops every 25 to 34 seconds, the golden box on its own timer, the box-fall effects and the
// hand that teaches dragging a token to the island after 10 idle seconds. All rules stay in
// MergeController; the panel calls it and shows its events.
#pragma once

#include <array>
#include <functional>
#include <vector>

#include <glm/glm.hpp>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/template/TemplateField.h"
#include "engine/tween/TweenHandle.h"
#include "world/PanelParticleExtension.h"

namespace engine {
class Transform;
namespace ui {
class Button;
class Image;
class RectTransform;
}  // namespace ui
}  // namespace engine

namespace hx {

class PlatformItem;
struct WarPlatformInfo;
enum class BOXType : int;

class UIMergeLayerData : public PanelData {};

class UIMergeLayer : public Panel, public IPanelParticleEffect {
  public:
    static constexpr const char* NAME = "UIMergeLayer";
    // Seconds of idle play before the drag hint shows.
    static constexpr float kHintDelay = 10.0f;
    // The box-fall clip "Effect_BoxFall_Ani" and the slot clip "Pos_Unlock".
    static constexpr float kBoxFallTime = 0.8f;
    static constexpr float kPosUnlockTime = 0.6f;

    // The slot positions of a board of n slots (1..10), in the slot parent's units.
    static const std::vector<glm::vec2>& MergePos(int iSlots);

    engine::TemplateField PlatformItem;
    engine::TemplateField Effect_BoxFall;

    template <class V>
    void Reflect(V& v) {
        v.Field("PlatformItem", PlatformItem);
        v.Field("Effect_BoxFall", Effect_BoxFall);
    }

    // Timed drops paused (the tutorial's "gamestart"); the timer keeps running.
    void PauseBox(bool iValue) { boxPause = iValue; }
    // The golden box's ad point: the remote interval, then an immediate drop.
    void UnlockGoldBox();
    // A golden box whose wait ran out drops now, when a slot is free.
    void TryDropGoldenBox();
    // The world position (screen pixels) of the slot; the index is clamped to the board.
    glm::vec2 GetGridPosById(int iIndex);
    void releaseWeakGuide();
    void OnMoveStart();
    void OnMoveEnd();
    void SetDestroyPlatformShow(bool iReset);
    void SetCanDestroyEff(bool iReset);

    // For the widgets: the first slot background holding the point (-1 for none), and whether
    // the point lies on the island area or the recycle target.
    int SlotAt(glm::vec2 iScreen);
    bool OverIsland(glm::vec2 iScreen);
    bool OverTrash(glm::vec2 iScreen);
    void HighlightPartners(const hx::PlatformItem* iDragged, const WarPlatformInfo& iBoard);
    void ClearPartners();
    void AttachGoldenGlow(engine::Transform& iBox);

    // Read by tests and the golden box.
    float Delta() const { return delta; }
    bool BoxPaused() const { return boxPause; }
    bool IsDropImm() const { return isDropImm; }
    bool GoldenWaitRunning() const { return static_cast<bool>(goldenWait_); }
    bool WeakGuideShown() const;
    int SlotCount() const { return slotCount_; }
    int CellCount() const { return slotCount_; }
    // Places a panel object (a rectangle under a rectangle) with its pivot at the screen point.
    static void PlaceAtScreen(engine::GameObject& iObject, glm::vec2 iScreen);
    // The anchored position the object takes with its pivot at the screen point.
    static glm::vec2 AnchoredAt(engine::GameObject& iObject, glm::vec2 iScreen);
    // Moves a panel object's anchored position to the end over the seconds.
    static engine::TweenHandle MoveAnchored(engine::GameObject& iObject, glm::vec2 iEnd,
                                            float iSeconds);
    // Loads the board's pictures (tokens, boxes, hand) into the sprite registry once.
    static void EnsureSprites();
    // The widget of a slot, or null.
    hx::PlatformItem* ItemAt(int iIndex);
    // The random source of the drop delays (whole numbers in [min, max)); tests inject theirs.
    static void SetRandom(std::function<int(int, int)> iRandom);

    void RefreshGridUI();
    void RefreshItems();
    void ShowNewGridAnim();
    void BoxInterval();
    void TryStartGoldenBoxInterval();
    void PressTrash();
    // The wake-up button: shown while the workers rest, it opens the wake-up panel.
    void ShowAwakeButton(bool iResting);
    void PressAwake();
    bool AwakeButtonShown() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void RegisterUIEvent() override;
    void Update() override;
    void LateUpdate() override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    hx::PlatformItem* CreateItem(int iIndex);
    void GiveBox(int iIndex, BOXType iType);
    void ShowGoldenBox(int iIndex);
    void DropGoldenImmediatly();
    void SendBox();
    void PlayBoxFall(hx::PlatformItem* iItem, bool iGolden, const char* iPicture, float iExtra);
    void showWeakGuide();
    void PauseWeakGuide();
    void ResumWeakGuide();
    std::vector<hx::PlatformItem*> Items();

    engine::ui::RectTransform* img_platform = nullptr;
    engine::ui::RectTransform* pnl_item = nullptr;
    engine::ui::RectTransform* use_platform = nullptr;
    engine::ui::RectTransform* destroy_platform = nullptr;
    engine::ui::Button* btn_trash = nullptr;
    engine::ui::Button* btn_awake = nullptr;
    engine::ui::RectTransform* dragweakguide = nullptr;
    std::vector<engine::ui::RectTransform*> grounds_;

    bool boxPause = false;
    float delta = 10.0f;
    bool isDropImm = false;
    float countTime = 0.0f;
    bool pauseWeakGuide = false;
    bool hintShown_ = false;
    glm::vec3 dpOriginScale{1.0f};
    int slotCount_ = 0;
    engine::RoutineId boxWait_{};
    engine::RoutineId goldenWait_{};
};

}  // namespace hx
