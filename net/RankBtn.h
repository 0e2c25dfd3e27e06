// The HUD button that opens the rank panel, with a red point while the player has friend
// features to look at (OtherDataInfo.UnlockFriendClick above 0). The point is checked again
// every 5 seconds and whenever a friend is stolen from.
#pragma once

#include "core/BtnItem.h"
#include "engine/routine/Routine.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
}
}  // namespace engine

namespace hx {

class RankBtn : public BtnItem {
  public:
    static constexpr const char* NAME = "RankBtn";
    static constexpr double kCheckIntervalSeconds = 5.0;

    void ShowPoint() override;
    void HidePoint() override;
    // Registers the handlers and shows the point.
    void InitializeView();
    // What a click does: hides the point; with no ranking yet pushes the player's row and
    // opens the panel marked as without network data; logs "social_click".
    void OnClick();

    engine::ui::Button* btn_rank = nullptr;
    engine::GameObject* img_redPoint = nullptr;

    template <class V>
    void Reflect(V& v) {
        BtnItem::Reflect(v);
    }

  protected:
    void Start() override;
    void OnDestroy() override;

  private:
    void RefreshPoint();
    engine::Routine CheckPoint();
    const double checkInterval = kCheckIntervalSeconds;
};

}  // namespace hx
