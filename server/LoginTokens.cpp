#include "server/LoginTokens.h"

#include <mutex>

#include "server/ServerCrypto.h"

namespace hx::server {

std::string LoginTokens::Issue(std::int64_t userId) {
    std::string token = ServerCrypto::RandomHex(kTokenLength / 2);
    std::unique_lock lock(mutex_);
    std::deque<std::string>& tokens = byUser_[userId];
    tokens.push_back(token);
    byToken_[token] = userId;
    while (tokens.size() > kPerUser) {
        byToken_.erase(tokens.front());
        tokens.pop_front();
    }
    return token;
}

std::optional<std::int64_t> LoginTokens::Find(std::string_view token) const {
    if (token.size() != kTokenLength) {
        return std::nullopt;
    }
    std::shared_lock lock(mutex_);
    auto found = byToken_.find(std::string(token));
    if (found == byToken_.end()) {
        return std::nullopt;
    }
    return found->second;
}

}  // namespace hx::server
