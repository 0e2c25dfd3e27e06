/*
 * Turns a way into queued segments and plays them one at a time. ApplyByWay fills the queue,
 * StartMove makes its front the current segment, and Update then steps that segment once a frame.
 * When the segment reports its end, the closure from ReachedTarget leads to OnReachedPoint, which
 * takes in segments appended meanwhile and then starts the next one or calls the end delegate. The
 * last segment stays current after the end, so later updates report again, and a way appended by
 * then is still picked up.
 */
#include "tasks/Movements.h"

#include <algorithm>

#include <glm/gtc/quaternion.hpp>

#include "core/EventListenerManager.h"
#include "engine/scene/GameObject.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Transform.h"
#include "engine/time/Time.h"
#include "tasks/TaskText.h"
#include "workers/IWorker.h"
#include "workers/WorkersFactory.h"
#include "world/BuildingManager.h"
#include "world/DogHouseController.h"
#include "world/WorldHouseController.h"

namespace hx {

void MoveAction::Update(IWorker* iWorker, float iMoveSpeed, float iTurnSpeed, float iDeltaTime,
                        const hx::CheckTerrainType& iCheckTerrainType) {
    // Pause is tested before the interrupt, so a segment interrupted while paused reports only
    // after it is resumed.
    if (_paused || iWorker == nullptr || iWorker->Self() == nullptr) {
        return;
    }
    engine::Transform& self = iWorker->Self()->GetTransform();
    const glm::vec3 position = self.Position();
    if (_interrupted) {
        if (OnMoveReached) {
            OnMoveReached(true, Index, position, EndPos);
        }
        return;
    }
    const glm::vec3 d = EndPos - position;
    // A segment already at its end reports and stops here, as normalizing a zero vector below
    // would give no valid direction. The limit is on the squared distance, so it means closer than
    // 0.00001.
    if (glm::dot(d, d) < 1e-10f) {
        if (OnMoveReached) {
            OnMoveReached(false, Index, position, EndPos);
        }
        return;
    }
    const glm::vec3 n = glm::normalize(d);
    glm::vec3 look = n;
    // Only the facing is flattened; the step itself still follows the height difference. A purely
    // vertical segment then has no facing left and the turn is skipped.
    if (IgnorePositionY || BuildingManager::Instance().isEventScene) {
        look.y = 0.0f;
    }
    if (engine::Transform* body = iWorker->Body(); body != nullptr && glm::length(look) > 1e-6f) {
        const glm::quat from = body->Rotation();
        // LookAt serves only to obtain the target rotation; the body is then set to a blend
        // starting from the old one. With a turn speed of 10 and a frame of 0.02 s it turns by 0.2
        // of the remaining angle, and the clamp keeps long frames from turning past the target.
        body->LookAt(body->Position() + look);
        const glm::quat to = body->Rotation();
        body->SetRotation(glm::slerp(from, to, std::clamp(iTurnSpeed * iDeltaTime, 0.0f, 1.0f)));
    }
    glm::vec3 next = position + n * iMoveSpeed * iDeltaTime;
    // A step longer than the rest of the way ends on EndPos: at speed 3 and 0.1 s the step is 0.3,
    // so with 0.2 left it is cut to 0.2. The report runs before the position is set, so its
    // callbacks still see the worker at the old place.
    if (glm::distance(position, next) > glm::distance(position, EndPos)) {
        if (OnMoveReached) {
            OnMoveReached(false, Index, StartPos, EndPos);
        }
        next = EndPos;
    }
    SwitchMoveStateByTerrainType(iWorker, iCheckTerrainType, position, next);
    if (iWorker->Self() != nullptr) {
        iWorker->Self()->GetTransform().SetPosition(next);
    }
}

void MoveAction::SwitchMoveStateByTerrainType(IWorker* iWorker,
                                              const hx::CheckTerrainType& iCheckTerrainType,
                                              const glm::vec3& iLastPos,
                                              const glm::vec3& iDestPos) {
    if (!iCheckTerrainType || iWorker == nullptr) {
        return;
    }
    const TerrainType terrain = iCheckTerrainType(iLastPos, iDestPos);
    // Only Run and Swim, and Handle and HandleSwim, are exchanged for each other; a worker in
    // another state, or already in the fitting one, is left alone.
    const WorkState state = iWorker->State();
    if (terrain == TerrainType::WaterArea) {
        if (state == WorkState::Handle) {
            iWorker->SetHandleSwim();
        } else if (state == WorkState::Run) {
            iWorker->SetSwim();
        }
    } else {
        if (state == WorkState::HandleSwim) {
            iWorker->SetNormalHandle();
        } else if (state == WorkState::Swim) {
            iWorker->SetRun();
        }
    }
}

std::shared_ptr<Movements> Movements::Create(IWorker* iWorker) {
    auto movements = std::make_shared<Movements>();
    if (!movements->Init(iWorker)) {
        movements->E("MovementController::Create():Failed!!!");
        return nullptr;
    }
    movements->_self = movements;
    return movements;
}

bool Movements::Init(IWorker* iWorker) {
    if (iWorker == nullptr) {
        return false;
    }
    _worker = iWorker;
    return true;
}

MoveReachEndPoint Movements::ReachedTarget() {
    // Segments may outlive their movement inside a caller's frame; a gone movement ignores them.
    std::weak_ptr<Movements> self = _self;
    Movements* raw = this;
    // Settled now, since later an expired _self could mean either that none was ever set or that
    // the movement is gone.
    const bool shared = !_self.expired();
    return [self, raw, shared](bool interrupted, int index, const glm::vec3& from,
                               const glm::vec3& to) {
        if (!shared) {
            // Made without Create(): its owner keeps it alive.
            raw->OnReachedPoint(interrupted, index, from, to);
        } else if (std::shared_ptr<Movements> alive = self.lock()) {
            alive->OnReachedPoint(interrupted, index, from, to);
        }
    };
}

int Movements::GetNextMoveIndex() const {
    if (_moves.empty()) {
        return 0;
    }
    int largest = 0;
    for (const auto& m : _moves) {
        largest = std::max(largest, m->Index);
    }
    return largest + 1;
}

std::shared_ptr<MoveAction> Movements::AddMovement(const glm::vec3& iStartPos,
                                                   const glm::vec3& iEndPos,
                                                   MoveReachEndPoint iOnReached, bool isPlayer) {
    auto action = std::make_shared<MoveAction>();
    action->Index = GetNextMoveIndex();
    action->StartPos = iStartPos;
    action->EndPos = iEndPos;
    // Without a report of its own the segment gets the one that advances the queue. A caller's
    // report replaces it, and then the queue moves on only if that report sees to it.
    action->OnMoveReached = iOnReached ? std::move(iOnReached) : ReachedTarget();
    action->IgnorePositionY = isPlayer;
    _moves.push_back(action);
    return action;
}

std::shared_ptr<MoveAction> Movements::AddAppendMovement(const glm::vec3& iStartPos,
                                                         const glm::vec3& iEndPos,
                                                         MoveReachEndPoint iOnReached) {
    auto action = std::make_shared<MoveAction>();
    action->Index = GetNextMoveIndex();
    action->StartPos = iStartPos;
    action->EndPos = iEndPos;
    action->OnMoveReached = iOnReached ? std::move(iOnReached) : ReachedTarget();
    _appendMoves.push_back(action);
    return action;
}

void Movements::ApplyByWay(std::deque<glm::vec3>& iWay, bool iAutoAddStartPos, float iOffsetPosY) {
    if (_worker == nullptr || _worker->Self() == nullptr) {
        iWay.clear();
        return;
    }
    const glm::vec3 here = _worker->Self()->GetTransform().Position();
    const float h = here.y + iOffsetPosY;
    const bool isPlayer = _worker->IsPlayer();
    const bool eventScene = BuildingManager::Instance().isEventScene;
    // The builder, and in the event scene every worker but the special ones, walk at the way's
    // own heights; everybody else stays level.
    const bool ownHeight = eventScene ? (isPlayer || !_worker->IsSpecialWorker()) : isPlayer;
    // With the start added, points A, B, C give here-A, A-B, B-C. Otherwise A is only the start
    // and they give A-B, B-C, so a single point gives no segment.
    if (iAutoAddStartPos) {
        LastPoint = here;
    } else if (!iWay.empty()) {
        LastPoint = iWay.front();
        iWay.pop_front();
    }
    while (!iWay.empty()) {
        glm::vec3 p = iWay.front();
        iWay.pop_front();
        if (!ownHeight) {
            p.y = h;
            LastPoint.y = h;
        }
        AddMovement(LastPoint, p, ReachedTarget(), isPlayer);
        LastPoint = p;
    }
}

// The heights in the new way are dropped. Its first segment begins at LastPoint, the end of the
// last segment added, not where the worker is now.
void Movements::AppendWay(std::deque<glm::vec3>& iNewWay) {
    const float y = _worker != nullptr && _worker->Self() != nullptr
                        ? _worker->Self()->GetTransform().Position().y
                        : LastPoint.y;
    while (!iNewWay.empty()) {
        const glm::vec3 p(iNewWay.front().x, y, iNewWay.front().z);
        iNewWay.pop_front();
        AddAppendMovement(LastPoint, p, ReachedTarget());
        LastPoint = p;
    }
}

void Movements::StartMove(MoveReachedDelegate iOnReachedEnd,
                          EachMoveReachedDelegate iOnEachMoveReached) {
    if (_moves.empty()) {
        W("StartMove():There is no movement in action queue!!");
        return;
    }
    // Null keeps the delegate set before; that is how OnReachedPoint goes on to the next segment
    // without losing the walk's callbacks.
    if (iOnReachedEnd) {
        _onReachedEndRoute = std::move(iOnReachedEnd);
    }
    if (iOnEachMoveReached) {
        _onEachMoveReached = std::move(iOnEachMoveReached);
    }
    _curMovement = _moves.front();
    _moves.pop_front();
}

void Movements::Update(float iMoveSpeed, float iTurnSpeed) {
    if (WorkersFactory::isPause || Paused || _curMovement == nullptr) {
        return;
    }
    engine::Scene* scene = engine::Scene::Current();
    const float dt = scene != nullptr ? scene->GetTime().DeltaTime() : 0.0f;
    // Held for the step: its end report may start the next segment.
    const std::shared_ptr<MoveAction> current = _curMovement;
    const std::shared_ptr<Movements> keep = _self.lock();
    current->Update(_worker, iMoveSpeed, iTurnSpeed, dt, &Movements::CheckTerrainType);
}

TerrainType Movements::CheckTerrainType(const glm::vec3& iLastPos, const glm::vec3& iDestPos) {
    (void)iLastPos;
    DogHouseController* house = WorldHouseController::Instance().GetNewestHouse();
    if (house == nullptr) {
        GameLog::Error("Movements", "CheckTerrainType():GetNewestHouse Failed!!");
        return TerrainType::Ground;
    }
    return house->IsInWaterAera(iDestPos) ? TerrainType::WaterArea : TerrainType::Ground;
}

void Movements::Pause() {
    Paused = true;
    if (_curMovement != nullptr) {
        _curMovement->Pause();
    }
}

void Movements::Resume() {
    Paused = false;
    if (_curMovement != nullptr) {
        _curMovement->Resume();
    }
}

// Only sets a mark; the report with interrupted set comes from the segment's next Update.
void Movements::Interrupt() {
    if (_curMovement != nullptr) {
        _curMovement->Interrupt();
    }
}

void Movements::Release() {
    EventListenerManager::Instance().RemoveEventListener(this);
}

void Movements::OnReachedPoint(bool iInterrupted, int iMoveIndex, const glm::vec3& iStartPos,
                               const glm::vec3& iEndPos) {
    if (_curMovement == nullptr) {
        E("OnReachedPoint():The current movement is invalid or null!!(Interrupted:{0} "
          "MoveIndex:{1} StartPos:{2} EndPos:{3})",
          iInterrupted, iMoveIndex, PosText(iStartPos), PosText(iEndPos));
        return;
    }
    if (iMoveIndex != _curMovement->Index) {
        E("OnReachedPoint():The current movement is invalid!!!(Interrupted:{0} MoveIndex:{1} "
          "StartPos:{2} EndPos:{3})",
          iInterrupted, iMoveIndex, PosText(iStartPos), PosText(iEndPos));
        return;
    }
    // Called before the appended segments are joined, so a way that this callback appends is
    // walked on at once instead of after an end report.
    if (_onEachMoveReached) {
        _onEachMoveReached(iMoveIndex, iStartPos, iEndPos);
    }
    while (!_appendMoves.empty()) {
        _moves.push_back(_appendMoves.front());
        _appendMoves.pop_front();
    }
    if (!_moves.empty()) {
        StartMove(nullptr, nullptr);
    } else if (_onReachedEndRoute) {
        // A copy is called, so the function stays alive even if the callback replaces the member
        // or destroys this movement.
        const MoveReachedDelegate end = _onReachedEndRoute;
        end(iInterrupted, iStartPos, iEndPos);
    }
}

}  // namespace hx
