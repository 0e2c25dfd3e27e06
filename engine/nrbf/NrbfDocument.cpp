/*
 * Looks objects up by id in the table the reader filled, giving nullptr for an unknown id or a
 * value that refers to no object.
 */
#include "engine/nrbf/NrbfDocument.h"

#include "engine/nrbf/NrbfView.h"

namespace engine {

const NrbfObject* NrbfDocument::Find(std::int32_t id) const {
    auto it = objects_.find(id);
    return it == objects_.end() ? nullptr : &it->second;
}

const NrbfObject* NrbfDocument::Resolve(const NrbfValue& value) const {
    return value.IsObject() ? Find(value.ObjectId()) : nullptr;
}

NrbfView NrbfDocument::RootView() const {
    return NrbfView(this, &rootValue_);
}

}  // namespace engine
