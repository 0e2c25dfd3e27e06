// Kinds of worker task.
#pragma once

namespace hx {

enum class TaskType : int {
    None = 0,
    TakePosition,
    StandByForResource,
    WaitingForLoad,
    SetOut,
    Build,
    Return,
    EnterStartWorkShop,
    WaitingForUnLoad,
    ReCall,
};

const char* TaskTypeName(TaskType iType);

}  // namespace hx
