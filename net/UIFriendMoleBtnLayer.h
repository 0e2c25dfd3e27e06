// The main screen's button for friends' share boxes: shown while friends' gifts wait, with their
// number; a press asks whether to visit the first of those friends.
#pragma once

#include "core/Panel.h"
#include "core/PanelData.h"

namespace engine::ui {
class Button;
class Text;
}  // namespace engine::ui

namespace hx {

struct UIFriendMoleBtnLayerData : PanelData {};

class UIFriendMoleBtnLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIFriendMoleBtnLayer";

    template <class V>
    void Reflect(V&) {}

    // Redraws from the player record's friends' gifts.
    void UpdateUI();
    void OnClickOpen();

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    engine::ui::Button* _open = nullptr;
    engine::ui::Text* _count = nullptr;
};

}  // namespace hx
