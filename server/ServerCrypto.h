// The few cryptographic pieces the server needs: random bytes from the kernel (login tokens)
// and SHA-256 (accounts are found by the hash of an install key, never by the key itself).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace hx::server {

class ServerCrypto {
  public:
    // `bytes` random bytes as lower-case hex; throws std::runtime_error when the kernel gives
    // no randomness.
    static std::string RandomHex(std::size_t bytes);
    // The 32-byte SHA-256 digest of the text.
    static std::string Sha256(std::string_view text);
};

}  // namespace hx::server
