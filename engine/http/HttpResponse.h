// What a finished HTTP request gives back.
#pragma once

#include <cstddef>
#include <cstdint>
#include <span>
#include <string>

namespace engine {

struct HttpResponse {
    // The server's status code; 0 when no response arrived.
    long status = 0;
    // The body as received: text, JSON or image bytes.
    std::string body;
    std::string contentType;

    // No complete response: refused or unreachable host, time-out, refused request, response
    // too large, cancelled.
    bool networkError = false;
    // A complete response with status 400 or above.
    bool httpError = false;
    bool timedOut = false;
    bool cancelled = false;
    // The body passed the request's size limit (a network error too).
    bool tooLarge = false;
    // Why a network error happened; empty otherwise.
    std::string error;

    bool Ok() const { return !networkError && !httpError; }
    std::span<const std::uint8_t> Bytes() const {
        return {reinterpret_cast<const std::uint8_t*>(body.data()), body.size()};
    }
};

}  // namespace engine
