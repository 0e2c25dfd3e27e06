/*
 * Gives a class object's name and finds its members by pairing the name at index i with the value
 * at index i, with an empty name or nullptr where there is nothing to find.
 */
#include "engine/nrbf/NrbfObject.h"

namespace engine {

const std::string& NrbfObject::ClassName() const {
    // The result is a reference, so the empty name needs storage that outlasts the call.
    static const std::string empty;
    return classInfo ? classInfo->name : empty;
}

const NrbfValue* NrbfObject::Member(std::string_view name) const {
    if (kind != NrbfObjectKind::Class || !classInfo) {
        return nullptr;
    }
    const auto& names = classInfo->memberNames;
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i) {
        if (names[i] == name) {
            return &values[i];
        }
    }
    return nullptr;
}

}  // namespace engine
