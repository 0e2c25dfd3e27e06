// The reward for inviting ten friends: a special guest. The counter shows the invited friends
// of ten; below ten the invite button shares the invitation, from ten on the claim button gives
// the guest once (a claimed reward is never given again, and its button no longer shows).
#pragma once

#include <functional>
#include <memory>

#include "core/Panel.h"
#include "core/PanelData.h"

namespace hx {

struct UIInviteRewardLayerData : PanelData {
    std::function<void()> closeCallback;
};

class UIInviteRewardLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIInviteRewardLayer";
    static constexpr int specialWorkerId = 6005;
    static constexpr int inviteConditionCount = 10;

    template <class V>
    void Reflect(V&) {}

    // The counter's rich text for n invited friends.
    static std::string CountText(int n);
    void OnClickClaim();
    void OnClickFriend();
    void OnClickClose();

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    std::shared_ptr<UIInviteRewardLayerData> _data;
    bool _done = false;
};

}  // namespace hx
