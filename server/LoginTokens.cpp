/*
 * Hands out random login tokens and maps a token back to its account. Two tables are kept in step
 * under one mutex: one finds a token's entry, the other lists each account's tokens from oldest to
 * newest. Issue changes both under the exclusive lock and now and then runs the sweep; Find takes
 * only the shared lock, so lookups run side by side.
 */
#include "server/LoginTokens.h"

#include <algorithm>
#include <mutex>

#include "server/ServerCrypto.h"

namespace hx::server {

namespace {

// Idle tokens are swept once this many have been issued since the last sweep (and the table
// holds at least as many), so the table stays about the size of the accounts in use.
constexpr std::size_t kSweepEvery = 4096;

// The bound is inclusive: with a limit of 172800 seconds, a token unused for exactly that long is
// idle.
bool Idle(std::int64_t lastUse, std::int64_t now) {
    return now - lastUse >= LoginTokens::kIdleSeconds;
}

}  // namespace

std::string LoginTokens::Issue(std::int64_t userId, std::int64_t now) {
    std::string token = ServerCrypto::RandomHex(kTokenLength / 2);
    std::unique_lock lock(mutex_);
    if (++issuedSinceSweep_ >= kSweepEvery && byToken_.size() >= kSweepEvery) {
        DropIdle(now);
    }
    std::deque<std::string>& tokens = byUser_[userId];
    tokens.push_back(token);
    byToken_.try_emplace(token, userId, now);
    // The oldest issued goes first, however recently it was used: a fifth login ends the account's
    // first token.
    while (tokens.size() > kPerUser) {
        byToken_.erase(tokens.front());
        tokens.pop_front();
    }
    return token;
}

std::optional<std::int64_t> LoginTokens::Find(std::string_view token, std::int64_t now) {
    if (token.size() != kTokenLength) {
        return std::nullopt;
    }
    std::shared_lock lock(mutex_);
    auto found = byToken_.find(token);
    if (found == byToken_.end()) {
        return std::nullopt;
    }
    Entry& entry = found->second;
    const std::int64_t lastUse = entry.lastUse.load(std::memory_order_relaxed);
    if (Idle(lastUse, now)) {
        return std::nullopt;
    }
    // Atomic because several Finds may hold the shared lock at once; a `now` older than the stored
    // time leaves it alone.
    if (now > lastUse) {
        entry.lastUse.store(now, std::memory_order_relaxed);
    }
    return entry.userId;
}

void LoginTokens::DropIdle(std::int64_t now) {
    issuedSinceSweep_ = 0;
    for (auto user = byUser_.begin(); user != byUser_.end();) {
        std::deque<std::string>& tokens = user->second;
        std::erase_if(tokens, [&](const std::string& token) {
            auto found = byToken_.find(token);
            if (found == byToken_.end() ||
                Idle(found->second.lastUse.load(std::memory_order_relaxed), now)) {
                if (found != byToken_.end()) {
                    byToken_.erase(found);
                }
                return true;
            }
            return false;
        });
        user = tokens.empty() ? byUser_.erase(user) : std::next(user);
    }
}

}  // namespace hx::server
