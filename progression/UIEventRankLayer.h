// The rankings of a timed event, scored by the gold earned in the event: the global ranking (a
// podium of three and a scrolling list from the fourth place) and the friends ranking (a list
// with an invitation row), each with the player's own row at the bottom, the rank rewards button
// and the connect button that links a social account (10 gems the first time). Opening it also
// pulls a fresh ranking from the server, which the next tab switch or opening shows.
#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "core/Panel.h"
#include "data/save/EventRankItem.h"
#include "engine/base/Object.h"
#include "glm/vec4.hpp"

namespace engine {
class Animator;
class GameObject;
namespace ui {
class Button;
class Text;
class Toggle;
}  // namespace ui
}  // namespace engine

namespace hx {

class EventDataInfo;
class ListViewCtrl;
class UIEventRankGlobalItem;
class UIEventRankLayerData;
class UIRankSelfPanel;

class UIEventRankLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIEventRankLayer";
    static constexpr const char* kCloseClip = "UI_CommonOut";
    static constexpr glm::vec4 kTabTitleOn{0.98039216f, 0.7411765f, 0.007843138f, 1.0f};
    static constexpr glm::vec4 kTabTitleOff{1.0f, 1.0f, 1.0f, 1.0f};
    static constexpr float kTabHeightOn = 89.0f;
    static constexpr float kTabHeightOff = 81.0f;
    static constexpr int kFbLoginReward = 10;

    // The key of the event shown.
    const std::string& EventKey() const;

    // The record's global (friends) ranking into the kept list; the global one also keeps the
    // own row.
    void RefreshGlobalRankList();
    void RefreshFriendRankList();
    void RefreshRankData();
    void InitRankData() { RefreshRankData(); }
    // The podium, the list from the fourth place and the own row as global.
    void InitGlobalRankView();
    // The friends list by friends place with the invitation row last; the view is hidden.
    void InitFriendsView();
    // The friends place of a row of the kept friends list (0 and an error line outside it).
    double GetFriendRankOrderValue(int iIndex) const;
    // The own row on the global or friends side, and the connect button.
    void RefreshSelfPanel(bool iIsGlobalRank);
    // The connect button's child "pnl_gem" while the first-connect gift is not given,
    // "pnl_normal" once it is.
    void ShowFbFirstLoginGemAnima();
    void OnFbLoginSuccess(const std::string& iMsg);
    void OnFbLoginFailed(const std::string& iMsg);
    // Plays "UI_CommonOut" and closes after the clip (at once without an animator); once.
    void CloseAnim();

    const std::vector<EventRankItem>& GlobalRankDatas() const { return _globalRankDatas; }
    const std::vector<EventRankItem>& FriendRankDatas() const { return _friendRankDatas; }
    const std::optional<EventRankItem>& SelfRankData() const { return _selfRankData; }
    ListViewCtrl* GlobalRankView() const { return _globalRankView.Get(); }
    ListViewCtrl* FriendsRankView() const { return _friendsRankView.Get(); }
    UIEventRankGlobalItem* Podium(int iPlace) const;
    UIRankSelfPanel* SelfPanel() const { return _selfPanel.Get(); }
    engine::ui::Toggle* GlobalTab() const { return _globalTab.Get(); }
    engine::ui::Toggle* FriendTab() const { return _friendTab.Get(); }
    // The named part of the panel (first match below the root), or nullptr.
    engine::GameObject* Child(const std::string& iName) const;
    engine::ui::Button* ButtonNamed(const std::string& iName) const;

  protected:
    void InitUI(const UIDataPtr& iData) override;

  private:
    void BindUI();
    void InitTabs();
    void StyleTab(engine::ui::Toggle* iTab, const char* iTitle, bool iOn);
    void OnGlobalTab(bool iOn);
    void OnFriendTab(bool iOn);
    void FillGlobalView();
    void FillFriendsList();
    EventDataInfo* Record() const;
    // The own row's name and picture from the player record.
    void RefreshSelfFromPlayer();

    std::shared_ptr<UIEventRankLayerData> mData;
    std::vector<EventRankItem> _globalRankDatas;
    std::vector<EventRankItem> _friendRankDatas;
    std::optional<EventRankItem> _selfRankData;
    engine::Handle<ListViewCtrl> _globalRankView;
    engine::Handle<ListViewCtrl> _friendsRankView;
    engine::Handle<UIRankSelfPanel> _selfPanel;
    engine::Handle<engine::ui::Toggle> _globalTab;
    engine::Handle<engine::ui::Toggle> _friendTab;
    engine::Handle<engine::Animator> anim;
    std::uint64_t _globalTabListener = 0;
    std::uint64_t _friendTabListener = 0;
    bool _inviteRowAdded = false;
    bool _closing = false;
};

}  // namespace hx
