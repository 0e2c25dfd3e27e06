// Newbie and daily missions as far as the HUD's mission button needs them, over the saved
// records (OtherDataInfo.TaskInfo) and the mission sheet: the mission on offer, the day's
// missions, progress, completion and claims. Newbie missions have ids below 2000 and are offered
// one at a time in sheet order until all are claimed; daily missions (2000 and above), three at
// a time, start afresh every local calendar day. Claims are recorded here; counting progress
// from the bus events comes with the missions' own issue.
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

    static TaskManager& Instance();
    static void ResetInstance();

    // The clock (Unix seconds) and the random draw of a pool index in [0, n); tests set them.
    void SetClock(std::function<std::int64_t()> iNow);
    void SetDraw(std::function<std::size_t(std::size_t)> iDraw);

    // A record exists and its progress reached its target.
    bool isTaskComplete(int iId) const;
    // A record exists and it was claimed today.
    bool isTaskClamed(int iId) const;
    // The record's progress, 0 without one.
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

    const std::vector<Row>& CurTaskInfos() const { return curTaskInfos; }

  private:
    TaskManager();
    std::int64_t Now() const;
    const TaskData* Record(int iId) const;

    std::vector<Row> curTaskInfos;
    std::function<std::int64_t()> _now;
    std::function<std::size_t(std::size_t)> _draw;
    static std::unique_ptr<TaskManager> instance_;
};

}  // namespace hx
