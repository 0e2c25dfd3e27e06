// One row of the floor missions list: the mission's text, its reward (one reward view per reward
// kind, the drop's kind chooses it) and the claim button. A row is locked below the mission's
// floor, claimable from it and claimed once its id is in the event record's EventQuest; the
// claim stores the id first, then pays the reward once through the reward-list popup.
#pragma once

#include <optional>
#include <string>

#include "core/ListViewItem.h"
#include "data/save/EventMissionRewardItem.h"
#include "data/save/RewardDropInfo.h"
#include "engine/base/Object.h"

namespace engine {
class GameObject;
namespace ui {
class Button;
class Image;
class Text;
}  // namespace ui
}  // namespace engine

namespace hx {

class EventDataInfo;
class ExploreReward;
class GameData;

class UIEventItem : public ListViewItem {
  public:
    static constexpr const char* NAME = "UIEventItem";
    static constexpr float kClaimedAlpha = 0.5f;

    enum class State { Locked, Claimable, Claimed };

    // Shows the mission at the row key's position of the shown event's missions.
    void updateItem(int iDisplayIndex, int iEntityKey) override;
    void SetData();
    void initList();
    bool HasClaim() const;
    void RefreshBtn();
    // The claim button: stores the claim and pays the reward (nothing without a mission, a
    // reward the item table knows or a record, or once claimed).
    void SendReward();

    const std::optional<EventMissionRewardItem>& Mission() const { return cfg; }
    const RewardDropInfo& Reward() const { return rewardInfo; }
    State GetState() const;
    std::string FloorText() const;
    // The reward view shown (nullptr when none is).
    ExploreReward* ShownReward() const;

    template <class V>
    void Reflect(V& v) {
        ListViewItem::Reflect(v);
    }

  protected:
    void Awake() override;

  private:
    void Bind();
    EventDataInfo* dataInfo() const;
    engine::GameObject* RewardView(RewardType iType) const;

    bool _bound = false;
    std::string _eventKey;
    std::optional<EventMissionRewardItem> cfg;
    RewardDropInfo rewardInfo;
    bool _hasReward = false;
    engine::Handle<engine::GameObject> rewardGold;
    engine::Handle<engine::GameObject> rewardGem;
    engine::Handle<engine::GameObject> rewardExploreTicket;
    engine::Handle<engine::GameObject> rewardOrnament;
    engine::Handle<engine::GameObject> rewardWorkMan;
    engine::Handle<engine::GameObject> rewardSpecialGuest;
    engine::Handle<engine::GameObject> rewardSkin;
    engine::Handle<engine::GameObject> rewardAvatar;
    engine::Handle<engine::GameObject> rewardPiece;
    engine::Handle<engine::ui::Text> floorText;
    engine::Handle<engine::ui::Button> claimBtn;
    engine::Handle<engine::GameObject> claimText;
    engine::Handle<engine::GameObject> claimedText;
};

}  // namespace hx
