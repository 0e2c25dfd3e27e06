// The base of every concrete task, over the concrete task class T1 and its data record T2.
// The owner creates a task with a start and a completion callback, executes it, updates it
// every frame and releases it; the completion callback runs at most once.
#pragma once

#include <functional>
#include <memory>

#include "core/ClassExtension.h"
#include "engine/base/Object.h"
#include "engine/scene/Component.h"
#include "tasks/ITask.h"
#include "tasks/TaskDataBase.h"
#include "tasks/WorkShop.h"
#include "workers/IWorker.h"

namespace hx {

// Start and completion callback of a task: the worker (none once it is gone), the task's data
// and the task's id.
template <class T2>
using OnTaskCompleted = std::function<void(IWorker* iWorker, T2* iTaskData, int iTaskId)>;
using OnRemoveTaskCompleted = std::function<void()>;

template <class T1, class T2>
class TaskBase : public ITask, public ClassExtension {
  public:
    using Callback = OnTaskCompleted<T2>;

    // A new task, none when the worker or the data is missing.
    static std::shared_ptr<T1> Create(IWorker* iWorker, std::shared_ptr<T2> iData,
                                      Callback iOnCompleted, Callback iOnStart) {
        auto task = std::make_shared<T1>();
        if (!task->Init(iWorker, std::move(iData), std::move(iOnCompleted), std::move(iOnStart))) {
            return nullptr;
        }
        return task;
    }

    std::shared_ptr<T2> Data;
    Callback OnStart;

    virtual bool Init(IWorker* iWorker, std::shared_ptr<T2> iData, Callback iOnCompleted,
                      Callback iOnStart) {
        if (iWorker == nullptr || iData == nullptr) {
            return false;
        }
        _worker = engine::Handle<engine::Component>(iWorker->AsComponent());
        Data = std::move(iData);
        OnStart = std::move(iOnStart);
        _onCompleted = std::move(iOnCompleted);
        return true;
    }

    std::shared_ptr<ITask> PreTask() const override { return _preTask.lock(); }
    void PreTask(const std::shared_ptr<ITask>& iTask) override { _preTask = iTask; }
    std::shared_ptr<ITask> NextTask() const override { return _nextTask; }
    void NextTask(const std::shared_ptr<ITask>& iTask) override { _nextTask = iTask; }
    IWorker* Worker() const override { return dynamic_cast<IWorker*>(_worker.Get()); }
    bool Interrupted() const override { return _interrupted; }
    bool Stoped() const override { return _stoped; }
    bool Paused() const override { return _paused; }
    int ID() override {
        if (_id < 0) {
            _id = NextTaskId();
        }
        return _id;
    }
    WorkTaskType Type() const override {
        return Data != nullptr ? Data->WorkTaskType : WorkTaskType::Unknow;
    }
    int LastPosIndex() const override { return Data != nullptr ? Data->LastPosIndex : -1; }
    int PosIndex() const override { return Data != nullptr ? Data->PosIndex : -1; }
    std::shared_ptr<hx::WorkShop> WorkShop() const override {
        return Data != nullptr ? Data->WorkShop : nullptr;
    }
    TaskDataBase* TaskData() const override { return Data.get(); }
    bool IsMaxPosIndex(int iPosIndex) override {
        std::shared_ptr<hx::WorkShop> shop = WorkShop();
        if (shop == nullptr) {
            E("IsMaxPosIndex():the task has no workshop (ID:{0})", ID());
            return false;
        }
        return shop->IsAtMaxPos(iPosIndex);
    }
    void UpdatePosIndex(int iLastPosIndex, int iDestPosIndex) override {
        if (Data != nullptr) {
            Data->LastPosIndex = iLastPosIndex;
            Data->PosIndex = iDestPosIndex;
        }
    }
    virtual void UpdateData(std::shared_ptr<T2> iData) { Data = std::move(iData); }

    void Execute() override {
        // Held while the start runs: a callback may drop the owner's reference.
        const std::shared_ptr<ITask> keep = weak_from_this().lock();
        if (OnStart) {
            OnStart(Worker(), Data.get(), ID());
        }
        ExecuteContent();
    }
    void Interrupt() override {
        _interrupted = true;
        if (IWorker* worker = Worker()) {
            worker->StopState();
        }
        OnCompleted(Worker(), Data.get(), ID());
    }
    void Pause() override { _paused = true; }
    void Resume() override {}
    void Update() override {
        if (!_paused) {
            UpdateContent();
        }
    }
    void Release() override {}

    // Ends the task: a foreign id is refused, a paused task ignores it, and the completion
    // callback runs once.
    virtual void OnCompleted(IWorker* iWorker, T2* iData, int iId) {
        if (iId != ID()) {
            E("OnCompleted():Invalid callback!!:ID:{0} != CurrentID:{1}", iId, ID());
            return;
        }
        if (_paused) {
            return;
        }
        I("OnCompleted():ID:{0} OnComplete:{1}", iId, _onCompleted ? "valid" : "null");
        Callback callback = std::move(_onCompleted);
        _onCompleted = nullptr;
        _stoped = _interrupted || _stoped;
        const std::shared_ptr<ITask> keep = weak_from_this().lock();
        if (callback) {
            callback(iWorker, iData, iId);
        }
        _stoped = true;
    }

  protected:
    virtual void UpdateContent() {}
    virtual void ExecuteContent() = 0;

    bool _interrupted = false;

  private:
    int _id = -1;
    Callback _onCompleted;
    std::weak_ptr<ITask> _preTask;
    std::shared_ptr<ITask> _nextTask;
    bool _stoped = false;
    bool _paused = false;
    engine::Handle<engine::Component> _worker;
};

}  // namespace hx
