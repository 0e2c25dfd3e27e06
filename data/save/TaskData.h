// A newbie or daily task record, kept in the miscellaneous record by task id.
#pragma once

#include "engine/reflect/Reflect.h"

namespace hx {

struct TaskData {
    int id = 0;
    int type = 0;
    int targetId = 0;
    int totalProgress = 0;
    int curProgress = 0;
    int completeTime = 0;
    int createTime = 0;

    template <class V>
    void Reflect(V& v) {
        HX_FIELD(id);
        HX_FIELD(type);
        HX_FIELD(targetId);
        HX_FIELD(totalProgress);
        HX_FIELD(curProgress);
        HX_FIELD(completeTime);
        HX_FIELD(createTime);
    }
};

}  // namespace hx
