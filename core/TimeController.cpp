/*
 * Drives the game's slow clocks from the frame loop. GameUpdate gathers frame time and, once a
 * second has built up, runs a fixed series of steps that mostly change counters in the save data.
 * UploadEvent advances sessionTime, and every 60th tick it does the minute work: play-time totals,
 * saving, statistics and rankings. UpdateFakeFriendOptInfo reads the same sessionTime earlier in
 * the tick, so their order matters. CheckEventsTime compares wall-clock times instead of counting
 * ticks.
 */
#include "core/TimeController.h"

#include <limits>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/LoadingController.h"
#include "core/TimeUtil.h"
#include "data/const/ConstValue.h"
#include "data/save/EventDataInfo.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "merge/MergeController.h"
#include "net/RankDataManager.h"
#include "net/SocialContactManager.h"
#include "platform/AdManager.h"
#include "platform/QelSdk.h"
#include "world/BuildingManager.h"

namespace hx {

namespace {

// Counters from the save stop at the top of their type rather than wrap.
int SaturatingAdd(int iValue, int iStep) {
    int sum = 0;
    // The builtin returns true on overflow, which can only happen in the direction of the step, so
    // its sign picks the limit: max + 1 stays max.
    if (__builtin_add_overflow(iValue, iStep, &sum)) {
        return iStep > 0 ? std::numeric_limits<int>::max() : std::numeric_limits<int>::min();
    }
    return sum;
}

}  // namespace

std::unique_ptr<TimeController> TimeController::mInstance;

TimeController& TimeController::Instance() {
    if (!mInstance) {
        mInstance = std::make_unique<TimeController>();
    }
    return *mInstance;
}

void TimeController::ResetInstance() {
    // The next Instance() call builds a new controller with fresh counters; references taken
    // earlier are no longer valid.
    mInstance.reset();
}

void TimeController::GameUpdate(float iDeltaTime) {
    // Pausing freezes every step below, including the event checks and the offline time stamp.
    if (bPause) {
        return;
    }
    timeStep += iDeltaTime;
    if (timeStep < 1.0f) {
        return;
    }
    UpdateShopAD(iDeltaTime);
    UpdateOfflineTime();
    UpdateWorkRestTime();
    UpdateSupervisorBuffTime();
    UpdateFakeFriendOptInfo();
    // At most one tick runs per call and the remainder is dropped, so a frame of 3.5 seconds
    // counts as one tick. The counters here measure ticks, not exact seconds.
    timeStep = 0.0f;
    RecoverExploreTicket();
    UploadEvent();
    UpdateNormalChestWaitTime();
    CheckEventsTime();
}

void TimeController::UpdateShopAD(float iFrameTime) {
    ShopInfo* shop = GameDataManager::Instance().GetGameData().shopInfo();
    // The interval grows only while ADKey() is -1; with another key it keeps its value.
    if (shop == nullptr || shop->ADKey() != -1) {
        return;
    }
    // Only the duration of the frame a tick falls on counts: at 30 frames a second an ad
    // attempt comes about every 9,000 seconds of running clock.
    shopInterval += iFrameTime;
    if (shopInterval > 300.0f) {
        shopInterval = 0.0f;
        MergeController::SetShopAD(0);
    }
}

void TimeController::UpdateOfflineTime() {
    GameDataManager::Instance().GetGameData().playerInfo.OfflineTime(
        static_cast<int>(TimeUtil::GetTimeStamp(true)));
}

void TimeController::UpdateWorkRestTime() {
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    if (player.IsAnimalRest()) {
        // The only ceiling applied at this point is the top of int.
        player.PlayerSpiritCount(
            SaturatingAdd(player.PlayerSpiritCount(), ConstValue::RECOVER_SPIRIT_PERSECOND));
    }
}

void TimeController::UpdateSupervisorBuffTime() {
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    if (player.SupervisorBuffTime > 0) {
        player.SupervisorBuffTime -= 1;
    }
}

void TimeController::UpdateFakeFriendOptInfo() {
    // Zero is also divisible by 60, so without the first test a session at 0 would count as a full
    // minute. UploadEvent raises sessionTime later in the tick, so minute 60 is seen here on the
    // following tick.
    if (sessionTime <= 0 || sessionTime % 60 != 0) {
        return;
    }
    fakeFriendIntervalTime += 1;
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    // While the other conditions fail the counter keeps growing, so the refresh comes in the first
    // minute in which they hold. The level test passes from 9 upward.
    if (fakeFriendIntervalTime >= ConstValue::FRIENDS_DATA_PULL_INTERVAL_TIME &&
        BuildingManager::IsSelf && player.UserLevel() > 8) {
        fakeFriendIntervalTime = 0;
        SocialContactManager::Instance().RefreshAllFriendServerData(nullptr);
    }
}

void TimeController::RecoverExploreTicket() {
    ExploreDataInfo& explore = GameDataManager::Instance().GetGameData().exploreDataInfo;
    if (explore.ExploreTicket() >= ConstValue::EXPLORE_TICKET_MAX) {
        // Holding the clock at 0 while the tickets are full makes the wait start from the
        // beginning once one is spent.
        explore.RecoverTicketTime(0);
        return;
    }
    explore.RecoverTicketTime(SaturatingAdd(explore.RecoverTicketTime(), 1));
    // If the constant were 3, two ticks would only raise the clock; the third would reset it and
    // add one ticket.
    if (explore.RecoverTicketTime() >= ConstValue::RECOVER_EXPLORE_TICKET_TIME) {
        explore.RecoverTicketTime(0);
        explore.ExploreTicket(SaturatingAdd(explore.ExploreTicket(), 1));
    }
}

void TimeController::UploadEvent() {
    sessionTime = SaturatingAdd(sessionTime, 1);
    if (sessionTime % 60 != 0) {
        return;
    }
    AdManager::addRewardNoAdTime();
    GameData& data = GameDataManager::Instance().GetGameData();
    PlayerDataInfo& player = data.playerInfo;
    player.TotalTimeLength = SaturatingAdd(player.TotalTimeLength, 1);
    player.TodayTimeLength = SaturatingAdd(player.TodayTimeLength, 1);
    BuildingManager& building = BuildingManager::Instance();
    if (building.isEventScene) {
        // The event can be absent even in an event scene; then only the player's totals grow.
        if (EventDataInfo* event = player.GetCurEventData()) {
            event->TodayEventTimeLength = SaturatingAdd(event->TodayEventTimeLength, 1);
            event->TotalEventTimeLength = SaturatingAdd(event->TotalEventTimeLength, 1);
            const std::string key = event->Key.value_or("");
            QelSdkEvent daily;
            // The minute count is part of the type: key "k" in its fifth minute today gives "k_5".
            daily.type = key + "_" + std::to_string(event->TodayEventTimeLength);
            QelSdk::logEvent("event_stay_time_length_daily", daily);
            QelSdkEvent total;
            total.type = key + "_" + std::to_string(event->TotalEventTimeLength);
            QelSdk::logEvent("event_stay_time_length_total", total);
        }
    }
    I("UploadEvent(): save-all at session minute {0}", sessionTime / 60);
    // Saved after the totals are raised, so the stored data includes the minute just played.
    data.SavePlayerDataInfo();
    QelSdkEvent stay;
    stay.type = getCurSessionMinute();
    QelSdk::logEvent("stay_time_length", stay);
    QelSdkEvent daily;
    daily.type = std::to_string(player.TodayTimeLength);
    QelSdk::logEvent("stay_time_length_daily", daily);
    if (PlayerDataInfo::isPurchaseUser()) {
        QelSdk::logEvent("purchase_stay_time_length", stay);
    }
    rankIntervalTime += 1;
    // Counted in minutes. While IsSelf is false the count goes on, so the refresh runs in the
    // first minute it is true again.
    if (rankIntervalTime >= ConstValue::REFRESH_RANK_TIME && BuildingManager::IsSelf) {
        RankDataManager::PushSelfDataToGlobalRanking();
        SocialContactManager::Instance().RefreshFriendsRanking(nullptr, nullptr);
        SocialContactManager::Instance().PullNewestSnsMessages();
        LoadingController::PullEventRankData(nullptr);
        rankIntervalTime = 0;
    }
}

void TimeController::UpdateNormalChestWaitTime() {
    OtherDataInfo& other = GameDataManager::Instance().GetGameData().otherInfo;
    if (other.NormalChestWaitTime > 0) {
        other.NormalChestWaitTime -= 1;
    }
}

// Both ends of the window are inclusive, so a begin time of 101 fits the window 100 to 101 and
// also 101 to 102; IsBeginNoticed stops the second notice. An event that has already ended by iCur
// gets no begin notice.
bool TimeController::IsEventBeginNeedNotice(int iLast, int iCur, const EventDataInfo* iEvent) {
    return iEvent != nullptr && !iEvent->IsBeginNoticed && iLast <= iEvent->BeginTime &&
           iEvent->BeginTime <= iCur && iEvent->EndTime >= iCur;
}

bool TimeController::IsEventEndNeedNotice(int iLast, int iCur, const EventDataInfo* iEvent) {
    return iEvent != nullptr && !iEvent->IsEndNoticed && iLast <= iEvent->EndTime &&
           iEvent->EndTime <= iCur;
}

void TimeController::CheckEventsTime() {
    const int now = static_cast<int>(TimeUtil::GetTimeStamp(true));
    // The first check only sets the starting point and returns below, so times that passed before
    // it are not announced.
    if (_lastEventCheckTime == -1) {
        _lastEventCheckTime = now;
    }
    const int cur = now;
    if (cur == _lastEventCheckTime) {
        return;
    }
    PlayerDataInfo& player = GameDataManager::Instance().GetGameData().playerInfo;
    const int last = _lastEventCheckTime;
    for (auto& [key, event] : player.GetValidEventDatas()) {
        // The helper also rejects a null event, which is why the branch may use the pointer
        // directly.
        if (IsEventBeginNeedNotice(last, cur, event)) {
            EventListenerManager::Instance().Trigger(ListenerType::OnEventBegin, {key});
            event->IsBeginNoticed = true;
            break;
        }
        if (IsEventEndNeedNotice(last, cur, event)) {
            EventListenerManager::Instance().Trigger(ListenerType::OnEventEnd, {key});
            // The flag also guards the reward: a later window that touches the same end time does
            // not send it twice.
            event->IsEndNoticed = true;
            event->SendRankReward();
            break;
        }
    }
    _lastEventCheckTime = now;
}

}  // namespace hx
