/*
 * Turns the JSON seed texts into seed structures, with two ways of treating bad input: the A/B
 * list and the global object are all or nothing and throw, while a bad event costs its own entry
 * alone. For events, ParseEventSeeds hands each list entry to ReadEvent, whose helpers throw
 * BadEvent at the first broken rule; the loop catches it and writes one line to `errors`. Nested
 * rewards and rank bands are checked member by member but kept as JSON text. The functions share
 * no state, so they can be called in any order.
 */
#include "server/ServerSeeds.h"

#include <chrono>
#include <cstdio>
#include <stdexcept>

#include "engine/json/JsonText.h"

namespace hx::server {

// Fills `abTest` and `global`; `events` and `eventErrors` stay empty here. The first bad entry
// ends the whole parse with an exception, so a caller never gets half a configuration.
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
        // A missing "user_type" leaves the optional unset, which the store later writes as NULL.
        // An explicit JSON null is present but no text, so it is refused.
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
    // A global value may be of any JSON type. It is kept as JSON text, so a text value keeps its
    // quotes.
    for (auto it = global.begin(); it != global.end(); ++it) {
        seeds.global.emplace_back(it.key(), engine::json::JsonText::Write(it.value()));
    }
    return seeds;
}

namespace {

using engine::json::Document;

// Why an event entry is left out.
struct BadEvent {
    // Goes after "left out: " in the error line, so it is worded as the end of a sentence.
    std::string why;
};

// Both bounds are allowed values. A number written as 3.0 is not an integer to the parser and is
// refused, as is the text "3".
std::int64_t IntMember(const Document& object, const char* key, std::int64_t min,
                       std::int64_t max) {
    if (!object.contains(key) || !object[key].is_number_integer()) {
        throw BadEvent{std::string("\"") + key + "\" must be an integer"};
    }
    const std::int64_t value = object[key].get<std::int64_t>();
    if (value < min || value > max) {
        throw BadEvent{std::string("\"") + key + "\" is out of range"};
    }
    return value;
}

// A missing key, a value that is no text and a text that is no time all leave `time` empty and end
// in the same error.
std::int64_t TimeMember(const Document& object, const char* key) {
    std::optional<std::int64_t> time;
    if (object.contains(key) && object[key].is_string()) {
        time = ParseUtcTime(object[key].get<std::string>());
    }
    if (!time) {
        throw BadEvent{std::string("\"") + key + "\" must be a UTC time \"YYYY-MM-DDTHH:MM:SSZ\""};
    }
    return *time;
}

bool IsNumber(const Document& object, const char* key) {
    return object.contains(key) && object[key].is_number();
}

// Checks without storing anything; ReadEvent writes the whole object out afterwards. "settings"
// may be missing, but when present it needs both ratios. "mission_rewards" is required, though an
// empty list passes.
void CheckReward(const Document& reward) {
    if (!reward.is_object()) {
        throw BadEvent{"\"reward\" must be an object"};
    }
    if (reward.contains("settings")) {
        const Document& settings = reward["settings"];
        if (!settings.is_object() || !IsNumber(settings, "buy_ratio") ||
            !IsNumber(settings, "build_ratio")) {
            throw BadEvent{"\"settings\" needs the numbers \"buy_ratio\" and \"build_ratio\""};
        }
    }
    if (!reward.contains("mission_rewards") || !reward["mission_rewards"].is_array()) {
        throw BadEvent{"\"mission_rewards\" must be a list"};
    }
    for (const Document& mission : reward["mission_rewards"]) {
        if (!mission.is_object()) {
            throw BadEvent{"a mission must be an object"};
        }
        // Called for its checks alone; the value returned is not needed.
        for (const char* key : {"Condition", "ID", "RwdID", "RwdType", "RwdNum"}) {
            IntMember(mission, key, INT32_MIN, INT32_MAX);
        }
        if (!mission.contains("Discrip") || !mission["Discrip"].is_string()) {
            throw BadEvent{"a mission's \"Discrip\" must be a text"};
        }
    }
}

// An empty list passes. Bands that overlap or leave gaps pass too, and at the settlement the first
// band in list order that holds the place wins.
void CheckBands(const Document& bands) {
    if (!bands.is_array()) {
        throw BadEvent{"\"rank_reward\" must be a list"};
    }
    for (const Document& band : bands) {
        if (!band.is_object()) {
            throw BadEvent{"a rank band must be an object"};
        }
        const std::int64_t min = IntMember(band, "minRankNo", 1, INT32_MAX);
        // The range lets -1 through as the open end. A max of 0 also passes here but fails the
        // next test, because min is at least 1.
        const std::int64_t max = IntMember(band, "maxRankNo", -1, INT32_MAX);
        if (max != -1 && min > max) {
            throw BadEvent{"a rank band's min is above its max"};
        }
        if (!band.contains("rewards") || !band["rewards"].is_array()) {
            throw BadEvent{"a rank band's \"rewards\" must be a list"};
        }
        for (const Document& item : band["rewards"]) {
            if (!item.is_object()) {
                throw BadEvent{"a band reward must be an object"};
            }
            IntMember(item, "id", INT32_MIN, INT32_MAX);
            IntMember(item, "num", INT32_MIN, INT32_MAX);
        }
    }
}

SeedEvent ReadEvent(const Document& entry) {
    if (!entry.is_object()) {
        throw BadEvent{"not an object"};
    }
    SeedEvent event;
    event.eventId = IntMember(entry, "event_id", 0, INT32_MAX);
    event.type = IntMember(entry, "type", INT32_MIN, INT32_MAX);
    if (!entry.contains("event_title") || !entry["event_title"].is_string()) {
        throw BadEvent{"\"event_title\" must be a text"};
    }
    event.title = entry["event_title"].get<std::string>();
    event.relatedId = IntMember(entry, "related_id", INT32_MIN, INT32_MAX);
    event.showStartTime = TimeMember(entry, "show_start_time");
    event.startTime = TimeMember(entry, "start_time");
    event.endTime = TimeMember(entry, "end_time");
    event.showEndTime = TimeMember(entry, "show_end_time");
    // Equal neighbours are allowed, so an event may start in the very second it is first shown.
    if (!(event.showStartTime <= event.startTime && event.startTime <= event.endTime &&
          event.endTime <= event.showEndTime)) {
        throw BadEvent{"its times are out of order"};
    }
    event.repeatSeconds = IntMember(entry, "repeat_days", 0, 3650) * 86400;
    // A repeat as long as the shown span passes: an event shown for 7 days may repeat every 7 days
    // (604800 seconds) but not every 6, since two instances would then be on show together.
    if (event.repeatSeconds > 0 && event.repeatSeconds < event.showEndTime - event.showStartTime) {
        throw BadEvent{"it repeats before it is over"};
    }
    const Document reward = entry.contains("reward") ? entry["reward"] : Document::object();
    CheckReward(reward);
    event.reward = engine::json::JsonText::Write(reward);
    // Without "rank_reward" the event gets an empty list: its players are still ranked, but no
    // place has a band.
    const Document bands = entry.contains("rank_reward") ? entry["rank_reward"] : Document::array();
    CheckBands(bands);
    event.rankReward = engine::json::JsonText::Write(bands);
    return event;
}

}  // namespace

std::optional<std::int64_t> ParseUtcTime(const std::string& text) {
    int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0;
    char end = 0;
    // The seventh conversion takes the closing letter, so a text that stops early fails. %2d also
    // accepts a sign, which is why the lower bounds are tested. A leap second written as 60 is
    // refused.
    if (text.size() != 20 ||
        std::sscanf(text.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &end) !=
            7 ||
        end != 'Z' || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0) {
        return std::nullopt;
    }
    const std::chrono::year_month_day date{std::chrono::year{y},
                                           std::chrono::month{static_cast<unsigned>(mo)},
                                           std::chrono::day{static_cast<unsigned>(d)}};
    // The date type holds any numbers it is given; ok() is what refuses a day such as 2026-02-30.
    if (!date.ok()) {
        return std::nullopt;
    }
    // Example: 1970-01-02T01:01:01Z is 1 day, so 86400 + 3600 + 60 + 1 = 90061.
    const auto days = std::chrono::sys_days(date).time_since_epoch().count();
    return static_cast<std::int64_t>(days) * 86400 + h * 3600 + mi * 60 + s;
}

// Good entries keep their order. Lines are added to `errors`, which is not cleared first.
std::vector<SeedEvent> ParseEventSeeds(const std::string& eventsJson,
                                       std::vector<std::string>& errors) {
    std::vector<SeedEvent> events;
    Document list;
    if (auto result = engine::json::JsonText::Parse(eventsJson, list); !result) {
        errors.push_back("event seeds: not JSON, no events: " + result.error);
        return events;
    }
    if (!list.is_array()) {
        errors.emplace_back("event seeds: not a list, no events");
        return events;
    }
    for (std::size_t i = 0; i < list.size(); ++i) {
        // ReadEvent throws before anything is pushed, so a bad entry leaves no trace in `events`.
        // Exceptions other than BadEvent pass through to the caller.
        try {
            events.push_back(ReadEvent(list[i]));
        } catch (const BadEvent& bad) {
            std::string line = "event seeds: entry ";
            line += std::to_string(i);
            // The position counts from 0. The id is printed as it stands in the JSON, so an id
            // that was itself the reason still shows.
            if (list[i].is_object() && list[i].contains("event_id")) {
                line += " (event_id ";
                line += list[i]["event_id"].dump();
                line += ")";
            }
            line += " left out: ";
            line += bad.why;
            errors.push_back(std::move(line));
        }
    }
    return events;
}

}  // namespace hx::server
