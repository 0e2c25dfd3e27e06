// The login tokens handed out by "user/login", in memory only: a token names its account until
// it has been unused for kIdleSeconds (each accepted use keeps it alive) or the server stops; a
// new login hands out a new one. Each account keeps its newest few tokens (a game that logs in
// again while an older request is still out is not locked out by its own second login).
#pragma once

#include <atomic>
#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <shared_mutex>
#include <string>
#include <string_view>
#include <unordered_map>

namespace hx::server {

class LoginTokens {
  public:
    static constexpr std::size_t kPerUser = 4;
    // Length of a token in hex digits.
    static constexpr std::size_t kTokenLength = 64;
    // A token unused this long (seconds of the server's clock: two days, so a player who plays
    // every day never needs a new login for it) is refused.
    static constexpr std::int64_t kIdleSeconds = 2 * 24 * 3600;

    // A new random token for the account, used at `now`.
    std::string Issue(std::int64_t userId, std::int64_t now);
    // The account of a token that was used within kIdleSeconds before `now` (the use renews
    // it), or nothing.
    std::optional<std::int64_t> Find(std::string_view token, std::int64_t now);

  private:
    struct Entry {
        explicit Entry(std::int64_t iUserId, std::int64_t iLastUse)
            : userId(iUserId), lastUse(iLastUse) {}
        std::int64_t userId;
        std::atomic<std::int64_t> lastUse;
    };
    struct Hash {
        using is_transparent = void;
        std::size_t operator()(std::string_view text) const {
            return std::hash<std::string_view>{}(text);
        }
    };
    // Drops every token unused for kIdleSeconds (with mutex_ held for writing).
    void DropIdle(std::int64_t now);

    std::shared_mutex mutex_;
    std::unordered_map<std::string, Entry, Hash, std::equal_to<>> byToken_;
    std::unordered_map<std::int64_t, std::deque<std::string>> byUser_;
    std::size_t issuedSinceSweep_ = 0;
};

}  // namespace hx::server
