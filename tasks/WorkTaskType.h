// Kinds of worker task; the values are stored in task data and compared by number.
#pragma once

namespace hx {

enum class WorkTaskType : int {
    Unknow = 0,
    TakePosition = 1,
    MoveToStandBy = 2,
    WaitingForLoad = 3,
    Build = 4,
    WaitingForUnLoad = 5,
    WaitingForBuild = 6,
    StandByForResource = 7,
    StandByForCostResource = 8,
    Work = 9,
    SetOut = 10,
    Return = 11,
    EnterStartWorkShop = 12,
    ExitStartWorkShop = 13,
    EnterEndWorkShop = 14,
    ExitEndWorkShop = 15,
    ReCall = 16,
    Plough = 17,
    Plant = 18,
    WateringField = 19,
    Sit = 20,
    FisherRun = 21,
    FishEnd = 22,
};

const char* WorkTaskTypeName(WorkTaskType iType);

}  // namespace hx
