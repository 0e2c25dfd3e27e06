#include "server/ServerSeeds.h"

#include <stdexcept>

#include "engine/json/JsonText.h"

namespace hx::server {

Seeds ParseSeeds(const std::string& abTestJson, const std::string& globalJson) {
    Seeds seeds;
    engine::json::Document list;
    if (auto result = engine::json::JsonText::Parse(abTestJson, list); !result) {
        throw std::runtime_error("A/B seeds: " + result.error);
    }
    if (!list.is_array()) {
        throw std::runtime_error("A/B seeds: not an array");
    }
    for (const auto& entry : list) {
        if (!entry.is_object() || !entry.contains("cfg_id") || !entry["cfg_id"].is_string() ||
            !entry.contains("config") || !entry["config"].is_object()) {
            throw std::runtime_error(
                "A/B seeds: an entry needs a text \"cfg_id\" and an object "
                "\"config\": " +
                entry.dump());
        }
        SeedAbEntry seed;
        seed.cfgId = entry["cfg_id"].get<std::string>();
        seed.config = engine::json::JsonText::Write(entry["config"]);
        if (entry.contains("user_type")) {
            if (!entry["user_type"].is_string()) {
                throw std::runtime_error("A/B seeds: \"user_type\" must be a text: " +
                                         entry.dump());
            }
            seed.userType = entry["user_type"].get<std::string>();
        }
        seeds.abTest.push_back(std::move(seed));
    }
    engine::json::Document global;
    if (auto result = engine::json::JsonText::Parse(globalJson, global); !result) {
        throw std::runtime_error("global seeds: " + result.error);
    }
    if (!global.is_object()) {
        throw std::runtime_error("global seeds: not an object");
    }
    for (auto it = global.begin(); it != global.end(); ++it) {
        seeds.global.emplace_back(it.key(), engine::json::JsonText::Write(it.value()));
    }
    return seeds;
}

}  // namespace hx::server
