/*
 * Keeps the missions on offer in curTaskInfos and their progress and claim times in the saved
 * TaskInfo records. Bus events reach taskTrigger(), which updates just the records of offered
 * missions and announces those that are complete and unclaimed. getNewbieTask() and getDailyTask()
 * choose the offer and share that one list, telling each other's contents apart by its size, 1 or
 * 3. Both set the list before evaluating state kinds, because taskTrigger() looks nowhere else.
 * Records are looked up afresh on each call, so no pointer to one is kept between calls.
 */
#include "progression/TaskManager.h"

#include <algorithm>
#include <random>

#include "core/EventListenerManager.h"
#include "core/ListenerType.h"
#include "core/TimeUtil.h"
#include "data/config/EntityData_MissionCfgMgr.h"
#include "data/save/GameData.h"
#include "data/save/GameDataManager.h"
#include "platform/QelSdk.h"
#include "progression/ArchivementMgr.h"

namespace hx {

std::unique_ptr<TaskManager> TaskManager::instance_;

namespace {

// Null while no game data is loaded. The callers treat that as having no records, so queries
// answer false, 0 or empty.
std::map<int, TaskData>* Records() {
    GameData* data = GameDataManager::Instance().FindGameData();
    return data != nullptr ? &data->otherInfo.TaskInfo : nullptr;
}

}  // namespace

// Must agree with the cases of taskTrigger() and the list in TriggerStateKinds(). A count kind
// added here would gain one on every checkTaskStatus() call, since its trigger adds rather than
// evaluates.
bool TaskManager::IsStateKind(int iType) {
    return iType == STEP_BUILD || iType == UNLOCK_WORKER || iType == STOOL_COUNT;
}

TaskManager::TaskManager() {
    RegisterCounting();
}

// The bus may be gone already at exit: the listeners are removed by ResetInstance.
TaskManager::~TaskManager() = default;

void TaskManager::RegisterCounting() {
    EventListenerManager& bus = EventListenerManager::Instance();
    // Subscribes one event to several kinds. The inner lambda copies the kinds because it outlives
    // this call, and it captures this, which is why ResetInstance() has to remove the listeners.
    auto count = [this](std::string_view iEvent, std::vector<int> iKinds) {
        EventListenerManager::Instance().AddEventListener(iEvent, this, [this, iKinds] {
            for (int kind : iKinds) {
                taskTrigger(kind);
            }
        });
    };
    // A finished step feeds two kinds: STEP_BUILD re-reads how far building has come, BUILD_COUNT
    // adds one.
    count(ListenerType::OnStepFinished, {STEP_BUILD, BUILD_COUNT});
    count(ListenerType::OnUpdateMaxItem, {UNLOCK_WORKER});
    count(ListenerType::OnMergeItem, {MERGE_COUNT});
    count(ListenerType::OnShopPurchase, {SHOP_PURCHASE});
    count(ListenerType::OnHarvestFarm, {FARMER_CLAIM});
    count(ListenerType::OnHarvestTour, {FARMER_CLAIM});
    count(ListenerType::OnHarvestFish, {FARMER_CLAIM});
    count(ListenerType::OnWatchVideo, {WATCH_VIDEO});
    count(ListenerType::OnExploreFinish, {EXPLORE_COUNT});
    count(ListenerType::OnShareFinish, {SHARE_COUNT});
    // Has its own listener because the saved flag must be set before the trigger, which takes the
    // mission's progress from that flag.
    bus.AddEventListener(ListenerType::OnStealFriend, this, [this] {
        if (GameData* data = GameDataManager::Instance().FindGameData()) {
            data->otherInfo.IsStoolFriend = true;
        }
        taskTrigger(STOOL_COUNT);
    });
    count(ListenerType::OnWateringFriend, {WATERING_COUNT});
    count(ListenerType::OnSelectOrnamentItem, {CHANGE_ORNAMENT});
}

// Created on first use, and the constructor subscribes to the bus, so actions are counted only
// from the first call on.
TaskManager& TaskManager::Instance() {
    if (!instance_) {
        instance_.reset(new TaskManager());
    }
    return *instance_;
}

// The order matters: once the instance is deleted, a listener still on the bus would call into
// freed memory.
void TaskManager::ResetInstance() {
    if (instance_) {
        EventListenerManager::Instance().RemoveEventListener(instance_.get());
    }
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

// The single gate to a record: callers never see one that is unfilled or filed under another id,
// and treat it like a missing one. getNewbieTask() and getDailyTask() then replace it with a new
// record.
TaskData* TaskManager::Record(int iId) {
    std::map<int, TaskData>* records = Records();
    if (records == nullptr) {
        return nullptr;
    }
    auto it = records->find(iId);
    if (it == records->end() || it->second.id != iId || it->second.type == -1) {
        return nullptr;
    }
    return &it->second;
}

const TaskData* TaskManager::Record(int iId) const {
    return const_cast<TaskManager*>(this)->Record(iId);
}

// Zero in completeTime means not claimed.
bool TaskManager::ClaimedToday(const TaskData& iTask) const {
    // A claim time ahead of the clock (the clock was set back) still counts as today's claim,
    // so the reward is not paid again.
    const std::int64_t now = Now();
    return iTask.completeTime > 0 &&
           (iTask.completeTime > now || TimeUtil::isOneDay(iTask.completeTime, now));
}

// A newbie mission is paid once for good; a daily one counts as claimed only for the day of its
// claim time. Id 1999 falls under the first rule, 2000 under the second.
bool TaskManager::Claimed(const TaskData& iTask) const {
    return iTask.id < kFirstDailyId ? iTask.completeTime > 0 : ClaimedToday(iTask);
}

bool TaskManager::isTaskComplete(int iId) const {
    const TaskData* task = Record(iId);
    return task != nullptr && task->curProgress >= task->totalProgress;
}

// Uses the daily rule for newbie missions too, so one claimed yesterday answers false here
// although CanClaim() still refuses it.
bool TaskManager::isTaskClamed(int iId) const {
    const TaskData* task = Record(iId);
    return task != nullptr && ClaimedToday(*task);
}

bool TaskManager::CanClaim(int iId) const {
    const TaskData* task = Record(iId);
    return task != nullptr && task->curProgress >= task->totalProgress && !Claimed(*task);
}

int TaskManager::getTaskProgress(int iId) const {
    const TaskData* task = Record(iId);
    if (task == nullptr) {
        return 0;
    }
    // A stored count above its target shows as the target.
    return task->totalProgress > 0 ? std::min(task->curProgress, task->totalProgress)
                                   : task->curProgress;
}

// Evaluates each offered mission of the kind, then announces it if it is complete and unclaimed.
// State kinds overwrite the progress, so it can also fall back to 0; count kinds only climb, from
// 4 of 5 to 5 and then stay there.
void TaskManager::taskTrigger(int iType) {
    GameData* data = GameDataManager::Instance().FindGameData();
    if (data == nullptr) {
        return;
    }
    // The offer may change from a listener of the events raised below.
    const std::vector<Row> offer = curTaskInfos;
    for (const Row& row : offer) {
        TaskData* task = row != nullptr && row->Type == iType ? Record(row->ID) : nullptr;
        if (task == nullptr) {
            continue;
        }
        switch (iType) {
            case STEP_BUILD:
                task->curProgress = ArchivementMgr::GetPreviousAchiveId() >= row->TargetID ? 1 : 0;
                break;
            case UNLOCK_WORKER:
                task->curProgress = data->playerInfo.MaxItemId() >= row->TargetID ? 1 : 0;
                break;
            case STOOL_COUNT:
                task->curProgress = data->otherInfo.IsStoolFriend ? task->totalProgress : 0;
                break;
            default:
                task->curProgress = std::min(task->curProgress + 1, task->totalProgress);
                EventListenerManager::Instance().Trigger(ListenerType::OnTaskProgress);
                break;
        }
        // Looked up again because a listener of OnTaskProgress may have claimed the mission or
        // changed the records in the meantime.
        task = Record(row->ID);
        if (task != nullptr && task->curProgress >= task->totalProgress && !Claimed(*task)) {
            EventListenerManager::Instance().Trigger(ListenerType::OnTaskReach);
            QelSdkEvent payload;
            payload.type = std::to_string(row->ID);
            QelSdk::logEvent("mission_finish", payload);
        }
    }
}

void TaskManager::checkTaskStatus(int iType) {
    if (IsStateKind(iType)) {
        taskTrigger(iType);
    }
}

// State kinds may already be fulfilled when a mission is offered, with no further event to come,
// so they are evaluated at once. This can raise OnTaskReach in the middle of a getter call.
void TaskManager::TriggerStateKinds() {
    for (int kind : {STEP_BUILD, UNLOCK_WORKER, STOOL_COUNT}) {
        // Tested anew for each kind, since a listener of the previous trigger may have changed the
        // offer.
        const bool offered =
            std::any_of(curTaskInfos.begin(), curTaskInfos.end(),
                        [kind](const Row& r) { return r != nullptr && r->Type == kind; });
        if (offered) {
            taskTrigger(kind);
        }
    }
}

void TaskManager::saveNewTaskInfo(const TaskData& iTask) {
    if (std::map<int, TaskData>* records = Records()) {
        (*records)[iTask.id] = iTask;
    }
}

// Does not test progress or an earlier claim; callers ask CanClaim() first, as TaskItem::Claim()
// does. The claim time is written before the event so that listeners already see the mission as
// claimed.
void TaskManager::completeTask(int iId) {
    TaskData* task = Record(iId);
    if (task == nullptr) {
        E("completeTask():no record of mission {0}", iId);
        return;
    }
    task->completeTime = static_cast<int>(Now());
    EventListenerManager::Instance().Trigger(ListenerType::OnTaskComplete);
}

// Replaces any record of the same id, which is how a daily mission drawn again on a later day
// returns to progress 0 with a new creation time.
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

// Tries three sources in turn: the mission already on offer, an unclaimed saved record, then the
// first unclaimed sheet row. The first source returns without evaluating anything, so repeated
// calls raise no events while that mission is open.
TaskManager::Row TaskManager::getNewbieTask() {
    if (curTaskInfos.size() == 1 && curTaskInfos[0] != nullptr &&
        curTaskInfos[0]->ID < kFirstDailyId) {
        const TaskData* task = Record(curTaskInfos[0]->ID);
        if (task != nullptr && task->completeTime < 1) {
            return curTaskInfos[0];
        }
    }
    const auto& sheet = EntityData_MissionCfgMgr::Instance();
    // A list of any other size is empty or holds daily missions, so the newbie mission in progress
    // has to be found again from the records. With exactly one row the sheet walk below follows
    // directly.
    if (curTaskInfos.size() != 1) {
        if (const std::map<int, TaskData>* records = Records()) {
            for (const auto& [id, task] : *records) {
                Row row = sheet.GetDataByID(id);
                if (id < kFirstDailyId && task.completeTime < 1 && row != nullptr &&
                    Record(id) != nullptr) {
                    curTaskInfos = {row};
                    TriggerStateKinds();
                    return row;
                }
            }
        }
    }
    // With row 1 claimed and row 2 without a record, row 1 is skipped and row 2 gets a record and
    // becomes the offer. When all are claimed the result is null and curTaskInfos stays as it was.
    for (const auto& [id, row] : sheet.Dict()) {
        const TaskData* task = Record(id);
        if (row == nullptr || id >= kFirstDailyId || (task != nullptr && task->completeTime > 0)) {
            continue;
        }
        // An unclaimed record keeps its progress; a missing or unusable one is made anew.
        if (task == nullptr) {
            createTaskData(*row);
        }
        curTaskInfos = {row};
        TriggerStateKinds();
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
        // Tests the creation day, not the claim: a mission drawn today stays out of the pool
        // whether claimed or not, while yesterday's record does not keep its row out.
        if (task == nullptr || !TimeUtil::isOneDay(task->createTime, now)) {
            pool.push_back(row);
        }
    }
    return pool;
}

// Returns copies, so the list stays valid when getDailyTask() later writes new records.
std::vector<TaskData> TaskManager::getDailyCompleteTasks() const {
    std::vector<TaskData> done;
    const std::int64_t now = Now();
    if (const std::map<int, TaskData>* records = Records()) {
        for (const auto& [id, task] : *records) {
            if (id >= kFirstDailyId && Record(id) != nullptr &&
                TimeUtil::isOneDay(task.createTime, now) && ClaimedToday(task)) {
                done.push_back(task);
            }
        }
    }
    // Equal claim times keep the ascending id order of the map.
    std::stable_sort(done.begin(), done.end(), [](const TaskData& a, const TaskData& b) {
        return a.completeTime > b.completeTime;
    });
    return done;
}

// Fills up to three places in order: open missions, random draws, then missions claimed today.
// With three on offer and one just claimed, two stay and one is drawn; with an empty pool the
// claimed one comes back into the third place.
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
    // A full offer keeps its order and drops its claimed rows. Any other size, such as the empty
    // list after a start, is rebuilt from today's unclaimed records in id order.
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
            if (row != nullptr && id >= kFirstDailyId && Record(id) != nullptr &&
                TimeUtil::isOneDay(task.createTime, now) && !ClaimedToday(task)) {
                offer.push_back(row);
            }
        }
    }
    while (offer.size() < kDailyCount && !pool.empty()) {
        std::size_t index = 0;
        if (_draw) {
            // Clamps the supplied draw to the last index: 9 for a pool of 4 becomes 3. The loop
            // condition guarantees a pool that is not empty, so the subtraction cannot wrap.
            index = std::min(_draw(pool.size()), pool.size() - 1);
        } else {
            static std::mt19937 engine{std::random_device{}()};
            index = std::uniform_int_distribution<std::size_t>(0, pool.size() - 1)(engine);
        }
        createTaskData(*pool[index]);
        offer.push_back(pool[index]);
        // Removing the drawn row keeps it from being picked twice in one call.
        pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(index));
    }
    // Adds rows only when the pool ran out before the offer was full.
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
    TriggerStateKinds();
    return offer;
}

}  // namespace hx
