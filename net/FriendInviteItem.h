// The invitation row at the end of a friends list: one button "btn_invite" that opens the
// settings panel on its invitation page.
#pragma once

#include "core/ListViewItem.h"

namespace hx {

class FriendInviteItem : public ListViewExtraItem {
  public:
    static constexpr const char* NAME = "FriendInviteItem";

    FriendInviteItem() { Type = ListViewItemType::Extra; }

    // Binds "btn_invite" (click sound "Audio/touch") to Invite.
    void InitExtraItem() override;
    // Opens the settings panel on PopUI with isNormalToggle false and logs "rank_invite_click".
    static void Invite();

  protected:
    void Awake() override { InitExtraItem(); }
};

}  // namespace hx
