// The game's one-second clock. GameController calls GameUpdate every frame once the save is
// loaded; frame times add up and, once a whole second has passed while the clock runs, one tick
// runs its duties in a fixed order: shop-ad timer, offline stamp, workers' rest, supervisor
// boost, friends' data refresh, explore tickets, play-time counters (minute save, analytics,
// rank refresh), chest wait and the timed events' begin and end notices. At most one tick runs
// per frame: a long frame counts as one second. Paused while a house loads and while the
// application is in the background; created paused.
#pragma once

#include <memory>
#include <string>

#include "core/ClassExtension.h"

namespace hx {

class EventDataInfo;

class TimeController : public ClassExtension {
  public:
    static TimeController& Instance();
    // A new clock, paused (tests).
    static void ResetInstance();

    bool Pause() const { return bPause; }
    void Pause(bool iPause) { bPause = iPause; }

    void GameUpdate(float iDeltaTime);
    // Whole minutes of running clock as decimal text.
    std::string getCurSessionMinute() const { return std::to_string(sessionTime / 60); }
    int SessionTime() const { return sessionTime; }
    float ShopInterval() const { return shopInterval; }

    static bool IsEventBeginNeedNotice(int iLast, int iCur, const EventDataInfo* iEvent);
    static bool IsEventEndNeedNotice(int iLast, int iCur, const EventDataInfo* iEvent);

  private:
    void UpdateShopAD(float iFrameTime);
    void UpdateOfflineTime();
    void UpdateWorkRestTime();
    void UpdateSupervisorBuffTime();
    void UpdateFakeFriendOptInfo();
    void RecoverExploreTicket();
    void UploadEvent();
    void UpdateNormalChestWaitTime();
    void CheckEventsTime();

    float timeStep = 0.0f;
    int workerTimeStep = 0;
    float shopInterval = 0.0f;
    bool bPause = true;
    int sessionTime = 0;
    int rankIntervalTime = 0;
    int fakeFriendIntervalTime = 0;
    int _lastEventCheckTime = -1;

    static std::unique_ptr<TimeController> mInstance;
};

}  // namespace hx
