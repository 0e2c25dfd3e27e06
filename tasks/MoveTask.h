// The walking task: walks the worker along its data's way and completes at the way's end (a
// way of fewer than two points completes at once). The sit task sits the worker down.
#pragma once

#include <deque>
#include <memory>

#include "core/GameLog.h"
#include "tasks/Movements.h"
#include "tasks/NormalTasks.h"
#include "tasks/TaskBase.h"
#include "tasks/TaskText.h"

namespace hx {

template <class T = MoveTaskDataBase>
class MoveTask : public TaskBase<MoveTask<T>, T> {
    using Base = TaskBase<MoveTask<T>, T>;

  public:
    std::shared_ptr<Movements> movements;
    // Called at each point of the way reached (the workshop queues move up through it); the
    // ended segments keep reporting while the worker stands at the end.
    typename Base::Callback OnEachReached;

    // Extends the way being walked; nothing while the worker is being released.
    void AppendNewMoveWay(std::deque<glm::vec3> iWay) {
        IWorker* worker = this->Worker();
        if (worker == nullptr || worker->PrepareForRelease() || movements == nullptr) {
            return;
        }
        movements->AppendWay(iWay);
    }

    bool Init(IWorker* iWorker, std::shared_ptr<T> iData, typename Base::Callback iOnCompleted,
              typename Base::Callback iOnStart) override {
        if (!Base::Init(iWorker, std::move(iData), std::move(iOnCompleted), std::move(iOnStart))) {
            return false;
        }
        movements = Movements::Create(iWorker);
        return true;
    }

    // The walk ends at once (completed with Interrupted set, so its manager takes it out even
    // when the worker is being released), then the movement's segment is marked interrupted.
    void Interrupt() override {
        Base::Interrupt();
        if (movements != nullptr) {
            movements->Interrupt();
        }
        // A walk out to a station gives up the stand point it was registered at.
        LeaveStationOf(this->Data.get(), this->Worker());
    }

    virtual void OnMoveReached(bool iInterrupted, const glm::vec3& iStartPos,
                               const glm::vec3& iEndPos) {
        IWorker* worker = this->Worker();
        if (worker != nullptr && worker->PrepareForRelease()) {
            return;
        }
        // An end report never clears an interrupt that already ended the walk.
        this->_interrupted = this->_interrupted || iInterrupted;
        glm::vec3 here(0.0f);
        if (worker != nullptr && worker->Self() != nullptr) {
            here = worker->Self()->GetTransform().Position();
        }
        this->I(std::string("OnMoveReached():CurPos:{0} ") +
                    Format("StartPos:{0} EndPos:{1} TaskID:{2} Type:{3}", PosText(iStartPos),
                           PosText(iEndPos), this->ID(), WorkTaskTypeName(this->Type())),
                PosText(here));
        this->OnCompleted(worker, this->Data.get(), this->ID());
    }

  protected:
    void ExecuteContent() override {
        IWorker* worker = this->Worker();
        if (worker != nullptr && worker->PrepareForRelease()) {
            return;
        }
        const std::shared_ptr<T>& data = this->Data;
        if (data == nullptr || data->Way == nullptr || data->Way->Points.empty()) {
            // A move up the queue with nothing left to walk is an ordinary state: a warning,
            // once; for the other walks a missing way is a fault.
            if constexpr (requires { T::kEmptyWayIsOrdinary; }) {
                if (GameLog::FirstTime("MoveTask:empty move-up way")) {
                    this->W("ExecuteContent():未设置移动路径!!不构成路径，所以直接到达!!");
                }
            } else {
                this->E("ExecuteContent():未设置移动路径!!不构成路径，所以直接到达!!");
            }
            OnMoveReached(false, glm::vec3(0.0f), glm::vec3(0.0f));
            return;
        }
        if (data->Way->Points.size() < 2) {
            this->E("ExecuteContent():移动路由列表中的点小于2个，不构成路径，所以直接到达!!");
            OnMoveReached(false, glm::vec3(0.0f), glm::vec3(0.0f));
            return;
        }
        if (movements == nullptr) {
            OnMoveReached(false, glm::vec3(0.0f), glm::vec3(0.0f));
            return;
        }
        movements->ApplyByWay(data->Way->Points, false, data->OffsetPosY);
        std::weak_ptr<ITask> self = this->weak_from_this();
        MoveTask* raw = this;
        movements->StartMove(
            [self, raw](bool interrupted, const glm::vec3& from, const glm::vec3& to) {
                // Reports reach only a task that is still alive.
                if (const std::shared_ptr<ITask> alive = self.lock()) {
                    raw->OnMoveReached(interrupted, from, to);
                }
            },
            OnEachReached ? Movements::EachMoveReachedDelegate([self, raw](int, const glm::vec3&,
                                                                           const glm::vec3&) {
                const std::shared_ptr<ITask> alive = self.lock();
                IWorker* w = alive != nullptr ? raw->Worker() : nullptr;
                if (w == nullptr || w->PrepareForRelease() || !raw->OnEachReached) {
                    return;
                }
                raw->OnEachReached(w, raw->Data.get(), raw->ID());
            })
                          : Movements::EachMoveReachedDelegate());
    }

    void UpdateContent() override {
        IWorker* worker = this->Worker();
        if (worker == nullptr || worker->PrepareForRelease() || worker->IsReleased() ||
            movements == nullptr || this->Data == nullptr) {
            return;
        }
        // One walk moves a worker: a walk left behind by a newer current task stops and ends.
        if (const std::shared_ptr<ITask> current = worker->CurTask();
            current != nullptr && current.get() != static_cast<ITask*>(this)) {
            this->OnCompleted(worker, this->Data.get(), this->ID());
            return;
        }
        const std::shared_ptr<Movements> keep = movements;
        keep->Update(worker->MoveSpeed(), this->Data->TurnSpeed);
    }
};

template <class T = SitTaskDataBase>
class SitTask : public TaskBase<SitTask<T>, T> {
  protected:
    void ExecuteContent() override {
        IWorker* worker = this->Worker();
        if (worker == nullptr) {
            return;
        }
        std::weak_ptr<ITask> self = this->weak_from_this();
        worker->SetSit(
            [self] {
                auto task = std::dynamic_pointer_cast<SitTask>(self.lock());
                if (task == nullptr) {
                    return;
                }
                task->I("OnCompleted():已坐下！！！");
                task->OnCompleted(task->Worker(), task->Data.get(), task->ID());
            },
            1.0f);
    }
};

}  // namespace hx
