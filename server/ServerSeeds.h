// The configuration a new server database starts with: the A/B entries (by configuration id)
// and the global configuration values. The shipped seeds are content/server/*.json, built into
// the server at compile time so that it needs no files beside its database.
#pragma once

#include <optional>
#include <string>
#include <vector>

namespace hx::server {

struct SeedAbEntry {
    std::string cfgId;
    std::string config;  // JSON object text
    std::optional<std::string> userType;
};

struct Seeds {
    std::vector<SeedAbEntry> abTest;
    std::vector<std::pair<std::string, std::string>> global;  // key, JSON value text
};

// Reads seeds from the two JSON texts (the A/B list and the global object); throws
// std::runtime_error naming what is wrong.
Seeds ParseSeeds(const std::string& abTestJson, const std::string& globalJson);
// The seeds shipped with the server.
const Seeds& ShippedSeeds();

}  // namespace hx::server
