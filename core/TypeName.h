// Short class names (without namespaces or template arguments) of C++ types, as the log
// lines and the event bus show them.
#pragma once

#include <string>
#include <typeinfo>

namespace hx {

// "hx::GameData" -> "GameData", "hx::JsonDataBaseT<hx::X>" -> "JsonDataBaseT".
std::string ShortTypeName(const std::type_info& type);
// The full demangled name ("hx::GameData").
std::string FullTypeName(const std::type_info& type);

}  // namespace hx
