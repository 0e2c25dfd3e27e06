// Small unsaved records of build progress: the builder's job snapshot, the merge rules'
// deletion marks, and the unused build-info triple.
#pragma once

#include "engine/reflect/Reflect.h"

namespace hx {

// A worker's snapshot of the build progress: the first block of its job, the brick index to
// start from, and the first block after the job.
struct PlayerBuildData {
    int CurBuildIndex = 0;
    int CurStepIndex = 0;
    int CanBuildIndex = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(CurBuildIndex);
        HX_FIELD(CurStepIndex);
        HX_FIELD(CanBuildIndex);
    }
};

struct DeletionDataInfo {
    int buildIndex = 0;
    int stepIndex = 0;
    bool isUsed = false;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(buildIndex);
        HX_FIELD(stepIndex);
        HX_FIELD(isUsed);
    }
};

struct BuildInfoData {
    int buildIndex = 0;
    int stepIndex = 0;
    int tempIndex = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(buildIndex);
        HX_FIELD(stepIndex);
        HX_FIELD(tempIndex);
    }
};

}  // namespace hx
