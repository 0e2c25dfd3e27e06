// Where a house's farm land and fishery stand, with one record per field or fish point.
#pragma once

#include <algorithm>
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

    // A placement; the rotation is given as Euler angles in degrees.
    static FarmBlockPosInfo Create(int iIndex, const glm::vec3& iPos, const glm::vec3& iBornPos,
                                   const glm::vec3& iEulerAngles, const glm::vec3& iScale) {
        FarmBlockPosInfo p;
        p.Index = iIndex;
        p.Pos = iPos;
        p.BornPos = iBornPos;
        p.Rotation = glm::quat(glm::radians(iEulerAngles));
        p.Scale = iScale;
        return p;
    }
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
    // Some placement has the index.
    bool IsExist(int iIndex) const {
        return std::any_of(BlockPosInfos.begin(), BlockPosInfos.end(),
                           [iIndex](const FarmBlockPosInfo& p) { return p.Index == iIndex; });
    }
    // Appends the placement; the first one of the same index goes.
    void AddBlockPosInfo(const FarmBlockPosInfo& iInfo) {
        auto same =
            std::find_if(BlockPosInfos.begin(), BlockPosInfos.end(),
                         [&iInfo](const FarmBlockPosInfo& p) { return p.Index == iInfo.Index; });
        if (same != BlockPosInfos.end()) {
            BlockPosInfos.erase(same);
        }
        BlockPosInfos.push_back(iInfo);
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
