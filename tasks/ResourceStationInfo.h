// What a worker is handed with its set-out and work tasks: a snapshot of the station it is sent
// to, taken by the station manager when the worker is sent.
#pragma once

#include <string>

#include <glm/glm.hpp>

#include "data/save/ResourceStationType.h"
#include "data/save/ResourceWorkState.h"

namespace hx {

class ResourceStationInfo {
  public:
    int instanceId = 0;
    glm::vec3 pos{0.0f};
    glm::vec3 standByPos{0.0f};
    ResourceStationType resourceStationType = ResourceStationType::NONE;
    std::string residueResource = "0";
    ResourceWorkState workState = ResourceWorkState::NONE;
    int workFloorIndex = 0;
};

}  // namespace hx
