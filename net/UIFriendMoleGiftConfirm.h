// Asks whether to visit the friend whose share boxes wait; confirming starts the visit, where
// the friend's boxes are laid out.
#pragma once

#include "core/Panel.h"
#include "core/PanelData.h"
#include "data/save/FriendMoleGift.h"

namespace hx {

struct UIFriendMoleGiftConfirmData : PanelData {
    FriendMoleGift gift;
};

class UIFriendMoleGiftConfirm : public Panel {
  public:
    static constexpr const char* NAME = "UIFriendMoleGiftConfirm";

    template <class V>
    void Reflect(V&) {}

    void OnClickConfirm();

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    std::shared_ptr<UIFriendMoleGiftConfirmData> _data;
    bool _confirmed = false;
};

}  // namespace hx
