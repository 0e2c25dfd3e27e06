/*
 * Shows the missions of the event named by the static eventKey, with the player's rank, the
 * mission of the floor reached and the time left. InitUI only binds the parts of the layout and
 * the buttons; OnOpen fills the list and the labels and starts a routine that refreshes the time
 * once a second. The labels and the list all go through Record(), which looks the event up afresh
 * on each call, so eventKey has to be set before the panel opens. Without a record the panel still
 * opens, with an empty list, "-" as rank and no time.
 */
#include "progression/UIEventRewardLayer.h"

#include <memory>
#include <vector>

#include "core/Format.h"
#include "core/GameLog.h"
#include "core/ListViewCtrl.h"
#include "core/Localization.h"
#include "core/TimeUtil.h"
#include "core/UIHelp.h"
#include "core/UIMgr.h"
#include "core/UIPanelBinding.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Transform.h"
#include "progression/UIEventRankRewardsLayerData.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

// The highest place written out exactly; places beyond it share one label.
constexpr int kRankShownUpTo = 1000;

engine::Handle<engine::GameObject> ChildObject(engine::GameObject& iRoot, const char* iPath) {
    return engine::Handle<engine::GameObject>(BindChildObject(iRoot, iPath));
}

// An unbound label reads as an empty string, the same as a label without text.
std::string TextOf(const engine::Handle<engine::ui::Text>& iText) {
    const engine::ui::Text* text = iText.Get();
    return text != nullptr ? text->GetText() : std::string();
}

void SetText(const engine::Handle<engine::ui::Text>& iText, const std::string& iValue) {
    if (engine::ui::Text* text = iText.Get()) {
        text->SetText(iValue);
    }
}

}  // namespace

// Static, so it is one value for the whole class, and it keeps the last key until someone sets
// another.
std::string UIEventRewardLayer::eventKey;

std::string UIEventRewardLayer::RankText(EventDataInfo* iRecord) {
    if (iRecord == nullptr) {
        return "-";
    }
    // Rank numbers count from 0 (first place); -1 is no rank.
    const int rankNo = iRecord->GetSelfRankNo();
    if (rankNo < 0) {
        return "-";
    }
    // The number is still zero-based here: 999 gives "1000", while 1000, which is place 1001,
    // gives "1000+".
    if (rankNo >= kRankShownUpTo) {
        return Format("{0}+", kRankShownUpTo);
    }
    return std::to_string(rankNo + 1);
}

void UIEventRewardLayer::OpenRankRewards(const std::string& iEventKey) {
    // By name: the panel manager reports a panel whose layout it cannot load.
    auto data = std::make_shared<UIEventRankRewardsLayerData>();
    data->EventKey = iEventKey;
    UIMgr::OpenPanel(UIEventRankRewardsLayerData::kPanelName, data, PanelLevel::PopUI);
}

GameData& UIEventRewardLayer::gameData() {
    // Looked up on first use and kept for this panel; Record() does not use this pointer but asks
    // the manager each time.
    if (_gameData == nullptr) {
        _gameData = &GameDataManager::Instance().GetGameData();
    }
    return *_gameData;
}

EventDataInfo* UIEventRewardLayer::Record() const {
    GameData* game = GameDataManager::Instance().FindGameData();
    return game != nullptr && !eventKey.empty() ? game->playerInfo.GetEventDataByKey(eventKey)
                                                : nullptr;
}

ListViewCtrl* UIEventRewardLayer::List() const {
    engine::GameObject* view = BuildView.Get();
    return view != nullptr ? view->GetComponent<ListViewCtrl>() : nullptr;
}

void UIEventRewardLayer::InitUI(const UIDataPtr&) {
    engine::GameObject& root = *GetGameObject();
    txt_rank = BindChild<engine::ui::Text>(root, "View/img_rank/txt_rank");
    txt_arrive = BindChild<engine::ui::Text>(root, "View/img_arrive/txt_arrive");
    img_rewardBox = BindChild<engine::ui::Button>(root, "View/img_rewardBox");
    img_checkBG = BindChild<engine::ui::Button>(root, "View/img_checkBG");
    layer_time = ChildObject(root, "View/layer_time");
    txt_time = BindChild<engine::ui::Text>(root, "View/layer_time/txt_time");
    btn_close = BindChild<engine::ui::Button>(root, "View/btn_close");
    BuildView = ChildObject(root, "View/BuildView");
    UIHelp::OnBtnClick(btn_close.Get(), [this] { PressClose(); });
    // The lambda captures nothing and reads eventKey when tapped, so the list opens for the key
    // set at that moment.
    UIHelp::OnBtnClick(img_rewardBox.Get(), [] { OpenRankRewards(eventKey); });
    UIHelp::OnBtnClick(img_checkBG.Get(), [] { OpenRankRewards(eventKey); });
}

void UIEventRewardLayer::OnOpen(const UIDataPtr&) {
    (void)gameData();
    FillList();
    RefreshRank();
    UpdateTime();
    // Opening again would otherwise add a second endless routine beside the one already running.
    StopAllRoutines();
    StartRoutine(UpdateEverySecond());
}

// The list keys are positions in MissionRewards, not mission IDs, so _firstUnclaimed and _current
// can be used directly as list indices.
void UIEventRewardLayer::FillList() {
    EventDataInfo* record = Record();
    const int floor = EventDataInfo::GetEventFloorByKey(eventKey);
    std::vector<int> keys;
    _firstUnclaimed = -1;
    _current = -1;
    std::string arrive = "0";
    if (record != nullptr) {
        int position = 0;
        for (const EventMissionRewardItem& mission : record->MissionRewards) {
            keys.push_back(position);
            // A mission whose ID is not in EventQuest counts as unclaimed, and only the first one
            // is kept: with IDs 11, 12, 13 and only 11 in EventQuest, the position is 1.
            if (_firstUnclaimed < 0 && record->EventQuest.count(mission.ID) == 0) {
                _firstUnclaimed = position;
            }
            // With floors 1, 2, 2, 3 and floor 2 reached, this ends at position 2. If no mission
            // has exactly this floor, _current stays -1 and the label shows "0".
            if (mission.Condition == floor) {
                _current = position;  // the last mission of the floor wins
            }
            ++position;
        }
        if (_current >= 0) {
            arrive = Localization::Instance().Get(
                record->MissionRewards[static_cast<std::size_t>(_current)].Discrip);
        }
    }
    if (_firstUnclaimed < 0) {
        _firstUnclaimed = 0;
    }
    SetText(txt_arrive, arrive);
    if (ListViewCtrl* list = List()) {
        list->Initialize(keys, nullptr, true, false, nullptr);
        // Scrolls only after Initialize has given the list its keys, since the index refers to
        // them.
        list->GotoIndexTop(_firstUnclaimed);
    } else {
        GameLog::Error(NAME, "FillList():the layout has no mission list");
    }
}

void UIEventRewardLayer::RefreshRank() {
    SetText(txt_rank, RankText(Record()));
}

void UIEventRewardLayer::UpdateTime() {
    const EventDataInfo* record = Record();
    const bool running = record != nullptr && !record->IsEnd();
    SetShown(layer_time, running);
    // Once the event is over the group is hidden and the label keeps its last text, so TimeLabel()
    // is current only while TimeShown() is true.
    if (running) {
        SetText(txt_time, TimeUtil::GetTimeFormatD(BuildingManager::GetTime(record)));
    }
}

engine::Routine UIEventRewardLayer::UpdateEverySecond() {
    while (true) {
        // Waits before the first update because OnOpen has already made one; the loop has no end
        // of its own.
        co_await engine::Seconds{1.0f};
        UpdateTime();
    }
}

std::string UIEventRewardLayer::RankLabel() const {
    return TextOf(txt_rank);
}

std::string UIEventRewardLayer::ArriveLabel() const {
    return TextOf(txt_arrive);
}

std::string UIEventRewardLayer::TimeLabel() const {
    return TextOf(txt_time);
}

bool UIEventRewardLayer::TimeShown() const {
    return IsShown(layer_time);
}

}  // namespace hx
