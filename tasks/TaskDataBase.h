// The data a task runs on: the work stage, the workshop position it leaves or takes, the block
// and brick of a build, the job's end, a wait and a walking way.
#pragma once

#include <vector>

#include <glm/glm.hpp>

#include "data/save/WorkStage.h"

namespace hx {

class Workbench;

struct TaskDataBase {
    WorkStage CurStage = WorkStage::Idle;
    int PosIndex = 0;
    Workbench* WorkShop = nullptr;
    int BlockIndex = 0;
    int StepIndex = 0;
    int BuildCount = 0;
    int CanBuildIndex = 0;
    float WaitTime = 0.0f;
    float StandByTime = 0.0f;
    std::vector<glm::vec3> Way;
};

}  // namespace hx
