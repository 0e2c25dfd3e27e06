// The data records of tasks. Every task carries one record of its own; the workshop, station
// and way it refers to are shared with their owners.
#pragma once

#include <memory>

#include "core/ClassExtension.h"
#include "data/save/WorkStage.h"
#include "tasks/Routes.h"
#include "tasks/WorkTaskType.h"

namespace hx {

class ResourceStationInfo;
class WorkShop;

class TaskDataBase : public ClassExtension {
  public:
    hx::WorkTaskType WorkTaskType = hx::WorkTaskType::Unknow;
    WorkStage CurStage = WorkStage::Idle;
    int LastPosIndex = 0;
    int PosIndex = 0;
    std::shared_ptr<hx::WorkShop> WorkShop;
    std::shared_ptr<ResourceStationInfo> ResourceStation;
    int CanBuildIndex = 0;
};

// Base of every walking task's data.
class MoveTaskDataBase : public TaskDataBase {
  public:
    float TurnSpeed = 10.0f;
    float OffsetPosY = 0.0f;
    std::shared_ptr<MoveWay> Way;
};

class SitTaskDataBase : public TaskDataBase {};

}  // namespace hx
