// The saved tutorial record, stored under "GuideInfo".
#pragma once

#include <map>
#include <string>

#include "engine/reflect/Reflect.h"

namespace hx {

struct GuideInfo {
    static constexpr const char* _storageKey = "GuideInfo";

    std::string GuideCurrentModule;
    std::map<std::string, bool> CompleteModule;
    std::map<std::string, int> Guide_DoingStep;
    std::map<std::string, int> Guide_CompleteStep;

    // A visitor reaches the fields through this list alone and in this order, so a field added
    // above without a line here is left out of whatever the visitor does.
    template <class V>
    void Reflect(V& v) {
        HX_FIELD(GuideCurrentModule);
        HX_FIELD(CompleteModule);
        HX_FIELD(Guide_DoingStep);
        HX_FIELD(Guide_CompleteStep);
    }
};

}  // namespace hx
