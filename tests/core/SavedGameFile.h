// The saved games of tests/data/saves: one JSON object per game, one member per store key (a
// record as its JSON object, stored as its text; a setting as its number or text). And the store
// files a start set aside as damaged.
#pragma once

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/storage/KeyValueStore.h"

namespace hx::testing {

// Writes the saved game in the file into the store (not flushed). False when the file cannot
// be read.
inline bool WriteSavedGame(const std::string& iFile, engine::KeyValueStore& ioStore) {
    std::ifstream in(iFile);
    if (!in.good()) {
        return false;
    }
    const nlohmann::json save = nlohmann::json::parse(in);
    for (const auto& [key, value] : save.items()) {
        if (value.is_object()) {
            ioStore.SetString(key, value.dump());
        } else if (value.is_string()) {
            ioStore.SetString(key, value.get<std::string>());
        } else if (value.is_number_integer()) {
            ioStore.SetInt(key, value.get<int>());
        } else {
            ioStore.SetFloat(key, value.get<float>());
        }
    }
    return true;
}

// The store files set aside as damaged in the folder (their logs not counted).
inline std::vector<std::filesystem::path> SetAsideStores(const std::filesystem::path& iFolder) {
    std::vector<std::filesystem::path> kept;
    for (const auto& entry : std::filesystem::directory_iterator(iFolder)) {
        const std::string name = entry.path().filename().string();
        if (name.rfind(std::string(engine::KeyValueStore::kDefaultFileName) + ".damaged-", 0) ==
                0 &&
            name.find("-wal") == name.npos && name.find("-shm") == name.npos) {
            kept.push_back(entry.path());
        }
    }
    return kept;
}

}  // namespace hx::testing
