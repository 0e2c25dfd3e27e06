/*
 * Hands out task ids from one counter shared by the whole program and turns task types into text.
 * TaskBase draws an id the first time ID is called and refuses a completion that brings a
 * different one, so tasks alive together rely on having different ids.
 */
#include "tasks/TaskBase.h"

namespace hx {

namespace {
// One counter for every task of the run, whoever owns it.
int nextTaskId = 0;
}  // namespace

int NextTaskId() {
    // Raised before it is returned, so the first id is 1, clear of the negative value that marks a
    // task without an id in TaskBase.
    return ++nextTaskId;
}

void ResetTaskIds() {
    // Tasks that already drew an id keep it; the next new one gets 1 again.
    nextTaskId = 0;
}

const char* WorkTaskTypeName(WorkTaskType iType) {
    // There is no default case, so a compiler can warn when a new type lacks a name.
    switch (iType) {
        case WorkTaskType::Unknow:
            return "Unknow";
        case WorkTaskType::TakePosition:
            return "TakePosition";
        case WorkTaskType::MoveToStandBy:
            return "MoveToStandBy";
        case WorkTaskType::WaitingForLoad:
            return "WaitingForLoad";
        case WorkTaskType::Build:
            return "Build";
        case WorkTaskType::WaitingForUnLoad:
            return "WaitingForUnLoad";
        case WorkTaskType::WaitingForBuild:
            return "WaitingForBuild";
        case WorkTaskType::StandByForResource:
            return "StandByForResource";
        case WorkTaskType::StandByForCostResource:
            return "StandByForCostResource";
        case WorkTaskType::Work:
            return "Work";
        case WorkTaskType::SetOut:
            return "SetOut";
        case WorkTaskType::Return:
            return "Return";
        case WorkTaskType::EnterStartWorkShop:
            return "EnterStartWorkShop";
        case WorkTaskType::ExitStartWorkShop:
            return "ExitStartWorkShop";
        case WorkTaskType::EnterEndWorkShop:
            return "EnterEndWorkShop";
        case WorkTaskType::ExitEndWorkShop:
            return "ExitEndWorkShop";
        case WorkTaskType::ReCall:
            return "ReCall";
        case WorkTaskType::Plough:
            return "Plough";
        case WorkTaskType::Plant:
            return "Plant";
        case WorkTaskType::WateringField:
            return "WateringField";
        case WorkTaskType::Sit:
            return "Sit";
        case WorkTaskType::FisherRun:
            return "FisherRun";
        case WorkTaskType::FishEnd:
            return "FishEnd";
    }
    // Reached only by a value outside the listed types.
    return "Unknow";
}

}  // namespace hx
