// The world's landmarks (volcano, event island, abandoned house, airship, museum) by the names of
// their objects: the world map and the 3D world view show the same unlock tip for a tapped one.
#pragma once

#include <string>
#include <string_view>

#include "core/PopTipsType.h"

namespace hx::world_landmarks {

struct Landmark {
    const char* name;
    PopTipsType tip;
    // The tip names the museum's unlock level.
    bool museumLevel;
};

inline constexpr Landmark kLandmarks[] = {
    {"polySurface208", PopTipsType::VolcanoUnlock, false},
    {"polySurface227", PopTipsType::EventUnlock, false},
    {"pasted__pCube12", PopTipsType::AbandondedUnlock, false},
    {"pCube45", PopTipsType::AirshipUnlock, false},
    {"pCube57", PopTipsType::MuseumUnlock, true},
};

// The museum's unlock level, the museum tip's argument.
std::string MuseumLevel();
// Shows the tip of the landmark named iName (a little above the tap point); false when iName
// names no landmark.
bool ShowTip(std::string_view iName);

}  // namespace hx::world_landmarks
