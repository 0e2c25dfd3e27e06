// The chest reveal: after the box's opening animation it shows the drawn rewards one card at a
// time (a tap advances once the card's animation has played), then the summary; skip goes to
// the summary at once. The rewards were granted before the reveal opened. Dragging turns the
// shown special guest's 3D figure.
#pragma once

#include <array>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/save/RewardDropInfo.h"
#include "engine/base/Object.h"
#include "engine/reflect/Reflect.h"
#include "engine/routine/Routine.h"
#include "engine/ui/EventHandlers.h"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Image;
}  // namespace ui
}  // namespace engine

namespace hx {

class RewardCard;
class RewardCardGuest;

// The rewards of one chest and whether it was the special chest.
struct UIOpenChestLayerData : PanelData {
    std::vector<RewardDropInfo> datas;
    bool bSpecial = false;
    void Datas(std::vector<RewardDropInfo> iDatas) { datas = std::move(iDatas); }
    const std::vector<RewardDropInfo>& Datas() const { return datas; }
    void Special(bool iSpecial) { bSpecial = iSpecial; }
    bool Special() const { return bSpecial; }
};

class UIOpenChestLayer : public Panel,
                         public engine::ui::IBeginDragHandler,
                         public engine::ui::IDragHandler {
  public:
    static constexpr const char* NAME = "UIOpenChestLayer";
    static constexpr float kStartWait = 1.5f;
    static constexpr const char* kOpenClip = "UINewGuestLayer_Ani_1";
    static constexpr const char* kCardClip = "img_drawcard";

    // Colour strip, background, box, box lid.
    std::vector<std::string> specialSprites;
    std::vector<std::string> normalSprites;
    float rotateSpeed = 0.1f;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(specialSprites);
        HX_FIELD(normalSprites);
        HX_FIELD(rotateSpeed);
    }

    const std::vector<RewardDropInfo>& Rewards() const { return _rewards; }
    int CurIndex() const { return curIndex; }
    bool CanClick() const { return bClick; }
    // The card shown now (its object), or none.
    engine::GameObject* ShownCard() const;
    // The card of a reward's kind; none for a kind without card.
    engine::GameObject* CardFor(RewardType iType) const;
    // The sound of a reward's card; empty for none.
    static std::string CardSound(const RewardDropInfo& iReward);

    void OnClickNext();
    void OnClickSkip();

    // The shown guest card's 3D figure, or none (no guest card shown, or its figure not made).
    engine::GameObject* GuestFigure() const;
    // Turns the guest's figure for a drag from the last point to iTo over iFrameTime seconds;
    // without a shown figure the drag only moves the last point.
    void DragTo(const glm::vec2& iTo, float iFrameTime);
    void OnBeginDrag(engine::ui::PointerEventData& data) override;
    void OnDrag(engine::ui::PointerEventData& data) override;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    // Puts the shared figure back to its rest turn.
    void OnDestroy() override;

  private:
    engine::Routine StartShow();
    engine::Routine CardShown(float iLength);
    void ShowCard();
    void OpenResult();

    std::vector<RewardDropInfo> _rewards;
    bool _special = false;
    int curIndex = 0;
    bool bClick = false;
    bool _resultOpened = false;
    engine::GameObject* startAnim = nullptr;
    engine::GameObject* loopAnim = nullptr;
    engine::GameObject* goldCard = nullptr;
    engine::GameObject* ornamentCard = nullptr;
    engine::GameObject* workerCard = nullptr;
    engine::GameObject* specialGuestCard = nullptr;
    engine::Handle<RewardCardGuest> _guestCard;
    glm::vec2 touchPointStart{0.0f};
};

}  // namespace hx
