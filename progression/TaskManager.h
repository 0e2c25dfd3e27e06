// Newbie and daily missions as far as the HUD's mission button needs them, over the saved
// records (OtherDataInfo.TaskInfo) and the mission sheet: the mission on offer, the day's
// missions, progress, completion and claims. Newbie missions have ids below 2000 and are offered
// one at a time in sheet order until all are claimed; daily missions (2000 and above), three at
// a time, start afresh every local calendar day. Progress is counted from the bus events of the
// player's actions, only for the missions on offer; claims are recorded here.
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "core/ClassExtension.h"
#include "data/config/EntityData_MissionCfg.h"
#include "data/save/TaskData.h"

namespace hx {

class TaskManager : public ClassExtension {
  public:
    using Row = std::shared_ptr<EntityData_MissionCfg>;
    static constexpr int kFirstDailyId = 2000;
    static constexpr std::size_t kDailyCount = 3;

    // The mission kinds (the sheet's Type).
    enum ETaskType : int {
        STEP_BUILD = 0,
        UNLOCK_WORKER = 1,
        MERGE_COUNT = 2,
        SHOP_PURCHASE = 3,
        FARMER_CLAIM = 4,
        WATCH_VIDEO = 5,
        VISITOR_CLAIM = 6,
        BUILD_COUNT = 7,
        EXPLORE_COUNT = 8,
        SHARE_COUNT = 9,
        STOOL_COUNT = 10,
        WATERING_COUNT = 11,
        CHANGE_ORNAMENT = 12,
    };
    // Kinds whose progress is the player's state (1 or the target when reached, else 0) rather
    // than a count.
    static bool IsStateKind(int iType);

    static TaskManager& Instance();
    static void ResetInstance();

    // The clock (Unix seconds) and the random draw of a pool index in [0, n); tests set them.
    void SetClock(std::function<std::int64_t()> iNow);
    void SetDraw(std::function<std::size_t(std::size_t)> iDraw);

    // A record exists and its progress reached its target.
    bool isTaskComplete(int iId) const;
    // A record exists and it was claimed today (a claim time ahead of the clock counts as
    // today's).
    bool isTaskClamed(int iId) const;
    // Complete and not yet claimed: today for a daily mission, ever for a newbie one.
    bool CanClaim(int iId) const;
    // The record's progress, 0 without one, never above its target.
    int getTaskProgress(int iId) const;
    // The newbie mission on offer (a record is made for a new one), none once all are claimed.
    Row getNewbieTask();
    // Today's daily missions: those on offer and not claimed, then new draws from the missions
    // not yet drawn today, then the ones claimed today, up to three.
    std::vector<Row> getDailyTask();
    // Daily rows in sheet order without a record made today.
    std::vector<Row> getUnCompleteTasks() const;
    // Daily records made and claimed today, latest claim first.
    std::vector<TaskData> getDailyCompleteTasks() const;
    // A new record of the row (progress 0, made now), stored by saveNewTaskInfo.
    void createTaskData(const EntityData_MissionCfg& iRow);
    void saveNewTaskInfo(const TaskData& iTask);
    // Records the claim of the mission (its completion time is now) and raises
    // "OnTaskComplete"; nothing without a record.
    void completeTask(int iId);
    // Counts one occurrence of the kind for the missions on offer: a count kind adds one up to
    // its target and raises "OnTaskProgress"; a state kind takes the state's value. A mission
    // that reached its target and is not claimed raises "OnTaskReach" and logs
    // "mission_finish", on every trigger until it is claimed.
    void taskTrigger(int iType);
    // Re-evaluates the missions on offer of a state kind; count kinds are left alone.
    void checkTaskStatus(int iType);

    const std::vector<Row>& CurTaskInfos() const { return curTaskInfos; }

  private:
    TaskManager();
    ~TaskManager() override;
    friend std::default_delete<TaskManager>;
    std::int64_t Now() const;
    // The usable record of the id: none for a record never filled (id or type -1) or filed
    // under another id.
    const TaskData* Record(int iId) const;
    TaskData* Record(int iId);
    bool ClaimedToday(const TaskData& iTask) const;
    bool Claimed(const TaskData& iTask) const;
    void RegisterCounting();
    // Evaluates the state kinds of the missions just put on offer.
    void TriggerStateKinds();

    std::vector<Row> curTaskInfos;
    std::function<std::int64_t()> _now;
    std::function<std::size_t(std::size_t)> _draw;
    static std::unique_ptr<TaskManager> instance_;
};

}  // namespace hx
