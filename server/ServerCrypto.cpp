/*
 * Makes random hex text with getrandom and binary digests with OpenSSL; both functions keep no
 * state and report failure by throwing.
 */
#include "server/ServerCrypto.h"

#include <openssl/evp.h>
#include <sys/random.h>

#include <cerrno>
#include <stdexcept>
#include <vector>

namespace hx::server {

std::string ServerCrypto::RandomHex(std::size_t bytes) {
    std::vector<unsigned char> raw(bytes);
    std::size_t filled = 0;
    // getrandom may give fewer bytes than asked or be interrupted by a signal, so the loop asks
    // again for what is still missing.
    while (filled < bytes) {
        const ssize_t got = getrandom(raw.data() + filled, bytes - filled, 0);
        if (got < 0) {
            if (errno == EINTR) {
                continue;
            }
            throw std::runtime_error("no random bytes from the kernel");
        }
        filled += static_cast<std::size_t>(got);
    }
    static constexpr char kDigits[] = "0123456789abcdef";
    std::string hex;
    hex.reserve(bytes * 2);
    for (unsigned char b : raw) {
        // High half first, so a byte gives two digits: 0x3f becomes "3f".
        hex += kDigits[b >> 4];
        hex += kDigits[b & 15];
    }
    return hex;
}

std::string ServerCrypto::Sha256(std::string_view text) {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    if (EVP_Digest(text.data(), text.size(), digest, &length, EVP_sha256(), nullptr) != 1) {
        throw std::runtime_error("SHA-256 failed");
    }
    // The explicit length keeps zero bytes inside the digest.
    return std::string(reinterpret_cast<const char*>(digest), length);
}

}  // namespace hx::server
