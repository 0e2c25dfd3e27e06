/*
 * Keeps running tasks in a table by id and updates them once per Update. Run queues a task, makes
 * it current on its worker and executes it at once; the next Update files it, and only then does
 * it begin to receive updates. When a task ends, CompletionLeadsOn takes it out and tells the
 * caller whether a follow-up may start. Taking a worker away goes through RemoveTaskByWorker,
 * which also frees its workshop place and lets NotifyNextWorker pull another worker forward.
 */
#include "tasks/TaskManagerBase.h"

#include <algorithm>
#include <unordered_set>

#include "engine/scene/GameObject.h"
#include "workers/WorkersFactory.h"

namespace hx {

namespace {

// The key by which workers are compared here; 0 stands for no worker or a worker without a scene
// object.
std::int64_t ObjectId(const IWorker* iWorker) {
    return iWorker != nullptr && iWorker->Self() != nullptr ? iWorker->Self()->InstanceId() : 0;
}

std::string NameOf(const IWorker* iWorker) {
    return iWorker != nullptr && iWorker->Self() != nullptr ? iWorker->Self()->Name()
                                                            : std::string();
}

}  // namespace

void TaskManagerBase::Update() {
    // Additions are filed before removals are handled, so an id that was queued for removal while
    // its task still waited in _addQueue is now found in the table.
    while (!_addQueue.empty()) {
        std::shared_ptr<ITask> task = std::move(_addQueue.front());
        _addQueue.pop_front();
        if (task != nullptr) {
            Tasks[task->ID()] = std::move(task);
        }
    }
    while (!_removeQueue.empty()) {
        const int id = _removeQueue.front();
        _removeQueue.pop_front();
        RemoveTask(id);
    }
    if (!_onRemoveTaskCompleted.empty()) {
        // Every release of the last frame finishes, each once; callbacks may queue new ones.
        std::vector<OnRemoveTaskCompleted> pending = std::move(_onRemoveTaskCompleted);
        // A moved-from vector has no guaranteed content, so it is cleared before callbacks can
        // push to it.
        _onRemoveTaskCompleted.clear();
        for (OnRemoveTaskCompleted& callback : pending) {
            if (callback) {
                callback();
            }
        }
    }
    // The pass walks a copy, since an update may erase entries from Tasks. If task 1 removes task
    // 2 during its own update, the copy still holds 2, but the lookup below fails and 2 is
    // skipped. Comparing the pointer as well skips a task whose id now belongs to another one.
    _updatePass.assign(Tasks.begin(), Tasks.end());
    for (auto& [id, task] : _updatePass) {
        auto it = Tasks.find(id);
        if (task != nullptr && it != Tasks.end() && it->second == task) {
            task->Update();
        }
    }
    // Drops the extra references now, so that tasks removed during the pass are not held until the
    // next frame.
    _updatePass.clear();
}

void TaskManagerBase::AddTask(std::shared_ptr<ITask> iTask) {
    if (iTask != nullptr) {
        _addQueue.push_back(std::move(iTask));
    }
}

// A filed task is erased and released right here, not at the next update. Only a task still in
// _addQueue has its id queued; an id found in neither place is ignored.
void TaskManagerBase::RemoveTask(int iTaskId) {
    auto it = Tasks.find(iTaskId);
    if (it == Tasks.end()) {
        // Not filed yet: the id is queued and removed once the task is in the table.
        const bool queued =
            std::any_of(_addQueue.begin(), _addQueue.end(),
                        [iTaskId](const auto& t) { return t != nullptr && t->ID() == iTaskId; });
        if (queued) {
            _removeQueue.push_back(iTaskId);
        }
        return;
    }
    // The task leaves the table before Release runs, so code reached from Release no longer finds
    // it there.
    std::shared_ptr<ITask> task = std::move(it->second);
    Tasks.erase(it);
    if (task != nullptr) {
        task->Release();
    }
}

// Tasks still waiting in _addQueue are not covered: the next update files them and they go on
// running.
void TaskManagerBase::RemoveAllTasks() {
    for (const auto& [id, task] : Tasks) {
        _removeQueue.push_back(id);
    }
}

// Everything is moved into locals before the first Release, so code reached from a release meets
// empty containers and cannot disturb these loops. Waiting removal callbacks are dropped without
// being run.
void TaskManagerBase::ClearNow() {
    std::map<int, std::shared_ptr<ITask>> tasks = std::move(Tasks);
    Tasks.clear();
    std::deque<std::shared_ptr<ITask>> queued = std::move(_addQueue);
    _addQueue.clear();
    _removeQueue.clear();
    _onRemoveTaskCompleted.clear();
    for (auto& [id, task] : tasks) {
        if (task != nullptr) {
            task->Release();
        }
    }
    for (auto& task : queued) {
        if (task != nullptr) {
            task->Release();
        }
    }
}

bool TaskManagerBase::CompletionLeadsOn(IWorker* iWorker, TaskDataBase* iData, int iId) {
    const WorkTaskType type = iData != nullptr ? iData->WorkTaskType : WorkTaskType::Unknow;
    I("OnTaskCompleted():{0} TaskID:{1} TaskType:{2}", NameOf(iWorker), iId,
      WorkTaskTypeName(type));
    // The ended task is removed before any check, so it goes away even when there is no worker or
    // data and the answer is false.
    RemoveTask(iId);
    if (iWorker == nullptr || iData == nullptr) {
        return false;
    }
    const std::shared_ptr<ITask> current = iWorker->CurTask();
    if (current == nullptr || current->Interrupted()) {
        return false;
    }
    // A task left behind by a newer one (the worker was interrupted and given a new task) must
    // not start a second chain for the same worker.
    if (current->ID() != iId) {
        // Example: a worker left task 4 and now has task 7. When the end of 4 arrives, 7 differs
        // from 4, so the hook is told and nothing follows. An interrupted current task has already
        // returned above, without the hook.
        OnSupersededTaskEnded(iWorker, *iData, *current);
        return false;
    }
    return true;
}

bool TaskManagerBase::Run(IWorker* iWorker, const std::shared_ptr<ITask>& iTask,
                          const char* iFailure, bool iMarkWorking) {
    if (iWorker == nullptr || iTask == nullptr) {
        if (iFailure != nullptr) {
            E(iFailure);
        }
        return false;
    }
    // Queueing and CurTask must both come before Execute, because a task may finish inside that
    // call. RemoveTask then finds it in _addQueue and queues its id, and CompletionLeadsOn sees it
    // as the worker's current task.
    AddTask(iTask);
    if (iMarkWorking) {
        iWorker->Working(true);
    }
    iWorker->CurTask(iTask);
    iTask->Execute();
    return true;
}

// Also searches _addQueue, so a task is found between Run and the update that files it.
std::shared_ptr<ITask> TaskManagerBase::Find(int iId) const {
    if (auto it = Tasks.find(iId); it != Tasks.end()) {
        return it->second;
    }
    for (const auto& task : _addQueue) {
        if (task != nullptr && task->ID() == iId) {
            return task;
        }
    }
    return nullptr;
}

// Tasks are matched by scene object id, and those whose worker is already being released are
// skipped. The callback is queued even when iWorker is null, so a caller waiting for it is still
// answered.
void TaskManagerBase::RemoveTaskByWorker(IWorker* iWorker, OnRemoveTaskCompleted iOnCompleted) {
    if (iWorker != nullptr && iWorker->Self() != nullptr) {
        const std::int64_t target = ObjectId(iWorker);
        for (const auto& [id, task] : Tasks) {
            IWorker* w = task != nullptr ? task->Worker() : nullptr;
            if (w == nullptr || w->PrepareForRelease() || w->Self() == nullptr) {
                continue;
            }
            if (ObjectId(w) == target) {
                _removeQueue.push_back(id);
            }
        }
        if (iWorker->Type() == WorkerType::Normal) {
            if (const std::shared_ptr<ITask> cur = iWorker->CurTask()) {
                if (const std::shared_ptr<WorkShop> shop = cur->WorkShop()) {
                    const int pos = cur->PosIndex();
                    // Leaving comes first: NotifyNextWorker gives up while the place still holds a
                    // counted worker, and the one going away must not be that worker.
                    shop->Leave(pos, iWorker);
                    // Only a free place at the head of the queue calls the next worker up.
                    if (shop->IsAtMaxPos(pos)) {
                        NotifyNextWorker(iWorker, iWorker->TaskType(), pos, shop);
                    }
                }
            }
        }
    }
    _onRemoveTaskCompleted.push_back(std::move(iOnCompleted));
}

void TaskManagerBase::Assignment(WorkerType iPlayRole) {
    // A worker that TakePosition leaves idle is offered once, not again and again.
    std::unordered_set<std::int64_t> offered;
    while (IWorker* worker =
               WorkersFactory::Instance().GetNextIdlesWorkerByType(iPlayRole, offered)) {
        offered.insert(ObjectId(worker));
        TakePosition(worker, true);
    }
}

// Example: place 3 was left, 2 is empty and 1 is occupied. GetPrevPoint returns point 1, and its
// first suitable worker is sent to 3. If place 3 is still occupied, the returned point is 3 itself
// and nobody moves.
void TaskManagerBase::NotifyNextWorker(IWorker* iNotifier, WorkStage iCurStage, int iDestPosIndex,
                                       const std::shared_ptr<WorkShop>& iDestWorkShop) {
    if (iDestWorkShop == nullptr) {
        return;
    }
    WorkPoint* prev = iDestWorkShop->GetPrevPoint(iNotifier, iDestPosIndex);
    if (prev == nullptr || prev->Index == iDestPosIndex) {
        return;
    }
    IWorker* mover = nullptr;
    std::int64_t moverKey = 0;
    // The first match in registration order wins. Destroyed workers, other roles and tasks of
    // other types are passed over, and when nobody here fits, points further back are not tried.
    for (const auto& [key, handle] : prev->Workers) {
        auto* w = dynamic_cast<IWorker*>(handle.Get());
        if (w == nullptr || w->GetPlayRole() != PlayRole) {
            continue;
        }
        const std::shared_ptr<ITask> task = w->CurTask();
        if (task == nullptr) {
            continue;
        }
        const WorkTaskType type = task->Type();
        if (type == WorkTaskType::TakePosition || type == WorkTaskType::EnterStartWorkShop ||
            type == WorkTaskType::EnterEndWorkShop) {
            mover = w;
            moverKey = key;
            break;
        }
    }
    if (mover == nullptr) {
        return;
    }
    const int prevIndex = prev->Index;
    const std::shared_ptr<ITask> task = mover->CurTask();
    // A mover already under way keeps its task: the target index changes and it is registered at
    // the destination at once. Only the two enter tasks also get the extra path, which starts with
    // the position of the task's current index. A standing mover gets a new task through
    // EnterStartWorkShop instead.
    if (mover->Running()) {
        const std::shared_ptr<WorkShop> shop = task->WorkShop();
        if (shop != nullptr) {
            std::deque<glm::vec3> way = shop->GetEnterWayToDestPos(iDestPosIndex, task->PosIndex());
            if (task->Type() == WorkTaskType::EnterStartWorkShop ||
                task->Type() == WorkTaskType::EnterEndWorkShop) {
                if (auto enter = std::dynamic_pointer_cast<EnterWorkShopTask>(task)) {
                    enter->AppendNewMoveWay(std::move(way));
                }
            }
            task->UpdatePosIndex(task->PosIndex(), iDestPosIndex);
            if (WorkPoint* dest = shop->GetPointByPosIndex(iDestPosIndex)) {
                dest->Enter(mover);
            }
        }
    } else {
        EnterStartWorkShop(mover, iCurStage, prevIndex);
    }
    // Erased by key, since the worker list may have changed since the search. Without this the
    // mover would still count at the place it left.
    std::erase_if(prev->Workers, [moverKey](const auto& e) { return e.first == moverKey; });
    I("NotifyNextWorker():{0} -> {1}({2} -> {3})", NameOf(iNotifier), NameOf(mover), prevIndex,
      iDestPosIndex);
}

// Only builds the task; it is neither queued nor started until it is passed to Run. A null way
// yields null, which Run reports as a failure.
std::shared_ptr<MoveTask<>> TaskManagerBase::CreateMoveTask(IWorker* iWorker, WorkStage iStage,
                                                            WorkTaskType iTaskType,
                                                            const std::shared_ptr<MoveWay>& iWay) {
    if (iWay == nullptr) {
        return nullptr;
    }
    auto data = std::make_shared<MoveTaskDataBase>();
    data->TurnSpeed = 10.0f;
    data->WorkTaskType = iTaskType;
    data->CurStage = iStage;
    data->Way = iWay;
    data->LastPosIndex = iWay->LastPosIndex;
    data->PosIndex = iWay->PosIndex;
    data->WorkShop = iWay->WorkShop;
    return Make<MoveTask<>>(iWorker, data);
}

// Follows the same contract as CreateMoveTask: null without a way, and Run has to start the
// result.
std::shared_ptr<ReturnTask> TaskManagerBase::CreateReturnTask(IWorker* iWorker, WorkStage iCurStage,
                                                              const std::shared_ptr<MoveWay>& iWay,
                                                              int iCurBlockIndex) {
    if (iWay == nullptr) {
        return nullptr;
    }
    auto data = std::make_shared<ReturnTaskData>();
    data->WorkTaskType = WorkTaskType::Return;
    data->CurStage = iCurStage;
    data->BlockIndex = iCurBlockIndex;
    data->PosIndex = iWay->PosIndex;
    data->WorkShop = iWay->WorkShop;
    data->Way = iWay;
    return Make<ReturnTask>(iWorker, data);
}

}  // namespace hx
