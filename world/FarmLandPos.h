// Where a house's farm land and fishery stand, with one record per field or fish point.
#pragma once

#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace hx {

struct FarmBlockPosInfo {
    int Index = 0;
    glm::vec3 BornPos{0.0f};
    glm::vec3 Pos{0.0f};
    glm::quat Rotation{1.0f, 0.0f, 0.0f, 0.0f};
    glm::vec3 Scale{1.0f};
};

using FishPointPosInfo = FarmBlockPosInfo;

struct FarmLandPos {
    glm::vec3 Pos{0.0f};
    bool IsEventScene = false;
    std::vector<FarmBlockPosInfo> BlockPosInfos;

    static FarmLandPos Create(const glm::vec3& iPos) {
        FarmLandPos p;
        p.Pos = iPos;
        return p;
    }
};

struct FisheryPosInfo {
    glm::vec3 Pos{0.0f};
    std::vector<FishPointPosInfo> Points;

    static FisheryPosInfo Create(const glm::vec3& iPos) {
        FisheryPosInfo p;
        p.Pos = iPos;
        return p;
    }
};

}  // namespace hx
