/*
 * Keeps component types in two maps, entries_ from name to Entry and names_ from C++ type to name,
 * which Add and Unregister change together. FindFor goes through both, from an object's runtime
 * type to its name to its entry.
 */
#include "engine/template/ComponentRegistry.h"

namespace engine {

ComponentRegistry& ComponentRegistry::Instance() {
    static ComponentRegistry registry;
    return registry;
}

bool ComponentRegistry::Add(Entry entry) {
    if (entry.name.empty()) {
        Log::Error("[ComponentRegistry] Register: a component type needs a name");
        return false;
    }
    if (entries_.count(entry.name) != 0) {
        Log::Error("[ComponentRegistry] Register: the name \"" + entry.name +
                   "\" is taken already; the first registration stays");
        return false;
    }
    // Copied first, because the entry itself is moved into the map along with its key.
    std::string name = entry.name;
    names_.emplace(entry.type, name);
    entries_.emplace(std::move(name), std::move(entry));
    return true;
}

const ComponentRegistry::Entry* ComponentRegistry::Find(std::string_view name) const {
    auto it = entries_.find(name);
    return it != entries_.end() ? &it->second : nullptr;
}

const ComponentRegistry::Entry* ComponentRegistry::FindFor(const Component& component) const {
    auto name = names_.find(std::type_index(typeid(component)));
    return name != names_.end() ? Find(name->second) : nullptr;
}

bool ComponentRegistry::Unregister(std::string_view name) {
    auto it = entries_.find(name);
    if (it == entries_.end()) {
        return false;
    }
    auto type = names_.find(it->second.type);
    // A type added under two names stays listed under the first, so removing the second must leave
    // that listing alone.
    if (type != names_.end() && type->second == it->second.name) {
        names_.erase(type);
    }
    entries_.erase(it);
    return true;
}

}  // namespace engine
