/*
 * Runs tasks one at a time from the front of a list: Execute and Update act on the head, and
 * MoveNextTask steps on without starting the new head, so Execute has to be called again. Forward
 * links own the tasks and backward links do not, so a task that was passed lives on only if
 * something else holds it. The tail is tracked apart from the head and stays set when the head
 * runs off the end.
 */
#include "tasks/TaskLinker.h"

namespace hx {

namespace {
int taskIDIndex = 0;
}  // namespace

int TaskLinker::NewTaskID() {
    return ++taskIDIndex;
}

void TaskLinker::ResetTaskIDs() {
    taskIDIndex = 0;
}

// Walks from the head instead of trusting _tailTask: after MoveNextTask has passed the last task
// the tail is still set but the head is null, and the new task then starts a fresh chain.
void TaskLinker::AddTask(const std::shared_ptr<ITask>& iTask) {
    if (iTask == nullptr) {
        return;
    }
    if (_headTask == nullptr) {
        _headTask = iTask;
        _tailTask = iTask;
        return;
    }
    std::shared_ptr<ITask> last = _headTask;
    while (last->NextTask() != nullptr) {
        last = last->NextTask();
    }
    last->NextTask(iTask);
    iTask->PreTask(last);
    _tailTask = iTask;
}

std::shared_ptr<ITask> TaskLinker::FindByID(int iTaskID) const {
    for (std::shared_ptr<ITask> t = _headTask; t != nullptr; t = t->NextTask()) {
        if (t->ID() == iTaskID) {
            return t;
        }
    }
    return nullptr;
}

void TaskLinker::InsertTaskBefore(int iTargetTaskID, const std::shared_ptr<ITask>& iNewTask,
                                  bool iAsHeadTask) {
    if (std::shared_ptr<ITask> target = FindByID(iTargetTaskID)) {
        InsertTaskBefore(target, iNewTask, iAsHeadTask);
    }
}

// Without a previous task the new one becomes the head whatever iAsHeadTask says. In mid-chain the
// flag decides: with 9 put before 3 in 1-2-3, false keeps 1 as head, while true starts at 9 and
// FindByID no longer reaches 1 and 2.
void TaskLinker::InsertTaskBefore(const std::shared_ptr<ITask>& iTagetTask,
                                  const std::shared_ptr<ITask>& iNewTask, bool iAsHeadTask) {
    if (iTagetTask == nullptr || iNewTask == nullptr) {
        return;
    }
    if (std::shared_ptr<ITask> previous = iTagetTask->PreTask()) {
        previous->NextTask(iNewTask);
        iNewTask->PreTask(previous);
    } else {
        _headTask = iNewTask;
    }
    iNewTask->NextTask(iTagetTask);
    iTagetTask->PreTask(iNewTask);
    if (iAsHeadTask) {
        _headTask = iNewTask;
    }
}

int TaskLinker::GetCurTaskID() const {
    return _headTask != nullptr ? _headTask->ID() : -1;
}

void TaskLinker::InsertTaskAfter(int iTargetTaskID, const std::shared_ptr<ITask>& iNewTask,
                                 bool iAsHeadTask) {
    if (std::shared_ptr<ITask> target = FindByID(iTargetTaskID)) {
        InsertTaskAfter(target, iNewTask, iAsHeadTask);
    }
}

void TaskLinker::InsertTaskAfter(const std::shared_ptr<ITask>& iTagetTask,
                                 const std::shared_ptr<ITask>& iNewTask, bool iAsHeadTask) {
    if (iTagetTask == nullptr || iNewTask == nullptr) {
        return;
    }
    if (std::shared_ptr<ITask> next = iTagetTask->NextTask()) {
        // The new task must own the follower before this block ends, because the target's forward
        // link to it is overwritten below.
        iNewTask->NextTask(next);
        next->PreTask(iNewTask);
    } else {
        _tailTask = iNewTask;
    }
    iTagetTask->NextTask(iNewTask);
    iNewTask->PreTask(iTagetTask);
    if (iAsHeadTask) {
        _headTask = iNewTask;
    }
}

void TaskLinker::RemoveTaskByID(int iTaskID) {
    // The local pointer keeps the task alive once its neighbours let go, so Release can come last,
    // on a task already out of the chain.
    std::shared_ptr<ITask> task = FindByID(iTaskID);
    if (task == nullptr) {
        return;
    }
    std::shared_ptr<ITask> previous = task->PreTask();
    std::shared_ptr<ITask> next = task->NextTask();
    if (previous != nullptr) {
        previous->NextTask(next);
    } else {
        _headTask = next;
    }
    if (next != nullptr) {
        next->PreTask(previous);
    } else {
        _tailTask = previous;
    }
    task->PreTask(nullptr);
    task->NextTask(nullptr);
    task->Release();
}

void TaskLinker::ReleaseAllTasks() {
    std::shared_ptr<ITask> task = _tailTask;
    // Backward links are weak: the head keeps the chain alive while it is taken apart.
    const std::shared_ptr<ITask> head = _headTask;
    // A released chain is empty: head and tail would otherwise keep released tasks alive and
    // runnable.
    _headTask = nullptr;
    _tailTask = nullptr;
    while (task != nullptr) {
        std::shared_ptr<ITask> previous = task->PreTask();
        if (previous != nullptr) {
            previous->NextTask(nullptr);
        }
        task->PreTask(nullptr);
        task->Release();
        task = previous;
    }
}

void TaskLinker::MoveNextTask() {
    if (_headTask != nullptr) {
        _headTask = _headTask->NextTask();
    }
}

void TaskLinker::Execute() {
    if (_headTask == nullptr) {
        W("Execute():There is no task exist!!");
        if (OnTaskLinkerCompleted) {
            OnTaskLinkerCompleted();
        }
        return;
    }
    // A copy, so the task outlives its own call even if that call advances or empties the chain.
    const std::shared_ptr<ITask> head = _headTask;
    head->Execute();
}

void TaskLinker::Update() {
    if (const std::shared_ptr<ITask> head = _headTask) {
        head->Update();
    }
}

}  // namespace hx
