/*
 * Keeps one process-wide map from kind names to the factories that make their behaviours.
 */
#include "engine/anim/TrackKindRegistry.h"

namespace engine {

TrackKindRegistry& TrackKindRegistry::Instance() {
    static TrackKindRegistry registry;
    return registry;
}

bool TrackKindRegistry::Add(std::string kind, Factory factory) {
    if (kind.empty() || !factory) {
        Log::Error("[TrackKindRegistry] a kind needs a name and a factory");
        return false;
    }
    // The first registration stands; replacing a kind takes an Unregister first.
    if (kinds_.find(kind) != kinds_.end()) {
        Log::Error("[TrackKindRegistry] kind \"" + kind + "\" is registered already");
        return false;
    }
    kinds_.emplace(std::move(kind), std::move(factory));
    return true;
}

bool TrackKindRegistry::Unregister(std::string_view kind) {
    auto it = kinds_.find(kind);
    if (it == kinds_.end()) {
        return false;
    }
    kinds_.erase(it);
    return true;
}

// The pointer goes into the map: adding or removing other kinds leaves it valid, unregistering
// this one does not.
const TrackKindRegistry::Factory* TrackKindRegistry::Find(std::string_view kind) const {
    auto it = kinds_.find(kind);
    return it == kinds_.end() ? nullptr : &it->second;
}

}  // namespace engine
