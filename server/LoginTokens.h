// The login tokens handed out by "user/login", in memory only: a token names its account until
// the server stops. Each account keeps its newest few tokens (a game that logs in again while
// an older request is still out is not locked out by its own second login).
#pragma once

#include <cstdint>
#include <deque>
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

    // A new random token for the account.
    std::string Issue(std::int64_t userId);
    // The account of a token, or nothing.
    std::optional<std::int64_t> Find(std::string_view token) const;

  private:
    mutable std::shared_mutex mutex_;
    std::unordered_map<std::string, std::int64_t> byToken_;
    std::unordered_map<std::int64_t, std::deque<std::string>> byUser_;
};

}  // namespace hx::server
