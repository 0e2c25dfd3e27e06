// The friend-visit panel: while the player is on a friend's island it is the only panel besides
// the loading panel and the top bar. It lists the friends to switch between, waters the
// friend's farm (with the player's waterings left of the day, "n/3"), steals from every ripe
// field and fish point at once (one popup of the sum) and takes the player home.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelMarkers.h"
#include "engine/base/Object.h"
#include "net/SocialServerData.h"
#include "net/UISocialContactLayerData.h"

namespace engine::ui {
class Button;
class Image;
class Text;
}  // namespace engine::ui

namespace hx {

class ListViewCtrl;

class UISocialContactLayer : public Panel, public ISocialContactLayer {
  public:
    static constexpr const char* NAME = UISocialContactLayerData::kPanelName;
    // The tint of a button icon that cannot be used.
    static constexpr float kGreyIcon[4] = {0.632f, 0.5456f, 0.5456f, 0.3725f};

    // The tip of a refused operation: by its status, operation and the kind of point.
    static int TipByStatus(SnsOptTargetType iTarget, SnsOptType iOptType, SnsOptStatus iStatus);
    // Shows that tip (with 30 as its number, at height -30).
    static void PopTipsByStatus(SnsOptTargetType iTarget, SnsOptType iOptType,
                                SnsOptStatus iStatus);

    // The list view's row-click handler: the friend of that key becomes the visited one.
    void OnFriendSwitched(int iDisplayIndex, int iEntityKey);
    const std::string& UserPlatformUid() const { return _info->UserPlatformUid; }
    const std::vector<int>& FriendIndexList() const { return friendIndexList; }
    bool IsEmpty() const { return isEmpty; }

    void RefreshStealBtn();
    void RefreshWaterCount();

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnShow() override;

  private:
    void OnClickBack();
    void OnClickWater();
    void OnClickSteal();
    void InitFriendList();

    std::shared_ptr<UISocialContactLayerData> _info;
    engine::Handle<engine::ui::Button> layTouchClick;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::ui::Button> btn_water;
    engine::Handle<engine::ui::Button> btn_steal;
    engine::Handle<engine::ui::Text> waterText;
    engine::Handle<engine::ui::Image> waterIcon;
    engine::Handle<engine::ui::Image> stealIcon;
    engine::Handle<ListViewCtrl> scroll_View;
    bool isEmpty = true;
    std::vector<int> friendIndexList;
};

}  // namespace hx
