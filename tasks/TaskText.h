// Texts of positions and of the worker enumerations in task and route messages.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "core/Format.h"
#include "data/save/WorkStage.h"
#include "data/save/WorkerType.h"

namespace hx {

// Gives the form (x, y, z), with each number written by ToText.
inline std::string PosText(const glm::vec3& p) {
    std::string text(1, '(');
    text.append(ToText(p.x)).append(", ").append(ToText(p.y)).append(", ").append(ToText(p.z));
    text.push_back(')');
    return text;
}

// The switch has no default, so a compiler can warn when a new stage lacks a case. The return
// after it catches values outside the enumeration, such as a bad number cast to it. The result is
// a string literal: it stays valid and must not be freed.
inline const char* WorkStageName(WorkStage iStage) {
    switch (iStage) {
        case WorkStage::Idle:
            return "Idle";
        case WorkStage::Build:
            return "Build";
        case WorkStage::Pothling:
            return "Pothling";
        case WorkStage::Watering:
            return "Watering";
    }
    return "Idle";
}

// The texts repeat the enumerator spellings, and a value outside the enumeration gives the same
// text as Unkown.
inline const char* WorkerTypeName(WorkerType iType) {
    switch (iType) {
        case WorkerType::Normal:
            return "Normal";
        case WorkerType::Fisher:
            return "Fisher";
        case WorkerType::Farmer:
            return "Farmer";
        case WorkerType::Passenger:
            return "Passenger";
        case WorkerType::Player:
            return "Player";
        case WorkerType::Unkown:
            return "Unkown";
    }
    return "Unkown";
}

}  // namespace hx
