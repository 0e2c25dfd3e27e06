// The configuration a new server database starts with: the A/B entries (by configuration id),
// the global configuration values and the timed events' schedule. The shipped seeds are
// content/server/*.json, built into the server at compile time so that it needs no files beside
// its database.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace hx::server {

struct SeedAbEntry {
    std::string cfgId;
    std::string config;  // JSON object text
    std::optional<std::string> userType;
};

// One timed event of the schedule: its first instance's times (Unix seconds) and, when
// `repeatSeconds` is above 0, a new instance every `repeatSeconds` after it.
struct SeedEvent {
    std::int64_t eventId = 0;
    std::int64_t type = 0;
    std::string title;
    std::int64_t relatedId = 0;
    std::int64_t showStartTime = 0;
    std::int64_t startTime = 0;
    std::int64_t endTime = 0;
    std::int64_t showEndTime = 0;
    std::int64_t repeatSeconds = 0;
    std::string reward;      // JSON object text: settings and mission rewards
    std::string rankReward;  // JSON array text: the rank bands
};

struct Seeds {
    std::vector<SeedAbEntry> abTest;
    std::vector<std::pair<std::string, std::string>> global;  // key, JSON value text
    std::vector<SeedEvent> events;
    // One line for each event entry left out (or for an unusable file).
    std::vector<std::string> eventErrors;
};

// Reads seeds from the two JSON texts (the A/B list and the global object); throws
// std::runtime_error naming what is wrong.
Seeds ParseSeeds(const std::string& abTestJson, const std::string& globalJson);
// Reads the event schedule: an array of events with "event_id", "type", "event_title",
// "related_id", the four times as UTC texts ("2026-01-04T00:00:00Z"), "repeat_days" (0: once),
// "reward" {"settings", "mission_rewards"} and "rank_reward" (bands {"minRankNo", "maxRankNo"
// (-1: open-ended), "rewards": [{"id", "num"}]}). An entry that is malformed, whose times are
// out of order (show start <= start <= end <= show end, and a repeat no shorter than the shown
// span) or that has a band with its min above its max is left out with one line in `errors`.
std::vector<SeedEvent> ParseEventSeeds(const std::string& eventsJson,
                                       std::vector<std::string>& errors);
// Unix seconds of a UTC time text "YYYY-MM-DDTHH:MM:SSZ"; nothing for anything else.
std::optional<std::int64_t> ParseUtcTime(const std::string& text);
// The seeds shipped with the server.
const Seeds& ShippedSeeds();

}  // namespace hx::server
