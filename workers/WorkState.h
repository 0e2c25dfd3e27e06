// Animation states of a worker; each names the controller state (and clip) it plays.
#pragma once

namespace hx {

enum class WorkState : int {
    Idle = 0,
    Wait = 1,
    Sleep = 2,
    Pothling = 3,
    Watering = 4,
    Handle = 5,
    Run = 6,
    HandleSwim = 7,
    Swim = 8,
    Trapped = 9,
    Hurt = 10,
    Dead = 11,
    DropBox = 12,
    Fell = 13,
    Collect = 14,
    Dig = 15,
    Sit = 16,
    FisherRun = 17,
    FishEnd = 18,
    PickBox = 19,
    PickBoxIdle = 20,
    Walk = 21,
    RelaxIdle1 = 22,
    RelaxIdle2 = 23,
    RelaxIdle3 = 24,
    LevelUp = 25,
    LevelUpIdle = 26,
    ShowIdle = 27,
    Throwbox = 28,
};

// The member's name: the name of the controller state and clip it plays.
const char* WorkStateName(WorkState iState);

}  // namespace hx
