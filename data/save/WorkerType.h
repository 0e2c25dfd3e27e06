// Kinds of worker; fisher and farmer are the two with fixed work positions.
#pragma once

namespace hx {

enum class WorkerType : int {
    Normal = 0,
    Fisher = 1,
    Farmer = 2,
    Passenger = 3,
    Player = 17,
    Unkown = 9999,
};

}  // namespace hx
