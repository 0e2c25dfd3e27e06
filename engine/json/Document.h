// The JSON document model: nlohmann-json with objects that keep their members in insertion
// order, so a record's members come out in the order they were listed, and find a member by a
// hash index (IndexedObject) rather than by a walk over the members.
#pragma once

#include <nlohmann/json.hpp>

#include "engine/json/IndexedObject.h"

namespace engine::json {

using Document = nlohmann::basic_json<IndexedObject>;

}  // namespace engine::json
