// The JSON document model: nlohmann-json with objects that keep their members in insertion
// order, so a record's members come out in the order they were listed.
#pragma once

#include <nlohmann/json.hpp>

namespace engine::json {

using Document = nlohmann::ordered_json;

}  // namespace engine::json
