// One brick of a brick layout file: the brick object's name and the decimal index of its brick
// template among the brick container's children.
#pragma once

#include <string>

namespace hx {

struct ObjInfo {
    std::string name;
    std::string prefab;
};

}  // namespace hx
