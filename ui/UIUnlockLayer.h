// The feature-unlock banner: for each feature a level unlocks, a banner with the feature's icon
// and text plays its animation, the icon flies to the HUD button that opens the feature, the
// button's badge is switched on and the next feature follows; the panel closes after the last.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/const/ConstValue.h"
#include "engine/anim/Animator.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace hx {

class UIUnlockLayerData : public PanelData {
  public:
    std::vector<FuncUnLockType> unlockTypes;
};

class UIUnlockLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIUnlockLayer";
    // The animator state and clip of one banner.
    static constexpr const char* kAnim = "UIUnlockLayer";
    // Seconds of the icon's flight to its button.
    static constexpr float kMoveTime = 0.5f;

    // Icon sprites by index: 0 exploration, 1 friends, 2 event, 3 museum.
    std::vector<std::string> sp;

    template <class V>
    void Reflect(V& v) {
        v.Field("sp", sp);
    }

    // Takes the next entry and plays it, or closes the panel when none is left.
    void init();
    // The entry at index (and moves on); false with kind 0 at the end of the list.
    bool GetNext(FuncUnLockType& oType);
    void PlayAnim(FuncUnLockType iType);
    void UpdateUI(FuncUnLockType iType);
    void MoveAnim(FuncUnLockType iType);
    static void Move(engine::GameObject* iObject, glm::vec3 iStart, glm::vec3 iEnd, float iSeconds,
                     std::function<void()> iDone = {});
    static void Scale(engine::GameObject* iObject, float iStart, float iEnd, float iSeconds);

    // The HUD menu's button a feature's icon flies to, or null (none for the kind, or the menu or
    // button is missing).
    static engine::GameObject* TargetOf(FuncUnLockType iType);

    std::string InfoText() const;
    std::string IconSprite() const;
    engine::GameObject* IconHolder() const;
    // The entries announced so far, the one playing included.
    int Index() const { return index; }

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    engine::Routine Announce(FuncUnLockType iType);
    // The icon has reached its button: the feature's badge flag (and the museum's events), the
    // button's badge, then the next entry.
    void Arrive(FuncUnLockType iType, engine::GameObject* iButton);
    void SetIcon(int iSprite);

    engine::Handle<engine::ui::Text> txt_info;
    engine::Handle<engine::ui::Image> img_iconBG;
    engine::Handle<engine::ui::Image> img_icon;
    engine::Handle<engine::Animator> anim;
    std::vector<FuncUnLockType> _types;
    glm::vec3 startPos{0.0f};
    glm::vec3 startScale{1.0f};
    int index = 0;
};

}  // namespace hx
