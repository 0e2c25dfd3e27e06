// The new-guest reveal: the popup that presents a special guest card the player has just won
// (the merge board's card draw opens it). It shows the guest's reward card with its 3D character,
// turned by dragging; the share button shares the guest and pays 3 gems once per showing; the
// close flies the guest to the HUD's shop button and closes the popup as the flight starts.
#pragma once

#include <functional>
#include <memory>

#include "core/IGuideChecker.h"
#include "core/Panel.h"
#include "core/PanelData.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/scene/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventHandlers.h"

namespace hx {

class RewardCardGuest;

class UINewGuestLayerData : public PanelData {
  public:
    static constexpr const char* NAME = "UINewGuestLayer";
    int id = 0;
    // Run when the popup has been filled; may be none.
    std::function<void()> Callback;
};

class UINewGuestLayer : public Panel,
                        public IBaseUI,
                        public IGuideChecker,
                        public engine::ui::IBeginDragHandler,
                        public engine::ui::IDragHandler {
  public:
    static constexpr const char* NAME = "UINewGuestLayer";
    static constexpr int kShareGems = 3;
    static constexpr const char* kFlightEffect = "Effect_SpecialistFly";
    static constexpr const char* kFlightTarget = "UIShopBtnLayer";
    static constexpr const char* kFlightWidget = "btn_shop";
    static constexpr float kFlightSpeed = 4.0f;

    float rotateSpeed = 0.1f;
    engine::Handle<RewardCardGuest> guestCard;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(rotateSpeed);
        HX_FIELD(guestCard);
    }

    // The buttons, as a click would press them.
    void PressShare();
    void PressClose();
    // Closes the popup at once, without the flight.
    void CloseUI();

    // True once the popup has closed.
    bool CheckGuideStepEnd() override { return _closed; }
    int GuestId() const { return _id; }
    bool RewardShown() const;
    // The character's turn for a drag of iDeltaX pixels over iFrameTime seconds, in degrees.
    float TurnFor(float iDeltaX, float iFrameTime) const;
    // Turns the card's character for a drag from the last point to iTo over iFrameTime seconds;
    // a card without a character ignores it.
    void DragTo(const glm::vec2& iTo, float iFrameTime);

    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnClose() override;
    void OnDestroy() override;

  private:
    std::shared_ptr<UINewGuestLayerData> mPrivateData;
    int _id = 0;
    // The share reward is still to be paid in this showing.
    bool isShowReward = true;
    bool _closed = false;
    bool _flying = false;
    glm::vec2 touchPointStart{0.0f};

    engine::Handle<engine::ui::Button> btn_close, btn_share;
    engine::Handle<engine::GameObject> layer_reward;
};

}  // namespace hx
