// One occupied slot of the merge board: a token (open, boxed, locked or working on the island).
// It turns touches into board operations (a tap opens a box or calls a working token back; a
// drag carries the token onto another slot, the island or the recycle area) and follows the
// board's bus events to move, change picture and play its effects. PlatformBoxItem is the
// golden box: a tap takes it, it never drags nor opens by itself.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "data/save/PlatformUnitState.h"
#include "engine/base/Object.h"
#include "engine/routine/RoutineScheduler.h"
#include "engine/scene/Component.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class GameObject;
namespace ui {
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class UIMergeLayer;

class PlatformItem : public engine::Component,
                     public engine::ui::IPointerClickHandler,
                     public engine::ui::IBeginDragHandler,
                     public engine::ui::IDragHandler,
                     public engine::ui::IEndDragHandler {
  public:
    static constexpr const char* NAME = "PlatformItem";
    // A boxed token opens itself this long after it is shown boxed.
    static constexpr float boxDelta = 8.0f;
    // The opening animation's length before the token shows.
    static constexpr float kOpenTime = 1.3f;
    // The merge effect stays this long; the trail leaves when the clip "merge_ani" ends.
    static constexpr float kMergeEffectTime = 2.0f;
    static constexpr float kMergeClipTime = 0.8f;

    template <class V>
    void Reflect(V&) {}

    virtual std::string ComponentName() const { return NAME; }
    virtual void OnBeforeDestroy() {}
    // Sets the widget up for the slot; father, when given, hands over its pictures.
    virtual void OnInit(int iIndex, int iItemId, PlatformUnitState iState, UIMergeLayer* iLayer,
                        PlatformItem* iFather = nullptr);
    virtual void InitProperty(int iIndex, int iItemId);
    void ChangeState(PlatformUnitState iState, bool iForce = false);
    void SetBoxVisiable(bool iValue);
    void ChangeBoxIcon(const std::string& iSprite);
    // Moves to the position of its slot.
    void UpdatePos();
    void Use(bool iPlaced);
    void OpenBox();
    void ShowIdle();
    void hideMergeEffect();
    void ShowTrail();
    void ShowRecycleEffect();

    void OnPointerClick(engine::ui::PointerEventData& iData) override;
    void OnBeginDrag(engine::ui::PointerEventData& iData) override;
    void OnDrag(engine::ui::PointerEventData& iData) override;
    void OnEndDrag(engine::ui::PointerEventData& iData) override;

    int posIndex = -1;
    int itemId = -1;
    PlatformUnitState State() const { return state_; }
    bool Opening() const { return opening_; }
    bool Dragging() const { return dragging_; }
    engine::ui::Image* img_item = nullptr;
    engine::ui::Image* img_box = nullptr;
    engine::ui::Text* txt_level = nullptr;
    const glm::vec4 useColor{150.0f / 255.0f, 150.0f / 255.0f, 150.0f / 255.0f, 200.0f / 255.0f};
    const glm::vec3 m_offset{0.0f, -0.4f, 0.0f};

  protected:
    void Awake() override;
    void OnDestroy() override;
    void OnDetach() override;
    void CancelOpen();
    void ShowMergeAniamtion(int iTarget, int iOrigin);
    void FollowFinger(glm::vec2 iScreen);

    UIMergeLayer* _mergeLayer = nullptr;
    PlatformUnitState state_ = PlatformUnitState::None;
    engine::RoutineId openWait_{};
    bool openScheduled_ = false;
    bool opening_ = false;
    bool dragging_ = false;
    int siblingIndex = 0;
    engine::Handle<engine::GameObject> shadowGO;
    // The drag in progress is this finger's; another finger's drag events are ignored.
    int dragPointer_ = -1;
};

class PlatformBoxItem : public PlatformItem {
  public:
    static constexpr const char* NAME = "PlatformBoxItem";
    std::string ComponentName() const override { return NAME; }
    void OnInit(int iIndex, int iItemId, PlatformUnitState iState, UIMergeLayer* iLayer,
                PlatformItem* iFather = nullptr) override;
    void InitProperty(int iIndex, int iItemId) override;
    void OnPointerClick(engine::ui::PointerEventData& iData) override;
    void OnBeginDrag(engine::ui::PointerEventData&) override {}
    void OnDrag(engine::ui::PointerEventData&) override {}
    void OnEndDrag(engine::ui::PointerEventData&) override {}
    // The endless wobble "GoldenBoxShake".
    void StartShake();
    bool Taken() const { return taken_; }

  private:
    bool taken_ = false;
};

}  // namespace hx
