// The login tokens handed out by "user/login", kept in the store (by their SHA-256, never the
// token itself) so that every server process on one database knows every token: a token names
// its account until it has been unused for kIdleSeconds (each accepted use keeps it alive; the
// stored time of use is brought forward at most every kRenewSeconds, so a token in use costs a
// write a minute, not one per request); a new login hands out a new one. Each account keeps its
// newest kPerUser tokens (a game that logs in again while an older request is still out is not
// locked out by its own second login).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace hx::server {

class ServerStore;

class LoginTokens {
  public:
    static constexpr int kPerUser = 4;
    // Length of a token in hex digits.
    static constexpr std::size_t kTokenLength = 64;
    // A token unused this long (seconds of the server's clock: two days, so a player who plays
    // every day never needs a new login for it) is refused.
    static constexpr std::int64_t kIdleSeconds = 2 * 24 * 3600;
    static constexpr std::int64_t kRenewSeconds = 60;

    explicit LoginTokens(ServerStore& store) : store_(store) {}

    // A new random token for the account, used at `now`.
    std::string Issue(std::int64_t userId, std::int64_t now);
    // The account of a token that was used within kIdleSeconds before `now` (the use renews
    // it), or nothing.
    std::optional<std::int64_t> Find(std::string_view token, std::int64_t now);

  private:
    ServerStore& store_;
};

}  // namespace hx::server
