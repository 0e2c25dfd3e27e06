#include "progression/TaskManager.h"

#include <algorithm>
#include <random>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/TimeUtil.h"
#include "data/config/EntityData_MissionCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"

namespace hx {

std::unique_ptr<TaskManager> TaskManager::instance_;

namespace {

std::map<int, TaskData>* Records() {
    GameData* data = GameDataManager::Instance().FindGameData();
    return data != nullptr ? &data->otherInfo.TaskInfo : nullptr;
}

}  // namespace

TaskManager::TaskManager() = default;

TaskManager& TaskManager::Instance() {
    if (!instance_) {
        instance_.reset(new TaskManager());
    }
    return *instance_;
}

void TaskManager::ResetInstance() {
    instance_.reset();
}

void TaskManager::SetClock(std::function<std::int64_t()> iNow) {
    _now = std::move(iNow);
}

void TaskManager::SetDraw(std::function<std::size_t(std::size_t)> iDraw) {
    _draw = std::move(iDraw);
}

std::int64_t TaskManager::Now() const {
    return _now ? _now() : TimeUtil::GetTimeStamp(true);
}

const TaskData* TaskManager::Record(int iId) const {
    const std::map<int, TaskData>* records = Records();
    if (records == nullptr) {
        return nullptr;
    }
    auto it = records->find(iId);
    return it != records->end() ? &it->second : nullptr;
}

bool TaskManager::isTaskComplete(int iId) const {
    const TaskData* task = Record(iId);
    return task != nullptr && task->curProgress >= task->totalProgress;
}

bool TaskManager::isTaskClamed(int iId) const {
    const TaskData* task = Record(iId);
    return task != nullptr && task->completeTime > 0 &&
           TimeUtil::isOneDay(task->completeTime, Now());
}

int TaskManager::getTaskProgress(int iId) const {
    const TaskData* task = Record(iId);
    return task != nullptr ? task->curProgress : 0;
}

void TaskManager::saveNewTaskInfo(const TaskData& iTask) {
    if (std::map<int, TaskData>* records = Records()) {
        (*records)[iTask.id] = iTask;
    }
}

void TaskManager::completeTask(int iId) {
    std::map<int, TaskData>* records = Records();
    TaskData* task = nullptr;
    if (records != nullptr) {
        auto it = records->find(iId);
        task = it != records->end() ? &it->second : nullptr;
    }
    if (task == nullptr) {
        E("completeTask():no record of mission {0}", iId);
        return;
    }
    task->completeTime = static_cast<int>(Now());
    EventListenerManager::Instance().Trigger(ListenerType::OnTaskComplete);
}

void TaskManager::createTaskData(const EntityData_MissionCfg& iRow) {
    TaskData task;
    task.id = iRow.ID;
    task.type = iRow.Type;
    task.targetId = iRow.TargetID;
    task.totalProgress = iRow.Progress;
    task.curProgress = 0;
    task.completeTime = 0;
    task.createTime = static_cast<int>(Now());
    saveNewTaskInfo(task);
}

TaskManager::Row TaskManager::getNewbieTask() {
    auto unclaimed = [this](int id) {
        const TaskData* task = Record(id);
        return task == nullptr || task->completeTime < 1;
    };
    if (curTaskInfos.size() == 1 && curTaskInfos[0] != nullptr &&
        curTaskInfos[0]->ID < kFirstDailyId && unclaimed(curTaskInfos[0]->ID)) {
        return curTaskInfos[0];
    }
    const auto& sheet = EntityData_MissionCfgMgr::Instance();
    if (curTaskInfos.size() != 1) {
        if (const std::map<int, TaskData>* records = Records()) {
            for (const auto& [id, task] : *records) {
                Row row = sheet.GetDataByID(id);
                if (id < kFirstDailyId && task.completeTime < 1 && row != nullptr) {
                    curTaskInfos = {row};
                    return row;
                }
            }
        }
    }
    for (const auto& [id, row] : sheet.Dict()) {
        if (row == nullptr || id >= kFirstDailyId || !unclaimed(id)) {
            continue;
        }
        createTaskData(*row);
        curTaskInfos = {row};
        return row;
    }
    return nullptr;
}

std::vector<TaskManager::Row> TaskManager::getUnCompleteTasks() const {
    std::vector<Row> pool;
    const std::int64_t now = Now();
    for (const auto& [id, row] : EntityData_MissionCfgMgr::Instance().Dict()) {
        if (row == nullptr || id < kFirstDailyId) {
            continue;
        }
        const TaskData* task = Record(id);
        if (task == nullptr || !TimeUtil::isOneDay(task->createTime, now)) {
            pool.push_back(row);
        }
    }
    return pool;
}

std::vector<TaskData> TaskManager::getDailyCompleteTasks() const {
    std::vector<TaskData> done;
    const std::int64_t now = Now();
    if (const std::map<int, TaskData>* records = Records()) {
        for (const auto& [id, task] : *records) {
            if (id >= kFirstDailyId && TimeUtil::isOneDay(task.createTime, now) &&
                task.completeTime > 0 && TimeUtil::isOneDay(task.completeTime, now)) {
                done.push_back(task);
            }
        }
    }
    std::stable_sort(done.begin(), done.end(), [](const TaskData& a, const TaskData& b) {
        return a.completeTime > b.completeTime;
    });
    return done;
}

std::vector<TaskManager::Row> TaskManager::getDailyTask() {
    const auto& sheet = EntityData_MissionCfgMgr::Instance();
    const std::int64_t now = Now();
    std::vector<Row> offer;
    std::vector<Row> pool = getUnCompleteTasks();
    const std::vector<TaskData> claimed = getDailyCompleteTasks();
    auto offered = [&offer](int id) {
        return std::any_of(offer.begin(), offer.end(),
                           [id](const Row& r) { return r != nullptr && r->ID == id; });
    };
    if (curTaskInfos.size() == kDailyCount) {
        for (const Row& row : curTaskInfos) {
            const TaskData* task = row != nullptr ? Record(row->ID) : nullptr;
            if (task != nullptr && task->completeTime < 1) {
                offer.push_back(row);
            }
        }
    } else if (const std::map<int, TaskData>* records = Records()) {
        for (const auto& [id, task] : *records) {
            if (offer.size() >= kDailyCount) {
                break;
            }
            Row row = sheet.GetDataByID(id);
            if (row != nullptr && id >= kFirstDailyId && TimeUtil::isOneDay(task.createTime, now) &&
                !(task.completeTime > 0 && TimeUtil::isOneDay(task.completeTime, now))) {
                offer.push_back(row);
            }
        }
    }
    while (offer.size() < kDailyCount && !pool.empty()) {
        std::size_t index = 0;
        if (_draw) {
            index = std::min(_draw(pool.size()), pool.size() - 1);
        } else {
            static std::mt19937 engine{std::random_device{}()};
            index = std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(engine);
        }
        createTaskData(*pool[index]);
        offer.push_back(pool[index]);
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    for (const TaskData& task : claimed) {
        if (offer.size() >= kDailyCount) {
            break;
        }
        Row row = sheet.GetDataByID(task.id);
        if (row != nullptr && !offered(task.id)) {
            offer.push_back(row);
        }
    }
    curTaskInfos = offer;
    return offer;
}

}  // namespace hx
