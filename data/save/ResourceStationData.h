// The saved record of one resource station (in a house record or the station collection).
// Hit points and the pile are decimal digit strings.
#pragma once

#include <optional>
#include <string>

#include "data/save/ResourceStationType.h"
#include "data/save/ResourceWorkState.h"
#include "engine/reflect/Reflect.h"

namespace hx {

struct ResourceStationData {
    int InstanceId = 0;
    int ID = 0;
    int Index = -1;
    std::optional<std::string> Prefab;
    int Floor = 0;
    int PosIndex = 0;
    std::string Blood = "1000";
    std::string ResourceNum = "1000";
    ResourceStationType StationType = ResourceStationType::WOOD;
    ResourceWorkState StationWorkState = ResourceWorkState::NONE;
    std::optional<std::string> ResourcePrefab;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(InstanceId);
        HX_FIELD(ID);
        HX_FIELD(Index);
        HX_FIELD(Prefab);
        HX_FIELD(Floor);
        HX_FIELD(PosIndex);
        HX_FIELD(Blood);
        HX_FIELD(ResourceNum);
        HX_FIELD(StationType);
        HX_FIELD(StationWorkState);
        HX_FIELD(ResourcePrefab);
    }
};

}  // namespace hx
