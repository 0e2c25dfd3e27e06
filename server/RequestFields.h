// Reads the members of one request body with their kinds and bounds. A member of the wrong
// kind, too long, with control characters or out of range throws ApiError with code 101
// (ParamsError), before anything is changed.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "engine/json/Document.h"

namespace hx::server {

// A reply code other than 0 and its message.
struct ApiError {
    int code;
    std::string message;
};

class RequestFields {
  public:
    static constexpr int kParamsError = 101;
    static constexpr int kUserNotExist = 103;
    static constexpr int kServerError = 503;
    // Gold is a decimal number of at most this many digits.
    static constexpr std::size_t kMaxGoldDigits = 200;
    // An event's gold is a decimal number of at most this many digits.
    static constexpr std::size_t kMaxEventGoldDigits = 60;

    explicit RequestFields(const engine::json::Document& body) : body_(body) {}

    bool Has(std::string_view key) const;
    // A single-line text of at most maxBytes bytes; `fallback` when the member is missing or
    // null.
    std::string Text(std::string_view key, std::size_t maxBytes, std::string fallback = {}) const;
    // A public name: a single-line text of at most 64 bytes (as Text), kept under the players'
    // name rule (ProfileName::Cut: markup and invisible characters dropped, trimmed, at most 16
    // characters); "" when missing or null or when nothing is left.
    std::string Nickname(std::string_view key) const;
    // Any text (line breaks allowed; the body size bounds it); "" when missing or null.
    std::string AnyText(std::string_view key) const;
    // An integer in [min, max]; `fallback` when missing or null.
    std::int64_t Int(std::string_view key, std::int64_t min, std::int64_t max,
                     std::int64_t fallback = 0) const;
    // A member that must be present (not null), else ApiError 101 naming it.
    void Require(std::string_view key) const;
    // A list of at most maxItems texts (each as Text).
    std::vector<std::string> TextList(std::string_view key, std::size_t maxItems,
                                      std::size_t maxBytes) const;
    // A list of at most maxItems integers, each in [min, max]; empty when missing or null.
    std::vector<std::int64_t> IntList(std::string_view key, std::size_t maxItems, std::int64_t min,
                                      std::int64_t max) const;
    // A member object; nullptr when missing or null.
    const engine::json::Document* Object(std::string_view key) const;
    // A list of at most maxItems objects; empty when missing or null.
    std::vector<const engine::json::Document*> ObjectList(std::string_view key,
                                                          std::size_t maxItems) const;

    // Gold as plain digits without leading zeros ("0" stays); throws for anything else
    // (naming the member `key`).
    static std::string Gold(std::string_view text, std::size_t maxDigits = kMaxGoldDigits,
                            std::string_view key = "gold");
    // A user id text ("17") as a number; nothing for anything else.
    static bool ParseId(std::string_view text, std::int64_t& out);
    // True for a text without control characters (bytes below 0x20 and 0x7f).
    static bool SingleLine(std::string_view text);

  private:
    const engine::json::Document* Find(std::string_view key) const;
    const engine::json::Document& body_;
};

}  // namespace hx::server
