// Walking: a queue of straight segments between the points of a way. Each frame the current
// segment moves the worker's scene object toward its end at constant speed, turns the body
// toward the direction of travel and switches between running and swimming (or carrying on foot
// and carrying while swimming) at the water's edge.
#pragma once

#include <deque>
#include <functional>
#include <memory>

#include <glm/glm.hpp>

#include "core/ClassExtension.h"

namespace hx {

class IWorker;

enum class TerrainType : int { Ground = 0, WaterArea = 1 };

using MoveReachEndPoint = std::function<void(bool iInterrupted, int iMoveIndex,
                                             const glm::vec3& iStartPos, const glm::vec3& iEndPos)>;
using CheckTerrainType =
    std::function<TerrainType(const glm::vec3& iLastPos, const glm::vec3& iDestPos)>;

// One segment.
class MoveAction : public ClassExtension {
  public:
    int Index = 0;
    glm::vec3 StartPos{0.0f};
    glm::vec3 EndPos{0.0f};
    MoveReachEndPoint OnMoveReached;
    bool IgnorePositionY = false;

    void Update(IWorker* iWorker, float iMoveSpeed, float iTurnSpeed, float iDeltaTime,
                const hx::CheckTerrainType& iCheckTerrainType);
    static void SwitchMoveStateByTerrainType(IWorker* iWorker,
                                             const hx::CheckTerrainType& iCheckTerrainType,
                                             const glm::vec3& iLastPos, const glm::vec3& iDestPos);
    void Pause() { _paused = true; }
    void Resume() { _paused = false; }
    void Interrupt() { _interrupted = true; }

  private:
    bool _paused = false;
    bool _interrupted = false;
};

class Movements : public ClassExtension {
  public:
    using MoveReachedDelegate = std::function<void(bool iInterrupted, const glm::vec3& iStartPos,
                                                   const glm::vec3& iEndPos)>;
    using EachMoveReachedDelegate =
        std::function<void(int iMoveIndex, const glm::vec3& iStartPos, const glm::vec3& iEndPos)>;

    glm::vec3 LastPoint{0.0f};
    bool Paused = false;

    // A movement for the worker; none (with an error) without one.
    static std::shared_ptr<Movements> Create(IWorker* iWorker);
    bool Init(IWorker* iWorker);
    IWorker* Worker() const { return _worker; }

    std::shared_ptr<MoveAction> AddMovement(const glm::vec3& iStartPos, const glm::vec3& iEndPos,
                                            MoveReachEndPoint iOnReached, bool isPlayer);
    std::shared_ptr<MoveAction> AddAppendMovement(const glm::vec3& iStartPos,
                                                  const glm::vec3& iEndPos,
                                                  MoveReachEndPoint iOnReached);
    // Turns a way into segments, emptying it.
    void ApplyByWay(std::deque<glm::vec3>& iWay, bool iAutoAddStartPos, float iOffsetPosY);
    // Further segments while walking, at the worker's present height.
    void AppendWay(std::deque<glm::vec3>& iNewWay);
    void StartMove(MoveReachedDelegate iOnReachedEnd, EachMoveReachedDelegate iOnEachMoveReached);
    void StartNextMove() { StartMove(nullptr, nullptr); }
    // One frame at the scene's frame time.
    void Update(float iMoveSpeed, float iTurnSpeed);
    // Water when the newest house's water area holds the destination.
    static TerrainType CheckTerrainType(const glm::vec3& iLastPos, const glm::vec3& iDestPos);
    void Pause();
    void Resume();
    void Interrupt();
    void ClearAllMoves() { _moves.clear(); }
    void ClearAllMovements() {
        _moves.clear();
        _curMovement.reset();
    }
    void Release();
    int MovesCount() const { return static_cast<int>(_moves.size()); }
    const std::shared_ptr<MoveAction>& CurMovement() const { return _curMovement; }
    void OnReachedPoint(bool iInterrupted, int iMoveIndex, const glm::vec3& iStartPos,
                        const glm::vec3& iEndPos);

  private:
    int GetNextMoveIndex() const;
    MoveReachEndPoint ReachedTarget();

    std::deque<std::shared_ptr<MoveAction>> _moves;
    std::deque<std::shared_ptr<MoveAction>> _appendMoves;
    std::shared_ptr<MoveAction> _curMovement;
    IWorker* _worker = nullptr;
    MoveReachedDelegate _onReachedEndRoute;
    EachMoveReachedDelegate _onEachMoveReached;
    std::weak_ptr<Movements> _self;
};

}  // namespace hx
