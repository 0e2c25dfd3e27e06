/*
 * Maps a WorkState to the text that WorkerBase hands to the animator, both to play a state and to
 * look up the length of its clip. The strings therefore have to match the controller's state and
 * clip names letter for letter, and renaming one here changes which animation is asked for.
 */
#include "workers/WorkState.h"

namespace hx {

// The returned pointers refer to string literals, so a caller may keep them and must not free
// them. The switch has no default label, which lets a compiler with switch warnings on point out a
// newly added enumerator that has no case.
const char* WorkStateName(WorkState iState) {
    switch (iState) {
        case WorkState::Idle:
            return "Idle";
        case WorkState::Wait:
            return "Wait";
        case WorkState::Sleep:
            return "Sleep";
        case WorkState::Pothling:
            return "Pothling";
        case WorkState::Watering:
            return "Watering";
        case WorkState::Handle:
            return "Handle";
        case WorkState::Run:
            return "Run";
        case WorkState::HandleSwim:
            return "HandleSwim";
        case WorkState::Swim:
            return "Swim";
        case WorkState::Trapped:
            return "Trapped";
        case WorkState::Hurt:
            return "Hurt";
        case WorkState::Dead:
            return "Dead";
        case WorkState::DropBox:
            return "DropBox";
        case WorkState::Fell:
            return "Fell";
        case WorkState::Collect:
            return "Collect";
        case WorkState::Dig:
            return "Dig";
        case WorkState::Sit:
            return "Sit";
        case WorkState::FisherRun:
            return "FisherRun";
        case WorkState::FishEnd:
            return "FishEnd";
        case WorkState::PickBox:
            return "PickBox";
        case WorkState::PickBoxIdle:
            return "PickBoxIdle";
        case WorkState::Walk:
            return "Walk";
        case WorkState::RelaxIdle1:
            return "RelaxIdle1";
        case WorkState::RelaxIdle2:
            return "RelaxIdle2";
        case WorkState::RelaxIdle3:
            return "RelaxIdle3";
        case WorkState::LevelUp:
            return "LevelUp";
        case WorkState::LevelUpIdle:
            return "LevelUpIdle";
        case WorkState::ShowIdle:
            return "ShowIdle";
        case WorkState::Throwbox:
            return "Throwbox";
    }
    // Reached only by a value outside the enumerators, for example 29 cast to WorkState, which
    // then reads as "Idle" instead of giving a null name.
    return "Idle";
}

}  // namespace hx
