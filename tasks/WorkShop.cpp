/*
 * Tracks which workers stand at which point of a queue and answers where a worker should go next.
 * Enter, Leave and GetPointByPosIndex look a point up by its Index, while the way, next and
 * previous searches use the place in the Points list. The two agree only if the points are listed
 * by Index from 0 without gaps; nothing here sorts them. Returned pointers lead into that list and
 * become invalid when Init rebuilds it.
 */
#include "tasks/WorkShop.h"

#include <algorithm>
#include <limits>

#include "engine/scene/Component.h"
#include "engine/scene/GameObject.h"
#include "workers/IWorker.h"

namespace hx {

namespace {

// The id of the worker's scene object; 0 for a worker without one.
std::int64_t IdOf(const IWorker* iWorker) {
    if (iWorker == nullptr) {
        return 0;
    }
    const engine::GameObject* go = iWorker->Self();
    return go != nullptr ? go->InstanceId() : 0;
}

}  // namespace

void WorkPoint::Enter(IWorker* iWorker) {
    if (iWorker == nullptr) {
        return;
    }
    // A second registration would count the same worker twice, so it is refused with a warning.
    if (IsWorkerExist(iWorker)) {
        W("Enter():该工人已经入驻该节点了！！(Worker:{0})",
          iWorker->Self() != nullptr ? iWorker->Self()->Name() : std::string());
        return;
    }
    Workers.emplace_back(IdOf(iWorker), engine::Handle<engine::Component>(iWorker->AsComponent()));
}

void WorkPoint::Leave(IWorker* iWorker) {
    const std::int64_t id = IdOf(iWorker);
    std::erase_if(Workers, [id](const auto& entry) { return entry.first == id; });
}

bool WorkPoint::IsWorkerExist(const IWorker* iWorker) const {
    const std::int64_t id = IdOf(iWorker);
    return std::any_of(Workers.begin(), Workers.end(),
                       [id](const auto& entry) { return entry.first == id; });
}

// Entries of destroyed workers stay in Workers until they are erased, so this count can be lower
// than the size of the list.
std::size_t WorkPoint::WorkerCount() const {
    return static_cast<std::size_t>(
        std::count_if(Workers.begin(), Workers.end(),
                      [](const auto& entry) { return entry.second.Get() != nullptr; }));
}

void WorkShop::Init(const std::vector<StandByPoint>& iPoints) {
    Points.clear();
    for (const StandByPoint& p : iPoints) {
        WorkPoint point;
        point.Index = p.Index;
        point.Pos = p.Position;
        Points.push_back(std::move(point));
    }
}

int WorkShop::GetLeastWorkersPointCount() const {
    if (Points.empty()) {
        return -1;
    }
    std::size_t least = std::numeric_limits<std::size_t>::max();
    for (const WorkPoint& p : Points) {
        least = std::min(least, p.WorkerCount());
    }
    return static_cast<int>(least);
}

// Example: with 1, 0 and 0 workers the least is 0, so true gives the second point and false the
// third. Once every point has one worker, all of them qualify again and workers start to share.
WorkPoint* WorkShop::GetIdleWorkPoint(bool iIsFirst) {
    const int least = GetLeastWorkersPointCount();
    WorkPoint* found = nullptr;
    for (WorkPoint& p : Points) {
        if (static_cast<int>(p.WorkerCount()) == least) {
            found = &p;
            if (iIsFirst) {
                break;
            }
        }
    }
    return found;
}

WorkPoint* WorkShop::GetPointByPosIndex(int iPosIndex) {
    for (WorkPoint& p : Points) {
        if (p.Index == iPosIndex) {
            return &p;
        }
    }
    return nullptr;
}

WorkPoint* WorkShop::GetClosestPos(const glm::vec3& iCurPos) {
    WorkPoint* best = nullptr;
    float bestDistance = std::numeric_limits<float>::max();
    for (WorkPoint& p : Points) {
        const float d = glm::distance(p.Pos, iCurPos);
        // The null test accepts the first point whatever its distance, so a shop with points never
        // returns null.
        if (best == nullptr || d <= bestDistance) {
            best = &p;
            bestDistance = d;
        }
    }
    return best;
}

// The start position itself is included. With five points, start 2 and destination 9, the
// destination becomes 4 and the way holds positions 2, 3 and 4. A negative start counts as 0, and
// a start beyond the destination gives an empty way.
std::deque<glm::vec3> WorkShop::GetEnterWayToDestPos(int iDestPosIndex, int iStartPosIndex) const {
    std::deque<glm::vec3> way;
    if (Points.empty()) {
        return way;
    }
    const int last = static_cast<int>(Points.size()) - 1;
    const int dest = iDestPosIndex >= last ? last : iDestPosIndex;
    for (int i = std::max(0, iStartPosIndex); i <= dest; ++i) {
        way.push_back(Points[static_cast<std::size_t>(i)].Pos);
    }
    return way;
}

// An index that no point carries is logged and the worker is registered nowhere.
void WorkShop::Enter(int iPosIndex, IWorker* iWorker) {
    if (WorkPoint* p = GetPointByPosIndex(iPosIndex)) {
        p->Enter(iWorker);
        return;
    }
    E("Enter():位置索引超过上限(Index:{0})!!!,当前工作点位置总数为{1}!!", iPosIndex, Points.size());
}

void WorkShop::Leave(int iPosIndex, IWorker* iWorker) {
    if (WorkPoint* p = GetPointByPosIndex(iPosIndex)) {
        p->Leave(iWorker);
        return;
    }
    E("Leave():位置索引超过上限(Index:{0})!!!,当前工作点位置总数为{1}!!", iPosIndex, Points.size());
}

// With iIncludeCurPos an empty current point is itself the answer; otherwise it is the following
// one. Past the end the last point is returned with a warning: with three points and position 2,
// next is 3, so point 2 comes back. Position -1 without the flag gives the entry.
WorkPoint* WorkShop::GetNextEnterPoint(int iCurPosIndex, bool iIncludeCurPos) {
    const int count = static_cast<int>(Points.size());
    if (iIncludeCurPos) {
        if (iCurPosIndex < 0 || iCurPosIndex >= count) {
            W("GetNextEnterPoint():占点位置越界!!!({0}/{1})", iCurPosIndex, count);
            return nullptr;
        }
        WorkPoint& here = Points[static_cast<std::size_t>(iCurPosIndex)];
        if (here.WorkerCount() == 0) {
            return &here;
        }
    }
    const int next = iCurPosIndex + 1;
    if (next >= 0 && next < count) {
        return &Points[static_cast<std::size_t>(next)];
    }
    W("GetNextEnterPoint():占点位置越界!!!({0}/{1})", next, count);
    return Points.empty() ? nullptr : &Points.back();
}

// At the last position without iIncludeCurPos the point examined is the last one itself, so a
// worker registered there makes this true.
bool WorkShop::IsAnyBodyAtNextEnterPos(int iCurPosIndex, bool iIncludeCurPos) {
    WorkPoint* next = GetNextEnterPoint(iCurPosIndex, iIncludeCurPos);
    return next != nullptr && next->WorkerCount() > 0;
}

// A shop without points also gives 0, so IsAtMaxPos(0) holds for it.
int WorkShop::GetMaxPosIndex() const {
    int result = 0;
    for (const WorkPoint& p : Points) {
        result = std::max(result, p.Index);
    }
    return result;
}

WorkPoint* WorkShop::GetPrevPoint(IWorker* iNotifier, int iDestPosIndex) {
    (void)iNotifier;
    if (Points.empty()) {
        return nullptr;
    }
    const int last = static_cast<int>(Points.size()) - 1;
    const int dest = iDestPosIndex >= last ? last : iDestPosIndex;
    if (dest < 0) {
        return nullptr;
    }
    // The search begins at the destination itself, so a caller has to compare the Index to tell a
    // still occupied destination from a point behind it.
    for (int i = dest; i >= 0; --i) {
        if (Points[static_cast<std::size_t>(i)].WorkerCount() > 0) {
            return &Points[static_cast<std::size_t>(i)];
        }
    }
    // This point has no counted workers; NotifyNextWorker then finds no mover and stops.
    return &Points.front();
}

bool WorkShop::IsWorkerExist(const IWorker* iWorker) const {
    return std::any_of(Points.begin(), Points.end(),
                       [iWorker](const WorkPoint& p) { return p.IsWorkerExist(iWorker); });
}

// False can mean that the worker is not there or that the index is unknown; only the latter is
// logged.
bool WorkShop::IsWorkerAtPosByIndex(const IWorker* iWorker, int iPosIndex) {
    if (WorkPoint* p = GetPointByPosIndex(iPosIndex)) {
        return p->IsWorkerExist(iWorker);
    }
    E("IsWorkerAtPosByIndex():位置索引越界！！(PosIndex:{0} MaxCount:{1})", iPosIndex,
      Points.size());
    return false;
}

}  // namespace hx
