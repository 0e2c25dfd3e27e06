// The floor missions of a timed event: one row per mission the server sent with the event, each
// claimable once the event house has reached the mission's floor, opened at the first mission
// not yet claimed. Above the list: the player's rank, the mission of the floor reached, the time
// to the event's end and two buttons to the rank rewards list. The rows read the key of the
// shown event from eventKey, which whoever opens the panel sets first.
#pragma once

#include <string>

#include "core/Panel.h"
#include "core/PanelData.h"
#include "engine/base/Object.h"
#include "engine/routine/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace hx {

class EventDataInfo;
class GameData;
class ListViewCtrl;

class UIEventRewardLayerData : public PanelData {};

class UIEventRewardLayer : public Panel {
  public:
    static constexpr const char* NAME = "UIEventRewardLayer";
    // The key ("{eventId}_{startTime}") of the event to show, set before the panel opens.
    static std::string eventKey;

    // The rank label: "-" without a rank (-1), else the rank number plus 1, "1000+" past 1000.
    static std::string RankText(EventDataInfo* iRecord);
    // Opens the rank rewards list ("UIEventRankRewardsLayer") of the event above the pop-ups.
    static void OpenRankRewards(const std::string& iEventKey);

    void RefreshRank();
    void UpdateTime();
    void PressClose() { CloseSelf(); }

    // The valid record of eventKey (nullptr when there is none).
    EventDataInfo* Record() const;
    ListViewCtrl* List() const;
    // The list position shown at the top at opening: the first unclaimed mission (0 when all
    // are claimed).
    int FirstUnclaimed() const { return _firstUnclaimed; }
    // The position of the mission of the floor reached, -1 when no mission's floor is it.
    int CurrentMission() const { return _current; }
    std::string RankLabel() const;
    std::string ArriveLabel() const;
    std::string TimeLabel() const;
    bool TimeShown() const;

  protected:
    void InitUI(const UIDataPtr& iData) override;
    void OnOpen(const UIDataPtr& iData) override;

  private:
    engine::Routine UpdateEverySecond();
    void FillList();
    GameData& gameData();

    GameData* _gameData = nullptr;
    int _firstUnclaimed = 0;
    int _current = -1;
    engine::Handle<engine::ui::Text> txt_rank;
    engine::Handle<engine::ui::Text> txt_arrive;
    engine::Handle<engine::ui::Button> img_rewardBox;
    engine::Handle<engine::ui::Button> img_checkBG;
    engine::Handle<engine::GameObject> layer_time;
    engine::Handle<engine::ui::Text> txt_time;
    engine::Handle<engine::ui::Button> btn_close;
    engine::Handle<engine::GameObject> BuildView;
};

}  // namespace hx
