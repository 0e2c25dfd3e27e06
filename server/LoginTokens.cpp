#include "server/LoginTokens.h"

#include "server/ServerCrypto.h"
#include "server/ServerStore.h"

namespace hx::server {

std::string LoginTokens::Issue(std::int64_t userId, std::int64_t now) {
    std::string token = ServerCrypto::RandomHex(kTokenLength / 2);
    store_.AddLoginToken(userId, ServerCrypto::Sha256(token), now, kPerUser, kIdleSeconds);
    return token;
}

std::optional<std::int64_t> LoginTokens::Find(std::string_view token, std::int64_t now) {
    if (token.size() != kTokenLength) {
        return std::nullopt;
    }
    return store_.TokenUser(ServerCrypto::Sha256(token), now, kIdleSeconds, kRenewSeconds);
}

}  // namespace hx::server
