// The rank panel: the global gold ranking (tab "Rank": a podium of three, a list from the fourth
// place and the player's own row) and the friends ranking (tab "Friend": the player, the bots
// and the platform friends by gold with medals for places 1 to 3, an invitation row last and the
// player's own row). From a friend row the player visits that friend's island; the connect
// button links a social account (10 gems the first time); the mail button opens the friends'
// activities. Opening it asks the social manager for a fresh friends ranking.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "glm/vec4.hpp"
#include "net/GlobalRankData.h"
#include "progression/IGuideFriendView.h"

namespace engine {
class Animator;
class GameObject;
class Transform;
namespace ui {
class Button;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace hx {

class ListViewCtrl;
class MySocialInteractItem;
class RankItem;
class SnsRankFriendItem;
struct FriendSnsData;

class UIRankLayerData : public PanelData {
  public:
    // Show the built-in substitute list instead of the received global list.
    bool isNetWorkError = false;
    // The tab switched on at opening: 0 the global ranking, 1 the friends.
    int tabIndex = 0;
};

class UIRankLayer : public Panel, public IGuideFriendView {
  public:
    static constexpr const char* NAME = "UIRankLayer";
    static constexpr const char* kCloseClip = "UI_CommonOut";
    static constexpr const char* kActivitiesPanel = "UISocialActivitiesLayer";
    static constexpr glm::vec4 kTabTitleOn{0.98039216f, 0.7411765f, 0.007843138f, 1.0f};
    static constexpr glm::vec4 kTabTitleOff{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr float kTabHeightOn = 89.0f;
    static constexpr float kTabHeightOff = 81.0f;

    // The rows the ranking tab shows.
    const std::vector<GlobalRankData>& RankList() const { return rankList; }
    bool IsNetWorkError() const { return _isNetWorkError; }
    // "place.  name   gold" of a row of the ranking tab ("" past the list), and of the own row.
    std::string RowText(int iIndex) const;
    std::string SelfText() const;

    // The tutorial's view of the friends list.
    void LockFriendView() override;
    void UnLockFriendView();
    std::string HighFakeFriendName() const override;
    // The steal icon of the shown row of the bot of that name (the row itself without one).
    engine::Transform* GetFakeFriendItemByName(const std::string& iName) override;
    SnsRankFriendItem* FriendRowByName(const std::string& iName) const;

    // Hides the rank tab's connect button; the friends tab's shows while not linked.
    void RefreshConnectButtonState();
    // The own global row takes the player's name and picture.
    void UpdateUserHeadImage();
    // The own friend record takes name, picture and gold of the own global entry; the connect
    // button and the own friend row follow.
    void RefreshSelfPanel();
    // "pnl_gem" on the connect buttons until the first-connect gift is given, "pnl_normal" then.
    void RefreshGem();
    void OnFbLoginSuccess(const std::string& iMsg);
    void OnFbLoginFailed(const std::string& iMsg);

    // The friend records in the order the friends list was built (places 1, 2, ...).
    const std::vector<FriendSnsData*>& FriendList() const { return _friendList; }
    bool FriendViewInitialized() const { return isFriendViewInitilized; }
    ListViewCtrl* GlobalView() const { return _globalView.Get(); }
    ListViewCtrl* FriendsView() const { return _friendsView.Get(); }
    engine::ui::Toggle* Tab(const std::string& iName) const;
    // The named part of the panel (first match below the root), or nullptr.
    engine::GameObject* Child(const std::string& iName) const;
    engine::ui::Button* ButtonNamed(const std::string& iName) const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;
    void OnClose() override;

  private:
    void BindButtons();
    void InitTabs(int iTabIndex);
    void OnTabChanged(const std::string& iTab, bool iOn);
    void StyleTab(const std::string& iTab, bool iOn);
    void BuildGlobalView();
    void BuildFriendList();
    void RefreshFriendList();
    void RefreshRedPoint();
    void Connect();

    std::shared_ptr<UIRankLayerData> _input;
    std::vector<GlobalRankData> rankList;
    bool _isNetWorkError = false;
    std::map<std::string, engine::Handle<engine::GameObject>> viewDic;
    std::map<std::string, std::uint64_t> _tabListeners;
    std::vector<FriendSnsData*> _friendList;
    engine::Handle<ListViewCtrl> _globalView;
    engine::Handle<ListViewCtrl> _friendsView;
    engine::Handle<engine::Animator> _anim;
    bool isFriendViewInitilized = false;
    bool _closing = false;
};

}  // namespace hx
